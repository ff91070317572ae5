/*
 * Counts vibration requests by preset in one process-wide state, which Play adds to and the count
 * getters read.
 */
#include "engine/platform/Haptics.h"

#include <array>

#include "engine/core/Log.h"

namespace Engine {

namespace {

struct State {
    bool enabled = true;
    bool announced = false;
    std::array<std::size_t, 3> counts{};
};

State& S() {
    static State s;
    return s;
}

std::size_t IndexOf(HapticPreset preset) {
    const auto i = static_cast<std::size_t>(preset);
    // A value outside the enum is counted as Light, which keeps the index within the array.
    return i < 3 ? i : 0;
}

}  // namespace

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Light: return "Light";
        case HapticPreset::Medium: return "Medium";
        case HapticPreset::Heavy: return "Heavy";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

void Haptics::Play(HapticPreset preset) {
    State& s = S();
    if (!s.enabled) return;
    if (!s.announced) {
        s.announced = true;
        LogTag{"[Haptics] "}.Info("Stand-in for the phone's vibration: plays are counted, not felt");
    }
    ++s.counts[IndexOf(preset)];
}

void Haptics::SetEnabled(bool enabled) { S().enabled = enabled; }
bool Haptics::IsEnabled() { return S().enabled; }
std::size_t Haptics::PlayCount(HapticPreset preset) { return S().counts[IndexOf(preset)]; }

std::size_t Haptics::TotalPlayCount() {
    const auto& c = S().counts;
    return c[0] + c[1] + c[2];
}

void Haptics::Reset() {
    State& s = S();
    // The announced flag is left as it is, so the notice is logged at most once per process even
    // when tests reset between plays.
    s.enabled = true;
    s.counts = {};
}

}  // namespace Engine
