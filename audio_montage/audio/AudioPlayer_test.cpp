// The audio player heard through the null device: throttle and fallbacks,
// passes and loop events, pitch changes, pauses, delays, fades, ducking,
// handles, and the exact messages of its failures.
#include "audio_montage/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "audio_montage/AudioMontageStartup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/AudioCapture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "engine/testing/AllocationCounter.h"
#include "framework/utils/App.h"

namespace Framework::Audio {
namespace {

using Engine::Testing::BlockRms;
using Engine::Testing::ConstantPcm;

// Gives each test a running engine, a capture of the mixed output and two clips of constant level.
// Time moves only through Step and StepUntil, in steps of 1/60 s, so 30 steps are half a second
// and expected positions can be worked out by hand.
class AudioPlayerTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        AudioMontage::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        // The base set-up comes first, since the capture and the player need the running engine.
        EngineFixture::SetUp();
        Engine::Audio::StartCapture();
        player = AudioPlayer::Get();
        // The RMS of a constant signal is its own level, so a full-volume play reads 0.5 and a
        // volume of 0.3 reads 0.15. The blip lasts 0.1 s and the tone 1 s.
        blip = Engine::AudioClip::FromPcm("Sounds/blip", ConstantPcm(0.5f, 0.1f));
        tone = Engine::AudioClip::FromPcm("Music/tone", ConstantPcm(0.5f, 1.0f));
    }
    void TearDown() override {
        // Clips and settings belong to the fixture and are released before the base tears the
        // engine down.
        blip.reset();
        tone.reset();
        settings.reset();
        intervals.reset();
        EngineFixture::TearDown();
    }
    // Both settings assets, as the start-up scene's player carries them.
    void WithShippedSettings() {
        // Built from the defaults in the header rather than read from JSON. The entry list stays
        // empty, so the default interval of 0.01 s is what throttles.
        settings = std::make_unique<AudioSourceDefaultParameters>();
        intervals = std::make_unique<AudioClipsSettings>();
        player->audioSettings = settings.get();
        player->audioClipsPlayIntervals = intervals.get();
        intervals->RuntimeInitialize();
    }
    double Dsp() const { return Engine::Audio::GetMixer().DspTime(); }
    // The RMS of the left side over the last `seconds` of the capture.
    float RecentLevel(double seconds = 0.05) const {
        // The capture is interleaved stereo, so half its size is the number of frames; 0.05 s is
        // 2400 of them. The subtraction is unsigned, so at least `seconds` of sound must have been
        // captured before the call.
        const auto mix = Engine::Audio::CapturedSamples();
        const auto frames = static_cast<std::size_t>(seconds * 48000);
        return BlockRms(mix, 0, mix.size() / 2 - frames, frames);
    }

    AudioPlayer* player = nullptr;
    std::unique_ptr<Engine::AudioClip> blip, tone;
    std::unique_ptr<AudioSourceDefaultParameters> settings;
    std::unique_ptr<AudioClipsSettings> intervals;
};

TEST_F(AudioPlayerTest, SoundAndMusicGroupsExistInCreationOrder) {
    const auto groups = player->GetGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->Type()->name, "Sound");
    EXPECT_EQ(groups[1]->Type()->name, "Music");
    // The earlier snapshot held two groups, so this request is what adds the third, and it lands
    // at the back of the list.
    EXPECT_EQ(player->GetGroup(3)->Type()->name, "MissionComplete");  // registered after the first scene
    EXPECT_EQ(player->GetGroups().back()->Type()->id, 3);
    try {
        // Ids may have gaps: 3 is registered while 2 is not.
        player->GetGroup(2);
        ADD_FAILURE() << "no group has id 2";
    } catch (const Engine::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Audio group with id 2 not found");
    }
    // Groups compare by id alone: a reference named "x" with id 0 equals Sound. A null on the
    // right is simply unequal.
    EXPECT_TRUE(GroupEquals(std::make_shared<const AudioGroupRef>(0, "x"), AudioGroupID::Sound()));
    EXPECT_FALSE(GroupEquals(AudioGroupID::Sound(), nullptr));
}

TEST_F(AudioPlayerTest, ThrottledSecondStartGivesOneOnsetAndAFallback) {
    WithShippedSettings();
    AudioSourceExRef first = AudioPlayer2D::PlaySound(blip.get());
    // Both starts fall in the same frame, so no time has passed between them and the second gets a
    // fallback.
    AudioSourceExRef second = AudioPlayer2D::PlaySound(blip.get());
    EXPECT_FALSE(first.IsFallback());
    ASSERT_TRUE(second.IsFallback());
    // A fallback claims to play at first and then raises OnFinished, so code that waits for a
    // sound to end works without a special case.
    EXPECT_TRUE(second.IsPlaying());
    int finished = 0;
    bool manual = true;
    second.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool m) {
        ++finished;
        manual = m;
    }));
    Step(1);
    EXPECT_EQ(finished, 1);  // the fallback finished at the next physics step
    EXPECT_FALSE(manual);
    EXPECT_FALSE(second.IsValid());
    Step(20);
    const auto mix = Engine::Audio::CapturedSamples();
    Engine::Testing::WavDumpOnFailure dump("throttle", mix);
    EXPECT_EQ(Engine::Testing::Onsets(mix, 0, 0.1f).size(), 1u);
    // The 4800 frames cover the whole 0.1 s blip. Two voices would add up to a level of 1.0.
    EXPECT_NEAR(BlockRms(mix, 0, 0, 4800), 0.5f, 0.005f);  // one voice, not two

    // Without the clip settings asset nothing is throttled.
    player->audioClipsPlayIntervals = nullptr;
    EXPECT_FALSE(AudioPlayer2D::PlaySound(blip.get()).IsFallback());
    EXPECT_FALSE(AudioPlayer2D::PlaySound(blip.get()).IsFallback());
}

TEST_F(AudioPlayerTest, LoopsCountPasses) {
    struct Case {
        int loops, passes, loopEvents;
    };
    // Loop events fire between passes, and the end of the last pass raises OnFinished instead.
    // That gives 3 passes but 2 events, and no event for a single pass.
    for (const Case c : {Case{0, 1, 0}, Case{1, 1, 0}, Case{3, 3, 2}}) {
        AudioSourceExRef h = AudioPlayer2D::PlaySound(blip.get(), 1.0f, 0.0f, c.loops);
        int loopEvents = 0;
        double finishedAt = -1.0;
        h.OnLoopComplete()->Add(Engine::Delegate::Of(player, [&] { ++loopEvents; }));
        h.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool) { finishedAt = Dsp(); }, 1));
        const double start = Dsp();
        ASSERT_TRUE(StepUntil([&] { return finishedAt >= 0.0; }, 60));
        EXPECT_EQ(loopEvents, c.loopEvents) << "loops " << c.loops;
        // The end is noticed on a frame step, so the tolerance is one and a half frames, 0.025 s.
        // Three passes of the blip should take 0.3 s.
        EXPECT_NEAR(finishedAt - start, 0.1 * c.passes, 1.5 / 60.0) << "loops " << c.loops;
        EXPECT_FALSE(h.IsValid());
        // Two steps add about 0.033 s, so the 0.02 s window checked next lies wholly after the end
        // of the sound.
        Step(2);
        EXPECT_EQ(RecentLevel(0.02), 0.0f) << "loops " << c.loops;
    }
}

TEST_F(AudioPlayerTest, RaisingThePitchHalfwayEndsThePassEarly) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusic(tone.get());
    double finishedAt = -1.0;
    h.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool) { finishedAt = Dsp(); }));
    const double start = Dsp();
    Step(30);
    // After 30 steps half of the tone is left. At double speed that takes 0.25 s, which puts the
    // end at 0.75 s and not at 1 s.
    h.SetPitch(2.0f);
    EXPECT_EQ(h.Pitch(), 2.0f);
    ASSERT_TRUE(StepUntil([&] { return finishedAt >= 0.0; }, 120));
    EXPECT_NEAR(finishedAt - start, 0.75, 1.5 / 60.0);

    AudioSourceExRef idle = AudioPlayer2D::GetAudioSource(tone.get(), AudioGroupID::Music());
    const float before = idle.Pitch();
    idle.SetPitch(3.0f);  // not playing: ignored
    EXPECT_EQ(idle.Pitch(), before);
    // A source that was taken but not played has no finish to send it back, so it is returned by
    // hand.
    idle.DisposeToPool();
}

TEST_F(AudioPlayerTest, PausesResumeAtTheSamePositionWhileTheClockRuns) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusic(tone.get());
    Step(15);
    const float at = h.PlaybackPosition();
    EXPECT_NEAR(at, 0.25f, 0.02f);

    player->PushPaused(true);
    // Game time is frozen as well, to show that neither the pause nor the time scale holds up the
    // DSP clock.
    Engine::Time::SetTimeScale(0.0f);
    const double dsp = Dsp();
    Step(30);
    // The pause has lasted 0.5 s, so a 0.4 s window leaves out the moment where it began.
    EXPECT_EQ(RecentLevel(0.4), 0.0f);
    EXPECT_NEAR(Dsp() - dsp, 0.5, 1e-6);
    // Compared exactly: a paused position must not drift at all.
    EXPECT_EQ(h.PlaybackPosition(), at);
    EXPECT_TRUE(h.IsPlaying());
    player->PopPaused();
    Engine::Time::SetTimeScale(1.0f);
    // Three steps are 0.05 s, so the tone should go on from where it stopped and not from where
    // the clock has got to.
    Step(3);
    EXPECT_NEAR(h.PlaybackPosition(), at + 0.05f, 0.02f);
    EXPECT_NEAR(RecentLevel(0.02), 0.5f, 0.01f);

    // The application's pause reaches the player through its hooks.
    Framework::App::SetPaused(true);
    EXPECT_TRUE(player->Paused());
    const float atApp = h.PlaybackPosition();
    Step(10);
    EXPECT_EQ(h.PlaybackPosition(), atApp);
    Framework::App::SetPaused(false);
    EXPECT_FALSE(player->Paused());
    Step(3);
    EXPECT_GT(h.PlaybackPosition(), atApp);

    // The second push saves true, so the first pop leaves the player paused and the second pop
    // releases it.
    player->PushPaused(true);
    player->PushPaused(true);
    player->PopPaused();
    player->PopPaused();
    EXPECT_FALSE(player->Paused());
    EXPECT_FALSE(Engine::AudioListener::Pause());
}

TEST_F(AudioPlayerTest, DelayedStartCountsAsPlaying) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusic(tone.get(), 1.0f, 0.0f, 0, 0.0f, 1.0f, 0.25f);
    EXPECT_TRUE(h.IsPlaying());
    // Waits well past the 0.25 s delay, so the capture holds the onset and some of the tone after
    // it.
    StepUntil([&] { return Engine::Audio::GetMixer().DspTime() >= 0.6; }, 60);
    const auto mix = Engine::Audio::CapturedSamples();
    Engine::Testing::WavDumpOnFailure dump("delay", mix);
    const auto onsets = Engine::Testing::Onsets(mix, 0, 0.1f, 80);
    ASSERT_EQ(onsets.size(), 1u);
    EXPECT_NEAR(static_cast<double>(onsets[0]) / 48000.0, 0.25, 1.5 / 60.0);

    // A Stop reaches a start that is still pending.
    AudioSourceExRef pending = AudioPlayer2D::PlayMusic(tone.get(), 1.0f, 0.0f, 0, 0.0f, 1.0f, 1.0f);
    // Stop returns true although nothing has been heard yet, because a pending start counts as
    // playing.
    EXPECT_TRUE(pending.Stop());
    EXPECT_FALSE(pending.IsValid());
}

TEST_F(AudioPlayerTest, FadesEndWithTheirAction) {
    struct Case {
        AudioFadeEffectCompleteAction action;
        bool valid, playing, paused;
    };
    // A fade that ends in Pause keeps the handle valid and still playing, while one that ends in
    // Stop sends the source back and invalidates the handle. None leaves a silent source running.
    const Case cases[] = {{AudioFadeEffectCompleteAction::None, true, true, false},
                          {AudioFadeEffectCompleteAction::Pause, true, true, true},
                          {AudioFadeEffectCompleteAction::Stop, false, false, false}};
    for (const Case& c : cases) {
        AudioSourceExRef h = AudioPlayer2D::PlayMusicLoop(tone.get());
        h.Fade(0.5f, 1.0f, 0.0f, c.action);
        Step(15);
        // 15 steps are 0.25 s, half of the 0.5 s fade, so the volume should be halfway from 1 to
        // 0.
        EXPECT_NEAR(h.Volume(), 0.5f, 0.04f) << static_cast<int>(c.action);
        // 35 steps in total are about 0.58 s, which leaves the last 0.05 s entirely after the end
        // of the fade.
        Step(20);
        EXPECT_EQ(h.IsValid(), c.valid) << static_cast<int>(c.action);
        EXPECT_EQ(h.IsPlaying(), c.playing) << static_cast<int>(c.action);
        EXPECT_EQ(h.Paused(), c.paused) << static_cast<int>(c.action);
        EXPECT_EQ(RecentLevel(0.05), 0.0f) << static_cast<int>(c.action);
        // The sources of the None and Pause cases loop and would otherwise still be held during
        // the next case.
        h.DisposeToPool();
    }
}

TEST_F(AudioPlayerTest, DuckAndRestore) {
    AudioGroup* music = AudioPlayer2D::MusicGroup();
    AudioSourceExRef song = AudioPlayer2D::PlayMusicLoop(tone.get());
    Step(2);
    // The push comes before the fade, because the stored volume is the one that TakeFromStack
    // later returns to.
    music->PushVolumeToStack();
    music->FadeGroupVolume(0.2f, AudioFadeEffectVolume::Zero);
    Step(15);
    EXPECT_EQ(music->Volume(), 0.0f);
    EXPECT_EQ(RecentLevel(0.02), 0.0f);
    music->FadeGroupVolume(0.5f, AudioFadeEffectVolume::TakeFromStack);
    // Ten steps are a third of the 0.5 s restore, so the group's volume is still on its way up.
    Step(10);
    // A second duck begun during the restore still comes back to full volume.
    music->PushVolumeToStack();
    // The push just before this must store the volume the restore was heading for. Storing the
    // momentary value would bring the group back to only about a third, and the check for 1.0
    // would fail.
    music->FadeGroupVolume(0.2f, AudioFadeEffectVolume::Zero);
    Step(15);
    music->FadeGroupVolume(0.5f, AudioFadeEffectVolume::TakeFromStack);
    Step(40);
    EXPECT_EQ(music->Volume(), 1.0f);
    EXPECT_NEAR(RecentLevel(0.02), 0.5f, 0.01f);
    // An empty stack fades to the current volume.
    music->FadeGroupVolume(0.5f, AudioFadeEffectVolume::TakeFromStack);
    Step(40);
    EXPECT_EQ(music->Volume(), 1.0f);
    song.Stop();
}

TEST_F(AudioPlayerTest, VolumeStackAndMute) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusicLoop(tone.get());
    player->PushVolume(0.3f);
    // Six steps are 0.1 s; measuring the last 0.05 s gives the volume change time to settle.
    Step(6);
    EXPECT_NEAR(RecentLevel(0.05), 0.15f, 0.003f);
    player->PopVolume();
    Step(6);
    EXPECT_NEAR(RecentLevel(0.05), 0.5f, 0.005f);
    // The expected message is announced before the call that logs it.
    ExpectError("[AudioPlayer] Volume stack is empty");
    player->PopVolume();
    EXPECT_EQ(player->Volume(), 1.0f);
    ExpectError("[AudioPlayer] Paused stack is empty");
    player->PopPaused();

    player->SetMuted(true);
    Step(6);
    EXPECT_EQ(RecentLevel(0.05), 0.0f);
    // The player's mute shows on the source's handle too, although the source itself was not
    // muted.
    EXPECT_TRUE(h.Muted());
    std::vector<float> tap(256);
    h.Channel()->GetOutputData(tap);  // no beats while the sound is off
    EXPECT_EQ(*std::max_element(tap.begin(), tap.end()), 0.0f);
    player->SetMuted(false);
    Step(6);
    EXPECT_NEAR(RecentLevel(0.05), 0.5f, 0.005f);
}

TEST_F(AudioPlayerTest, HandlesOfReturnedSourcesAreNeutral) {
    AudioSourceExRef a = AudioPlayer2D::PlaySound(blip.get());
    AudioSourceExRef b = AudioPlayer2D::PlaySound(tone.get());
    // Ids start at 1, which leaves 0 free as the answer of an invalid handle.
    EXPECT_EQ(a.ID(), 1);
    EXPECT_EQ(b.ID(), 2);
    const int reuse = a.ReuseId();
    // Stop returns the source to the pool and makes the handle stale. The reads that follow give
    // neutral answers (id 0, volume 0, not playing) and Play is refused with false.
    a.Stop();
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(a == nullptr);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_EQ(a.ID(), 0);
    EXPECT_FALSE(a.Play());
    EXPECT_EQ(a.Volume(), 0.0f);
    AudioSourceExRef again = AudioPlayer2D::PlaySound(tone.get());  // the oldest idle source comes back
    EXPECT_EQ(again.ID(), 1);
    EXPECT_EQ(again.ReuseId(), reuse + 1);
    // Both handles point at the same source, but their reuse ids differ, so the old one does not
    // come back to life.
    EXPECT_FALSE(again == a);
    // Sources 1 and 2 are both busy now, so the pool has to make a new one.
    AudioSourceExRef third = AudioPlayer2D::PlaySound(tone.get());
    EXPECT_EQ(third.ID(), 3);  // ids are never reused
}

// Another kind of source: only its ID is known to a handle.
class SourceWithId final : public IAudioSourceEx {
public:
    explicit SourceWithId(int id) : _id(id) {}
    // The one answer that differs between instances. The other getters return fixed values and the
    // setters do nothing, so an equality result can rest on the id alone.
    int ID() const override { return _id; }
    AudioFinishedEvent* OnFinished() const override { return nullptr; }
    AudioLoopEvent* OnLoopComplete() const override { return nullptr; }
    AudioDisposedEvent* OnDisposed() const override { return nullptr; }
    Engine::AudioClip* Clip() const override { return nullptr; }
    void SetClip(Engine::AudioClip*) override {}
    Engine::AudioSource* Channel() const override { return nullptr; }
    float PlaybackPosition() const override { return 0.0f; }
    void SetPlaybackPosition(float) override {}
    bool LoopFromStartPosition() const override { return false; }
    void SetLoopFromStartPosition(bool) override {}
    bool AutoDisposeWhenFinished() const override { return false; }
    void SetAutoDisposeWhenFinished(bool) override {}
    bool IsDisposed() const override { return false; }
    bool IsFallback() const override { return false; }
    float RealVolume() const override { return 0.0f; }
    float VolumeGlobal() const override { return 0.0f; }
    void SetVolumeLogarithmic(float) override {}
    float Volume() const override { return 0.0f; }
    void SetVolume(float) override {}
    float Pitch() const override { return 1.0f; }
    void SetPitch(float) override {}
    float ClipLength() const override { return 0.0f; }
    float Duration() const override { return 0.0f; }
    bool Muted() const override { return false; }
    void SetMuted(bool) override {}
    bool Paused() const override { return false; }
    void SetPaused(bool) override {}
    bool IsPlaying() const override { return false; }
    bool IsFading() const override { return false; }
    float FadingDurationRemain() const override { return 0.0f; }
    float FadingFromVolume() const override { return 0.0f; }
    float FadingToVolume() const override { return 0.0f; }
    AudioFadeEffectCompleteAction FadingCompleteAction() const override { return AudioFadeEffectCompleteAction::None; }
    void AttachTo(Engine::Transform*) override {}
    bool Play(float, float, int, float, float, float, Engine::AudioMixerGroup*, bool) override { return false; }
    bool Play3D(float, int, float, float, float, Engine::AudioMixerGroup*, bool) override { return false; }
    bool PlayInfinite(float, float, float, float, float, Engine::AudioMixerGroup*, bool) override { return false; }
    bool Stop() override { return false; }
    void DisposeToPool() override {}
    void Fade(float, float, float, AudioFadeEffectCompleteAction) override {}
    void Fade(float, AudioFadeEffectVolume, float, AudioFadeEffectCompleteAction) override {}
    void Fade(float, AudioFadeEffectVolume, AudioFadeEffectVolume, AudioFadeEffectCompleteAction) override {}
    void Fade(float, float, AudioFadeEffectVolume, AudioFadeEffectCompleteAction) override {}
    void Fade(float, float, AudioFadeEffectCompleteAction) override {}
    void StopFade(bool) override {}
    void VolumeToProxy() override {}
    void VolumeFromProxy() override {}

private:
    int _id;
};

TEST_F(AudioPlayerTest, HandleEqualityByKindOfOther) {
    AudioSourceExRef live = AudioPlayer2D::PlaySoundLoop(tone.get());
    AudioSourceExRef stale = AudioPlayer2D::PlaySound(blip.get());
    // Fetched while the handle is still valid, to have the bare source for the comparisons below.
    AudioSourceEx* staleSource = stale.Source();
    stale.Stop();  // back in the pool: its reuse id moved on
    const SourceWithId sameId(live.ID());
    const SourceWithId otherId(live.ID() + 1);
    const SourceWithId zeroId(0);
    const AudioSourceExRef copy = live;
    // Made after the stop, so it carries the current reuse id and differs from `stale` although
    // both name the same source.
    const AudioSourceExRef freshOnStale(staleSource);
    struct Case {
        const char* what;
        const AudioSourceExRef* handle;
        const IAudioSourceEx* other;
        bool equal;
    };
    // The kind of the other object decides the rule. Handles and sources of the pooled kind must
    // match in source and reuse id, a different implementation is matched by id, and null equals
    // an invalid handle.
    const Case cases[] = {
        {"missing other, valid handle", &live, nullptr, false},
        {"missing other, invalid handle", &stale, nullptr, true},
        {"a copy of the handle", &live, &copy, true},
        {"the handle's source", &live, live.Source(), true},
        {"a reused source", &stale, staleSource, false},
        {"a handle of another reuse", &stale, &freshOnStale, false},
        {"another kind with the same id", &live, &sameId, true},
        {"another kind with another id", &live, &otherId, false},
        {"an invalid handle reads id 0", &stale, &zeroId, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.handle->Equals(c.other), c.equal) << c.what;
        EXPECT_EQ(*c.handle == c.other, c.equal) << c.what;
        EXPECT_EQ(*c.handle != c.other, !c.equal) << c.what;
    }
    // Equal handles must hash alike, or lookups in a hashed container would miss.
    EXPECT_EQ(live.Hash(), copy.Hash());
    // Through the interface, a handle and its source play the same sound.
    IAudioSourceEx& viaHandle = live;
    IAudioSourceEx& viaSource = *live.Source();
    viaHandle.SetVolume(0.25f);
    EXPECT_EQ(viaSource.Volume(), 0.25f);
    // Stopped through the source, not the handle; the handle has to notice by itself that its play
    // is over.
    EXPECT_TRUE(viaSource.Stop());
    EXPECT_FALSE(viaHandle.IsPlaying());
    EXPECT_TRUE(viaHandle.IsDisposed());
}

TEST_F(AudioPlayerTest, PlayingWithoutAClipOrGroupFails) {
    try {
        AudioPlayer2D::PlaySound(nullptr);
        ADD_FAILURE() << "a missing clip is a programming fault";
    } catch (const Engine::ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), "[AudioPlayer] Audio clip can't be null");
    }
    // Adding the component directly bypasses the pool and the groups, which leaves a source with a
    // clip but no group.
    auto* loose = Engine::SceneObject::Create("loose")->AddComponent<AudioSourceEx>();
    loose->SetClip(blip.get());
    ExpectError("[AudioSourceEx] AudioGroup is not specified! Add AudioSource to any AudioGroup before play.");
    // A missing group is logged and answered with false, whereas the missing clip above throws.
    EXPECT_FALSE(loose->Play());
    Engine::DestroyImmediate(loose->GetSceneObject());
}

TEST_F(AudioPlayerTest, QueuedFadeFiresAtItsPosition) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusic(tone.get());
    player->SetFadeAtPosition(h, 0.5f, 0.1f, 1.0f, 0.0f, AudioFadeEffectCompleteAction::Stop);
    player->SetFadeAtPosition(h, 5.0f, 0.1f, 1.0f, 0.0f, AudioFadeEffectCompleteAction::None);  // past the end
    EXPECT_EQ(player->FadeQueueCount(), 2u);
    // 25 steps are about 0.42 s, short of the 0.5 s start position.
    Step(25);
    EXPECT_FALSE(h.IsFading());
    // At 35 steps, about 0.58 s, the fade from 0.5 s to 0.6 s is under way. A handle that has
    // already ended is accepted as well.
    Step(10);
    EXPECT_TRUE(h.IsValid() ? h.IsFading() : true);
    Step(20);
    EXPECT_FALSE(h.IsValid());  // faded out and stopped
    EXPECT_EQ(player->FadeQueueCount(), 0u);  // the unreachable fade went with its source
}

TEST_F(AudioPlayerTest, PlayDuringAFadeRestartsWithoutReturningToThePool) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusicLoop(tone.get());
    AudioSourceEx* source = h.Source();
    bool manual = false;
    h.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool m) { manual = m; }));
    h.Fade(1.0f, 1.0f, 0.0f, AudioFadeEffectCompleteAction::Stop);
    Step(3);
    // Playing again ends the running play with the manual flag set but keeps the source out of the
    // pool, so handle and source stay the same. The old fade must be dropped too, or its Stop
    // action would cut off the new play.
    EXPECT_TRUE(h.Play(0.8f, 0.0f, kInfiniteLoops));
    EXPECT_TRUE(manual);
    EXPECT_TRUE(h.IsValid());
    EXPECT_EQ(h.Source(), source);
    EXPECT_FALSE(h.IsFading());
    EXPECT_EQ(h.Volume(), 0.8f);
}

TEST_F(AudioPlayerTest, AListenerThatRetakesTheSourceKeepsIt) {
    // Declared before the listener that fills it by reference, so it is still there when the event
    // fires.
    AudioSourceExRef next;
    AudioSourceExRef h = AudioPlayer2D::PlaySound(blip.get());
    h.OnFinished()->Add(Engine::Delegate::Of(player, [&](AudioSourceEx*, bool) {
        // Starts a new sound from inside the finish event. If the listener gets the finishing
        // source back, the clean-up after the event must not return it to the pool again. The last
        // argument turns the throttle off.
        next = AudioPlayer2D::PlaySound(tone.get(), 1.0f, 0.0f, 0, 0.0f, 1.0f, 0.0f, nullptr, true);
    }));
    ASSERT_TRUE(StepUntil([&] { return next.IsValid(); }, 30));
    Step(2);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_NEAR(RecentLevel(0.02), 0.5f, 0.01f);
}

TEST_F(AudioPlayerTest, PauseDoesNotStartAPendingDelayAndAPlayArmedUnderPauseStartsAtItsPosition) {
    AudioSourceExRef delayed = AudioPlayer2D::PlayMusic(tone.get(), 1.0f, 0.0f, 0, 0.0f, 1.0f, 1.0f);
    player->PushPaused(true);
    player->PopPaused();
    Step(2);
    EXPECT_FALSE(delayed.Channel()->IsPlaying());  // resume leaves a start that is not due alone
    delayed.Stop();

    AudioSourceExRef first = AudioPlayer2D::PlayMusic(tone.get());
    Step(30);
    // Pauses at about 0.5 s. If that stored position survived the pool, the resume below would
    // jump there instead of to 0.2.
    first.SetPaused(true);  // leaves an old pause position on the pooled source
    first.Stop();
    player->PushPaused(true);
    // Started while the player is paused, so the five steps that follow must not move it from 0.2.
    AudioSourceExRef armed = AudioPlayer2D::PlayMusic(tone.get(), 1.0f, 0.0f, 0, 0.2f);
    Step(5);
    player->PopPaused();
    Step(1);
    // One step after the resume the position is 0.2 + 0.0167, about 0.217.
    EXPECT_NEAR(armed.PlaybackPosition(), 0.2f + 1.0f / 60.0f, 0.02f);
}

TEST_F(AudioPlayerTest, AStopAndReplayInOneStepFadesAtTheNormalRate) {
    AudioSourceExRef h = AudioPlayer2D::PlayMusicLoop(tone.get());
    h.Stop();  // back to the pool; the group still lists it until the frame
    // Takes back the source that was just returned. If the group then listed it twice, the fade
    // would advance twice a frame and reach 0 after 30 steps instead of 0.5.
    AudioSourceExRef again = AudioPlayer2D::PlayMusicLoop(tone.get());
    again.Fade(1.0f, 1.0f, 0.0f);
    Step(30);
    EXPECT_NEAR(again.Volume(), 0.5f, 0.04f);
    EXPECT_EQ(AudioPlayer2D::MusicGroup()->OwnedCount(), 1u);
}

TEST_F(AudioPlayerTest, WarmPlayAndReturnCyclesAllocateNothing) {
    // Warm-up rounds let the pool and the containers grow to their working size before allocations
    // are counted. The Step in between lets the frame's own clean-up run.
    for (int i = 0; i < 8; ++i) {
        AudioPlayer2D::PlaySound(blip.get()).Stop();
        Step(1);
    }
    Engine::Testing::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {  // enough cycles to catch a container that allocates now and then
        // Ignoring the play interval keeps these back-to-back starts from being throttled, so the
        // loop exercises the normal sources.
        AudioSourceExRef h = AudioPlayer2D::PlaySound(blip.get(), 1.0f, 0.0f, 0, 0.0f, 1.0f, 0.0f, nullptr, true);
        h.Stop();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

TEST_F(AudioPlayerTest, StartPositionsClampToTheClip) {
    struct Case {
        float from, expected;
    };
    // The tone is 1 s long: a start past the end plays from 0, one in the last 10 ms from length - 0.01.
    for (const Case c : {Case{0.5f, 0.5f}, Case{1.5f, 0.0f}, Case{0.995f, 0.99f}, Case{-1.0f, 0.0f}}) {
        AudioSourceExRef h = AudioPlayer2D::PlayMusic(tone.get(), 1.0f, 0.0f, 0, c.from);
        // Read straight after the start with no step in between, so the position is the clamped
        // start itself. A negative start, such as -1, becomes 0.
        EXPECT_NEAR(h.PlaybackPosition(), c.expected, 1e-4f) << "from " << c.from;
        h.Stop();
    }
}

TEST_F(AudioPlayerTest, RepeatsCanReturnToTheStartPosition) {
    AudioSourceExRef h = AudioPlayer2D::GetAudioSource(tone.get(), AudioGroupID::Music());
    // Set before Play, so that the first repeat already returns to the start position.
    h.SetLoopFromStartPosition(true);
    // With a start at 0.5 in a 1 s tone a pass lasts 0.5 s, so the first loop event comes well
    // within the 120 steps allowed below.
    ASSERT_TRUE(h.Play(1.0f, 0.0f, 3, 0.5f));
    int loops = 0;
    float positionAtLoop = -1.0f;
    h.OnLoopComplete()->Add(Engine::Delegate::Of(player, [&] { ++loops; }));
    ASSERT_TRUE(StepUntil([&] { return loops == 1; }, 120));
    Step(1);
    positionAtLoop = h.PlaybackPosition();
    // Back at 0.5 s plus what the channel had already run past its start.
    EXPECT_GT(positionAtLoop, 0.5f);
    // The upper bound leaves room for the overrun and the extra step of 0.0167 s. A repeat from
    // the clip's beginning would read close to 0 and fail the lower bound.
    EXPECT_LT(positionAtLoop, 0.6f);
}

TEST_F(AudioPlayerTest, ThreeDPlaysFollowTheirParent) {
    Engine::SceneObject* anchor = Engine::SceneObject::Create("anchor");
    AudioSourceExRef h = player->PlayAudio3D(tone.get(), AudioGroupID::Sound(), anchor->GetTransform());
    ASSERT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.Source()->GetTransform()->Parent(), anchor->GetTransform());
    EXPECT_EQ(h.Channel()->SpatialBlend(), 1.0f);
    // The source hangs under the anchor while it plays, so the sound is stopped before the anchor
    // is destroyed.
    h.Stop();
    Engine::DestroyImmediate(anchor);
}

}  // namespace
}  // namespace Framework::Audio
