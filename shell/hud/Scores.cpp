/*
 * Keeps a leaderboard alive without opponents. reset clears both timers and calls
 * buildLeaderboard, which either fills the rows anew or runs one drift step; after that Update
 * feeds frame time to Tick, whose timers change the board size and repeat the drift. The drift
 * step also sorts the rows and derives the player's rank from the result. _leaderboard holds plain
 * pointers to rows owned by _fakes and _fakeMe, so sorting moves pointers and the rows keep their
 * addresses.
 */
#include "shell/hud/Scores.h"

#include <cmath>

#include "arena/legacy/Scores.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/WorldServices.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {

using Framework::Utils::RandomHelper;

namespace {
constexpr int kBaseSnakes = 500;
constexpr float kSnakesSpread = 32.0f;
constexpr int kFewestSnakes = 470;
constexpr int kMostSnakes = 530;
constexpr float kFakeLengthRange = 250.0f;
constexpr float kFakeLengthPower = 2.3f;
}  // namespace

Scores::Scores() : _fakeMe(std::make_unique<ScoreDataEntry>()) {}

// The board is left out on purpose: its pointers lead to rows owned by the other object. The copy
// gets a player row of its own, and its zero nextRebuildTime lets its first build make new rows.
Scores::Scores(const Scores& other)
    : Behaviour(other),
      IScores(other),
      colorsDef(other.colorsDef),
      playerRank(other.playerRank),
      globalRebuildLeaderboardInterval(other.globalRebuildLeaderboardInterval),
      _fakeMe(std::make_unique<ScoreDataEntry>()) {}

Scores::~Scores() = default;

int Scores::getScore(int numParts, float foodValue) { return Arena::Scores::getScore(numParts, foodValue); }

int Scores::PlayerRank() const {
    // A constant or a linked variable takes precedence over _playerRank, which is the fallback
    // when neither is set.
    if (playerRank.UseConstant() || playerRank.Variable() != nullptr) return playerRank.Value();
    return _playerRank;
}

void Scores::SetPlayerRank(int rank) {
    _playerRank = rank;
    if (!playerRank.UseConstant() && playerRank.Variable() != nullptr) playerRank.SetValue(rank);
}

void Scores::reset() {
    // A random value of 0.5 gives 16 - 16 = 0 and so 500 snakes; 0.25 gives 8 - 16 = -8 and so
    // 492.
    numSnakes = Engine::Mathf::FloorToInt(RandomHelper::Float(1.0f) * kSnakesSpread - kSnakesSpread / 2.0f) + kBaseSnakes;
    updateInterval = 0.0f;
    leaderboardInterval = 0.0f;
    buildLeaderboard();
}

ScoreDataEntry* Scores::TakeFake(std::size_t index) {
    // Grows by one row at most, so index may not exceed the current size; the build loop counts up
    // from 0. A reused row still carries its old name, length and colour, which the caller must
    // overwrite.
    if (index >= _fakes.size()) _fakes.push_back(std::make_unique<ScoreDataEntry>());
    return _fakes[index].get();
}

const std::string& Scores::ProfileName() {
    // The lookup is repeated while no profile is found, so one that is registered later is still
    // picked up. Until then the name is empty.
    if (_playerData == nullptr) _playerData = ::ServiceLocator::ResolveAny<Arena::IPlayerProfile>();
    _profileName = _playerData != nullptr ? _playerData->PlayerName() : std::string();
    return _profileName;
}

void Scores::buildLeaderboard() {
    const float now = Engine::Time::ScaledTime();
    if (now >= nextRebuildTime) {
        nextRebuildTime = now + globalRebuildLeaderboardInterval;
        _leaderboard.clear();
        if (_names == nullptr) _names = ::ServiceLocator::ResolveAny<Arena::IBotNameGenerator>();
        for (int i = 0; i < FakeEntries; ++i) {
            ScoreDataEntry* fake = TakeFake(static_cast<std::size_t>(i));
            fake->playerName = _names != nullptr ? _names->GetRandom() : std::string();
            const float u = RandomHelper::Float(1.0f);
            // The power bends the spread towards short rows: u = 0.5 gives about 0.203 * 250 + 75
            // = 126, not the midpoint 200. u = 1 gives 325, which equals MaxFakeLength.
            fake->snakeLength = std::pow(u, kFakeLengthPower) * kFakeLengthRange + MinFakeLength;
            Gameplay::GameColorsDef* colours = colorsDef.Get();
            fake->color = colours != nullptr ? colours->getNiceColor() : Engine::Color::White();
            _leaderboard.push_back(fake);
        }
        // The player's row goes in last and unsorted. After reset the zero leaderboardInterval
        // makes the next Tick sort it into place and work out the rank.
        _leaderboard.push_back(_fakeMe.get());
    } else {
        EmulateLeaderboardDynamic();
    }
    _fakeMe->playerName = ProfileName();
}

void Scores::Update() { Tick(Engine::Time::DeltaTime()); }

void Scores::Tick(float dt) {
    updateInterval -= dt;
    leaderboardInterval -= dt;
    if (updateInterval <= 0.0f) {
        // The timer is set back to the full period, so a long frame runs one step and the
        // overshoot is dropped.
        updateInterval = NumSnakesUpdatePeriod;
        if (RandomHelper::Float(1.0f) < NumSnakesChangeChance) {
            // Outside the band the count can only move back towards it. From 530 it may still
            // reach 531, and the next change then returns it to 530.
            if (numSnakes < kFewestSnakes) {
                ++numSnakes;
            } else if (numSnakes > kMostSnakes) {
                --numSnakes;
            } else {
                numSnakes += RandomHelper::Bool() ? 1 : -1;
            }
        }
        // A shrinking board pulls the rank down with it, so the player is not placed below the
        // last snake.
        if (numSnakes < PlayerRank()) SetPlayerRank(numSnakes);
    }
    if (leaderboardInterval <= 0.0f) {
        leaderboardInterval = LeaderboardUpdatePeriod;
        EmulateLeaderboardDynamic();
    }
}

void Scores::SortRows() {
    // By whole length, longest first; equal lengths keep their order.
    const std::size_t n = _leaderboard.size();
    _keys.clear();
    for (ScoreDataEntry* e : _leaderboard) _keys.push_back(Engine::Mathf::TruncToInt(e->SnakeLength()));
    for (std::size_t i = 1; i < n; ++i) {
        ScoreDataEntry* entry = _leaderboard[i];
        const int key = _keys[i];
        std::size_t j = i;
        while (j > 0 && _keys[j - 1] < key) {
            _leaderboard[j] = _leaderboard[j - 1];
            _keys[j] = _keys[j - 1];
            --j;
        }
        _leaderboard[j] = entry;
        _keys[j] = key;
    }
}

void Scores::EmulateLeaderboardDynamic() {
    for (ScoreDataEntry* e : _leaderboard) {
        if (e == _fakeMe.get()) continue;
        const float drifted = std::trunc(e->snakeLength + RandomHelper::Float(1.0f) - 0.5f);
        e->snakeLength = Engine::Mathf::Clamp(drifted, MinFakeLength, MaxFakeLength);
    }
    SortRows();
    const int count = static_cast<int>(_leaderboard.size());
    // Without rows the rank stays as it was; calling back() on an empty vector would be undefined.
    if (count == 0) return;
    if (_leaderboard.back() == _fakeMe.get()) {
        // Below the shown rows the rank runs linearly from count at length 75 to numSnakes at
        // length 0. With 500 snakes, 51 rows and length 30 the share is 0.6, and 449 * 0.6 + 51 =
        // 320.4 gives rank 320.
        const float share = 1.0f - _fakeMe->SnakeLength() / MinFakeLength;
        SetPlayerRank(Engine::Mathf::TruncToInt(static_cast<float>(numSnakes - count) * share + static_cast<float>(count)));
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (_leaderboard[static_cast<std::size_t>(i)] == _fakeMe.get()) {
            SetPlayerRank(i + 1);
            return;
        }
    }
}

}  // namespace Shell
