/*
 * Turns the generator's unit draw into integers within a bound or between two ends. Each method
 * here takes one draw, so the order of calls decides which value a caller gets from a given seed.
 */
#include "framework/utils/PseudoRandom.h"

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"

namespace Framework::Utils {

namespace {

// max - min as the 32-bit difference (wrapping), then single precision.
float SpanAsFloat(int min, int max) {
    const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    return static_cast<float>(span);
}

int WrappingAdd(int a, std::int64_t b) {
    // Added as unsigned, because signed overflow is undefined in C++.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

std::uint32_t PseudoRandom::UInt(int max) {
    const float product = Unit() * static_cast<float>(max);
    return static_cast<std::uint32_t>(Engine::Mathf::TruncToInt64(product));
}

int PseudoRandom::Int(int max) {
    const float product = Unit() * static_cast<float>(max);
    const std::int64_t v = Engine::Mathf::TruncToInt64(product);
    if (v < 0) throw Engine::ArgumentOutOfRangeError("PseudoRandom.Int needs a max of at least 0.", "max");
    // u == 1 with a max beyond 2^24 rounds the product up past max: keep it at max.
    return v > max ? max : static_cast<int>(v);
}

// A count of 0 still returns 0, so the caller must check for an empty list before indexing.
int PseudoRandom::Index(int count) {
    const int i = Int(count);
    return i >= count && count > 0 ? count - 1 : i;
}

int PseudoRandom::Range(int min, int max) {
    return WrappingAdd(min, Engine::Mathf::TruncToInt64(Unit() * SpanAsFloat(min, max)));
}

// For 1 to 3 the scaled draw runs over 0..2: 1 and 3 each catch a quarter of it, 2 catches half.
int PseudoRandom::RangeFull(int min, int max) {
    const float r = Engine::Mathf::RoundHalfEven(Unit() * SpanAsFloat(min, max));
    return Engine::Mathf::TruncToInt(r + static_cast<float>(min));
}

}  // namespace Framework::Utils
