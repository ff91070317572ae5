#pragma once
// Cubic Bezier maths: points, derivatives, arc length (Gauss-Legendre,
// Simpson and chord sums), arc-length parameterisation and subdivision. A
// curve is pointA, controlA, pointB, controlB: P0 = pointA, P1 = controlA,
// P2 = controlB, P3 = pointB.
#include <array>
#include <vector>

#include "engine/core/Vector.h"

namespace Framework::UI {

class BezierUtils {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    // 24-point Gauss-Legendre abscissae on [-1, 1] and their weights, as
    // (-x, +x) pairs in order of increasing magnitude.
    static const std::array<float, 24> Tvalues;
    static const std::array<float, 24> Cvalues;

    static Vector2 Cubic(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float t);
    static Vector3 CubicFirstDerivative(const Vector3& pointA, const Vector3& controlA, const Vector3& pointB,
                                        const Vector3& controlB, float t);
    // Arc length from 0 to t.
    static float CubicLengthLegendre(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float t);
    static float CubicLengthSimpsons(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB,
                                     float tStart, float tEnd, float resolution);
    // Sum of chords between `sections` + 1 evenly spaced parameters.
    static float CubicLengthNaive(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float tStart,
                                  float tEnd, float sections);
    static float CubicLengthNaive(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB,
                                  float sections);
    // The parameter at arc length d (Newton's method, tolerance 0.001).
    static float FindTValueAtDistance(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float d,
                                      float totalLength, int maxIterations);
    // Points at equal arc-length spacing of about `step`, both ends included.
    static std::vector<Vector2> DivideCubicIntoSteps(Vector2 pointA, Vector2 controlA, Vector2 pointB,
                                                     Vector2 controlB, float step);
    // Points by adaptive bisection, both ends included.
    static std::vector<Vector2> DivideCubicRecursive(Vector2 pointA, Vector2 controlA, Vector2 pointB,
                                                     Vector2 controlB, int maxDepth, float minPointsDistance);
    // Inserts the points between t0 and t1 at insertionIndex; returns how many.
    static int DivideCubicRecursiveInternal(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB,
                                            int depth, int maxDepth, float t0, float t1, int insertionIndex,
                                            std::vector<Vector2>& points, float minPointsDist);
};

}  // namespace Framework::UI
