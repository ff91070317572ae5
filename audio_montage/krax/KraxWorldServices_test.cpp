// The world's montage interfaces over the managers: each interface reaches
// its own manager (the three share method names, so one object serving all
// three would send the texts' and overlays' updates to the effects), the
// handles the world keeps go quiet once their effect has gone, and the
// switch and the food's beat read through.
#include <gtest/gtest.h>

#include <memory>

#include "audio_montage/krax/KraxTestSupport.h"
#include "audio_montage/krax/KraxWorldServices.h"
#include "engine/core/Delegate.h"
#include "framework/services/ServiceLocator.h"

namespace Krax {
namespace {

// Puts the real managers on one scene object with a single kill effect. The eat-combo list, the
// boost and the music are left unset, which the tests use for the cases that return null.
class KraxWorldServicesTest : public Testing::MontageFixture {
protected:
    void SetUp() override {
        MontageFixture::SetUp();
        root = Engine::SceneObject::Create("Montage", nullptr, false);
        effects = root->AddComponent<KraxManager>();
        texts = root->AddComponent<KraxTextEffectManager>();
        backgrounds = root->AddComponent<KraxBackgroundEffectManager>();
        beats = root->AddComponent<KraxBeatDetector>();
        kill = std::make_unique<KraxEffectAnimated>();
        kill->_duration = Framework::ToggleFloat(0.5f, true);
        kill->_sprites = Frames(4);
        kill->_spritesAnimationTemplate = AnimationTemplate();
        // Called by hand once the fields are set, because this effect is made directly and held by
        // a unique_ptr, not added to the scene object.
        kill->OnEnable();
        effects->killSomeoneEffects.emplace_back(kill.get());
        root->SetActive(true);
        world = std::make_unique<KraxWorldMontage>(effects, texts, backgrounds);
    }
    void TearDown() override {
        // Goes first, as its destructor unregisters the adapters. The manager's runtime effect is
        // then forgotten while the kill asset it is looked up by still exists, and the scene
        // object goes last.
        world.reset();
        KraxManager::ForgetRuntimeEffect(kill.get());
        kill.reset();
        Engine::DestroyImmediate(root);
        MontageFixture::TearDown();
    }

    Engine::SceneObject* root = nullptr;
    KraxManager* effects = nullptr;
    KraxTextEffectManager* texts = nullptr;
    KraxBackgroundEffectManager* backgrounds = nullptr;
    KraxBeatDetector* beats = nullptr;
    std::unique_ptr<KraxEffectAnimated> kill;
    std::unique_ptr<KraxWorldMontage> world;
};

TEST_F(KraxWorldServicesTest, EachInterfaceUpdatesAndClearsItsOwnManager) {
    Step(1);
    // Read after Start and before any manager update, so it is still 0.5; the update of 0.25 below
    // must leave 0.25.
    const float delay = texts->KilledTextsStartupDelay();
    // Called through the interface, as the world does, to show which manager the shared method
    // name reaches.
    static_cast<Arena::IMontageTextEffects&>(world->texts).UpdateManager(0.25f);
    EXPECT_FLOAT_EQ(texts->KilledTextsStartupDelay(), delay - 0.25f) << "the texts' update went elsewhere";

    Arena::IMontageEffectManager& manager = world->effects;
    // Leaves one effect running, so that clearing the overlays next can be seen to leave it alone.
    Arena::IMontageEffect* played = manager.PlayRandomEffect(Arena::IMontageEffectManager::RandomEffect::KillSomeone, 3, 4);
    ASSERT_NE(played, nullptr);
    ASSERT_EQ(effects->ActiveEffects().size(), 1u);
    static_cast<Arena::IMontageBackgroundEffects&>(world->backgrounds).ClearAll();
    EXPECT_EQ(effects->ActiveEffects().size(), 1u) << "clearing the overlays stopped the effects";
    manager.ClearAll();
    EXPECT_TRUE(effects->ActiveEffects().empty());

    // The same runtime effect hands back the same handle; none for an empty list.
    EXPECT_EQ(manager.PlayRandomEffect(Arena::IMontageEffectManager::RandomEffect::KillSomeone, 0, 0), played);
    EXPECT_EQ(manager.PlayRandomEffect(Arena::IMontageEffectManager::RandomEffect::EatComboVisual, 0, 0), nullptr);
    EXPECT_EQ(manager.PlayGameplayBackgroundMusic(), nullptr);
    // No boost asset is set on the manager, so a null asset goes in and a null handle comes out.
    EXPECT_EQ(manager.PlayEffectCenter(Arena::IMontageEffectManager::CenterEffect::Boost), nullptr);
    played->SetScale(2.0f);
    played->Stop();
    EXPECT_FALSE(kill->Active());

    // The runtime effect gone: the handle the world still holds does nothing.
    KraxManager::ForgetRuntimeEffect(kill.get());
    played->Stop();
    played->SetScale(3.0f);
}

TEST_F(KraxWorldServicesTest, TheRegisteredInterfacesResolveUntilUnregistered) {
    const int layer = ServiceLocator::GetUniqueBinderLayer();
    world->Register(layer);
    // The services are the montage's own members, so resolving gives their addresses; the montage
    // must outlive its registration.
    EXPECT_EQ(ServiceLocator::Resolve<Arena::IMontageEffectManager>(), &world->effects);
    EXPECT_EQ(ServiceLocator::Resolve<Arena::IMontageTextEffects>(), &world->texts);
    EXPECT_EQ(ServiceLocator::Resolve<Arena::IMontageBackgroundEffects>(), &world->backgrounds);
    // Also sets the layer back to 0, so the destructor run in TearDown finds nothing left to
    // remove.
    world->Unregister();
    EXPECT_EQ(ServiceLocator::Resolve<Arena::IMontageEffectManager>(), nullptr);
    EXPECT_EQ(ServiceLocator::Resolve<Arena::IMontageTextEffects>(), nullptr);

    KraxMontageSwitch montageSwitch;
    int changes = 0;
    auto count = Engine::Delegate::Of(this, [&] { ++changes; });
    montageSwitch.OnKraxEffectsStateChanged().Add(count);
    // The switch starts on, so this changes nothing and raises no event. The first false raises
    // one and the second none, which makes 1 in all.
    montageSwitch.SetEnabled(true);
    montageSwitch.SetEnabled(false);
    montageSwitch.SetEnabled(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(montageSwitch.KraxMontageEnabled());

    // Zero comes from two different paths: here from a live detector, below from an empty
    // reference that is never asked.
    KraxFoodBeat beat(beats);
    EXPECT_FLOAT_EQ(beat.GetAnyBeatValue(), 0.0f);
    KraxFoodBeat none(nullptr);
    EXPECT_FLOAT_EQ(none.GetAnyBeatValue(), 0.0f);
}

}  // namespace
}  // namespace Krax
