/*
 * Angle arithmetic in floats for radians and degrees, where file-local helpers take the full turn
 * as a parameter so both units run the same code. The difference, stepping, damping and
 * interpolation functions first reduce the gap to a signed turn, then add it to the unwrapped
 * start, so a heading can run past a full turn. Clamping and range tests instead compare the
 * numbers themselves after shifting or folding.
 */
#include "framework/math/GeomUtils.h"

#include <cmath>

#include "engine/time/Time.h"

namespace Framework::Math {

namespace {

// TWO_PI is exactly twice this float, so the half-turn comparisons line up with the wrap length.
constexpr float kPi = 3.1415927f;

// Both angles are wrapped first, so a gap above half a turn means the short way crosses zero and
// w2 moves by one turn. From 6.0 to 0.2 rad the gap is 5.8, w2 becomes 6.483 and the result is
// 0.483. A gap of exactly half is not shifted.
float DifferenceWrapped(float angle1, float angle2, float turn, float half) {
    const float w1 = truncWrap(angle1, turn);
    float w2 = truncWrap(angle2, turn);
    if (w1 - w2 > half) w2 += turn;
    if (w2 - w1 > half) w2 -= turn;
    return w2 - w1;
}

template <typename Delta>
float ClampAngle(float angle, float minAngle, float maxAngle, float turn, Delta delta) {
    const auto outside = [&](float a) { return a < minAngle || a > maxAngle; };
    const auto nearerBound = [&](float a) {
        return Engine::Mathf::Abs(delta(a, minAngle)) < Engine::Mathf::Abs(delta(a, maxAngle)) ? minAngle : maxAngle;
    };
    // A range around zero holds negative angles, so an angle outside it is retried one turn lower:
    // 350 in [-45, 45] becomes -10. If that misses too, the bound with the smaller turn wins, and
    // a tie goes to maxAngle.
    if (minAngle < 0.0f && maxAngle > 0.0f && outside(angle)) {
        angle -= turn;
        if (outside(angle)) return nearerBound(angle);
    } else if (minAngle > 0.0f && outside(angle)) {
        angle += turn;
        if (outside(angle)) return nearerBound(angle);
    }
    if (angle < minAngle) return minAngle;
    if (angle > maxAngle) return maxAngle;
    return angle;
}

bool IsAngleInRange(float angle, float minAngle, float maxAngle, float half, float turn) {
    // fmod keeps the sign: values below -half stay out of [-half, half).
    const auto fold = [&](float v) { return std::fmod(v + half, turn) - half; };
    const float a = fold(angle);
    const float lo = fold(minAngle);
    const float hi = fold(maxAngle);
    // Folding 170..190 degrees gives lo = 170 and hi = -170, so lo > hi marks a range across the
    // seam.
    if (lo <= hi) return lo <= a && a <= hi;
    return a > lo || a < hi;
}

}  // namespace

float GeomUtils::AngleRad(float x, float y) {
    const float a = Engine::Mathf::Atan2(y, x);
    return a < 0.0f ? a + TWO_PI : a;
}

float GeomUtils::DifferenceBetweenAnglesRad(float angle1, float angle2) {
    return DifferenceWrapped(angle1, angle2, TWO_PI, kPi);
}

float GeomUtils::DifferenceBetweenAnglesDeg(float angle1, float angle2) {
    return DifferenceWrapped(angle1, angle2, 360.0f, 180.0f);
}

float GeomUtils::DeltaAngleRad(float current, float target) {
    const float d = floorWrap(target - current, TWO_PI);
    return d > kPi ? d - TWO_PI : d;
}

float GeomUtils::MoveTowardsAngleRad(float current, float target, float maxDelta) {
    const float d = DifferenceBetweenAnglesRad(current, target);
    // Returns target as given, so the last step can jump by a whole turn: 6.2 towards 0.05 with
    // maxDelta 0.5 gives 0.05.
    if (-maxDelta < d && d < maxDelta) return target;
    return stepTowards(current, current + d, maxDelta);
}

float GeomUtils::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = shortestDeg(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return stepTowards(current, current + d, maxDelta);
}

float GeomUtils::SmoothDampingAngleRad(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDampingAngleRad(current, target, currentVelocity, smoothTime, Engine::Mathf::Infinity,
                                 Engine::Time::DeltaTime());
}

float GeomUtils::SmoothDampingAngleRad(float current, float target, float& currentVelocity, float smoothTime,
                                       float maxSpeed, float deltaTime) {
    return springDamp(current, current + DifferenceBetweenAnglesRad(current, target), currentVelocity, smoothTime,
                      maxSpeed, deltaTime);
}

float GeomUtils::LerpAngle(float a, float b, float t) {
    const float r = floorWrap(b - a, 360.0f);
    // Yields the signed shortest turn: r = 340 gives 320 - 340 = -20. The next line turns that
    // into 340 when b > a.
    float d = floorWrap(2.0f * r, 360.0f) - r;
    if (d < 0.0f && b > a) d += 360.0f;
    return a + d * t;
}

float GeomUtils::LerpAngleRad(float a, float b, float t) {
    float d = floorWrap(b - a, TWO_PI);
    if (d > kPi) d -= TWO_PI;
    return a + clamp01(t) * d;
}

float GeomUtils::ClampAngleRad(float angle, float minAngle, float maxAngle) {
    return ClampAngle(angle, minAngle, maxAngle, TWO_PI, &DeltaAngleRad);
}

float GeomUtils::ClampAngleDeg(float angle, float minAngle, float maxAngle) {
    if (angle < 0.0f || angle > 360.0f) angle = truncWrap(angle, 360.0f);
    return ClampAngle(angle, minAngle, maxAngle, 360.0f, &shortestDeg);
}

bool GeomUtils::IsAngleInRangeRad(float angle, float minAngle, float maxAngle) {
    return IsAngleInRange(angle, minAngle, maxAngle, kPi, TWO_PI);
}

bool GeomUtils::IsAngleInRangeDeg(float angle, float minAngle, float maxAngle) {
    return IsAngleInRange(angle, minAngle, maxAngle, 180.0f, 360.0f);
}

}  // namespace Framework::Math
