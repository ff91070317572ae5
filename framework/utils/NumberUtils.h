#pragma once
// Number wording and rounding for menus and popups.
#include <string>
#include <string_view>

namespace Framework::Utils {

class NumberUtils {
public:
    // Russian-style counting: 1, 21 take the nominative; 2-4, 22 the genitive
    // singular; 0, 5-20, 25 the genitive plural. The forms carry their own
    // leading space.
    static std::string GetNumericCase(int number, std::string_view nominative = " голос",
                                      std::string_view genitiveSingular = " голоса",
                                      std::string_view genitivePlural = " голосов", bool showNumber = true);
    // The form alone, by the same rule, without building a text.
    static std::string_view GetNumericCaseForm(int number, std::string_view nominative,
                                               std::string_view genitiveSingular, std::string_view genitivePlural);
    // Rounded to a multiple of 1 / factor; exact halves go to the even neighbour.
    static float NumberToFixed(float number, int factor = 100);
    // Halves away from zero.
    static float RoundToNearestMultiple(float value, float factor);
    static float FloorToNearestMultiple(float value, float factor);
    // Groups of three digits with ",", "." before the decimals, rounded half
    // away from zero: 1234567.891 with 2 places is "1,234,567.89".
    static std::string SplitNumberThousands(double value, int decimalPlaces = 0);
};

}  // namespace Framework::Utils
