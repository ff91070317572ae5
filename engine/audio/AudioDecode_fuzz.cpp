// Both sound decoders on hostile bytes: no crash, no leak, bounded work.
// The Vorbis stream also reads, seeks to a place the input picks, and reads again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioDecode.h"

namespace {
// Caps each whole decode at 262144 frames, about 5.5 seconds at 48 kHz, so an input with a huge
// length field stays cheap to run.
constexpr std::int64_t kFuzzMaxFrames = 1 << 18;
constexpr long kReadFrames = 4096;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine::Audio;
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    PcmData pcm;
    if (DecodeWav(bytes, pcm, error, kFuzzMaxFrames)) {
        if (pcm.channels <= 0 || pcm.frequency <= 0 || pcm.Frames() > kFuzzMaxFrames) std::abort();
        for (float s : pcm.samples) {
            // Written as a negated range test so that NaN fails too: every comparison with NaN is
            // false.
            if (!(s >= -1.0f && s <= 1.0f)) std::abort();
        }
    }
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    if (auto stream = VorbisStream::Open(shared, error)) {
        std::vector<float> out(static_cast<std::size_t>(kReadFrames * stream->Channels()));
        const std::int64_t frames = stream->Frames();
        // The last input byte picks the seek target in 256ths of the clip: byte 128 of 44100
        // frames gives frame 22050.
        const std::int64_t target = frames > 0 && size > 0 ? data[size - 1] * frames / 256 : 0;
        // Pass 0 reads from the start, pass 1 from the target, pass 2 from frame 0 again, each at
        // most 4 × 4096 frames.
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < 4; ++i) {
                const long got = stream->Read(out.data(), kReadFrames, error);
                if (got > kReadFrames) std::abort();
                if (got <= 0) break;
            }
            if (!stream->Seek(pass == 0 ? target : 0, error)) break;
        }
    }
    DecodeVorbis(shared, pcm, error, kFuzzMaxFrames);
    return 0;
}
