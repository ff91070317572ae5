#pragma once
// The old world's leaderboard panel over its emulated board (Scores): once a
// second it fills its rows from the board as the board ordered them, the
// player's row opaque green (named by the term "HUD/LEADERBOARD_YOU" while
// the profile has no name), the other rows white and fading down the panel. As the live panel, a
// player ranked below the last row takes the last row with the true rank.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/hud/HudPanels.h"
#include "shell/hud/LeaderboardSlot.h"

class IScores;
namespace Arena {
class IGameWorld;
}

namespace Shell {

class Leaderboard : public Engine::Behaviour, public ILeaderboard {
    SA_COMPONENT(Leaderboard, "Shell.Leaderboard", Engine::Behaviour, Shell::ILeaderboard)

public:
    static constexpr float RefreshPeriod = 1.0f;

    Leaderboard() = default;
    Leaderboard(const Leaderboard&) = default;

    std::vector<Engine::Ref<LeaderboardSlot>> slots;

    Engine::SceneObject* sceneObject() const override { return GetSceneObject(); }

    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }
    void Tick(float dt);
    void Refresh();
    const std::string& YouText() const { return _youText; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Arena::IGameWorld* _gameWorld = nullptr;
    float _updateInterval = 0.0f;
    bool _slotsEnabled = false;
    std::string _youText;
};

}  // namespace Shell
