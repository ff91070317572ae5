// The play scene's world binder in one start-up wave with another binder:
// the HUD, the shaker and the beat detector under their classes, and the
// world made from its template, after the whole wave, as IGameWorld.
#include "arena/world/GameWorldServicesBinder.h"

#include <gtest/gtest.h>

#include "arena/world/GameWorldNew.h"
#include "arena/world/IGameWorld.h"
#include "arena/world/TestGameMode.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "framework/view/CameraShaker.h"
#include "gameplay/controls/ControlsTutorial.h"
#include "gameplay/food/EatTargetsController.h"

namespace Arena {
namespace {

// The play screen's HUD as the binder sees it: some behaviour of the shell.
class StandInHud : public Engine::Behaviour {
    SA_COMPONENT(StandInHud, "Tests.Arena.StandInHud", Engine::Behaviour)
};

class GameWorldServicesBinderTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    void SetUp() override {
        EngineFixture::SetUp();
        templates = Engine::SceneObject::Create("Templates", nullptr, false);
        legacyTemplate = Engine::SceneObject::Create("GameWorld", templates->GetTransform());
        worldTemplate =
            Engine::SceneObject::Create("GameWorldNew", templates->GetTransform())->AddComponent<GameWorldNew>();
        services = Engine::SceneObject::Create("Services");
        foods = services->AddComponent<Gameplay::EatTargetsController>();
        hud = services->AddComponent<StandInHud>();
        beats = services->AddComponent<Krax::KraxBeatDetector>();
        shakerObject = Engine::SceneObject::Create("Camera");
        shaker = shakerObject->AddComponent<Framework::View::CameraShaker>();
    }
    void TearDown() override {
        if (auto* world = dynamic_cast<GameWorldNew*>(::ServiceLocator::Resolve<IGameWorld>())) {
            Engine::DestroyImmediate(world->GetSceneObject());
        }
        for (Engine::SceneObject* o : {binderObject, otherBinderObject, templates, services, shakerObject}) {
            if (o != nullptr) Engine::DestroyImmediate(o);
        }
        EngineFixture::TearDown();
    }
    // The world binder and, created after it, a plain binder with the shaker: one wave.
    GameWorldServicesBinder* Wave(bool withTemplate = true) {
        binderObject = Engine::SceneObject::Create("GameWorldServicesBinder", nullptr, false);
        auto* binder = binderObject->AddComponent<GameWorldServicesBinder>();
        binder->hud = Engine::Ref<Engine::Behaviour>(hud);
        binder->kraxBeatDetector = Engine::Ref<Krax::KraxBeatDetector>(beats);
        binder->gameWorldTemplate = Engine::Ref<Engine::SceneObject>(legacyTemplate);
        if (withTemplate) binder->gameWorldTemplateNew = Engine::Ref<GameWorldNew>(worldTemplate);
        otherBinderObject = Engine::SceneObject::Create("ServicesBinder", nullptr, false);
        auto* other = otherBinderObject->AddComponent<Framework::ServicesBinder>();
        other->services.push_back(Engine::Ref<Engine::Object>(shaker));
        binderObject->SetActive(true);
        return binder;
    }

    Engine::SceneObject* templates = nullptr;
    Engine::SceneObject* legacyTemplate = nullptr;
    GameWorldNew* worldTemplate = nullptr;
    Engine::SceneObject* services = nullptr;
    Gameplay::EatTargetsController* foods = nullptr;
    StandInHud* hud = nullptr;
    Krax::KraxBeatDetector* beats = nullptr;
    Engine::SceneObject* shakerObject = nullptr;
    Framework::View::CameraShaker* shaker = nullptr;
    Engine::SceneObject* binderObject = nullptr;
    Engine::SceneObject* otherBinderObject = nullptr;
};

TEST_F(GameWorldServicesBinderTest, TheWorldIsMadeAfterTheWholeWaveAndRegisteredAsTheGameWorld) {
    worldTemplate->eatTargetsController = Engine::Ref<Gameplay::EatTargetsController>(foods);
    worldTemplate->TestMode().fieldRadius = 1234.0f;
    worldTemplate->TestMode().snakesCount = Framework::RangedInt(7, 9);
    GameWorldServicesBinder* binder = Wave();
    EXPECT_TRUE(binder->IsInitialized());

    EXPECT_EQ(::ServiceLocator::Resolve<StandInHud>(), hud);
    EXPECT_EQ(::ServiceLocator::Resolve<Krax::KraxBeatDetector>(), beats);
    EXPECT_EQ(::ServiceLocator::Resolve<Framework::View::CameraShaker>(), shaker);
    auto* world = dynamic_cast<GameWorldNew*>(::ServiceLocator::Resolve<IGameWorld>());
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world, worldTemplate);
    // The shaker of the binder after it in the wave was there when the world was made.
    EXPECT_EQ(world->CameraShakerAtCreation(), shaker);
    // Named as the older world's template, without a parent, and idle until a game is set up.
    Engine::SceneObject* object = world->GetSceneObject();
    EXPECT_EQ(object->Name(), "GameWorld");
    EXPECT_EQ(object->Parent(), nullptr);
    EXPECT_FALSE(object->ActiveSelf());
    // Its own game mode with the template's settings, and the editor's food system.
    EXPECT_NE(&world->TestMode(), &worldTemplate->TestMode());
    EXPECT_FLOAT_EQ(world->TestMode().fieldRadius, 1234.0f);
    EXPECT_EQ(world->TestMode().snakesCount.Min(), 7);
    EXPECT_EQ(world->TestMode().snakesCount.Max(), 9);
    EXPECT_EQ(world->EatTargetsController(), foods);
    EXPECT_EQ(world->GameMode(), &world->TestMode());

    // The binder takes its registrations with it; the world stays until its object goes.
    Engine::DestroyImmediate(binderObject);
    binderObject = nullptr;
    EXPECT_EQ(::ServiceLocator::Resolve<IGameWorld>(), nullptr);
    EXPECT_EQ(::ServiceLocator::Resolve<StandInHud>(), nullptr);
    EXPECT_EQ(::ServiceLocator::Resolve<Krax::KraxBeatDetector>(), nullptr);
    EXPECT_EQ(::ServiceLocator::Resolve<Framework::View::CameraShaker>(), shaker);  // the other binder's
    Engine::DestroyImmediate(object);
}

TEST_F(GameWorldServicesBinderTest, AFoodSystemInsideTheTemplateIsTheCopysOwn) {
    Engine::SceneObject* inner = Engine::SceneObject::Create("Foods", worldTemplate->GetTransform());
    auto* templateFoods = inner->AddComponent<Gameplay::EatTargetsController>();
    worldTemplate->eatTargetsController = Engine::Ref<Gameplay::EatTargetsController>(templateFoods);
    Wave();
    auto* world = dynamic_cast<GameWorldNew*>(::ServiceLocator::Resolve<IGameWorld>());
    ASSERT_NE(world, nullptr);
    Gameplay::IEatTargetsController* copied = world->EatTargetsController();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, templateFoods);
    auto* component = dynamic_cast<Gameplay::EatTargetsController*>(copied);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetSceneObject()->Parent(), world->GetSceneObject());
}

// Registered under the interface itself, the world is found by the exact
// lookup that every part of the game uses, the controls tutorial included.
TEST_F(GameWorldServicesBinderTest, TheControlsTutorialFindsTheRegisteredWorld) {
    Wave();
    IGameWorld* world = ::ServiceLocator::Resolve<IGameWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(::ServiceLocator::ResolveForBase<IGameWorld>(), nullptr);  // the base lookup skips the interface key
    Engine::SceneObject* object = Engine::SceneObject::Create("Tutorial");
    auto* tutorial = object->AddComponent<Gameplay::ControlsTutorial>();
    EXPECT_EQ(tutorial->GameWorld(), world);
    Engine::DestroyImmediate(object);
}

TEST_F(GameWorldServicesBinderTest, WithoutATemplateTheOtherServicesStillRegister) {
    Wave(false);
    EXPECT_EQ(::ServiceLocator::Resolve<IGameWorld>(), nullptr);
    EXPECT_EQ(::ServiceLocator::Resolve<StandInHud>(), hud);
    EXPECT_EQ(::ServiceLocator::Resolve<Krax::KraxBeatDetector>(), beats);
}

}  // namespace
}  // namespace Arena
