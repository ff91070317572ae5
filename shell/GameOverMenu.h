#pragma once
// The screen after a game: the final and best length, the best raised to the
// session score and the profile saved (always), input held off for 0.2 s,
// and the store-rating prompt 0.5 s in unless the menu was opened from the
// wardrobe or right after a shown interstitial (the two input holds count
// separately).
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/time/Routine.h"
#include "shell/ShellState.h"
#include "states/GameStateBase.h"

namespace Shell {

class GameOverMenu;
class PlayerData;

struct GameOverMenuData : ShellStateData<GameOverMenu> {};

class GameOverMenu : public Framework::States::GameStateMenuBase,
                     public ShellStateMembers<GameOverMenu, GameOverMenuData> {
    SA_COMPONENT(GameOverMenu, "Shell.GameOverMenu", Framework::States::GameStateMenuBase)

public:
    using StateInputData = GameOverMenuData;

    static constexpr float kInputDelay = 0.2f;
    static constexpr float kRatePromptDelay = 0.5f;

    GameOverMenu() = default;
    GameOverMenu(const GameOverMenu& other)
        : GameStateMenuBase(other), TextScore(other.TextScore), TextBestScore(other.TextBestScore), _uiCamera(other._uiCamera) {}

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    void Initialize();

    // Editor-set.
    Engine::Ref<Engine::Text> TextScore;
    Engine::Ref<Engine::Text> TextBestScore;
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

    PlayerData* _playerData = nullptr;
    bool _ratePending = false;
};

}  // namespace Shell
