#pragma once
// The arena's leaderboard as the world, the game mode and the HUD's boards use
// it; the shell's score services implement it.
#include <vector>

#include "arena/world/ScoreDataEntry.h"
#include "engine/core/TypeInfo.h"

namespace Arena {
class ISnake;
}

class IScores {
    SA_INTERFACE(IScores, "IScores")

public:
    virtual ~IScores() = default;
    // Empties the table; the player's rank reads 1000 until the next sort.
    virtual void Reset() = 0;
    virtual void AddSnake(Arena::ISnake* snake, bool isPlayer) = 0;
    virtual bool IsSnakeLeader(Arena::ISnake* snake) const = 0;
    // The player's entry: its length column shows the player's weight score.
    virtual void SetPlayerSnakeLength(float snakeLength) = 0;
    // 1 for the leader.
    virtual int PlayerRank() const = 0;
    // The rows, best first after a sort.
    virtual const std::vector<ScoreDataEntry*>& ScoreItems() const = 0;
    // The player's row; none while the player has none.
    virtual ScoreDataEntry* PlayerItem() const = 0;
    // Orders the rows (a board that keeps its own order does nothing).
    virtual void Sort() = 0;
};
