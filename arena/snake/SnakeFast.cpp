/*
 * Simulates one snake as an array of pooled points with the head at index 0. SnakeFixedUpdate
 * moves the head, and each time it has covered one spacing the body points step into the places of
 * the points before them; SnakeUpdate handles boost, steering, weight burn and size. Weight and
 * point count feed each other through the config tables: weight lets the body grow, and boosting
 * burns both. Setup runs in order: ResetSnake, both configs, EarlyInitialize, the points, then
 * Initialize, which needs a head. Weight is set after Initialize, because that clears it.
 */
#include "arena/snake/SnakeFast.h"

#include <cmath>
#include <stdexcept>

#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/math/GeomUtils.h"
#include "framework/pooling/PoolManager.h"
#include "framework/view/GizmosHelper.h"

namespace Arena {

namespace {

using Engine::Mathf::Clamp;
using Engine::Mathf::Clamp01;
using Framework::Math::GeomUtils;

// Zero for a zero vector, so a head that did not move gives no direction.
Engine::Vector2 UnitOrZero(float x, float y) {
    const float len = std::sqrt(x * x + y * y);
    // Written as a negated comparison so that a NaN length also gives the zero vector.
    if (!(len > 0.0f)) return {0.0f, 0.0f};
    return {x / len, y / len};
}

}  // namespace

SnakeFast::SnakeFast() : _comboManager(this) {}

// A copy (from the snake template) is a new snake: it gets its own combo
// counters bound to itself and no points.
SnakeFast::SnakeFast(const SnakeFast& other)
    : Engine::Behaviour(other),
      ISnake(other),
      _snakeConfig(other._snakeConfig),
      _snakeViewConfig(other._snakeViewConfig),
      _radiusMultiplier(other._radiusMultiplier),
      _comboManager(this) {}

SnakeFast::~SnakeFast() {
    // Points still held go back to the pool, so none outlives its owner.
    if (_numBodyPoints > 0) DisposeInternal(true);
}

void SnakeFast::Awake() {
    _view = GetComponent<ISnakeView>();
    // Rebound to this object, so the counters start fresh and report to this snake.
    _comboManager = ComboManager(this);
    for (BoosterState& b : _boostersStates) b = BoosterState();
}

void SnakeFast::OnDestroy() { DisposeInternal(true); }

// Checks the index against the live point count, not the vector size, because slots past the count
// can hold null after points were removed.
SnakePoint& SnakeFast::PointAt(int index) const {
    if (index < 0 || index >= _numBodyPoints) {
        throw std::out_of_range(Engine::Format("Snake point {0} requested of a snake with {1} points", index,
                                               _numBodyPoints));
    }
    return *_bodyPoints[static_cast<std::size_t>(index)];
}

void SnakeFast::SetSnakeName(const std::string& name) {
    _snakeName = name;
    if (_view != nullptr) _view->UpdateName();
}

// Gives the point the player sees: while the view draws this snake, the smoothed render point at
// the head end, otherwise the simulated head. CheckEatFood measures from here, so eating matches
// the picture on screen.
const DataStructures::IPoint& SnakeFast::HeadPoint() const {
    if (_view != nullptr && _view->IsInView() && _view->NumRenderPoints() > 0) {
        const DataStructures::IPoint* p =
            _view->TextureGrowFromHead() ? _view->LastRenderPoint() : _view->FirstRenderPoint();
        if (p != nullptr) return *p;
    }
    return Head();
}

bool SnakeFast::InView() const { return _view != nullptr && _view->IsInView(); }

void SnakeFast::SetSpatialGrid(DataStructures::SpatialGrid* grid) {
    _spatialGrid = grid;
    if (grid == nullptr) return;
    // Points appended before the grid was known (the world sets it after the
    // generator), the head included, are filed now.
    for (int i = 0; i < _numBodyPoints; ++i) {
        SnakePoint* p = _bodyPoints[static_cast<std::size_t>(i)];
        // Spawning points stay out of the grid until ShiftBody releases them, and a point that
        // already has a cell is not added twice.
        if (!p->spawning && p->SpatialCell() == nullptr) grid->Add(p, p->posX, p->posY);
    }
}

// Places the current size between the start and end sizes. With sizes 40 and 150, a size of 95
// gives 55 / 110 = 0.5. Only the top is capped, so a size below the start size gives a negative
// factor.
float SnakeFast::BodySizeFactor() const {
    const float s0 = _snakeViewConfig->SizeAtStart();
    const float s2 = _snakeViewConfig->SizeAtEnd();
    return Engine::Mathf::Min(1.0f, (_size - s0) / (s2 - s0));
}

float SnakeFast::Spacing() const {
    const float spacing = _snakeConfig->travelIntervalForSwap.Evaluate(BodySizeFactor());
    // The config keeps the curve above 0 on [0, 1]; a factor outside it must not stall the body either.
    return spacing > SnakeConfig::MinSpacing ? spacing : SnakeConfig::MinSpacing;
}

// The reach grows with the snake: the multiplier is 1 at the start size and rises or falls towards
// the configured value at the end size.
float SnakeFast::EatRadius() const {
    return Engine::Mathf::Lerp(1.0f, _snakeConfig->eatRadiusMultiplierRelativeSize, BodySizeFactor()) *
           (_radius + _snakeConfig->defaultEatRadius);
}

// 0 at the minimum length and 1 at the maximum; not clamped, so a shorter body gives a negative
// value.
float SnakeFast::BodyLengthFactor() const {
    return static_cast<float>(_numBodyPoints - _snakeConfig->minSnakeLength) /
           static_cast<float>(_snakeConfig->maxSnakeLength - _snakeConfig->minSnakeLength);
}

float SnakeFast::HeadTraveledForNextSwapFactor() const {
    return _headTraveledDistanceAfterLastSwap / _snakeConfig->travelIntervalForSwap.Evaluate(BodySizeFactor());
}

// Progress towards losing the next point to boosting. It picks the same table entry as
// BurnWhileBoosting, whose accumulator drops a point on reaching that rate, so 1 means a point is
// due.
float SnakeFast::ReduceSizeFactor() const {
    const int k = Clamp(_numBodyPoints - _snakeConfig->minSnakeLength, 0, _snakeConfig->maxSnakeLength - 1);
    return Clamp01(_spentParticleOnBoostAccumulator / _snakeConfig->snakeReduceSizeSpeed[static_cast<std::size_t>(k)]);
}

// Starts at 1 when Kill loads the full delay and falls as SnakeUpdate counts down. It is not
// clamped, so it turns negative once the delay has passed.
float SnakeFast::DeathTimeFactor() const { return _deathAnimationTime / _snakeViewConfig->deathVisualDelay; }

float SnakeFast::ShieldTimeNormalized() const { return ShieldTimer() / _snakeConfig->startupShieldTime; }

// Both configs must be set by now. Only capacity is reserved; the vector's size grows as points
// are appended, so filling the body up to that length needs no reallocation.
void SnakeFast::EarlyInitialize() {
    const std::size_t capacity = static_cast<std::size_t>(_snakeConfig->maxSnakeLength) + 1;
    // The generators lay out up to maxSnakeLength + 1 points (the head and maxSnakeLength more).
    if (!_bodyPointsMade || _bodyPoints.capacity() < capacity) {
        _bodyPoints.reserve(capacity);
        _bodyPointsMade = true;
    }
    CheckSnakeTuning(*_snakeConfig, *_snakeViewConfig);
}

// Zeroes the count without returning points to the pool, so a snake that still holds points has to
// go through Dispose first. Listeners are dropped too and must subscribe again for the next game.
void SnakeFast::ResetSnake() {
    OnLoseParticle.Clear();
    OnLoseWeight.Clear();
    OnWeightChanged.Clear();
    _isDead = false;
    _numBodyPoints = 0;
    _headTraveledDistanceAfterLastSwap = 0.0f;
    _spatialGrid = nullptr;  // no snake keeps the grid of its last game
}

// Expects at least the head to be laid out, since the steering target starts at its angle;
// otherwise the snake would turn by itself on the first frame.
void SnakeFast::Initialize(float shieldTime, RuntimeSnakeSkin* skin) {
    _headTargetAngle = Head().Angle();
    _comboManager.Reset();
    _shieldTimer = shieldTime;
    _forceShieldActive = false;
    // Passing the current skin again must not return it to the pool while it is still in use.
    if (_skin != nullptr && _skin != skin) RuntimeSnakeSkin::pool().Dispose(_skin);
    _snakeRank = InitialSnakeRank;
    _skin = skin;
    if (_view != nullptr) {
        _view->OnSnakeSpawned();
        _view->SetSkin(_skin, this);
    }
    for (BoosterState& b : _boostersStates) b.Reset();
    _weightScore = 0.0f;
    _spentSmallMassOnBoostAccumulator = 0.0f;
    _spentParticleOnBoostAccumulator = 0.0f;
    _acceleration = false;
    _lastAcceleration = false;
    _moveSpeed = _snakeConfig->defaultSpeed;
    // Runs after the weight is reset, so the size follows the point count and not the weight of an
    // earlier game.
    CalculateSizeBasedOnWeight();
    _speedFactor = 0.0f;
}

void SnakeFast::AddTailPoint(SnakePoint* point) {
    point->OwnerSnake = this;
    point->dying = false;
    point->pointIndexInSnake = _numBodyPoints;
    // Tail() is still the previous last point, since the count goes up only at the end. The new
    // point takes over its spawning state, and that decides whether it is filed in the grid now.
    if (_numBodyPoints > 0) point->spawning = Tail().spawning;
    if (!point->spawning && _spatialGrid != nullptr) _spatialGrid->Add(point, point->posX, point->posY);
    const std::size_t at = static_cast<std::size_t>(_numBodyPoints);
    // DisposeLastBodyPart lowers the count but never shrinks the vector, so a slot may already
    // exist and is then reused instead of appended.
    if (_bodyPoints.size() == at) {
        _bodyPoints.push_back(point);
    } else {
        _bodyPoints[at] = point;
    }
    ++_numBodyPoints;
}

// The new point starts exactly on the tail, and later shifts pull the two apart. Returns null when
// the body is already at the maximum length. The body must have a tail to copy from.
SnakePoint* SnakeFast::AddLastBodyPart(bool spawning) {
    if (_numBodyPoints >= _snakeConfig->maxSnakeLength) return nullptr;
    SnakePoint* p = Pools::snakePart().Get();
    const SnakePoint& tail = Tail();
    p->spawning = spawning;
    p->dying = false;
    p->posX = tail.posX;
    p->posY = tail.posY;
    p->prevPosX = tail.posX;
    p->prevPosY = tail.posY;
    p->_angle = tail._angle;
    AddTailPoint(p);
    return p;
}

void SnakeFast::DisposeLastBodyPart() {
    SnakePoint& tail = Tail();
    // The point leaves its grid cell before it goes back to the pool; otherwise the grid would
    // keep finding a point that may soon belong to another snake.
    if (DataStructures::SpatialGridCell* cell = tail.SpatialCell()) cell->Remove(&tail);
    tail.SetSpatialCell(nullptr);
    tail.OwnerSnake = nullptr;
    Pools::snakePart().Dispose(&tail);
    --_numBodyPoints;
    _bodyPoints[static_cast<std::size_t>(_numBodyPoints)] = nullptr;
}

void SnakeFast::AddNPoints(int numPoints) {
    for (int i = 0; i < numPoints; ++i) AddLastBodyPart(true);
    // Points beyond the maximum length were silently not added, so the weight follows the real
    // count. The index is count minus minimum, one entry higher than CalculateWeightBasedOnSize
    // uses: 10 points with a minimum of 5 read entry 5 here and entry 4 there. The table's extra
    // last entry keeps the top of the clamp valid.
    _weightScore = _snakeConfig->snakeLengthToWeight[static_cast<std::size_t>(
        Clamp(_numBodyPoints - _snakeConfig->minSnakeLength, 0, _snakeConfig->maxSnakeLength))];
}

void SnakeFast::Dispose() { DisposeInternal(false); }

void SnakeFast::DisposeInternal(bool fromDestruction) {
    // The calls below reach into the view and the pool manager, so a dispose that arrives during
    // this one returns at once and nothing is released twice.
    if (_disposing) return;
    _disposing = true;
    while (_numBodyPoints > 0) DisposeLastBodyPart();
    _numBodyPoints = 0;
    _spatialGrid = nullptr;
    // During destruction the view is not told, because it may be going away with the same object.
    if (_view != nullptr && !fromDestruction) _view->OnSnakeDespawned();
    if (_skin != nullptr) RuntimeSnakeSkin::pool().Dispose(_skin);
    _botInfo = nullptr;
    _skin = nullptr;
    // A dying object is never handed back to the pool manager.
    if (!fromDestruction && GetSceneObject() != nullptr) Framework::ObjectPooling::PoolManager::Destroy(GetSceneObject());
    _disposing = false;
}

// Marks the snake dead and starts the visual delay. The points stay in place until Dispose, so a
// dead body can still be drawn.
void SnakeFast::Kill() {
    _isDead = true;
    _deathAnimationTime = _snakeViewConfig->deathVisualDelay;
}

void SnakeFast::KillSomeone(ISnake* /*victim*/) { _comboManager.KillEnemy(); }

// Gives a laid-out body the weight that belongs to its length. With a minimum of 5, 45 points read
// entry 39. At or below the minimum the weight is 0.
void SnakeFast::CalculateWeightBasedOnSize() {
    const int min = _snakeConfig->minSnakeLength;
    if (_numBodyPoints > min) {
        const int index = Engine::Mathf::Min(_numBodyPoints - min - 1, _snakeConfig->maxSnakeLength - 1);
        _weightScore = _snakeConfig->snakeLengthToWeight[static_cast<std::size_t>(index)];
    } else {
        _weightScore = 0.0f;
    }
}

void SnakeFast::CalculateSizeBasedOnWeight() {
    const float last = _snakeConfig->snakeLengthToWeight.back();
    float t;
    if (_weightScore > last) {
        // The size curve has two stretches. Up to the last table entry, t runs from 0 to 1 with
        // the point count; beyond it, length can no longer show growth, so weight carries t from 1
        // to 2. With a last entry of 3500 and a limit of 4500, weight 4000 gives t = 1.5.
        t = 1.0f + Clamp01((_weightScore - last) / (_snakeViewConfig->maxWeightForMaxRenderSize - last));
    } else {
        t = static_cast<float>(_numBodyPoints - _snakeConfig->minSnakeLength) /
            static_cast<float>(_snakeConfig->maxSnakeLength - _snakeConfig->minSnakeLength);
    }
    _size = _snakeViewConfig->renderParticlesSize.Evaluate(t);
    _radius = _size / 2.0f;
}

// Zero, negative and NaN weights all fail the comparison and fall back to the weight that matches
// the current length.
void SnakeFast::SetWeight(float weight) {
    if (weight > 0.0f) {
        _weightScore = weight;
    } else {
        CalculateWeightBasedOnSize();
    }
}

BoosterState* SnakeFast::GetBoosterState(BoosterType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= BoosterStatesCount) return nullptr;  // Coin has no state
    return &_boostersStates[static_cast<std::size_t>(i)];
}

void SnakeFast::ActivateBooster(BoosterType /*type*/) {}

float SnakeFast::Eat(const IEatTarget& food) {
    const float m = _boostersStates[static_cast<std::size_t>(BoosterType::X5Score)].active ? 5.0f : 1.0f;
    float v = food.Value();
    if (_isPlayer) {
        if (food.IsRemains()) {
            _comboManager.EatMoney();
        } else if (food.ApplyEatCombo()) {
            _comboManager.EatFood();
            // The combo is read after EatFood, so this bite is multiplied by the updated value. A
            // food worth 2 at combo 3 with the score booster active gains 5 * 2 * 3 = 30. Remains
            // count for the money combo but are not multiplied by it, and other snakes have no
            // combo.
            v *= static_cast<float>(_comboManager.FoodCombo());
        }
    }
    const float gained = m * v;
    _weightScore += gained;
    OnWeightChanged(this, _weightScore, true);
    return gained;
}

bool SnakeFast::CheckEatFood(const IEatTarget& food, float eatRadius) const {
    if (_isDead) return false;
    const Engine::Vector2 head = HeadPoint().Position();
    const Engine::Vector2 at = food.Position();
    const float dx = head.x - at.x;
    const float dy = head.y - at.y;
    return std::sqrt(dx * dx + dy * dy) < food.Size() / 2.0f + eatRadius;
}

void SnakeFast::Accelerate() {
    // The request lasts only until the end of the next SnakeUpdate, so holding a boost means
    // calling this each frame.
    if (_weightScore > 0.0f) _acceleration = true;
}

// The target is set from the head's present angle, not from the previous target, so repeated calls
// within a frame replace each other instead of adding up.
void SnakeFast::SteerBy(float byAngle) {
    // The engine's frame delta, not the world's step: the arrow keys feel the same at any world speed.
    _headTargetAngle = Head().Angle() + _snakeConfig->arrowKeysRotationSpeed * byAngle * Engine::Time::DeltaTime();
}

void SnakeFast::SnakeFixedUpdate(float dt, float /*time*/) {
    if (_isDead) return;
    SnakePoint& head = Head();
    const float d = _moveSpeed * dt;
    head.prevPosX = head.posX;
    head.prevPosY = head.posY;
    head.posX += head._headDirX * d;
    head.posY += head._headDirY * d;
    // The head reaches the grid through its own cell, so a head that was never filed is not filed
    // here.
    if (DataStructures::SpatialGridCell* cell = head.SpatialCell()) {
        if (cell->spatialGrid != nullptr) cell->spatialGrid->AddOrUpdate(&head, head.posX, head.posY);
    }
    _headTraveledDistanceAfterLastSwap += d;
    if (_isPlayer) _totalTraveledDistance += d;

    const float spacing = Spacing();
    int shifts = 0;
    // A fast head can cover several spacings in one tick. With spacing 10 and 23 travelled, the
    // body shifts twice, with 13 and then 3 left over, so points stay evenly spaced at any frame
    // rate.
    while (_headTraveledDistanceAfterLastSwap >= spacing) {
        if (++shifts > MaxShiftsPerTick) {
            // At the shift limit the remaining whole spacings are discarded and only the fraction
            // is kept, so the backlog cannot carry over into later ticks.
            _headTraveledDistanceAfterLastSwap = std::fmod(_headTraveledDistanceAfterLastSwap, spacing);
            break;
        }
        _headTraveledDistanceAfterLastSwap -= spacing;
        const int min = _snakeConfig->minSnakeLength;
        // A shorter body would make the table index below negative.
        if (_numBodyPoints < min) {
            throw std::out_of_range(Engine::Format("Snake of {0} points is below the minimum length {1}",
                                                   _numBodyPoints, min));
        }
        // Growth is at most one point per shift. With entries of 10 per step and a minimum of 5, a
        // snake of 20 points needs a weight of 150 to grow. The point is added before the shift,
        // so it stays where the tail was while the old tail moves on.
        const float nextStep = _snakeConfig->snakeLengthToWeight[static_cast<std::size_t>(_numBodyPoints - min)];
        if (nextStep <= _weightScore && _numBodyPoints < _snakeConfig->maxSnakeLength - 1) AddLastBodyPart(true);
        ShiftBody(_headTraveledDistanceAfterLastSwap);
    }
    // ShiftBody clears the box and adds only body points, so the head goes in afterwards, also on
    // ticks without a shift.
    _bodyAabb.Add(head.posX, head.posY, _radius);
}

void SnakeFast::ShiftBody(float overshoot) {
    _bodyAabb.Clear();
    const SnakePoint& head = Head();
    // Runs from the tail to the head so that each point copies its neighbour's place before that
    // neighbour moves.
    for (int b = _numBodyPoints - 1; b >= 1; --b) {
        SnakePoint& q = *_bodyPoints[static_cast<std::size_t>(b)];
        const SnakePoint& a = *_bodyPoints[static_cast<std::size_t>(b - 1)];
        if (q.spawning) {
            // Going backwards, the point ahead has not been released yet in this pass, so a run of
            // spawning points frees just its first one per shift.
            if (a.spawning) continue;
            q.spawning = false;
        }
        q.prevPosX = q.posX;
        q.prevPosY = q.posY;
        if (b >= 2) {
            q.posX = a.posX;
            q.posY = a.posY;
            q._angle = a._angle;
        } else {
            // Where the head was when it completed the spacing, not its old position.
            const Engine::Vector2 back = UnitOrZero(head.prevPosX - head.posX, head.prevPosY - head.posY);
            // With the head at x = 100, coming from 95, and an overshoot of 3, the point lands at
            // 97. If the head did not move, the direction is zero and the point lands on it.
            q.posX = head.posX + back.x * overshoot;
            q.posY = head.posY + back.y * overshoot;
        }
        _bodyAabb.Add(q.posX, q.posY, _radius);
        if (_spatialGrid != nullptr) _spatialGrid->AddOrUpdate(&q, q.posX, q.posY);
    }
}

void SnakeFast::SnakeUpdate(float dt) {
    if (_isDead) {
        _deathAnimationTime -= dt;
        return;
    }
    _comboManager.Update(dt);
    _shieldTimer -= dt;
    float target = 0.0f;
    // Comes first because it can cancel the request, which the speed and burn below depend on; the
    // smoothed factor it drives also feeds Steer.
    UpdateBoostRequest(target);
    _speedFactor += (target - _speedFactor) * SpeedFactorStep;  // per frame, not per second
    Steer(dt);
    if (_acceleration) {
        // The new speed takes effect in the next SnakeFixedUpdate.
        _moveSpeed = _snakeConfig->defaultSpeed * _snakeConfig->boostSpeedMult;
        BurnWhileBoosting(dt);
    } else {
        _moveSpeed = _snakeConfig->defaultSpeed;
    }
    for (BoosterState& b : _boostersStates) b.Update(dt);
    // Sized after the burn, which may have changed both the weight and the point count.
    CalculateSizeBasedOnWeight();
    _acceleration = false;
}

// Starting a boost requires the minimum length; once one is running, the length is not checked
// again. The first frame without a request ends it.
void SnakeFast::UpdateBoostRequest(float& target) {
    if (_lastAcceleration) {
        _lastAcceleration = _acceleration;
        target = _acceleration ? 1.0f : 0.0f;
    } else if (!_acceleration) {
        target = 0.0f;
    } else if (_numBodyPoints < _snakeConfig->minSnakeLength) {
        _acceleration = false;
        target = 0.0f;
    } else {
        _lastAcceleration = true;
        target = 1.0f;
    }
}

void SnakeFast::Steer(float dt) {
    const float f = BodySizeFactor();
    const float sensitivity = Engine::Mathf::Lerp(_snakeConfig->steeringSensitivityNormalSpeed.Evaluate(f),
                                                  _snakeConfig->steeringSensitivityBoost.Evaluate(f), _speedFactor);
    SnakePoint& head = Head();
    const float old = head.Angle();
    // The turn per frame is capped: a sensitivity of 3 at 1/60 s allows 0.05 radians, however far
    // away the target is.
    const float now = GeomUtils::MoveTowardsAngleRad(old, _headTargetAngle, sensitivity * dt);
    head.SetHeadAngle(now);
    if (!_isPlayer) return;
    const float turn = GeomUtils::DifferenceBetweenAnglesRad(old, now) * HeadBendShare;
    const float straight = Engine::Mathf::Lerp(1.0f, 0.0f, f);
    // The larger the snake, the stiffer its neck: at size factor 0.5 the bend is 0.25 of the turn,
    // and at 1 it is zero.
    const float bend = straight * straight * turn;
    // Points 1 and 0 first swing around point 2 by the same angle, which keeps the distance
    // between them, and then the head turns around point 1. PointAt throws if the body has fewer
    // than three points.
    RotatePointRelativePrevious(1, 2, bend);
    RotatePointRelativePrevious(0, 2, bend);
    RotatePointRelativePrevious(0, 1, turn);
}

// A plain rotation about the pivot, so the distance between the two points is kept. Only the
// position changes; the grid cell is left as it is.
void SnakeFast::RotatePointRelativePrevious(int pointIndex, int prevPoint, float angleDelta) {
    SnakePoint& p = PointAt(pointIndex);
    const SnakePoint& pivot = PointAt(prevPoint);
    const float dx = p.posX - pivot.posX;
    const float dy = p.posY - pivot.posY;
    const float c = std::cos(angleDelta);
    const float s = std::sin(angleDelta);
    p.posX = pivot.posX + dx * c - dy * s;
    p.posY = pivot.posY + dx * s + dy * c;
}

void SnakeFast::DrawGizmos() const {
    if (_numBodyPoints == 0) return;
    const SnakePoint& head = Head();
    const float length = _radius * 2.0f;
    Framework::Debugging::GizmosHelper::DrawLine(
        {head.posX, head.posY, 0.0f},
        {head.posX + std::cos(_headTargetAngle) * length, head.posY + std::sin(_headTargetAngle) * length, 0.0f});
}

// Picks the place where burnt mass appears: the end of the tail as drawn while the snake is in
// view, otherwise the last simulated point.
SnakePoint* SnakeFast::DropPoint() const {
    if (_view != nullptr && _view->IsInView()) {
        // One long frame can leave the smoothed index at the body's length.
        const int index = Clamp(_view->SmoothedLastSnakePointIndex(), 0, _numBodyPoints - 1);
        return _bodyPoints[static_cast<std::size_t>(index)];
    }
    return &Tail();
}

void SnakeFast::BurnWhileBoosting(float dt) {
    const int k = Clamp(_numBodyPoints - _snakeConfig->minSnakeLength, 0, _snakeConfig->maxSnakeLength - 1);
    const float r = _snakeConfig->snakeReduceSizeSpeed[static_cast<std::size_t>(k)];
    // The table gives weight per second. At a rate of 10 and 60 frames per second each frame burns
    // about 0.167, so one unit of weight is dropped about every six frames and one point about
    // every second.
    const float burn = r * dt;
    _weightScore = Engine::Mathf::Max(0.0f, _weightScore - burn);
    _spentSmallMassOnBoostAccumulator += burn;
    _spentParticleOnBoostAccumulator += burn;
    OnWeightChanged(this, _weightScore, false);
    if (_spentSmallMassOnBoostAccumulator >= 1.0f) {
        // Subtracts instead of zeroing, so the remainder counts towards the next unit. At most one
        // unit is reported per call.
        _spentSmallMassOnBoostAccumulator -= 1.0f;
        OnLoseWeight(this, DropPoint(), 1.0f);
    }
    if (_spentParticleOnBoostAccumulator >= r) {
        _spentParticleOnBoostAccumulator -= r;
        // At the minimum length the burn is spent without losing a point.
        if (k >= 1) {
            // Listeners are told before the point is disposed, because DropPoint may return that
            // very point and they still need its position.
            OnLoseParticle(this, DropPoint());
            DisposeLastBodyPart();
        }
    }
}

}  // namespace Arena
