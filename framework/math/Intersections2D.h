#pragma once
// Closest points and intersection tests in the plane, for the bot sensors,
// the snake model and obstacle avoidance. An output parameter is written only
// when the test returns true; parallel or degenerate input returns false.
#include "engine/core/Vector.h"

namespace Framework::Math {

class Intersections2D {
public:
    using Vector2 = Engine::Vector2;
    using Vector4 = Engine::Vector4;

    static Vector2 ClosestPointOnSegment(Vector2 testPoint, Vector2 segmentStart, Vector2 segmentEnd);
    // The line is unbounded; note that the point comes last.
    static Vector2 ClosestPointOnLine(Vector2 lineStart, Vector2 lineEnd, Vector2 testPoint);
    static Vector2 ClosestPointOnCircle(Vector2 circleCenter, float radius, Vector2 testPoint);

    // distOnRay is in lengths of rayDirection.
    static bool RayVsSegment(Vector2 rayStart, Vector2 rayDirection, Vector2 segmentStart, Vector2 segmentEnd,
                             float& distOnRay);
    // Touching ends count.
    static bool SegmentVsSegment(Vector2 seg1A, Vector2 seg1B, Vector2 seg2A, Vector2 seg2B,
                                 Vector2& intersectionPoint);
    static bool LineSegmentIntersection(Vector2 lineStart, Vector2 lineEnd, Vector2 segmentStart, Vector2 segmentEnd,
                                        Vector2& intersectionPoint);
    // The same test with the segment given first (the bot sensors' form).
    static bool SegmentVsLine(Vector2 segmentStart, Vector2 segmentEnd, Vector2 lineStart, Vector2 lineEnd,
                              Vector2& intersectionPoint);
    static bool LineVsLine(Vector2 start1, Vector2 end1, Vector2 start2, Vector2 end2, Vector2& intersectionPoint);
    // Valid for a unit direction; a start inside the circle is a hit.
    static bool RayVsCircle(Vector2 rayStart, Vector2 rayDirection, Vector2 circleCenter, float circleRadius);
    // The entry point when it lies on the segment, else the exit point.
    static bool SegmentVsCircle(Vector2 segmentStart, Vector2 segmentEnd, Vector2 circleCenter, float circleRadius,
                                Vector2& intersectionPoint);
    // Touching circles overlap.
    static bool CircleVsCircle(float center1X, float center1Y, float radius1, float center2X, float center2Y,
                               float radius2);
    // overlap gets the penetration per crossed side (x left, y bottom, z right,
    // w top); the other components keep what the caller put there.
    static bool IsCircleInsideAABB(Vector2 circleCenter, float circleRadius, Vector2 aabbCenter,
                                   Vector2 aabbExtends, Vector4& overlap);
};

}  // namespace Framework::Math
