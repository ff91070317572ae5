/*
 * Decodes WAV and Ogg Vorbis bytes held in memory into interleaved float samples in -1..1, and
 * writes float WAV files. DecodeWav first locates and checks the chunks, then converts sample by
 * sample. For Vorbis, VorbisStream wraps the vorbisfile library with callbacks that read from a
 * shared byte buffer, and DecodeVorbis drains such a stream in blocks. Both paths hold the file to
 * the same channel and rate limits through CheckShape. Failures are reported by return value with
 * a text in error.
 */
#include "engine/audio/AudioDecode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Format.h"

namespace Engine::Audio {

namespace {

// Builds the value byte by byte, lowest first, so p needs no alignment and the host's byte order
// does not matter: 44 AC 00 00 in hex gives 44100. The casts come before the shifts so that the
// top byte is not shifted into the sign of an int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// The caller must make sure that four bytes can be read at p.
bool IdIs(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutId(std::vector<std::uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

constexpr std::uint16_t kWavPcm = 1;
constexpr std::uint16_t kWavFloat = 3;
// With this tag the real sample format stands further on, in the sub-format field.
constexpr std::uint16_t kWavExtensible = 0xFFFE;
constexpr std::size_t kRiffHeader = 12;
// Four bytes of id and four of size; the size does not count this header.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtMinimum = 16;
constexpr std::size_t kFmtExtensible = 40;  // 16 + cbSize + validBits + mask + sub-format GUID

// Later code relies on these bounds: a positive channel count keeps block sizes above zero, and
// the capped rate fits an int.
bool CheckShape(int channels, long frequency, std::string& error) {
    if (channels <= 0) {
        error = "the file has 0 channels";
        return false;
    }
    if (channels > kMaxClipChannels) {
        error = Format("the file has {0} channels; at most {1} are supported", channels, kMaxClipChannels);
        return false;
    }
    if (frequency <= 0 || frequency > kMaxClipFrequency) {
        error = Format("the sample rate {0} is not in 1..{1}", frequency, kMaxClipFrequency);
        return false;
    }
    return true;
}

// Expects a format and bit count that DecodeWav has accepted, with bits / 8 readable bytes at p.
float SampleAt(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kWavFloat) {
        float f;
        // Copied rather than read through a float pointer, because p may be unaligned.
        std::memcpy(&f, p, sizeof f);
        // Damaged float data must not put NaN or infinities into the mix.
        if (!(f >= -1.0f)) return f != f ? 0.0f : -1.0f;
        return std::min(f, 1.0f);
    }
    switch (bits) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1.0 and 255 about 0.992.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
        case 24: {
            // Places the three bytes at the top of the word so that the shift back by 8 extends
            // the sign: the bytes 00 00 80 become 0x80000000, then -8388608, which scales to -1.0.
            const std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                             (static_cast<std::uint32_t>(p[1]) << 16) |
                                                             (static_cast<std::uint32_t>(p[2]) << 24)) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            // Reached only with 32 bits, since DecodeWav turns away other sizes.
            return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0);
    }
}

}  // namespace

SoundFormat DetectSoundFormat(std::span<const std::uint8_t> bytes) {
    // Bytes 4 to 7 hold the RIFF size and are not looked at; a RIFF file of another kind than WAVE
    // counts as unknown.
    if (bytes.size() >= kRiffHeader && IdIs(bytes.data(), "RIFF") && IdIs(bytes.data() + 8, "WAVE")) {
        return SoundFormat::Wav;
    }
    if (bytes.size() >= 4 && IdIs(bytes.data(), "OggS")) return SoundFormat::OggVorbis;
    return SoundFormat::Unknown;
}

bool DecodeWav(std::span<const std::uint8_t> bytes, PcmData& out, std::string& error, std::int64_t maxFrames) {
    // Cleared first and filled only after the last check, so out stays empty on each failure.
    out = PcmData{};
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (bytes.size() < kRiffHeader || !IdIs(bytes.data(), "RIFF") || !IdIs(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return false;
    }
    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = kRiffHeader;
    // at never exceeds the size here, which keeps this unsigned subtraction from wrapping around.
    while (bytes.size() - at >= kChunkHeader) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint64_t size = ReadU32(chunk + 4);
        const std::size_t left = bytes.size() - at - kChunkHeader;
        const std::string id(reinterpret_cast<const char*>(chunk), 4);
        // Must precede the use of the size: past this check the chunk's body lies wholly inside
        // the file.
        if (size > left) {
            error = Format("the '{0}' chunk runs past the end of the file", id);
            return false;
        }
        // The first chunk of each kind counts; later duplicates and other ids are skipped. The two
        // may come in either order, as they are evaluated after the loop.
        if (id == "fmt " && fmt == nullptr) {
            fmt = chunk + kChunkHeader;
            fmtSize = static_cast<std::size_t>(size);
        } else if (id == "data" && data == nullptr) {
            data = chunk + kChunkHeader;
            dataSize = static_cast<std::size_t>(size);
        }
        // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
        at += kChunkHeader + static_cast<std::size_t>(size) + (size & 1u);
        // An odd-sized last chunk without its pad byte puts at one past the end; going on would
        // wrap the subtraction in the loop condition.
        if (at > bytes.size()) break;
    }
    if (fmt == nullptr) {
        error = "the file has no 'fmt ' chunk";
        return false;
    }
    if (fmtSize < kFmtMinimum) {
        error = "the 'fmt ' chunk is cut short";
        return false;
    }
    if (data == nullptr) {
        error = "the file has no 'data' chunk";
        return false;
    }
    std::uint16_t format = ReadU16(fmt);
    const int channels = ReadU16(fmt + 2);
    // Where long has 32 bits, a huge rate turns negative here, and CheckShape refuses it all the
    // same.
    const long frequency = static_cast<long>(ReadU32(fmt + 4));
    const std::uint16_t blockAlign = ReadU16(fmt + 12);
    const int bits = ReadU16(fmt + 14);
    if (format == kWavExtensible) {
        if (fmtSize < kFmtExtensible) {
            error = "the extensible 'fmt ' chunk is cut short";
            return false;
        }
        format = ReadU16(fmt + 24);  // the sub-format GUID starts with the plain format tag
    }
    if (!CheckShape(channels, frequency, error)) return false;
    const bool pcmBits = format == kWavPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatBits = format == kWavFloat && bits == 32;
    if (!pcmBits && !floatBits) {
        error = Format("unsupported sample format {0} with {1} bits", format, bits);
        return false;
    }
    const int bytesPerSample = bits / 8;
    // Also ensures that blockAlign is not zero before the division below, since both factors are
    // positive. Stereo at 16 bits must give 4.
    if (blockAlign != channels * bytesPerSample) {
        error = Format("the block size {0} does not fit {1} channels of {2} bits", blockAlign, channels, bits);
        return false;
    }
    // Rounds down, so a cut-off last frame is dropped: 10 data bytes at a block size of 4 make 2
    // frames.
    const std::int64_t frames = static_cast<std::int64_t>(dataSize / blockAlign);
    // Comes before the resize, so that an overlong file does not claim the memory first.
    if (frames > maxFrames) {
        error = Format("the clip has {0} frames; at most {1} are supported", frames, maxFrames);
        return false;
    }
    out.channels = channels;
    out.frequency = static_cast<int>(frequency);
    out.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    const std::uint8_t* p = data;
    for (float& s : out.samples) {
        s = SampleAt(p, format, bits);
        p += bytesPerSample;
    }
    return true;
}

// Expects interleaved samples and writes them unclamped, as a plain 44-byte header (12 for RIFF,
// 24 for the format chunk, 8 for the data header) followed by the floats.
std::vector<std::uint8_t> EncodeWavFloat(int channels, int frequency, std::span<const float> samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutId(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    PutU32(out, 36 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kWavFloat);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second: 48000 Hz in stereo gives 48000 * 2 * 4 = 384000. The block size after it
    // is the 8 bytes of one frame.
    PutU32(out, static_cast<std::uint32_t>(frequency * channels * 4));
    PutU16(out, static_cast<std::uint16_t>(channels * 4));
    PutU16(out, 32);
    PutId(out, "data");
    PutU32(out, dataBytes);
    const std::size_t at = out.size();
    out.resize(at + dataBytes);
    if (dataBytes > 0) std::memcpy(out.data() + at, samples.data(), dataBytes);
    return out;
}

// ---- Ogg Vorbis ----

struct VorbisStream::Impl {
    // Keeps the encoded data alive for as long as the decoder reads from it.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    // The read position in bytes, at most the buffer's size; ReadCb and SeekCb both keep it there.
    std::size_t cursor = 0;
    OggVorbis_File file{};
    // Set once the library has opened file; only then does the destructor have anything to clear.
    bool open = false;
    ~Impl() {
        if (open) ov_clear(&file);
    }

    // Follows fread: hands out whole items only and returns their number, with 0 at the end. With
    // 10 bytes left and items of 4, it copies 8 and returns 2.
    static std::size_t ReadCb(void* dst, std::size_t size, std::size_t count, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (size == 0) return 0;
        const std::size_t left = impl->bytes->size() - impl->cursor;
        const std::size_t items = std::min(count, left / size);
        std::memcpy(dst, impl->bytes->data() + impl->cursor, items * size);
        impl->cursor += items * size;
        return items;
    }
    static int SeekCb(void* self, ogg_int64_t offset, int whence) {
        auto* impl = static_cast<Impl*>(self);
        const auto size = static_cast<ogg_int64_t>(impl->bytes->size());
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(impl->cursor);
        if (whence == SEEK_END) base = size;
        // Tests the offset before adding it, so the sum cannot overflow or leave the buffer. With
        // 100 bytes and SEEK_END, -10 leads to 90 while 1 is refused. The end itself is allowed,
        // and a read there gives 0.
        if (offset < -base || offset > size - base) return -1;
        impl->cursor = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long TellCb(void* self) { return static_cast<long>(static_cast<Impl*>(self)->cursor); }
};

namespace {

// Maps the library's negative result codes to the texts that Open, Read and Seek put in error.
const char* VorbisErrorText(long code) {
    switch (code) {
        case OV_HOLE: return "a damaged or missing page in the stream";
        case OV_EREAD: return "a read error";
        case OV_EFAULT: return "an internal decoder fault";
        case OV_EIMPL: return "a feature the decoder does not implement";
        case OV_EINVAL: return "an invalid argument";
        case OV_ENOTVORBIS: return "not a Vorbis stream";
        case OV_EBADHEADER: return "a damaged Vorbis header";
        case OV_EVERSION: return "an unsupported Vorbis version";
        case OV_EBADLINK: return "a damaged link in the stream";
        case OV_ENOSEEK: return "the stream cannot seek";
        case OV_EBADPACKET: return "a damaged packet";
        default: return "an unknown decoder error";
    }
}

}  // namespace

// Defined here, where Impl is a complete type and can be destroyed.
VorbisStream::~VorbisStream() = default;

std::unique_ptr<VorbisStream> VorbisStream::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                 std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "the file is empty";
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    // The library keeps the address of this Impl as its data source, so it lives on the heap and
    // must not move while the stream is open.
    stream->_impl = std::make_unique<Impl>();
    Impl& impl = *stream->_impl;
    impl.bytes = std::move(bytes);
    // No close callback: the bytes are released with the Impl, not by the library.
    const ov_callbacks callbacks{&Impl::ReadCb, &Impl::SeekCb, nullptr, &Impl::TellCb};
    const int rc = ov_open_callbacks(&impl, &impl.file, nullptr, 0, callbacks);
    if (rc != 0) {
        error = Format("not a readable Ogg Vorbis stream ({0})", VorbisErrorText(rc));
        return nullptr;
    }
    // From here on, each early return destroys the stream, and the Impl destructor then clears the
    // decoder.
    impl.open = true;
    const vorbis_info* info = ov_info(&impl.file, -1);
    if (info == nullptr) {
        error = "the Vorbis stream has no header";
        return nullptr;
    }
    if (!CheckShape(info->channels, info->rate, error)) return nullptr;
    // Chained streams whose links change shape are refused: a clip has one shape.
    const long links = ov_streams(&impl.file);
    // Starts at 1 because the first link is the one the others are compared with; an ordinary file
    // has one link and skips the loop.
    for (long i = 1; i < links; ++i) {
        const vorbis_info* link = ov_info(&impl.file, static_cast<int>(i));
        if (link == nullptr || link->channels != info->channels || link->rate != info->rate) {
            error = "the links of the chained stream differ in channels or rate";
            return nullptr;
        }
    }
    stream->_channels = info->channels;
    stream->_frequency = static_cast<int>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&impl.file, -1);
    // The library reports an unknown length as a negative number; it is stored as 0, which
    // DecodeClip turns down.
    stream->_frames = total > 0 ? total : 0;
    return stream;
}

// Fills out with up to frames interleaved frames and returns how many. Fewer than asked means the
// stream has ended, 0 that it was already at its end, and -1 an error, even when earlier rounds
// wrote frames. out needs room for frames * channels floats.
long VorbisStream::Read(float* out, long frames, std::string& error) {
    long done = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int link = 0;
        // The library may return less than asked, hence the loop; the cap of 4096 also keeps the
        // count within an int.
        const long got = ov_read_float(&_impl->file, &pcm, static_cast<int>(std::min(frames - done, 4096L)), &link);
        if (got == 0) break;
        if (got < 0) {
            error = VorbisErrorText(got);
            return -1;
        }
        for (long f = 0; f < got; ++f) {
            for (int c = 0; c < _channels; ++c) {
                const float s = pcm[c][f];
                // The library gives one array per channel, which is interleaved here: in stereo
                // with done = 3, f = 1 and c = 1, the sample goes to index 9. NaN is replaced
                // first because clamp would let it through.
                out[(done + f) * _channels + c] = s != s ? 0.0f : std::clamp(s, -1.0f, 1.0f);
            }
        }
        done += got;
    }
    return done;
}

// Moves to a position counted in frames, not bytes or single samples; the next Read continues from
// there.
bool VorbisStream::Seek(std::int64_t frame, std::string& error) {
    const int rc = ov_pcm_seek(&_impl->file, frame);
    if (rc != 0) {
        error = VorbisErrorText(rc);
        return false;
    }
    return true;
}

bool DecodeVorbis(std::shared_ptr<const std::vector<std::uint8_t>> bytes, PcmData& out, std::string& error,
                  std::int64_t maxFrames) {
    out = PcmData{};
    auto stream = VorbisStream::Open(std::move(bytes), error);
    if (!stream) return false;
    const int channels = stream->Channels();
    out.channels = channels;
    out.frequency = stream->Frequency();
    // Only a hint that saves regrowing. A length that is unknown or above the limit reserves
    // nothing, and the loop below counts the real frames.
    if (stream->Frames() > 0 && stream->Frames() <= maxFrames) {
        out.samples.reserve(static_cast<std::size_t>(stream->Frames() * channels));
    }
    constexpr long kChunk = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunk * channels));
    std::int64_t total = 0;
    for (;;) {
        // Read fills whole blocks until the end, so 10000 frames arrive as 4096, 4096 and 1808,
        // then 0 ends the loop.
        const long got = stream->Read(chunk.data(), kChunk, error);
        if (got < 0) {
            out = PcmData{};
            return false;
        }
        if (got == 0) break;
        total += got;
        // Checked before the block is added, so out never holds more than maxFrames; on failure
        // the frames gathered so far are dropped too.
        if (total > maxFrames) {
            error = Format("the clip is longer than {0} frames", maxFrames);
            out = PcmData{};
            return false;
        }
        // Takes only the part just filled, since the rest of the chunk still holds samples of the
        // block before.
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + got * channels);
    }
    return true;
}

}  // namespace Engine::Audio
