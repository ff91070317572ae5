// The montage effect manager and its effects: runtime copies, the active
// list, animated effects, sound entries, weighted sound data, sound groups,
// the gameplay-music flag and the refusal of malformed effect data.
#include "audio_montage/krax/KraxManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "audio_montage/krax/KraxTestSupport.h"
#include "framework/services/ServiceLocator.h"

namespace Krax {
namespace {

// Stands in for the A/B tests module. Naming the interface among its bases lets the manager's
// lookup by IKraxMusicAbTest find it.
class FakeMusicAbTest : public Engine::Object, public IKraxMusicAbTest {
    SA_TYPE(FakeMusicAbTest, "Krax.Tests.FakeMusicAbTest", Engine::Object, IKraxMusicAbTest)

public:
    bool gFunk = false;
    bool IsTesting_G_Funk_music() const override { return gFunk; }
};

// Adds owned effect assets and a manager builder to the montage fixture. The assets live in this
// class and the clips and frames they point to in the base, which sets the order of clean-up.
class KraxManagerTest : public Testing::MontageFixture {
protected:
    void TearDown() override {
        // Assets are reset and destroyed before the base fixture tears down, because that step
        // frees the clips and sprites they refer to.
        for (auto& a : assets) a->OnInit();
        assets.clear();
        MontageFixture::TearDown();
    }
    template <typename T>
    T* Asset(const char* name) {
        auto a = std::make_unique<T>();
        a->SetName(name);
        T* raw = a.get();
        assets.push_back(std::move(a));
        // An asset built with make_unique is not enabled by the engine, so the hook is called by
        // hand; the effect is then initialised as a loaded one would be.
        raw->OnEnable();
        return raw;
    }
    // Builds a manager whose slots are filled before it wakes. Defects in the data passed through
    // configure are therefore found in Awake, as they would be for a manager loaded with a scene.
    KraxManager* MakeManager(const std::function<void(KraxManager&)>& configure = {}) {
        // Created inactive: Awake waits for SetActive(true) below. On an active object it would
        // run inside AddComponent, before configure had filled any slot.
        auto* o = Engine::SceneObject::Create("Krax", nullptr, false);
        auto* m = o->AddComponent<KraxManager>();
        m->_effectsContainer = Engine::SceneObject::Create("Effects")->GetTransform();
        if (configure) configure(*m);
        o->SetActive(true);
        return m;
    }
    KraxEffectAnimated* Animated(const char* name, float duration, int frameCount = 8) {
        auto* a = Asset<KraxEffectAnimated>(name);
        // A duration of 0 switches the toggle off, so the effect has no time limit and ends with
        // its sprite sequence instead.
        a->_duration = Framework::ToggleFloat(duration, duration > 0.0f);
        a->_sprites = Frames(frameCount);
        a->_spritesAnimationTemplate = AnimationTemplate();
        return a;
    }
    // Returns the entry by value, so each asset gets its own play state while the clip stays
    // shared.
    static KraxEffectSound Entry(Engine::AudioClip* clip, bool loop = false) {
        KraxEffectSound s;
        s._audioClip = clip;
        s._loop = loop;
        return s;
    }
    std::vector<std::unique_ptr<KraxEffectBase>> assets;
};

// Checks that the asset stays idle while its copy runs, that asking again gives the same copy, and
// that music is handed back as itself.
TEST_F(KraxManagerTest, RuntimeCopiesAreMadeOncePerAssetAndMusicPlaysItself) {
    KraxManager* m = MakeManager();
    KraxEffectAnimated* asset = Animated("Kill1", 1.0f);
    KraxEffectAnimated* copy = m->PlayEffect(asset, 1.0f, 2.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, asset);
    EXPECT_FALSE(asset->Active());
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->_sprites.size(), 8u);
    EXPECT_EQ(KraxManager::GetRuntimeEffect(asset), copy);
    EXPECT_EQ(m->ActiveEffects().size(), 1u);
    ASSERT_NE(copy->RuntimeAnimation(), nullptr);
    // The position is passed to the effect only after Play, so this also shows that it reaches the
    // animation instance already on screen.
    EXPECT_EQ(copy->RuntimeAnimation()->GetTransform()->Position(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(copy->RuntimeAnimation()->GetTransform()->Parent(), m->_effectsContainer.Get());

    // Sound entries are copied, not shared: the copy's entry plays, the asset's stays idle.
    auto* sounds = Asset<KraxSoundsGroup>("Combo");
    sounds->_sounds = {Entry(Tone(300, 0.5f))};
    ASSERT_TRUE(sounds->Play());  // the asset itself busy: its copy starts with nothing of that
    auto* soundsCopy = KraxManager::GetRuntimeEffect(sounds);
    EXPECT_EQ(soundsCopy->ActiveEffectCount(), 0u);
    sounds->Stop();
    sounds->OnInit();
    ASSERT_TRUE(soundsCopy->Play());
    EXPECT_TRUE(soundsCopy->_sounds[0].Active());
    EXPECT_FALSE(sounds->_sounds[0].Active());

    auto* music = Asset<KraxLoopableSound>("Music");
    EXPECT_EQ(KraxManager::GetRuntimeEffect(music), music);

    const std::size_t copies = KraxManager::RuntimeInstanceCount();
    // One copy for the animated effect and one for the sounds group; the music adds none. The
    // exact count relies on the table being empty when the test starts.
    EXPECT_EQ(copies, 2u);
    KraxManager::InitStatic();
    EXPECT_EQ(KraxManager::RuntimeInstanceCount(), 0u);
}

// Starting a running effect again returns the same copy but adds a second list entry, so each
// UpdateManager call then ticks its timer twice.
TEST_F(KraxManagerTest, AnimatedEffectPlayedTwiceRestartsAndAgesTwiceAsFast) {
    KraxManager* m = MakeManager();
    KraxEffectAnimated* asset = Animated("Kill1", 1.0f);
    KraxEffectAnimated* e = m->PlayEffect(asset, 0.0f, 0.0f);
    Engine::Ref<Framework::Graphics::SpritesAnimation> first = e->RuntimeAnimation();
    for (int i = 0; i < 6; ++i) m->UpdateManager(kFrame);
    // The timer counts down from the duration: 6 frames of 1/60 s take 0.1 s off 1 s.
    EXPECT_NEAR(e->Timer(), 0.9f, 1e-4f);

    EXPECT_EQ(m->PlayEffect(asset, 0.0f, 0.0f), e);  // restarts
    EXPECT_FLOAT_EQ(e->Timer(), 1.0f);
    // The first instance went back to the pool, and came out again for the restart at frame 0.
    EXPECT_EQ(e->RuntimeAnimation(), first.Get());
    EXPECT_EQ(first->CurrentFrame(), 0);
    // The pool's size counts the instances waiting in it. Here it is 0 because the only one is in
    // use again, and it becomes 1 once the effect has ended.
    EXPECT_EQ(Framework::ObjectPooling::PoolManager::GetPool(AnimationTemplate()->GetSceneObject())->Size(), 0);
    ASSERT_EQ(m->ActiveEffects().size(), 2u);
    int updates = 0;
    // The cap of 200 turns an effect that never ends into a failed expectation rather than a hang.
    while (!m->ActiveEffects().empty() && updates < 200) {
        m->UpdateManager(kFrame);
        ++updates;
        if (!m->ActiveEffects().empty()) {
            EXPECT_EQ(m->ActiveEffects().size(), 2u);
        }
    }
    EXPECT_NEAR(updates, 30, 1);  // 1 s at two ticks of a frame each
    EXPECT_EQ(Framework::ObjectPooling::PoolManager::GetPool(AnimationTemplate()->GetSceneObject())->Size(), 1);
    EXPECT_EQ(e->RuntimeAnimation(), nullptr);
}

// Covers two ways to end: an effect with a duration stays active until its longer sound is over,
// and one without a duration stops after a single run of its frames.
TEST_F(KraxManagerTest, AnimatedEffectWaitsForItsSoundAndEndsWithASequenceThatDoesNotLoop) {
    KraxManager* m = MakeManager();
    KraxEffectAnimated* withSound = Animated("WithSound", 0.25f);
    withSound->_sounds = {Tone(500, 0.5f)};
    KraxEffectAnimated* e = m->PlayEffect(withSound, 0.0f, 0.0f);
    ASSERT_TRUE(e->AudioSource().IsPlaying());
    // 20 frames are about 0.33 s, between the 0.25 s duration and the 0.5 s sound. The animation
    // is therefore gone while the effect is still active.
    for (int f = 0; f < 20; ++f) {  // past the 0.25 s duration: the sound still plays
        Step(1);
        m->UpdateManager(kFrame);
    }
    EXPECT_TRUE(e->Active());
    EXPECT_EQ(e->RuntimeAnimation(), nullptr);
    // The remaining sound is about 0.17 s, or 10 frames, so a limit of 40 leaves ample room. The
    // manager is updated inside the condition because the effect only notices the end of its sound
    // when it is ticked.
    ASSERT_TRUE(StepUntil(
        [&] {
            m->UpdateManager(kFrame);
            return !e->Active();
        },
        40));
    EXPECT_TRUE(m->ActiveEffects().empty());

    // No duration, no loop: the 8 frames at 12 fps, then gone.
    KraxEffectAnimated* once = Animated("Once", 0.0f);
    KraxEffectAnimated* o = m->PlayEffect(once, 0.0f, 0.0f);
    int frames = 0;
    // Step moves the engine on and UpdateManager the effect; both are needed, since this effect
    // ends with its animation rather than with its own timer.
    while (o->Active() && frames < 120) {
        Step(1);
        m->UpdateManager(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames, 40, 2);  // 8 / 12 s
}

// Checks the zoom against its formula on each frame, then that a scale set during play changes the
// live instance and not just the next start.
TEST_F(KraxManagerTest, ZoomBreathesWithinItsRangeAndSetScaleReachesThePlayingInstance) {
    KraxManager* m = MakeManager();
    KraxEffectAnimated* zoom = Animated("Zoom", 1.0f);
    zoom->_animateZoom = true;
    zoom->_zoomRange = Framework::RangedFloat(1.0f, 2.0f);
    zoom->_zoomSpeed = 4.0f;
    KraxEffectAnimated* e = m->PlayEffect(zoom, 0.0f, 0.0f);
    // 50 frames are about 0.83 s, less than the 1 s duration, so the animation still exists each
    // time it is read.
    for (int f = 0; f < 50; ++f) {
        m->UpdateManager(kFrame);
        const float s = e->RuntimeAnimation()->GetTransform()->LocalScale().x;
        EXPECT_GE(s, 1.0f);
        EXPECT_LE(s, 2.0f);
        // The sine is mapped from -1..1 onto the 1..2 range: -1 gives 1, 0 gives 1.5 and 1 gives
        // 2. The timer runs from 1 s down to about 0.17 s, so at speed 4 the angle passes the peak
        // at a quarter turn.
        EXPECT_NEAR(s, 1.0f + std::sin(e->Timer() * 4.0f) * 0.5f + 0.5f, 1e-4f);
    }
    KraxEffectAnimated* plain = Animated("Plain", 1.0f);
    KraxEffectAnimated* p = m->PlayEffect(plain, 0.0f, 0.0f);
    p->SetScale(2.0f);
    EXPECT_EQ(p->RuntimeAnimation()->GetTransform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 2.0f));
}

// A group starts sounds but never counts as active itself. It stays listed only until the next
// update, and that decides whether ClearAll can still reach its sounds.
TEST_F(KraxManagerTest, SoundsGroupIsNeverActiveAndRefusesWhenItsEntriesAreBusy) {
    KraxManager* m = MakeManager();
    auto* group = Asset<KraxSoundsGroup>("Group");
    group->_sounds = {Entry(Tone(300, 1.0f))};
    KraxSoundsGroup* g = m->PlayEffectCenter(group);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->Active());
    EXPECT_EQ(m->ActiveEffects().size(), 1u);  // listed until the first update
    // The manager returns the effect even when Play declines, so a returned pointer does not prove
    // that a new sound started. The unchanged list size below is what shows the refusal.
    EXPECT_EQ(m->PlayEffectCenter(group), g);   // the one entry still plays: 5 attempts, then false
    EXPECT_EQ(m->ActiveEffects().size(), 1u);

    // ClearAll in the same frame stops its sounds.
    const Framework::Audio::AudioSourceExRef h = g->_sounds[0].AudioSource();
    m->ClearAll();
    EXPECT_TRUE(h.IsFading());
    // 30 frames are 0.5 s, longer than the entry's 0.4 s fade, so the source has been released by
    // then and the handle no longer resolves.
    Step(30);
    EXPECT_FALSE(h.IsValid());

    // A frame later the group is off the list and a ClearAll leaves its sound alone.
    m->PlayEffectCenter(group);
    const Framework::Audio::AudioSourceExRef h2 = g->_sounds[0].AudioSource();
    // The group is dropped here because Active() is false, although its 1 s tone is still
    // sounding.
    m->UpdateManager(kFrame);
    EXPECT_TRUE(m->ActiveEffects().empty());
    m->ClearAll();
    EXPECT_TRUE(h2.IsPlaying());
    EXPECT_FALSE(h2.IsFading());
}

// Works on entries directly, without a manager or an asset, to pin down their states: active,
// fading after a stop, resumed, and free again.
TEST_F(KraxManagerTest, SoundEntryFadesOnStopResumesLoopsAndIsFreeWhenNothingPlays) {
    KraxEffectSound loop = Entry(Tone(300, 2.0f), true);
    // Keeps the position at which the loop stops, so the next Play goes on from there and not from
    // the beginning.
    loop._resetStopPosition = false;
    ASSERT_TRUE(loop.Play());
    EXPECT_FALSE(loop.Play());  // active
    Step(30);
    Framework::Audio::AudioSourceExRef h = loop.AudioSource();
    loop.Stop();
    // Stop frees the entry at once even though its source goes on fading, which is why Play can
    // succeed again before the fade is over.
    EXPECT_FALSE(loop.Active());
    EXPECT_TRUE(loop.Fading());
    // 30 frames at 1/60 s put the 2 s tone at 0.5 s when it is stopped.
    EXPECT_NEAR(loop.StoppedPos(), 0.5f, 0.002f);
    EXPECT_NEAR(h.FadingDurationRemain(), 0.4f, 1e-4f);
    ASSERT_TRUE(loop.Play());  // while the old one fades: it is stopped, the loop resumes
    EXPECT_FALSE(h.IsValid());
    Step(1);
    // One frame after resuming at 0.5 s the position is about 0.517 s; a restart from the
    // beginning would give about 0.017 s.
    EXPECT_NEAR(loop.AudioSource().PlaybackPosition(), 0.5f + kFrame, 0.003f);
    loop.Reset();
    EXPECT_FALSE(loop.AudioSource().IsValid());

    // Without a clip nothing plays: Play says so and the entry stays free.
    KraxEffectSound empty;
    EXPECT_FALSE(empty.Play());
    EXPECT_FALSE(empty.Active());
    EXPECT_FALSE(empty.Play());

    // No fade on stop: stopped and returned at once.
    KraxEffectSound hard = Entry(Tone(300, 2.0f));
    hard._fadeOnStop = false;
    ASSERT_TRUE(hard.Play());
    Framework::Audio::AudioSourceExRef hh = hard.AudioSource();
    hard.Stop();
    EXPECT_FALSE(hh.IsValid());
    // -1 means that no position was kept, so there is nothing to resume from.
    EXPECT_EQ(hard.StoppedPos(), -1.0f);
}

// Checks the weighted draw on its own, then that sound data plays its single entry and reports it
// as current until stopped.
TEST_F(KraxManagerTest, SoundDataPicksByWeight) {
    std::array<int, 3> counts{};
    const std::vector<int> weights = {0, 3, 1};
    for (int i = 0; i < 4000; ++i) {
        const int index = KraxEffectSoundData::WeightedIndex(weights);
        ASSERT_GE(index, 0);
        ++counts[static_cast<std::size_t>(index)];
    }
    EXPECT_EQ(counts[0], 0);
    // Weights 0, 3 and 1 add up to 4, so index 1 is expected in 3 of 4 draws. The tolerance of
    // 0.03 is more than four standard deviations over 4000 draws.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
    // Zero and negative weights count as unpickable; with no positive weight, or no weights at
    // all, the result is -1 and must not be used as an index.
    EXPECT_EQ(KraxEffectSoundData::WeightedIndex({0, -2}), -1);
    EXPECT_EQ(KraxEffectSoundData::WeightedIndex({}), -1);

    KraxManager* m = MakeManager();
    auto* violin = Asset<KraxEffectSoundData>("Violin");
    violin->_sound = Entry(Tone(440, 4.0f));
    KraxEffectSoundData* v = m->PlayEffectCenter(violin);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Active());
    // Compares with the entry inside the runtime copy: the asset's own _sound is a different
    // object and does not play.
    EXPECT_EQ(v->CurrentPlaying(), &v->_sound);
    m->ClearAll();
    EXPECT_FALSE(v->Active());
    EXPECT_EQ(v->CurrentPlaying(), nullptr);
}

// Two managers are built on either side of a flag change to show that each keeps the value it read
// in Awake.
TEST_F(KraxManagerTest, GameplayMusicFollowsTheFlagReadAtCreation) {
    FakeMusicAbTest flag;
    const int layer = ServiceLocator::GetUniqueBinderLayer();
    // The hub is given the address of a local, so the service has to be unregistered before this
    // test returns.
    ServiceLocator::Hub()->RegisterService(&flag, layer);
    auto* epic = Asset<KraxLoopableSound>("Epic");
    auto* gfunk = Asset<KraxLoopableSound>("GFunk");
    epic->_sounds.resize(1);
    // Both playlists need a clip, otherwise Awake would empty the slots and the getter would
    // return null for either flag value.
    epic->_sounds[0].clip = Tone(100, 1.0f);
    gfunk->_sounds = epic->_sounds;
    auto configure = [&](KraxManager& k) {
        k.gameplayBackgroundMusicEpic = epic;
        k.gameplayBackgroundMusicGFunk = gfunk;
    };
    KraxManager* plain = MakeManager(configure);
    flag.gFunk = true;
    KraxManager* testing = MakeManager(configure);
    flag.gFunk = false;
    EXPECT_EQ(plain->GetGameplayBackgroundMusic(), epic);
    EXPECT_EQ(testing->GetGameplayBackgroundMusic(), gfunk);
    ServiceLocator::Hub()->UnregisterService<FakeMusicAbTest>(layer);
    // The service is gone by now, yet the answer stays the same because the getter uses the stored
    // flag.
    EXPECT_EQ(testing->GetGameplayBackgroundMusic(), gfunk);
}

// Separates two reasons for getting null: a disabled manager refuses even a good effect, and an
// enabled one has nothing to play when the list is empty.
TEST_F(KraxManagerTest, DisabledManagerPlaysNothing) {
    KraxManager* m = MakeManager();
    m->SetEnabled(false);
    EXPECT_EQ(m->PlayEffect(Animated("Kill1", 1.0f), 0.0f, 0.0f), nullptr);
    EXPECT_TRUE(m->ActiveEffects().empty());
    EXPECT_EQ(m->PlayRandomEffectCenter({}), nullptr);
    m->SetEnabled(true);
    EXPECT_EQ(m->PlayRandomEffect({}, 0.0f, 0.0f), nullptr);  // an empty list gives none
}

// Gives each faulty asset one defect and its own slot, so every message can be matched to one
// asset and field. A good effect shares a list with a faulty one to show that only the faulty one
// is removed.
TEST_F(KraxManagerTest, MalformedEffectDataIsRefusedAtLoadNamingAssetAndField) {
    auto* emptyGroup = Asset<KraxSoundsGroup>("EmptyGroup");
    auto* noClip = Asset<KraxSoundsGroup>("NoClipGroup");
    noClip->_sounds = {Entry(Tone(300, 0.2f)), KraxEffectSound()};
    auto* shortWeights = Asset<KraxEffectSoundData>("ShortWeights");
    shortWeights->_fewSounds = true;
    shortWeights->_sounds = {Entry(Tone(300, 0.2f)), Entry(Tone(400, 0.2f))};
    shortWeights->_randomWeights = {1};
    auto* zeroWeights = Asset<KraxEffectSoundData>("ZeroWeights");
    zeroWeights->_fewSounds = true;
    zeroWeights->_sounds = {Entry(Tone(300, 0.2f))};
    zeroWeights->_randomWeights = {0};
    auto* emptyPlaylist = Asset<KraxLoopableSound>("EmptyPlaylist");
    KraxEffectAnimated* good = Animated("Good", 1.0f);
    auto* noFrames = Animated("NoFrames", 1.0f, 0);

    // The expectations have to be in place before MakeManager, because the errors are logged while
    // it activates the object.
    ExpectError("[KraxManager] EmptyGroup (killComboSounds): _sounds is empty; the effect is left out");
    ExpectError("[KraxManager] NoClipGroup (eatComboSounds): _sounds[1] has no clip; the effect is left out");
    ExpectError(
        "[KraxManager] ShortWeights (violinEffect): _randomWeights holds 1 weights for 2 sounds; the effect is left out");
    ExpectError("[KraxManager] EmptyPlaylist (boostEffects): _sounds is empty; the effect is left out");
    ExpectError("[KraxManager] NoFrames (killSomeoneEffects): _sprites is empty; the effect is left out");
    ExpectError("[KraxManager] ZeroWeights (eatComboVisualEffects): _randomWeights has no positive weight; the "
                "effect is left out");
    KraxManager* m = MakeManager([&](KraxManager& k) {
        k.killComboSounds = emptyGroup;
        k.eatComboSounds = noClip;
        k.violinEffect = shortWeights;
        k.boostEffects = emptyPlaylist;
        k.killSomeoneEffects = {noFrames, good};
        k.eatComboVisualEffects = {zeroWeights};
    });
    // This list was never filled. That is only worth a warning, unlike an asset that is present
    // but cannot play.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "[KraxManager] gameOverVisualEffects holds no effect"));
    EXPECT_EQ(m->killComboSounds.Get(), nullptr);
    EXPECT_EQ(m->eatComboSounds.Get(), nullptr);
    EXPECT_EQ(m->violinEffect.Get(), nullptr);
    EXPECT_EQ(m->boostEffects.Get(), nullptr);
    ASSERT_EQ(m->killSomeoneEffects.size(), 1u);
    EXPECT_EQ(m->killSomeoneEffects[0].Get(), good);
    EXPECT_TRUE(m->eatComboVisualEffects.empty());
    // Callers hand the left-out effects on as none: nothing plays, nothing breaks.
    EXPECT_EQ(m->PlayEffectCenter(m->killComboSounds.Get()), nullptr);
    EXPECT_EQ(m->PlayRandomEffect(m->eatComboVisualEffects, 0.0f, 0.0f), nullptr);
}

}  // namespace
}  // namespace Krax
