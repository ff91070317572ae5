#pragma once
// Vibration. A stand-in on this machine: plays are counted per preset (tests
// read the counts) and nothing is felt.
#include <cstddef>
#include <cstdint>

namespace Engine {

enum class HapticPreset : std::uint8_t { Light = 0, Medium = 1, Heavy = 2 };

const char* HapticPresetName(HapticPreset preset);

class Haptics {
public:
    // Nothing happens (and nothing is counted) while disabled. On by default.
    static void Play(HapticPreset preset);
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static std::size_t PlayCount(HapticPreset preset);
    static std::size_t TotalPlayCount();
    // Counts to zero, enabled again (tests).
    static void Reset();
};

}  // namespace Engine
