/*
 * Evaluates cubic Bezier curves, measures their arc length and turns lengths back into points on
 * the curve. The point and derivative formulas are the base: the derivative's magnitude is what
 * the Legendre and Simpson integrals sum, and it is also the slope in the Newton search for a
 * parameter at a given distance. Even division chains these together, from total length to
 * parameter to point. Recursive division needs no lengths and halves the parameter range instead.
 * There is no mutable shared state; the recursion passes one output vector down by reference.
 */
#include "ui/BezierUtils.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace Framework::UI {

using Engine::Vector2;
using Engine::Vector3;

// Entry i belongs to entry i of Cvalues, so the two tables must keep the same order and size.
const std::array<float, 24> BezierUtils::Tvalues = {
    -0.0640568928626056260850430826247450385909f, 0.0640568928626056260850430826247450385909f,
    -0.1911188674736163091586398207570696318404f, 0.1911188674736163091586398207570696318404f,
    -0.3150426796961633743867932913198102407864f, 0.3150426796961633743867932913198102407864f,
    -0.4337935076260451384870842319133497124524f, 0.4337935076260451384870842319133497124524f,
    -0.5454214713888395356583756172183723700107f, 0.5454214713888395356583756172183723700107f,
    -0.6480936519369755692524957869107476266696f, 0.6480936519369755692524957869107476266696f,
    -0.7401241915785543642438281030999784255232f, 0.7401241915785543642438281030999784255232f,
    -0.8200019859739029219539498726697452080761f, 0.8200019859739029219539498726697452080761f,
    -0.8864155270044010342131543419821967550873f, 0.8864155270044010342131543419821967550873f,
    -0.9382745520027327585236490017087214496548f, 0.9382745520027327585236490017087214496548f,
    -0.9747285559713094981983919930081690617411f, 0.9747285559713094981983919930081690617411f,
    -0.9951872199970213601799974097007368118745f, 0.9951872199970213601799974097007368118745f,
};

// Each weight appears twice, once for each sign of its abscissa. The weights add up to 2, the
// length of [-1, 1], which the factor t / 2 in CubicLengthLegendre scales to the length of [0, t].
const std::array<float, 24> BezierUtils::Cvalues = {
    0.1279381953467521569740561652246953718517f, 0.1279381953467521569740561652246953718517f,
    0.1258374563468282961213753825111836887264f, 0.1258374563468282961213753825111836887264f,
    0.1216704729278033912044631534762624256070f, 0.1216704729278033912044631534762624256070f,
    0.1155056680537256013533444839067835598622f, 0.1155056680537256013533444839067835598622f,
    0.1074442701159656347825773424466062227946f, 0.1074442701159656347825773424466062227946f,
    0.0976186521041138882698806644642471544279f, 0.0976186521041138882698806644642471544279f,
    0.0861901615319532759171852029837426671850f, 0.0861901615319532759171852029837426671850f,
    0.0733464814110803057340336152531165181193f, 0.0733464814110803057340336152531165181193f,
    0.0592985849154367807463677585001085845412f, 0.0592985849154367807463677585001085845412f,
    0.0442774388174198061686027482113382288593f, 0.0442774388174198061686027482113382288593f,
    0.0285313886289336631813078159518782864491f, 0.0285313886289336631813078159518782864491f,
    0.0123412297999871995468056670700372915759f, 0.0123412297999871995468056670700372915759f,
};

// The four weights add up to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. A t outside
// 0..1 is not clamped and extends the curve beyond its ends.
Vector2 BezierUtils::Cubic(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float t) {
    const float u = 1.0f - t;
    return pointA * (u * u * u) + controlA * (3.0f * u * u * t) + controlB * (3.0f * u * t * t) +
           pointB * (t * t * t);
}

// The result is per unit of t and is not normalised. At t = 0 it is 3 * (controlA - pointA), so it
// vanishes there when controlA lies on pointA.
Vector3 BezierUtils::CubicFirstDerivative(const Vector3& pointA, const Vector3& controlA, const Vector3& pointB,
                                          const Vector3& controlB, float t) {
    const float u = 1.0f - t;
    return (controlA - pointA) * (3.0f * u * u) + (controlB - controlA) * (6.0f * u * t) +
           (pointB - controlB) * (3.0f * t * t);
}

namespace {
// Integrating this over t gives arc length, which is why both integrators and the Newton step use
// it.
float Speed(Vector2 a, Vector2 ca, Vector2 b, Vector2 cb, float t) {
    return BezierUtils::CubicFirstDerivative(a, ca, b, cb, t).Magnitude();
}
}  // namespace

float BezierUtils::CubicLengthLegendre(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float t) {
    // Maps the abscissae from [-1, 1] to [0, t] by z * x + z. For t = 1, the abscissa -0.064
    // becomes about 0.468.
    const float z = t * 0.5f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < Tvalues.size(); ++i) {
        sum += Cvalues[i] * Speed(pointA, controlA, pointB, controlB, z * Tvalues[i] + z);
    }
    // The factor z comes from the change of variable. It also makes the length 0 at t = 0.
    return z * sum;
}

// Composite Simpson rule. resolution is the number of subintervals and must be a positive even
// whole number for the weights 1, 4, 2, ..., 4, 1 to line up. With 4 over 0..1, h is 0.25 and the
// weights add up to 12, so a constant speed s gives 0.25 / 3 * 12 * s = s.
float BezierUtils::CubicLengthSimpsons(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB,
                                       float tStart, float tEnd, float resolution) {
    const float h = (tEnd - tStart) / resolution;
    float sum = Speed(pointA, controlA, pointB, controlB, tStart) + Speed(pointA, controlA, pointB, controlB, tEnd);
    if (resolution > 1.0f) {
        float odd = 0.0f;
        for (int i = 1; static_cast<float>(i) < resolution; i += 2) {
            odd += Speed(pointA, controlA, pointB, controlB, tStart + static_cast<float>(i) * h);
        }
        sum += 4.0f * odd;
    }
    // Inner even samples exist only from 4 subintervals on; with 2, the single inner sample is the
    // odd one.
    if (resolution > 2.0f) {
        float even = 0.0f;
        for (int i = 2; static_cast<float>(i) < resolution; i += 2) {
            even += Speed(pointA, controlA, pointB, controlB, tStart + static_cast<float>(i) * h);
        }
        sum += 2.0f * even;
    }
    return h / 3.0f * sum;
}

float BezierUtils::CubicLengthNaive(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float tStart,
                                    float tEnd, float sections) {
    // Written as a negated comparison so that a NaN count also returns 0, as does a count below 1.
    if (!(sections >= 1.0f)) return 0.0f;
    const float dt = (tEnd - tStart) / sections;
    float length = 0.0f;
    Vector2 previous = Cubic(pointA, controlA, pointB, controlB, tStart);
    // Chords cut corners, so apart from rounding the sum does not exceed the true length, and it
    // approaches that length as sections grows. Each point is evaluated once and kept as the start
    // of the next chord.
    for (int i = 1; static_cast<float>(i) <= sections; ++i) {
        const Vector2 p = Cubic(pointA, controlA, pointB, controlB, tStart + static_cast<float>(i) * dt);
        length += Vector2::Distance(previous, p);
        previous = p;
    }
    return length;
}

float BezierUtils::CubicLengthNaive(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB,
                                    float sections) {
    return CubicLengthNaive(pointA, controlA, pointB, controlB, 0.0f, 1.0f, sections);
}

// totalLength should be the CubicLengthLegendre value at t = 1, as DivideCubicIntoSteps passes it,
// because the iteration compares d with lengths from that same integral.
float BezierUtils::FindTValueAtDistance(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB, float d,
                                        float totalLength, int maxIterations) {
    // Testing d before totalLength makes distance 0 on a zero-length curve return 0. After both
    // tests, d lies strictly between 0 and totalLength, so the division below is well defined.
    if (d <= 0.0f) return 0.0f;
    if (d >= totalLength) return 1.0f;
    // The first guess assumes constant speed: 30 of 120 gives 0.25. It is also the result when
    // maxIterations is 0.
    float t = d / totalLength;
    for (int i = 0; i < maxIterations; ++i) {
        const float speed = Speed(pointA, controlA, pointB, controlB, t);
        // A cusp stops the iteration where it is rather than dividing by zero.
        if (!(speed > 0.0f)) return t;
        // Newton step on length(t) - d, whose derivative is the speed. If the length at t is 30, d
        // is 25 and the speed is 100, t moves back by 0.05.
        const float next = t - (CubicLengthLegendre(pointA, controlA, pointB, controlB, t) - d) / speed;
        // The tolerance applies to the change in t, not to distance. If it is not met within
        // maxIterations, the latest estimate is returned.
        if (Engine::Mathf::Abs(t - next) < 0.001f) return next;
        t = next;
    }
    return t;
}

std::vector<Vector2> BezierUtils::DivideCubicIntoSteps(Vector2 pointA, Vector2 controlA, Vector2 pointB,
                                                       Vector2 controlB, float step) {
    std::vector<Vector2> points;
    const float total = CubicLengthLegendre(pointA, controlA, pointB, controlB, 1.0f);
    const float ratio = total / step;
    // A zero or negative step, or a NaN, gives no points rather than a runaway count.
    if (!(ratio >= 0.0f) || !std::isfinite(ratio)) return points;
    // Rounding down makes the real spacing at least step. A length of 100 with step 30 gives 3
    // intervals of about 33.3, and so 4 points.
    const int count = static_cast<int>(ratio);
    // A curve shorter than one step yields its start point only, which also keeps count from being
    // a zero divisor below.
    if (count == 0) {
        points.push_back(Cubic(pointA, controlA, pointB, controlB, 0.0f));
        return points;
    }
    const float spacing = total / static_cast<float>(count);
    float distance = 0.0f;
    points.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // Rounding in the running distance may carry the last value slightly past total; the
        // search then returns 1, the curve's end.
        const float t = FindTValueAtDistance(pointA, controlA, pointB, controlB, distance, total, 50);
        points.push_back(Cubic(pointA, controlA, pointB, controlB, t));
        distance += spacing;
    }
    return points;
}

// The two ends are placed first and the recursion fills in between them from index 1. A maxDepth
// of 0 leaves just the ends; otherwise at most 2^maxDepth - 1 points are added, so depth 3 adds up
// to 7.
std::vector<Vector2> BezierUtils::DivideCubicRecursive(Vector2 pointA, Vector2 controlA, Vector2 pointB,
                                                       Vector2 controlB, int maxDepth, float minPointsDistance) {
    std::vector<Vector2> points{pointA, pointB};
    DivideCubicRecursiveInternal(pointA, controlA, pointB, controlB, 0, maxDepth, 0.0f, 1.0f, 1, points,
                                 minPointsDistance);
    return points;
}

int BezierUtils::DivideCubicRecursiveInternal(Vector2 pointA, Vector2 controlA, Vector2 pointB, Vector2 controlB,
                                              int depth, int maxDepth, float t0, float t1, int insertionIndex,
                                              std::vector<Vector2>& points, float minPointsDist) {
    if (depth >= maxDepth) return 0;
    const Vector2 p0 = Cubic(pointA, controlA, pointB, controlB, t0);
    const Vector2 p1 = Cubic(pointA, controlA, pointB, controlB, t1);
    // Stops on the straight distance between the range's ends, not on arc length, so a range whose
    // ends meet is not divided when the minimum is positive.
    if (Vector2::Distance(p0, p1) < minPointsDist) return 0;
    const float tMid = (t0 + t1) * 0.5f;
    const Vector2 mid = Cubic(pointA, controlA, pointB, controlB, tMid);
    if (depth > 0) {
        const float dot = Vector2::Dot((p0 - mid).Normalized(), (p1 - mid).Normalized());
        if (dot < -1.0f) return 0;
    }
    // The left half goes first, then the midpoint, then the right half, which keeps the vector in
    // order of rising t without sorting.
    int inserted = DivideCubicRecursiveInternal(pointA, controlA, pointB, controlB, depth + 1, maxDepth, t0, tMid,
                                                insertionIndex, points, minPointsDist);
    // The left half's points already sit at insertionIndex, so the midpoint goes after them. With
    // maxDepth 2, the left half adds t = 0.25 at index 1, the midpoint 0.5 lands at 2 and the
    // right half starts at 3.
    points.insert(points.begin() + insertionIndex + inserted, mid);
    ++inserted;
    inserted += DivideCubicRecursiveInternal(pointA, controlA, pointB, controlB, depth + 1, maxDepth, tMid, t1,
                                             insertionIndex + inserted, points, minPointsDist);
    // The caller shifts its own insertions by this count, so it must include both halves and the
    // midpoint.
    return inserted;
}

}  // namespace Framework::UI
