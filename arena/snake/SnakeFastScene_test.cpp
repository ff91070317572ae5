// The snake as a scene component: made from a pooled template, it finds its
// view on its own object, goes back to the object pool when disposed, and,
// when its object is destroyed, returns its points without handing the dying
// object to the pool manager.
#include <gtest/gtest.h>

#include "arena/data/SnakeAIDebug.h"
#include "arena/snake/SnakeFast.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"

namespace Arena {
namespace {

using Framework::ObjectPooling::PoolManager;
using Framework::ObjectPooling::PoolManagerEngine;
using Framework::ObjectPooling::PoolObject;

// Sits beside the snake as its view, reports that nothing is drawn, and counts the spawn and
// despawn notices, so a test can tell one notice from none or two.
class ViewComponent : public Engine::Behaviour, public ISnakeView {
    SA_COMPONENT(ViewComponent, "Tests.Snake.ViewComponent", Engine::Behaviour, Arena::ISnakeView)

public:
    int spawned = 0;
    int despawned = 0;
    bool IsInView() const override { return false; }
    int SmoothedLastSnakePointIndex() const override { return 0; }
    int NumRenderPoints() const override { return 0; }
    const DataStructures::IPoint* FirstRenderPoint() const override { return nullptr; }
    const DataStructures::IPoint* LastRenderPoint() const override { return nullptr; }
    bool TextureGrowFromHead() const override { return false; }
    void OnSnakeSpawned() override { ++spawned; }
    void OnSnakeDespawned() override { ++despawned; }
    void SetSkin(RuntimeSnakeSkin*, ISnake*) override {}
    void UpdateName() override {}
};

class SnakeFastSceneTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        PoolManager::RegisterStartupHooks(rt);
        // The view is added before the snake, so it is already on the object when the snake
        // component joins it.
        Engine::Templates::Register("Snake", [] {
            auto* root = Engine::SceneObject::Create("Snake");
            root->AddComponent<PoolObject>();
            root->AddComponent<ViewComponent>();
            root->AddComponent<SnakeFast>();
            return root;
        });
    }
    void Lay(SnakeFast& snake, int n) { Testing::LayOut(snake, tuning, n); }

    Testing::TestTuning tuning;
};

TEST_F(SnakeFastSceneTest, PooledSnakeFindsItsViewAndGoesBackToThePoolWhenDisposed) {
    auto* managerObject = Engine::SceneObject::Create("Pools");
    managerObject->AddComponent<PoolManagerEngine>();
    // Counted before the snake takes a single point, so finding the same number after Dispose
    // shows that all eight came back.
    const std::size_t idle = Pools::snakePart().IdleCount();

    Engine::SceneObject* object = PoolManager::Instantiate(Engine::Templates::Get("Snake"));
    ASSERT_NE(object, nullptr);
    auto* snake = object->GetComponent<SnakeFast>();
    auto* view = object->GetComponent<ViewComponent>();
    ASSERT_NE(snake, nullptr);
    // The cast yields the address of the interface part, which, as a second base, can differ from
    // the component's own address.
    EXPECT_EQ(snake->View(), static_cast<ISnakeView*>(view));
    Lay(*snake, 8);
    // Laying the snake out must announce it to the view exactly once; Dispose below must do the
    // same for the despawn.
    EXPECT_EQ(view->spawned, 1);

    snake->Dispose();
    EXPECT_EQ(view->despawned, 1);
    EXPECT_FALSE(object->ActiveSelf());  // back in its pool
    EXPECT_EQ(Pools::snakePart().IdleCount(), idle);
}

TEST_F(SnakeFastSceneTest, DestroyedSnakeReturnsItsPointsButNotItsDyingObject) {
    const std::size_t idle = Pools::snakePart().IdleCount();
    // Made directly and without a PoolObject, so this object has no pool to go back to. Dispose is
    // not called either: destruction alone must hand the eight points back.
    auto* object = Engine::SceneObject::Create("Loose");
    object->AddComponent<ViewComponent>();
    auto* snake = object->AddComponent<SnakeFast>();
    Lay(*snake, 8);
    Engine::DestroyImmediate(object);  // no pool manager call, so no error or warning about it
    EXPECT_EQ(Pools::snakePart().IdleCount(), idle);
}

TEST_F(SnakeFastSceneTest, SteerByFollowsTheEnginesFrameDelta) {
    auto* object = Engine::SceneObject::Create("Steered");
    auto* snake = object->AddComponent<SnakeFast>();
    Lay(*snake, 6);
    Step(1, 0.0f);  // a frame of no time: the key axis turns nothing
    snake->SteerBy(1.0f);
    // SteerBy measures from the head's current angle, not from the target set earlier, so with a
    // delta of zero the target is exactly the heading.
    EXPECT_FLOAT_EQ(snake->HeadTargetAngle(), snake->Head().Angle());
    Step(1, 0.05f);
    snake->SteerBy(1.0f);  // 2 rad/s per unit of input over the frame's 0.05 s
    EXPECT_FLOAT_EQ(snake->HeadTargetAngle(), snake->Head().Angle() + 0.1f);
    snake->Dispose();
}

TEST_F(SnakeFastSceneTest, DebugSwitchesForceTheGameplayValuesAtCreation) {
    // Created inactive, so the switches can be set before the component starts; SetActive below
    // then runs its start-up with those values in place.
    auto* object = Engine::SceneObject::Create("Debug", nullptr, false);
    auto* debug = object->AddComponent<SnakeAI::SnakeAIDebug>();
    debug->playerInvincible = true;
    debug->enableCollisions = false;
    debug->enablePlayerAiAtStart = true;
    debug->useSemiRandom = true;
    debug->sensorsDraw = SnakeAI::GizmosDrawMode::All;
    object->SetActive(true);
    EXPECT_EQ(SnakeAI::SnakeAIDebug::instance(), debug);
    // Three switches were set against the value expected here and must be overridden:
    // invincibility and the player's AI end up off, collisions on. The semi-random and drawing
    // switches keep what was set.
    EXPECT_FALSE(SnakeAI::SnakeAIDebug::PlayerInvincible());
    EXPECT_TRUE(SnakeAI::SnakeAIDebug::EnableCollisions());
    EXPECT_FALSE(SnakeAI::SnakeAIDebug::EnablePlayerAiAtStart());
    EXPECT_TRUE(SnakeAI::SnakeAIDebug::UseSemiRandom());  // kept from the scene
    EXPECT_TRUE(SnakeAI::SnakeAIDebug::ShouldDraw(nullptr));
    Engine::DestroyImmediate(object);
    // Destruction must also clear the static instance, or later callers would reach a dead
    // component.
    EXPECT_EQ(SnakeAI::SnakeAIDebug::instance(), nullptr);
}

}  // namespace
}  // namespace Arena
