/*
 * Turns 64-bit words from a Mersenne Twister into numbers, directions, points, weighted picks and
 * strings. Integer draws pass through Next and Below; float draws come from NextDouble, except in
 * FloatFull, which scales an integer draw. Nearly everything shares one engine, so adding,
 * removing or reordering a draw shifts what a seeded run yields afterwards. SetSeed has to come
 * before the first draw for a whole run to repeat.
 */
#include "framework/utils/RandomHelper.h"

#include <limits>
#include <random>

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"
#include "framework/math/VectorExtensions.h"

namespace Framework::Utils {

namespace {

// The process-wide stream. mt19937_64 is fully specified by the standard, and
// the range reductions below are ours, so a seeded run draws the same numbers
// with any standard library.
class Generator {
public:
    Generator() : _engine(std::random_device{}()) {}

    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    // Uniform in [0, n), n > 0; rejection keeps it unbiased.
    std::uint64_t Below(std::uint64_t n) {
        // Unsigned wraparound makes this 2^64 mod n, the number of words to reject so that the
        // rest divide evenly. For n = 3 it is 1: only x = 0 is redrawn. For a power of two it is 0
        // and nothing is rejected.
        const std::uint64_t threshold = (0 - n) % n;
        for (;;) {
            const std::uint64_t x = _engine();
            if (x >= threshold) return x % n;
        }
    }

    // [0, 1) with 53 random bits.
    double NextDouble() { return static_cast<double>(_engine() >> 11) * 0x1p-53; }

private:
    std::mt19937_64 _engine;
};

// Built on first use, so a draw made during static initialisation elsewhere still finds a
// constructed engine.
Generator& Random() {
    static Generator generator;
    return generator;
}

// The sphere caps take their disc direction from a stream of their own, so
// they leave the game's sequence alone.
Generator& DiscRandom() {
    static Generator generator;
    return generator;
}

// thetaDeg is the angle away from q's +Z axis: 0 gives the axis itself, 90 a point at right angles
// to it. Callers draw it from the main stream; only the turn around the axis is drawn here.
Engine::Vector3 PointOnCap(const Engine::Quaternion& q, float thetaDeg) {
    const float a = static_cast<float>(DiscRandom().NextDouble()) * 6.2831855f;
    const float theta = thetaDeg * 0.017453292f;
    const float s = Engine::Mathf::Sin(theta);
    return q * Engine::Vector3(Engine::Mathf::Cos(a) * s, Engine::Mathf::Sin(a) * s, Engine::Mathf::Cos(theta));
}

// Used as an exclusive bound, so the largest draw is 2147483646.
constexpr std::int64_t kIntMaxExclusive = std::numeric_limits<std::int32_t>::max();

// [min, max) in 64-bit, so the span of the whole int range fits.
std::int64_t Next(std::int64_t min, std::int64_t max) {
    // An empty range returns without consuming a draw, and keeps Below from dividing by zero.
    if (max <= min) return min;
    return min + static_cast<std::int64_t>(Random().Below(static_cast<std::uint64_t>(max - min)));
}

}  // namespace

void RandomHelper::SetSeed(std::uint64_t seed) {
    Random().Seed(seed);
    // The changed seed keeps the disc stream from repeating the main stream's words.
    DiscRandom().Seed(seed ^ 0x9E3779B97F4A7C15ull);
}

float RandomHelper::Float(float x) { return static_cast<float>(Random().NextDouble()) * x; }

float RandomHelper::FloatFull(float x) {
    const auto k = Next(0, kIntMaxExclusive);
    // A float holds 24 significant bits, so the highest k round up to 2^31 and the product reaches
    // x.
    return static_cast<float>(k) * 0x1p-31f * x;
}

float RandomHelper::Sign() { return Next(0, 2) != 0 ? 1.0f : -1.0f; }

int RandomHelper::SignInt() { return Next(0, 2) != 0 ? 1 : -1; }

int RandomHelper::Int(int max) {
    if (max < 0) throw Engine::ArgumentOutOfRangeError("max must not be negative.", "max");
    return static_cast<int>(Next(0, max));
}

int RandomHelper::Int() { return static_cast<int>(Next(0, kIntMaxExclusive)); }

int RandomHelper::Int(int min, int max) {
    if (max < min) throw Engine::ArgumentOutOfRangeError("min must not be greater than max.", "min");
    return static_cast<int>(Next(min, max));
}

std::uint32_t RandomHelper::UInt() {
    // 30 high bits and 2 low bits from two draws cover all 32 bits; h = 1 and l = 3 give 7.
    const auto h = static_cast<std::uint32_t>(Next(0, std::int64_t{1} << 30));
    const auto l = static_cast<std::uint32_t>(Next(0, 4));
    return (h << 2) | l;
}

std::int64_t RandomHelper::Long() {
    // Seeded from random_device, so the result ignores SetSeed and the shared stream does not
    // advance.
    Generator once;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= once.Below(256) << (8 * i);
    return static_cast<std::int64_t>(v);
}

int RandomHelper::Range(int min, int max) {
    if (min > max) throw Engine::ArgumentOutOfRangeError("min must not be greater than max.", "min");
    return static_cast<int>(Next(min, max));
}

int RandomHelper::RangeFull(int min, int max) {
    // The span as the 32-bit difference, as the seeded generator computes it.
    const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    // For 1 to 4 the product runs from 0 to 3: up to 0.5 gives 1, while 2 owns the full width
    // between 0.5 and 1.5. Swapped bounds give a negative span and still land between the two.
    const float r = Engine::Mathf::RoundHalfEven(FloatFull(1.0f) * static_cast<float>(span));
    return Engine::Mathf::TruncToInt(r + static_cast<float>(min));
}

Engine::Vector2 RandomHelper::Direction(float length) {
    const float a = Float(6.2831855f);
    return {Engine::Mathf::Cos(a) * length, Engine::Mathf::Sin(a) * length};
}

Engine::Vector3 RandomHelper::Direction2D(float length, float z) {
    const Engine::Vector2 d = Direction(length);
    return {d.x, d.y, z};
}

Engine::Vector2 RandomHelper::PointInRect(float minX, float minY, float maxX, float maxY) {
    // x is drawn before y; swapping the two lines would change seeded results.
    const float x = RangeFull(minX, maxX);
    const float y = RangeFull(minY, maxY);
    return {x, y};
}

Engine::Vector2 RandomHelper::GetPointInsideCircle(float radius) {
    // The square root spreads points evenly over the area: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the disc.
    const float s = Engine::Mathf::Sqrt(Float(1.0f));
    const float a = Float(1.0f) * 3.1415927f * 2.0f;
    return {s * radius * Engine::Mathf::Cos(a), s * radius * Engine::Mathf::Sin(a)};
}

Engine::Vector2 RandomHelper::GetPointInsideRing(float radiusInner, float radiusOuter) {
    const float s = Engine::Mathf::Sqrt(Float(1.0f));
    const float a = Float(1.0f) * 3.1415927f * 2.0f;
    // With radii 2 and 4, a draw of 0.25 gives s = 0.5 and r = 3.
    const float r = (radiusOuter - radiusInner) * s + radiusInner;
    return {Engine::Mathf::Cos(a) * r, Engine::Mathf::Sin(a) * r};
}

Engine::Vector2 RandomHelper::GetPointOnCircleSector(Engine::Vector2 sectorDirection, float sectorLengthDegrees,
                                                     float circleRadius) {
    // Only the angle of sectorDirection matters, not its length. A sectorLengthDegrees of 30
    // covers 60 degrees in total, both edges included.
    const float a = Math::VectorExtensions::AngleRadians(sectorDirection) +
                    RangeFull(-sectorLengthDegrees, sectorLengthDegrees) * 0.017453292f;
    return {Engine::Mathf::Cos(a) * circleRadius, Engine::Mathf::Sin(a) * circleRadius};
}

Engine::Vector2 RandomHelper::GetPointInsideCircleSector(Engine::Vector2 sectorDirection, float sectorLengthDegrees,
                                                         float circleRadius) {
    const float s = Engine::Mathf::Sqrt(Float(1.0f));
    return GetPointOnCircleSector(sectorDirection, sectorLengthDegrees, s * circleRadius);
}

Engine::Vector3 RandomHelper::GetPointOnUnitSphereCap(const Engine::Quaternion& targetDirection, float angleDeg) {
    return PointOnCap(targetDirection, Float(angleDeg));
}

Engine::Vector3 RandomHelper::GetPointOnUnitSphereCap(const Engine::Vector3& targetDirection, float angleDeg) {
    return GetPointOnUnitSphereCap(Engine::Quaternion::LookRotation(targetDirection), angleDeg);
}

Engine::Vector3 RandomHelper::GetPointOnUnitSphereCapRange(const Engine::Quaternion& targetDirection,
                                                           float outerAngleDeg, float innerAngleDeg) {
    const float outer = Engine::Mathf::Clamp(outerAngleDeg, 0.0f, 180.0f);
    // Clamped against the already clamped outer angle, so an inner angle of 50 with an outer of 30
    // becomes 30 and the point lies on the outer edge.
    const float inner = Engine::Mathf::Clamp(innerAngleDeg, 0.0f, outer);
    return PointOnCap(targetDirection, RangeFull(inner, outer));
}

Engine::Vector3 RandomHelper::GetPointOnUnitSphereCapRange(const Engine::Vector3& targetDirection,
                                                           float outerAngleDeg, float innerAngleDeg) {
    return GetPointOnUnitSphereCapRange(Engine::Quaternion::LookRotation(targetDirection), outerAngleDeg,
                                        innerAngleDeg);
}

// The caller supplies the total. With weights 1 and 3 and a total of 4, r = 2.5 passes the first
// sum, 1, and stops at index 1. A total above the real sum can end in -1.
int RandomHelper::RandomIndexWeighted(std::span<const float> weights, float totalWeight) {
    const float r = Float(totalWeight);
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) return static_cast<int>(i);
    }
    return -1;
}

int RandomHelper::GetWeightedRandomElementIndex(std::span<const int> weights) {
    int total = 0;
    for (const int w : weights) {
        if (__builtin_add_overflow(total, w, &total)) {
            throw Engine::ArgumentError("The sum of the weights overflows.", "weights");
        }
    }
    // A negative total (negative entries outweighing the rest) would make the
    // draw's range empty; it draws 0 instead, so the pick still succeeds.
    const std::int64_t r = total >= 0 ? Next(0, std::int64_t{total} + 1) : 0;
    // 64-bit because skipping negative entries lets this sum outgrow total: -1000000000,
    // 1000000000, 2000000000 total 2000000000, yet the positive entries add up to 3000000000.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Without the skip, r = 0 could pick a leading zero weight. For 2, 0, 3, r runs from 0 to
        // 5: 0 to 2 pick index 0, 3 to 5 pick index 2.
        if (weights[i] < 1) continue;
        sum += weights[i];
        if (sum >= r) return static_cast<int>(i);
    }
    // Reached only when no entry is positive, which includes an empty list.
    return -1;
}

int RandomHelper::GetWeightedRandomElementIndex(std::span<const float> weights) {
    float total = 0.0f;
    for (const float w : weights) total += w;
    const float r = RangeFull(0.0f, total);
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Written negated so that NaN is skipped too. A NaN weight also makes r NaN, so no
        // comparison succeeds and the result is -1.
        if (!(weights[i] > 0.0f)) continue;
        sum += weights[i];
        if (r <= sum) return static_cast<int>(i);
    }
    return -1;
}

std::string RandomHelper::RandomString(int length, std::string_view chars) {
    if (length < 0) throw Engine::ArgumentOutOfRangeError("length must not be negative.", "length");
    // A length of 0 needs no characters and returns an empty string. Otherwise Int(0) would return
    // 0 and index past an empty view.
    if (length > 0 && chars.empty()) {
        throw Engine::ArgumentError("RandomString needs at least one character to draw from.", "chars");
    }
    std::string s(static_cast<std::size_t>(length), '\0');
    // Repeated characters raise their own odds: from "aab", a comes up two times in three.
    for (auto& c : s) c = chars[static_cast<std::size_t>(Int(static_cast<int>(chars.size())))];
    return s;
}

}  // namespace Framework::Utils
