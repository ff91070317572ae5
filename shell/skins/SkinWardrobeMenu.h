#pragma once
// The wardrobe: the player picks the worn hat (or glasses, or nothing) on a
// preview of a skin. One cell per enabled hat, built once, the no-hat cell
// first; only won hats and the no-hat cell can be picked. Leaving stores the
// last pick in the profile.
//
// The new-hat popup announces a newly won hat and offers to wear it at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/ShellState.h"
#include "shell/menu/MenuWithBackgroundBase.h"
#include "states/GameStateRecords.h"

namespace Framework::UI {
class ScrollRectEx;
}
namespace Framework::UI::RichText {
class RichTextAutoSizer;
}

namespace Shell {

class HatChallenge;
class HatChallengesManager;
class PlayerData;
class SkinDef;
class SkinsDb;
class UISnakePreview;
class SkinWardrobeMenu;
class NewHatUnlockedPopup;

// One cell of the wardrobe's list.
class HatItemWardrobe : public Engine::Behaviour {
    SA_COMPONENT(HatItemWardrobe, "Shell.HatItemWardrobe", Engine::Behaviour)

public:
    // The cell's animator triggers.
    static constexpr const char* EmptyActive = "EmptyActive";
    static constexpr const char* Empty = "Empty";
    static constexpr const char* Active = "Active";
    static constexpr const char* Unlocked = "Unlocked";
    static constexpr const char* Locked = "Locked";
    static constexpr const char* LockedNoProgress = "LockedNoProgress";

    HatItemWardrobe() = default;
    HatItemWardrobe(const HatItemWardrobe& other);

    Engine::Ref<Engine::Image> spriteImage;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Animator> animatorController;
    Engine::Ref<Engine::Button> button;
    // A pick of this cell's hat (none for the no-hat cell).
    Engine::Event<HatChallenge*> onClick;

    void FillUIFromData(HatChallenge* hatInfo, bool active);
    void OnClick();
    HatChallenge* HatInfo() const { return _hatInfo; }
    // The trigger the last fill set.
    const std::string& LastTrigger() const { return _lastTrigger; }

protected:
    void Awake() override;

private:
    void Trigger(const char* name);

    HatChallenge* _hatInfo = nullptr;
    std::string _lastTrigger;
};

struct SkinWardrobeMenuData : ShellStateData<SkinWardrobeMenu> {
    const SkinDef* skinDef = nullptr;  // none: the profile's skin
};

class SkinWardrobeMenu : public MenuWithBackgroundBase, public ShellStateMembers<SkinWardrobeMenu, SkinWardrobeMenuData> {
    SA_COMPONENT(SkinWardrobeMenu, "Shell.SkinWardrobeMenu", MenuWithBackgroundBase)

public:
    using StateInputData = SkinWardrobeMenuData;
    using ShellStateMembers<SkinWardrobeMenu, SkinWardrobeMenuData>::InputData;

    SkinWardrobeMenu() = default;
    SkinWardrobeMenu(const SkinWardrobeMenu& other);

    static std::shared_ptr<StateInputData> BuildStateData(const SkinDef* skinDef) {
        auto data = std::make_shared<StateInputData>();
        data->skinDef = skinDef;
        return data;
    }

    void Initialize();
    void RefreshItems(std::uint32_t activeId);
    void GenerateHatItems();
    void OnHatItemClick(HatChallenge* hat);
    void OnCloseClick();

    Engine::Ref<Engine::SceneObject> uiCamera;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<HatItemWardrobe> hatItemTemplate;
    Engine::Ref<Engine::Transform> itemsContainer;
    Engine::Ref<Framework::UI::ScrollRectEx> scrollRect;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<UISnakePreview> _snakePreview;

    const std::vector<HatItemWardrobe*>& Items() const { return _items; }
    std::uint32_t CurrentHat() const { return _currentHat; }
    const SkinDef* PreviewedSkin() const { return _skinDef; }

    // Services; resolved at the first push when not set.
    HatChallengesManager* _hatChallengesManager = nullptr;
    PlayerData* _playerData = nullptr;
    SkinsDb* _skinsDb = nullptr;

protected:
    void OnPreInit() override;
    void OnInit() override;
    void OnCleanUp() override;

private:
    void ShowOnPreview(HatChallenge* hat);

    std::vector<HatItemWardrobe*> _items;
    const SkinDef* _skinDef = nullptr;
    std::uint32_t _currentHat = 0;
    bool _built = false;
};

struct NewHatUnlockedPopupData : ShellStateData<NewHatUnlockedPopup> {
    HatChallenge* hatDescription = nullptr;  // none: the first enabled hat
};

class NewHatUnlockedPopup : public Framework::States::GameStateMenuBase,
                            public ShellStateMembers<NewHatUnlockedPopup, NewHatUnlockedPopupData> {
    SA_COMPONENT(NewHatUnlockedPopup, "Shell.NewHatUnlockedPopup", Framework::States::GameStateMenuBase)

public:
    using StateInputData = NewHatUnlockedPopupData;
    using ShellStateMembers<NewHatUnlockedPopup, NewHatUnlockedPopupData>::InputData;

    // What the popup leaves with: the main menu keeps its music after it.
    class Return final : public Framework::States::ReturnData {
        SA_TYPE(Return, "Shell.NewHatUnlockedPopup.Return", Framework::States::ReturnData)
    };

    NewHatUnlockedPopup() = default;
    NewHatUnlockedPopup(const NewHatUnlockedPopup& other);

    static std::shared_ptr<StateInputData> BuildStateData(HatChallenge* hatDescription) {
        auto data = std::make_shared<StateInputData>();
        data->hatDescription = hatDescription;
        return data;
    }

    void Initialize();
    void OnOkClick();
    void OnUseClick();

    Engine::Ref<Engine::Text> challengeDescriptionText;
    Engine::Ref<Framework::UI::RichText::RichTextAutoSizer> descriptionAutoSizer;
    Engine::Ref<UISnakePreview> _snakePreview;
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> useButton;

    HatChallenge* Hat() const { return _hat; }

    PlayerData* _playerData = nullptr;
    HatChallengesManager* _hatChallengesManager = nullptr;
    SkinsDb* _skinsDb = nullptr;

protected:
    void OnPreInit() override;
    void OnInit() override;

private:
    const SkinDef* _currentSkin = nullptr;
    HatChallenge* _hat = nullptr;
};

}  // namespace Shell
