#pragma once
// The process's audio: one mixer, one output device, the frame pump.
//
// Outputs: a device that pulls the mix from its own thread (SDL, made by
// engine/platform) or the null device, which the frame pulls: each
// Runtime::Step mixes the frame's unscaled delta × 48000 frames (the fraction
// carries to the next frame), so headless runs and tests hear exactly what
// was mixed, deterministically. The null device is also what runs when no
// device opens.
//
//   Engine::Audio::Install(runtime);               // the host and the test fixture do this
//   Engine::Audio::GetMixer().DspTime();            // mixed frames / 48000
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"

namespace Engine {
class IFrameLoop;
}

namespace Engine::Audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string_view Name() const = 0;
    // True for the null device: the frame mixes. False for a device with its own thread.
    virtual bool PulledByFrame() const = 0;
};

// The process's mixer.
Mixer& GetMixer();

// Replaces the output (null: the null device). A device with its own thread
// gets a worker that decodes streamed clips ahead.
void SetOutput(std::unique_ptr<AudioOutput> output);
AudioOutput& Output();
std::string_view OutputName();

// A fresh mixer state for a new runtime (voices, buses, clock and capture
// start again), and the per-frame hook: the null
// device's mix, then what the audio side has to report.
void Install(IFrameLoop& loop);
// What the frame hook does, for callers without a runtime.
void PumpFrame(float unscaledDelta);

// Keeps the run's mix. The null device keeps all of it; a device thread keeps
// what fits in the room the frame reserves ahead (it never allocates).
void StartCapture();
void StopCapture();
bool IsCapturing();
// The kept interleaved stereo frames.
std::vector<float> CapturedSamples();
// A 48 kHz stereo float WAV of the kept mix, written atomically.
bool WriteCapture(const std::string& path, std::string& error);

}  // namespace Engine::Audio
