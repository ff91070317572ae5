/*
 * Closest-point and intersection tests built on dot and cross products of 2D vectors, with no
 * state between calls. The segment and line tests solve for a parameter along each shape, reject
 * values outside its limits, and only then write the point. The closest-point functions instead
 * project onto a normalised direction, which becomes zero when the two points coincide. The box
 * test stands apart, since it writes its output when it returns false.
 */
#include "framework/math/Intersections2D.h"

#include "framework/math/ScalarMath.h"

namespace Framework::Math {

using Engine::Vector2;

Vector2 Intersections2D::ClosestPointOnSegment(Vector2 testPoint, Vector2 segmentStart, Vector2 segmentEnd) {
    const Vector2 d = segmentEnd - segmentStart;
    const float len = d.Magnitude();
    const Vector2 n = normalize(d);
    // n has unit length, so t is a distance and can be compared with len. When both ends coincide,
    // n is zero, t is 0 and the start is returned.
    const float t = dot(testPoint - segmentStart, n);
    if (t <= 0.0f) return segmentStart;
    if (t >= len) return segmentEnd;
    return segmentStart + n * t;
}

Vector2 Intersections2D::ClosestPointOnLine(Vector2 lineStart, Vector2 lineEnd, Vector2 testPoint) {
    const Vector2 n = normalize(lineEnd - lineStart);
    // The projection is not limited to the two points; if they coincide, the result is lineStart.
    return lineStart + n * dot(testPoint - lineStart, n);
}

Vector2 Intersections2D::ClosestPointOnCircle(Vector2 circleCenter, float radius, Vector2 testPoint) {
    return circleCenter + normalize(testPoint - circleCenter) * radius;
}

bool Intersections2D::RayVsSegment(Vector2 rayStart, Vector2 rayDirection, Vector2 segmentStart, Vector2 segmentEnd,
                                   float& distOnRay) {
    const Vector2 r = rayDirection;
    const Vector2 s = segmentEnd - segmentStart;
    const Vector2 w = rayStart - segmentStart;
    const float den = r.y * s.x - r.x * s.y;
    // This also keeps the division below finite. The limit is absolute while den grows with the
    // ray direction and segment lengths, so a very short segment counts as parallel too.
    if (-0.0001f < den && den < 0.0001f) return false;
    const float inv = 1.0f / den;
    // u is the position on the segment, 0 at its start and 1 at its end. t below is the position
    // on the ray and has no upper limit.
    const float u = (r.y * w.x - r.x * w.y) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    const float t = inv * (w.x * s.y - w.y * s.x);
    if (t < 0.0f) return false;
    distOnRay = t;
    return true;
}

bool Intersections2D::SegmentVsSegment(Vector2 seg1A, Vector2 seg1B, Vector2 seg2A, Vector2 seg2B,
                                       Vector2& intersectionPoint) {
    const Vector2 d1 = seg1B - seg1A;
    const Vector2 d2 = seg2B - seg2A;
    const Vector2 w = seg2A - seg1A;
    const float den = cross(d1, d2);
    // Zero for parallel segments, including ones that overlap on the same line, and for a segment
    // of zero length.
    if (den == 0.0f) return false;
    // t runs along the first segment and u along the second, and both must lie in 0..1. For
    // (0,0)-(2,2) against (2,2)-(4,0), den is -8, t is 1 and u is 0.
    const float t = cross(w, d2) / den;
    if (t < 0.0f || t > 1.0f) return false;
    const float u = (d1.y * w.x - d1.x * w.y) / den;
    if (u < 0.0f || u > 1.0f) return false;
    intersectionPoint = seg1A + d1 * t;
    return true;
}

bool Intersections2D::LineSegmentIntersection(Vector2 lineStart, Vector2 lineEnd, Vector2 segmentStart,
                                              Vector2 segmentEnd, Vector2& intersectionPoint) {
    const Vector2 l = lineEnd - lineStart;
    const Vector2 s = segmentEnd - segmentStart;
    const Vector2 w = segmentStart - lineStart;
    const float den = cross(l, s);
    if (den == 0.0f) return false;
    // Only the segment's parameter is limited. t may be negative or above 1, because the line
    // extends past both of its points.
    const float u = (l.y * w.x - l.x * w.y) / den;
    if (u < 0.0f || u > 1.0f) return false;
    const float t = cross(w, s) / den;
    intersectionPoint = lineStart + l * t;
    return true;
}

bool Intersections2D::SegmentVsLine(Vector2 segmentStart, Vector2 segmentEnd, Vector2 lineStart, Vector2 lineEnd,
                                    Vector2& intersectionPoint) {
    const Vector2 l = lineEnd - lineStart;
    const Vector2 s = segmentEnd - segmentStart;
    const Vector2 w = segmentStart - lineStart;
    // The same determinant as cross(l, s) in LineSegmentIntersection, so both functions accept the
    // same input and find the same point.
    const float den = s.y * l.x - s.x * l.y;
    if (den == 0.0f) return false;
    const float u = (w.x * l.y - w.y * l.x) / den;
    if (u < 0.0f || u > 1.0f) return false;
    const float t = (s.y * w.x - s.x * w.y) / den;
    intersectionPoint = lineStart + l * t;
    return true;
}

bool Intersections2D::LineVsLine(Vector2 start1, Vector2 end1, Vector2 start2, Vector2 end2,
                                 Vector2& intersectionPoint) {
    // Each line is written as a * x + b * y = c, and the pair is solved by Cramer's rule. For
    // (0,0)-(1,1) and (0,2)-(1,1), c1 = 0, c2 = -2 and det = -2, which gives the point (1, 1).
    const float a1 = end1.y - start1.y;
    const float b1 = start1.x - end1.x;
    const float c1 = a1 * start1.x + b1 * start1.y;
    const float a2 = end2.y - start2.y;
    const float b2 = start2.x - end2.x;
    const float c2 = a2 * start2.x + b2 * start2.y;
    const float det = a1 * b2 - b1 * a2;
    if (Engine::Mathf::Abs(det) < 0.00001f) return false;
    intersectionPoint = Vector2((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
    return true;
}

bool Intersections2D::RayVsCircle(Vector2 rayStart, Vector2 rayDirection, Vector2 circleCenter, float circleRadius) {
    const Vector2 v = circleCenter - rayStart;
    const float sq = dot(v, v);
    const float p = dot(rayDirection, v);
    const float r2 = circleRadius * circleRadius;
    // By Pythagoras, sq - p * p is the squared distance from the centre to the ray's line. This
    // holds only if rayDirection has length 1.
    if (sq - p * p > r2) return false;
    // With the centre behind the start, the ray can hit only if it starts within the circle.
    if (p < 0.0f && sq > r2) return false;
    return true;
}

bool Intersections2D::SegmentVsCircle(Vector2 segmentStart, Vector2 segmentEnd, Vector2 circleCenter,
                                      float circleRadius, Vector2& intersectionPoint) {
    const Vector2 d = segmentEnd - segmentStart;
    const Vector2 f = segmentStart - circleCenter;
    // Coefficients of a * t * t + b * t + c = 0, whose roots are where the segment's line crosses
    // the outline. c is negative when the segment starts inside.
    const float b = 2.0f * dot(d, f);
    const float a = dot(d, d);
    const float c = dot(f, f) - circleRadius * circleRadius;
    const float disc = b * b + (-4.0f * a) * c;
    if (disc < 0.0f) return false;
    const float q = Engine::Mathf::Sqrt(disc);
    // a is positive for a segment with length, so t1 is never the larger root; testing it first
    // reports the entry point before the exit. With zero length both roots are NaN and neither
    // check passes.
    const float t1 = (-b - q) / (2.0f * a);
    if (t1 >= 0.0f && t1 <= 1.0f) {
        intersectionPoint = segmentStart + d * t1;
        return true;
    }
    const float t2 = (q - b) / (2.0f * a);
    if (t2 >= 0.0f && t2 <= 1.0f) {
        intersectionPoint = segmentStart + d * t2;
        return true;
    }
    return false;
}

bool Intersections2D::CircleVsCircle(float center1X, float center1Y, float radius1, float center2X, float center2Y,
                                     float radius2) {
    const float dx = center1X - center2X;
    const float dy = center1Y - center2Y;
    return Engine::Mathf::Sqrt(dx * dx + dy * dy) <= radius1 + radius2;
}

bool Intersections2D::IsCircleInsideAABB(Vector2 circleCenter, float circleRadius, Vector2 aabbCenter,
                                         Vector2 aabbExtends, Engine::Vector4& overlap) {
    // The four sides are checked independently, so a circle over a corner fills two components.
    // Strict comparisons let a circle that just touches a wall count as inside.
    bool inside = true;
    const float left = (circleCenter.x - circleRadius) - (aabbCenter.x - aabbExtends.x);
    if (left < 0.0f) {
        overlap.x = -left;
        inside = false;
    }
    const float bottom = (circleCenter.y - circleRadius) - (aabbCenter.y - aabbExtends.y);
    if (bottom < 0.0f) {
        overlap.y = -bottom;
        inside = false;
    }
    const float right = (circleCenter.x + circleRadius) - (aabbCenter.x + aabbExtends.x);
    if (right > 0.0f) {
        overlap.z = right;
        inside = false;
    }
    const float top = (circleCenter.y + circleRadius) - (aabbCenter.y + aabbExtends.y);
    if (top > 0.0f) {
        overlap.w = top;
        inside = false;
    }
    return inside;
}

}  // namespace Framework::Math
