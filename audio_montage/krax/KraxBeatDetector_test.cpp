// The beat service and the looped montage music: fading beat values with a
// scripted detector, the kick stand-in heard through the music asset, and
// the playlist's resume, swap, advance and fade rules.
#include "audio_montage/krax/KraxBeatDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "audio_montage/AudioMontageStartup.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "audio_montage/krax/KraxLoopableSound.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {
namespace {

using Framework::Audio::BeatDetectMode;

// Beats on given Process calls, as (normalised energy value) in mode Energy
// or (range value, max) for the Low range in the range modes.
class ScriptedDetector : public KraxAudioBeatDetector {
public:
    // Members are constructed before the constructor body runs, so `_low` already exists when it
    // is added.
    ScriptedDetector() : KraxAudioBeatDetector(256, Engine::Audio::FFTWindow::Rectangular, BeatDetectMode::Energy, 1.0f) {
        AddDetectRange(_low);
    }
    std::map<int, float> beats;  // Process call -> strength in 0..1
    int calls = 0;
    void Process() override {
        // The key is the count before this call, so key 0 is the first Process, and `calls`
        // afterwards tells how many have run.
        const auto it = beats.find(calls++);
        const float v = it != beats.end() ? it->second : 0.0f;
        _energyBeatValue = v;
        // A maximum of 1 makes the normalised energy equal to the scripted strength; silent calls
        // leave the maximum alone.
        _maxEnergyValue = v > 0.0f ? 1.0f : _maxEnergyValue;
        _detectedRanges.clear();
        // Raw and normalised range values differ on purpose: a strength of 0.5 gives a raw value
        // of 2 out of 4, so a test can tell which one a getter returned.
        _low->value = v * 4.0f;
        _low->maxValue = 4.0f;
        if (v > 0.0f) _detectedRanges.push_back(_low.get());
    }

private:
    std::shared_ptr<DetectFrequencyRange> _low = std::make_shared<DetectFrequencyRange>(50, 250, KraxBeatRangeID::Low);
};

// Runs the beat service and the music assets on the real engine fixture. The service is registered
// in a binder layer of its own, and the fixture owns the clips and sounds for the length of a
// test.
class KraxMusicTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        ::AudioMontage::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed keeps the choice of the first track the same from run to run.
        Framework::Utils::RandomHelper::SetSeed(33);
        object = Engine::SceneObject::Create("beats");
        service = object->AddComponent<KraxBeatDetector>();
        layer = ServiceLocator::GetUniqueBinderLayer();
        ServiceLocator::Hub()->RegisterService(service, layer);
    }
    void TearDown() override {
        ServiceLocator::Hub()->UnregisterService<KraxBeatDetector>(layer);
        // Sounds go before the clips their tracks refer to, and both go before the engine is torn
        // down.
        for (auto& m : music) m->OnInit();
        music.clear();
        Engine::DestroyImmediate(object);
        clips.clear();
        EngineFixture::TearDown();
    }
    Engine::AudioClip* Tone(float hz, float seconds) {
        clips.push_back(Engine::AudioClip::FromPcm("Music/tone", Engine::Testing::SinePcm(hz, seconds)));
        return clips.back().get();
    }
    Engine::AudioClip* Generated(const char* path) {
        const Engine::FileReadResult read = Engine::ReadFile(Engine::Testing::GeneratedAssetPath(path));
        // EXPECT and not ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(read.Ok()) << read.Describe();
        std::string error;
        clips.push_back(Engine::AudioClip::FromBytes(path, read.bytes, error));
        EXPECT_NE(clips.back(), nullptr) << error;
        return clips.back().get();
    }
    KraxLoopableSound* Music(std::vector<Engine::AudioClip*> tracks, int loops) {
        music.push_back(std::make_unique<KraxLoopableSound>());
        KraxLoopableSound* m = music.back().get();
        for (Engine::AudioClip* c : tracks) {
            KraxLoopableSound::LoopableMusic track;
            track.clip = c;
            track.loops = loops;
            m->_sounds.push_back(track);
        }
        // Called by hand, and only once the playlist is filled.
        m->OnEnable();
        return m;
    }
    // One frame as the montage manager runs it: the music's update, then the food's read.
    float Frame(KraxLoopableSound* m) {
        // The order matters: the step moves the frame number on, without which the service would
        // not process again, and the music's update hands over its detector before the value is
        // read.
        Step(1);
        m->UpdateEffect(kFrame);
        return service->GetAnyBeatValue();
    }

    Engine::SceneObject* object = nullptr;
    KraxBeatDetector* service = nullptr;
    int layer = 0;
    std::vector<std::unique_ptr<Engine::AudioClip>> clips;
    std::vector<std::unique_ptr<KraxLoopableSound>> music;
};

TEST_F(KraxMusicTest, BeatValueJumpsAndFadesOverTheBeatDuration) {
    ScriptedDetector d;
    d.beats = {{0, 1.0f}};
    service->SetBeatDetector(&d);
    Step(1);
    EXPECT_FLOAT_EQ(service->GetAnyBeatValue(), 1.0f);
    struct Row {
        int frames;  // since the beat
        float value;
    };
    for (const Row r : {Row{15, 0.5f}, Row{30, 0.0f}, Row{45, 0.0f}}) {
        // Call 0 is the beat itself, so the loop leaves with `calls` at frames + 1. The read in
        // the check below falls in the same frame and does not run the detector again. Fifteen
        // frames are 0.25 s, half of the default fade.
        while (d.calls <= r.frames) {
            Step(1);
            service->GetAnyBeatValue();
        }
        EXPECT_NEAR(service->GetAnyBeatValue(), r.value, 1e-4f) << r.frames << " frames after the beat";
    }
    // No detector: the last beat keeps its fade (here long over), nothing runs.
    service->SetBeatDetector(nullptr);
    // Without a detector the two getters differ: the any-beat value still goes through the fade,
    // while the range getter returns 0 at once.
    Step(1);
    EXPECT_EQ(service->GetAnyBeatValue(), 0.0f);
    EXPECT_EQ(service->GetRangeValue(KraxBeatRangeID::Low), 0.0f);
}

TEST_F(KraxMusicTest, OnlyTheFirstGetterOfAFrameProcessesAndUpdates) {
    ScriptedDetector d;
    d.DetectMode = BeatDetectMode::Frequency;
    d.beats = {{0, 0.5f}, {1, 1.0f}};
    service->SetBeatDetector(&d);
    Step(1);
    EXPECT_FLOAT_EQ(service->GetRangeValue(KraxBeatRangeID::Low), 2.0f);  // the raw range value
    // The range getter used up this frame's run and stored only the range value, so the any-beat
    // slot still holds its initial 0.
    EXPECT_EQ(service->GetAnyBeatValue(), 0.0f);  // same frame: no second Process, no update
    EXPECT_EQ(d.calls, 1);
    EXPECT_EQ(service->GetRangeValue(KraxBeatRangeID::Mid), 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(service->GetAnyBeatValue(), 1.0f);  // normalised
    // The any-beat getter ran the detector this time, so the range keeps the first beat, now one
    // frame old: 2 x (1 - 0.0333), about 1.933.
    EXPECT_FLOAT_EQ(service->GetRangeValue(KraxBeatRangeID::Low), 2.0f * (1.0f - kFrame / 0.5f));  // not updated
    EXPECT_EQ(d.calls, 2);

    // Energy mode reads its own pair.
    d.DetectMode = BeatDetectMode::Energy;
    // Two calls have been made, so key 2 is the next one.
    d.beats = {{2, 0.75f}};
    Step(1);
    // Only Low is scripted as a range, yet High answers, because energy mode ignores the range ID.
    EXPECT_FLOAT_EQ(service->GetRangeValue(KraxBeatRangeID::High), 0.75f);
}

TEST_F(KraxMusicTest, ZeroBeatDurationKeepsABeatOnlyInItsFrame) {
    ScriptedDetector d;
    d.beats = {{0, 1.0f}};
    service->beatDuration = 0.0f;
    service->SetBeatDetector(&d);
    Step(1);
    EXPECT_EQ(service->GetAnyBeatValue(), 1.0f);
    Step(1);
    // The scaled time has moved on by one frame, so it no longer equals the stored beat time.
    EXPECT_EQ(service->GetAnyBeatValue(), 0.0f);
}

TEST_F(KraxMusicTest, KickStandInPulsesTheBeatValue) {
    KraxLoopableSound* m = Music({Generated("music/kick_60bpm.ogg")}, 100);
    ASSERT_TRUE(m->Play());
    std::vector<float> values;
    std::vector<float> positions;
    for (int f = 0; f < 10 * 60; ++f) {
        values.push_back(Frame(m));
        positions.push_back(m->AudioSource().PlaybackPosition());
    }
    ASSERT_EQ(service->ActiveBeatDetector(), m->BeatDetector());
    // Kicks at whole seconds; the first frame whose mix holds kick k is frame 60k.
    for (int k = 1; k < 9; ++k) {
        // Kick 0 is left out, and the last one checked, kick 8, has its whole window within the
        // 600 recorded frames.
        const int kickFrame = 60 * k;
        int detected = -1;
        // Detection may lag the kick by up to three frames; the later checks count from the frame
        // where it was found.
        for (int f = kickFrame; f <= kickFrame + 3; ++f) {
            if (values[static_cast<std::size_t>(f)] >= 0.9f) {
                detected = f;
                break;
            }
        }
        ASSERT_GE(detected, 0) << "kick " << k << " at " << positions[static_cast<std::size_t>(kickFrame)] << " s";
        // Fifteen frames are half of the 0.5 s fade, so half the value must be left; a second
        // trigger in between would push it higher.
        EXPECT_NEAR(values[static_cast<std::size_t>(detected + 15)], 0.5f * values[static_cast<std::size_t>(detected)],
                    0.02f)
            << "kick " << k;
        // From 30 frames on the value must be exactly 0 until the next kick, which rules out false
        // beats between kicks.
        for (int f = detected + 30; f < kickFrame + 60; ++f)
            EXPECT_EQ(values[static_cast<std::size_t>(f)], 0.0f) << "kick " << k << ", frame " << f;
    }
}

TEST_F(KraxMusicTest, BoostCyclesResumeAndTheFourthStartSwapsTrack) {
    KraxLoopableSound* m = Music({Tone(200, 4.0f), Tone(400, 4.0f)}, 5);
    float resumeAt = 0.0f;
    int firstTrack = -1;
    // Each round plays 30 frames, so starts two and three resume near 0.5 s and 1 s. The 4 s
    // tracks never reach their end, which leaves the fourth start as the sole cause of a track
    // change.
    for (int start = 1; start <= 4; ++start) {
        ASSERT_TRUE(m->Play()) << "start " << start;
        EXPECT_FALSE(m->Play()) << "already active";
        Step(1);
        // A copy of the handle, because Stop clears the sound's own one while the source is still
        // fading.
        const Framework::Audio::AudioSourceExRef h = m->AudioSource();
        ASSERT_TRUE(h.IsPlaying());
        if (start == 1) firstTrack = m->CurrentMusicIndex();
        if (start < 4) {
            EXPECT_EQ(m->CurrentMusicIndex(), firstTrack) << "start " << start;
            EXPECT_NEAR(h.PlaybackPosition(), resumeAt + kFrame, 0.002f) << "start " << start;
        } else {
            EXPECT_NE(m->CurrentMusicIndex(), firstTrack);
            EXPECT_NEAR(h.PlaybackPosition(), kFrame, 0.002f);  // a new track from its beginning
        }
        Step(29);
        resumeAt = h.PlaybackPosition();
        m->Stop();
        EXPECT_FALSE(m->Active());
        EXPECT_NEAR(m->CurrentStoppedPos(), resumeAt, 1e-6f);
        EXPECT_TRUE(h.IsFading());
        EXPECT_NEAR(h.FadingDurationRemain(), 0.4f, 1e-4f);
        EXPECT_FALSE(m->AudioSource().IsValid());
        Step(27);  // 0.45 s: the fade has run out and the source has gone back to the pool
        EXPECT_FALSE(h.IsValid()) << "start " << start;
    }
}

TEST_F(KraxMusicTest, SingleTrackRestartsFromTheBeginningEveryFourthStart) {
    KraxLoopableSound* m = Music({Tone(300, 4.0f)}, 5);
    // Each start plays 0.5 s. The fourth one swaps the track, and with a single track that means
    // the same index from the beginning, after which resuming starts over.
    const float expectedStart[] = {0.0f, 0.5f, 1.0f, 0.0f, 0.5f};
    for (float from : expectedStart) {
        ASSERT_TRUE(m->Play());
        EXPECT_EQ(m->CurrentMusicIndex(), 0);
        Step(1);
        EXPECT_NEAR(m->AudioSource().PlaybackPosition(), from + kFrame, 0.002f);
        Step(29);
        m->Stop();
        Step(30);
    }
}

TEST_F(KraxMusicTest, LoopsCompletedAdvanceToTheNextTrackAndStopStillFades) {
    KraxLoopableSound* m = Music({Tone(200, 0.5f), Tone(400, 0.5f), Tone(600, 0.5f)}, 1);
    ASSERT_TRUE(m->Play());
    const int first = m->CurrentMusicIndex();
    const Framework::Audio::AudioSourceExRef firstHandle = m->AudioSource();
    // One loop of 0.5 s ends after about 30 frames; 60 is the limit for waiting.
    ASSERT_TRUE(StepUntil([&] { return m->CurrentMusicIndex() != first; }, 60));
    // The playlist wraps round, so a first index of 2 is followed by 0.
    EXPECT_EQ(m->CurrentMusicIndex(), (first + 1) % 3);
    EXPECT_EQ(m->CurrentStoppedPos(), 0.0f);
    EXPECT_FALSE(firstHandle.IsValid());
    const Framework::Audio::AudioSourceExRef next = m->AudioSource();
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_TRUE(m->Active());
    // The fade has to act on the source that has just started, not on the handle of the finished
    // track.
    m->Stop();  // right after the advance
    EXPECT_TRUE(next.IsFading());
    EXPECT_NEAR(next.FadingDurationRemain(), 0.4f, 1e-4f);
    Step(30);
    EXPECT_FALSE(next.IsValid());
}

TEST_F(KraxMusicTest, OnInitForgetsTheDetectorTheServiceReads) {
    KraxLoopableSound* m = Music({Tone(200, 2.0f)}, 5);
    ASSERT_TRUE(m->Play());
    // The service gets its detector from the music's update, so Play alone would not be enough for
    // the next check.
    Frame(m);
    ASSERT_NE(service->ActiveBeatDetector(), nullptr);
    m->OnInit();
    // The service does not own the detector, so a pointer kept past the reset could outlive what
    // it points to.
    EXPECT_EQ(service->ActiveBeatDetector(), nullptr);
    EXPECT_FALSE(m->Active());
    EXPECT_EQ(m->CurrentMusicIndex(), -1);
}

}  // namespace
}  // namespace Krax
