#pragma once
// A small seeded generator whose sequence is fixed by its seed, for patterns
// that must come back the same every time (the minimap re-seeds one at every
// refresh). Its state is one 32-bit number; every draw advances it once.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "framework/utils/WeightedRandomElement.h"

namespace Framework::Utils {

class PseudoRandom {
public:
    explicit PseudoRandom(std::uint32_t seed) : _seed(Step(seed)) {}

    // The current state; setting it steps the value once, as the constructor does.
    std::uint32_t seed() const { return _seed; }
    void seed(std::uint32_t value) { _seed = Step(value); }

    std::uint32_t Gen() {
        _seed = Step(_seed);
        return _seed;
    }

    // u x; u lies in [0, 1] and is exactly 1 on the 63 states from 2147483584.
    float Float(float x) { return Unit() * x; }
    float FloatFull(float x) { return Unit() * x; }
    bool Bool() { return Unit() >= 0.5f; }
    int Bool01() { return Unit() >= 0.5f ? 1 : 0; }

    // trunc(u max), a negative product wrapped modulo 2^32.
    std::uint32_t UInt(int max);
    // [0, max], reaching max only when u is 1. A negative max that does not
    // truncate to 0 throws ArgumentOutOfRangeError.
    int Int(int max);
    // [0, count): Int(count) with the u == 1 draw clamped to the last element.
    int Index(int count);

    float Range(float min, float max) { return (max - min) * Unit() + min; }
    float RangeFull(float min, float max) { return (max - min) * Unit() + min; }
    int Range(int min, int max);
    // Both ends included, each with about half the weight of an inner value.
    int RangeFull(int min, int max);

    // Swaps each position with a position drawn over the whole list.
    template <typename List>
    List& ShuffleArray(List& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int j = Index(n);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // The first index whose running sum (negative entries included) reaches
    // r = Float(totalWeight); -1 when none does.
    template <typename Weights>
    int RandomIndexWeighted(const Weights& weights, float totalWeight) {
        const float r = Float(totalWeight);
        float sum = 0.0f;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            sum += weights[i];
            if (sum >= r) return static_cast<int>(i);
        }
        return -1;
    }

    template <typename List>
    int GetWeightedRandomElementIndex(const List& list, float weightsSum) {
        return Detail::PickWeighted(list, RangeFull(0.0f, weightsSum));
    }

    // The element's object, or null when nothing qualifies.
    template <typename List>
    auto GetWeightedRandomElement(const List& list, float weightsSum) {
        return Detail::ElementAt(list, GetWeightedRandomElementIndex(list, weightsSum));
    }

    // One generator step: the product wraps to 32 bits before the remainder.
    static constexpr std::uint32_t Step(std::uint32_t state) {
        return static_cast<std::uint32_t>(state * 16807u) % 2147483647u;
    }

private:
    float Unit() {
        Gen();
        return static_cast<float>(_seed) * 0x1p-31f;
    }

    std::uint32_t _seed;
};

}  // namespace Framework::Utils
