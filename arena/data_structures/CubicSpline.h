#pragma once
// Cubic splines for laying snakes along smooth curves: the parametric fit that
// resamples a polyline at a fixed arc step, and the float-array cache that
// gives the fits their scratch arrays without allocating once warm.
#include <vector>

namespace DataStructures {

class CubicSpline {
public:
    // Float arrays for spline fits, rounded up to whole chunks so that one
    // array serves fits of many sizes.
    class FloatArrayCache {
    public:
        static constexpr int ChunkSize = 1000;

        static std::vector<float> Acquire(int n);
        static void Release(std::vector<float>&& array);
        static int RoundCount(int n) { return (n + ChunkSize - 1) / ChunkSize * ChunkSize; }
        static int UsingCount() { return _usingCount; }

    private:
        // Oldest first. A vector rather than a deque: cycling through a deque
        // allocates and frees its blocks as the front moves.
        static std::vector<std::vector<float>>& Cache();
        static inline int _usingCount = 0;
    };

    // Resamples the polyline (x[i], y[i]) with cumulative chord distances
    // dists[i] (strictly increasing from 0) at t = 0, dt, 2 dt ... for
    // nOutputPoints = ceil(totalDist / dt) samples, into xs and ys (resized;
    // their capacity is kept). x and y are each a cubic spline over the
    // distances; an end direction is normalised and its slope (component / dt)
    // clamps that end, while a direction with a NaN component leaves the end
    // free (natural). A zero-length direction is an error: logged, end left free.
    static void FitParametricDt(int count, const float* x, const float* y, const float* dists, float totalDist,
                                float dt, int& nOutputPoints, std::vector<float>& xs, std::vector<float>& ys,
                                float firstDx, float firstDy, float lastDx, float lastDy);

    // One spline y(x) through count knots, evaluated at the sorted `at` into out.
    // slope NaN: natural end. Scratch comes from the cache.
    static void FitAndEval(int count, const float* knots, const float* values, int n, const float* at, float* out,
                           float startSlope, float endSlope);
};

}  // namespace DataStructures
