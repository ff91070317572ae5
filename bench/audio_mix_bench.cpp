// The mixer's cost, one run each: 32 voices (half of them resampled, on two
// buses, one of them tapped) mixing one second, reported as a ratio to real
// time ("realtime_x", at least 100 wanted); a streamed Ogg Vorbis voice
// likewise; GetSpectrumData(256) as a share of a 60 Hz frame; and the heap
// allocations of the mixing callback and of warm play-and-return cycles
// (both must be 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/TempFolder.h"
#include "framework/FrameworkStartup.h"
#include "engine/audio/AudioEncode.h"
#include "engine/audio/Mixer.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/AudioCapture.h"

namespace {

using namespace Engine::Audio;
using Clock = std::chrono::steady_clock;

// Measures audio work with its own clock and allocation scopes inside the benchmark loops. The
// first three benchmarks drive a Mixer directly, giving voices a clip and asking for output
// without a runtime; the last goes through the pooled player and needs the runtime with its
// startup hooks. Where allocations are counted, the same work is done untimed beforehand, so that
// only steady running is measured.
constexpr int kVoices = 32;
constexpr int kBlock = 1024;  // a device callback's frames
constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_Mix32Voices(benchmark::State& state) {
    Mixer mixer;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    const BusId buses[2] = {mixer.CreateBus(), mixer.CreateBus()};
    std::vector<VoiceId> voices;
    for (int i = 0; i < kVoices; ++i) {
        // The clips stay in this list because the voices are fed from their data for the whole
        // run. Sample rates alternate between 48,000 and 44,100, in step with the pitch and the
        // bus below.
        clips.push_back(Engine::Testing::SineClip(110.0f * static_cast<float>(i + 1), 2.0f, i % 2 == 0 ? 48000 : 44100));
        const VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, clips.back()->Data());
        // The clips last 2 s but five iterations play more than that; without looping the voices
        // would run out and the later iterations would mix silence.
        mixer.SetLoop(v, true);
        mixer.SetPitch(v, i % 2 == 0 ? 1.0f : 1.25f);  // half resampled
        mixer.SetBus(v, buses[i % 2]);
        // At 1/32 each, the 32 voices together reach no more than the level of one at full volume.
        mixer.SetVolume(v, 1.0f / kVoices);
        mixer.Play(v);
        voices.push_back(v);
    }
    std::vector<float> out(static_cast<std::size_t>(kBlock) * kMixChannels);
    std::vector<float> tap(512);
    // One untimed block first, so that anything the mixer sets up on its first call is not counted
    // as a callback allocation.
    mixer.Mix(out.data(), kBlock);
    std::uint64_t allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Engine::Testing::AllocationScope scope;
        // Whole blocks are mixed until one second is covered, so the last may run past it: at a
        // rate of 48,000 that is 47 blocks, or 48,128 frames.
        for (int done = 0; done < kMixRate; done += kBlock) mixer.Mix(out.data(), kBlock);
        allocations += scope.Allocations();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Read after the clock and the allocation count were taken, so the cost of the tap is in
        // neither.
        mixer.GetOutputData(voices[0], tap);
        benchmark::DoNotOptimize(out.data());
    }
    // Each iteration renders one second of sound, so iterations over seconds is the speed: 5
    // iterations in 0.05 s give 100.
    state.counters["realtime_x"] = static_cast<double>(state.iterations()) / seconds;
    state.counters["callback_allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Mix32Voices)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StreamedVorbis(benchmark::State& state) {
    const auto pcm = Engine::Testing::SinePcm(440.0f, 6.0f, 44100, 2, 0.5f);
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The tone is encoded in memory and loaded back from the bytes, so the voice plays real
    // compressed data without a file.
    EncodeVorbis(2, 44100, pcm.samples, 0.4f, 1, bytes, error);
    auto clip = Engine::AudioClip::FromBytes("Music/bench", bytes, error);
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, clip->Data());
    mixer.SetLoop(v, true);
    mixer.Play(v);
    // Room for a full second, as RenderNow is asked for all of it in one call rather than in
    // device-sized blocks.
    std::vector<float> out(static_cast<std::size_t>(kMixRate) * kMixChannels);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        mixer.RenderNow(out.data(), kMixRate);  // decoding included
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime_x"] = static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_StreamedVorbis)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Spectrum256(benchmark::State& state) {
    auto clip = Engine::Testing::SineClip(1500.0f, 1.0f);
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, clip->Data());
    mixer.Play(v);
    std::vector<float> out(2048 * kMixChannels);
    // The spectrum is taken from what the voice has played, so something must be mixed before the
    // first request.
    mixer.Mix(out.data(), 2048);
    std::vector<float> bins(256);
    // An untimed request with the same size and window, so that first-use work stays out of
    // warm_allocations.
    mixer.GetSpectrumData(v, bins, FFTWindow::BlackmanHarris);
    std::uint64_t allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Engine::Testing::AllocationScope scope;
        mixer.GetSpectrumData(v, bins, FFTWindow::BlackmanHarris);
        allocations += scope.Allocations();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(bins.data());
    }
    // Mean time of one request over a 60 Hz frame: 0.1667 ms gives 0.01.
    state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    state.counters["warm_allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_Spectrum256)->Iterations(1000);

// Taking a pooled source, playing a clip and returning it, once the pool is warm.
void BM_PlayAndReturn(benchmark::State& state) {
    // Declared before the runtime, so the folder is still there while the runtime shuts down.
    Engine::Testing::TempFolder folder;
    Engine::RuntimeOptions options;
    options.persistentDataPath = folder.Path();
    options.temporaryCachePath = folder.Path();
    options.streamingAssetsPath = folder.Path();
    auto runtime = std::make_unique<Engine::Runtime>(options);
    // No output device is used, and this is set before the audio system is installed.
    Engine::Audio::SetOutput(nullptr);
    Engine::Audio::Install(*runtime);
    Framework::RegisterStartupHooks(*runtime);
    AudioMontage::RegisterStartupHooks(*runtime);
    runtime->Start();
    auto clip = Engine::Testing::SineClip(440.0f, 0.2f);
    using Framework::Audio::AudioPlayer2D;
    // Eight untimed cycles fill the pool. Each is followed by a frame, so work left for the next
    // update is done before counting starts.
    for (int i = 0; i < 8; ++i) {
        AudioPlayer2D::PlaySound(clip.get()).Stop();
        runtime->Step(1.0f / 60.0f);
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        Engine::Testing::AllocationScope scope;
        // Stop follows at once, so the source is given back within the iteration and the next one
        // can take it again.
        AudioPlayer2D::PlaySound(clip.get(), 1.0f, 0.0f, 0, 0.0f, 1.0f, 0.0f, nullptr, true).Stop();
        allocations += scope.Allocations();
    }
    state.counters["warm_allocations"] = static_cast<double>(allocations);
    // The clip is released while the runtime still exists; the runtime goes last.
    clip.reset();
    runtime->RequestQuit();
    runtime.reset();
}
BENCHMARK(BM_PlayAndReturn)->Iterations(1000);

}  // namespace
