/*
 * Turns the world's snake list into an ordered board. Sort refills the rows from that list, orders
 * them together with their keys, then hands the ranks out to the snakes and the shared variable.
 * Between sorts the board is a snapshot: AddSnake appends without ordering and Reset empties it.
 * Rows point to snakes they do not own, so after snakes are destroyed Sort or Reset must run
 * before the rows are read.
 */
#include "shell/hud/ScoresNew.h"

#include "arena/snake/ISnake.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Mathf.h"
#include "framework/services/ServiceLocator.h"

namespace Shell {

namespace {
constexpr std::uint32_t kBestRankId = 0x6004ec17u;  // Session/BestRank
}

ScoresNew::ScoresNew() : playerRank(kBestRankId, "Session/BestRank") {}

ScoresNew::ScoresNew(const ScoresNew& other) : Behaviour(other), IScores(other), playerRank(other.playerRank) {}

ScoresNew::~ScoresNew() = default;

void ScoresNew::Awake() {
    // A world set before creation is kept; the services are asked only when there is none.
    if (_gameWorld == nullptr) _gameWorld = ::ServiceLocator::ResolveAny<Arena::IGameWorld>();
}

ScoreDataEntry* ScoresNew::TakeEntry(std::size_t index) {
    // Adds one row at most, so index may not exceed the number of rows made so far.
    if (index >= _entries.size()) _entries.push_back(std::make_unique<ScoreDataEntry>());
    ScoreDataEntry* entry = _entries[index].get();
    entry->color = Engine::Color::White();
    return entry;
}

int ScoresNew::RankKey(ScoreDataEntry& entry) { return Engine::Mathf::TruncToInt(entry.SnakeLength()); }

void ScoresNew::Sort() {
    // Cleared first, so a player missing from the list leaves no row behind. The rank is not
    // cleared with it and keeps its last value.
    _playerItem = nullptr;
    const std::vector<Arena::ISnake*>* snakes = _gameWorld != nullptr ? &_gameWorld->Snakes() : nullptr;
    const std::size_t n = snakes != nullptr ? snakes->size() : 0;
    _leaderboard.clear();
    _keys.clear();
    for (std::size_t i = 0; i < n; ++i) {
        ScoreDataEntry* entry = TakeEntry(i);
        Arena::ISnake* snake = (*snakes)[i];
        entry->realSnake = snake;
        if (snake != nullptr && snake->IsPlayer()) _playerItem = entry;
        _leaderboard.push_back(entry);
        // The key is taken after realSnake is set, because the row reads its length from that
        // snake.
        _keys.push_back(RankKey(*entry));
    }
    // Stable: a row moves up only past rows strictly shorter than it.
    for (std::size_t i = 1; i < n; ++i) {
        ScoreDataEntry* entry = _leaderboard[i];
        const int key = _keys[i];
        std::size_t j = i;
        // Keys 10, 10, 11 for a, b, c end as c, a, b: 11 passes both tens, while b stops behind a
        // because equal keys do not move.
        while (j > 0 && _keys[j - 1] < key) {
            _leaderboard[j] = _leaderboard[j - 1];
            _keys[j] = _keys[j - 1];
            --j;
        }
        _leaderboard[j] = entry;
        _keys[j] = key;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Arena::ISnake* snake = _leaderboard[i]->realSnake;
        if (snake == nullptr) continue;
        const int rank = static_cast<int>(i) + 1;
        snake->SetSnakeRank(rank);
        if (snake->IsPlayer()) WriteRank(rank);
    }
}

void ScoresNew::AddSnake(Arena::ISnake* snake, bool isPlayer) {
    ScoreDataEntry* entry = TakeEntry(_leaderboard.size());
    entry->realSnake = snake;
    _leaderboard.push_back(entry);
    if (isPlayer) _playerItem = entry;
}

void ScoresNew::Reset() {
    _leaderboard.clear();
    _playerItem = nullptr;
    WriteRank(ResetRank);
}

bool ScoresNew::IsSnakeLeader(Arena::ISnake* snake) const {
    return !_leaderboard.empty() && _leaderboard.front()->realSnake == snake;
}

void ScoresNew::WriteRank(int rank) {
    // The own copy is written even when the variable is valid, so PlayerRank has a current value
    // to fall back on.
    _playerRank = rank;
    if (playerRank.IsValidReference()) playerRank.SetValue(rank);
}

int ScoresNew::PlayerRank() const {
    auto& ref = const_cast<SharedDataSystem::SharedVarIntRef&>(playerRank);
    return ref.IsValidReference() ? ref.Value() : _playerRank;
}

}  // namespace Shell
