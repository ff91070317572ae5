/*
 * Fills the score rows of a panel on a countdown. Each frame's Update passes its time to Tick,
 * which calls Refresh whenever the countdown runs out. Refresh reads the world's scores in the
 * order they already have and does not sort them. Rows hidden by OnEnable stay so until the first
 * tick that fires.
 */
#include "shell/hud/Leaderboard.h"

#include <algorithm>

#include "arena/world/IGameWorld.h"
#include "arena/world/IScores.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "shell/terms/ScriptLocalization.h"

namespace Shell {

void Leaderboard::OnEnable() {
    _slotsEnabled = false;
    // Zero lets the very first tick refresh, without waiting a full period.
    _updateInterval = 0.0f;
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
    _youText = ScriptLocalization::HUD::LEADERBOARD_YOU();
    for (const Engine::Ref<LeaderboardSlot>& s : slots) {
        if (LeaderboardSlot* slot = s.Get()) slot->SetShown(false);
    }
}

void Leaderboard::Update() { Tick(Engine::Time::DeltaTime()); }

void Leaderboard::Tick(float dt) {
    _updateInterval -= dt;
    if (_updateInterval > 0.0f) return;
    _updateInterval = RefreshPeriod;
    if (!_slotsEnabled) {
        _slotsEnabled = true;
        for (const Engine::Ref<LeaderboardSlot>& s : slots) {
            if (LeaderboardSlot* slot = s.Get()) slot->SetShown(true);
        }
    }
    Refresh();
}

void Leaderboard::Refresh() {
    IScores* scores = _gameWorld != nullptr ? _gameWorld->ScoresData() : nullptr;
    if (scores == nullptr) return;
    const std::vector<ScoreDataEntry*>& items = scores->ScoreItems();
    const int slotCount = static_cast<int>(slots.size());
    const int n = std::min(slotCount, static_cast<int>(items.size()));
    ScoreDataEntry* player = scores->PlayerItem();
    const int rank = n > 0 ? scores->PlayerRank() : 0;
    for (int j = 0; j < n; ++j) {
        LeaderboardSlot* slot = slots[static_cast<std::size_t>(j)].Get();
        if (slot == nullptr) continue;
        slot->SetShown(true);
        ScoreDataEntry* entry = items[static_cast<std::size_t>(j)];
        int shownRank = j + 1;
        // With 5 rows and rank 8, row index 4 shows the player as 8 instead of the fifth entry; at
        // rank 5 the condition fails and the list order stands.
        if (slotCount < rank && j == slotCount - 1 && player != nullptr) {
            entry = player;
            shownRank = rank;
        }
        slot->SetLeaderboardPlace(j + 1);
        const bool isPlayer = entry == player;
        slot->SetAsPlayer(isPlayer);
        Engine::Color colour = Engine::Color::Green();
        if (!isPlayer) {
            const float t = static_cast<float>(j) / static_cast<float>(slotCount);
            colour = Engine::Color::White();
            // Dividing by the row count keeps t below 1, so alpha stays above 0.1: of 10 rows, row
            // 0 gets 0.6, row 5 0.475 and row 9 0.195.
            colour.a = 0.6f - 0.5f * t * t;
        }
        const std::string& name = isPlayer && entry->PlayerName().empty() ? _youText : entry->PlayerName();
        slot->Show(shownRank, name, Engine::Mathf::FloorToInt(entry->SnakeLength()), colour);
    }
    for (int j = n; j < slotCount; ++j) {
        if (LeaderboardSlot* slot = slots[static_cast<std::size_t>(j)].Get()) slot->SetShown(false);
    }
}

}  // namespace Shell
