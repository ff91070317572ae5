#pragma once
// Sound clips: decoded samples, or for long Ogg Vorbis files the encoded
// bytes that each playing voice streams with a decoder of its own.
//
//   std::string error;
//   auto clip = Engine::AudioClip::FromBytes("Sounds/eat", bytes, error);
//   if (!clip) log(error);   // "the 'data' chunk runs past the end of the file"
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDecode.h"
#include "engine/core/Object.h"

namespace Engine {

namespace Audio {

// What the mixer keeps of a clip; shared, so a voice can finish a clip whose
// object was destroyed meanwhile.
struct ClipData {
    std::string name;
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;
    std::vector<float> samples;                                // interleaved, whole decode
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;  // set when streamed
    bool Streamed() const { return encoded != nullptr; }
    // An underrun warns once per clip.
    mutable std::atomic<bool> underrunReported{false};
};

// Ogg clips longer than this stream; the rest decode whole at load.
inline constexpr double kStreamAboveSeconds = 5.0;

// WAV or Ogg Vorbis bytes → what the mixer plays; null with a reason when the
// bytes do not decode. Makes no engine object, so a loader thread may call it.
std::shared_ptr<const ClipData> DecodeClip(std::string name, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace Audio

class AudioClip : public Object {
    SA_TYPE(AudioClip, "Engine.AudioClip", Object)

public:
    AudioClip(const AudioClip&) = delete;
    ~AudioClip() override;

    // WAV or Ogg Vorbis bytes; null with a reason when they do not decode.
    static std::unique_ptr<AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string& error);
    // Samples made in code (tests, generated tones).
    static std::unique_ptr<AudioClip> FromPcm(std::string name, Audio::PcmData pcm);
    // What DecodeClip made (main thread).
    static std::unique_ptr<AudioClip> FromData(std::string name, std::shared_ptr<const Audio::ClipData> data);

    int Channels() const { return _data->channels; }
    int Frequency() const { return _data->frequency; }
    // Length in frames ("samples" per channel) and in seconds.
    std::int64_t Samples() const { return _data->frames; }
    float Length() const;
    bool IsStreamed() const { return _data->Streamed(); }

    const std::shared_ptr<const Audio::ClipData>& Data() const { return _data; }

private:
    AudioClip(std::string name, std::shared_ptr<const Audio::ClipData> data);
    std::shared_ptr<const Audio::ClipData> _data;
};

}  // namespace Engine
