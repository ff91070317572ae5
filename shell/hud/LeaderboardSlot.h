#pragma once
// One row of a HUD leaderboard: name and score texts, the player's
// background and arrow, and the three crowns of the top places. Objects are
// switched only when their state differs, so an unchanged row costs nothing.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/text/Text.h"

namespace Shell {

class LeaderboardSlot : public Engine::Behaviour {
    SA_COMPONENT(LeaderboardSlot, "Shell.LeaderboardSlot", Engine::Behaviour)

public:
    LeaderboardSlot() = default;
    LeaderboardSlot(const LeaderboardSlot&) = default;

    Engine::Ref<Engine::Text> name;
    Engine::Ref<Engine::Text> score;
    Engine::Ref<Engine::SceneObject> playerSlotBackground;
    Engine::Ref<Engine::SceneObject> crownGold;
    Engine::Ref<Engine::SceneObject> crownSilver;
    Engine::Ref<Engine::SceneObject> crownBronze;
    Engine::Ref<Engine::SceneObject> playerArrow;

    // Gold for place 1, silver for 2, bronze for 3, none below.
    void SetLeaderboardPlace(int place);
    // The player's background and arrow.
    void SetAsPlayer(bool set);
    // "{rank} {name}" and the whole score, both texts in the colour.
    void Show(int shownRank, const std::string& playerName, int scoreValue, Engine::Color colour);

    Engine::SceneObject* GO() const { return GetSceneObject(); }
    // Shows or hides the row's object when it differs.
    void SetShown(bool shown);

private:
    static void SetActive(Engine::SceneObject* o, bool active);

    std::string _nameBuffer;
};

}  // namespace Shell
