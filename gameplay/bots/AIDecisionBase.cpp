/*
 * Gives decisions their steering calls, cooldown draws and player log. The vector and point forms
 * of steering reduce to a heading in radians and end in the float form, so the check for a missing
 * controller sits in one place.
 */
#include "gameplay/bots/AIDecisionBase.h"

#include <string>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Log.h"
#include "framework/math/GeomUtils.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace SnakeAI {

using Framework::Math::GeomUtils;

float AIDecisionTime::GetDecisionTime(bool semiRandom, const AIDecisionTime& decisionTime) {
    // The emptiness test guards the indexing below: with three listed values an index is drawn for
    // a count of 3, while an empty list falls through to the range.
    if (semiRandom && !decisionTime.semiRandomDecisionValues.empty()) {
        const auto& values = decisionTime.semiRandomDecisionValues;
        return values[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(values.size())))];
    }
    return Framework::Utils::RandomHelper::RangeFull(decisionTime.decisionCooldownMin,
                                                     decisionTime.decisionCooldownMax);
}

void AIDecisionBase::Initialize() {
    if (_gameWorld == nullptr && true) {
        _gameWorld = ServiceLocator::Resolve<Arena::IGameWorld>();
    }
}

void AIDecisionBase::SnakeSteerToDirection(float direction) {
    if (controller != nullptr) controller->SnakeSteerToDirection(direction, false);
}

void AIDecisionBase::SnakeSteerToDirection(Engine::Vector2 direction) {
    SnakeSteerToDirection(GeomUtils::AngleRad(direction.x, direction.y));
}

void AIDecisionBase::SnakeSteerToPoint(Engine::Vector2 target) {
    // The head position is needed to form the heading, so without a snake the call does nothing.
    if (snake == nullptr) return;
    const Engine::Vector2 d = target - snake->Head().Position();
    SnakeSteerToDirection(GeomUtils::AngleRad(d.x, d.y));
}

void AIDecisionBase::DebugLog_Player(std::string_view text) const {
    if (snake != nullptr && snake->IsPlayer()) Engine::Log::Info(text);
}

}  // namespace SnakeAI
