/*
 * Saves and restores the engine's time scale, reads the wall clock as whole seconds and turns
 * durations into text. A push stores the scale in force before it sets the new one, so pushes and
 * pops must pair up in nested order. Both duration formatters split the seconds by truncation into
 * hours, minutes and a rest, and build their text in one static buffer. The stack and that buffer
 * are shared without a lock, so calls using them must not overlap between threads.
 */
#include "framework/utils/TimeUtils.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "framework/utils/StringBuilderExtensions.h"

namespace Framework::Utils {

namespace {

// Holds the scales that were replaced, not the ones pushed; the scale in force is kept by the
// engine alone.
std::vector<float>& TimeScaleStack() {
    static std::vector<float> stack;
    return stack;
}

// One buffer for both duration formatters; each call clears it first.
std::string& TempStringBuilder() {
    static std::string buffer;
    // The reference handed out is good only until the next call, which empties the same buffer.
    buffer.clear();
    return buffer;
}

// Rounds to the nearest second, with ties going to the even one: 1500 gives 2, and so does 2500.
std::int64_t SecondsRoundedHalfEven(std::int64_t milliseconds) {
    std::int64_t q = milliseconds / 1000;
    std::int64_t r = milliseconds % 1000;
    // Division truncates towards zero, so a negative input is moved to the second below. For
    // -1500, q goes from -1 to -2 and r from -500 to 500; the tie then stays at the even -2.
    if (r < 0) {
        r += 1000;
        --q;
    }
    if (r > 500 || (r == 500 && (q & 1) != 0)) ++q;
    return q;
}

}  // namespace

void TimeUtils::PushTimeScale(float newTimeScale) {
    // Must come before the new scale is set, or the old one would be lost.
    TimeScaleStack().push_back(Engine::Time::TimeScale());
    Engine::Time::SetTimeScale(newTimeScale);
}

float TimeUtils::PopTimeScale() {
    auto& stack = TimeScaleStack();
    if (stack.empty()) {
        Engine::Log::Error("Time scale stack is empty. Do PushTimeScale first!");
        // The scale is left as it is, so a surplus pop changes nothing.
        return Engine::Time::TimeScale();
    }
    const float scale = stack.back();
    stack.pop_back();
    Engine::Time::SetTimeScale(scale);
    return scale;
}

// Forgets the saved scales without applying one; the current scale stays in force.
void TimeUtils::ResetTimeScaleStack() { TimeScaleStack().clear(); }

std::int64_t TimeUtils::GetTotalSecondsNow() { return Engine::WallClock::UtcSecondsSinceYearOne(); }

std::int64_t TimeUtils::GetUnixTimestamp() {
    return SecondsRoundedHalfEven(Engine::WallClock::UtcUnixMilliseconds());
}

std::int64_t TimeUtils::GetUnixTimestampLocal() {
    // Widened to 64 bits before the multiplication, so the offset cannot overflow an int.
    const std::int64_t offsetMs = std::int64_t{Engine::WallClock::Current().LocalOffsetSeconds()} * 1000;
    return SecondsRoundedHalfEven(Engine::WallClock::UtcUnixMilliseconds() + offsetMs);
}

std::string TimeUtils::FormatTimeDifferenceInDays(const Engine::DateTime& dateA, const Engine::DateTime& dateB) {
    const Engine::TimeSpan span = dateB - dateA;
    const struct {
        int figure;
        const char* unit;
    } parts[] = {{span.Days(), " days"}, {span.Hours(), " hours"}, {span.Minutes(), " minutes"}, {span.Seconds(), " seconds"}};
    // Goes from the largest unit down and stops at the first figure above zero, so 1 hour 30
    // minutes gives "1 hours". A negative span has no such figure and ends as "0 seconds".
    for (const auto& part : parts) {
        if (part.figure > 0) {
            std::string s;
            StringBuilderExtensions::AppendNoAlloc(s, part.figure);
            return s.append(part.unit);
        }
    }
    return "0 seconds";
}

std::string TimeUtils::FormatTime(float seconds, std::string_view separator, bool showHours, bool forceShowHour,
                                  bool showSecondsLeadingZero, bool showMinutesLeadingZero, bool showHoursLeadingZero,
                                  bool showSeconds) {
    namespace Mathf = Engine::Mathf;
    std::string& sb = TempStringBuilder();
    // Each step takes whole units off the rest: 3725 gives h = 1 and r = 125, then m = 2, leaving
    // 5 seconds.
    const int h = Mathf::TruncToInt(seconds / 3600.0f);
    const float r = seconds - static_cast<float>(h) * 3600.0f;
    const int m = Mathf::TruncToInt(r / 60.0f);
    if (showHours && (forceShowHour || h != 0)) {
        if (h <= 9 && showHoursLeadingZero) sb.push_back('0');
        StringBuilderExtensions::AppendNoAlloc(sb, h);
        sb.append(separator);
    }
    if (m <= 9 && showMinutesLeadingZero) sb.push_back('0');
    StringBuilderExtensions::AppendNoAlloc(sb, m);
    if (showSeconds) {
        sb.append(separator);
        const float s = r - static_cast<float>(m) * 60.0f;
        if (s < 10.0f && showSecondsLeadingZero) sb.push_back('0');
        StringBuilderExtensions::AppendNoAlloc(sb, Mathf::TruncToInt(s));
    }
    // Returns a copy, so the next call can reuse the buffer without touching this result.
    return sb;
}

std::string TimeUtils::FormatTimeHMS(float seconds, std::string_view secondsMarker, std::string_view minutesMarker,
                                     std::string_view hoursMarker, bool showSecondsLeadingZero,
                                     bool showMinutesLeadingZero, bool showHours, bool forceShowMinutes,
                                     bool addInvisibleHoursToMinutes, bool forceShowHour, bool showHoursLeadingZero,
                                     std::string_view separator, bool showSeconds) {
    namespace Mathf = Engine::Mathf;
    std::string& sb = TempStringBuilder();
    const int h = Mathf::TruncToInt(seconds / 3600.0f);
    const float r = seconds - static_cast<float>(h) * 3600.0f;
    const int m = Mathf::TruncToInt(r / 60.0f);
    bool wroteHours = false;
    bool wroteMinutes = false;
    // The minutes to show are kept apart from m, because the seconds below are still worked out
    // from m after hours have been folded in.
    int e = m;
    if (showHours) {
        if (forceShowHour || h != 0) {
            if (h <= 9 && showHoursLeadingZero) sb.push_back('0');
            StringBuilderExtensions::AppendNoAlloc(sb, h);
            sb.append(hoursMarker);
            wroteHours = true;
        }
    } else if (addInvisibleHoursToMinutes) {
        // In 64 bits: a huge duration saturates instead of overflowing.
        e = static_cast<int>(Engine::Mathf::Clamp(std::int64_t{m} + 60 * std::int64_t{h}, std::int64_t{INT32_MIN},
                                                  std::int64_t{INT32_MAX}));
    }
    // Minutes follow hours even when they are zero, so 3605 seconds give "1h 0m 5s" with hours
    // shown, while 5 seconds give just "5s".
    if (h > 0 || e > 0 || forceShowMinutes) {
        if (wroteHours) sb.append(separator);
        if (e <= 9 && showMinutesLeadingZero) sb.push_back('0');
        StringBuilderExtensions::AppendNoAlloc(sb, e);
        sb.append(minutesMarker);
        wroteMinutes = true;
    }
    if (showSeconds) {
        // A separator goes only between parts, so the text never starts with one.
        if (wroteHours || wroteMinutes) sb.append(separator);
        const float s = r - static_cast<float>(m) * 60.0f;
        if (s < 10.0f && showSecondsLeadingZero) sb.push_back('0');
        StringBuilderExtensions::AppendNoAlloc(sb, Mathf::TruncToInt(s));
        sb.append(secondsMarker);
    }
    return sb;
}

}  // namespace Framework::Utils
