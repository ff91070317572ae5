#pragma once
// The audio output of the executable: SDL's device on desktop (its thread
// pulls the mix; SDL converts to the device's rate and format), or the null
// device that the frame pulls (headless runs, tests, and whenever no device opens).
//   --audio null|sdl           --audio-capture out.wav
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioSystem.h"

namespace Engine::Platform {

enum class AudioDeviceChoice : std::uint8_t { Default, Null, Sdl };

// "null" or "sdl"; false for anything else.
bool ParseAudioDeviceChoice(std::string_view text, AudioDeviceChoice& choice);

// SDL's default playback device at 48 kHz stereo float; null with a reason.
std::unique_ptr<Audio::AudioOutput> CreateSdlAudioOutput(std::string& error);

// Installs the output asked for (Default: SDL with a window, null headless);
// a device that does not open leaves the null device, with a warning.
void OpenAudioOutput(AudioDeviceChoice choice, bool headless);

}  // namespace Engine::Platform
