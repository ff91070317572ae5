#pragma once
// Every random choice of the game draws from one process-wide generator:
// food and snake placement, bot timings, names, sounds, shuffles and weighted
// picks. Unseeded, each run differs; `--seed` (SetSeed) makes a run repeat.
// Streams that must repeat on their own use a PseudoRandom instead.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "framework/utils/WeightedRandomElement.h"

namespace Framework::Utils {

class RandomHelper {
public:
    // Restarts the process-wide generator (and the separate stream of the
    // sphere-cap directions) from a fixed seed.
    static void SetSeed(std::uint64_t seed);

    // The double draw is rounded to single precision before multiplying, so
    // the result can be x itself.
    static float Float(float x);
    // Inclusive: the draws from 2147483584 up give exactly x.
    static float FloatFull(float x);
    static float Sign();
    static int SignInt();
    static bool Bool() { return Float(1.0f) >= 0.5f; }
    static int Bool01() { return Float(1.0f) >= 0.5f ? 1 : 0; }
    static int MinusPlusOne() { return Float(1.0f) >= 0.5f ? 1 : -1; }
    static float ChangeSign(float x) { return Float(1.0f) < 0.5f ? -x : x; }

    // [0, max); 0 for 0, ArgumentOutOfRangeError for a negative max.
    static int Int(int max);
    // [0, 2147483647).
    static int Int();
    // min + [0, max - min); ArgumentOutOfRangeError when max < min.
    static int Int(int min, int max);
    static std::uint32_t UInt();
    // Eight bytes of a generator made for this call alone.
    static std::int64_t Long();

    // [min, max) over the full int range; min when equal, ArgumentOutOfRangeError when min > max.
    static int Range(int min, int max);
    // Both ends included, each with about half the weight of an inner value.
    static int RangeFull(int min, int max);
    static float Range(float min, float max) { return (max - min) * Float(1.0f) + min; }
    static float RangeFull(float min, float max) { return (max - min) * FloatFull(1.0f) + min; }

    static float Angle() { return Float(360.0f); }
    static float AngleRad() { return Float(6.2831855f); }
    static Engine::Vector2 Direction(float length);
    static Engine::Vector3 Direction2D(float length, float z);
    static Engine::Vector2 PointInRect(float minX, float minY, float maxX, float maxY);
    static Engine::Vector2 GetPointInsideCircle(float radius);
    // The radius runs linearly with the square root of a uniform draw.
    static Engine::Vector2 GetPointInsideRing(float radiusInner, float radiusOuter);
    // sectorLengthDegrees opens to each side of the direction.
    static Engine::Vector2 GetPointOnCircleSector(Engine::Vector2 sectorDirection, float sectorLengthDegrees,
                                                  float circleRadius);
    static Engine::Vector2 GetPointInsideCircleSector(Engine::Vector2 sectorDirection, float sectorLengthDegrees,
                                                      float circleRadius);
    // A point on the unit sphere within angleDeg of the rotation's forward
    // (+Z). Nothing in the game calls these.
    static Engine::Vector3 GetPointOnUnitSphereCap(const Engine::Quaternion& targetDirection, float angleDeg);
    static Engine::Vector3 GetPointOnUnitSphereCap(const Engine::Vector3& targetDirection, float angleDeg);
    static Engine::Vector3 GetPointOnUnitSphereCapRange(const Engine::Quaternion& targetDirection, float outerAngleDeg,
                                                        float innerAngleDeg);
    static Engine::Vector3 GetPointOnUnitSphereCapRange(const Engine::Vector3& targetDirection, float outerAngleDeg,
                                                        float innerAngleDeg);

    // Swaps each position with a position drawn over the whole list.
    template <typename List>
    static List& ShuffleArray(List& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int j = Int(n);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // The first index whose running sum (negative entries included) reaches
    // r = Float(totalWeight); -1 when none does.
    static int RandomIndexWeighted(std::span<const float> weights, float totalWeight);
    // r in [0, total]: the first positive entry wins with (weight + 1) / (total + 1).
    static int GetWeightedRandomElementIndex(std::span<const int> weights);
    static int GetWeightedRandomElementIndex(std::span<const float> weights);

    template <Detail::WeightedList List>
    static float GetWeightedListSum(const List& list) {
        return Detail::WeightedListSum(list);
    }
    template <Detail::WeightedList List>
    static int GetWeightedRandomElementIndex(const List& list) {
        return GetWeightedRandomElementIndex(list, Detail::WeightedListSum(list));
    }
    template <Detail::WeightedList List>
    static int GetWeightedRandomElementIndex(const List& list, float weightsSum) {
        return Detail::PickWeighted(list, RangeFull(0.0f, weightsSum));
    }
    // The element's object, or null when nothing qualifies.
    template <Detail::WeightedList List>
    static auto GetWeightedRandomElement(const List& list) {
        return Detail::ElementAt(list, GetWeightedRandomElementIndex(list));
    }
    template <Detail::WeightedList List>
    static auto GetWeightedRandomElement(const List& list, float weightsSum) {
        return Detail::ElementAt(list, GetWeightedRandomElementIndex(list, weightsSum));
    }

    // length characters of chars, drawn left to right.
    static std::string RandomString(int length, std::string_view chars);
};

}  // namespace Framework::Utils
