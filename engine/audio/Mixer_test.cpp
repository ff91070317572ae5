// The mixer heard through the null device: levels, pan, loops, pitch, time,
// pauses and the spectrum tap, all measured on the rendered mix.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/testing/AllocationCounter.h"
#include "engine/testing/AudioCapture.h"

namespace Engine::Audio {
namespace {

using Testing::BlockRms;
using Testing::RenderFrames;

// Renders short synthetic clips through a Mixer and compares measured levels, tones, times and
// taps with values worked out by hand. Each test, and each row of a case table, builds its own
// Mixer, so no voice, bus or clock state carries over. A voice gets its clip first and Play later,
// because SetClip stops the voice and rewinds it. Most clips are constant, so the RMS of a
// rendered block equals the clip level times the gain under test. The rendered mix is interleaved
// stereo, with the left sample of frame f at 2 * f.
std::shared_ptr<const ClipData> Clip(PcmData pcm) { return AudioClip::FromPcm("test", std::move(pcm))->Data(); }

TEST(Mixer, LevelsThroughVoiceBusAndMaster) {
    struct Case {
        const char* name;
        float voice, bus, master;
        bool busMute;
        float expected;
    };
    const Case cases[] = {
        {"unity", 1.0f, 1.0f, 1.0f, false, 0.5f},
        {"voice half", 0.5f, 1.0f, 1.0f, false, 0.25f},
        {"bus quarter", 1.0f, 0.25f, 1.0f, false, 0.125f},
        {"voice x bus x master", 0.5f, 0.5f, 0.5f, false, 0.0625f},
        {"bus muted", 1.0f, 1.0f, 1.0f, true, 0.0f},
        {"voice 0", 0.0f, 1.0f, 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        const BusId bus = mixer.CreateBus();
        const VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 1.0f)));
        mixer.SetBus(v, bus);
        mixer.SetVolume(v, c.voice);
        mixer.SetBusVolume(bus, c.bus);
        mixer.SetBusMute(bus, c.busMute);
        mixer.SetMasterVolume(c.master);
        mixer.Play(v);
        const auto mix = RenderFrames(mixer, 4800);
        for (int ch = 0; ch < 2; ++ch) {
            // The tolerance is 1% of the expected level plus a small constant, which keeps it
            // above zero for the silent cases.
            EXPECT_NEAR(BlockRms(mix, ch, 0, 4800), c.expected, c.expected * 0.01f + 1e-6f) << c.name << " ch " << ch;
        }
    }
}

TEST(Mixer, PanScalesTheFarSide) {
    struct Case {
        float pan, left, right;
    };
    // The pans 3 and -7 must act as 1 and -1. Unclamped, 1 - 3 would give the left side a gain of
    // -2, which RMS would show as a level of 1.0 instead of silence.
    const Case cases[] = {{0.0f, 1.0f, 1.0f},  {0.5f, 0.5f, 1.0f},  {1.0f, 0.0f, 1.0f},  {-0.25f, 1.0f, 0.75f},
                          {-1.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 1.0f}, {-7.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        Mixer mixer;
        const VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 0.5f)));
        mixer.SetPan(v, c.pan);
        mixer.Play(v);
        const auto mix = RenderFrames(mixer, 2400);
        EXPECT_NEAR(BlockRms(mix, 0, 0, 2400), 0.5f * c.left, 0.005f) << "pan " << c.pan;
        EXPECT_NEAR(BlockRms(mix, 1, 0, 2400), 0.5f * c.right, 0.005f) << "pan " << c.pan;
    }
}

TEST(Mixer, LoopWrapsSampleAccurately) {
    // 10 ms of a 1 kHz sine holds exactly 10 periods; looped it must stay one clean sine.
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, Clip(Testing::SinePcm(1000.0f, 0.01f)));
    mixer.SetLoop(v, true);
    mixer.Play(v);
    // The clip is 480 frames long, so this block plays it ten times and crosses nine loop points.
    const auto mix = RenderFrames(mixer, 4800);
    Testing::WavDumpOnFailure dump("loop-wrap", mix);
    double worst = 0.0;
    for (std::size_t f = 0; f < 4800; ++f) {
        // The reference runs on through the loop points without wrapping, which works only because
        // the clip holds whole periods. One frame lost or repeated at a wrap would shift the phase
        // by 1/48 of a period, an error of up to about 0.13.
        const double expected = std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(f) / kMixRate);
        worst = std::max(worst, std::abs(static_cast<double>(mix[2 * f]) - expected));
    }
    EXPECT_LT(worst, 1e-5);
    EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST(Mixer, PitchResamples) {
    struct Case {
        float pitch;
        int clipRate;
        float expectedHz;
    };
    // The expected tone is 500 Hz times the pitch; the clip rate must cancel out. At pitch 2 a
    // 44100 Hz clip advances 2 * 44100 / 48000 = 1.8375 clip frames per output frame.
    const Case cases[] = {{1.0f, kMixRate, 500.0f}, {2.0f, kMixRate, 1000.0f}, {0.5f, kMixRate, 250.0f},
                          {1.0f, 24000, 500.0f},    {2.0f, 44100, 1000.0f}};
    for (const Case& c : cases) {
        Mixer mixer;
        const VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Clip(Testing::SinePcm(500.0f, 2.0f, c.clipRate)));
        mixer.SetPitch(v, c.pitch);
        mixer.Play(v);
        const auto mix = RenderFrames(mixer, 4800);
        // The block lasts 0.1 s, so each expected tone fits a whole number of periods into it (250
        // Hz: 25), and the match can be exact.
        EXPECT_EQ(Testing::DominantFrequency(mix, 0, 0, 4800, 100, 2000), c.expectedHz)
            << "pitch " << c.pitch << " clip rate " << c.clipRate;
    }
}

// One voice runs through the whole sequence, so each step starts from the time the step before it
// left behind.
TEST(Mixer, TimeAndPlayingAfterStopPauseAndEnd) {
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 0.1f)));  // 4800 frames
    mixer.SetTime(v, 0.05);
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.05);
    EXPECT_FALSE(mixer.IsPlaying(v));

    // Play starts from the set time: 2400 frames are left.
    mixer.Play(v);
    RenderFrames(mixer, 1200);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // 1200 frames are 0.025 s, added to the 0.05 set before Play.
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.075);

    mixer.Pause(v);
    auto mix = RenderFrames(mixer, 480);
    EXPECT_EQ(mixer.State(v), VoiceState::Paused);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.075);
    EXPECT_EQ(Testing::BlockPeak(mix, 0, 0, 480), 0.0f);

    mixer.Play(v);  // resumes where it paused
    // Only 1200 frames of the clip are left, so the first half of this block sounds and the second
    // half is silent.
    mix = RenderFrames(mixer, 2400);
    EXPECT_NEAR(BlockRms(mix, 0, 0, 1200), 0.5f, 1e-4f);
    EXPECT_EQ(Testing::BlockPeak(mix, 0, 1201, 1199), 0.0f);  // the natural end
    EXPECT_FALSE(mixer.IsPlaying(v));
    // Reaching the end rewinds the voice just as Stop does, so a later Play would start from the
    // beginning.
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);

    mixer.SetTime(v, 0.02);
    mixer.Play(v);
    RenderFrames(mixer, 10);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.0);
}

TEST(Mixer, ListenerPauseSilencesAndFreezesWhileTheClockRuns) {
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 1.0f)));
    mixer.Play(v);
    RenderFrames(mixer, 480);
    mixer.SetListenerPaused(true);
    const auto paused = RenderFrames(mixer, 4800);
    EXPECT_EQ(Testing::BlockPeak(paused, 0, 0, 4800), 0.0f);
    EXPECT_EQ(Testing::BlockPeak(paused, 1, 0, 4800), 0.0f);
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.01);
    // The clock counts the paused block too: (480 + 4800) / 48000 = 0.11, while the voice stays at
    // its first 480 frames.
    EXPECT_DOUBLE_EQ(mixer.DspTime(), 0.11);
    mixer.SetListenerPaused(false);
    const auto resumed = RenderFrames(mixer, 480);
    EXPECT_NEAR(BlockRms(resumed, 0, 0, 480), 0.5f, 1e-4f);
    EXPECT_DOUBLE_EQ(mixer.Time(v), 0.02);
}

TEST(Mixer, SpatialVoicesRollOffByModeAndPanByDirection) {
    using Mode = AudioRolloffMode;
    struct Case {
        const char* what;
        Mode mode;
        Vector3 position;
        // Roll-off times the pan rule. At (4, 2, -4) the offset from the listener is (3, 0, -4)
        // with length 5, so the pan is 3 / 5 = 0.6 and the left side keeps 0.4. At (1, 57, 0) the
        // distance is 55, giving (100 - 55) / 90 = 0.5 on both sides.
        float left, right;  // gain on each side
    };
    // minDistance 10, maxDistance 100; the listener sits at (1, 2, 0).
    const Case cases[] = {
        {"on the listener", Mode::Linear, {1, 2, 0}, 1.0f, 1.0f},
        {"inside min, ahead", Mode::Linear, {1, 7, 0}, 1.0f, 1.0f},
        {"linear half way, ahead", Mode::Linear, {1, 57, 0}, 0.5f, 0.5f},
        {"linear at max", Mode::Linear, {1, 102, 0}, 0.0f, 0.0f},
        {"linear past max", Mode::Linear, {1, 402, 0}, 0.0f, 0.0f},
        {"custom falls as linear", Mode::Custom, {1, 57, 0}, 0.5f, 0.5f},
        {"log at twice min", Mode::Logarithmic, {1, 22, 0}, 0.5f, 0.5f},
        {"log at four times min", Mode::Logarithmic, {1, 42, 0}, 0.25f, 0.25f},
        {"log held past max", Mode::Logarithmic, {1, 402, 0}, 0.1f, 0.1f},
        {"straight right", Mode::Linear, {6, 2, 0}, 0.0f, 1.0f},
        {"straight left", Mode::Linear, {-4, 2, 0}, 1.0f, 0.0f},
        {"behind and to the right", Mode::Linear, {4, 2, -4}, 0.4f, 1.0f},
        {"to the left, log at twice min", Mode::Logarithmic, {-19, 2, 0}, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        // Off the origin, so that measuring from the world origin instead of the listener would
        // fail the cases.
        mixer.SetListenerPosition(Vector3{1.0f, 2.0f, 0.0f});
        const VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 0.5f)));
        mixer.SetSpatialBlend(v, 1.0f);
        // Set hard right so that a leak into the 3D result would silence the left side of the
        // voices straight ahead.
        mixer.SetPan(v, 1.0f);  // the voice's own pan: not heard in 3D
        mixer.SetDistances(v, 10.0f, 100.0f);
        mixer.SetRolloff(v, c.mode);
        mixer.SetPosition(v, c.position);
        mixer.Play(v);
        const auto mix = RenderFrames(mixer, 480);
        EXPECT_NEAR(BlockRms(mix, 0, 0, 480), 0.5f * c.left, 0.005f) << c.what << " (left)";
        EXPECT_NEAR(BlockRms(mix, 1, 0, 480), 0.5f * c.right, 0.005f) << c.what << " (right)";
    }
}

// The two halves blend as gains per side: left 0.5 * 1 + 0.5 * 0, right the reverse, so each side
// gets half of the 0.5 clip. Averaging the pans -1 and 1 to 0 instead would leave both sides at
// the full 0.5.
TEST(Mixer, HalfSpatialVoicesBlendTheirOwnPanWithTheDirection) {
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 0.5f)));
    mixer.SetSpatialBlend(v, 0.5f);
    mixer.SetPan(v, -1.0f);  // 2D half: left only
    mixer.SetDistances(v, 10.0f, 100.0f);
    mixer.SetRolloff(v, AudioRolloffMode::Linear);
    mixer.SetPosition(v, Vector3{5.0f, 0.0f, 0.0f});  // 3D half: right only, no roll-off inside min
    mixer.Play(v);
    const auto mix = RenderFrames(mixer, 480);
    EXPECT_NEAR(BlockRms(mix, 0, 0, 480), 0.25f, 0.002f);
    EXPECT_NEAR(BlockRms(mix, 1, 0, 480), 0.25f, 0.002f);
}

TEST(Mixer, OutputTapIsChannelZeroAfterVolumeBeforePan) {
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    PcmData pcm = Testing::ConstantPcm(0.0f, 0.5f, kMixRate, 2);
    for (std::size_t i = 0; i < pcm.samples.size(); i += 2) {
        pcm.samples[i] = 0.8f;       // channel 0
        pcm.samples[i + 1] = -0.3f;  // channel 1
    }
    mixer.SetClip(v, Clip(std::move(pcm)));
    mixer.SetVolume(v, 0.5f);
    mixer.SetPan(v, 1.0f);
    mixer.Play(v);
    RenderFrames(mixer, 1024);
    std::vector<float> tap(256);
    mixer.GetOutputData(v, tap);
    // 0.8 * 0.5 = 0.4. Channel 1 would read -0.15 and an average of both channels 0.125, while a
    // tap taken after the pan would be silent on the left.
    for (float s : tap) EXPECT_FLOAT_EQ(s, 0.4f);

    mixer.SetVolume(v, 0.0f);  // muted or ducked to 0: the beat detector hears nothing
    // Renders more than the 256 samples the tap reads, so none of the earlier 0.4 samples remain
    // in view.
    RenderFrames(mixer, 512);
    mixer.GetOutputData(v, tap);
    for (float s : tap) EXPECT_EQ(s, 0.0f);
}

TEST(Mixer, SpectrumOfAKnownSinePeaksAtItsBin) {
    struct Case {
        FFTWindow window;
        // 512 samples hold exactly 16 periods, so the rectangular window reads about 1. The other
        // windows scale the peak by their mean value, about 0.5 for Hanning and 0.36 for
        // BlackmanHarris.
        float low, high;  // expected peak magnitude
    };
    // Bin width 48000 / 512 = 93.75 Hz; bin 16 is 1500 Hz.
    const Case cases[] = {{FFTWindow::Rectangular, 0.97f, 1.01f},
                          {FFTWindow::Hanning, 0.45f, 0.52f},
                          {FFTWindow::BlackmanHarris, 0.3f, 0.4f}};
    for (const Case& c : cases) {
        Mixer mixer;
        const VoiceId v = mixer.CreateVoice();
        mixer.SetClip(v, Clip(Testing::SinePcm(1500.0f, 1.0f)));
        mixer.Play(v);
        // 256 bins need the latest 512 samples, so this fills the tap well beyond what the
        // transform reads.
        RenderFrames(mixer, 2048);
        std::vector<float> bins(256);
        mixer.GetSpectrumData(v, bins, c.window);
        const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
        EXPECT_EQ(peak, 16) << static_cast<int>(c.window);
        EXPECT_GE(bins[16], c.low) << static_cast<int>(c.window);
        EXPECT_LE(bins[16], c.high) << static_cast<int>(c.window);
    }
}

TEST(Mixer, DspClockCountsMixedFrames) {
    Mixer mixer;
    // No voice exists here: the clock advances with the frames mixed, not with what plays.
    RenderFrames(mixer, 12000);
    EXPECT_EQ(mixer.MixedFrames(), 12000);
    EXPECT_DOUBLE_EQ(mixer.DspTime(), 0.25);
}

TEST(Mixer, StaleVoicesAndBusesAreIgnored) {
    Mixer mixer;
    const VoiceId v = mixer.CreateVoice();
    mixer.DestroyVoice(v);
    const VoiceId reused = mixer.CreateVoice();
    // The rest of the test depends on the slot being reused: the two ids then differ only in
    // generation, which is what must reject the old one.
    EXPECT_EQ(reused.index, v.index);
    EXPECT_FALSE(mixer.IsValid(v));
    mixer.SetClip(v, Clip(Testing::ConstantPcm(0.5f, 0.1f)));
    mixer.Play(v);
    EXPECT_FALSE(mixer.IsPlaying(reused));
    // Play does nothing without a clip, so the check above could pass by itself; this one shows
    // that the stale SetClip did not reach the new voice.
    EXPECT_EQ(mixer.Clip(reused), nullptr);

    const BusId bus = mixer.CreateBus();
    mixer.SetClip(reused, Clip(Testing::ConstantPcm(0.5f, 0.1f)));
    mixer.SetBus(reused, bus);
    mixer.DestroyBus(bus);  // its voices play on the master
    mixer.Play(reused);
    EXPECT_NEAR(BlockRms(RenderFrames(mixer, 480), 0, 0, 480), 0.5f, 1e-4f);
}

TEST(Mixer, MixingAllocatesNothing) {
    Mixer mixer;
    std::vector<VoiceId> voices;
    for (int i = 0; i < 8; ++i) {
        voices.push_back(mixer.CreateVoice());
        // 0.2 s is 9600 frames and the test mixes 21 * 1024 = 21504, so every voice passes its
        // loop point at least twice.
        mixer.SetClip(voices.back(), Clip(Testing::SinePcm(220.0f * (i + 1), 0.2f)));
        // The odd voices step 1.5 clip frames per output frame, so they land between samples and
        // need interpolation.
        mixer.SetPitch(voices.back(), i % 2 == 0 ? 1.0f : 1.5f);
        mixer.SetLoop(voices.back(), true);
        mixer.Play(voices.back());
    }
    std::vector<float> out(2 * 1024);
    mixer.Mix(out.data(), 1024);
    // Opened only after the setup and one first Mix, so the vectors, voices and clips are not
    // counted, just the 20 blocks that follow.
    Testing::AllocationScope scope;
    for (int i = 0; i < 20; ++i) mixer.Mix(out.data(), 1024);
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace Engine::Audio
