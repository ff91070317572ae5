// WAV and Ogg Vorbis decoding: every sample format, damaged files with their
// reasons, and a streamed Ogg clip that sounds exactly like its whole decode.
#include "engine/audio/AudioDecode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEncode.h"
#include "engine/audio/Mixer.h"
#include "engine/testing/AudioCapture.h"
#include "engine/io/Files.h"
#include "engine/testing/LogCapture.h"

namespace Engine::Audio {
namespace {

// Appends the lowest byte first, the byte order RIFF files use, whatever the byte order of the
// host.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The cases fill this by position, so the order of the fields matters: format, channels, rate,
// bits, blockAlign, data, dataSizeDelta. Format 1 is integer PCM and 3 is float.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    std::uint16_t blockAlign = 0;  // 0: channels × bits / 8
    std::vector<std::uint8_t> data;
    std::int64_t dataSizeDelta = 0;  // lies about the data size
};

// Builds a header of 44 bytes and then the data, writing the fields as given without checking
// them, so that one wrong value in the spec makes one kind of damaged file.
std::vector<std::uint8_t> MakeWav(const WavSpec& s) {
    std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
    // 36 is what follows this field besides the samples: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data chunk's header. It counts the real data, not the size changed by
    // dataSizeDelta.
    Put32(b, static_cast<std::uint32_t>(36 + s.data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    // Stereo at 16 bits gives 2 × 16 / 8 = 4. Cases with 0 channels or 12 bits set blockAlign
    // themselves, since the formula would give 0 or round 1.5 down to 1.
    const std::uint16_t align = s.blockAlign != 0 ? s.blockAlign : static_cast<std::uint16_t>(s.channels * s.bits / 8);
    Put32(b, s.rate * align);
    Put16(b, align);
    Put16(b, s.bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    // With 2 bytes of data and a delta of 100 the chunk claims 102 bytes while 2 follow.
    Put32(b, static_cast<std::uint32_t>(static_cast<std::int64_t>(s.data.size()) + s.dataSizeDelta));
    b.insert(b.end(), s.data.begin(), s.data.end());
    return b;
}

TEST(AudioDecode, WavSampleFormats) {
    float f1 = 0.25f, f2 = -1.5f;  // a float past full scale is clamped
    std::vector<std::uint8_t> floats(8);
    std::memcpy(floats.data(), &f1, 4);
    std::memcpy(floats.data() + 4, &f2, 4);
    struct Case {
        const char* name;
        WavSpec spec;
        std::vector<float> expected;
    };
    // The expected values are the stored integer over half its range. 8-bit samples are unsigned
    // around 0x80, so 0xC0 gives (192 - 128) / 128 = 0.5; the wider ones are signed and
    // little-endian, so 00 40 is 16384 / 32768 = 0.5 and the 24-bit 00 00 C0 is -0.5. In the last
    // case 3 bytes hold one whole 2-byte frame, and the third byte is dropped.
    const Case cases[] = {
        {"pcm8", {1, 1, 8000, 8, 0, {0x80, 0xC0, 0x00}}, {0.0f, 0.5f, -1.0f}},
        {"pcm16", {1, 1, 22050, 16, 0, {0x00, 0x40, 0x00, 0x80}}, {0.5f, -1.0f}},
        {"pcm24", {1, 1, 44100, 24, 0, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}}, {0.5f, -0.5f}},
        {"pcm32", {1, 1, 48000, 32, 0, {0x00, 0x00, 0x00, 0x40}}, {0.5f}},
        {"float32", {3, 1, 48000, 32, 0, floats}, {0.25f, -1.0f}},
        {"stereo16", {1, 2, 48000, 16, 0, {0x00, 0x40, 0x00, 0xC0}}, {0.5f, -0.5f}},
        {"odd trailing byte ignored", {1, 1, 48000, 16, 0, {0x00, 0x40, 0x11}}, {0.5f}},
    };
    for (const Case& c : cases) {
        PcmData pcm;
        std::string error;
        ASSERT_TRUE(DecodeWav(MakeWav(c.spec), pcm, error)) << c.name << ": " << error;
        EXPECT_EQ(pcm.channels, c.spec.channels) << c.name;
        EXPECT_EQ(pcm.frequency, static_cast<int>(c.spec.rate)) << c.name;
        ASSERT_EQ(pcm.samples.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(pcm.samples[i], c.expected[i]) << c.name << " " << i;
    }
}

TEST(AudioDecode, DamagedWavFilesFailWithAReason) {
    const std::vector<std::uint8_t> good = MakeWav({1, 1, 48000, 16, 0, {0, 0, 0, 0}});
    // The good file has 48 bytes: the RIFF header ends at 12, the fmt chunk at 36 and the data
    // chunk's header at 44. So 10 cuts the RIFF header, 30 cuts the body of fmt, and 36 ends
    // cleanly just before the data chunk.
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "the file is empty"},
        {"cut riff header", cut(10), "not a RIFF WAVE file"},
        {"cut fmt chunk", cut(30), "the 'fmt ' chunk runs past the end of the file"},
        {"no data chunk", cut(36), "the file has no 'data' chunk"},
        {"data past the end", MakeWav({1, 1, 48000, 16, 0, {0, 0}, 100}), "the 'data' chunk runs past the end of the file"},
        {"0 channels", MakeWav({1, 0, 48000, 16, 2, {0, 0}}), "the file has 0 channels"},
        {"0 rate", MakeWav({1, 1, 0, 16, 0, {0, 0}}), "the sample rate 0 is not in 1..384000"},
        {"12 bits", MakeWav({1, 1, 48000, 12, 2, {0, 0}}), "unsupported sample format 1 with 12 bits"},
        {"bad block size", MakeWav({1, 2, 48000, 16, 3, {0, 0, 0, 0}}), "the block size 3 does not fit 2 channels of 16 bits"},
        {"compressed", MakeWav({2, 1, 48000, 4, 1, {0}}), "unsupported sample format 2 with 4 bits"},
    };
    for (const Case& c : cases) {
        PcmData pcm;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, pcm, error)) << c.name;
        // The texts are compared in full, so rewording an error in the decoder means changing this
        // table too.
        EXPECT_EQ(error, c.reason) << c.name;
        std::string clipError;
        // The clip loader has to refuse the same bytes; its text may differ from the decoder's, so
        // it is just checked for being there.
        EXPECT_EQ(AudioClip::FromBytes("Sounds/bad", c.bytes, clipError), nullptr) << c.name;
        EXPECT_FALSE(clipError.empty()) << c.name;
    }
}

std::vector<std::uint8_t> EncodeSine(float seconds, std::vector<float>* samples = nullptr) {
    // Two tones, so a seek to the wrong place would not line up by chance.
    PcmData pcm = Testing::SinePcm(440.0f, seconds, 44100, 2, 0.5f);
    const PcmData second = Testing::SinePcm(1234.0f, seconds, 44100, 2, 0.25f);
    // Samples are interleaved in stereo, so a step of 2 adds the second tone to the left channel
    // and leaves the right one at 440 Hz. The two channels therefore differ.
    for (std::size_t i = 0; i < pcm.samples.size(); i += 2) pcm.samples[i] += second.samples[i];
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A fixed serial number keeps the encoded bytes the same from run to run, which the tests that
    // damage bytes by offset rely on.
    EXPECT_TRUE(EncodeVorbis(2, 44100, pcm.samples, 0.4f, 7, bytes, error)) << error;
    if (samples != nullptr) *samples = pcm.samples;
    return bytes;
}

TEST(AudioDecode, OggVorbisWholeDecode) {
    const auto bytes = EncodeSine(1.0f);
    std::string error;
    auto clip = AudioClip::FromBytes("Sounds/tone", bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    // One second is short enough for the loader to decode the clip up front; the tests of
    // streaming use 5.5 and 6 seconds.
    EXPECT_FALSE(clip->IsStreamed());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(clip->Samples(), 44100);
    EXPECT_NEAR(clip->Length(), 1.0f, 1e-6f);

    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, clip->Data());
    mixer.Play(v);
    // 9600 frames are 0.2 seconds at 48 kHz, which hold exactly 88 cycles of 440 Hz. The clip is
    // at 44100 Hz, so a missing rate conversion would shift the tone.
    const auto mix = Testing::RenderFrames(mixer, 9600);
    EXPECT_EQ(Testing::DominantFrequency(mix, 1, 0, 9600, 100, 2000), 440.0f);
}

TEST(AudioDecode, DamagedOggFilesFailWithAReason) {
    const auto bytes = EncodeSine(1.0f);
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)); };
    std::vector<std::uint8_t> badMiddle = bytes;
    // Flipping bits keeps the file's length and page layout, but the page's checksum no longer
    // matches. As this clip is decoded whole when it is loaded, damage in the middle already fails
    // the load.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) badMiddle[i] ^= 0x5A;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // 4 bytes leave just the OggS mark, enough to tell the format but not to open a stream. 60
    // bytes end right after the first page of 58, so the other Vorbis headers are missing.
    const Case cases[] = {{"magic only", cut(4)}, {"cut headers", cut(60)}, {"bad page mid-stream", badMiddle}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes("Sounds/bad", c.bytes, error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Long clips stream: the same sound as the whole decode, across a loop wrap and after a seek.
TEST(AudioDecode, StreamedOggEqualsItsWholeDecode) {
    const auto bytes = EncodeSine(5.5f);
    std::string error;
    auto streamed = AudioClip::FromBytes("Music/long", bytes, error);
    ASSERT_NE(streamed, nullptr) << error;
    ASSERT_TRUE(streamed->IsStreamed());
    PcmData pcm;
    ASSERT_TRUE(DecodeVorbis(std::make_shared<const std::vector<std::uint8_t>>(bytes), pcm, error)) << error;
    auto whole = AudioClip::FromPcm("Music/long", std::move(pcm));
    ASSERT_EQ(whole->Samples(), streamed->Samples());

    // Two mixers get the same calls and differ just in the clip's source, so any difference in the
    // output comes from streaming.
    Mixer a, b;
    const VoiceId va = a.CreateVoice(), vb = b.CreateVoice();
    a.SetClip(va, streamed->Data());
    b.SetClip(vb, whole->Data());
    for (auto [m, v] : {std::pair{&a, va}, std::pair{&b, vb}}) {
        m->SetLoop(v, true);
        m->SetPitch(v, 1.3f);
        // Starting 0.2 seconds before the end at pitch 1.3 reaches the wrap after about 0.15
        // seconds of output, well inside the first comparison.
        m->SetTime(v, 5.3);
        m->Play(v);
    }
    auto compare = [&](const char* what, int frames) {
        const auto ma = Testing::RenderFrames(a, frames);
        const auto mb = Testing::RenderFrames(b, frames);
        float worst = 0.0f;
        for (std::size_t i = 0; i < ma.size(); ++i) worst = std::max(worst, std::abs(ma[i] - mb[i]));
        EXPECT_LT(worst, 1e-6f) << what;
        // Two silent outputs would also be equal, so the sound must have some level as well.
        EXPECT_GT(Testing::BlockRms(ma, 0, 0, static_cast<std::size_t>(frames)), 0.1f) << what;
    };
    compare("across the wrap", 19200);
    // 19200 frames are 0.4 seconds of output and use up 0.52 seconds of clip: 5.3 + 0.52 - 5.5
    // leaves the voice near 0.32, which shows that it wrapped.
    EXPECT_LT(a.Time(va), 1.0);
    a.SetTime(va, 2.0);
    b.SetTime(vb, 2.0);
    compare("after a seek", 9600);
    EXPECT_DOUBLE_EQ(a.Time(va), b.Time(vb));
}

TEST(AudioDecode, DamagedStreamPlaysSilenceToThePassEndWithOneError) {
    auto bytes = EncodeSine(6.0f);
    // The middle of the file lies near second 3 of 6. Unlike in a short clip, the damage is met
    // during playback and not at load.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] ^= 0x5A;
    std::string error;
    auto clip = AudioClip::FromBytes("Music/damaged", bytes, error);
    ASSERT_NE(clip, nullptr) << error;  // the headers and the last page are fine
    ASSERT_TRUE(clip->IsStreamed());

    Testing::LogCapture log;
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, clip->Data());
    mixer.Play(v);
    const auto first = Testing::RenderFrames(mixer, 48000);
    EXPECT_GT(Testing::BlockRms(first, 0, 0, 48000), 0.1f);
    // Collects the output from second 1 on, so the offset of 3 * 48000 frames checked below is
    // second 4 of the clip, well past the damage.
    std::vector<float> rest;
    // Six more seconds make seven in all, one more than the clip lasts, so the voice has had time
    // to end.
    for (int second = 1; second < 7; ++second) {
        const auto part = Testing::RenderFrames(mixer, 48000);
        rest.insert(rest.end(), part.begin(), part.end());
        mixer.FlushMessages();
    }
    EXPECT_FALSE(mixer.IsPlaying(v));  // the pass still ended on time
    // One error for the whole pass: later blocks stay silent without counting or logging it again.
    EXPECT_EQ(mixer.Counters().streamErrors, 1u);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "clip Music/damaged cannot be decoded further"));
    // Silence from the damage on: the last two seconds of the clip are quiet.
    EXPECT_EQ(Testing::BlockPeak(rest, 0, 3 * 48000, 48000), 0.0f);
}

// The generated 120 BPM loop streams, and its kicks fall every half second.
TEST(AudioDecode, GeneratedLoopKeepsItsTempo) {
    const FileReadResult read = ReadFile(Testing::GeneratedAssetPath("music/loop_120bpm.ogg"));
    ASSERT_TRUE(read.Ok()) << read.Describe() << " (the asset generator writes it at build time)";
    std::string error;
    auto clip = AudioClip::FromBytes("music/loop_120bpm.ogg", read.bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_NEAR(clip->Length(), 8.0f, 0.01f);
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, clip->Data());
    mixer.Play(v);
    // Four seconds at two beats a second give the 8 onsets expected below, half of the 8-second
    // loop.
    const auto mix = Testing::RenderFrames(mixer, 4 * kMixRate);
    const auto onsets = Testing::Onsets(mix, 0, 0.2f, 960);  // blocks of a whole 50 Hz period
    ASSERT_EQ(onsets.size(), 8u);
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        // A beat is 24000 frames, exactly 25 blocks of 960, so true onsets fall on block edges.
        // The tolerance of 0.01 seconds is half a block, so an onset found one block off fails.
        EXPECT_NEAR(static_cast<double>(onsets[i]) / kMixRate, 0.5 * static_cast<double>(i), 0.01) << "beat " << i;
    }
    // The kick sits in the low band.
    EXPECT_LT(Testing::DominantFrequency(mix, 0, 0, 4800, 20, 4000), 120.0f);
}

}  // namespace
}  // namespace Engine::Audio
