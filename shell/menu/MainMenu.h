#pragma once
// The hub of the shell: the nickname (editable), the best length, the spline
// snake in the player's skin and hat, falling decor and a turning spiral, and
// the buttons that start a game or open the shop, the wheel and the daily
// reward.
//
// Each OnInit rebuilds the queue of automatic popups, in this order:
//   daily reward (when due)                      0.7 s after the menu opens
//   level-up (a level reward waits)              0.7 s after the one before closed
//   new hat (hats are queued)                    0.2 s after the one before closed
// one at a time: the next one starts when the menu resumes. The play buttons
// do nothing until the queue is empty.
//
// The menu music starts at OnInit and each OnResume unless the menu returns
// from the lucky wheel, a notice, the level-up or a new hat, or from a
// claimed daily reward (MenuMusicContinuesAfter).
//
// Play needs the internet (the SDK's check) and starts a Normal session; on
// Poki an interstitial comes first, and the game starts whether or not one
// was shown. Bigger play needs the engine's reachability and a rewarded
// advert watched to its reward. A session starts by popping the menu and
// asking the registered IPlaySession.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "audio_montage/krax/KraxManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "shell/ShellState.h"
#include "shell/menu/MainMenuDecor.h"
#include "shell/menu/UISplineMovementSnake.h"
#include "states/GameStateBase.h"

namespace Shell {

class MainMenu;
class PlayerData;

struct MainMenuData : ShellStateData<MainMenu> {};

class MainMenu : public Framework::States::GameStateMenuBase, public ShellStateMembers<MainMenu, MainMenuData> {
    SA_COMPONENT(MainMenu, "Shell.MainMenu", Framework::States::GameStateMenuBase)

public:
    using StateInputData = MainMenuData;
    using ShellStateMembers<MainMenu, MainMenuData>::InputData;
    using DecorParams = MainMenuDecor::DecorParams;

    static constexpr float DailyRewardDelay = 0.7f;
    static constexpr float LevelUpDelay = 0.7f;
    static constexpr float AchievedHatDelay = 0.2f;
    static constexpr float SpiralDegreesPerSecond = -90.0f;

    MainMenu() = default;
    MainMenu(const MainMenu& other);

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    // Input enabled and no automatic popup queued.
    bool CanStartPlay() const;

    void OnPlayClick();
    void OnStartPlayBiggerClick();
    void OnShowShopClick();
    void OnShowLuckyWheelClick();
    void OnShowDailyRewardPopupClick();

    Engine::Routine PrepareAndPlay(bool startBiggerMode, bool ignoreDisabledInput = true);
    void StopMainMusic();
    virtual void PlayBackgroundMusic();
    // The editor-set manager, else the menus' montage's (registered with the
    // services); none when neither is there.
    Krax::KraxManager* Montage() const;

    std::size_t QueuedPopups() const { return _popupsQueue.size(); }
    const MainMenuDecor& Decor() const { return _decor; }

    // Editor-set.
    Engine::Ref<Engine::SceneObject> newMasksIndicator;
    Engine::Ref<Krax::KraxManager> kraxManager;
    Engine::Ref<Engine::RectTransform> decorContainer;
    std::vector<Engine::Ref<Engine::Sprite>> decorSprites;
    Engine::Ref<Engine::SceneObject> startBiggerPanel;
    // A component implementing IChallengesPanel.
    Engine::Ref<Engine::Behaviour> challengesPanel;
    Engine::Ref<UISplineMovementSnake> previewSnake;
    Engine::Ref<Engine::SceneObject> shopButton;
    Engine::Ref<Engine::Text> TextBestScore;
    Engine::Ref<Engine::RectTransform> spiral;
    Engine::Ref<Engine::SceneObject> loader;
    Engine::Ref<Engine::InputField> _nicknameInput;

protected:
    void OnPreInit() override;
    void OnInit() override;
    void OnCleanUp() override;
    void OnPause() override {}
    void OnResume() override;
    void OnExitAnimationsStarted() override;
    void Update() override;

private:
    using PopupFactory = std::function<Engine::Routine()>;

    void GenerateDecor();
    void TryPlayBackgroundMusic();
    void ProcessNextQueuedPopup();
    Engine::Routine ShowDailyRewardPopup();
    Engine::Routine ShowLevelUpPopup();
    Engine::Routine ShowAchievedHatPopup();
    void OnPlayerNameChanged(const std::string& text);
    PlayerData* Profile();

    MainMenuDecor _decor;
    std::deque<PopupFactory> _popupsQueue;
    bool _nameSubscribed = false;
    bool _decorTried = false;  // made once per menu object, on a laid-out canvas

protected:
    // Also set by the game-over form of the menu.
    Engine::Ref<Engine::Canvas> _parentCanvas;
    Engine::Ref<Krax::KraxEffectBase> _musicEffect;
    PlayerData* _playerData = nullptr;
};

}  // namespace Shell
