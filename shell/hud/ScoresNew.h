#pragma once
// The live world's score service: ranks the arena's real snakes by length,
// writes each snake's rank back to it and the player's rank into a shared
// variable (Session/BestRank unless the scene sets another).
//
// Ranking: by trunc(length), longest first; snakes of the same whole length
// keep the order of the world's snake list. A stable insertion sort over
// reused rows, so a sort allocates nothing once the rows exist (the board is
// nearly in order from one second to the next).
#include <memory>
#include <vector>

#include "arena/world/IScores.h"
#include "engine/scene/Component.h"
#include "shared_data/variables/SharedVarRef.h"

namespace Arena {
class IGameWorld;
}

namespace Shell {

class ScoresNew : public Engine::Behaviour, public IScores {
    SA_COMPONENT(ScoresNew, "Shell.ScoresNew", Engine::Behaviour, IScores)

public:
    static constexpr int ResetRank = 1000;

    ScoresNew();
    // A copy has the same variable and no rows.
    ScoresNew(const ScoresNew& other);
    ~ScoresNew() override;

    // --- IScores ---
    // Rows for the world's snakes, in their list order, then ranked.
    void Sort() override;
    void AddSnake(Arena::ISnake* snake, bool isPlayer) override;
    // No rows, and the player's rank is 1000.
    void Reset() override;
    bool IsSnakeLeader(Arena::ISnake* snake) const override;
    // The player's row reads its snake's length; nothing to keep here.
    void SetPlayerSnakeLength(float /*snakeLength*/) override {}
    int PlayerRank() const override;
    const std::vector<ScoreDataEntry*>& ScoreItems() const override { return _leaderboard; }
    ScoreDataEntry* PlayerItem() const override { return _playerItem; }

    // The world whose snakes are ranked; resolved from the services at creation, or set.
    Arena::IGameWorld* GameWorld() const { return _gameWorld; }
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }

    // The whole length a row is ranked by (NaN counts as 0).
    static int RankKey(ScoreDataEntry& entry);

    SharedDataSystem::SharedVarIntRef playerRank;

protected:
    void Awake() override;

private:
    ScoreDataEntry* TakeEntry(std::size_t index);
    void WriteRank(int rank);

    Arena::IGameWorld* _gameWorld = nullptr;
    // Every row ever made; _leaderboard orders the first size() of them.
    std::vector<std::unique_ptr<ScoreDataEntry>> _entries;
    std::vector<ScoreDataEntry*> _leaderboard;
    std::vector<int> _keys;
    ScoreDataEntry* _playerItem = nullptr;
    // Kept for reads while the variable is not registered.
    int _playerRank = ResetRank;
};

}  // namespace Shell
