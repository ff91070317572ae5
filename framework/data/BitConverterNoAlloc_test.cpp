/*
 * Checks the converter by round trips and by exact byte layouts, so that a mistake made alike in
 * reading and writing still shows up. Failure cases start from known values and confirm that they
 * survive. The hex cases also pin down the full error texts.
 */
#include "framework/data/BitConverterNoAlloc.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Errors.h"

namespace Framework {
namespace {

using B = BitConverterNoAlloc;
using Bytes = std::vector<std::uint8_t>;

TEST(BitConverterNoAlloc, IntegersRoundTripLittleEndian) {
    Bytes buf(8, 0xAA);
    // The literal 2 is an int, so four bytes are written; the 0xAA filler after them shows that
    // nothing beyond was touched.
    ASSERT_TRUE(B::GetBytes(buf, 0, 2));
    EXPECT_EQ(buf, (Bytes{0x02, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA}));
    std::int32_t i = 0;
    ASSERT_TRUE(B::ToInt32(buf, 0, i));
    EXPECT_EQ(i, 2);

    const Bytes ones{0xFF, 0xFF, 0xFF, 0xFF};
    std::uint32_t u = 0;
    ASSERT_TRUE(B::ToInt32(ones, 0, i));
    ASSERT_TRUE(B::ToUInt32(ones, 0, u));
    EXPECT_EQ(i, -1);
    EXPECT_EQ(u, 4294967295u);

    ASSERT_TRUE(B::GetBytes(buf, 0, std::int64_t{-2}));
    std::int64_t l = 0;
    ASSERT_TRUE(B::ToInt64(buf, 0, l));
    EXPECT_EQ(l, -2);
    // Index 6 is the last position where two bytes fit in eight.
    ASSERT_TRUE(B::GetBytes(buf, 6, std::uint16_t{0x1234}));
    EXPECT_EQ(buf[6], 0x34);
    EXPECT_EQ(buf[7], 0x12);
    std::int16_t s = 0;
    ASSERT_TRUE(B::ToInt16(buf, 6, s));
    EXPECT_EQ(s, 0x1234);
}

TEST(BitConverterNoAlloc, FloatsKeepTheirBitPatterns) {
    // Includes a NaN with payload bits. The results are compared as integers because NaN never
    // equals itself and -0.0f equals 0.0f.
    const float values[] = {-0.0f, 1.5f, std::bit_cast<float>(0x7FC12345u), std::numeric_limits<float>::infinity()};
    Bytes buf(4);
    for (const float v : values) {
        ASSERT_TRUE(B::GetBytes(buf, 0, v));
        float back = 0.0f;
        ASSERT_TRUE(B::ToSingle(buf, 0, back));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(v));
    }
    Bytes buf8(8);
    ASSERT_TRUE(B::GetBytes(buf8, 0, -0.0));
    double d = 1.0;
    ASSERT_TRUE(B::ToDouble(buf8, 0, d));
    EXPECT_TRUE(std::signbit(d));
}

TEST(BitConverterNoAlloc, PositionsOutsideTheBufferFailAndTouchNothing) {
    Bytes buf{1, 2, 3, 4, 5};
    std::int32_t i = 77;
    // Three bytes remain after index 2, one short of an int32.
    EXPECT_FALSE(B::ToInt32(buf, 2, i));
    EXPECT_FALSE(B::ToInt32(buf, -1, i));
    // The largest int would overflow a check that added the value's size to the index.
    EXPECT_FALSE(B::ToInt32(buf, 2147483647, i));
    EXPECT_FALSE(B::ToInt32({}, 0, i));
    EXPECT_EQ(i, 77);
    // Exactly four bytes remain here, so the boundary itself must succeed.
    EXPECT_TRUE(B::ToInt32(buf, 1, i));
    EXPECT_FALSE(B::GetBytes(buf, 2, 9));
    EXPECT_FALSE(B::GetBytes(buf, -3, 9));
    EXPECT_EQ(buf, (Bytes{1, 2, 3, 4, 5}));
    Engine::Guid g;
    EXPECT_FALSE(B::ToGuid(buf, 0, g));
    double d = 0;
    EXPECT_FALSE(B::ToDouble(buf, 0, d));
}

TEST(BitConverterNoAlloc, DecimalAndGuidLayouts) {
    Engine::Decimal dec{0x80020000u, 1, 2, 3};  // negative, scale 2
    Bytes buf(16);
    ASSERT_TRUE(B::GetBytes(buf, 0, dec));
    EXPECT_EQ(buf[0], 0x00);
    EXPECT_EQ(buf[2], 0x02);
    EXPECT_EQ(buf[3], 0x80);
    EXPECT_EQ(buf[4], 1);   // high word
    EXPECT_EQ(buf[8], 2);   // low word
    EXPECT_EQ(buf[12], 3);  // middle word
    Engine::Decimal back;
    ASSERT_TRUE(B::ToDecimal(buf, 0, back));
    EXPECT_EQ(back, dec);
    // Byte 1 holds bits 8 to 15 of the little-endian flags word, so this sets bit 8.
    buf[1] = 0x01;  // a flag bit no decimal has
    EXPECT_FALSE(B::ToDecimal(buf, 0, back));

    const Engine::Guid g{0x01020304u, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    ASSERT_TRUE(B::GetBytes(buf, 0, g));
    // The first three fields are stored least significant byte first, while the last eight bytes
    // keep their order.
    EXPECT_EQ(buf, (Bytes{4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16}));
    Engine::Guid gb;
    ASSERT_TRUE(B::ToGuid(buf, 0, gb));
    EXPECT_EQ(gb, g);
}

TEST(BitConverterNoAlloc, HexText) {
    const Bytes bytes{0x0A, 0xFF};
    EXPECT_EQ(B::BytesToHexString(bytes, true), "0aff");
    EXPECT_EQ(B::BytesToHexString(bytes, false), "0AFF");
    EXPECT_EQ(B::HexStringToBytes("0aff"), bytes);
    EXPECT_EQ(B::HexStringToBytes("0AFF"), bytes);
    EXPECT_TRUE(B::HexStringToBytes("").empty());
    EXPECT_EQ(B::ByteToHexCharLookupUpperCase()[0xAB], static_cast<std::uint32_t>('A') | (std::uint32_t{'B'} << 16));

    // Returns a marker text when nothing is thrown, so a missing exception shows up as a mismatch.
    const auto message = [](std::string_view text) {
        try {
            B::HexStringToBytes(text);
        } catch (const Engine::ArgumentError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message("abc"), "Hex string must have an even length.");
    // The reported index counts positions in the text, not decoded bytes: 'g' is at 2, though it
    // begins byte 1.
    EXPECT_EQ(message("00g0"), "Expected a hex character, got 'g' at string index '2'.");
    EXPECT_EQ(message("0x00"), "Expected a hex character, got 'x' at string index '1'.");
    // The two bytes form one UTF-8 character, and the message must quote both rather than half of
    // it.
    EXPECT_EQ(message("00\xC3\xA9"), "Expected a hex character, got '\xC3\xA9' at string index '2'.");
}

}  // namespace
}  // namespace Framework
