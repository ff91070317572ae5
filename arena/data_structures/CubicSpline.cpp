#include "arena/data_structures/CubicSpline.h"

namespace DataStructures {

std::deque<std::vector<float>>& CubicSpline::FloatArrayCache::Cache() {
    static auto* cache = new std::deque<std::vector<float>>();
    return *cache;
}

std::vector<float> CubicSpline::FloatArrayCache::Acquire(int n) {
    ++_usingCount;
    const int length = RoundCount(n < 0 ? 0 : n);
    auto& cache = Cache();
    if (cache.empty()) return std::vector<float>(static_cast<std::size_t>(length));
    std::vector<float> array = std::move(cache.front());
    cache.pop_front();
    if (static_cast<int>(array.size()) < n) array.resize(static_cast<std::size_t>(length));
    return array;
}

void CubicSpline::FloatArrayCache::Release(std::vector<float>&& array) {
    --_usingCount;
    Cache().push_back(std::move(array));
}

}  // namespace DataStructures
