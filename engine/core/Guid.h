#pragma once
// Storage-only 128-bit records: a unique identifier and a decimal number.
// They carry their byte layouts and equality, nothing else; no game code
// computes with them.
#include <array>
#include <cstdint>

namespace Engine {

// Stored in the standard 16-byte order: the 4-byte group, then two 2-byte
// groups, each little-endian, then the last 8 bytes as they are.
struct Guid {
    std::uint32_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::array<std::uint8_t, 8> d{};

    static constexpr Guid Empty() { return {}; }
    constexpr bool IsEmpty() const { return *this == Empty(); }

    constexpr void WriteBytes(std::uint8_t* out) const {
        for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(a >> (8 * i));
        out[4] = static_cast<std::uint8_t>(b);
        out[5] = static_cast<std::uint8_t>(b >> 8);
        out[6] = static_cast<std::uint8_t>(c);
        out[7] = static_cast<std::uint8_t>(c >> 8);
        for (std::size_t i = 0; i < 8; ++i) out[8 + i] = d[i];
    }
    static constexpr Guid ReadBytes(const std::uint8_t* in) {
        Guid g;
        for (int i = 0; i < 4; ++i) g.a |= static_cast<std::uint32_t>(in[i]) << (8 * i);
        g.b = static_cast<std::uint16_t>(in[4] | (in[5] << 8));
        g.c = static_cast<std::uint16_t>(in[6] | (in[7] << 8));
        for (std::size_t i = 0; i < 8; ++i) g.d[i] = in[8 + i];
        return g;
    }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// A 96-bit integer with a sign and a power-of-ten scale (0..28). Stored as
// four little-endian 32-bit words in the order flags (sign and scale), high,
// low, middle. Equality compares the stored representation, so 1.0 and 1.00
// differ.
struct Decimal {
    std::uint32_t flags = 0;  // bits 16-23 scale, bit 31 sign, the rest zero
    std::uint32_t hi = 0;
    std::uint32_t lo = 0;
    std::uint32_t mid = 0;

    static constexpr std::uint32_t SignMask = 0x8000'0000u;
    static constexpr std::uint32_t ScaleMask = 0x00FF'0000u;
    static constexpr int ScaleShift = 16;
    static constexpr int MaxScale = 28;

    constexpr bool IsNegative() const { return (flags & SignMask) != 0; }
    constexpr int Scale() const { return static_cast<int>((flags & ScaleMask) >> ScaleShift); }
    // Bytes from outside must pass this before the value is trusted.
    constexpr bool IsValid() const { return (flags & ~(SignMask | ScaleMask)) == 0 && Scale() <= MaxScale; }

    constexpr void WriteBytes(std::uint8_t* out) const {
        const std::uint32_t words[4] = {flags, hi, lo, mid};
        for (int w = 0; w < 4; ++w)
            for (int i = 0; i < 4; ++i) out[w * 4 + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
    }
    static constexpr Decimal ReadBytes(const std::uint8_t* in) {
        std::uint32_t words[4] = {0, 0, 0, 0};
        for (int w = 0; w < 4; ++w)
            for (int i = 0; i < 4; ++i) words[w] |= static_cast<std::uint32_t>(in[w * 4 + i]) << (8 * i);
        return {words[0], words[1], words[2], words[3]};
    }

    friend constexpr bool operator==(const Decimal&, const Decimal&) = default;
};

}  // namespace Engine
