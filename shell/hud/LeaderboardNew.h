#pragma once
// The live world's leaderboard panel. Once a second it has the world's score
// service rank the snakes and fills its rows top to bottom: crowns by row,
// the player's row green and marked, the other rows fading down the panel by
// the alpha curve. When the player ranks below the last row, the last row
// shows the player with the true rank (only while the player has a row: a
// dead player's stale rank brings no one in). A panel of one row shows it at
// full alpha.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "shell/hud/HudPanels.h"
#include "shell/hud/LeaderboardSlot.h"

class IScores;
namespace Arena {
class IGameWorld;
}

namespace Shell {

class LeaderboardNew : public Engine::Behaviour, public ILeaderboard {
    SA_COMPONENT(LeaderboardNew, "Shell.LeaderboardNew", Engine::Behaviour, Shell::ILeaderboard)

public:
    static constexpr float RefreshPeriod = 1.0f;

    LeaderboardNew();
    LeaderboardNew(const LeaderboardNew&) = default;

    Engine::Color playerItemTextColor = Engine::Color::Green();
    // Alpha of the other rows by row position 0..1 (top to bottom).
    Engine::AnimationCurve itemsAlpha;
    // Top to bottom.
    std::vector<Engine::Ref<LeaderboardSlot>> slots;

    Engine::SceneObject* sceneObject() const override { return GetSceneObject(); }

    // The world it reads; resolved from the services when enabled, or set before.
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }
    // The timer step of one frame (Update passes the engine frame time).
    void Tick(float dt);
    // Sort and fill now.
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float RowAlpha(int row) const;

    Arena::IGameWorld* _gameWorld = nullptr;
    IScores* _scores = nullptr;
    float _updateInterval = 0.0f;
};

}  // namespace Shell
