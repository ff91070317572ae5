#include "engine/audio/AudioSystem.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <thread>

#include "engine/io/Files.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace Engine::Audio {

namespace {

class NullOutput final : public AudioOutput {
public:
    std::string_view Name() const override { return "null"; }
    bool PulledByFrame() const override { return true; }
};

// How often the stream worker looks again when nothing needed decoding.
constexpr auto kWorkerIdle = std::chrono::milliseconds(5);

#ifdef __EMSCRIPTEN__
// The browser build has no threads: each frame decodes ahead on the main
// thread, and the page's audio callback (also on the main thread) mixes.
constexpr bool kStreamWorker = false;
#else
constexpr bool kStreamWorker = true;
#endif

struct System {
    // Declared first, destroyed last: the output and the worker use it.
    Mixer mixer;
    std::unique_ptr<AudioOutput> output = std::make_unique<NullOutput>();
    std::thread worker;
    std::atomic<bool> workerRun{false};
    std::mutex wakeMutex;
    std::condition_variable wake;
    double carry = 0.0;          // the fraction of a frame the null device still owes
    std::vector<float> scratch;  // the null device's mix buffer, reused

    ~System() {
        StopWorker();
        output.reset();
    }

    void StartWorker() {
        workerRun = true;
        worker = std::thread([this] {
            while (workerRun.load()) {
                if (mixer.FillStreams()) continue;
                std::unique_lock lock(wakeMutex);
                wake.wait_for(lock, kWorkerIdle);
            }
        });
    }

    void StopWorker() {
        if (!worker.joinable()) return;
        workerRun = false;
        wake.notify_all();
        worker.join();
    }
};

System& Sys() {
    static System system;
    return system;
}

}  // namespace

Mixer& GetMixer() { return Sys().mixer; }

void SetOutput(std::unique_ptr<AudioOutput> output) {
    System& s = Sys();
    s.StopWorker();
    s.output = output ? std::move(output) : std::make_unique<NullOutput>();
    s.carry = 0.0;
    if (!s.output->PulledByFrame() && kStreamWorker) s.StartWorker();
}

AudioOutput& Output() { return *Sys().output; }
std::string_view OutputName() { return Sys().output->Name(); }

void PumpFrame(float unscaledDelta) {
    System& s = Sys();
    if (s.output->PulledByFrame()) {
        s.carry += static_cast<double>(std::max(0.0f, unscaledDelta)) * kMixRate;
        const auto frames = static_cast<int>(std::floor(s.carry));
        s.carry -= frames;
        if (frames > 0) {
            const std::size_t need = static_cast<std::size_t>(frames) * kMixChannels;
            if (s.scratch.size() < need) s.scratch.resize(need);
            if (s.mixer.IsCapturing()) s.mixer.ReserveCapture(static_cast<std::size_t>(frames));
            s.mixer.RenderNow(s.scratch.data(), frames);
        }
    } else {
        // The device thread captures only into room made here, a second ahead.
        if (s.mixer.IsCapturing()) s.mixer.ReserveCapture(kMixRate);
        if (s.worker.joinable()) {
            s.wake.notify_one();
        } else {
            // No worker (no threads): the streams are filled here, half a second ahead.
            while (s.mixer.FillStreams()) {
            }
        }
    }
    s.mixer.FlushMessages();
}

void Install(IFrameLoop& loop) {
    System& s = Sys();
    s.mixer.Reset();
    s.carry = 0.0;
    loop.AddFrameHook(FrameSlot::Input, "Audio", [] { PumpFrame(Time::UnscaledDeltaTime()); });
}

void StartCapture() { GetMixer().SetCapture(true); }
// Keeps what was captured; later mixing is not kept.
void StopCapture() { GetMixer().SetCapture(false); }
bool IsCapturing() { return GetMixer().IsCapturing(); }
std::vector<float> CapturedSamples() { return GetMixer().CapturedSamples(); }

bool WriteCapture(const std::string& path, std::string& error) {
    const std::vector<float> samples = GetMixer().CapturedSamples();
    const std::vector<std::uint8_t> wav = EncodeWavFloat(kMixChannels, kMixRate, samples);
    const FileWriteResult written = WriteFileAtomic(path, wav);
    if (!written.Ok()) {
        error = written.Describe();
        return false;
    }
    return true;
}

}  // namespace Engine::Audio
