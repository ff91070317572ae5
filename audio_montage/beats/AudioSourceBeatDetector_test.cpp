// The beat detector on real sources heard through the null device: band
// mapping, the flux window, the first Energy beat, source swaps, and the
// generated 120 BPM click track found frame by frame.
#include "audio_montage/beats/AudioSourceBeatDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"

namespace Framework::Audio {
namespace {

enum class Band { Low, Mid, High };
using Detector = AudioSourceBeatDetector<Band>;
using Range = Detector::DetectFrequencyRange;
using Engine::Audio::FFTWindow;

std::shared_ptr<Range> MakeRange(float a, float b, Band id) { return std::make_shared<Range>(a, b, id); }

// The three bands the montage music uses.
void AddMontageRanges(Detector& d) {
    d.AddDetectRange(MakeRange(50, 250, Band::Low));
    d.AddDetectRange(MakeRange(300, 700, Band::Mid));
    d.AddDetectRange(MakeRange(800, 1400, Band::High));
}

TEST(AudioSourceBeatDetector, HistoryAndBandMappingAt48kHz) {
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::Energy, 1.0f);
    EXPECT_EQ(d.HistoryMaxSize(), 187);  // 48000 / 256 x 1 s, truncated
    EXPECT_EQ(d.NyquistFrequency(), 24000);
    EXPECT_FLOAT_EQ(d.HzPerBand(), 93.75f);
    EXPECT_EQ(Detector(256, FFTWindow::Rectangular, BeatDetectMode::Energy, 0.5f).HistoryMaxSize(), 93);

    struct Case {
        float minHz, maxHz;
        int lo, hi;
    };
    const Case cases[] = {
        {50, 250, 0, 2},        // Low
        {300, 700, 3, 7},       // Mid
        {800, 1400, 8, 14},     // High
        {250, 50, 0, 2},        // given as (max, min)
        {800, 30000, 8, 255},   // above Nyquist: the last bin
        {-100, 10, 0, 0},       // below 0: the first bin
        {93.75f, 93.75f, 1, 1}, // one bin
    };
    for (const Case& c : cases) {
        const Range r(c.minHz, c.maxHz, Band::Low);
        EXPECT_EQ(d.BandIndex(r.frequencyRange.Min()), c.lo) << c.minHz << ".." << c.maxHz;
        EXPECT_EQ(d.BandIndex(r.frequencyRange.Max()), c.hi) << c.minHz << ".." << c.maxHz;
    }
    EXPECT_EQ(Range(1, 2, Band::High).threshold, 1.55f);
}

TEST(AudioSourceBeatDetector, FluxThresholdWindowDividesByEndMinusStart) {
    struct Case {
        int count, index;
        float expected;  // with flux i + 1 at position i, multiplier 2
    };
    // 3 entries: the newest 2 summed (2 + 3) over 1. 50 entries: positions
    // 24..49 (25 + ... + 50 = 975) over 25. Index 0 of 50: 0..25 (351) over 25.
    const Case cases[] = {{3, 2, 10.0f}, {50, 49, 78.0f}, {50, 0, 28.08f}, {4, 3, 9.0f}};
    for (const Case& c : cases) {
        std::vector<SpectralFluxInfo> infos(static_cast<std::size_t>(c.count));
        RingQueue<SpectralFluxInfo*> q(50);
        for (int i = 0; i < c.count; ++i) {
            infos[static_cast<std::size_t>(i)].spectralFlux = static_cast<float>(i + 1);
            q.Push(&infos[static_cast<std::size_t>(i)]);
        }
        EXPECT_NEAR(AudioSourceBeatDetectorBase::GetFluxThreshold(q, c.index, 2.0f), c.expected, 1e-4f)
            << c.count << " entries, index " << c.index;
    }
    EXPECT_FLOAT_EQ(AudioSourceBeatDetectorBase::FrequencyBeatThreshold(0.01f, 1.55f), 1.4f);
}

class BeatDetectorOnSource : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        object = Engine::SceneObject::Create("music");
        other = Engine::SceneObject::Create("other");
    }
    void TearDown() override {
        Engine::DestroyImmediate(object);
        Engine::DestroyImmediate(other);
        clips.clear();
        EngineFixture::TearDown();
    }
    // A looping source playing `pcm`.
    Engine::AudioSource* Play(Engine::SceneObject* on, Engine::Audio::PcmData pcm) {
        clips.push_back(Engine::AudioClip::FromPcm("Music/test", std::move(pcm)));
        auto* s = on->AddComponent<Engine::AudioSource>();
        s->SetClip(clips.back().get());
        s->SetLoop(true);
        s->Play();
        return s;
    }
    // Silence for `silent` seconds, then a constant level.
    static Engine::Audio::PcmData SilenceThen(float silent, float level, float seconds) {
        Engine::Audio::PcmData pcm{1, Engine::Audio::kMixRate, {}};
        const auto n = static_cast<std::size_t>(seconds * Engine::Audio::kMixRate);
        pcm.samples.assign(n, level);
        std::fill_n(pcm.samples.begin(), static_cast<std::size_t>(silent * Engine::Audio::kMixRate), 0.0f);
        return pcm;
    }
    Engine::SceneObject* object = nullptr;
    Engine::SceneObject* other = nullptr;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
};

TEST_F(BeatDetectorOnSource, FirstNonSilentEnergyFrameBeatsWithValueOne) {
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::Energy, 1.0f);
    d.SetAudioSource(Play(object, SilenceThen(0.1f, 0.5f, 1.0f)));
    float out = -7.0f;
    for (int f = 0; f < 5; ++f) {  // 5 silent frames: no beat, the output untouched
        Step(1);
        d.Process();
        EXPECT_FALSE(d.IsEnergyDetected()) << "frame " << f;
        EXPECT_EQ(d.GetEnergyBeatValue(), 0.0f);
        EXPECT_FALSE(d.GetAnyDetectedValue(out));
        EXPECT_EQ(out, -7.0f);
    }
    Step(2);  // well into the tone
    d.Process();
    ASSERT_TRUE(d.IsAnyDetected());
    ASSERT_TRUE(d.GetAnyDetectedValue(out));
    EXPECT_FLOAT_EQ(out, 1.0f);

    // After ClearDetectRanges the energy history starts again: the next frame is a first beat.
    d.ClearDetectRanges();
    Step(1);
    d.Process();
    EXPECT_TRUE(d.IsEnergyDetected());
    EXPECT_FLOAT_EQ(d.GetEnergyBeatValue(), 1.0f);
}

TEST_F(BeatDetectorOnSource, NoSourceOrStoppedSourceKeepsTheLastResults) {
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::Energy, 1.0f);
    d.Process();  // no source: nothing
    EXPECT_EQ(d.EnergyHistory().Count(), 0u);
    Engine::AudioSource* s = Play(object, SilenceThen(0.0f, 0.5f, 1.0f));
    d.SetAudioSource(s);
    Step(1);
    d.Process();
    EXPECT_TRUE(d.IsEnergyDetected());
    s->Stop();
    Step(1);
    d.Process();
    EXPECT_TRUE(d.IsEnergyDetected());
    EXPECT_EQ(d.EnergyHistory().Count(), 1u);
}

TEST_F(BeatDetectorOnSource, SwappingTheSourceResetsRangesButKeepsEnergyAndFlux) {
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::Frequency, 1.0f);
    AddMontageRanges(d);
    Engine::AudioSource* first = Play(object, Engine::Testing::SinePcm(150.0f, 1.0f));
    Engine::AudioSource* second = Play(other, Engine::Testing::SinePcm(500.0f, 1.0f));
    d.SetAudioSource(first);
    for (int i = 0; i < 4; ++i) {
        Step(1);
        d.DetectMode = BeatDetectMode::Frequency;
        d.Process();
        d.DetectMode = BeatDetectMode::SpectralFlux;
        d.Process();
        d.DetectMode = BeatDetectMode::Energy;
        d.Process();
    }
    ASSERT_GT(d.FrequencyRange(0).maxValue, 0.0f);  // the first frame of the low tone beat
    const float maxLow = d.FrequencyRange(0).maxValue;
    ASSERT_EQ(d.RangeEnergyHistory(0).Count(), 4u);
    ASSERT_GT(d.MaxEnergyValue(), 0.0f);

    d.SetAudioSource(first);  // the same source: nothing changes
    EXPECT_EQ(d.FrequencyRange(0).maxValue, maxLow);
    EXPECT_EQ(d.RangeEnergyHistory(0).Count(), 4u);
    EXPECT_GT(d.MaxEnergyValue(), 0.0f);

    d.SetAudioSource(second);
    EXPECT_EQ(d.MaxEnergyValue(), 0.0f);
    for (std::size_t r = 0; r < d.RangeCount(); ++r) {
        EXPECT_EQ(d.FrequencyRange(r).value, 0.0f) << r;
        EXPECT_EQ(d.FrequencyRange(r).maxValue, 0.0f) << r;
        EXPECT_EQ(d.RangeEnergyHistory(r).Count(), 0u) << r;
        EXPECT_EQ(d.FluxHistory(r).Count(), 4u) << r;  // flux histories stay
    }
    EXPECT_EQ(d.EnergyHistory().Count(), 4u);  // so does the energy history
    EXPECT_EQ(d.AudioSource(), second);
}

TEST_F(BeatDetectorOnSource, FrequencyModeReportsTheFirstDetectedRangeInRangeOrder) {
    // A loud mid tone and a quiet low tone: both beat on the first frame; the
    // low range, added first, is reported although the mid one is stronger.
    Engine::Audio::PcmData pcm = Engine::Testing::SinePcm(500.0f, 1.0f, Engine::Audio::kMixRate, 1, 0.8f);
    const Engine::Audio::PcmData low = Engine::Testing::SinePcm(150.0f, 1.0f, Engine::Audio::kMixRate, 1, 0.1f);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] += low.samples[i];
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::Frequency, 1.0f);
    AddMontageRanges(d);
    d.SetAudioSource(Play(object, std::move(pcm)));
    Step(1);
    d.Process();
    ASSERT_GE(d.DetectedCount(), 2u);  // the high range sees the mid tone's leakage too
    EXPECT_EQ(d.DetectedRange(0).ID, Band::Low);
    EXPECT_EQ(d.DetectedRange(1).ID, Band::Mid);
    EXPECT_GT(d.DetectedRange(1).value, d.DetectedRange(0).value);
    float out = 0.0f;
    ASSERT_TRUE(d.GetAnyDetectedValue(out));
    EXPECT_FLOAT_EQ(out, 1.0f);  // the low range's value over its own maximum
}

TEST_F(BeatDetectorOnSource, FullFluxHistoryRecyclesItsOldestEntry) {
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::SpectralFlux, 1.0f);
    AddMontageRanges(d);
    d.SetAudioSource(Play(object, Engine::Testing::SinePcm(500.0f, 2.0f)));
    for (int i = 0; i < 2; ++i) {  // two entries: nothing is compared yet
        Step(1);
        d.Process();
        EXPECT_EQ(d.FluxHistory(1).At(static_cast<std::size_t>(i))->threshold, 0.0f);
    }
    for (int i = 2; i < 50; ++i) {
        Step(1);
        d.Process();
    }
    ASSERT_EQ(d.FluxHistory(0).Count(), 50u);
    const SpectralFluxInfo* oldest = d.FluxHistory(0).At(0);
    const SpectralFluxInfo* second = d.FluxHistory(0).At(1);
    Step(1);
    d.Process();  // the 51st
    EXPECT_EQ(d.FluxHistory(0).Count(), 50u);
    EXPECT_EQ(d.FluxHistory(0).At(49), oldest);
    EXPECT_EQ(d.FluxHistory(0).At(0), second);
    EXPECT_FALSE(d.FluxHistory(0).At(49)->isPeak);
}

TEST_F(BeatDetectorOnSource, WarmProcessAllocatesNothing) {
    Detector d(256, FFTWindow::Rectangular, BeatDetectMode::Energy, 1.0f);
    AddMontageRanges(d);
    d.SetAudioSource(Play(object, Engine::Testing::SinePcm(300.0f, 1.0f)));
    const BeatDetectMode modes[] = {BeatDetectMode::Energy, BeatDetectMode::Frequency, BeatDetectMode::SpectralFlux};
    for (int i = 0; i < 250; ++i) {  // past full histories of every kind
        Step(1);
        for (BeatDetectMode m : modes) {
            d.DetectMode = m;
            d.Process();
        }
    }
    for (BeatDetectMode m : modes) {
        Step(1);
        d.DetectMode = m;
        Engine::Testing::AllocationScope scope;
        d.Process();
        d.Process();
        EXPECT_EQ(scope.Allocations(), 0u) << "mode " << static_cast<int>(m);
    }
}

// The generated click track (a click every 0.5 s, 24 s long) through the audio player.
class ClickTrackDetection : public BeatDetectorOnSource {
protected:
    static constexpr float kBeat = 0.5f;
    static constexpr int kFrames = 22 * 60;  // 22 s
    static constexpr int kWithin = 3;

    struct Run {
        std::vector<int> clickFrames;  // the first frame whose mix holds each click
        std::vector<int> beatFrames;   // frames with a detected beat
    };

    Run Listen(BeatDetectMode mode) {
        const Engine::FileReadResult read =
            Engine::ReadFile(Engine::Testing::GeneratedAssetPath("music/click_120bpm.ogg"));
        EXPECT_TRUE(read.Ok()) << read.Describe() << " (the asset generator writes it at build time)";
        std::string error;
        clips.push_back(Engine::AudioClip::FromBytes("music/click_120bpm.ogg", read.bytes, error));
        EXPECT_NE(clips.back(), nullptr) << error;
        Run run;
        if (clips.back() == nullptr) return run;
        AudioSourceExRef h = AudioPlayer2D::PlayMusic(clips.back().get());
        Detector d(256, FFTWindow::Rectangular, mode, 1.0f);
        AddMontageRanges(d);
        d.EnergyThreshold = 2.0f;  // the montage music's setting
        int nextClick = 0;
        for (int f = 0; f < kFrames; ++f) {
            Step(1);
            d.SetAudioSource(h.Channel());
            d.Process();
            const float position = h.PlaybackPosition();
            while (static_cast<float>(nextClick) * kBeat <= position) {
                run.clickFrames.push_back(f);
                ++nextClick;
            }
            if (d.IsAnyDetected()) run.beatFrames.push_back(f);
        }
        return run;
    }
    // For each click: whether a beat fell within kWithin frames of it; and the beats near no click.
    static void Match(const Run& run, int fromFrame, int& found, int& clicks, int& extra) {
        found = clicks = extra = 0;
        std::vector<bool> used(run.beatFrames.size(), false);
        for (int c : run.clickFrames) {
            if (c < fromFrame || c + kWithin >= kFrames) continue;
            ++clicks;
            bool hit = false;
            for (std::size_t b = 0; b < run.beatFrames.size(); ++b) {
                const int at = run.beatFrames[b];
                if (at >= c && at <= c + kWithin) {
                    used[b] = true;
                    hit = true;
                }
            }
            if (hit) ++found;
        }
        for (std::size_t b = 0; b < run.beatFrames.size(); ++b) {
            if (run.beatFrames[b] >= fromFrame && !used[b]) ++extra;
        }
    }
};

TEST_F(ClickTrackDetection, SpectralFluxFindsTheClicksAtTheirTempo) {
    const Run run = Listen(BeatDetectMode::SpectralFlux);
    ASSERT_GE(run.clickFrames.size(), 40u);
    int found = 0, clicks = 0, extra = 0;
    Match(run, 4, found, clicks, extra);  // after the first 4 Process calls
    SCOPED_TRACE(::testing::Message() << found << "/" << clicks << " clicks, " << extra << " extra, "
                                      << run.beatFrames.size() << " beat frames");
    EXPECT_GE(found * 100, clicks * 95) << found << " of " << clicks << " clicks found";
    // A beat frame of a click may be followed by another within the window; count frames, not clicks.
    EXPECT_LE(extra * 100, static_cast<int>(run.beatFrames.size()) * 5) << extra << " extra beats of "
                                                                         << run.beatFrames.size();
    // Intervals between beats that start a click's run of frames.
    std::vector<float> intervals;
    int last = -1000;
    for (int f : run.beatFrames) {
        if (f - last > kWithin && last >= 0) intervals.push_back(static_cast<float>(f - last) / 60.0f);
        if (f - last > kWithin) last = f;
    }
    ASSERT_FALSE(intervals.empty());
    std::nth_element(intervals.begin(), intervals.begin() + static_cast<long>(intervals.size() / 2), intervals.end());
    EXPECT_NEAR(intervals[intervals.size() / 2], kBeat, 1.0f / 60.0f);
}

TEST_F(ClickTrackDetection, EnergyFindsEveryClick) {
    const Run run = Listen(BeatDetectMode::Energy);
    int found = 0, clicks = 0, extra = 0;
    Match(run, 0, found, clicks, extra);
    EXPECT_EQ(found, clicks);
    EXPECT_GE(clicks, 40);
}

}  // namespace
}  // namespace Framework::Audio
