// A headless montage run as the arena world drives it: the gameplay music
// and its beat service, the food's pulse (scale 1 + 0.1 x beat), scripted
// kills and combos through the effect, overlay and text managers, and the
// same run with the montage switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio_montage/krax/KraxBackgroundEffects.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "audio_montage/krax/KraxManager.h"
#include "audio_montage/krax/KraxTestSupport.h"
#include "audio_montage/krax/KraxTextEffects.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "framework/services/ServiceLocator.h"
#include "framework/view/SpriteFullscreenResize.h"

namespace Krax {
namespace {

// These two names tie Register, which files a factory under each, to SetUp, which fetches the
// finished template by the same name.
constexpr const char* kOverlayTemplate = "KraxRun/Overlay";
constexpr const char* kTextTemplate = "KraxRun/Text";

// The smallest container provider the fixture can register as a service. The fixture holds it by
// value, so it has to leave the hub before the fixture ends.
class FakeHud : public Engine::Object, public IKraxEffectsContainer {
    SA_TYPE(FakeHud, "Krax.Tests.RunHud", Engine::Object, IKraxEffectsContainer)

public:
    Engine::Ref<Engine::RectTransform> container;
    Engine::RectTransform* KraxScreenSpaceEffectsContainer() const override { return container.Get(); }
};

class MontageRunTest : public Testing::MontageFixture {
protected:
    // Adds the overlay and text templates to what the base fixture registers. SetUp looks both up
    // by name, so they have to be registered before it gets that far.
    void Register(Engine::Runtime& rt) override {
        MontageFixture::Register(rt);
        Engine::Templates::Register(kOverlayTemplate, [] {
            auto* root = Engine::SceneObject::Create("Overlay");
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            root->AddComponent<Engine::SpriteRenderer>();
            // Start-up playback is switched off, so the effect that uses the template decides when
            // its frames run.
            root->AddComponent<Framework::Graphics::SpritesAnimation>()->_playOnStart = false;
            root->AddComponent<Framework::View::SpriteFullscreenResize>();
            return root;
        });
        Engine::Templates::Register(kTextTemplate, [] {
            auto* root = Engine::SceneObject::Create("MemeText", nullptr, true, true);
            root->AddComponent<Framework::ObjectPooling::PoolObject>();
            auto* text = root->AddComponent<Engine::Text>();
            auto* anim = root->AddComponent<Engine::Animation>();
            auto clip = std::make_shared<Engine::AnimationClip>("Pop");
            clip->SetLength(1.2f);
            // The completion event sits at the clip's very end, 1.2 s, so a text counts as done
            // only once its whole pop has played.
            clip->AddEvent({1.2f, KraxTextEffect::kCompleteEvent});
            anim->AddClip(clip, "Pop");
            auto* effect = root->AddComponent<KraxTextEffect>();
            effect->_text = text;
            return root;
        });
    }
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        MontageFixture::SetUp();
        Engine::Screen::SetSize(1280, 720);
        auto* cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        // The camera stands away from the origin on purpose: the overlay check for (5, -2) could
        // not tell a centred overlay from an unplaced one if the camera were at (0, 0).
        cameraObject->GetTransform()->SetPosition({5.0f, -2.0f, -10.0f});
        cameraObject->SetActive(true);
        camera = cameraObject;

        auto* hudObject = Engine::SceneObject::Create("Hud", nullptr, true, true);
        auto* rect = dynamic_cast<Engine::RectTransform*>(hudObject->GetTransform());
        // With anchors and pivot at the lower corner and a size of 1280 x 720, the container
        // matches the screen size set above, which the position limits in the first test are
        // computed from.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({1280, 720});
        hud.container = rect;
        // A layer of its own lets TearDown remove exactly the services registered here.
        layer = ServiceLocator::GetUniqueBinderLayer();
        ServiceLocator::Hub()->RegisterService(&hud, layer);

        // The world is created inactive and switched on only after the managers have their
        // templates, sounds and effect lists, so activation finds them filled.
        auto* world = Engine::SceneObject::Create("GameWorld", nullptr, false);
        beats = world->AddComponent<KraxBeatDetector>();
        ServiceLocator::Hub()->RegisterService(beats, layer);
        manager = world->AddComponent<KraxManager>();
        background = world->AddComponent<KraxBackgroundEffectManager>();
        texts = world->AddComponent<KraxTextEffectManager>();
        texts->_textEffectTemplate = Engine::Templates::Get(kTextTemplate)->GetComponent<KraxTextEffect>();

        music = Own(std::make_unique<KraxLoopableSound>());
        KraxLoopableSound::LoopableMusic track;
        track.clip = Generated("music/krax_epic_1.ogg");
        // Enough repeats to keep the track going for the whole run; both tests end by asserting
        // that it still plays.
        track.loops = 100;
        music->_sounds = {track};
        manager->gameplayBackgroundMusicEpic = music;
        for (int i = 0; i < 3; ++i) {
            auto* kill = Own(std::make_unique<KraxEffectAnimated>());
            // Kill effects get an explicit duration of 0.8 s, while the eat effect further down
            // keeps its default.
            kill->_duration = Framework::ToggleFloat(0.8f, true);
            kill->_sprites = Frames(8);
            kill->_spritesAnimationTemplate = AnimationTemplate();
            manager->killSomeoneEffects.emplace_back(kill);
        }
        auto* eatFx = Own(std::make_unique<KraxEffectAnimated>());
        eatFx->_sprites = Frames(8);
        eatFx->_spritesAnimationTemplate = AnimationTemplate();
        manager->eatComboVisualEffects.emplace_back(eatFx);
        auto* combo = Own(std::make_unique<KraxSoundsGroup>());
        KraxEffectSound s;
        s._audioClip = Tone(700, 0.3f);
        // Three copies of one tone, so it makes no difference which entry the group picks.
        combo->_sounds = {s, s, s};
        manager->killComboSounds = combo;
        // Copied only after the sounds are filled in. The copy is a separate asset, which Own
        // enables and TearDown resets independently.
        manager->eatComboSounds = Own(std::make_unique<KraxSoundsGroup>(*combo));
        // The first overlay goes to the ordinary list and the second to the kill combo list. With
        // one entry in each, the random pick has a known result.
        for (int i = 0; i < 2; ++i) {
            auto* overlay = Own(std::make_unique<KraxAnimatedBackgroundEffect>());
            overlay->_sprites = Frames(8);
            overlay->_spritesAnimationTemplate =
                Engine::Templates::Get(kOverlayTemplate)->GetComponent<Framework::Graphics::SpritesAnimation>();
            (i == 0 ? background->availableEffects : background->killComboFullScreenEffects).emplace_back(overlay);
        }
        world->SetActive(true);

        food = Engine::SceneObject::Create("Food")->AddComponent<Engine::SpriteRenderer>();
        food->SetSprite(frames[0].get());
    }
    // The services go first, because the hub was given plain pointers to the hud member and to the
    // world's beat detector. The assets are then reset before they are destroyed, and the base
    // fixture closes last.
    void TearDown() override {
        ServiceLocator::Hub()->UnregisterService<FakeHud>(layer);
        ServiceLocator::Hub()->UnregisterService<KraxBeatDetector>(layer);
        for (auto& a : assets) a->ResetInternalState();
        assets.clear();
        MontageFixture::TearDown();
    }
    // Takes over an asset built in code and calls OnEnable by hand. The returned pointer stays
    // valid until TearDown clears the list: growth of the vector moves the owning pointers, not
    // the assets.
    template <typename T>
    T* Own(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        raw->OnEnable();
        assets.push_back(std::move(asset));
        return raw;
    }

    // What the arena world does in a frame of play (the montage switch as given).
    struct Events {
        bool kill = false, eat = false, eatCombo = false, killCombo = false;
    };
    // Triggers come first, then the engine step, then the managers, so an effect started in a
    // frame also gets that frame's update. The pulse is computed last, from the beat value after
    // the step. The switch guards only the triggers; updates and pulse run either way.
    void WorldFrame(const Events& e) {
        if (montageOn) {
            if (e.kill) {
                manager->PlayRandomEffect(manager->killSomeoneEffects, 1.0f, 2.0f);
                texts->SpawnKilledSomeone();
            }
            if (e.eat) texts->SpawnEatFood();
            if (e.eatCombo) {
                manager->PlayEffectCenter(manager->eatComboSounds.Get());
                // The pick may return null, and then there is nothing to scale.
                if (KraxEffectBase* fx = manager->PlayRandomEffect(manager->eatComboVisualEffects, 0.0f, 0.0f))
                    fx->SetScale(2.0f);
                background->PlayRandomEffect();
            }
            if (e.killCombo) {
                manager->PlayEffectCenter(manager->killComboSounds.Get());
                background->PlayRandomEffect(background->killComboFullScreenEffects);
            }
        }
        Step(1);
        manager->UpdateManager(kFrame);
        background->UpdateManager(kFrame);
        texts->UpdateManager(kFrame);
        // The food's pulse.
        const float s = 1.0f + 0.1f * beats->GetAnyBeatValue();
        food->GetTransform()->SetLocalScale({s, s, 1.0f});
    }
    // Measured through the renderer's bounds, so the pulse is checked as it reaches the sprite and
    // not as the number that was set.
    float FoodWidth() const { return food->GetBounds().size().x; }

    Engine::SceneObject* camera = nullptr;
    FakeHud hud;
    int layer = 0;
    // Borrowed pointers: the components belong to the world object and the music to the assets
    // list.
    KraxBeatDetector* beats = nullptr;
    KraxManager* manager = nullptr;
    KraxBackgroundEffectManager* background = nullptr;
    KraxTextEffectManager* texts = nullptr;
    KraxLoopableSound* music = nullptr;
    Engine::SpriteRenderer* food = nullptr;
    bool montageOn = true;
    std::vector<std::unique_ptr<Framework::ResetableSettingsAsset>> assets;
};

// Plays 12 s of scripted frames, checking text positions and the overlay on the way and recording
// the food's width, then judges phrases, overlay lifetime and pulse from what was recorded.
TEST_F(MontageRunTest, FoodPulsesToTheKicksAndEffectsFollowTheRules) {
    KraxLoopableSound* m = manager->PlayEffectCenter(manager->GetGameplayBackgroundMusic());
    ASSERT_EQ(m, music);
    std::vector<float> widths;
    int eatingPhrases = 0;
    float overlayShownAt = -1.0f;
    float overlayGoneAt = -1.0f;
    for (int f = 0; f < 60 * 12; ++f) {
        Events e;
        e.eat = true;  // eating every frame
        // Kills fall on frames 45, 135 and so on up to 675, one every 1.5 s.
        e.kill = f % 90 == 45;
        e.eatCombo = f == 120;
        // Frame 400 is 280 frames after the eat combo, long enough for that overlay to be gone, so
        // the count of one below means the kill combo's overlay alone.
        e.killCombo = f == 400;
        // The timer counts down, so a higher value after the frame than before it means a new
        // phrase has restarted the wait. A third phrase would need about frame 960, beyond the 720
        // played.
        const float eatTimer = texts->EatTextTimer();
        WorldFrame(e);
        if (texts->EatTextTimer() > eatTimer) ++eatingPhrases;  // the 8 s wait restarted
        widths.push_back(FoodWidth());
        for (const auto& t : texts->ActiveEffects()) {
            const Engine::Vector3 p = t->GetTransform()->Position();
            // The limits are 256 to 1024 across and 144 to 576 up, with 0.01 of slack for
            // rounding.
            ASSERT_GE(p.x, 0.2f * 1280 - 0.01f);
            ASSERT_LE(p.x, 0.8f * 1280 + 0.01f);
            ASSERT_GE(p.y, 0.2f * 720 - 0.01f);
            ASSERT_LE(p.y, 0.8f * 720 + 0.01f);
        }
        if (f == 400) {
            // Asserted rather than expected, because the next line reads element 0.
            ASSERT_EQ(background->ActiveEffects().size(), 1u);
            auto* overlay = dynamic_cast<KraxAnimatedBackgroundEffect*>(background->ActiveEffects()[0].Get());
            ASSERT_NE(overlay->RuntimeAnimation(), nullptr);
            EXPECT_FLOAT_EQ(overlay->RuntimeAnimation()->GetTransform()->Position().x, 5.0f);  // the camera's centre
            EXPECT_FLOAT_EQ(overlay->RuntimeAnimation()->GetTransform()->Position().y, -2.0f);
            overlayShownAt = static_cast<float>(f);
        }
        // Ignores the earlier eat combo overlay, as the shown frame is still -1 then, and keeps
        // only the first empty frame. If the overlay never went, the value would stay -1 and the
        // lifetime check would fail.
        if (overlayShownAt >= 0.0f && overlayGoneAt < 0.0f && background->ActiveEffects().empty())
            overlayGoneAt = static_cast<float>(f);
    }
    EXPECT_TRUE(music->AudioSource().IsPlaying());
    EXPECT_EQ(eatingPhrases, 2);  // at 0 s and at 8 s
    // One second is 60 frames, and a tolerance of 1.5 frames accepts 59 to 61.
    EXPECT_NEAR((overlayGoneAt - overlayShownAt) * kFrame, 1.0f, 1.5f * kFrame);
    // Wider at the kick frames (a kick on every beat, 0.5 s apart) than 0.2 s after them.
    int wider = 0, beatsChecked = 0;
    // Twenty kicks, at frames 60 to 630; the first two beats are left out. The furthest sample
    // read is frame 642, inside the 720 recorded.
    for (int k = 2; k < 22; ++k) {
        const int kick = 30 * k;
        // The widest of four frames is taken, so a pulse that peaks up to three frames after the
        // kick still counts.
        const float atKick = *std::max_element(widths.begin() + kick, widths.begin() + kick + 4);
        const float between = widths[static_cast<std::size_t>(kick + 12)];
        ++beatsChecked;
        if (atKick > between) ++wider;
    }
    // Whole-number form of at least 90 percent: with 20 kicks, 18 must be wider.
    EXPECT_GE(wider * 100, beatsChecked * 90) << wider << " of " << beatsChecked << " kicks";
}

// Sends the same kinds of event for 3 s with the switch off. The managers are still updated, so
// the empty lists show that nothing was triggered, not that nothing ran.
TEST_F(MontageRunTest, MontageOffShowsNothingButTheMusicPlays) {
    montageOn = false;
    // The music is started directly on the manager, outside the switch in WorldFrame, and counts
    // as one of its active effects.
    manager->PlayEffectCenter(manager->GetGameplayBackgroundMusic());
    for (int f = 0; f < 60 * 3; ++f) {
        Events e;
        e.eat = true;
        e.kill = f % 30 == 0;
        e.eatCombo = f == 60;
        e.killCombo = f == 90;
        WorldFrame(e);
        ASSERT_TRUE(texts->ActiveEffects().empty());
        ASSERT_TRUE(background->ActiveEffects().empty());
        ASSERT_EQ(manager->ActiveEffects().size(), 1u);  // the music only
    }
    EXPECT_TRUE(music->AudioSource().IsPlaying());
    // Holds for a beat value of 0 as well, since 1 is above 0.999999, so ending between two beats
    // is fine.
    EXPECT_GT(beats->GetAnyBeatValue() + 1.0f, 1.0f - 1e-6f);
}

}  // namespace
}  // namespace Krax
