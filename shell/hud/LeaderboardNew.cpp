/*
 * Ranks the snakes and shows them on a panel that refreshes on a countdown. Update feeds Tick, and
 * Tick calls Refresh when the time is up. Refresh has the score service sort first and reads the
 * items, the player and the rank after that, so the rows follow the fresh order.
 */
#include "shell/hud/LeaderboardNew.h"

#include <algorithm>

#include "arena/world/GameModeBase.h"
#include "arena/world/IGameWorld.h"
#include "arena/world/IScores.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"

namespace Shell {

LeaderboardNew::LeaderboardNew() : itemsAlpha(Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f)) {}

void LeaderboardNew::OnEnable() {
    _updateInterval = 0.0f;
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    // Read again on every enabling, so a service that changed while the panel was hidden is picked
    // up.
    _scores = _gameWorld != nullptr ? _gameWorld->ScoresData() : nullptr;
}

void LeaderboardNew::Update() { Tick(Engine::Time::DeltaTime()); }

void LeaderboardNew::Tick(float dt) {
    _updateInterval -= dt;
    if (_updateInterval > 0.0f) return;
    _updateInterval = RefreshPeriod;
    Refresh();
}

float LeaderboardNew::RowAlpha(int row) const {
    const int count = static_cast<int>(slots.size());
    // One row would divide by zero below, and an empty panel would divide by -1.
    if (count <= 1) return 1.0f;
    // With 5 rows and the default curve, row 2 sits at 0.5 and gets alpha 0.75.
    return itemsAlpha.Evaluate(static_cast<float>(row) / static_cast<float>(count - 1));
}

void LeaderboardNew::Refresh() {
    // Covers a world that had no score service yet when the panel was enabled.
    if (_scores == nullptr && _gameWorld != nullptr) _scores = _gameWorld->ScoresData();
    if (_scores == nullptr) return;
    _scores->Sort();
    const std::vector<ScoreDataEntry*>& items = _scores->ScoreItems();
    const int slotCount = static_cast<int>(slots.size());
    const int n = std::min(slotCount, static_cast<int>(items.size()));
    ScoreDataEntry* player = _scores->PlayerItem();
    int rank = 0;
    if (n > 0) {
        Arena::GameModeBase* mode = _gameWorld != nullptr ? _gameWorld->GameMode() : nullptr;
        // The game mode's rank comes first; the score service answers when there is no mode.
        rank = mode != nullptr ? mode->GetPlayerRank() : _scores->PlayerRank();
    }
    for (int j = 0; j < n; ++j) {
        LeaderboardSlot* slot = slots[static_cast<std::size_t>(j)].Get();
        if (slot == nullptr) continue;
        slot->SetShown(true);
        ScoreDataEntry* entry = items[static_cast<std::size_t>(j)];
        int shownRank = j + 1;
        // With 10 rows and rank 37, row index 9 shows the player as 37.
        if (slotCount < rank && j == slotCount - 1 && player != nullptr) {
            entry = player;
            shownRank = rank;
        }
        slot->SetLeaderboardPlace(j + 1);
        Engine::Color colour = Engine::Color::White();
        const bool isPlayer = entry == player;
        if (isPlayer) {
            colour = playerItemTextColor;
        } else {
            colour.a = RowAlpha(j);
        }
        slot->SetAsPlayer(isPlayer);
        slot->Show(shownRank, entry->PlayerName(), Engine::Mathf::TruncToInt(entry->SnakeLength()), colour);
    }
    for (int j = n; j < slotCount; ++j) {
        if (LeaderboardSlot* slot = slots[static_cast<std::size_t>(j)].Get()) slot->SetShown(false);
    }
}

}  // namespace Shell
