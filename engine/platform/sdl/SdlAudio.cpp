// SDL's playback device pulling the process mixer from SDL's audio thread.
#include <SDL2/SDL.h>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

namespace Engine::Platform {

namespace {

constexpr LogTag kTag{"[Audio] "};
// About 21 ms at 48 kHz: short enough for game sounds, long enough for software mixing.
constexpr Uint16 kDeviceFrames = 1024;

class SdlAudioOutput final : public Audio::AudioOutput {
public:
    // Also runs after a failed Open, when _device is still 0. Closing the device comes first
    // because it ends the callbacks before the audio subsystem goes away.
    ~SdlAudioOutput() override {
        if (_device != 0) SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = Audio::kMixRate;
        want.format = AUDIO_F32SYS;
        want.channels = Audio::kMixChannels;
        want.samples = kDeviceFrames;
        want.callback = &SdlAudioOutput::Callback;
        // The callback gets the mixer itself, not this object, so the mixer must outlive the open
        // device.
        want.userdata = &Audio::GetMixer();
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts our format to whatever the device takes.
        _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (_device == 0) {
            error = SDL_GetError();
            return false;
        }
        // SDL opens a device paused; without this call the callback would never ask for sound.
        SDL_PauseAudioDevice(_device, 0);
        return true;
    }

    std::string_view Name() const override { return "sdl"; }
    bool PulledByFrame() const override { return false; }

private:
    static void Callback(void* mixer, Uint8* stream, int bytes) {
        // SDL gives the buffer length in bytes, while Mix takes frames, one float per channel.
        // With two channels, 8192 bytes would be 8192 / (4 * 2) = 1024 frames.
        const int frames = bytes / static_cast<int>(sizeof(float) * Audio::kMixChannels);
        static_cast<Audio::Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
    }

    SDL_AudioDeviceID _device = 0;
};

}  // namespace

std::unique_ptr<Audio::AudioOutput> CreateSdlAudioOutput(std::string& error) {
    auto output = std::make_unique<SdlAudioOutput>();
    // Returning here destroys the output, whose destructor releases what Open had acquired; error
    // already holds SDL's reason.
    if (!output->Open(error)) return nullptr;
    return output;
}

// Unknown text returns false and leaves choice as the caller set it. "default" is not accepted
// either.
bool ParseAudioDeviceChoice(std::string_view text, AudioDeviceChoice& choice) {
    if (text == "null") {
        choice = AudioDeviceChoice::Null;
        return true;
    }
    if (text == "sdl") {
        choice = AudioDeviceChoice::Sdl;
        return true;
    }
    return false;
}

void OpenAudioOutput(AudioDeviceChoice choice, bool headless) {
    // An explicit Sdl choice is tried even in a headless run; headless only turns Default into the
    // null device.
    const bool wantSdl = choice == AudioDeviceChoice::Sdl || (choice == AudioDeviceChoice::Default && !headless);
    if (wantSdl) {
        std::string error;
        if (auto output = CreateSdlAudioOutput(error)) {
            Audio::SetOutput(std::move(output));
            return;
        }
        kTag.Warning(Format("no audio device ({0}); mixing with the null device", error));
    }
    // Reached when SDL was not wanted and when it failed to open, so a missing device costs a
    // warning and does not stop startup.
    Audio::SetOutput(nullptr);
}

}  // namespace Engine::Platform
