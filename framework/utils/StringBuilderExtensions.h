#pragma once
// Numbers appended to a text buffer digit by digit, without intermediate
// texts: the field is reserved with the pad character and overwritten in
// place, so a buffer with room to spare allocates nothing (HUD counters and
// timers run this every frame).
#include <cstdint>
#include <string>

class StringBuilderExtensions {
public:
    static constexpr const char* digits = "0123456789ABCDEF";
    static constexpr std::uint32_t defaultDecimalPlaces = 5;
    static constexpr char defaultPadChar = '0';

    // Right-aligned in max(padAmount, digit count) characters; base 2 to 16
    // (ArgumentOutOfRangeError otherwise).
    static std::string& AppendNoAlloc(std::string& sb, std::uint32_t value, std::uint32_t padAmount = 0,
                                      char padChar = defaultPadChar, std::uint32_t baseVal = 10);
    // "-" comes before the padding: -5 padded to 3 is "-005".
    static std::string& AppendNoAlloc(std::string& sb, std::int32_t value, std::uint32_t padAmount = 0,
                                      char padChar = defaultPadChar, std::uint32_t baseVal = 10);
    // decimalPlaces 0 rounds halves away from zero. Otherwise the integer part
    // (padded) and the rounded fraction; a fraction that rounds up to a whole
    // carries into the integer part (1.999 to 2 places is "2.00"), and values
    // between -1 and 0 keep their sign. Beyond 9 places the digits are zeros.
    static std::string& AppendNoAlloc(std::string& sb, float value, std::uint32_t decimalPlaces = defaultDecimalPlaces,
                                      std::uint32_t padAmount = 0, char padChar = defaultPadChar);
};
