#pragma once
// The mixer: 48 kHz stereo float. Voices play clips with volume, pan, pitch
// (linear resampling), sample-accurate loops and a 2D/3D blend; buses add a
// volume and a mute; the listener pause silences and freezes every voice
// while the DSP clock runs on.
//
// 3D voices fade with their distance from the listener by their roll-off
// mode and are panned by their direction: the pan is the x part of the unit
// vector from the listener to the voice (+x to the right), under the pan
// rule below, so a voice straight to the right is heard on the right only.
//   Linear:      1 up to minDistance, falling straight to 0 at maxDistance.
//   Logarithmic: minDistance / distance (6 dB less per doubling) from
//                minDistance on, held at its maxDistance level beyond it.
//   Custom:      no curve is kept, so it falls as Linear does.
//
// Threads: the main thread configures voices; an output device pulls Mix()
// from its own thread. One mutex guards both. Mix() never allocates, logs or
// decodes: streamed clips are decoded ahead into per-voice rings by
// FillStreams(), which a worker runs (desktop) or the null device runs right
// before it mixes (tests, headless), so the null device's output repeats exactly.
//
// Pan p in [-1, 1]: 0 is unity on both sides; p > 0 scales the left side by
// 1 - p, p < 0 scales the right side by 1 + p.
//
// Taps (GetOutputData, GetSpectrumData) read the voice's channel 0 (the only
// channel of a mono clip) after resampling and the voice volume, before pan,
// bus and listener: a voice at volume 0 (muted, or ducked to 0) taps silence.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vector.h"

namespace Engine {
enum class AudioRolloffMode : std::uint8_t { Logarithmic, Linear, Custom };
}  // namespace Engine

namespace Engine::Audio {

inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;
// Samples of channel 0 each voice keeps for its taps (spectrum sizes up to half of it).
inline constexpr int kTapSamples = 8192;
inline constexpr int kMaxSpectrumBins = kTapSamples / 2;
inline constexpr int kMinSpectrumBins = 64;
// Decoding runs this far ahead of a streamed voice.
inline constexpr double kStreamAheadSeconds = 0.5;

enum class FFTWindow : std::uint8_t { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

struct BusId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the master (no bus)
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(BusId, BusId) = default;
};

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

// Messages the audio side leaves for the main thread (FlushMessages logs them).
struct MixerCounters {
    std::uint64_t underruns = 0;
    std::uint64_t streamErrors = 0;
};

class Mixer {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ---- voices (main thread) ----
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);
    bool IsValid(VoiceId voice) const;

    // Stops the voice and sets time 0.
    void SetClip(VoiceId voice, std::shared_ptr<const ClipData> clip);
    const ClipData* Clip(VoiceId voice) const;
    // Starts (or resumes) from the voice's time; nothing without a clip.
    void Play(VoiceId voice);
    // Stops and sets time 0.
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    VoiceState State(VoiceId voice) const;
    // The clip names of the voices playing now, in voice order (a clip on two voices twice).
    std::vector<std::string> PlayingClipNames() const;
    bool IsPlaying(VoiceId voice) const { return State(voice) == VoiceState::Playing; }

    void SetVolume(VoiceId voice, float volume);
    void SetPan(VoiceId voice, float pan);
    // Clamped to [0.01, 8]: a pitch of 0 would freeze the voice forever.
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetBus(VoiceId voice, BusId bus);
    // 0: 2D (its own pan), 1: 3D (roll-off and pan by direction).
    void SetSpatialBlend(VoiceId voice, float blend);
    void SetDistances(VoiceId voice, float minDistance, float maxDistance);
    void SetRolloff(VoiceId voice, AudioRolloffMode mode);
    void SetPosition(VoiceId voice, Vector3 position);

    // Seconds into the clip; a set clamps to the clip and (for a streamed clip) seeks its decoder.
    double Time(VoiceId voice) const;
    void SetTime(VoiceId voice, double seconds);
    std::int64_t TimeSamples(VoiceId voice) const;

    // ---- buses (main thread) ----
    BusId CreateBus();
    void DestroyBus(BusId bus);
    void SetBusVolume(BusId bus, float volume);
    void SetBusMute(BusId bus, bool mute);
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // ---- listener ----
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const;
    void SetListenerPosition(Vector3 position);

    // ---- the clock ----
    std::int64_t MixedFrames() const { return _mixedFrames.load(std::memory_order_acquire); }
    double DspTime() const { return static_cast<double>(MixedFrames()) / kMixRate; }

    // ---- output side ----
    // Writes `frames` interleaved stereo frames. Never allocates, logs or decodes.
    void Mix(float* out, int frames);
    // Decodes ahead for every streamed voice that needs it; false when nothing was to do.
    // Runs the decoder outside the lock.
    bool FillStreams();
    // FillStreams until every stream is full, then Mix, in blocks: the null device.
    void RenderNow(float* out, int frames);

    // ---- taps (main thread) ----
    // The latest out.size() samples (at most kTapSamples), oldest first.
    void GetOutputData(VoiceId voice, std::span<float> out) const;
    // out.size() bins (a power of two, 64..4096): the latest 2N samples
    // times the window, real FFT, |X| / N, so a full-scale sine reads about 1.
    void GetSpectrumData(VoiceId voice, std::span<float> out, FFTWindow window);

    // Logs what the audio side noticed (underruns once per clip, stream errors); main thread.
    void FlushMessages();
    MixerCounters Counters() const;

    // Capture of the mix: Mix appends only into room reserved beforehand (it
    // never allocates); frames without room are counted as dropped.
    void SetCapture(bool enabled);
    bool IsCapturing() const;
    void ReserveCapture(std::size_t frames);
    std::vector<float> CapturedSamples() const;
    std::uint64_t DroppedCaptureFrames() const;

    // Stops and forgets every voice and bus, unpauses, restarts the clock.
    void Reset();

private:
    struct Voice;
    struct Bus;
    struct Stream;
    struct SpectrumPlan;

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void MixVoice(Voice& v, float* out, int frames);
    void StopLocked(Voice& v);
    void ResetStreamLocked(Voice& v, std::int64_t frame);
    bool FillOne(Stream& s);

    mutable std::mutex _mutex;
    std::vector<std::unique_ptr<Voice>> _voices;
    std::vector<std::uint32_t> _freeVoices;
    std::vector<Bus> _buses;
    std::vector<std::uint32_t> _freeBuses;
    float _masterVolume = 1.0f;
    bool _listenerPaused = false;
    Vector3 _listenerPosition{};
    std::atomic<std::int64_t> _mixedFrames{0};
    MixerCounters _counters;
    std::vector<std::unique_ptr<SpectrumPlan>> _plans;  // main thread only
    bool _capturing = false;
    std::vector<float> _capture;
    std::uint64_t _captureDropped = 0;
};

}  // namespace Engine::Audio
