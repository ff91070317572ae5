#pragma once
// Numbers to and from bytes at a position of a buffer the caller owns, so a
// binary header is built and read without allocating; bytes to and from
// hexadecimal text through lookup tables. Everything is little-endian.
//
// Readers and writers check the position: when index plus the value's size
// does not fit in the buffer they return false and touch nothing, so a length
// read from a damaged file can never read or write past the buffer.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Guid.h"

namespace Framework {

class BitConverterNoAlloc {
public:
    using Bytes = std::span<const std::uint8_t>;
    using MutableBytes = std::span<std::uint8_t>;

    static bool ToInt16(Bytes buffer, int index, std::int16_t& value);
    static bool ToUInt16(Bytes buffer, int index, std::uint16_t& value);
    static bool ToInt32(Bytes buffer, int index, std::int32_t& value);
    static bool ToUInt32(Bytes buffer, int index, std::uint32_t& value);
    static bool ToInt64(Bytes buffer, int index, std::int64_t& value);
    static bool ToUInt64(Bytes buffer, int index, std::uint64_t& value);
    // The bit pattern as stored: NaN payloads and -0 come back unchanged.
    static bool ToSingle(Bytes buffer, int index, float& value);
    static bool ToDouble(Bytes buffer, int index, double& value);
    // Also false for a sign-and-scale word no decimal can have.
    static bool ToDecimal(Bytes buffer, int index, Engine::Decimal& value);
    static bool ToGuid(Bytes buffer, int index, Engine::Guid& value);

    static bool GetBytes(MutableBytes buffer, int index, std::int16_t value);
    static bool GetBytes(MutableBytes buffer, int index, std::uint16_t value);
    static bool GetBytes(MutableBytes buffer, int index, std::int32_t value);
    static bool GetBytes(MutableBytes buffer, int index, std::uint32_t value);
    static bool GetBytes(MutableBytes buffer, int index, std::int64_t value);
    static bool GetBytes(MutableBytes buffer, int index, std::uint64_t value);
    static bool GetBytes(MutableBytes buffer, int index, float value);
    static bool GetBytes(MutableBytes buffer, int index, double value);
    static bool GetBytes(MutableBytes buffer, int index, const Engine::Decimal& value);
    static bool GetBytes(MutableBytes buffer, int index, const Engine::Guid& value);

    // Two digits per byte, high nibble first.
    static std::string BytesToHexString(Bytes bytes, bool lowerCaseHexChars);
    // Pairs of digits of either case. ArgumentError "Hex string must have an
    // even length." or "Expected a hex character, got 'c' at string index 'i'.".
    static std::vector<std::uint8_t> HexStringToBytes(std::string_view hex);

    // For byte b: the first digit's code in the low 16 bits, the second's in the high 16.
    static std::array<std::uint32_t, 256> CreateByteToHexLookup(bool upperCase);
    static const std::array<std::uint32_t, 256>& ByteToHexCharLookupLowerCase();
    static const std::array<std::uint32_t, 256>& ByteToHexCharLookupUpperCase();
    // 0-15 for hexadecimal digits of either case, 255 for anything else.
    static const std::array<std::uint8_t, 256>& HexToByteLookup();
};

}  // namespace Framework
