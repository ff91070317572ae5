#pragma once
// Time-scale stack, wall-clock seconds and duration texts for menus and
// timers. Main thread only: the stack and the text buffer are shared.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace Framework::Utils {

class TimeUtils {
public:
    // Pushes the current engine time scale, then sets the new one.
    static void PushTimeScale(float newTimeScale);
    // Restores the scale from before the matching push and returns it; an
    // empty stack logs an error and returns the current scale.
    static float PopTimeScale();

    // Whole UTC seconds since 0001-01-01 00:00:00.
    static std::int64_t GetTotalSecondsNow();
    // Seconds since the Unix epoch, rounded to the nearest (ties to even).
    static std::int64_t GetUnixTimestamp();
    // The same on the local clock reading: Unix time plus the local offset.
    static std::int64_t GetUnixTimestampLocal();

    // 1970-01-01 00:00:00, kind Utc.
    static Engine::DateTime GetEpochDateTime() { return Engine::DateTime::UnixEpoch(); }
    // The epoch plus timestamp seconds, kind Utc; outside years 1 to 9999 it
    // throws ArgumentOutOfRangeError.
    static Engine::DateTime FromUnixTime(std::int64_t timestamp) { return Engine::DateTime::FromUnixSeconds(timestamp); }
    // Rounded to the nearest second (ties to even); the kind is not considered.
    static std::int64_t ToUnixTime(const Engine::DateTime& date) { return date.ToUnixSeconds(); }
    // The largest positive unit of dateB - dateA: "3 days", "1 hours", ...;
    // "0 seconds" when nothing is positive.
    static std::string FormatTimeDifferenceInDays(const Engine::DateTime& dateA, const Engine::DateTime& dateB);

    // "01:15" for 75.9 s, "1:02:05" for 3725 s. Hours that are not shown are
    // dropped, not folded into the minutes.
    static std::string FormatTime(float seconds, std::string_view separator = ":", bool showHours = true,
                                  bool forceShowHour = false, bool showSecondsLeadingZero = true,
                                  bool showMinutesLeadingZero = true, bool showHoursLeadingZero = false,
                                  bool showSeconds = true);
    // "1h 2m 5s" for 3725 s, "1m 5s" for 65 s, "5s" for 5 s.
    static std::string FormatTimeHMS(float seconds, std::string_view secondsMarker = "s",
                                     std::string_view minutesMarker = "m", std::string_view hoursMarker = "h",
                                     bool showSecondsLeadingZero = false, bool showMinutesLeadingZero = false,
                                     bool showHours = true, bool forceShowMinutes = false,
                                     bool addInvisibleHoursToMinutes = true, bool forceShowHour = false,
                                     bool showHoursLeadingZero = false, std::string_view separator = " ",
                                     bool showSeconds = true);

    // For tests: the stack empties.
    static void ResetTimeScaleStack();
};

}  // namespace Framework::Utils
