/*
 * Resamples a polyline as two cubic splines, one for x and one for y, over the same distance
 * parameter. FitParametricDt sizes the outputs, turns the end directions into slopes, lists the
 * sample parameters and runs FitAndEval once per coordinate. FitAndEval solves for the second
 * derivatives at the knots and then evaluates. Both borrow scratch from one process-wide cache
 * that takes no lock, so fits must not run concurrently.
 */
#include "arena/data_structures/CubicSpline.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace DataStructures {

std::vector<std::vector<float>>& CubicSpline::FloatArrayCache::Cache() {
    static auto* cache = new std::vector<std::vector<float>>();
    return *cache;
}

// Only the oldest cached array is considered, and it is grown when shorter than n: asked for 2500,
// a 1000-long one becomes 3000. The result may be longer than n and holds old values, so callers
// write before they read.
std::vector<float> CubicSpline::FloatArrayCache::Acquire(int n) {
    ++_usingCount;
    const int length = RoundCount(n < 0 ? 0 : n);
    auto& cache = Cache();
    if (cache.empty()) return std::vector<float>(static_cast<std::size_t>(length));
    std::vector<float> array = std::move(cache.front());
    cache.erase(cache.begin());
    if (static_cast<int>(array.size()) < n) array.resize(static_cast<std::size_t>(length));
    return array;
}

void CubicSpline::FloatArrayCache::Release(std::vector<float>&& array) {
    --_usingCount;
    Cache().push_back(std::move(array));
}

namespace {

// Unit length, NaN kept as (NaN, NaN) for a free end; false for zero length.
bool NormaliseDirection(float& dx, float& dy) {
    // One NaN component frees the whole end, so that x and y get the same kind of end.
    if (std::isnan(dx) || std::isnan(dy)) {
        dx = dy = Engine::Mathf::NaN;
        return true;
    }
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!(len > 0.0f)) {
        dx = dy = Engine::Mathf::NaN;
        return false;
    }
    dx /= len;
    dy /= len;
    return true;
}

}  // namespace

void CubicSpline::FitAndEval(int count, const float* knots, const float* values, int n, const float* at, float* out,
                             float startSlope, float endSlope) {
    if (n <= 0) return;
    if (count < 2) {
        const float v = count == 1 ? values[0] : 0.0f;
        for (int i = 0; i < n; ++i) out[i] = v;
        return;
    }
    // Second derivatives by the tridiagonal sweep; each end either natural
    // (second derivative 0) or with its first derivative given.
    std::vector<float> m = FloatArrayCache::Acquire(count);
    std::vector<float> u = FloatArrayCache::Acquire(count);
    if (std::isnan(startSlope)) {
        m[0] = 0.0f;
        u[0] = 0.0f;
    } else {
        const float h = knots[1] - knots[0];
        m[0] = -0.5f;
        u[0] = (3.0f / h) * ((values[1] - values[0]) / h - startSlope);
    }
    // During this sweep m and u hold elimination factors; the backward loop turns m into second
    // derivatives. For knots 0, 1, 2 with values 0, 1, 0 and natural ends, m[1] = -0.25 and u[1] =
    // -3, so the second derivative becomes -3 and the sample at 0.5 is 0.5 + 0.1875 = 0.6875.
    for (int i = 1; i < count - 1; ++i) {
        const float sig = (knots[i] - knots[i - 1]) / (knots[i + 1] - knots[i - 1]);
        const float p = sig * m[i - 1] + 2.0f;
        m[i] = (sig - 1.0f) / p;
        const float d = (values[i + 1] - values[i]) / (knots[i + 1] - knots[i]) -
                        (values[i] - values[i - 1]) / (knots[i] - knots[i - 1]);
        u[i] = (6.0f * d / (knots[i + 1] - knots[i - 1]) - sig * u[i - 1]) / p;
    }
    float qn = 0.0f;
    float un = 0.0f;
    if (!std::isnan(endSlope)) {
        const float h = knots[count - 1] - knots[count - 2];
        qn = 0.5f;
        un = (3.0f / h) * (endSlope - (values[count - 1] - values[count - 2]) / h);
    }
    m[count - 1] = (un - qn * u[count - 2]) / (qn * m[count - 2] + 1.0f);
    for (int k = count - 2; k >= 0; --k) m[k] = m[k] * m[k + 1] + u[k];

    // The samples are sorted: walk the intervals once.
    int lo = 0;
    // The interval index only moves forward, which is why the samples must ascend. It stops at the
    // last interval, so samples past the last knot extend that cubic.
    for (int i = 0; i < n; ++i) {
        const float t = at[i];
        while (lo < count - 2 && t > knots[lo + 1]) ++lo;
        const float h = knots[lo + 1] - knots[lo];
        const float a = (knots[lo + 1] - t) / h;
        const float b = (t - knots[lo]) / h;
        out[i] = a * values[lo] + b * values[lo + 1] +
                 ((a * a * a - a) * m[lo] + (b * b * b - b) * m[lo + 1]) * (h * h) / 6.0f;
    }
    FloatArrayCache::Release(std::move(u));
    FloatArrayCache::Release(std::move(m));
}

void CubicSpline::FitParametricDt(int count, const float* x, const float* y, const float* dists, float totalDist,
                                  float dt, int& nOutputPoints, std::vector<float>& xs, std::vector<float>& ys,
                                  float firstDx, float firstDy, float lastDx, float lastDy) {
    // The end itself is not sampled: length 10 with step 3 gives 4 samples at 0, 3, 6, 9, and with
    // step 5 only 0 and 5.
    nOutputPoints = dt > 0.0f && totalDist > 0.0f ? Engine::Mathf::CeilToInt(totalDist / dt) : 0;
    if (nOutputPoints < 0) nOutputPoints = 0;
    xs.resize(static_cast<std::size_t>(nOutputPoints));
    ys.resize(static_cast<std::size_t>(nOutputPoints));
    if (nOutputPoints == 0 || count < 1) return;
    if (!NormaliseDirection(firstDx, firstDy)) Engine::Log::Error("[CubicSpline] start direction has zero length");
    if (!NormaliseDirection(lastDx, lastDy)) Engine::Log::Error("[CubicSpline] end direction has zero length");

    std::vector<float> times = FloatArrayCache::Acquire(nOutputPoints);
    float t = 0.0f;
    for (int i = 0; i < nOutputPoints; ++i) {
        times[static_cast<std::size_t>(i)] = t;
        t += dt;
    }
    // A NaN direction stays NaN through the division and so reaches FitAndEval as a natural end.
    FitAndEval(count, dists, x, nOutputPoints, times.data(), xs.data(), firstDx / dt, lastDx / dt);
    FitAndEval(count, dists, y, nOutputPoints, times.data(), ys.data(), firstDy / dt, lastDy / dt);
    FloatArrayCache::Release(std::move(times));
}

}  // namespace DataStructures
