#pragma once
// One row of a leaderboard: a live snake (its name and weight score are read
// through it) or a made-up player with a name and a length of its own.
#include <string>
#include <utility>

#include "engine/core/Color.h"

namespace Arena {
class ISnake;
}

class ScoreDataEntry {
public:
    ScoreDataEntry() = default;
    ScoreDataEntry(std::string name, float length, Engine::Color colour)
        : playerName(std::move(name)), color(colour), snakeLength(length) {}

    std::string playerName;
    Engine::Color color = Engine::Color::White();
    float snakeLength = 0.0f;
    // The world's snake shown in this row; valid until the next sort refills the rows.
    Arena::ISnake* realSnake = nullptr;

    // The snake's name while one is attached, else playerName.
    const std::string& PlayerName() const;
    // Ignored while a snake is attached.
    void SetPlayerName(const std::string& name);
    // The snake's weight score while one is attached (kept in snakeLength too), else snakeLength.
    float SnakeLength();
    void SetSnakeLength(float length) { snakeLength = length; }
};
