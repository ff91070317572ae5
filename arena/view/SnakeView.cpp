/*
 * Turns a snake's simulated body points into what is drawn each frame. UpdateView drives it: it
 * culls against the camera, smooths the spacing and drawn length, lays render points along the
 * body at even distances into a reused pool, then hands over to the mesh builder and places the
 * label, shield and booster effects. Points come either from a spline through the body or from a
 * walk along its straight segments, and both fill the pool through AddRenderPoint. The order
 * inside a frame matters: culling stores the view bounds that the per-point visibility tests read,
 * and radius, spacing and length must be current before points are regenerated.
 */
#include "arena/view/SnakeView.h"

#include <cmath>

#include "arena/data_structures/CubicSpline.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/view/SnakeRender.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Text.h"
#include "framework/math/GeomUtils.h"
#include "framework/math/MathUtils.h"
#include "framework/pooling/PoolManager.h"
#include "framework/utils/RandomHelper.h"
#include "framework/view/CameraEx.h"
#include "framework/view/SpriteExtensions.h"
#include "shell/skins/SkinDef.h"

namespace Arena {

namespace {

constexpr Engine::LogTag kTag{"[SnakeView] "};
constexpr float kTwoPi = Engine::Mathf::TwoPI;

using DataStructures::RenderPoint;
using Framework::Math::GeomUtils;
using Framework::Math::MathUtils;

// Null when the snake, its runtime skin or the skin definition is absent, so callers need one
// check and supply their own default, such as white or a separation of 1.
const Shell::SkinDef* SkinOf(const ISnake* snake) {
    if (snake == nullptr) return nullptr;
    const RuntimeSnakeSkin* skin = snake->Skin();
    return skin != nullptr ? skin->skinDef.Get() : nullptr;
}

// Rectangles that only touch after widening by expand count as visible, since each rejection uses
// a strict comparison. With expand 10 and a view ending at 100, a left edge at 110 passes and one
// at 111 fails.
bool RectVisible(float l, float b, float r, float t, float expand, float vl, float vb, float vr, float vt) {
    return !(r + expand < vl || l - expand > vr || b - expand > vt || t + expand < vb);
}

bool IsNaN(Engine::Vector2 p) { return std::isnan(p.x) || std::isnan(p.y); }

}  // namespace

SnakeView::SnakeView() = default;

// A copy is a fresh view of the template's settings: run-time state and the
// point pool are its own.
SnakeView::SnakeView(const SnakeView& other)
    : Engine::Behaviour(other),
      ISnakeView(other),
      snakeNameFontSizeMultiplier(other.snakeNameFontSizeMultiplier),
      nameTextOffset(other.nameTextOffset),
      nameText(other.nameText),
      snakeRender(other.snakeRender),
      shieldSprite(other.shieldSprite),
      shieldAlphaCurve(other.shieldAlphaCurve),
      showShieldAtPointIndex(other.showShieldAtPointIndex),
      speedBoosterEffectTemplate(other.speedBoosterEffectTemplate),
      magnetBoosterEffectTemplate(other.magnetBoosterEffectTemplate),
      boostLightAlpha(other.boostLightAlpha),
      growSpeed(other.growSpeed),
      dontCull(other.dontCull) {}

SnakeView::~SnakeView() = default;

// Caches the label and shield objects so later frames need no lookup. A renderer assigned in the
// settings wins over one found on the same object.
void SnakeView::Awake() {
    if (Engine::Text* text = nameText.Get()) {
        _nameTextSceneObject = text->GetSceneObject();
        _nameTextTransform = text->GetTransform();
        // The label starts hidden and is switched on by BecameVisible or SetNameShown, after it
        // has been placed.
        _nameTextSceneObject->SetActive(false);
    }
    if (snakeRender.Get() == nullptr) snakeRender = Engine::Ref<SnakeRender>(GetComponent<SnakeRender>());
    _snake = GetComponent<SnakeFast>();
    if (Engine::SpriteRenderer* shield = shieldSprite.Get()) {
        _shieldSceneObject = shield->GetSceneObject();
        _shieldTransform = shield->GetTransform();
    }
}

void SnakeView::Start() {
    if (_snake == nullptr) _snake = GetComponent<SnakeFast>();
    if (_snake != nullptr) _snakeViewConfig = _snake->GetSnakeViewConfig();
}

int SnakeView::SmoothedLastSnakePointIndex() const {
    return Engine::Mathf::FloorToInt(_smoothedLastSnakePointIndex);
}

// Pool entries at or beyond _numRenderedPoints are left over from longer frames, so the ends of
// the drawn body are found by that count and not by the pool's size.
const DataStructures::IPoint* SnakeView::FirstRenderPoint() const {
    return _numRenderedPoints > 0 ? renderPoints[0].get() : nullptr;
}

const DataStructures::IPoint* SnakeView::LastRenderPoint() const {
    return _numRenderedPoints > 0 ? renderPoints[static_cast<std::size_t>(_numRenderedPoints - 1)].get() : nullptr;
}

// Bounds are those of the pool, not of the drawn body: an index past _numRenderedPoints can return
// a point from an earlier frame, so callers compare with the count first.
RenderPoint* SnakeView::RenderPointAt(int index) const {
    if (index < 0 || index >= static_cast<int>(renderPoints.size())) return nullptr;
    return renderPoints[static_cast<std::size_t>(index)].get();
}

// Prepares the view for a new life of the snake. Clearing both visibility flags makes the first
// visible frame run BecameVisible, which sets the spacing before any point is laid out.
void SnakeView::OnSnakeSpawned() {
    if (_snake == nullptr) _snake = GetComponent<SnakeFast>();
    if (_snake == nullptr) return;
    _snakeViewConfig = _snake->GetSnakeViewConfig();
    headVisualRotation = 0.0f;
    animationCounter = 0.0f;
    _isInView = prevInView = false;
    _numRenderedPoints = 0;
    _lastFrameNumRenderedPoints = 0;
    // Starting at the target length means a fresh snake appears at full size instead of growing
    // out of its head.
    _smoothedLastSnakePointIndex = static_cast<float>(_snake->NumBodyPoints()) - _snake->ReduceSizeFactor();
    _snakeRadius = _snake->Radius();
    // A random phase keeps snakes that spawn together from pulsing in step.
    _scaleAnimationTimeOffset = Framework::Utils::RandomHelper::Range(0.0f, kTwoPi);
    // The pool is filled only once and survives despawning; AddRenderPoint extends it when a body
    // needs more points.
    if (renderPoints.empty()) {
        renderPoints.reserve(InitialRenderPoints);
        for (int i = 0; i < InitialRenderPoints; ++i) renderPoints.push_back(std::make_unique<RenderPoint>());
    }
    UpdateName();
}

void SnakeView::OnSnakeDespawned() {
    if (SnakeRender* render = snakeRender.Get()) render->OnSnakeDespawned();
    HideShieldAndName();
    DestroyBoosterEffect(_magnetBoosterEffect);
    DestroyBoosterEffect(_speedBoosterEffect);
    _numRenderedPoints = 0;
}

void SnakeView::SetSkin(RuntimeSnakeSkin* skin, ISnake* snake) {
    // A snake already found on this object is kept; the argument only fills the gap when the skin
    // arrives before any lookup succeeded.
    if (_snake == nullptr) _snake = snake;
    if (SnakeRender* render = snakeRender.Get()) render->SetSkin(skin, snake);
}

void SnakeView::UpdateName() {
    if (nameText.Get() == nullptr || _snake == nullptr) return;
    nameText->SetText(_snake->SnakeName());
}

void SnakeView::SetSortingLayer(int layerId) {
    if (SnakeRender* render = snakeRender.Get()) render->SetSortingLayer(layerId);
}

void SnakeView::SetSortingOrder(int order) {
    if (SnakeRender* render = snakeRender.Get()) render->SetSortingOrder(order);
}

float SnakeView::SkinParticlesSeparation() const {
    const Shell::SkinDef* skin = SkinOf(_snake);
    return skin != nullptr ? skin->ParticlesSeparation() : 1.0f;
}

// Distance between render points in world units, before the lower limit of 1 that callers apply. A
// base of 0.5, a skin factor of 1.2 and a size of 20 give 12. The config must be set.
float SnakeView::SpacingTarget() const {
    return _snakeViewConfig->defaultRenderParticlesSeparation * SkinParticlesSeparation() * _snake->Size();
}

// Shrinking past the real body is never drawn: above N the length snaps to
// N - R at once; otherwise it moves towards N - R at growSpeed points a second.
void SnakeView::UpdateDrawnLength(float dt) {
    const float n = static_cast<float>(_snake->NumBodyPoints());
    // With 20 body points and a reduce factor of 0.3 the target is 19.7. A drawn length of 25
    // snaps there, while 18 with growSpeed 4 and dt 0.05 moves only to 18.2.
    const float target = n - _snake->ReduceSizeFactor();
    if (_smoothedLastSnakePointIndex > n) {
        _smoothedLastSnakePointIndex = target;
    } else {
        _smoothedLastSnakePointIndex = Engine::Mathf::MoveTowards(_smoothedLastSnakePointIndex, target, growSpeed * dt);
    }
}

// Also refreshes the stored view bounds that PointInView reads, so it must run before points are
// regenerated. Without a camera nothing is culled and every point counts as in view.
bool SnakeView::IsCulled() {
    Framework::View::CameraEx* camera = Framework::View::CameraEx::Get();
    _hasCamera = camera != nullptr;
    if (!_hasCamera) return false;
    const Engine::Rect r = camera->VisibleRect();
    _viewLeft = r.xMin();
    _viewRight = r.xMax();
    _viewBottom = r.yMin();
    _viewTop = r.yMax();
    // Tested after the bounds are stored, because a snake exempt from culling as a whole still has
    // its points tested one by one.
    if (dontCull) return false;
    const DataStructures::AABB& box = _snake->BodyAabb();
    return !RectVisible(box.Left, box.Bottom, box.Right, box.Top, 2.0f * _snake->Radius(), _viewLeft, _viewBottom,
                        _viewRight, _viewTop);
}

// Spacing and radius jump to their targets on entry; the drawn length is
// already current, since culled frames keep it moving.
void SnakeView::BecameVisible() {
    _snakePointsSeparation = std::max(1.0f, SpacingTarget());
    _snakeRadius = _snake->Radius();
    UpdateNameLabel();
    if (_nameTextSceneObject != nullptr && _nameShown) _nameTextSceneObject->SetActive(true);
}

// Hiding acts at once, but showing waits while the snake is off screen: the wish stays in
// _nameShown and BecameVisible carries it out on entry.
void SnakeView::SetNameShown(bool shown) {
    _nameShown = shown;
    if (_nameTextSceneObject == nullptr) return;
    if (!shown && _nameTextSceneObject->ActiveSelf()) _nameTextSceneObject->SetActive(false);
    if (shown && _isInView && !_nameTextSceneObject->ActiveSelf()) {
        // Placed before it is activated, so the label does not show at the position where it was
        // last hidden.
        UpdateNameLabel();
        _nameTextSceneObject->SetActive(true);
    }
}

// Runs one frame, and the numbered steps depend on each other's order. A missing snake or config
// is looked up here again, and the frame is skipped while either cannot be found.
void SnakeView::UpdateView(float dt) {
    if (_snake == nullptr || _snakeViewConfig == nullptr) {
        if (_snake == nullptr) _snake = GetComponent<SnakeFast>();
        if (_snake == nullptr) return;
        _snakeViewConfig = _snake->GetSnakeViewConfig();
        if (_snakeViewConfig == nullptr) return;
    }
    // 1. Booster effects whose booster ended go first.
    prevInView = _isInView;
    // Done ahead of culling so that an effect whose booster ran out off screen is released too.
    DestroyEndedBoosterEffect(BoosterType::Magnet, _magnetBoosterEffect);
    DestroyEndedBoosterEffect(BoosterType::Speed, _speedBoosterEffect);

    // 2. Culling.
    if (IsCulled()) {
        HideShieldAndName();
        _isInView = false;
        if (SnakeRender* render = snakeRender.Get()) render->Hide();
        // Off screen only the length keeps moving; the clocks, spacing and points stand still
        // until the snake returns. A dead snake keeps its last length.
        if (!_snake->IsDead()) UpdateDrawnLength(dt);
        return;
    }

    // 3. In view.
    _isInView = true;
    if (!prevInView) BecameVisible();

    // 4. Booster effects: made when their booster runs, laid out at the head every frame.
    UpdateBoosterEffect(BoosterType::Magnet, magnetBoosterEffectTemplate, _magnetBoosterEffect);
    UpdateBoosterEffect(BoosterType::Speed, speedBoosterEffectTemplate, _speedBoosterEffect);

    // 5. Clocks.
    animationCounter += dt;
    if (const Shell::SkinDef* skin = SkinOf(_snake)) skin->GetHeadRotation(headVisualRotation);
    // Stored for AddRenderPoint, which uses it to choose the strength of the pulse, so it has to
    // be read before the points are rebuilt.
    _tempPhysSizeFactor = _snake->BodySizeFactor();
    _scaleAnimationTimeOffset += _snakeViewConfig->pointsScaleAnimationSpeed * dt;

    // 6. Points, only while alive; a dead body stays frozen.
    if (!_snake->IsDead()) {
        // The limit of 1 is also what ends the placing loop in RegenerateRenderPoints, which
        // advances by this distance.
        _snakePointsSeparation =
            std::max(1.0f, MathUtils::TimeBasedLerp(_snakePointsSeparation, SpacingTarget(), dt, growSpeed));
        // Must precede regeneration: the radius is copied into each point, squared for the frame
        // and used as the margin of the visibility test.
        _snakeRadius = _snake->Radius();
        UpdateDrawnLength(dt);
        if (_snakeViewConfig->generateSmoothCurvePoints) {
            RegenerateRenderPointsCurve();
        } else {
            RegenerateRenderPoints();
        }
    }

    // 7. Boost.
    float target = 0.0f;
    // The phase advances only while accelerating. When the boost stops it holds its value and the
    // effect factor alone eases back towards 0, so the wave fades in place instead of jumping.
    if (_snake->IsAccelerating()) {
        _boostLightPhase += BoostLightPhaseSpeed * dt;
        target = 1.0f;
    }
    _accelerationEffectFactor = MathUtils::TimeBasedLerp(_accelerationEffectFactor, target, dt, AccelerationEffectRate);

    // 8. Scale while fast.
    const Engine::Vector2 scaleTarget = _snake->IsMovingFast() ? _snakeViewConfig->scaleWhenSpeed
                                                                : Engine::Vector2{1.0f, 1.0f};
    _accelerationScale = MathUtils::TimeBasedLerp(_accelerationScale, scaleTarget, dt, ACCELERATION_SCALE_CHANGE_SPEED);

    // 9. Name.
    UpdateNameLabel();

    // 10. Meshes: the shield's opacity, halved, whitens the whole body.
    const float shieldAlpha = shieldAlphaCurve.Evaluate(1.0f - _snake->ShieldTimeNormalized());
    // Comes after the points, boost factor and scale are settled, so the mesh is built from this
    // frame's values. A dead snake passes here as well, with the points of its last living frame.
    if (SnakeRender* render = snakeRender.Get()) render->UpdateMeshes(shieldAlpha * 0.5f);

    // 11. Shield.
    UpdateShield(shieldAlpha);
}

void SnakeView::DestroyBoosterEffect(Engine::Ref<Engine::SceneObject>& effect) {
    if (Engine::SceneObject* live = effect.Get()) Framework::ObjectPooling::PoolManager::Destroy(live);
    // Emptying the reference is what lets UpdateBoosterEffect create a new effect the next time
    // the booster runs.
    effect = Engine::Ref<Engine::SceneObject>();
}

// A missing booster state counts as ended, just like an inactive one.
void SnakeView::DestroyEndedBoosterEffect(BoosterType type, Engine::Ref<Engine::SceneObject>& effect) {
    if (effect.Get() == nullptr) return;
    const BoosterState* state = _snake->GetBoosterState(type);
    if (state == nullptr || !state->active) DestroyBoosterEffect(effect);
}

void SnakeView::UpdateBoosterEffect(BoosterType type, const Engine::Ref<Engine::SceneObject>& effectTemplate,
                                    Engine::Ref<Engine::SceneObject>& effect) {
    if (_snake->NumBodyPoints() == 0) return;
    const Engine::Vector2 head = _snake->Head().Position();
    // Created only while the booster is active and a template is set, then laid out further down
    // in the same call, so a new effect has the right scale and angle in its first frame.
    if (effect.Get() == nullptr && effectTemplate.Get() != nullptr) {
        const BoosterState* state = _snake->GetBoosterState(type);
        if (state != nullptr && state->active) {
            effect = Engine::Ref<Engine::SceneObject>(Framework::ObjectPooling::PoolManager::Instantiate(
                effectTemplate.Get(), {head.x, head.y, 0.0f}, Engine::Quaternion::Identity(), GetTransform()));
        }
    }
    Engine::SceneObject* live = effect.Get();
    if (live == nullptr) return;
    Engine::Transform* t = live->GetTransform();
    // Effects grow with the snake from single to double size: a body size factor of 0.25 gives a
    // scale of 1.25.
    const float scale = Engine::Mathf::Lerp(1.0f, 2.0f, _snake->BodySizeFactor());
    t->SetLocalScale({scale, scale, scale});
    t->SetPosition({head.x, head.y, 0.0f});
    t->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, _snake->Head().Angle() * Engine::Mathf::Rad2Deg));
}

void SnakeView::UpdateNameLabel() {
    if (nameText.Get() == nullptr || _nameTextTransform == nullptr || _snake->NumBodyPoints() == 0) return;
    const float radius = _snake->Radius();
    nameText->SetFontSize(Engine::Mathf::RoundToInt(radius * snakeNameFontSizeMultiplier));
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(_nameTextTransform)) {
        // The label stays positioned at the head and is moved clear of it by its pivot. Radius 10
        // and an offset of 0.1 give a pivot y of -1, which lies below the label's own rectangle.
        rect->SetPivot({0.5f, -(radius * nameTextOffset.Lerp(_snake->BodySizeFactor()))});
    }
    const Engine::Vector2 head = _snake->Head().Position();
    _nameTextTransform->SetPosition({head.x, head.y, 0.0f});
}

// Leaves _nameShown untouched, so a label hidden by culling returns when the snake is visible
// again.
void SnakeView::HideShieldAndName() {
    if (_shieldSceneObject != nullptr && _shieldSceneObject->ActiveSelf()) _shieldSceneObject->SetActive(false);
    if (_nameTextSceneObject != nullptr && _nameTextSceneObject->ActiveSelf()) _nameTextSceneObject->SetActive(false);
}

void SnakeView::UpdateShield(float shieldAlpha) {
    if (_shieldSceneObject == nullptr) return;
    if (!_snake->ShieldActive() || _snake->NumBodyPoints() == 0) {
        if (_shieldSceneObject->ActiveSelf()) _shieldSceneObject->SetActive(false);
        return;
    }
    // Short snakes carry the shield on their last point: with 3 body points and a configured index
    // of 5, point 2 is used.
    const int k = std::min(_snake->NumBodyPoints() - 1, showShieldAtPointIndex);
    const SnakePoint& p = *_snake->Body()[static_cast<std::size_t>(std::max(0, k))];
    // Body points move in whole swaps, so the shield slides between the point's previous and
    // current position by the head's progress to the next swap. From x 10 to 14 at progress 0.25
    // it sits at 11.
    const float t = Engine::Mathf::Clamp01(_snake->HeadTraveledForNextSwapFactor());
    const Engine::Vector2 prev = p.PrevPos();
    const Engine::Vector2 pos = p.Position();
    _shieldTransform->SetPosition({prev.x + (pos.x - prev.x) * t, prev.y + (pos.y - prev.y) * t, 0.0f});
    // Taking off 90 degrees turns the sprite's up axis, rather than its right axis, into the
    // direction of movement.
    _shieldTransform->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, p.MoveAngle() * Engine::Mathf::Rad2Deg - 90.0f));
    if (!_shieldSceneObject->ActiveSelf()) _shieldSceneObject->SetActive(true);
    SpriteRendererExtensions::SetAlpha(*shieldSprite, shieldAlpha);
    SpriteRendererExtensions::SetWidthSaveAspect(*shieldSprite, _snake->Size());
}

// The radius counts twice, once as the point's own extent and once as margin, which matches the
// two radii used by IsCulled. With radius 10 and a right edge at 100, a point at x 120 is still in
// view.
bool SnakeView::PointInView(float x, float y) const {
    if (!_hasCamera) return true;
    const float r = _snakeRadius;
    return RectVisible(x - r, y - r, x + r, y + r, r, _viewLeft, _viewBottom, _viewRight, _viewTop);
}

// Restarts the point count and splits the drawn length, less the head's progress to the next swap,
// into whole points n and a remainder f. A length of 12 with progress 0.25 gives 11.75, so n is 11
// and f is 0.75; the tail then recedes smoothly as the head advances.
void SnakeView::BeginRegeneration(int& n, float& f) {
    _lastFrameNumRenderedPoints = _numRenderedPoints;
    _numRenderedPoints = 0;
    _snakePartSqRadius = _snakeRadius * _snakeRadius;
    const float s = _smoothedLastSnakePointIndex - _snake->HeadTraveledForNextSwapFactor();
    const float fl = std::floor(s);
    n = Engine::Mathf::FloorToInt(s);
    f = s - fl;
}

// Takes the next pool entry and overwrites it for the point at this index from the head. The
// returned pointer stays valid when the pool grows, because the vector holds owning pointers and
// not the points themselves. Visibility starts as true and callers replace it with their own test.
RenderPoint* SnakeView::AddRenderPoint(float px, float py, float angle, int index) {
    const std::size_t at = static_cast<std::size_t>(_numRenderedPoints);
    if (at >= renderPoints.size()) renderPoints.push_back(std::make_unique<RenderPoint>());
    RenderPoint& p = *renderPoints[at];
    const float fi = static_cast<float>(index);
    // The sine is mapped from -1..1 to 0..1, so the scale swings between 1 and the limit picked by
    // body size. The index term shifts the phase per point, which makes the pulse travel along the
    // body.
    const float wobble = std::sin(_scaleAnimationTimeOffset + _snakeViewConfig->pointsScaleFrequency * fi) * 0.5f + 0.5f;
    p.animatedScale = Engine::Mathf::Lerp(1.0f, _snakeViewConfig->pointsScaleMinMax.Lerp(_tempPhysSizeFactor), wobble);
    // A brightness wave that repeats every BrightnessWavePoints points and is capped at 1, so it
    // can darken the skin colour but not push it beyond its own value.
    const float m = std::min(1.0f, std::cos(fi * kTwoPi / BrightnessWavePoints) * BrightnessWaveAmplitude +
                                       BrightnessWaveCentre);
    const Shell::SkinDef* skin = SkinOf(_snake);
    p.color = skin != nullptr ? skin->GetRenderPointColor(index) : Engine::Color::White();
    p.gradientedColor = {p.color.r * m, p.color.g * m, p.color.b * m, p.color.a};
    p.fadedColor = {m, m, m, 1.0f};
    p.inView = true;
    // Based on the index and not on world distance, so the texture stays fixed to the points and
    // stretches with the body when the snake's size changes.
    p.textureU = _snakeViewConfig->defaultRenderParticlesSeparation * SkinParticlesSeparation() * fi;
    p.currentPos = p.targetPos = {px, py};
    p.currentAngle = p.targetAngle = angle;
    p.renderRadius = _snakeRadius;
    p.renderRadiusSqr = _snakePartSqRadius;
    p.alpha = 1.0f;
    ++_numRenderedPoints;
    return &p;
}

// Samples a spline through the body at even spacing. With less than one whole point to draw it
// leaves the count at 0, so nothing is drawn, not even the head.
void SnakeView::RegenerateRenderPointsCurve() {
    int n = 0;
    float f = 0.0f;
    BeginRegeneration(n, f);
    if (n <= 0) return;
    const auto& body = _snake->Body();
    const int numBody = _snake->NumBodyPoints();

    // The control polyline: the head, then unfolded points that are not
    // near-duplicates, the last one reaching f of the way to point n.
    std::vector<float> xs = DataStructures::CubicSpline::FloatArrayCache::Acquire(n + 1);
    std::vector<float> ys = DataStructures::CubicSpline::FloatArrayCache::Acquire(n + 1);
    std::vector<float> ds = DataStructures::CubicSpline::FloatArrayCache::Acquire(n + 1);
    const SnakePoint& head = *body[0];
    int count = 1;
    xs[0] = head.posX;
    ys[0] = head.posY;
    ds[0] = 0.0f;
    // The second bound matters when nothing is taken off the length: n then equals the number of
    // body points, and the body ends at its last point without a partial step.
    for (int i = 1; i <= n && i < numBody; ++i) {
        const SnakePoint& p = *body[static_cast<std::size_t>(i)];
        if (p.spawning) continue;
        float x = p.posX;
        float y = p.posY;
        const float lx = xs[static_cast<std::size_t>(count - 1)];
        const float ly = ys[static_cast<std::size_t>(count - 1)];
        if (i == n) {
            // The cut starts from the last kept control point, which may lie before point n - 1 if
            // that one was skipped. From x 10 to 14 with f 0.75 the tail ends at 13.
            x = lx + (x - lx) * f;
            y = ly + (y - ly) * f;
        }
        const float dx = x - lx;
        const float dy = y - ly;
        const float sq = dx * dx + dy * dy;
        // Dropping near-duplicates keeps the running distances in ds strictly increasing, as a
        // curve parametrised by them needs. The distance is taken from the last kept point, so
        // small steps add up until one is kept.
        if (sq < DuplicatePointSqDistance) continue;
        const std::size_t c = static_cast<std::size_t>(count);
        xs[c] = x;
        ys[c] = y;
        ds[c] = ds[c - 1] + std::sqrt(sq);
        ++count;
    }

    int samples = 0;
    // A lone control point gives no curve to fit, so the raw body positions become the samples,
    // without the fractional tail.
    if (count == 1) {
        _samplesX.clear();
        _samplesY.clear();
        for (int i = 0; i < n && i < numBody; ++i) {
            const SnakePoint& p = *body[static_cast<std::size_t>(i)];
            if (p.spawning) continue;
            _samplesX.push_back(p.posX);
            _samplesY.push_back(p.posY);
        }
        samples = static_cast<int>(_samplesX.size());
    } else {
        const float total = ds[static_cast<std::size_t>(count - 1)];
        DataStructures::CubicSpline::FitParametricDt(count, xs.data(), ys.data(), ds.data(), total,
                                                     _snakePointsSeparation, samples, _samplesX, _samplesY,
                                                     Engine::Mathf::NaN, Engine::Mathf::NaN, Engine::Mathf::NaN,
                                                     Engine::Mathf::NaN);
        // Cut to the reported number of samples first, so that the exact tail end appended next
        // directly follows the last one. That end lets the tail move continuously instead of in
        // steps of the spacing.
        _samplesX.resize(static_cast<std::size_t>(samples));
        _samplesY.resize(static_cast<std::size_t>(samples));
        _samplesX.push_back(xs[static_cast<std::size_t>(count - 1)]);
        _samplesY.push_back(ys[static_cast<std::size_t>(count - 1)]);
        samples = static_cast<int>(_samplesX.size());
    }
    DataStructures::CubicSpline::FloatArrayCache::Release(std::move(ds));
    DataStructures::CubicSpline::FloatArrayCache::Release(std::move(ys));
    DataStructures::CubicSpline::FloatArrayCache::Release(std::move(xs));

    float angle = head.Angle();
    for (int k = 0; k < samples; ++k) {
        const std::size_t ku = static_cast<std::size_t>(k);
        Engine::Vector2 p{_samplesX[ku], _samplesY[ku]};
        if (k == 0) {
            // The first sample falls back to the head's real position if the curve gave no number
            // there.
            if (IsNaN(p)) p = head.Position();
            angle = head.Angle();
        } else {
            const float px = _samplesX[ku - 1];
            const float py = _samplesY[ku - 1];
            if (!(Engine::Mathf::Approximately(px, p.x) && Engine::Mathf::Approximately(py, p.y))) {
                // Points from this sample towards the one before it, that is, towards the head.
                // Samples that coincide keep the previous angle, since a zero offset has no
                // direction.
                angle = GeomUtils::AngleRad(px - p.x, py - p.y);
            }
        }
        RenderPoint* rp = AddRenderPoint(p.x, p.y, angle, k);
        rp->inView = PointInView(p.x, p.y);
    }
}

// Walks the straight segments from head to tail and drops a point every _snakePointsSeparation
// units, carrying the unused distance across body points. Unlike the curve variant, it places the
// head even when n is 0.
void SnakeView::RegenerateRenderPoints() {
    int n = 0;
    float f = 0.0f;
    BeginRegeneration(n, f);
    const auto& body = _snake->Body();
    const int numBody = _snake->NumBodyPoints();
    if (numBody == 0) return;
    const SnakePoint& head = *body[0];
    Engine::Vector2 p = head.Position();
    if (IsNaN(p)) {
        kTag.Error(Engine::Format("NAN   ({0}, {1})", p.x, p.y));
    }
    RenderPoint* rp = AddRenderPoint(p.x, p.y, head.Angle(), 0);
    rp->inView = PointInView(p.x, p.y);
    const float spacing = _snakePointsSeparation;
    float remaining = spacing;
    float angle = head.Angle();
    int index = 1;
    for (int i = 1; i <= n && i < numBody; ++i) {
        Engine::Vector2 q = body[static_cast<std::size_t>(i)]->Position();
        if (i == n) {
            const Engine::Vector2 prev = body[static_cast<std::size_t>(i - 1)]->Position();
            // Only f of the last segment is walked, measured from the neighbouring body point.
            q = prev + (q - prev) * f;
        }
        const Engine::Vector2 d = q - p;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Very short segments skip the division, which would blow up for a length of zero.
        const Engine::Vector2 dir = len < 1e-4f ? d : d / len;
        if (!(Engine::Mathf::Approximately(p.x, q.x) && Engine::Mathf::Approximately(p.y, q.y))) {
            angle = GeomUtils::AngleRad(p.x - q.x, p.y - q.y);
        }
        if (len >= remaining) {
            float at = remaining;
            float last = at;
            while (true) {
                const Engine::Vector2 c = p + dir * at;
                RenderPoint* r = AddRenderPoint(c.x, c.y, angle, index++);
                r->inView = PointInView(c.x, c.y);
                last = at;
                // With spacing 4 and a segment of 10, points land at 4 and 8. The 2 units left
                // over are too short for another, so the next segment places its first point after
                // 2 more.
                if (len - at < spacing) break;
                at += spacing;
            }
            remaining = spacing - (len - last);
        } else {
            // Too short to hold a point: the segment only uses up part of the distance still to
            // go, so spacing stays even across many short segments.
            remaining -= len;
        }
        p = q;
    }
    // Closes the body at its exact end, which may lie nearer than one spacing to the point before
    // it.
    if (n > 0) {
        RenderPoint* r = AddRenderPoint(p.x, p.y, angle, index);
        r->inView = PointInView(p.x, p.y);
    }
}

}  // namespace Arena
