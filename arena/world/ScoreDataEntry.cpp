/*
 * Switches a leaderboard row between its attached snake and its own stored values.
 */
#include "arena/world/ScoreDataEntry.h"

#include "arena/snake/ISnake.h"

const std::string& ScoreDataEntry::PlayerName() const {
    return realSnake != nullptr ? realSnake->SnakeName() : playerName;
}

void ScoreDataEntry::SetPlayerName(const std::string& name) {
    if (realSnake == nullptr) playerName = name;
}

float ScoreDataEntry::SnakeLength() {
    // The copy keeps the last score read available after realSnake is cleared.
    if (realSnake != nullptr) snakeLength = realSnake->WeightScore();
    return snakeLength;
}
