/*
 * Runs one older snake as a chain of pooled points and resamples it into evenly spaced render
 * points. makeWithLength lays the chain out; SnakeFixedUpdate then steers, grows and moves it,
 * while SnakeUpdate charges for boosting, refreshes length and radius and rebuilds the render
 * points. The two share _acceleration: a boost request lasts until the end of the next SnakeUpdate
 * and must then be made again. Points beyond _numPhysParts and render points beyond
 * _numRenderPoints are leftover slots, not part of the snake. ResetSnake returns the points for
 * another life; Dispose also gives back the skin.
 */
#include "arena/legacy/Snake.h"

#include <cmath>
#include <stdexcept>

#include "arena/data/GameplayConstants.h"
#include "arena/legacy/Scores.h"
#include "arena/legacy/SnakeMesh.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/view/SnakeRender.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/math/GeomUtils.h"
#include "framework/services/ServiceLocator.h"
#include "framework/view/GizmosHelper.h"
#include "shell/skins/SkinDef.h"

namespace Arena {

namespace {

using Engine::Mathf::Lerp;
using Framework::Math::GeomUtils;
using Game::Scripts::Data::Consts;
using Game::Scripts::Data::GameplayConstants;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Snake::Snake() : _comboManager(this) {}

// A copy (from the snake template) is a new snake with its template's settings.
Snake::Snake(const Snake& other)
    : Engine::Behaviour(other),
      ISnake(other),
      snakeMaterial(other.snakeMaterial),
      nameText(other.nameText),
      growSpeed(other.growSpeed),
      partImageSize(other.partImageSize),
      _comboManager(this) {}

Snake::~Snake() {
    // Points still held go back to the pool, so none outlives its owner.
    for (int i = 0; i < _numPhysParts; ++i) Pools::snakePart().Dispose(_physBodyParts[static_cast<std::size_t>(i)]);
    _numPhysParts = 0;
}

// The constants are settled first because the starting speed and size below are read from them.
void Snake::Awake() {
    _gameplayConstants = ::ServiceLocator::ResolveForBase<GameplayConstants>();
    if (_gameplayConstants == nullptr) {
        // The shipped tuning, where no constants are registered.
        _ownConstants = std::make_unique<GameplayConstants>();
        _gameplayConstants = _ownConstants.get();
    }
    Engine::SceneObject* object = GetSceneObject();
    // Get-or-add, because a snake copied from a template may already carry these components.
    _meshRenderer = Engine::Ref<Engine::MeshRenderer>(object->GetOrAddComponent<Engine::MeshRenderer>());
    _meshFilter = Engine::Ref<Engine::MeshFilter>(object->GetOrAddComponent<Engine::MeshFilter>());
    _comboManager = ComboManager(this);
    _snakeMesh = std::make_unique<SnakeMesh>();
    _meshFilter->SetSharedMesh(_snakeMesh->mesh());
    if (nameText.Get() != nullptr) nameText->SetActive(false);
    _physBodyParts.reserve(InitialBodyCapacity);
    _moveSpeed = _gameplayConstants->DefaultMoveSpeed();
    _size = _gameplayConstants->MIN_SNAKE_PART_SIZE;
    // The slots are made ahead so that addRenderPoint can fill them in place, and so that
    // tailRender has a slot 0 to return before the first build.
    _renderPoints.assign(InitialRenderPoints, SnakeRenderPoint());
}

void Snake::OnDestroy() {
    // Dispose still clears the SnakeMesh, so it runs first; the filter then drops the mesh before
    // its maker is destroyed.
    Dispose();
    if (_meshFilter.Get() != nullptr) _meshFilter->SetSharedMesh(nullptr);
    _snakeMesh.reset();
}

SnakePoint& Snake::PointAt(int index) const {
    // Checked against the live count, not the vector's size: slots past the count can still hold
    // points that have gone back to the pool.
    if (index < 0 || index >= _numPhysParts) {
        throw std::out_of_range(
            Engine::Format("Snake point {0} requested of a snake with {1} points", index, _numPhysParts));
    }
    return *_physBodyParts[static_cast<std::size_t>(index)];
}

const Shell::SkinDef* Snake::SkinDefinition() const {
    return _skin != nullptr ? _skin->skinDef.Get() : nullptr;
}

float Snake::WeightScore() const { return static_cast<float>(Scores::getScore(_numPhysParts, _foodValue)); }

// Keeps radius, diameter and squared radius in step: 8 gives a size of 16 and a square of 64.
void Snake::SetRadius(float radius) {
    _radius = radius;
    _size = radius * 2.0f;
    _radiusSqr = radius * radius;
}

// The share of the full shield time that is left. It is not clamped here, so a shield started with
// twice the full time begins at 2.
float Snake::ShieldTimeNormalized() const {
    const float full = _snakeConfig != nullptr ? _snakeConfig->startupShieldTime : DefaultShieldTime;
    return ShieldTimer() / full;
}

// With nothing drawn yet this gives slot 0, so the list itself must not be empty.
const SnakeRenderPoint& Snake::tailRender() const {
    return _renderPoints[static_cast<std::size_t>(Engine::Mathf::Max(0, _numRenderPoints - 1))];
}

// Drops the slots themselves, with their colours and angles, whereas GenerateRenderPoints only
// sets the count back and reuses them.
void Snake::clearRenderPoints() {
    _numRenderPoints = 0;
    _renderPoints.clear();
}

void Snake::Initialize(float /*shieldTime*/, RuntimeSnakeSkin* skin) {
    // A replaced skin goes back to the pool; passing the current one again keeps it. The snake
    // then holds the new skin until Dispose.
    if (_skin != nullptr && _skin != skin) RuntimeSnakeSkin::pool().Dispose(_skin);
    _skin = skin;
}

// Adds its points behind those already held, so it expects an empty chain: a new snake, or one
// that has been through ResetSnake.
void Snake::makeWithLength(float shieldTime, int len, float posX, float posY, float angle, bool singularity,
                           bool makeFullRenderSize, float linkLengthScale) {
    const GameplayConstants& c = *_gameplayConstants;
    _targetAngle = angle;
    len = Engine::Mathf::Clamp(len, MinLength, MaxLength);
    _foodValue = 0.0f;
    _snakeRank = InitialSnakeRank;
    // A time of 0 or less leaves the timer as it is; it is ResetSnake that clears the old one.
    if (shieldTime > 0.0f) _shieldTimer = shieldTime;
    ForceShieldActive = false;

    auto NewPoint = [this](float x, float y, float a) {
        SnakePoint* p = Pools::snakePart().Get();
        p->posX = p->prevPosX = x;
        p->posY = p->prevPosY = y;
        p->SetHeadAngle(a);
        p->dying = false;
        p->spawning = false;
        p->OwnerSnake = this;
        // Read before AddTailPoint raises the count, so the index equals the slot the point is
        // about to take.
        p->pointIndexInSnake = _numPhysParts;
        AddTailPoint(p);
    };
    NewPoint(posX, posY, angle);

    // A singularity stacks every point on the head. Otherwise, with a swap distance of 25, a link
    // scale of 0.25 and the full render size, the points lie 6.25 apart.
    const float spacing = singularity ? 0.0f
                                      : (makeFullRenderSize ? 1.0f : ShortSpacingShare) *
                                            c.snakeSwapPointsTraveledDistance * linkLengthScale;
    // Half a turn from the heading, so the body trails behind: with angle 0, each point lies
    // further to the left.
    const float back = angle - Engine::Mathf::PI;
    const float stepX = std::cos(back) * spacing;
    const float stepY = std::sin(back) * spacing;
    initialAABB.Clear();
    // A provisional size for the starting box only; calcSize replaces it below with a different
    // curve.
    _size = Lerp(c.MIN_SNAKE_PART_SIZE, c.MAX_SNAKE_PART_SIZE,
                 static_cast<float>(len) / static_cast<float>(MaxLength));
    float x = posX;
    float y = posY;
    for (int i = 1; i < len; ++i) {
        x += stepX;
        y += stepY;
        NewPoint(x, y, angle);
        initialAABB.Add(x, y, _size / 2.0f);
    }
    _aabb.Copy(initialAABB);
    // A snake not made at full render size starts with a shortened length. SnakeUpdate eases it
    // towards the real one, so the body draws itself out over the first frames.
    _physicsLength = CalcSnakePhysicsLength() * (makeFullRenderSize ? 1.0f : ShortLengthShare);
    calcSize();
    _needTravelForPartLose = 0.0f;
    _needTravelForAddTrace = 0.0f;
    _totalTraveledDistance = 0.0f;
    // Needs the size from calcSize. Starting at the final scale keeps the first render points from
    // easing in from an old value.
    _lastScale = _size / partImageSize;
    _acceleration = false;
    _lastAcceleration = false;
    _inBoostMode = false;
    _speedCoefficientFromNormalToBoost = 0.0f;
    _moveSpeed = c.DefaultMoveSpeed();
    ApplyMaterial();
    RefreshNameLabelPosition(posX, posY);
}

void Snake::ApplyMaterial() {
    const Shell::SkinDef* skin = SkinDefinition();
    Engine::MeshRenderer* renderer = _meshRenderer.Get();
    // Textured skins are drawn through the mesh renderer. For the others it is switched off and
    // the mesh emptied, so that no old body shows beneath the sprites.
    if (skin != nullptr && skin->textured) {
        Engine::Texture* texture = nullptr;
        Engine::Texture* alpha = nullptr;
        SnakeRender::ExtractTexturesFromSprite(skin->SkinTexture(), texture, alpha);
        // Cached per texture, so previews in different textures keep their own.
        Engine::Material* material = SnakeRender::GetMaterialForTexture(snakeMaterial.Get(), texture, alpha);
        if (renderer != nullptr) {
            renderer->SetEnabled(true);
            renderer->SetSharedMaterial(material);
        }
    } else {
        if (renderer != nullptr) renderer->SetEnabled(false);
        if (_snakeMesh) _snakeMesh->Clear();
    }
}

// RemoveTail lowers the count without shrinking the vector, so a freed slot is overwritten here
// before the vector grows: with 9 live points in 10 slots, the new one goes into slot 9.
void Snake::AddTailPoint(SnakePoint* point) {
    if (static_cast<int>(_physBodyParts.size()) == _numPhysParts) {
        _physBodyParts.push_back(point);
    } else {
        _physBodyParts[static_cast<std::size_t>(_numPhysParts)] = point;
    }
    ++_numPhysParts;
}

float Snake::CalcSnakePhysicsLength() const {
    float length = 0.0f;
    // Starts at the link between points 2 and 3, so the two links nearest the head are left out:
    // 35 points 6.25 apart count 32 links, or 200 units.
    for (int k = 3; k < _numPhysParts; ++k) {
        const SnakePoint& a = *_physBodyParts[static_cast<std::size_t>(k)];
        const SnakePoint& b = *_physBodyParts[static_cast<std::size_t>(k - 1)];
        length += Length(a.posX - b.posX, a.posY - b.posY);
    }
    // Food not yet turned into points already lengthens the body by half a swap distance per unit:
    // 0.5 food at a distance of 25 adds 6.25.
    return length + _foodValue * _gameplayConstants->snakeSwapPointsTraveledDistance * 0.5f;
}

// The exponent makes thickness lag behind length: at a quarter of MaxLength the size is 0.25^1.5 =
// 0.125 of the way from minimum to maximum.
void Snake::calcSize() {
    const float n = static_cast<float>(_numPhysParts) / static_cast<float>(MaxLength);
    SetRadius(Lerp(_gameplayConstants->MIN_SNAKE_PART_SIZE, _gameplayConstants->MAX_SNAKE_PART_SIZE,
                   std::pow(n, 1.5f)) *
              0.5f);
}

// Sizes a preview by the given scale instead of its length: 0 gives the minimum size, 0.5 a
// quarter of the way up and 1 the maximum.
void Snake::calcSizeSkinMenu(float scale) {
    SetRadius(Lerp(_gameplayConstants->MIN_SNAKE_PART_SIZE, _gameplayConstants->MAX_SNAKE_PART_SIZE, scale * scale) *
              0.5f);
}

// Walks from head to tail and drops a point every interval until the limit is reached, reusing the
// slots of the last build. Size, radius and _physicsLength must be up to date beforehand. With an
// interval of 10 and links of 25, the first link gets points at 10 and 20; the 5 left over put the
// next one 5 into the second link.
void Snake::GenerateRenderPoints() {
    const float interval = _size * _gameplayConstants->snakeParticlesIntervalFrac;
    const float limit = _physicsLength * _gameplayConstants->snakeRenderLengthFraction;
    _numRenderPoints = 0;
    _aabb.Clear();
    if (_numPhysParts > 0) {
        const SnakePoint& head = *_physBodyParts[0];
        addRenderPoint(head.posX, head.posY, head.Angle());
    }
    // A broken interval would never advance along the body.
    const bool intervalUsable = interval > 0.0f && std::isfinite(interval);
    // A snake with only a head has nothing to walk along, so it gives no warning. The flag limits
    // the message to once per snake.
    if (!intervalUsable && _numPhysParts > 1) {
        if (!_warnedInterval) {
            _warnedInterval = true;
            Engine::Log::Warning(Engine::Format(
                "[Snake] render point interval {0} is not a positive number: only the head is drawn", interval));
        }
    }
    float need = interval;  // distance from the current place to the next render point
    float done = 0.0f;      // body distance of the last render point
    float residue = 0.0f;
    bool stop = !intervalUsable;
    for (int k = 1; k < _numPhysParts && !stop; ++k) {
        const SnakePoint& q = *_physBodyParts[static_cast<std::size_t>(k - 1)];
        const SnakePoint& p = *_physBodyParts[static_cast<std::size_t>(k)];
        const float dx = p.posX - q.posX;
        const float dy = p.posY - q.posY;
        const float len = Length(dx, dy);
        // Points may coincide, as after a singularity start or fresh growth; dividing by such a
        // length would give infinite or undefined directions.
        const float ux = len >= MinLastStep ? dx / len : dx;
        const float uy = len >= MinLastStep ? dy / len : dy;
        // Measured from the rear point to the one in front, so a render point faces the way the
        // snake travels.
        const float a = getAngleToPart(p.posX, p.posY, q.posX, q.posY);
        float curX = q.posX;
        float curY = q.posY;
        // The residue carries the small rounding difference between the counted and the measured
        // rest of the last link, so errors do not build up along the body.
        float left = len + residue;
        float next = done + need;
        while (true) {
            if (left >= need) {
                done = next;
                if (next < limit) {
                    curX += ux * need;
                    curY += uy * need;
                    addRenderPoint(curX, curY, a);
                    left -= need;
                    need = interval;
                    next = done + interval;
                    continue;
                }
                // The distance still allowed from the current place: with need 10, next 30 and
                // limit 27 it is 7, so the last point sits exactly on the limit.
                const float m = need - (next - limit);
                // A remainder this small would double the point just placed.
                if (!(m < MinLastStep)) addRenderPoint(curX + ux * m, curY + uy * m, a);
                stop = true;
                break;
            }
            // The link is too short for a full interval, but the limit falls before the next point
            // would, so the body ends here.
            if (next >= limit) {
                const float m = need - (next - limit);
                addRenderPoint(curX + ux * m, curY + uy * m, a);
                stop = true;
                break;
            }
            // No further point fits on this link. What remains of it is taken off the distance
            // still needed and the walk goes on with the next link.
            const float e = Length(p.posX - curX, p.posY - curY);
            residue = left - e;
            need -= e;
            done += e;
            break;
        }
    }
    // Stored only after the walk, because addRenderPoint compares with the previous build's count
    // while this one is being made.
    _prevRenderPoints = _numRenderPoints;
    const float r = _size / 2.0f;
    for (int i = 0; i < _numRenderPoints; ++i) {
        SnakeRenderPoint& rp = _renderPoints[static_cast<std::size_t>(i)];
        rp.renderRadius = r;
        rp.renderRadiusSqr = r * r;
    }
}

void Snake::addRenderPoint(float px, float py, float angle) {
    // A slot is added only when all are in use, so a body of steady length is rebuilt without
    // allocating.
    if (static_cast<int>(_renderPoints.size()) == _numRenderPoints) _renderPoints.emplace_back();
    SnakeRenderPoint& rp = _renderPoints[static_cast<std::size_t>(_numRenderPoints)];
    ++_numRenderPoints;
    // Colours depend on the skin and index alone, so they are worked out once per slot. ResetSnake
    // clears the flag so that the next life picks up its own skin.
    if (!rp.skinInitialized) {
        rp.skinInitialized = true;
        setPartSkin(rp, _numRenderPoints - 1);
    }
    rp.pos = {px, py};
    // A point that was also in the last build turns only part of the way to its new angle, which
    // smooths the motion. A new one has no useful old angle and takes the new one at once: after
    // 40 points, the 41st snaps.
    const float share = _prevRenderPoints < _numRenderPoints ? 1.0f : OldPointTurnShare;
    rp.angle += GeomUtils::DifferenceBetweenAnglesRad(rp.angle, angle) * share;
    // One value is shared by the whole body and moves a step per point, so a change of size
    // spreads from the head backwards and carries on into the next build.
    _lastScale += (_size / partImageSize - _lastScale) * ScaleSmoothing;
    rp.scale = _lastScale;
    rp.alpha = 1.0f;
    _aabb.Add(px, py, _radius);
}

void Snake::setPartSkin(SnakeRenderPoint& renderPoint, int index) {
    const Shell::SkinDef* skin = SkinDefinition();
    const Engine::Color base = skin != nullptr ? skin->GetRenderPointColor(index) : Engine::Color::White();
    // A cosine along the body makes bands of light and shade; the cap at 1 keeps a colour from
    // getting brighter than its base. Alpha is left out of the shading, so dark bands do not turn
    // transparent.
    const float k = Engine::Mathf::Min(1.0f, std::cos(static_cast<float>(index) * SHADING_PERIOD) * ShadeAmplitude +
                                                 ShadeBase);
    renderPoint.gradientedColor = {base.r * k, base.g * k, base.b * k, base.a};
    renderPoint.fadedColor = {k, k, k, 1.0f};
    renderPoint.baseColor = base;
}

void Snake::RefreshNameLabelPosition(float x, float y) {
    if (nameText.Get() == nullptr) return;
    // Only x and y follow the snake; the label keeps its depth.
    nameText->GetTransform()->SetPosition({x, y, nameText->GetTransform()->Position().z});
}

// May be called more than once: the count of 0 and the null skin keep points and skin from going
// back to their pools twice, also when the destructor follows.
void Snake::Dispose() {
    for (int i = 0; i < _numPhysParts; ++i) Pools::snakePart().Dispose(_physBodyParts[static_cast<std::size_t>(i)]);
    _numPhysParts = 0;
    if (_skin != nullptr) {
        RuntimeSnakeSkin::pool().Dispose(_skin);
        _skin = nullptr;
    }
    if (_meshRenderer.Get() != nullptr) _meshRenderer->SetEnabled(false);
    if (_snakeMesh) _snakeMesh->Clear();
    // Listeners belong to the life that is ending and must not hear from the next one.
    onSnakeLosePart.Clear();
}

// --- simulation ---

void Snake::Accelerate() {
    // Only a snake longer than its initial length may boost, since boosting costs body parts.
    if (_numPhysParts > _gameplayConstants->INITIAL_SNAKE_LEN) {
        _inBoostMode = true;
        _acceleration = true;
    }
}

void Snake::SteerBy(float byAngle) {
    if (_numPhysParts == 0) return;
    // Relative to the present heading, so a second call replaces the first target instead of
    // adding to it. Steer does the turning.
    _targetAngle = Head().Angle() - SteerByFactor * byAngle;
}

void Snake::Steer(float dt) {
    const GameplayConstants& c = *_gameplayConstants;
    SnakePoint& head = Head();
    const float diff = GeomUtils::DifferenceBetweenAnglesRad(head.Angle(), _targetAngle);
    // Length sets the place between the small and the large turning rates; the boost coefficient
    // then blends the normal rate with the boosted one.
    const float n = std::pow(static_cast<float>(_numPhysParts) / static_cast<float>(MaxLength), SteeringExponent);
    const float normalRate = Lerp(c.MIN_SIZE_STEERING, c.MAX_SIZE_STEERING, n);
    const float boostRate = Lerp(c.BOOST_SPEED_STEERING_MIN_SIZE, c.BOOST_SPEED_STEERING_MAX_SIZE, n);
    const float rate = Lerp(normalRate, boostRate, _speedCoefficientFromNormalToBoost);
    float angle = head.Angle();
    // A large difference is turned off at a constant rate. Close to the target the step shrinks
    // with the difference, so the head settles instead of swinging from side to side.
    if (std::fabs(diff) > FineSteeringAngle) {
        angle += (diff > 0.0f ? 1.0f : -1.0f) * rate * dt;
    } else {
        angle += diff * dt / FineSteeringTime;
    }
    angle = Engine::Mathf::Repeat(angle, Engine::Mathf::TwoPI);
    // Rounding can lift a tiny negative angle to exactly 2 pi; storing 0 instead keeps the heading
    // below a full turn.
    head.SetHeadAngle(angle >= Engine::Mathf::TwoPI ? 0.0f : angle);
}

void Snake::FollowHead(float dt, bool shifted) {
    // Capped at 1 so that a long step cannot carry a point past the one ahead.
    const float k = Engine::Mathf::Min(1.0f, _gameplayConstants->snakePartsInterpolation * dt);
    for (int i = 0; i < _numPhysParts; ++i) {
        SnakePoint& p = *_physBodyParts[static_cast<std::size_t>(i)];
        // Saved for the head too, before it moves, because LastHeadTraveledDistance measures from
        // here.
        p.prevPosX = p.posX;
        p.prevPosY = p.posY;
        if (i == 0) continue;
        const SnakePoint& ahead = *_physBodyParts[static_cast<std::size_t>(i - 1)];
        // On a shift each point starts from where its predecessor stood before this step, so the
        // whole chain moves up by one place; otherwise it starts from its own place. The loop must
        // run from the front, as it needs the predecessor's saved position.
        const float baseX = shifted ? ahead.prevPosX : p.posX;
        const float baseY = shifted ? ahead.prevPosY : p.posY;
        p.posX = baseX + k * (ahead.posX - baseX);
        p.posY = baseY + k * (ahead.posY - baseY);
    }
}

// The order matters: steering uses the new boost share, growth must precede the body's move so
// that new points join the shift, and the head moves last.
void Snake::SnakeFixedUpdate(float dt, float /*time*/) {
    if (_numPhysParts == 0) return;
    const GameplayConstants& c = *_gameplayConstants;
    // 1. Boost state.
    if (_lastAcceleration) {
        // SnakeUpdate has cleared the request and nobody has renewed it, so the boost ends.
        if (!_acceleration) {
            _lastAcceleration = false;
            _inBoostMode = false;
        }
    } else if (_acceleration) {
        // The first charge falls due at the next SnakeUpdate, while the first trace waits for a
        // full trace distance.
        _needTravelForPartLose = 0.0f;
        _needTravelForAddTrace = c.snakeAddTraceTraveledDistance;
        if (_numPhysParts < c.INITIAL_SNAKE_LEN) {
            _inBoostMode = false;
            _acceleration = false;
        } else {
            _lastAcceleration = true;
        }
    }
    const float target = _lastAcceleration ? 1.0f : 0.0f;
    // A fixed share per call, not scaled by dt, so the change takes a number of steps rather than
    // a stretch of time.
    _speedCoefficientFromNormalToBoost += (target - _speedCoefficientFromNormalToBoost) * BoostAmountStep;
    // 2. Steering.
    Steer(dt);
    // 3. Speed.
    float targetSpeed = c.DefaultMoveSpeed();
    if (_acceleration) {
        targetSpeed *= c.boostSpeedMult;
        lightPhase += LightPhaseSpeed * dt;
    }
    _moveSpeed = Lerp(_moveSpeed, targetSpeed, Engine::Mathf::Min(1.0f, SpeedSmoothing * dt));
    // 4. Growth, only at a shift.
    bool shifted = false;
    if (_headTraveledDistanceAfterLastSwap >= c.snakeSwapPointsTraveledDistance) {
        // Subtracted rather than set to 0 so that the overshoot counts towards the next shift:
        // 26.5 travelled at a distance of 25 leaves 1.5.
        _headTraveledDistanceAfterLastSwap -= c.snakeSwapPointsTraveledDistance;
        shifted = true;
        // Whole units of food become points and the rest is kept: 2.5 adds two and leaves 0.5. At
        // full length the food stays in reserve.
        while (_foodValue >= 1.0f && _numPhysParts <= MaxLength - 1) {
            if (addBodyPart() == nullptr) break;
            _foodValue -= 1.0f;
        }
    }
    // 5. The body follows; 6. the head moves.
    FollowHead(dt, shifted);
    // FollowHead has just saved the old position, so the distance read next is exactly this
    // step's.
    Head().MoveHead(_moveSpeed * dt);
    // 7. Distance bookkeeping.
    const float d = LastHeadTraveledDistance();
    _totalTraveledDistance += d;
    _headTraveledDistanceAfterLastSwap += d;
    _needTravelForPartLose -= d;
    _needTravelForAddTrace -= d;
}

// The count drops first, so the released slot already lies outside the snake when its point
// returns to the pool.
void Snake::RemoveTail() {
    if (_numPhysParts <= MinPointsAfterLoss) return;
    --_numPhysParts;
    Pools::snakePart().Dispose(_physBodyParts[static_cast<std::size_t>(_numPhysParts)]);
}

void Snake::SnakeUpdate(float dt) {
    // A dead snake only counts down its delay; its body stays as it was until it is reset or
    // disposed of.
    if (_dead) {
        _deathTimeout -= dt;
        return;
    }
    const GameplayConstants& c = *_gameplayConstants;
    _t += dt;
    _shieldTimer -= dt;
    if (_acceleration) {
        if (_needTravelForPartLose <= 0.0f) {
            // Added to the countdown instead of replacing it, so distance travelled beyond the
            // mark is not lost.
            _needTravelForPartLose += c.snakeLosePartTraveledDistance;
            // The charge is taken from the food reserve first. If it is 0.4 and the reserve 0.3,
            // the result is -0.1: the tail goes and the reserve restarts at the charge for the new
            // length.
            _foodValue -= Consts::FoodValuePerSnakePart(_numPhysParts);
            if (_foodValue <= 0.0f) {
                RemoveTail();
                _foodValue = Consts::FoodValuePerSnakePart(_numPhysParts);
            }
        }
        if (_needTravelForAddTrace <= 0.0f) {
            _needTravelForAddTrace += c.snakeAddTraceTraveledDistance;
            // The trace is dropped at the last render point, where the body visibly ends, so a
            // snake not yet drawn leaves none.
            if (_numRenderPoints > 0) onSnakeLosePart.Invoke(tailRender());
        }
    } else {
        // Parks both countdowns outside a boost; SnakeFixedUpdate sets them afresh when the next
        // one starts.
        _needTravelForPartLose = NoBoostCountdown;
        _needTravelForAddTrace = NoBoostCountdown;
    }
    if (const Shell::SkinDef* skin = SkinDefinition()) skin->GetHeadRotation(headVisualRotation);
    // Length is eased first, then size, then the render points, which depend on both.
    _physicsLength += (CalcSnakePhysicsLength() - _physicsLength) * PhysicsLengthSmoothing;
    calcSize();
    GenerateRenderPoints();
    // Cleared last, because the charges above still read it. Holding a boost means asking again
    // each frame.
    _acceleration = false;
}

// The factor depends on the length at the time of eating. At a factor of 0.5, food worth 3 adds
// 1.5: one point at the next shift, with 0.5 kept.
void Snake::addFoodValue(float value) { _foodValue += value * Consts::FoodValuePerSnakePart(_numPhysParts); }

bool Snake::checkEatFood(const IFoodOld& food) const {
    if (_dead || _numPhysParts == 0) return false;
    const SnakePoint& head = Head();
    const float dx = head.posX - food.RealX();
    const float dy = head.posY - food.RealY();
    // Works on squares to avoid a root. The squares are added one by one, so a radius of 20 and a
    // food square of 25 give 425 plus the fixed reach, less than the square of the summed sizes.
    return dx * dx + dy * dy < food.SizeSqr() + _radiusSqr + EatReachSqr;
}

// Only marks the snake and starts the delay; points and skin stay held until ResetSnake or
// Dispose.
void Snake::Kill() {
    _dead = true;
    _deathTimeout = DEATH_DELAY;
}

void Snake::KillSomeone(ISnake* /*victim*/) { _comboManager.KillEnemy(); }

void Snake::ResetSnake() {
    _dead = false;
    // A pooled snake must not bring the last life's shield into the next.
    _shieldTimer = 0.0f;
    ForceShieldActive = false;
    headVisualRotation = 0.0f;
    // With no previous points, the next build treats each one as new, so angles are taken directly
    // instead of turning from the last life's.
    _prevRenderPoints = 0;
    // The points go back to the pool rather than being left behind.
    for (int i = 0; i < _numPhysParts; ++i) Pools::snakePart().Dispose(_physBodyParts[static_cast<std::size_t>(i)]);
    _numPhysParts = 0;
    _headTraveledDistanceAfterLastSwap = 0.0f;
    for (SnakeRenderPoint& rp : _renderPoints) rp.skinInitialized = false;
}

SnakePoint* Snake::addBodyPart() {
    // Null when the snake is at full length or has no tail to copy; the growth loop stops on it.
    if (_numPhysParts > MaxLength - 1 || _numPhysParts == 0) return nullptr;
    const SnakePoint& tail = tailPhys();
    SnakePoint* p = Pools::snakePart().Get();
    // The new point lies exactly on the tail, a link of length 0, and is drawn out as the tail
    // moves on.
    p->posX = p->prevPosX = tail.posX;
    p->posY = p->prevPosY = tail.posY;
    p->SetHeadAngle(tail.Angle());
    p->dying = false;
    p->spawning = false;
    p->OwnerSnake = this;
    p->pointIndexInSnake = _numPhysParts;
    AddTailPoint(p);
    return p;
}

float Snake::LastHeadTraveledDistance() const {
    if (_numPhysParts == 0) return 0.0f;
    const SnakePoint& head = Head();
    // Valid once FollowHead and MoveHead have both run in the current step.
    return Length(head.posX - head.prevPosX, head.posY - head.prevPosY);
}

float Snake::getAngleToPart(float fromX, float fromY, float toX, float toY) {
    return GeomUtils::AngleRad(toX - fromX, toY - fromY);
}

void Snake::DrawGizmos() const {
    if (_dead) return;
    using Framework::Debugging::GizmosHelper;
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    GizmosHelper::DrawWireRect({_aabb.Left, _aabb.Top, 0.0f}, {_aabb.Right, _aabb.Bottom, 0.0f},
                               Engine::Color::White());
    // White circles show the render points at their radius, and the small red ones the simulated
    // points they were resampled from.
    for (int i = 0; i < _numRenderPoints; ++i) {
        const SnakeRenderPoint& rp = _renderPoints[static_cast<std::size_t>(i)];
        GizmosHelper::DrawWireCircle({rp.pos.x, rp.pos.y, 0.0f}, rp.renderRadius, Engine::Color::White());
    }
    for (int i = 0; i < _numPhysParts; ++i) {
        const SnakePoint& p = *_physBodyParts[static_cast<std::size_t>(i)];
        GizmosHelper::DrawWireCircle({p.posX, p.posY, 0.0f}, 1.0f, red);
    }
}

}  // namespace Arena
