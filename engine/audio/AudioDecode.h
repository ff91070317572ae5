#pragma once
// Sound file decoding: WAV (PCM 8, 16, 24 and 32 bit, and 32-bit float) and
// Ogg Vorbis through libvorbisfile over bytes in memory. Every reader checks
// chunk and page bounds against the bytes it was given and never trusts a
// length it read: damaged input gives an error text, never a crash.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine::Audio {

// Longest clip we decode: a damaged length field cannot make us allocate more.
inline constexpr std::int64_t kMaxClipFrames = 48000LL * 60 * 10;
inline constexpr int kMaxClipChannels = 8;
inline constexpr int kMaxClipFrequency = 384000;

// Decoded sound: interleaved float samples in -1..1.
struct PcmData {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;
    std::int64_t Frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
};

enum class SoundFormat : std::uint8_t { Unknown, Wav, OggVorbis };

// Tells the format from the first bytes ("RIFF....WAVE" or "OggS").
SoundFormat DetectSoundFormat(std::span<const std::uint8_t> bytes);

// False with a reason ("the 'data' chunk runs past the end of the file") on damaged input.
bool DecodeWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error,
               std::int64_t maxFrames = kMaxClipFrames);

// A 32-bit float WAV of interleaved samples (the capture format).
std::vector<std::uint8_t> EncodeWavFloat(int channels, int frequency, std::span<const float> samples);

// An Ogg Vorbis stream over bytes it shares: sequential reads and
// sample-accurate seeks. Not thread-safe; one reader at a time.
class VorbisStream {
public:
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // Null with a reason when the bytes are no readable Ogg Vorbis stream.
    static std::unique_ptr<VorbisStream> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                              std::string& error);

    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Total frames as the stream's last page says (0 when it cannot tell).
    std::int64_t Frames() const { return _frames; }

    // Up to `frames` interleaved frames into out (capacity frames × channels);
    // 0 at the end of the stream, -1 with a reason on damaged data.
    long Read(float* out, long frames, std::string& error);
    bool Seek(std::int64_t frame, std::string& error);

private:
    VorbisStream() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _channels = 0;
    int _frequency = 0;
    std::int64_t _frames = 0;
};

// Whole decode of an Ogg Vorbis stream; false with a reason on damaged data.
bool DecodeVorbis(std::shared_ptr<const std::vector<std::uint8_t>> bytes, PcmData& out, std::string& error,
                  std::int64_t maxFrames = kMaxClipFrames);

}  // namespace Engine::Audio
