/*
 * Drives an older-world bot one step at a time. Update first sizes a box around the drawn head
 * from the current speed, fills a list with the nearest points of other living snakes, and steers
 * away from those that are too close. Only an update without a dodge may look for food, and it
 * does so at intervals. Boosts requested on the way are just flags and timers until
 * UpdateBoostTimers, run last, turns them into an Accelerate call. The three difficulty numbers
 * set distances, chances and boost lengths throughout.
 */
#include "gameplay/legacy/AiController.h"

#include <cfloat>
#include <cmath>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/legacy/IFoodOld.h"
#include "arena/legacy/Snake.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Mathf.h"
#include "framework/math/GeomUtils.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/emoji/Emoji.h"

namespace Gameplay {

namespace {

using Engine::Mathf::Lerp;
using Engine::Vector2;
using Framework::Math::GeomUtils;
using Framework::Utils::RandomHelper;

// Tried on each update once the wait is over: at 60 updates a second the mean delay is 250
// updates, about 4 s.
constexpr float kEmojiChancePerUpdate = 0.004f;
constexpr float kNearerValueShare = 0.9f;
constexpr float kFartherValueShare = 1.6f;
constexpr float kCloseReachExtra = 3.0f;
constexpr float kHeadToHeadExtra = 1.4f;

float Distance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void AiController::RetrieveFoodData::Reset() {
    bestFoodDistance = FLT_MAX;
    bestFoodValue = -FLT_MAX;
    closestBestFood = nullptr;
}

AiController::AiController(float aggresion, float defence, float intellect) {
    // Only exactly -1 asks for a random number; other negatives are clamped to 0. The draw goes up
    // to 1.05 and is then clamped to 1, so about one draw in twenty gives the full value.
    if (aggresion == -1.0f) aggresion = RandomHelper::Float(RandomFactorMax);
    if (defence == -1.0f) defence = RandomHelper::Float(RandomFactorMax);
    if (intellect == -1.0f) intellect = RandomHelper::Float(RandomFactorMax);
    setBotDifficulty(aggresion, defence, intellect);
    _lastEmojiTime = static_cast<float>(RandomHelper::Range(1, 7));
    _foodBoostingTimeout = static_cast<float>(RandomHelper::Range(5, 30));
    _collisionPoints.reserve(CollisionPointsPoolSize);
}

// Clamps the three numbers and derives the working limits from them, so a change of difficulty has
// to go through here. With all three at 0.5 the rear angle is 1.62, the radius multiplier 7.5, the
// boost interval 8 s and the head multiplier 2.325, halfway between 1.55 and 3.1.
void AiController::setBotDifficulty(float aggression, float defence, float intellect) {
    _aggression = Engine::Mathf::Clamp01(aggression);
    _defense = Engine::Mathf::Clamp01(defence);
    _intellect = Engine::Mathf::Clamp01(intellect);
    _rearHeadAngle = Lerp(0.1f, 3.14f, _aggression);
    _detectObstaclesRadiusMultiplier = Lerp(Lerp(6.0f, 7.0f, _aggression), 8.5f, _defense);
    _timedBoostingInterval = Lerp(15.0f, 1.0f, _aggression);
    const float b = Lerp(0.9f, 2.2f, _aggression);
    _botHeadMultiplierOnMaxSpeed = Lerp(b, 2.0f * b, _intellect);
}

// Distances are measured from the drawn head, as the other snakes' points are drawn points too;
// the body head stands in while nothing has been drawn, and the origin when there is no body.
Vector2 AiController::DrawnHead() const {
    if (snake->numRenderPoints() > 0) return snake->renderHead().pos;
    return snake->NumBodyPoints() > 0 ? snake->Head().Position() : Vector2{0.0f, 0.0f};
}

float AiController::DefenceRadius() const {
    return snake->Radius() * _detectObstaclesRadiusMultiplier * _speedMult;
}

float AiController::HeadToHeadDefenceRadius() const {
    return snake->Radius() * _detectObstaclesRadiusMultiplier * (snake->SpeedFactor() + kHeadToHeadExtra);
}

int AiController::getAngleIndex(float angle) {
    if (!std::isfinite(angle)) return 0;
    const float wrapped = Engine::Mathf::Repeat(angle, Engine::Mathf::TwoPI);
    const int index = static_cast<int>(std::floor(wrapped / ArcSize));
    return Engine::Mathf::Clamp(index, 0, NumArcs - 1);
}

float AiController::pointOrient(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float AiController::distToFoodSqr(Vector2 head, const Arena::IFoodOld& food) {
    const float dx = food.RealX() - head.x;
    const float dy = food.RealY() - head.y;
    return dx * dx + dy * dy;
}

// Truncation makes distances less than one unit apart compare equal, so 10.2 and 10.9 keep the
// order in which the world listed them.
int AiController::CompareDistance(const CollisionPoint* a, const CollisionPoint* b) {
    return Engine::Mathf::TruncToInt(a->distance - b->distance);
}

void AiController::FillCollisionPoints() {
    for (CollisionPoint* p : _collisionPoints) {
        p->reset();
        _collisionPointsPool.Dispose(p);
    }
    _collisionPoints.clear();
    if (world == nullptr || snake == nullptr) return;
    const Vector2 head = DrawnHead();
    const DataStructures::AABB& box = _headAabbToDetectAvoidencePoints;
    for (Arena::ISnake* other : world->Snakes()) {
        auto* s = dynamic_cast<Arena::Snake*>(other);
        if (s == nullptr || s == snake || s->IsDead() || s->numRenderPoints() == 0) continue;
        const auto& points = s->RenderPoints();
        CollisionPoint best;
        best.snake = s;
        // Starts from the head even when it lies outside the box, so each snake that passes the
        // filter gives a point; CheckCollisions does the distance test later.
        best.isHead = true;
        best.x = points[0].pos.x;
        best.y = points[0].pos.y;
        best.radius = points[0].renderRadius;
        best.distance = Distance(head, points[0].pos);
        for (int i = 0; i < s->numRenderPoints(); i += PointsStep) {
            const Arena::SnakeRenderPoint& p = points[static_cast<std::size_t>(i)];
            if (!box.IsPointInside(p.pos.x, p.pos.y, p.renderRadius)) continue;
            const float d = Distance(head, p.pos);
            if (d < best.distance) {
                best.x = p.pos.x;
                best.y = p.pos.y;
                best.radius = p.renderRadius;
                best.distance = d;
                best.isHead = i < HeadPointIndexLimit;
            }
        }
        best.angle = GeomUtils::AngleRad(best.x - head.x, best.y - head.y);
        CollisionPoint* kept = _collisionPointsPool.Get();
        kept->copy(best);
        // Truncated distances are not a strict weak order: a stable insertion.
        std::size_t at = _collisionPoints.size();
        _collisionPoints.push_back(kept);
        while (at > 0 && CompareDistance(_collisionPoints[at - 1], kept) > 0) {
            _collisionPoints[at] = _collisionPoints[at - 1];
            --at;
        }
        _collisionPoints[at] = kept;
    }
}

void AiController::avoidCollisionPoint(const CollisionPoint& point) {
    const Vector2 head = DrawnHead();
    const float heading = snake->Head().Angle();
    const Vector2 ahead{head.x + std::cos(heading) * HeadingLength, head.y + std::sin(heading) * HeadingLength};
    // A point dead ahead gives 0 and counts as right, so the snake still turns, by +45 degrees.
    const bool left = pointOrient(head, ahead, {point.x, point.y}) > 0.0f;
    snake->Steering(left ? heading - DodgeAngle : heading + DodgeAngle);
}

void AiController::avoidHeadPoint(Vector2 otherHead) {
    const Vector2 head = DrawnHead();
    const float heading = snake->Head().Angle();
    const float toHead = GeomUtils::AngleRad(otherHead.x - head.x, otherHead.y - head.y);
    // Within the rear angle of the heading the other head is dodged like a body point. Beyond it
    // the snake turns at a right angle to the direction of that head. At aggression 1 the limit is
    // 3.14, so nearly every head falls into the first case.
    if (std::fabs(GeomUtils::DifferenceBetweenAnglesRad(heading, toHead)) < _rearHeadAngle) {
        CollisionPoint p;
        p.x = otherHead.x;
        p.y = otherHead.y;
        avoidCollisionPoint(p);
        return;
    }
    const Vector2 ahead{head.x + std::cos(heading) * HeadingLength, head.y + std::sin(heading) * HeadingLength};
    const bool left = pointOrient(head, ahead, otherHead) > 0.0f;
    snake->Steering(left ? toHead - RearHeadDir : toHead + RearHeadDir);
    if (_aggression > 0.3f && _intellect > 0.3f) startTimedBoost(Lerp(1.0f, 6.0f, _aggression));
}

bool AiController::CheckCollisions() {
    const Vector2 head = DrawnHead();
    const float radius = snake->Radius();
    const float detect = DefenceRadius();
    const float speed = snake->SpeedFactor();
    bool steered = false;
    // Runs nearest first. Without a break a later point steers again after an earlier one; a
    // defence above 0.4 stops at the first body dodge, which leaves the answer to the nearest
    // dodged point in place.
    for (const CollisionPoint* p : _collisionPoints) {
        const float d = Distance(head, {p->x, p->y});
        if (d < detect + p->radius) {
            // Inside the close reach the dodge is certain; farther out it happens with a chance
            // equal to the defence. Two radii of 10 give a reach of 60 at speed factor 0 and 80 at
            // 1.
            const bool close = d < (radius + p->radius) * (speed + kCloseReachExtra);
            if (close || RandomHelper::Float(1.0f) < _defense) {
                avoidCollisionPoint(*p);
                steered = true;
                if (_defense > 0.4f) break;
            }
        }
        Arena::Snake* other = p->snake;
        if (other == nullptr || other->numRenderPoints() == 0) continue;
        const Engine::Vector2 otherHead = other->renderHead().pos;
        if (Distance(head, otherHead) < HeadToHeadDefenceRadius() + other->Radius()) {
            if (other->IsMovingFast() && _intellect > 0.4f) startTimedBoost(Lerp(0.0f, 4.0f, _defense));
            avoidHeadPoint(otherHead);
            steered = true;
            if (_defense > 0.6f) break;
        }
    }
    return steered;
}

Arena::IFoodOld* AiController::FindBestFood() {
    _retrieveFoodData.Reset();
    if (world == nullptr || world->FoodSpatialGrid() == nullptr) return nullptr;
    DataStructures::SpatialGrid& grid = *world->FoodSpatialGrid();
    const Vector2 head = DrawnHead();
    const float reach = snake->Radius() + grid.CellWidth();
    _retrieveFoodData.headPos = head;
    _retrieveFoodData.intellect = _intellect;
    grid.RetrieveInOut<DataStructures::ISpatialGridEntity>(
        head.x - reach, head.y - reach, head.x + reach, head.y + reach, _retrieveFoodData,
        [](RetrieveFoodData& data, DataStructures::ISpatialGridEntity* entity) {
            auto* food = dynamic_cast<Arena::IFoodOld*>(entity);
            if (food == nullptr || !food->Alive() || food->Eated() || food->SizeSqr() <= MinFoodSize * MinFoodSize) {
                return;
            }
            const float d = distToFoodSqr(data.headPos, *food);
            const float v = food->Value();
            // The distances are squared, which is enough for comparing. With a best value of 1 and
            // intellect 0.5, a nearer food needs more than 0.45 and a farther one more than 1.6; a
            // lower intellect settles for poorer nearby food. The result can depend on the order
            // of the visits.
            const bool nearer = d < data.bestFoodDistance;
            if ((nearer && v > kNearerValueShare * data.intellect * data.bestFoodValue) ||
                (!nearer && v > kFartherValueShare * data.bestFoodValue)) {
                data.bestFoodDistance = d;
                data.bestFoodValue = v;
                data.closestBestFood = food;
            }
        });
    return _retrieveFoodData.closestBestFood;
}

void AiController::startTimedBoost(float scale) {
    // The pause is counted from the start of the boost, not its end, and a request during either
    // is dropped.
    if (_timedBoost || _timedBoostingTimeout > 0.0f) return;
    _timedBoost = true;
    // Scale 1 lasts 0.2 to 0.4 s. With scale 0 the boost ends at the next timer step without
    // causing an Accelerate, yet the pause is still spent.
    _timedBoostingTimer = RandomHelper::Range(0.2f, 0.4f) * scale;
    _timedBoostingTimeout = _timedBoostingInterval;
}

void AiController::makeFoodBoost() {
    if (_foodBoost || _foodBoostingTimeout > 0.0f) return;
    _foodBoost = true;
    _foodBoostingTimer = RandomHelper::Range(0.1f, 0.5f);
    _foodBoostingTimeout = FoodBoostPause;
}

void AiController::UpdateBoostTimers(float dt) {
    _timedBoostingTimeout -= dt;
    _foodBoostingTimeout -= dt;
    if (_timedBoost) {
        _timedBoostingTimer -= dt;
        if (_timedBoostingTimer <= 0.0f) _timedBoost = false;
    }
    if (_foodBoost) {
        _foodBoostingTimer -= dt;
        if (_foodBoostingTimer <= 0.0f) _foodBoost = false;
    }
    _boosting = _timedBoost || _foodBoost;
    if (_boosting) snake->Accelerate();
}

void AiController::SpawnRandomEmoji(float dt) {
    if (snake->IsDead() || !snake->InView()) return;
    _lastEmojiTime -= dt;
    if (_lastEmojiTime > 0.0f) return;
    if (!(RandomHelper::Float(1.0f) < kEmojiChancePerUpdate)) return;
    _lastEmojiTime = static_cast<float>(RandomHelper::Range(5, 15));
    SpawnRandomEnabledEmoji(emojiData, snake);
}

void AiController::Update(float dt) {
    if (snake == nullptr || snake->IsDead() || snake->NumBodyPoints() == 0) return;
    // Must precede DefenceRadius, which reads it, and the box must be set before
    // FillCollisionPoints tests points against it.
    _speedMult = Lerp(1.0f, _botHeadMultiplierOnMaxSpeed, snake->SpeedFactor());
    const Vector2 head = DrawnHead();
    const float r = DefenceRadius();
    _headAabbToDetectAvoidencePoints.Clear();
    _headAabbToDetectAvoidencePoints.Set(head.x - r, head.x + r, head.y - r, head.y + r);
    SpawnRandomEmoji(dt);
    FillCollisionPoints();
    // A dodge drops the food target, so food cannot steer over it in the same update.
    if (CheckCollisions()) {
        _closestFood = nullptr;
        _lookForFood = false;
    } else {
        _lookForFood = true;
    }
    _lookForFoodTimer -= dt;
    if (_lookForFood && _lookForFoodTimer <= 0.0f) {
        _lookForFoodTimer = FoodSearchInterval;
        _closestFood = FindBestFood();
        if (_closestFood != nullptr) {
            if (_retrieveFoodData.bestFoodValue > FoodBoostValue) makeFoodBoost();
            snake->Steering(GeomUtils::AngleRad(_closestFood->RealX() - head.x, _closestFood->RealY() - head.y));
        } else if (_intellect > 0.5f) {
            // With no food found, a bot above 0.5 intellect hurries on without a new target angle.
            makeFoodBoost();
        }
    }
    UpdateBoostTimers(dt);
}

void AiController::DrawGizmos() const {}

}  // namespace Gameplay
