#pragma once
// The texts the shell formats through TermService::Format, each with the
// number of positional arguments its callers pass. Callers use these
// constants rather than writing the braces themselves, so the table test
// (TermTables_test.cpp) sees every formatted text the code reads:
//
//   TermService::Format(TermFormats::kBestLength, best)   // "Your best length: 42"
#include <array>
#include <string_view>

namespace Shell::TermFormats {

struct FormattedText {
    std::string_view text;
    int arguments = 0;
};

// The main menu's best length: one argument, the length.
inline constexpr std::string_view kBestLength = "{YOUR_BEST_LENGTH}";
// The game-over menu's final length: one argument, the length.
inline constexpr std::string_view kFinalLength = "{YOUR_FINAL_LENGTH}";
// The montage hint after the settings prompt: one argument, the translated
// "enable" or "disable" word.
inline constexpr std::string_view kKraxEffectsHint = "{KRAX_EFFECTS_HINT}";
// The question before a skin's rewarded video: videos watched, videos needed.
inline constexpr std::string_view kAskWatchRewardedForSkin = "{ASK_WATCH_REWARDED_FOR_SKIN}";

// A daily-reward cell's day: one argument, the day number from 1.
inline constexpr std::string_view kRewardDayNumber = "{Reward day number}";

inline constexpr std::array<FormattedText, 5> kAll{{
    {kBestLength, 1},
    {kFinalLength, 1},
    {kKraxEffectsHint, 1},
    {kAskWatchRewardedForSkin, 2},
    {kRewardDayNumber, 1},
}};

}  // namespace Shell::TermFormats
