#pragma once
// A snake as the world snapshot stores it, for a later restore through the
// snake generator. Field names are the snapshot file's keys.
#include <optional>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "engine/core/Vector.h"
#include "engine/io/Json.h"

namespace Arena {

class ISnake;
class SnakePoint;

class SnakeBodyPartStateData {
public:
    SnakeBodyPartStateData() = default;

    void FillFrom(const SnakePoint& point);
    void ApplyToPoint(SnakePoint& point) const;

    Engine::Vector2 position;
    Engine::Vector2 prevPosition;
    float rotation = 0.0f;  // radians

    SA_JSON_FIELDS(SnakeBodyPartStateData, position, prevPosition, rotation)
};

class SnakeStateData {
public:
    SnakeStateData() = default;

    // Stores the unfolded points from the head on, up to the first point
    // that is still spawning, so bodyParts may be shorter than numBodyParts.
    void FillFrom(const ISnake& snake);

    std::optional<Game::Scripts::Data::BotInfo> botInfo;  // none for the player
    float headTraveledDistanceAfterLastSwap = 0.0f;
    int numBodyParts = 0;
    std::vector<SnakeBodyPartStateData> bodyParts;
    float weight = 0.0f;
    bool isPlayer = false;

    SA_JSON_FIELDS(SnakeStateData, botInfo, headTraveledDistanceAfterLastSwap, numBodyParts, bodyParts, weight,
                   isPlayer)
};

}  // namespace Arena
