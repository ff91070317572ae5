/*
 * Moves a snake along a looping spline and redraws it each frame. OnEnable fixes the body length
 * from the best score; Update then checks what it depends on, advances the head, samples the
 * spline at even steps behind it, turns the body angles from tail to head and calls
 * FillInputAndUpdate. Distances grow from head to tail, while the head itself moves toward smaller
 * ones. Only the head's distance and its smoothed angle carry over from frame to frame.
 */
#include "shell/menu/UISplineMovementSnake.h"

#include <cmath>

#include "arena/data/GameplayConstants.h"
#include "arena/world/GameModeServices.h"
#include "engine/core/Mathf.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/math/GeomUtils.h"
#include "framework/math/MathUtils.h"
#include "framework/services/ServiceLocator.h"
#include "shell/challenges/HatChallenge.h"
#include "shell/menu/MenuServices.h"
#include "shell/skins/SkinsDb.h"

namespace Shell {

namespace {
constexpr float kNoLimit = 1.0e30f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

// Brings an angle into [0, 2pi): -pi/2 becomes 3pi/2. fmod keeps the sign, hence the addition; a
// tiny negative angle can round up to exactly 2pi there, which the last line turns into 0.
float WrapAngle(float a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0.0f) a += kTwoPi;
    return a >= kTwoPi ? 0.0f : a;
}
}  // namespace

UISnakeMeshGraphic::ClassShared& UISplineMovementSnake::Shared() {
    static ClassShared shared;
    return shared;
}

float UISplineMovementSnake::LengthForScore(float bestScore, const Framework::RangedFloat& lengths,
                                            const Framework::RangedFloat& scores) {
    const float larger = scores.Max();
    // With scores 1000..40000 a best score of 21,000 gives 20,000 / 40,000 = 0.5, the middle of
    // the length range. A larger end of zero would divide by zero, so it counts as full length.
    const float k = larger != 0.0f ? Engine::Mathf::Clamp01((bestScore - scores.Min()) / larger) : 1.0f;
    return lengths.Lerp(k);
}

float UISplineMovementSnake::GetAngleToPart(float fromX, float fromY, float toX, float toY) {
    return WrapAngle(Engine::Mathf::Atan2(toY - fromY, toX - fromX));
}

void UISplineMovementSnake::Awake() {
    UISnakeMeshGraphic::Awake();
    _gameplayConstants = ::ServiceLocator::ResolveAny<Game::Scripts::Data::GameplayConstants>();
    // Looked up only here: if no manager is registered by now, this snake stays without a hat. The
    // gameplay constants, in contrast, are looked up again in Update.
    _hatsChallengesManager = ::ServiceLocator::ResolveAny<Arena::IHatChallengesManager>();
}

void UISplineMovementSnake::OnEnable() {
    UISnakeMeshGraphic::OnEnable();
    // The score is read on enabling only, so a new best score changes the length the next time the
    // component is enabled. Outside play mode the length stays as it was.
    if (Engine::Application::IsPlaying()) {
        if (_playerData == nullptr) _playerData = ::ServiceLocator::ResolveAny<IPlayerBestScore>();
        const float best = _playerData != nullptr ? static_cast<float>(_playerData->BestScore()) : 0.0f;
        _snakeLength = LengthForScore(best, snakeLength, playerScoreToPlayerLength);
    }
    if (Framework::UI::UISpline* spline = Spline()) {
        // The callback captures this, so OnDisable must remove it; otherwise the spline could call
        // into a graphic that is disabled or gone.
        spline->onChanged = [this] { SetVerticesDirty(); };
    }
}

void UISplineMovementSnake::OnDisable() {
    // Reads the cached reference rather than Spline(), which could search for the component again
    // while the object is being shut down.
    if (Framework::UI::UISpline* spline = _spline.Get()) spline->onChanged = nullptr;
    UISnakeMeshGraphic::OnDisable();
}

Framework::UI::UISpline* UISplineMovementSnake::Spline() {
    if (_spline.Get() == nullptr) _spline = Engine::Ref<Framework::UI::UISpline>(GetComponent<Framework::UI::UISpline>());
    return _spline.Get();
}

Engine::Canvas* UISplineMovementSnake::NearestCanvas() {
    if (_canvas.Get() == nullptr) _canvas = Engine::Ref<Engine::Canvas>(GetCanvas());
    return _canvas.Get();
}

SkinsDb* UISplineMovementSnake::Catalogue() {
    if (_skinsDb.Get() == nullptr) _skinsDb = Engine::Ref<SkinsDb>(::ServiceLocator::ResolveAny<SkinsDb>());
    return _skinsDb.Get();
}

void UISplineMovementSnake::Update() {
    Framework::UI::UISpline* spline = Spline();
    // Each DrawNothing return leaves the previous mesh on screen, whereas CheckSkinDrawable below
    // clears it.
    if (spline == nullptr) return DrawNothing("no spline on the object");
    SkinsDb* db = Catalogue();
    if (db == nullptr) return DrawNothing("no skins catalogue");
    if (spline->points.size() < 2) return DrawNothing("the spline has fewer than 2 points");
    if (NearestCanvas() == nullptr) return DrawNothing("no canvas above");
    if (_gameplayConstants == nullptr) _gameplayConstants = ::ServiceLocator::ResolveAny<Game::Scripts::Data::GameplayConstants>();
    if (_gameplayConstants == nullptr) return DrawNothing("no gameplay constants");
    const SkinDef* skin = db->GetSkinOrDefault(skinId);
    if (skin == nullptr) return DrawNothing("no skin for the id and no default skin");
    if (!CheckSkinDrawable(*skin)) return;

    const float dt = Engine::Time::DeltaTime();
    if (Engine::Application::IsPlaying()) {
        posOnSpline -= moveSpeed * dt;
        // The path loops, so the head's distance is kept within one lap: a
        // distance growing without end would lose the body spacing to rounding.
        const float lap = spline->Length();
        // fmod keeps the sign, so the head's distance stays between -lap and lap: with a lap of
        // 1000, -1000.5 becomes -0.5, the same place on the loop.
        if (lap > 0.0f && (posOnSpline < -lap || posOnSpline > lap)) posOnSpline = std::fmod(posOnSpline, lap);
    }
    const float start = posOnSpline;
    const float end = start + _snakeLength;
    const float r = particleRadius;
    // The lower bound keeps the step positive; with a zero radius the loop below would never reach
    // end. A radius of 50 and a fraction of 0.25 would give 25.
    const float step = Engine::Mathf::Max(0.1f, 2.0f * r * _gameplayConstants->snakeParticlesIntervalFrac);

    const Engine::Transform* splineSpace = spline->GetTransform();
    const Engine::Transform* ownSpace = GetTransform();
    ClearPoints();
    for (int i = 0;; ++i) {
        // Computed from i rather than summed up, so rounding errors don't build up toward the
        // tail. The end is excluded: length 150 with step 25 gives 6 points, at 0 to 125.
        const float d = start + static_cast<float>(i) * step;
        if (!(d < end)) break;
        Engine::Vector3 p = spline->GetPointAt(d, Framework::UI::UISpline::EndOfPathInstruction::Loop);
        p.z = 0.0f;
        Engine::Vector3 world = splineSpace->TransformPoint(p);
        world.z = 0.0f;
        Engine::Vector3 local = ownSpace->InverseTransformPoint(world);
        // The spline's forward direction is that of growing distance; the snake travels the
        // opposite way, hence the half turn.
        float angle = spline->GetForwardRotationZRadians(d) + kPi;
        // True for the head only. Its angle eases from last frame's value, so a sharp bend in the
        // path doesn't snap the head round.
        if (_numRenderPoints == 0) {
            angle = Framework::Math::MathUtils::TimeBasedLerpAngleRad(_headPositionSmooth, angle, dt,
                                                                      headAngleSmoothCoeff, kNoLimit);
            _headPositionSmooth = angle;
        }
        AddPoint({local.x, local.y}, angle, r);
    }
    // The head and the tail keep their angles; each point between turns
    // toward where the next point's body circle begins.
    for (int i = _numRenderPoints - 2; i >= 1; --i) {
        const Arena::SnakeRenderPoint& q = PointAt(i + 1);
        // The anchor lies behind q, against its heading: with radius 50 and step 25, it is 25
        // units from q's centre. The angle from there to p points toward the head.
        const Engine::Vector2 anchor{q.pos.x - Engine::Mathf::Cos(q.angle) * (q.renderRadius - step),
                                     q.pos.y - Engine::Mathf::Sin(q.angle) * (q.renderRadius - step)};
        Arena::SnakeRenderPoint& p = PointAt(i);
        p.angle = GetAngleToPart(anchor.x, anchor.y, p.pos.x, p.pos.y);
    }
    const HatChallenge* hat = _hatsChallengesManager != nullptr ? _hatsChallengesManager->GetHat(hatId) : nullptr;
    FillInputAndUpdate(*skin, hat, r);
}

}  // namespace Shell
