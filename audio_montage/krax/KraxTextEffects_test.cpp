// Meme phrases: the phrase lists, placement in the inner 60 % of the
// container, the eating-phrase delay, the kill start-up delay, the shared
// colour phase and the ends of a text.
#include "audio_montage/krax/KraxTextEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "audio_montage/krax/KraxTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/FrameRenderer.h"
#include "framework/services/ServiceLocator.h"

namespace Krax {
namespace {

// Key under which the fixture registers the text template; the manager's template and the pool
// check at the end of a test look it up again.
constexpr const char* kTextTemplate = "KraxTest/Text";

// Stands in for the HUD. The fixture sets `container` before registering it, because the manager
// reads it in Start.
class FakeHud : public Engine::Object, public IKraxEffectsContainer {
    SA_TYPE(FakeHud, "Krax.Tests.FakeHud", Engine::Object, IKraxEffectsContainer)

public:
    Engine::Ref<Engine::RectTransform> container;
    Engine::RectTransform* KraxScreenSpaceEffectsContainer() const override { return container.Get(); }
};

// Registered by one test only; the others run with no platform service, which the manager treats
// as not being on the portal.
class FakePlatform : public Engine::Object, public IKraxPlatformInfo {
    SA_TYPE(FakePlatform, "Krax.Tests.FakePlatform", Engine::Object, IKraxPlatformInfo)

public:
    bool IsPokiPlatform() const override { return true; }
};

// A clip of `seconds` that ends by calling OnAnimationComplete.
std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float seconds) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->SetLength(seconds);
    // The name has to match the one Awake sets a handler for, or the text would never end by
    // itself.
    clip->AddEvent({seconds, KraxTextEffect::kCompleteEvent});
    return clip;
}

class KraxTextTest : public Testing::MontageFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        MontageFixture::Register(rt);
        // Two clips of different length, so a test that waits for a text to end must allow for the
        // longer one, 1.5 s, whichever is picked.
        Engine::Templates::Register(kTextTemplate, [] {
            auto* root = Engine::SceneObject::Create("MemeText", nullptr, true, true);
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            auto* text = root->AddComponent<Engine::Text>();
            auto* anim = root->AddComponent<Engine::Animation>();
            anim->AddClip(Clip("Pop", 1.0f), "Pop");
            anim->AddClip(Clip("Spin", 1.5f), "Spin");
            auto* effect = root->AddComponent<KraxTextEffect>();
            // Wired by hand: Awake looks up the Animation but not the label.
            effect->_text = text;
            const Engine::Color colors[] = {Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1)};
            effect->_colors = Framework::Graphics::ColorInterpolator(colors, 0.0f);
            return root;
        });
    }
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();  // made once per process, before the count
        MontageFixture::SetUp();
        // A 1000 x 500 container from (0, 0).
        containerObject = Engine::SceneObject::Create("Hud", nullptr, true, true);
        auto* rect = dynamic_cast<Engine::RectTransform*>(containerObject->GetTransform());
        // With both anchors and the pivot at zero, the size delta is the full size and the rect
        // starts at its own origin, so the corners come out at (0, 0) and (1000, 500).
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({1000, 500});
        rect->SetAnchoredPosition({0, 0});
        hud.container = rect;
        // A layer of its own lets TearDown remove just what this fixture registered.
        layer = ServiceLocator::GetUniqueBinderLayer();
        ServiceLocator::Hub()->RegisterService(&hud, layer);
        // The colour phase is static and would otherwise carry over from the test before.
        KraxTextEffect::ReInitStatic();
    }
    void TearDown() override {
        // The hub was given the address of `hud`, a member of this fixture, so it is taken out
        // before the fixture goes.
        ServiceLocator::Hub()->UnregisterService<FakeHud>(layer);
        ServiceLocator::Hub()->UnregisterService<FakePlatform>(layer);
        MontageFixture::TearDown();
    }
    // Returns a manager whose Start has run, with its phrase lists filled. Services it should find
    // must be registered before this call.
    KraxTextEffectManager* MakeManager() {
        auto* o = Engine::SceneObject::Create("Texts");
        auto* m = o->AddComponent<KraxTextEffectManager>();
        m->_textEffectTemplate = Engine::Templates::Get(kTextTemplate)->GetComponent<KraxTextEffect>();
        Step(1);  // Start
        return m;
    }
    // Frames as the world runs them: the manager's update, then the engine frame.
    void Frames(KraxTextEffectManager* m, int n) {
        for (int i = 0; i < n; ++i) {
            m->UpdateManager(kFrame);
            Step(1);
        }
    }

    Engine::SceneObject* containerObject = nullptr;
    FakeHud hud;
    int layer = 0;
};

// The first manager starts before the platform service exists and gets 9 and 17 phrases. The
// second starts after it and gets one more at the end of each list, so 18 for eating.
TEST_F(KraxTextTest, PhrasesByteForByteAndPokiExtras) {
    KraxTextEffectManager* m = MakeManager();
    ASSERT_EQ(m->KilledSomeoneTexts().size(), 9u);
    EXPECT_EQ(m->KilledSomeoneTexts()[2], "R.I.P IN PEPERONNI");
    EXPECT_EQ(m->KilledSomeoneTexts()[5], "ILLUMINATY CONFIRMED");
    EXPECT_EQ(m->KilledSomeoneTexts().back(), "DOMINATION");
    ASSERT_EQ(m->EatFoodTexts().size(), 17u);
    EXPECT_EQ(m->EatFoodTexts()[0], "U **** WOT M89");
    EXPECT_EQ(m->EatFoodTexts()[8], "LIEK N SUBSCREB");
    EXPECT_EQ(m->EatFoodTexts()[12], "15/11 IGN TRICKSHOT CONFIRMED");
    EXPECT_EQ(m->EatFoodTexts().back(), "360 NOSCOPE MASTER");
    EXPECT_EQ(m->Container(), hud.container.Get());

    FakePlatform poki;
    ServiceLocator::Hub()->RegisterService(&poki, layer);
    KraxTextEffectManager* onPoki = MakeManager();
    EXPECT_EQ(onPoki->KilledSomeoneTexts().back(), "HELLO POKI!");
    EXPECT_EQ(onPoki->EatFoodTexts().back(), "POKI! POKI! POKI!");
    EXPECT_EQ(onPoki->EatFoodTexts().size(), 18u);
}

TEST_F(KraxTextTest, PhrasesLandInTheInnerSixtyPercent) {
    KraxTextEffectManager* m = MakeManager();
    // The position is random, so many draws are checked against the bounds: 0.2 x 1000 = 200 and
    // 0.2 x 500 = 100 in from each side.
    for (int i = 0; i < 500; ++i) {
        const Engine::Vector2 p = m->GetScreenRandomPos();
        ASSERT_GE(p.x, 200.0f);
        ASSERT_LE(p.x, 800.0f);
        ASSERT_GE(p.y, 100.0f);
        ASSERT_LE(p.y, 400.0f);
    }
    // The delay is 0.5 s, or 30 frames of 1/60 s; one more frame keeps rounding from leaving a
    // remainder above 0.
    Frames(m, 31);  // past the kill start-up delay
    m->SpawnKilledSomeone();
    ASSERT_EQ(m->ActiveEffects().size(), 1u);
    KraxTextEffect* t = m->ActiveEffects()[0].Get();
    const Engine::Vector3 at = t->GetTransform()->Position();
    EXPECT_GE(at.x, 200.0f);
    EXPECT_LE(at.x, 800.0f);
    EXPECT_GE(at.y, 100.0f);
    EXPECT_LE(at.y, 400.0f);
    EXPECT_EQ(t->GetTransform()->Parent(), hud.container.Get());
    // Which phrase comes up is random, so the test only asks that it belongs to the kill list.
    const std::string shown(t->_text->GetText());
    EXPECT_NE(std::find(m->KilledSomeoneTexts().begin(), m->KilledSomeoneTexts().end(), shown),
              m->KilledSomeoneTexts().end())
        << shown;
}

TEST_F(KraxTextTest, EatingPhrasesAtMostOncePerEightSecondsAndKillsAfterTheStartupDelay) {
    KraxTextEffectManager* m = MakeManager();
    m->SpawnKilledSomeone();  // within the first 0.5 s of updates: none
    EXPECT_TRUE(m->ActiveEffects().empty());
    int eatingShown = 0;
    for (int f = 0; f < 60 * 10; ++f) {  // eating every frame for 10 s
        // Counted right around the spawn, before Frames runs the sweep, so a text ending in the
        // same frame cannot hide a new one.
        const std::size_t before = m->ActiveEffects().size();
        m->SpawnEatFood();
        if (m->ActiveEffects().size() > before) ++eatingShown;
        Frames(m, 1);
    }
    // The first call finds the timer at 0 and sets it to 8, which runs out about 480 frames later;
    // a third phrase would need 16 s and the loop covers 10.
    EXPECT_EQ(eatingShown, 2);  // at 0 s and at 8 s
    // A kill shows one even with an eating phrase on screen.
    m->SpawnEatFood();
    const std::size_t before = m->ActiveEffects().size();
    m->SpawnKilledSomeone();
    EXPECT_EQ(m->ActiveEffects().size(), before + 1);

    // Inactive: nothing shows, both timers keep counting.
    m->active = false;
    const float eat = m->EatTextTimer();
    m->SpawnKilledSomeone();
    // Six frames are 0.1 s, the amount the eat timer must drop below. That is also shorter than
    // either clip, so the text just spawned is still listed.
    Frames(m, 6);
    EXPECT_EQ(m->ActiveEffects().size(), before + 1);
    EXPECT_NEAR(m->EatTextTimer(), eat - 0.1f, 1e-4f);
}

TEST_F(KraxTextTest, TextsEndWithTheirClipAndCleanUpReturnsEachOnce) {
    KraxTextEffectManager* m = MakeManager();
    Frames(m, 31);
    m->SpawnKilledSomeone();
    m->SpawnKilledSomeone();
    ASSERT_EQ(m->ActiveEffects().size(), 2u);
    // Held apart from the list, because the sweep drops the entry while the pooled object lives on
    // and can still be inspected.
    Engine::Ref<KraxTextEffect> first = m->ActiveEffects()[0];
    EXPECT_TRUE(first->active);
    // 100 frames are about 1.67 s, enough for the 1.5 s clip and for the sweep that follows.
    Frames(m, 100);  // past both clips (at most 1.5 s)
    EXPECT_TRUE(m->ActiveEffects().empty());
    EXPECT_FALSE(first->active);
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf());  // back in its pool

    m->SpawnKilledSomeone();
    Engine::Ref<KraxTextEffect> t = m->ActiveEffects()[0];
    // Ends the text before its clip does, so the flag is cleared by CleanUp and not by the
    // animation event.
    m->CleanUp();
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(m->ActiveEffects().empty());
    t->Stop();  // already ended: nothing happens
    t->OnAnimationComplete();
    // At most two texts were up at once and the third spawn could reuse one of them, so the
    // repeated Stop and completion calls must leave the pool at 2.
    EXPECT_EQ(Framework::ObjectPooling::PoolManager::GetPool(
                  Engine::Templates::Get(kTextTemplate))->Size(),
              2);
}

TEST_F(KraxTextTest, AllTextsShareOneColourPhase) {
    KraxTextEffectManager* m = MakeManager();
    Frames(m, 31);
    m->SpawnKilledSomeone();
    m->SpawnKilledSomeone();
    m->SpawnKilledSomeone();
    const float before = KraxTextEffect::ColorPhase();
    // Only the engine frame runs here, without the manager's update: the phase is moved by the
    // texts' own Update. At 1/60 s a frame that is 3 x 0.05 = 0.15.
    Step(1);
    EXPECT_NEAR(KraxTextEffect::ColorPhase() - before, 3 * kFrame * 3.0f, 1e-5f);  // three texts, x 3 each
    const Engine::Color a = m->ActiveEffects()[0]->_text->GetColor();
    const Engine::Color c = m->ActiveEffects()[2]->_text->GetColor();
    // Near and not equal, because each text reads the phase right after adding its own share: the
    // first and third are two shares, about 0.1, apart.
    EXPECT_NEAR(a.r, c.r, 0.2f);
}

}  // namespace
}  // namespace Krax
