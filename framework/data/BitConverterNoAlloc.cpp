/*
 * Converts fixed-size values to and from bytes at an index in a caller's buffer, and byte runs to
 * and from hexadecimal text. The buffer functions depend on one bounds test, Fits, which runs
 * before the first byte is touched and makes them return false when it fails. Signed integers and
 * floating-point values travel as the unsigned integer of the same width, so their byte order is
 * settled in ReadLittle and WriteLittle alone. The hex functions work from lookup tables built on
 * first use, and the parser throws on bad text instead of returning false.
 */
#include "framework/data/BitConverterNoAlloc.h"

#include <bit>
#include <cstddef>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"

namespace Framework {

namespace {

bool Fits(std::size_t bufferSize, int index, std::size_t size) {
    // The index is compared with the size before the subtraction, which would otherwise wrap to a
    // huge unsigned number. With 5 bytes, a 4-byte value fits at index 1 (5 - 1 = 4) but not at 2
    // (3 left).
    return index >= 0 && static_cast<std::size_t>(index) <= bufferSize && bufferSize - static_cast<std::size_t>(index) >= size;
}

template <typename U>
bool ReadLittle(BitConverterNoAlloc::Bytes buffer, int index, U& value) {
    if (!Fits(buffer.size(), index, sizeof(U))) return false;
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        // Each byte is widened to U before the shift, since a 64-bit value needs shifts of up to
        // 56, more than an int can take. Bytes 34 12 give 0x34 | 0x1200 = 0x1234.
        v = static_cast<U>(v | static_cast<U>(static_cast<U>(buffer[static_cast<std::size_t>(index) + i]) << (8 * i)));
    }
    value = v;
    return true;
}

template <typename U>
bool WriteLittle(BitConverterNoAlloc::MutableBytes buffer, int index, U value) {
    if (!Fits(buffer.size(), index, sizeof(U))) return false;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        buffer[static_cast<std::size_t>(index) + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return true;
}

template <typename Signed, typename Unsigned>
bool ReadSigned(BitConverterNoAlloc::Bytes buffer, int index, Signed& value) {
    Unsigned u = 0;
    if (!ReadLittle(buffer, index, u)) return false;
    // The conversion keeps the bits, so 0xFFFFFFFF becomes -1.
    value = static_cast<Signed>(u);
    return true;
}

// One UTF-8 character starting at a byte, for the error message.
std::string_view CharacterAt(std::string_view text, std::size_t at) {
    // Plain char may be signed; without the cast 0xC3 would be negative and fall below every
    // threshold.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t len = 1;
    if (lead >= 0xF0) {
        len = 4;
    } else if (lead >= 0xE0) {
        len = 3;
    } else if (lead >= 0xC0) {
        len = 2;
    }
    // substr stops at the end of the text, so a character cut short yields just the bytes that are
    // there. A stray continuation byte (0x80 to 0xBF) counts as one byte.
    return text.substr(at, len);
}

}  // namespace

bool BitConverterNoAlloc::ToInt16(Bytes b, int i, std::int16_t& v) { return ReadSigned<std::int16_t, std::uint16_t>(b, i, v); }
bool BitConverterNoAlloc::ToUInt16(Bytes b, int i, std::uint16_t& v) { return ReadLittle(b, i, v); }
bool BitConverterNoAlloc::ToInt32(Bytes b, int i, std::int32_t& v) { return ReadSigned<std::int32_t, std::uint32_t>(b, i, v); }
bool BitConverterNoAlloc::ToUInt32(Bytes b, int i, std::uint32_t& v) { return ReadLittle(b, i, v); }
bool BitConverterNoAlloc::ToInt64(Bytes b, int i, std::int64_t& v) { return ReadSigned<std::int64_t, std::uint64_t>(b, i, v); }
bool BitConverterNoAlloc::ToUInt64(Bytes b, int i, std::uint64_t& v) { return ReadLittle(b, i, v); }

bool BitConverterNoAlloc::ToSingle(Bytes b, int i, float& v) {
    std::uint32_t bits = 0;
    if (!ReadLittle(b, i, bits)) return false;
    v = std::bit_cast<float>(bits);
    return true;
}

bool BitConverterNoAlloc::ToDouble(Bytes b, int i, double& v) {
    std::uint64_t bits = 0;
    if (!ReadLittle(b, i, bits)) return false;
    v = std::bit_cast<double>(bits);
    return true;
}

bool BitConverterNoAlloc::ToDecimal(Bytes b, int i, Engine::Decimal& v) {
    if (!Fits(b.size(), i, 16)) return false;
    const Engine::Decimal d = Engine::Decimal::ReadBytes(b.data() + i);
    // Decoding into a local first leaves v unchanged when the sixteen bytes are rejected.
    if (!d.IsValid()) return false;
    v = d;
    return true;
}

bool BitConverterNoAlloc::ToGuid(Bytes b, int i, Engine::Guid& v) {
    if (!Fits(b.size(), i, 16)) return false;
    v = Engine::Guid::ReadBytes(b.data() + i);
    return true;
}

// The argument's static type picks the overload and with it the number of bytes written: a plain
// int literal takes four, a std::uint16_t two.
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, std::int16_t v) { return WriteLittle(b, i, static_cast<std::uint16_t>(v)); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, std::uint16_t v) { return WriteLittle(b, i, v); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, std::int32_t v) { return WriteLittle(b, i, static_cast<std::uint32_t>(v)); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, std::uint32_t v) { return WriteLittle(b, i, v); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, std::int64_t v) { return WriteLittle(b, i, static_cast<std::uint64_t>(v)); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, std::uint64_t v) { return WriteLittle(b, i, v); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, float v) { return WriteLittle(b, i, std::bit_cast<std::uint32_t>(v)); }
bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, double v) { return WriteLittle(b, i, std::bit_cast<std::uint64_t>(v)); }

bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, const Engine::Decimal& v) {
    if (!Fits(b.size(), i, 16)) return false;
    v.WriteBytes(b.data() + i);
    return true;
}

bool BitConverterNoAlloc::GetBytes(MutableBytes b, int i, const Engine::Guid& v) {
    if (!Fits(b.size(), i, 16)) return false;
    v.WriteBytes(b.data() + i);
    return true;
}

std::array<std::uint32_t, 256> BitConverterNoAlloc::CreateByteToHexLookup(bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        // For 0xAB in upper case this is 0x41 | (0x42 << 16) = 0x00420041.
        table[b] = static_cast<std::uint32_t>(digits[b >> 4]) | (static_cast<std::uint32_t>(digits[b & 15]) << 16);
    }
    return table;
}

const std::array<std::uint32_t, 256>& BitConverterNoAlloc::ByteToHexCharLookupLowerCase() {
    // A function-local static is initialised once, even when first calls run concurrently, and the
    // returned reference stays valid afterwards.
    static const auto table = CreateByteToHexLookup(false);
    return table;
}

const std::array<std::uint32_t, 256>& BitConverterNoAlloc::ByteToHexCharLookupUpperCase() {
    static const auto table = CreateByteToHexLookup(true);
    return table;
}

const std::array<std::uint8_t, 256>& BitConverterNoAlloc::HexToByteLookup() {
    static const auto table = [] {
        std::array<std::uint8_t, 256> t{};
        // The fill must come before the digits are entered. 255 can mark a non-digit because no
        // digit is worth more than 15.
        t.fill(255);
        for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<std::uint8_t>(c);
        for (int c = 0; c < 6; ++c) {
            t[static_cast<std::size_t>('a' + c)] = static_cast<std::uint8_t>(10 + c);
            t[static_cast<std::size_t>('A' + c)] = static_cast<std::uint8_t>(10 + c);
        }
        return t;
    }();
    return table;
}

std::string BitConverterNoAlloc::BytesToHexString(Bytes bytes, bool lowerCaseHexChars) {
    const auto& table = lowerCaseHexChars ? ByteToHexCharLookupLowerCase() : ByteToHexCharLookupUpperCase();
    std::string text(bytes.size() * 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint32_t entry = table[bytes[i]];
        text[2 * i] = static_cast<char>(entry & 0xFFFFu);
        text[2 * i + 1] = static_cast<char>(entry >> 16);
    }
    return text;
}

std::vector<std::uint8_t> BitConverterNoAlloc::HexStringToBytes(std::string_view hex) {
    // Tested before any digit, so odd-length text gets this error even if it also holds a bad
    // character, and 2 * i + 1 below stays in range.
    if (hex.size() % 2 != 0) throw Engine::ArgumentError("Hex string must have an even length.", "hex");
    const auto& lookup = HexToByteLookup();
    const auto digit = [&](std::size_t at) {
        // The cast keeps the table index within 0 to 255 for non-ASCII bytes.
        const std::uint8_t v = lookup[static_cast<unsigned char>(hex[at])];
        if (v == 255) {
            throw Engine::ArgumentError(
                Engine::Format("Expected a hex character, got '{0}' at string index '{1}'.", CharacterAt(hex, at), at),
                "hex");
        }
        return v;
    };
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The two digits are read in separate statements so that the leftmost bad character is the
        // one reported; inside one expression the order of the calls would be unspecified.
        const std::uint8_t high = digit(2 * i);
        const std::uint8_t low = digit(2 * i + 1);
        bytes[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return bytes;
}

}  // namespace Framework
