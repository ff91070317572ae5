#pragma once
// What an editor binds to a button's click in the menus: the action and the
// component it calls. Bound when the button's object wakes, so every copy of
// a template calls its own menu.
#include "engine/scene/Component.h"

namespace Content {

class MenuButton : public Engine::Behaviour {
    SA_COMPONENT(MenuButton, "Content.MenuButton", Engine::Behaviour)

public:
    enum class Action : int {
        Play,
        PlayBigger,
        Shop,
        LuckyWheel,
        DailyReward,
        Skins,
        Settings,
        Horns,
        SettingsClose,
        SettingsCredits,
        SettingsControlMode,
        SettingsControlSide,
        SettingsMontage,
        SettingsSound,
        SettingsVibration,
        SettingsPrivacy,
        CreditsClose,
        AskYes,
        AskNo,
        AskOk,
        // The game-over menu's own: its replay and its shop, which returns to it.
        GameOverPlay,
        GameOverShop,
    };

    MenuButton() = default;
    MenuButton(const MenuButton&) = default;

    Action action = Action::Play;
    // The menu, settings button, horns panel or question that answers.
    Engine::Ref<Engine::Behaviour> target;

    // What a click does; a target of another kind does nothing.
    void Click();

protected:
    void Awake() override;
};

}  // namespace Content
