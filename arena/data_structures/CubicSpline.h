#pragma once
#include <deque>
#include <vector>

namespace DataStructures {

class CubicSpline {
public:
    // Float arrays for spline fits, rounded up to multiples of 1000 elements
    // so that one array serves fits of many sizes.
    class FloatArrayCache {
    public:
        static std::vector<float> Acquire(int n);
        static void Release(std::vector<float>&& array);
        static int RoundCount(int n) { return (n + 999) / 1000 * 1000; }
        static int UsingCount() { return _usingCount; }

    private:
        static std::deque<std::vector<float>>& Cache();
        static inline int _usingCount = 0;
    };
};

}  // namespace DataStructures
