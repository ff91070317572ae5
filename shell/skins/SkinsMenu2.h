#pragma once
// The skins menu: every skin of the catalogue in a snapping carousel, each
// slot a live preview snake wearing the player's hat (only the skin under
// the carousel swings; the others relax to a straight line), a lock over the
// slots of locked skins, and under the carousel the buttons of the skin in
// the middle:
//   locked, buyable with horns     the price; live when the player has enough,
//                                  else it opens the shop (which comes back here)
//   locked, unlockable by adverts  "{0}/{1}" adverts watched, or the cool-down
//                                  left ("2m 59s") after any advert for a skin
//   unlocked                       "USE": stores the skin and shows the main menu
//   always                         the hats wardrobe
// Close (or Escape) shows the main menu and stores nothing.
//
// Unlocking writes the profile at once, before anything is shown: horns are
// spent and the skin added in one save ("UnlockSkinWithMoney"); an advert
// that pays counts toward its skin (the one on screen when the advert was
// asked for), and the last one needed unlocks it ("UnlockSkinAds"). Any
// advert, paid or not, starts the cool-down. While an advert runs the menu
// takes no input.
//
// Opening the menu while the profile's skinsMenuOpenedAfterNewSkin is clear
// shows the first locked skin the player can afford, once; coming back from
// the shop shows the skin that was on screen when the shop opened.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "shell/ShellState.h"
#include "shell/menu/MenuWithBackgroundBase.h"

namespace Arena {
class Snake;
class SnakeRenderer;
class IHatChallengesManager;
}  // namespace Arena
namespace Framework::UI {
class ScrollSnap;
}
namespace Game::Scripts::Data {
class GameplayConstants;
}

namespace Shell {

class HatChallenge;
class PlayerData;
class SkinDef;
class SkinsDb;
class SkinsMenu2;

// One slot of the carousel; its lock icon is moved above the snakes.
class SkinSlot : public Engine::Behaviour {
    SA_COMPONENT(SkinSlot, "Shell.SkinSlot", Engine::Behaviour)

public:
    SkinSlot() = default;
    SkinSlot(const SkinSlot&) = default;
    Engine::Ref<Engine::RectTransform> lockIcon;
    Engine::Ref<Engine::RectTransform> newText;
};

// A price or advert button: a label with an optional icon, normal or grey.
class SelectSkinButton : public Engine::Behaviour {
    SA_COMPONENT(SelectSkinButton, "Shell.SelectSkinButton", Engine::Behaviour)

public:
    SelectSkinButton() = default;
    SelectSkinButton(const SelectSkinButton&) = default;

    // With the icon the label takes its preferred width, left-aligned beside
    // it; without, it fills the button, centred.
    void SetText(const std::string& text, bool active, bool showIcon);
    bool Active() const { return _active; }

    Engine::Ref<Engine::SceneObject> _normalBackground;
    Engine::Ref<Engine::SceneObject> _greyscaleBackground;
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::SceneObject> _icon;
    Engine::Ref<Engine::HorizontalLayoutGroup> _horizontalLayout;

private:
    bool _active = true;
};

// The main menu's skins button: its badge shows while a locked skin is
// affordable and the skins menu has not been opened since.
class SkinsButton : public Engine::Behaviour {
    SA_COMPONENT(SkinsButton, "Shell.SkinsButton", Engine::Behaviour)

public:
    SkinsButton() = default;
    SkinsButton(const SkinsButton&) = default;

    Engine::Ref<Engine::RectTransform> sign;
    Engine::Ref<PlayerData> _playerData;
    Engine::Ref<SkinsDb> _skinsDb;

protected:
    void LateUpdate() override;
};

struct SkinsMenu2Data : ShellStateData<SkinsMenu2> {
    bool forcePlayAfterUse = false;  // the main button reads "PLAY" and starts a game
    bool startBiggerMode = false;
};

class SkinsMenu2 : public MenuWithBackgroundBase, public ShellStateMembers<SkinsMenu2, SkinsMenu2Data> {
    SA_COMPONENT(SkinsMenu2, "Shell.SkinsMenu2", MenuWithBackgroundBase)

public:
    using StateInputData = SkinsMenu2Data;
    using ShellStateMembers<SkinsMenu2, SkinsMenu2Data>::InputData;

    static constexpr int SNAKE_LEN = 35;
    static constexpr float MAX_AMPLITUDE = 160.0f;
    static constexpr int PreviewLayer = 9;

    struct SnakeParam {
        float defaultAmplitude = 1.0f;
        float amplitude = 1.0f;
        float phase = 0.0f;
    };
    struct SnakeSkinData {
        Engine::Ref<SkinSlot> slot;
        Engine::Ref<Engine::RectTransform> slotTransform;
        Engine::Ref<SkinDef> skin;
        Engine::Ref<Arena::Snake> snake;
        std::vector<SnakeParam> points;
    };

    SkinsMenu2() = default;
    SkinsMenu2(const SkinsMenu2& other);
    ~SkinsMenu2() override;

    static std::shared_ptr<StateInputData> BuildStateData(bool forcePlayAfterUse, bool startBiggerMode);
    // The cool-down's text: no leading zeros, hours folded into the minutes ("2m 59s", "45s").
    static std::string CoolDownText(std::int64_t remainingSeconds);
    // b = min(1, i / n): amplitude b^1.5 x MAX_AMPLITUDE, phase b x -pi x 7.8.
    static void RecalculatePointsParams(std::vector<SnakeParam>& points);

    void Initialize();
    void OnUseSkinClick();
    void UnlockCoinsButton();
    void OnWatchAdClick();
    void OnMasksMenuClick();
    void OnCloseClick();
    void RefreshButtons();
    void RefreshSnakesHat();
    // The price, advert, use, hats and close buttons' clicks (a Button on
    // each object), wired when the menu is first made.
    void WireButtons();
    void UpdatePoints();
    void SaveSkinAndExit();

    SkinDef* CurrentSkin() const { return _currentSkin.Get(); }
    const std::vector<SnakeSkinData>& SkinsData() const { return _skinsData; }
    bool AdvertRunning() const { return _advertRunning; }

    // Layout.
    Engine::Ref<Engine::RectTransform> contentContainer;
    Engine::Ref<Engine::Camera> uiCamera;
    Engine::Ref<Engine::Camera> uiCameraWorldSpace;
    Engine::Ref<Framework::UI::ScrollSnap> scrollSnap;
    Engine::Ref<SkinSlot> skinSlotTemplate;
    Engine::Ref<Arena::Snake> _snakeTemplate;
    Engine::Ref<Arena::SnakeRenderer> snakeRenderer;
    Engine::Ref<Engine::RectTransform> _lockIconsContainer;
    Engine::Ref<Engine::SceneObject> _linkedMenuControls;
    // Buttons.
    Engine::Ref<SelectSkinButton> selectSkinButton;
    Engine::Ref<SelectSkinButton> watchAdButton;
    Engine::Ref<Engine::SceneObject> useButton;
    Engine::Ref<Engine::SceneObject> hatsButton;
    Engine::Ref<Engine::Text> useButtonText;
    Engine::Ref<Engine::Button> closeButton;
    // Preview tuning.
    float snakeScale = 1.5f;
    float snakePhysSize = 1.0f;
    float swingMagnitudeMultiplier = 1.0f;
    Engine::AnimationCurve swingAmplitude{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(1.0f, 60.0f)};
    float swingSpeed = 7.0f;
    float swingFrequency = 6.0f;

protected:
    void Awake() override;
    void OnPreInit() override;
    void OnInit() override;
    void OnPostInit() override;
    void OnResume() override;
    void OnCleanUp() override;
    void StateUpdate() override;
    void StateUpdateInput() override;
    void LateUpdate() override;

private:
    PlayerData* Profile();
    SkinsDb* Skins();
    void CreateSkinData(SkinDef* skin, Shell::HatChallenge* hat);
    void DrawPreviews();
    void ShowRewardedForSkin(int skinId);
    void StoreSkin(SkinDef* skin);
    std::int64_t CoolDownLeft();

    Engine::Ref<PlayerData> _playerData;
    Engine::Ref<SkinsDb> _skinsDb;
    Arena::IHatChallengesManager* _hatChallengesManager = nullptr;
    const Game::Scripts::Data::GameplayConstants* _gameplayConstants = nullptr;
    Engine::Ref<Engine::Canvas> _parentCanvas;
    Engine::Ref<Engine::CanvasScaler> _canvasScaler;
    std::vector<SnakeSkinData> _skinsData;
    bool _isPlayButton = false;
    bool _startBigger = false;
    Engine::Ref<SkinDef> _currentSkin;
    Engine::Ref<SkinDef> _lastTimeSelectedSkin;
    bool _firstTimeOpen = false;
    bool _advertRunning = false;
    int _askedSkinId = -1;  // the skin the confirmation popup was asked for
};

}  // namespace Shell
