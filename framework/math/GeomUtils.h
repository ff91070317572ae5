#pragma once
// Angle arithmetic of the simulation: headings in radians from +X towards +Y,
// degree forms for editor ranges and UI. Nothing here wraps a result unless
// its comment says so; callers that keep a heading accept any real angle.
#include "framework/math/ScalarMath.h"

namespace Framework::Math {

class GeomUtils {
public:
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float INV_360 = 0.0027777778f;

    // atan2(y, x) in [0, 2pi).
    static float AngleRad(float x, float y);
    static float AngleFrom0To360(float angle) { return truncWrap(angle, 360.0f); }
    // A full turn, [0, 2pi), despite the name.
    static float AngleFrom0ToPi(float angle) { return truncWrap(angle, TWO_PI); }

    // Signed shortest turn from angle1 to angle2, [-pi, pi] / [-180, 180].
    static float DifferenceBetweenAnglesRad(float angle1, float angle2);
    static float DifferenceBetweenAnglesDeg(float angle1, float angle2);
    // (-pi, pi].
    static float DeltaAngleRad(float current, float target);

    static float MoveTowardsAngleRad(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // Over the frame's delta time, with no speed limit.
    static float SmoothDampingAngleRad(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDampingAngleRad(float current, float target, float& currentVelocity, float smoothTime,
                                       float maxSpeed, float deltaTime);

    // Degrees, t not clamped. Runs upwards when b > a even the long way round.
    static float LerpAngle(float a, float b, float t);
    // Radians, the shorter way, t clamped.
    static float LerpAngleRad(float a, float b, float t);

    // The angle must lie within one turn of the range; it is not wrapped first.
    static float ClampAngleRad(float angle, float minAngle, float maxAngle);
    static float ClampAngleDeg(float angle, float minAngle, float maxAngle);

    // A range whose ends cross the +-pi seam excludes its bounds.
    static bool IsAngleInRangeRad(float angle, float minAngle, float maxAngle);
    static bool IsAngleInRangeDeg(float angle, float minAngle, float maxAngle);
};

}  // namespace Framework::Math
