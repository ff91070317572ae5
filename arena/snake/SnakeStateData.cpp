/*
 * Copies a live snake into a plain record and writes single parts back onto points; the layout of
 * a whole body happens elsewhere.
 */
#include "arena/snake/SnakeStateData.h"

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"

namespace Arena {

void SnakeBodyPartStateData::FillFrom(const SnakePoint& point) {
    position = point.Position();
    prevPosition = point.PrevPos();
    rotation = point.Angle();
}

void SnakeBodyPartStateData::ApplyToPoint(SnakePoint& point) const {
    point.SetPosition(position);
    point.SetPrevPos(prevPosition);
    // Sets the angle without the heading vector, so a head needs SetHeadAngle as well.
    point.SetAngle(rotation);
}

void SnakeStateData::FillFrom(const ISnake& snake) {
    if (const Game::Scripts::Data::BotInfo* info = snake.GetBotInfo()) {
        botInfo = *info;
    } else {
        botInfo.reset();
    }
    isPlayer = snake.IsPlayer();
    headTraveledDistanceAfterLastSwap = snake.HeadTraveledForNextSwap();
    weight = snake.WeightScore();
    numBodyParts = snake.NumBodyPoints();
    // Emptied first so a reused record keeps no old parts.
    bodyParts.clear();
    const std::vector<SnakePoint*>& body = snake.Body();
    for (int i = 0; i < numBodyParts && i < static_cast<int>(body.size()); ++i) {
        const SnakePoint* p = body[static_cast<std::size_t>(i)];
        // Unfolded points form a prefix, so the first spawning one ends the copy.
        if (p == nullptr || p->spawning) break;
        bodyParts.emplace_back().FillFrom(*p);
    }
}

}  // namespace Arena
