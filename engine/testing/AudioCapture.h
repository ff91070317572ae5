#pragma once
// Measurements on a captured mix (interleaved stereo at 48 kHz, as the null
// device renders it), and test signals to play.
//
//   std::vector<float> mix = Engine::Testing::RenderFrames(mixer, 48000);
//   EXPECT_NEAR(BlockRms(mix, 0, 0, 4800), 0.5f, 0.005f);
//   Engine::Testing::WavDumpOnFailure dump("pan", mix);   // a WAV to listen to when the test fails
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace Engine::Testing {

// Mixes `frames` frames through the null device's path (streams filled first).
std::vector<float> RenderFrames(Audio::Mixer& mixer, int frames);

// Root mean square of one channel over [start, start + count) frames.
float BlockRms(std::span<const float> stereo, int channel, std::size_t start, std::size_t count);
// Peak absolute value of one channel over the frames.
float BlockPeak(std::span<const float> stereo, int channel, std::size_t start, std::size_t count);
// Frames where the block RMS (blocks of `block` frames) rises above `threshold`
// after being below it: the starts of separate sounds.
std::vector<std::size_t> Onsets(std::span<const float> stereo, int channel, float threshold, std::size_t block = 240);
// The strongest whole frequency in [minHz, maxHz] of one channel over the
// frames (a Goertzel scan in 1 Hz steps).
float DominantFrequency(std::span<const float> stereo, int channel, std::size_t start, std::size_t count,
                        int minHz = 20, int maxHz = 4000);

// Test clips.
Audio::PcmData SinePcm(float frequency, float seconds, int rate = Audio::kMixRate, int channels = 1,
                       float amplitude = 1.0f);
Audio::PcmData ConstantPcm(float value, float seconds, int rate = Audio::kMixRate, int channels = 1);
std::unique_ptr<AudioClip> SineClip(float frequency, float seconds, int rate = Audio::kMixRate);

// A file the asset generator wrote into the build's assets folder.
std::string GeneratedAssetPath(std::string_view relative);

// Writes the mix as a WAV into the temporary folder and returns its path.
std::string DumpWav(std::string_view name, std::span<const float> stereo);

#if defined(SA_WITH_GTEST)
// Dumps the mix at the end of its scope when the test has failed, and says where.
class WavDumpOnFailure {
public:
    WavDumpOnFailure(std::string name, const std::vector<float>& mix) : _name(std::move(name)), _mix(mix) {}
    ~WavDumpOnFailure();

private:
    std::string _name;
    const std::vector<float>& _mix;
};
#endif

}  // namespace Engine::Testing
