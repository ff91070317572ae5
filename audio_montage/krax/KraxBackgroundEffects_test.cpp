// Full-screen montage overlays: placement at the camera's centre, blinking,
// colour cycling and the clamped fade, restarts, the frame-driven fade
// without a duration, blending, and the manager's rules.
#include "audio_montage/krax/KraxBackgroundEffects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_montage/krax/KraxTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/view/SpriteFullscreenResize.h"

namespace Krax {
namespace {

constexpr const char* kOverlayTemplate = "KraxTest/Overlay";

// Assets are owned here and outlive the runtime copies that the manager plays. The manager sits on
// an inactive object until Start has filled its effect list, so each test can finish setting up
// its assets first.
class KraxBackgroundTest : public Testing::MontageFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        MontageFixture::Register(rt);
        Engine::Templates::Register(kOverlayTemplate, [] {
            auto* root = Engine::SceneObject::Create("Overlay");
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            root->AddComponent<Engine::SpriteRenderer>();
            root->AddComponent<Framework::Graphics::SpritesAnimation>()->_playOnStart = false;
            root->AddComponent<Framework::View::SpriteFullscreenResize>();
            return root;
        });
    }
    void SetUp() override {
        MontageFixture::SetUp();
        // 1280 x 720 with an orthographic size of 3.6, which is half the view's height, gives a
        // view 7.2 units high and 12.8 wide.
        Engine::Screen::SetSize(1280, 720);
        // The object is created inactive, so tag, projection and position are all set by the time
        // it is switched on.
        cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
        cameraObject->SetTag("MainCamera");
        auto* cam = cameraObject->AddComponent<Engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(3.6f);
        // A position away from the origin, so that an overlay left at 0, 0 would fail the
        // placement checks.
        cameraObject->GetTransform()->SetPosition({3.0f, 4.0f, -10.0f});
        cameraObject->SetActive(true);
        auto* o = Engine::SceneObject::Create("Background", nullptr, false);
        manager = o->AddComponent<KraxBackgroundEffectManager>();
    }
    void TearDown() override {
        // Assets are reset and destroyed before the base teardown, while the runtime they were
        // used in still stands.
        for (auto& a : assets) a->OnInit();
        assets.clear();
        MontageFixture::TearDown();
    }
    // Builds an eight-frame overlay asset. A negative duration switches the toggle off and selects
    // the frame-driven fade, while 0 stays switched on as a real duration of zero. Tests that need
    // other fields change them on the returned asset before calling Start.
    KraxAnimatedBackgroundEffect* Overlay(const char* name, float duration, bool additive = false) {
        auto a = std::make_unique<KraxAnimatedBackgroundEffect>();
        a->SetName(name);
        a->_duration = Framework::ToggleFloat(duration, duration >= 0.0f);
        a->_sprites = Frames(8);
        a->_spritesAnimationTemplate =
            Engine::Templates::Get(kOverlayTemplate)->GetComponent<Framework::Graphics::SpritesAnimation>();
        a->_blendMode = additive ? KraxAnimatedBackgroundEffect::EffectBlendMode::Add
                                 : KraxAnimatedBackgroundEffect::EffectBlendMode::Normal;
        // The plain pointer stays valid after the move and when the vector grows, since only the
        // owning pointers are moved.
        KraxAnimatedBackgroundEffect* raw = a.get();
        raw->OnEnable();
        assets.push_back(std::move(a));
        return raw;
    }
    void Start(std::vector<Engine::Ref<KraxBackgroundEffectBase>> effects) {
        manager->availableEffects = std::move(effects);
        manager->GetSceneObject()->SetActive(true);
    }
    // Reads the opacity that reached the renderer, with blink and fade included. Call it only
    // while the effect is active, because the runtime animation is null once the effect has ended.
    static float Alpha(KraxAnimatedBackgroundEffect* e) {
        return e->RuntimeAnimation()->GetSpriteRenderer()->GetColor().a;
    }

    Engine::SceneObject* cameraObject = nullptr;
    KraxBackgroundEffectManager* manager = nullptr;
    std::vector<std::unique_ptr<KraxAnimatedBackgroundEffect>> assets;
};

TEST_F(KraxBackgroundTest, OverlayCoversTheViewAtTheCameraCentreAndEndsAtOneSecond) {
    KraxAnimatedBackgroundEffect* asset = Overlay("Flash", 1.0f);
    Start({asset});
    manager->SetAlpha(0.8f);
    auto* e = dynamic_cast<KraxAnimatedBackgroundEffect*>(manager->PlayRandomEffect());
    ASSERT_NE(e, nullptr);
    // The manager plays a copy, so state such as the timer must be read from `e` and not from the
    // asset.
    EXPECT_NE(e, asset);
    ASSERT_NE(e->RuntimeAnimation(), nullptr);
    Engine::Transform* t = e->RuntimeAnimation()->GetTransform();
    EXPECT_EQ(t->Parent(), manager->GetTransform());
    EXPECT_FLOAT_EQ(t->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(t->Position().y, 4.0f);
    Step(1);  // the sequence shows its first frame, the sizing follows the camera
    const Engine::Bounds b = e->RuntimeAnimation()->GetSpriteRenderer()->GetBounds();
    EXPECT_GE(b.size().y, 7.2f - 1e-3f);  // at least the view's height
    // No manager update has run yet, so this is the manager's 0.8 times the asset's default
    // opacity of 1, with neither blink nor fade in it.
    EXPECT_FLOAT_EQ(e->FinalAlpha(), 0.8f);
    EXPECT_EQ(e->RuntimeAnimation()->GetSpriteRenderer()->SharedMaterial(), KraxAnimatedBackgroundEffect::NormalMaterial());

    struct Row {
        int updates;
        float fade;
    };
    int done = 0;
    // The timer counts down from 1 s. After 30 updates of 1/60 s, 0.5 s are left and the square
    // root is about 0.707; after 45, 0.25 s are left and it is 0.5. `done` carries over, so the
    // second row adds only 15 updates.
    for (const Row r : {Row{30, std::sqrt(0.5f)}, Row{45, 0.5f}}) {
        while (done < r.updates) {
            manager->UpdateManager(kFrame);
            ++done;
        }
        EXPECT_NEAR(e->FadeFactor(), r.fade, 1e-3f) << r.updates;
        // The blink swings between 0.5 and 1 and never reaches zero by itself. With 0.5 s left,
        // cos(5) is about 0.284, so k is about 0.821 and the opacity 0.821 x 0.707 x 0.8, about
        // 0.464.
        const float k = std::cos(e->Timer() * 10.0f) * 0.25f + 0.75f;
        EXPECT_NEAR(Alpha(e), k * r.fade * 0.8f, 1e-3f) << r.updates;
        EXPECT_GE(Alpha(e), 0.0f);
        // The colour follows the seven-colour cycle at timer x 20.
        const Engine::Color c = KraxAnimatedBackgroundEffect::Colors().GetColor(e->Timer() * 20.0f);
        EXPECT_FLOAT_EQ(e->RuntimeAnimation()->GetSpriteRenderer()->GetColor().r, c.r);
    }
    // The first update at or after 1 s ends it; nothing went below zero on the way.
    int more = 0;
    // About 15 updates remain at this point; the limit of 30 keeps an overlay that never ends from
    // hanging the test.
    while (!manager->ActiveEffects().empty() && more < 30) {
        manager->UpdateManager(kFrame);
        ++more;
        EXPECT_GE(e->FadeFactor(), 0.0f);
    }
    // One update of slack, because sixty float subtractions of 1/60 may end slightly above or
    // below zero.
    EXPECT_NEAR(done + more, 60, 1);
    EXPECT_FALSE(e->Active());
    EXPECT_EQ(e->RuntimeAnimation(), nullptr);
}

TEST_F(KraxBackgroundTest, PlayingAShowingOverlayRestartsItWithoutListingItTwice) {
    Start({Overlay("Flash", 1.0f, true)});
    auto* e = dynamic_cast<KraxAnimatedBackgroundEffect*>(manager->PlayRandomEffect());
    EXPECT_EQ(e->RuntimeAnimation()->GetSpriteRenderer()->SharedMaterial(),
              KraxAnimatedBackgroundEffect::AdditiveMaterial());
    // Twenty updates take the timer down to about 0.67 s, so a timer of exactly 1 afterwards can
    // only come from a restart. With a single effect in the list, the random choice has to return
    // the same copy.
    for (int i = 0; i < 20; ++i) manager->UpdateManager(kFrame);
    EXPECT_EQ(manager->PlayRandomEffect(), e);
    EXPECT_FLOAT_EQ(e->Timer(), 1.0f);
    EXPECT_EQ(manager->ActiveEffects().size(), 1u);
    manager->ClearAll();
    EXPECT_FALSE(e->Active());
    EXPECT_TRUE(manager->ActiveEffects().empty());
}

TEST_F(KraxBackgroundTest, WithoutADurationTheOpacityRisesWithTheFramesAndEndsWithTheSequence) {
    KraxAnimatedBackgroundEffect* asset = Overlay("Sequence", -1.0f);
    asset->_blinkingAlpha = false;
    asset->_colorize = false;
    Start({asset});
    auto* e = dynamic_cast<KraxAnimatedBackgroundEffect*>(manager->PlayRandomEffect());
    // Starts below any opacity, so the first comparison passes even if the sequence begins fully
    // transparent.
    float last = -1.0f;
    int frames = 0;
    while (e->Active() && frames < 60) {
        // Both calls are needed in each round: the step advances the sprite sequence, and the
        // manager update turns its progress into opacity.
        Step(1);
        manager->UpdateManager(kFrame);
        ++frames;
        // The update may just have ended the effect, and then there is no renderer left to read.
        if (!e->Active()) break;
        EXPECT_GE(Alpha(e), last);
        last = Alpha(e);
        EXPECT_EQ(e->RuntimeAnimation()->GetSpriteRenderer()->GetColor().r, 1.0f);  // white, not cycled
    }
    EXPECT_GT(last, 0.8f);
    // 8 / 18 is 0.444 s, or 26.7 frames at 60 per second.
    EXPECT_NEAR(frames, 27, 2);  // 8 frames at 18 fps
}

TEST_F(KraxBackgroundTest, ZeroDurationEndsAtTheFirstUpdate) {
    Start({Overlay("Zero", 0.0f)});
    auto* e = dynamic_cast<KraxAnimatedBackgroundEffect*>(manager->PlayRandomEffect());
    // Time left over duration would be 0 / 0 here, so the fade has to come out as a plain 0 and
    // not as NaN.
    EXPECT_EQ(e->FadeFactor(), 0.0f);
    manager->UpdateManager(kFrame);
    EXPECT_TRUE(manager->ActiveEffects().empty());
}

TEST_F(KraxBackgroundTest, InactiveManagerShowsNothingAndSpinAndFlipsApply) {
    KraxAnimatedBackgroundEffect* asset = Overlay("Spin", 1.0f);
    asset->_rotation = Framework::ToggleFloat(90.0f, true);
    asset->_randomFlipX = true;
    Start({asset});
    manager->active = false;
    EXPECT_EQ(manager->PlayRandomEffect(), nullptr);
    EXPECT_EQ(manager->PlayRandomEffect(manager->availableEffects), nullptr);
    EXPECT_TRUE(manager->ActiveEffects().empty());

    manager->active = true;
    int flipped = 0;
    // Each play draws the flip anew. An even draw gives about 20 of 40, so the limits of 5 and 35
    // catch a flip that is stuck without depending on the random sequence.
    for (int i = 0; i < 40; ++i) {
        auto* e = dynamic_cast<KraxAnimatedBackgroundEffect*>(manager->PlayRandomEffect());
        flipped += e->RuntimeAnimation()->GetTransform()->LocalScale().x < 0.0f ? 1 : 0;
    }
    EXPECT_GT(flipped, 5);
    EXPECT_LT(flipped, 35);
    auto* e = dynamic_cast<KraxAnimatedBackgroundEffect*>(manager->PlayRandomEffect());
    for (int i = 0; i < 30; ++i) manager->UpdateManager(kFrame);
    // 90 degrees per second over 30 updates, or 0.5 s, is 45 degrees. No update ran during the 40
    // plays above, so no earlier spin is mixed in.
    EXPECT_NEAR(e->RuntimeAnimation()->GetTransform()->EulerAngles().z, 45.0f, 0.01f);
}

}  // namespace
}  // namespace Krax
