#pragma once
// The main menu in its game-over form: the final and best length, the best
// raised to the session score and the profile saved (always), the violin in
// place of the menu music, input held off for 0.2 s, and the store-rating
// prompt 0.5 s in unless the menu was opened from the wardrobe or right
// after a shown interstitial (the two input holds count separately). Its
// play button replays through the main menu's road; its shop returns to it.
// Unlike the main menu it leaves the shop button as it is and registers no
// return notifications.
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/time/Routine.h"
#include "shell/ShellState.h"
#include "shell/menu/MainMenu.h"

namespace Shell {

class GameOverMenu;

struct GameOverMenuData : ShellStateData<GameOverMenu> {};

class GameOverMenu : public MainMenu, public ShellStateMembers<GameOverMenu, GameOverMenuData> {
    SA_COMPONENT(GameOverMenu, "Shell.GameOverMenu", MainMenu)

public:
    using StateInputData = GameOverMenuData;
    using ShellStateMembers<GameOverMenu, GameOverMenuData>::InputData;
    using ShellStateMembers<GameOverMenu, GameOverMenuData>::SetInputData;
    using ShellStateMembers<GameOverMenu, GameOverMenuData>::PreviousStateInputData;
    using ShellStateMembers<GameOverMenu, GameOverMenuData>::SetPreviousStateInputData;

    static constexpr float kInputDelay = 0.2f;
    static constexpr float kRatePromptDelay = 0.5f;

    GameOverMenu() = default;
    GameOverMenu(const GameOverMenu& other) : MainMenu(other), TextScore(other.TextScore), _uiCamera(other._uiCamera) {}

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    void Initialize();
    void PlayBackgroundMusic() override;
    void OnPlayClickGameOverMenu();
    void OnShowShopClick();

    // Editor-set.
    Engine::Ref<Engine::Text> TextScore;
    Engine::Ref<Engine::SceneObject> _uiCamera;

    // True while the rating prompt's wait runs (tests).
    bool RatePromptPending() const { return _ratePending; }

protected:
    void OnPreInit() override;
    void OnInit() override;
    void OnCleanUp() override;

private:
    Engine::Routine RateRoutine();
    Engine::Routine InputDelayRoutine();

    bool _ratePending = false;
};

}  // namespace Shell
