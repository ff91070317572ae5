/*
 * Turns sound file bytes or ready samples into AudioClip objects that share an immutable ClipData.
 * FromBytes runs DecodeClip, which picks the decoder by the leading bytes, and hands the result to
 * FromData. Short clips end up as decoded samples, long Ogg Vorbis ones as a copy of the encoded
 * bytes. A failure travels up as null with the reason in error.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Format.h"

namespace Engine {

AudioClip::AudioClip(std::string name, std::shared_ptr<const Audio::ClipData> data)
    : Object(std::move(name)), _data(std::move(data)) {}

AudioClip::~AudioClip() = default;

float AudioClip::Length() const {
    // Divides in double, since a float cannot hold large frame counts exactly: 66150 frames at
    // 44100 Hz give 1.5 s. A frequency of 0 gives 0 rather than a division by zero.
    return _data->frequency > 0 ? static_cast<float>(static_cast<double>(_data->frames) / _data->frequency) : 0.0f;
}

namespace {

std::shared_ptr<const Audio::ClipData> FromPcmData(std::string name, Audio::PcmData pcm) {
    auto data = std::make_shared<Audio::ClipData>();
    data->name = std::move(name);
    data->channels = pcm.channels;
    data->frequency = pcm.frequency;
    // Read before the samples are moved out on the next line, while pcm is still whole.
    data->frames = pcm.Frames();
    data->samples = std::move(pcm.samples);
    return data;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, Audio::PcmData pcm) {
    auto data = FromPcmData(name, std::move(pcm));
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

std::unique_ptr<AudioClip> AudioClip::FromData(std::string name, std::shared_ptr<const Audio::ClipData> data) {
    // The accessors use _data without a check, so no clip may exist without it; this also passes a
    // failed decode on from FromBytes.
    if (!data) return nullptr;
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                std::string& error) {
    auto data = Audio::DecodeClip(name, bytes, error);
    return FromData(std::move(name), std::move(data));
}

namespace Audio {

std::shared_ptr<const ClipData> DecodeClip(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    switch (DetectSoundFormat(bytes)) {
        case SoundFormat::Wav: {
            PcmData pcm;
            if (!DecodeWav(bytes, pcm, error)) return nullptr;
            if (pcm.Frames() == 0) {
                error = "the clip holds no samples";
                return nullptr;
            }
            return FromPcmData(std::move(name), std::move(pcm));
        }
        case SoundFormat::OggVorbis: {
            // The span does not own its bytes, so a copy is made that decoders and the finished
            // clip can share.
            auto encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
            auto stream = VorbisStream::Open(encoded, error);
            if (!stream) return nullptr;
            if (stream->Frames() <= 0) {
                error = "the stream does not tell its length";
                return nullptr;
            }
            // Checked ahead of the split below, so the limit also holds for streamed clips, which
            // never go through DecodeVorbis.
            if (stream->Frames() > kMaxClipFrames) {
                error = Format("the clip has {0} frames; at most {1} are supported", stream->Frames(), kMaxClipFrames);
                return nullptr;
            }
            const double seconds = static_cast<double>(stream->Frames()) / stream->Frequency();
            // At 48000 Hz, 240000 frames are exactly 5 s and decode whole; one frame more streams.
            if (seconds > kStreamAboveSeconds) {
                auto data = std::make_shared<ClipData>();
                data->name = std::move(name);
                data->channels = stream->Channels();
                data->frequency = stream->Frequency();
                data->frames = stream->Frames();
                data->encoded = std::move(encoded);
                return data;
            }
            PcmData pcm;
            // Opens a second decoder over the same bytes; the stream above served only to learn
            // the shape and length.
            if (!DecodeVorbis(std::move(encoded), pcm, error)) return nullptr;
            if (pcm.Frames() == 0) {
                error = "the clip holds no samples";
                return nullptr;
            }
            return FromPcmData(std::move(name), std::move(pcm));
        }
        case SoundFormat::Unknown: break;
    }
    error = bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
    return nullptr;
}

}  // namespace Audio

}  // namespace Engine
