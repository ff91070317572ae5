// Meme screens: when each finishes, that OnFinished comes once and after
// Finished, the sound rules, ScreenCrack's duck and restore (also when
// destroyed early), FewMomentsLater's variants and both endings, and screens
// whose clips are not set.
#include "audio_montage/memes/MemeScreens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "audio_montage/krax/KraxTestSupport.h"
#include "audio_montage/memes/FewMomentsLaterMeme.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/FrameRenderer.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "shared_data/variables/SharedVars.h"

namespace Krax {
namespace {

using SharedDataSystem::Variables::Generated::SharedVars;

// Times each meme screen in scaled game time and checks what it does to shared audio volumes, its
// arrow and its text. A test builds a screen with Screen or Make, shows it, steps the fixture's
// frames and destroys the screen's object before the next case. TimeToFinish holds the common
// path: subscribe, show, step, report the time. Three things outlive a single screen and are set
// anew in SetUp: the static state of FewMomentsLaterMeme, the GamesPlayed variable and the
// notification service, for which this class stands in with a plain flag.
class FakeLaunch : public Engine::Object, public IKraxNotificationLaunch {
    SA_TYPE(FakeLaunch, "Krax.Tests.FakeLaunch", Engine::Object, IKraxNotificationLaunch)

public:
    bool opened = false;
    bool WasOpenedFromNotification() const override { return opened; }
};

class MemeScreensTest : public Testing::MontageFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();  // made once per process, before the count
        MontageFixture::SetUp();
        // The class remembers across screens that its returned phrase was shown; without this
        // reset a test's result would depend on which tests ran before it.
        FewMomentsLaterMeme::ReInitStatic();
        // 5 is past the values 0 and 1 that select the first and second phrases, so tests that
        // don't set the count get neither.
        SharedVars::Persistent::GamesPlayed.SetValue(5, false);
        layer = ServiceLocator::GetUniqueBinderLayer();
        // The hub gets the address of a fixture member, and the test framework builds a new
        // fixture for each test, so TearDown must unregister it before this object goes away.
        ServiceLocator::Hub()->RegisterService(&launch, layer);
    }
    void TearDown() override {
        ServiceLocator::Hub()->UnregisterService<FakeLaunch>(layer);
        SharedVars::Persistent::GamesPlayed.SetValue(0, false);
        MontageFixture::TearDown();
    }
    // Creates a scene object named after the type and adds the component to it. The test owns the
    // result and ends it by destroying the scene object, not the component.
    template <typename T>
    T* Screen() {
        auto* o = Engine::SceneObject::Create(std::string(Engine::TypeOf<T>().Name()), nullptr, true, true);
        return o->AddComponent<T>();
    }
    // Shows the screen and steps until it finishes: the scaled time it took (-1: never within 5 s).
    float TimeToFinish(MemeScreenBase* screen, float duration) {
        int calls = 0;
        bool finishedBeforeHandler = false;
        float at = -1.0f;
        const float start = Engine::Time::ScaledTime();
        // The handler reads Finished() while it is being called, which is how the order is proved:
        // the flag must already be true at that moment, not just after the frame.
        screen->OnFinished().Add(Engine::Delegate::Of(screen, [&] {
            ++calls;
            finishedBeforeHandler = screen->Finished();
            at = Engine::Time::ScaledTime() - start;
        }));
        // The handler is attached before this call, so a screen that finishes inside Show is still
        // counted.
        screen->Show(duration);
        // Finishing at once is allowed, but only if it was reported: this fails when Finished() is
        // true and no call has come.
        EXPECT_FALSE(screen->Finished() && calls == 0);
        // 300 frames at 60 a second are the 5 s limit; the loop ends on the first call.
        for (int f = 0; f < 300 && calls == 0; ++f) Step(1);
        // Half a second more, so that a second OnFinished would have time to arrive and be
        // counted.
        Step(30);
        // Zero calls pass here on purpose; that case returns -1, and the callers' own comparisons
        // reject it.
        EXPECT_LE(calls, 1) << "OnFinished more than once";
        if (calls == 1) {
            EXPECT_TRUE(finishedBeforeHandler);
        }
        return at;
    }
    // The clip has a length but no curves set here, which is enough for a test that only asks when
    // the animation ends.
    std::shared_ptr<Engine::AnimationClip> Clip(float seconds) {
        auto clip = std::make_shared<Engine::AnimationClip>("Busted");
        clip->SetLength(seconds);
        return clip;
    }

    FakeLaunch launch;
    int layer = 0;
};

TEST_F(MemeScreensTest, FinishTimes) {
    struct Case {
        const char* name;
        std::function<MemeScreenBase*()> make;
        float duration, expected;
    };
    // In each row with a sound, the tone is clearly longer or shorter than the expected time (3 s
    // against at most 2.35 s, 0.3 s against at least 1 s), so a screen that wrongly waited for its
    // sound would miss the expected value.
    const Case cases[] = {
        {"BSOD", [&] { auto* s = Screen<BSODMeme>(); s->audioClip = Tone(300, 3); return s; }, 1.0f, 1.0f},
        {"Busted (animation, not duration)",
         [&] {
             auto* s = Screen<BustedMeme>();
             s->audioClip = Tone(300, 3);
             auto* a = s->GetSceneObject()->AddComponent<Engine::Animation>();
             // AddClip and SetClip get two separate clips of equal length, so 1.5 s is expected
             // whichever of them is played. The 0.2 s given to Show must have no effect.
             a->AddClip(Clip(1.5f), "Busted");
             a->SetClip(Clip(1.5f));
             s->animation = a;
             return s;
         },
         0.2f, 1.5f},
        {"DirectedBy, two parts",
         [&] {
             auto* s = Screen<DirectedByMeme>();
             s->audioClip = Tone(300, 3);
             // The two parts take 0.8 + 0.8 = 1.6 s and the ending adds 0.75 s, giving 2.35 s. The
             // row without parts shows that ending alone, and both rows pass a duration that must
             // be ignored.
             s->parts = {{"DIRECTED BY", 0.8f}, {"MICHAEL BAY", 0.8f}};
             s->text = s->GetSceneObject()->AddComponent<Engine::Text>();
             return s;
         },
         0.2f, 2.35f},
        {"DirectedBy, no parts", [&] { return Screen<DirectedByMeme>(); }, 3.0f, 0.75f},
        {"NoSignal", [&] { auto* s = Screen<NoSignalMeme>(); s->audioClip = Tone(300, 0.3f); return s; }, 1.0f, 1.0f},
        {"NoSignalNoise", [&] { auto* s = Screen<NoSignalNoise>(); s->audioClip = Tone(300, 0.3f); return s; }, 1.5f,
         1.5f},
        {"PoliceLights", [&] { auto* s = Screen<PoliceLightsMeme>(); s->policeSiren = Tone(600, 3); return s; }, 1.0f,
         1.0f},
        {"ScreenCrack", [&] { auto* s = Screen<ScreenCrackMeme>(); s->audioClip = Tone(300, 3); return s; }, 1.0f,
         1.0f},
        {"ToBeContinued, duration 0: the slide's end",
         [&] {
             auto* s = Screen<ToBeContinuedMeme>();
             // The arrow is a child of the screen's object because the slide's starting point is
             // taken from the parent's width.
             auto* arrow = Engine::SceneObject::Create("Arrow", s->GetTransform(), true, true);
             s->arrowTransform = dynamic_cast<Engine::RectTransform*>(arrow->GetTransform());
             s->audio = Tone(300, 3);
             return s;
         },
         0.0f, 1.0f},
        {"ToBeContinued, duration 2", [&] { return Screen<ToBeContinuedMeme>(); }, 2.0f, 2.0f},
    };
    // Screens are made one at a time through the factories and destroyed at the end of each round,
    // so only one is alive while it is timed.
    for (const Case& c : cases) {
        MemeScreenBase* s = c.make();
        // The margin of two and a half frames absorbs the rounding of a finish to whole frames. A
        // screen that never finishes returns -1, which is outside the margin for each row.
        EXPECT_NEAR(TimeToFinish(s, c.duration), c.expected, 2.5f * kFrame) << c.name;
        EXPECT_TRUE(s->Finished()) << c.name;
        Engine::DestroyImmediate(s->GetSceneObject());
    }
}

TEST_F(MemeScreensTest, ScreensWithoutTheirClipsStillFinish) {
    const std::function<MemeScreenBase*()> makers[] = {
        [&] { return Screen<BSODMeme>(); },        [&] { return Screen<BustedMeme>(); },
        [&] { return Screen<DirectedByMeme>(); },  [&] { return Screen<NoSignalMeme>(); },
        [&] { return Screen<NoSignalNoise>(); },   [&] { return Screen<PoliceLightsMeme>(); },
        [&] { return Screen<ScreenCrackMeme>(); }, [&] { return Screen<ToBeContinuedMeme>(); },
        [&] { return Screen<FewMomentsLaterMeme>(); },
    };
    for (const auto& make : makers) {
        MemeScreenBase* s = make();
        // Only the fact of finishing is checked, not the time, because a screen without its clips
        // may end by another rule than the duration. The sole negative result is -1, for no
        // finish.
        EXPECT_GE(TimeToFinish(s, 0.5f), 0.0f) << s->GetSceneObject()->Name();
        Engine::DestroyImmediate(s->GetSceneObject());
    }
}

TEST_F(MemeScreensTest, ScreenCrackDucksTheOtherGroupsAndRestoresThemAlsoWhenDestroyedEarly) {
    auto* player = Framework::Audio::AudioPlayer::Get();
    Framework::Audio::AudioGroup* sound = player->GetGroup(Framework::Audio::AudioGroupID::Sound());
    Framework::Audio::AudioGroup* musicGroup = player->GetGroup(Framework::Audio::AudioGroupID::Music());
    Framework::Audio::AudioGroup* mission = player->GetGroup(::AudioGroupID::MissionComplete());
    // A value other than 1 shows that the restore goes back to the volume found before the duck,
    // not to full volume.
    musicGroup->SetVolume(0.6f);
    for (bool early : {false, true}) {
        auto* s = Screen<ScreenCrackMeme>();
        s->audioClip = Tone(300, 3);
        s->Show(1.0f);
        Step(1);
        EXPECT_EQ(sound->Volume(), 0.0f);
        EXPECT_EQ(musicGroup->Volume(), 0.0f);
        // This group must be left out of the duck, so its volume stays at 1 while the other two
        // are silent.
        EXPECT_EQ(mission->Volume(), 1.0f);
        if (early) {
            // With the step above this is 21 frames, about 0.35 s into a 1 s screen, so the object
            // is destroyed while the duck is still held.
            Step(20);
            Engine::DestroyImmediate(s->GetSceneObject());
        } else {
            // 80 frames are about 1.33 s, enough for the rest of the 1 s screen. The assert ends
            // the test on failure, since the restore timings below count from this moment.
            ASSERT_TRUE(StepUntil([&] { return s->Finished(); }, 80));
            // The restore starts at the finish and not before it, so the music is still silent
            // here.
            EXPECT_EQ(musicGroup->Volume(), 0.0f);
        }
        Step(15);  // a quarter of a second into the 0.5 s restore
        // Half of the restore has passed, so 0.6 has come back to 0.3. One frame moves the volume
        // by 0.6 / 30 = 0.02, and the margin of 0.05 therefore allows two and a half frames.
        EXPECT_NEAR(musicGroup->Volume(), 0.3f, 0.05f) << (early ? "destroyed early" : "finished");
        // 45 frames in all, or 0.75 s, is past the end of the 0.5 s restore.
        Step(30);
        EXPECT_NEAR(sound->Volume(), 1.0f, 1e-4f);
        EXPECT_NEAR(musicGroup->Volume(), 0.6f, 1e-4f);
        if (!early) Engine::DestroyImmediate(s->GetSceneObject());  // after finishing: nothing more
        EXPECT_NEAR(musicGroup->Volume(), 0.6f, 1e-4f);
        // No volume entry may stay behind on the group; a leftover one would also spoil the second
        // round of this loop.
        EXPECT_EQ(musicGroup->VolumeStackCount(), 0);
    }
}

TEST_F(MemeScreensTest, ToBeContinuedSlidesInFromOneParentWidthAndJumpsToTheEndWhenDisabled) {
    auto* s = Screen<ToBeContinuedMeme>();
    s->GetSceneObject()->GetRectTransform()->SetSizeDelta({800.0f, 100.0f});
    auto* arrow = Engine::SceneObject::Create("Arrow", s->GetTransform(), true, true);
    auto* rect = dynamic_cast<Engine::RectTransform*>(arrow->GetTransform());
    // The rest position must be set before Show, which moves the arrow away and has to remember
    // where to bring it back.
    rect->SetAnchoredPosition({-50.0f, 10.0f});
    s->arrowTransform = rect;
    s->Show(5.0f);
    // The start is x = 800 itself, not 800 added to the rest position, which would be 750.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 800.0f);  // one parent width to the right
    // Ten frames are a sixth of the 1 s slide, so the arrow is on its way but not yet there.
    Step(10);
    EXPECT_GT(rect->AnchoredPosition().x, -50.0f);
    EXPECT_FALSE(s->SlideComplete());
    // Disabling must finish the slide within this call: no frame is stepped before the checks that
    // follow.
    s->SetEnabled(false);
    EXPECT_TRUE(s->SlideComplete());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -50.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 10.0f);
    Engine::DestroyImmediate(s->GetSceneObject());
}

class FewMomentsLaterTest : public MemeScreensTest {
protected:
    // Builds a fully set screen whose phrases all last phraseSeconds and whose only music lasts
    // musicSeconds. One music and one style leave nothing to chance there, and the two ordinary
    // variations share the prefix "later" so that either may be picked.
    FewMomentsLaterMeme* Make(float phraseSeconds, float musicSeconds) {
        auto* s = Screen<FewMomentsLaterMeme>();
        auto variation = [&](const char* t) {
            FewMomentsLaterMeme::MemeVariation v;
            v.audio = Tone(400, phraseSeconds);
            v.text = t;
            // A fixed pitch of 1 keeps the phrase at its nominal length, on which the finish times
            // depend.
            v.pitch = Framework::RangedFloat(1.0f);
            return v;
        };
        s->firstPlay = variation("first");
        s->secondPlay = variation("second");
        s->returnedVariants = {variation("welcome back")};
        s->variations = {variation("later a"), variation("later b")};
        s->music = {{Tone(200, musicSeconds)}};
        s->styles = {{Engine::Color(1, 0.5f, 0, 1), 0.25f, 0.1f, -0.2f}};
        s->text = s->GetSceneObject()->AddComponent<Engine::Text>();
        auto* background = Engine::SceneObject::Create("Background", s->GetTransform(), true, true);
        background->AddComponent<Engine::Image>();
        // The modifier sits on the same object as the Image, through which the test later reaches
        // the material.
        s->backgroundHueModifier = background->AddComponent<Engine::HslModifier>();
        return s;
    }
};

TEST_F(FewMomentsLaterTest, VariantFollowsGamesPlayedAndTheNotificationOnce) {
    struct Case {
        int gamesPlayed;
        bool fromNotification;
        std::string expected;
        bool whileLoading;
    };
    // The order of the rows matters, because the static state is reset only in SetUp. The second
    // row comes from a notification too but has one game played, so it shows "second" and leaves
    // the returned phrase unused; the third row uses it up, and the fourth, with the same inputs,
    // gets an ordinary one.
    const Case cases[] = {
        {0, false, "first", true},        {1, true, "second", true},  {5, true, "welcome back", true},
        {5, true, "later", false},  // the returned phrase is shown once per process
        {7, false, "later", false},
    };
    for (const Case& c : cases) {
        SharedVars::Persistent::GamesPlayed.SetValue(c.gamesPlayed, false);
        launch.opened = c.fromNotification;
        // Asked before Show, because showing the returned phrase changes the answer for the same
        // inputs.
        EXPECT_EQ(FewMomentsLaterMeme::ShouldBeShownWhileLoading(), c.whileLoading) << c.gamesPlayed;
        FewMomentsLaterMeme* s = Make(0.2f, 0.1f);
        s->Show(1.0f);
        // Only the prefix is compared, so "later" accepts both "later a" and "later b".
        EXPECT_EQ(s->text->GetText().substr(0, c.expected.size()), c.expected) << c.gamesPlayed;
        EXPECT_EQ(s->text->GetColor(), Engine::Color(1, 0.5f, 0, 1));
        // The style reaches the background through the UI shader's HSL keyword.
        Engine::Material* m = s->backgroundHueModifier->GetComponent<Engine::Image>()->MaterialForRendering();
        EXPECT_TRUE(m->IsKeywordEnabled("UI_HSL"));
        // The style lists 0.25, 0.1, -0.2 while the shader vector takes 0.25, -0.2, 0.1: the last
        // two change places.
        EXPECT_EQ(m->GetVector("_HSL"), Engine::Vector4(0.25f, -0.2f, 0.1f, 0.0f));
        Step(30);
        Engine::DestroyImmediate(s->GetSceneObject());
    }
}

TEST_F(FewMomentsLaterTest, FinishesOnTheLongerSoundAndFadesALongerMusic) {
    struct Case {
        float phrase, music, expected;
        bool musicFades;
    };
    // Longer music: faded from 0.5 s before the phrase's end over 1 s, then stopped: ends at 1.5 s.
    const Case cases[] = {{1.0f, 3.0f, 1.5f, true}, {1.0f, 0.5f, 1.05f, false}};
    for (const Case& c : cases) {
        FewMomentsLaterMeme* s = Make(c.phrase, c.music);
        // The 5 s passed as duration is far beyond both expected times, which shows that the
        // sounds decide the end.
        const float at = TimeToFinish(s, 5.0f);
        EXPECT_NEAR(at, c.expected, 3.0f * kFrame) << "phrase " << c.phrase << ", music " << c.music;
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[FewMomentsLaterMeme] Finished: Sounds/tone"));
        Engine::DestroyImmediate(s->GetSceneObject());
    }
}

}  // namespace
}  // namespace Krax
