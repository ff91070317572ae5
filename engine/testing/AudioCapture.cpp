/*
 * Renders a mixer's output into memory and measures it, and builds signals with known properties
 * to play through it. The measuring functions read interleaved stereo, where frame f of a channel
 * is sample 2 * f + channel, and cut their window to the frames present. Onsets is built on
 * BlockRms, and SineClip on SinePcm. When a test fails, WavDumpOnFailure hands the mix to DumpWav
 * so it can be heard.
 */
#include "engine/testing/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "engine/audio/AudioDecode.h"
#include "engine/io/Files.h"

#if defined(SA_WITH_GTEST)
#include <gtest/gtest.h>
#endif

namespace Engine::Testing {

std::vector<float> RenderFrames(Audio::Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * Audio::kMixChannels);
    mixer.RenderNow(out.data(), frames);
    return out;
}

namespace {
// Integer division drops an unpaired last sample.
std::size_t FramesIn(std::span<const float> stereo) { return stereo.size() / 2; }
}  // namespace

float BlockRms(std::span<const float> stereo, int channel, std::size_t start, std::size_t count) {
    // With 1000 frames, start 900 and count 240, the window ends at 1000 and the mean is taken
    // over 100 frames, not 240. A window that starts past the end gives 0.
    const std::size_t end = std::min(FramesIn(stereo), start + count);
    if (start >= end) return 0.0f;
    double sum = 0.0;
    for (std::size_t f = start; f < end; ++f) {
        const auto s = static_cast<double>(stereo[2 * f + static_cast<std::size_t>(channel)]);
        sum += s * s;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - start)));
}

float BlockPeak(std::span<const float> stereo, int channel, std::size_t start, std::size_t count) {
    const std::size_t end = std::min(FramesIn(stereo), start + count);
    float peak = 0.0f;
    for (std::size_t f = start; f < end; ++f) peak = std::max(peak, std::abs(stereo[2 * f + static_cast<std::size_t>(channel)]));
    return peak;
}

// Walks whole blocks side by side, so a result is a multiple of `block`, not the exact frame: with
// 240, a sound from frame 500 is reported at 480 if that block is already loud enough, else at
// 720. A shorter tail is not looked at. `block` must be at least 1, as it is the loop's step.
std::vector<std::size_t> Onsets(std::span<const float> stereo, int channel, float threshold, std::size_t block) {
    std::vector<std::size_t> onsets;
    // Starting as "below" makes a sound that is already on in the first block count as an onset at
    // 0.
    bool above = false;
    for (std::size_t f = 0; f + block <= FramesIn(stereo); f += block) {
        const bool now = BlockRms(stereo, channel, f, block) > threshold;
        if (now && !above) onsets.push_back(f);
        above = now;
    }
    return onsets;
}

float DominantFrequency(std::span<const float> stereo, int channel, std::size_t start, std::size_t count, int minHz,
                        int maxHz) {
    const int rate = Audio::kMixRate;
    const std::size_t end = std::min(FramesIn(stereo), start + count);
    if (end <= start + 2) return 0.0f;
    float best = 0.0f;
    // Below any real power, so the first candidate is taken even in silence; a silent window
    // therefore returns the lowest frequency scanned, not 0.
    double bestPower = -1.0;
    // Kept from 1 Hz to just under half the sample rate: at 48000 the last candidate is 23999.
    // Each candidate costs a full pass over the window.
    for (int hz = std::max(1, minHz); hz <= std::min(maxHz, rate / 2 - 1); ++hz) {
        const double w = 2.0 * std::numbers::pi * hz / rate;
        // The recurrence needs only this one factor per frequency; at 12000 Hz and a rate of
        // 48000, w is pi / 2 and the factor is about 0.
        const double coeff = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t f = start; f < end; ++f) {
            const double s = static_cast<double>(stereo[2 * f + static_cast<std::size_t>(channel)]) + coeff * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // Squared magnitude from the last two states. It isn't scaled by the window length, which
        // is fine for comparing candidates over the same frames.
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        if (power > bestPower) {
            bestPower = power;
            best = static_cast<float>(hz);
        }
    }
    return best;
}

Audio::PcmData SinePcm(float frequency, float seconds, int rate, int channels, float amplitude) {
    Audio::PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = rate;
    // Rounded, not truncated: 0.7f is slightly below 0.7, and 0.7f * 48000 would otherwise give
    // 33599 frames instead of 33600.
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * rate));
    pcm.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        // Computed from the frame index instead of summed step by step, so rounding errors don't
        // build up over a long signal.
        const double phase = 2.0 * std::numbers::pi * static_cast<double>(frequency) * static_cast<double>(f) / rate;
        const float s = amplitude * static_cast<float>(std::sin(phase));
        for (int c = 0; c < channels; ++c) pcm.samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = s;
    }
    return pcm;
}

// Each sample is `value`, so RMS and peak both equal its absolute value, and a gain shows directly
// in the mix.
Audio::PcmData ConstantPcm(float value, float seconds, int rate, int channels) {
    Audio::PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = rate;
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * rate));
    pcm.samples.assign(frames * static_cast<std::size_t>(channels), value);
    return pcm;
}

std::unique_ptr<AudioClip> SineClip(float frequency, float seconds, int rate) {
    return AudioClip::FromPcm("sine", SinePcm(frequency, seconds, rate));
}

std::string GeneratedAssetPath(std::string_view relative) {
    return std::string(SA_BUILD_ASSETS_DIR) + "/" + std::string(relative);
}

std::string DumpWav(std::string_view name, std::span<const float> stereo) {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const std::string path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/sa-audio-" +
                             std::string(name) + ".wav";
    const auto wav = Audio::EncodeWavFloat(Audio::kMixChannels, Audio::kMixRate, stereo);
    // An empty path tells the caller that the write failed.
    if (!WriteFileAtomic(path, wav).Ok()) return {};
    return path;
}

#if defined(SA_WITH_GTEST)
// Reads the mix through a reference, so the vector must be declared before this object and thus
// outlive it.
WavDumpOnFailure::~WavDumpOnFailure() {
    if (!::testing::Test::HasFailure()) return;
    const std::string path = DumpWav(_name, _mix);
    std::fprintf(stderr, "the mix of this test: %s\n", path.empty() ? "(could not be written)" : path.c_str());
}
#endif

}  // namespace Engine::Testing
