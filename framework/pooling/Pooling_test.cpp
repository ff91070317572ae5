// The pool manager, pooled objects and list pools on a headless runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/pooling/ListsPool.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PoolObject.h"

namespace Framework::ObjectPooling {
namespace {

// The order in which receivers were notified, as label.method. Register empties it, so a test can
// compare a complete sequence instead of searching for single entries.
std::vector<std::string> g_events;

// Writes each notification under its own label. The labels root, child and nested tell which part
// of the Emoji hierarchy was reached, and in what order.
class Receiver : public Engine::Behaviour, public IPoolNotification {
    SA_COMPONENT(Receiver, "Tests.Pooling.Receiver", Engine::Behaviour, IPoolNotification)

public:
    std::string label;
    void OnSpawned() override { g_events.push_back(label + ".OnSpawned"); }
    void OnDespawned() override { g_events.push_back(label + ".OnDespawned"); }
};

class PoolingTest : public Engine::Testing::EngineFixture {
protected:
    // Clears the trace, then adds the pool manager's start-up hooks and the two templates the
    // tests copy from. Emoji carries a PoolObject and takes the pooled path; Plain has none and
    // takes the fallback.
    void Register(Engine::Runtime& rt) override {
        g_events.clear();
        PoolManager::RegisterStartupHooks(rt);
        Engine::Templates::Register("Emoji", [] {
            auto* root = Engine::SceneObject::Create("Emoji");
            root->AddComponent<PoolObject>();
            root->AddComponent<Receiver>()->label = "root";
            auto* child = Engine::SceneObject::Create("Face", root->GetTransform());
            child->AddComponent<Receiver>()->label = "child";
            // A nested pooled object keeps its receivers to itself.
            auto* nested = Engine::SceneObject::Create("Nested", root->GetTransform());
            nested->AddComponent<PoolObject>();
            nested->AddComponent<Receiver>()->label = "nested";
            // A scale other than one makes a lost template scale visible: a spawned copy must
            // still read (2, 2, 1) under its new parent.
            root->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
            return root;
        });
        // Without a PoolObject this template cannot be pooled, which is what the fallback test
        // needs.
        Engine::Templates::Register("Plain", [] { return Engine::SceneObject::Create("Plain"); });
    }

    // Builds a manager on an inactive object and switches the object on last. With prefill above
    // zero it lists the Emoji template twice, first with the given count and then with 3, so that
    // a duplicate entry is exercised as well: a prefill of 5 must give 5 idle copies, not 8.
    PoolManagerEngine* MakeManager(const std::string& name, bool activateEvenIfExist = true, int prefill = 0) {
        // Configure inactive, then activate: the editor fields are set before its creation step.
        auto* object = Engine::SceneObject::Create(name, nullptr, false);
        auto* manager = object->AddComponent<PoolManagerEngine>();
        manager->_activateEvenIfExist = activateEvenIfExist;
        if (prefill > 0) {
            manager->_entries.push_back({Emoji(), prefill});
            manager->_entries.push_back({Emoji(), 3});
        }
        object->SetActive(true);
        return manager;
    }
    // Returns the component on the template itself, not on a copy. Both the prefill entries and
    // GetPool identify a pool by this template component.
    static PoolObject* Emoji() { return Engine::Templates::Get("Emoji")->GetComponent<PoolObject>(); }
};

// Instance moves to a newly made manager that has the flag set, and goes back to the remaining one
// when that manager is destroyed.
TEST_F(PoolingTest, ActiveManagerFollowsCreationAndDestruction) {
    PoolManagerEngine* first = MakeManager("First");
    PoolManagerEngine* second = MakeManager("Second", true);
    EXPECT_EQ(PoolManager::Instance(), second);
    Engine::DestroyImmediate(second->GetSceneObject());
    EXPECT_EQ(PoolManager::Instance(), first);
    // With the flag off, a manager created while another is active leaves Instance alone.
    MakeManager("Third", false);
    EXPECT_EQ(PoolManager::Instance(), first);
}

// Follows one copy through spawn, return, a refused second return and another spawn. The same
// object must come back, with its receivers notified once for each real change of state.
TEST_F(PoolingTest, SpawnDespawnSpawnReusesTheCopyWithNotifications) {
    PoolManagerEngine* manager = MakeManager("Pools");
    auto* parent = Engine::SceneObject::Create("Parent");
    // The parent stands away from the origin so that local and world values differ. A copy placed
    // at local (1, 2, 0) is at x = 11 in the world; had the arguments been taken as world values,
    // its local x would read -9.
    parent->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});

    Engine::SceneObject* copy = PoolManager::Instantiate(Engine::Templates::Get("Emoji"), {1.0f, 2.0f, 0.0f},
                                                         Engine::Quaternion::Identity(), parent->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Emoji");  // no suffix
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), parent);
    // (position, rotation, parent): local values under the parent.
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(copy->GetTransform()->LocalScale(), Engine::Vector3(2.0f, 2.0f, 1.0f));
    // Children's receivers before their parent's; the nested pooled object's never.
    EXPECT_EQ(g_events, (std::vector<std::string>{"child.OnSpawned", "root.OnSpawned"}));

    // For a pooled copy this is a return, not a destruction. The pointer stays valid, and the
    // checks below go on reading the object.
    PoolManager::Destroy(copy);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(copy->GetComponent<PoolObject>()->InThePool());
    // The idle copy is moved out of its former parent into a container named after the template in
    // square brackets, which sits directly under the manager's object.
    EXPECT_EQ(copy->Parent()->Name(), "[Emoji]");
    EXPECT_EQ(copy->Parent()->Parent(), manager->GetSceneObject());

    ExpectError("[PoolManager] Trying dispose sceneObject which already in the pool 'Emoji'");
    PoolManager::Destroy(copy);  // a second return changes nothing

    Engine::SceneObject* again = PoolManager::Instantiate(Engine::Templates::Get("Emoji"));
    // Pointer equality shows that the idle copy was handed out again rather than a second one
    // being made.
    EXPECT_EQ(again, copy);
    // Six entries stand for spawn, return and spawn, two receivers each time. The refused second
    // return must add nothing, so a repeated OnDespawned would break this comparison.
    EXPECT_EQ(g_events, (std::vector<std::string>{"child.OnSpawned", "root.OnSpawned", "child.OnDespawned",
                                                  "root.OnDespawned", "child.OnSpawned", "root.OnSpawned"}));
    // Size counts idle copies. The single copy is in use again, so the pool exists but holds none.
    EXPECT_EQ(PoolManager::GetPool(Emoji())->Size(), 0);
    PoolManager::Destroy(again);
}

// Activating the manager must be enough to fill the pool; no Instantiate call comes before these
// checks.
TEST_F(PoolingTest, PrefillMakesIdleCopiesUnderTheContainer) {
    PoolManagerEngine* manager = MakeManager("Pools", true, 5);
    Pool* pool = PoolManager::GetPool(Emoji());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Size(), 5);  // the second entry of 3 adds none
    // The container is looked up by name under the manager, so this also pins the bracketed name
    // for prefilled pools.
    Engine::Transform* container = manager->GetTransform()->FindChild("[Emoji]");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetSceneObject()->ChildCount(), 5u);
    EXPECT_FALSE(container->GetSceneObject()->ChildAt(0)->ActiveSelf());
}

// Destroys the idle copies directly, leaving the pool to find out at the next spawn. It must still
// deliver a live object, and must report the loss once rather than once per copy.
TEST_F(PoolingTest, IdleCopyDestroyedBehindThePoolsBackIsReportedOnce) {
    MakeManager("Pools", true, 5);
    Pool* pool = PoolManager::GetPool(Emoji());
    Engine::SceneObject* container = pool->Container()->GetSceneObject();
    std::vector<Engine::SceneObject*> idle;
    // The pointers are collected before anything is destroyed, because removing children while
    // walking them by index would shift the rest and skip some.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) idle.push_back(container->ChildAt(i));
    ASSERT_EQ(idle.size(), 5u);
    ExpectError("Destroying PoolObject Emoji which placed in the pool.");
    for (auto* o : idle) Engine::DestroyImmediate(o);
    const std::string error =
        "[PoolManager] Object which already in the pool, was destroyed somewhere in the code! Template 'Emoji'";
    ExpectError(error);
    Engine::SceneObject* copy = PoolManager::Instantiate(Engine::Templates::Get("Emoji"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Engine::IsAlive(copy));
    // Five copies were lost but the message appears once, so one spawn gets past the dead entries
    // with a single report.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, error), 1u);
    PoolManager::Destroy(copy);
}

// Covers what cannot be pooled: a template without PoolObject is still instantiated after an
// error, a plain object is still accepted by Destroy after a warning, and null gives an error in
// both directions.
TEST_F(PoolingTest, ObjectsWithoutPoolObjectFallBackToTheEngine) {
    MakeManager("Pools");
    const std::string error =
        "[PoolManager] Couldn't create template 'Plain' from pool. Add 'PoolObject' component to use pooling! "
        "Instantiate as usual";
    ExpectError(error);
    Engine::SceneObject* plain = PoolManager::Instantiate(Engine::Templates::Get("Plain"));
    ASSERT_NE(plain, nullptr);
    // The fallback copy keeps the template's bare name, just as a pooled copy does.
    EXPECT_EQ(plain->Name(), "Plain");
    PoolManager::Destroy(plain);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "[PoolManager] trying dispose 'Plain' which is not pooled object. Call Destroy method instead"));
    ExpectError("[PoolManager] Trying dispose null object");
    PoolManager::Destroy(static_cast<Engine::SceneObject*>(nullptr));
    ExpectError("[PoolManager] Couldn't create template from pool. Add 'PoolObject' component to use pooling! "
                "Instantiate as usual");
    // The cast gives the null a type, so the PoolObject form of Instantiate is the one called.
    // With no template name to quote, the expected message is the shorter one.
    EXPECT_EQ(PoolManager::Instantiate(static_cast<PoolObject*>(nullptr)), nullptr);
}

// Here the copy is out of the pool when it is destroyed directly, which draws a warning, unlike
// the error expected for an idle copy.
TEST_F(PoolingTest, InUseCopyDestroyedTheEngineWayIsWarned) {
    MakeManager("Pools");
    Engine::SceneObject* copy = PoolManager::Instantiate(Engine::Templates::Get("Emoji"));
    Engine::DestroyImmediate(copy);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "To destroy PoolObject use method 'ForceDestroy'."));
}

// Two ways of ending that must not look like misuse: destroying the pools on purpose, and handing
// back a copy while the application quits.
TEST_F(PoolingTest, ClearingAndQuittingDestroyWithoutComplaint) {
    MakeManager("Pools", true, 3);
    PoolManager::DestroyAllPools();
    // A frame passes before the log is counted, so messages from destruction that was put off are
    // included.
    Step();
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 0u);

    // A Ref and not a raw pointer, because the last check asks whether the object still exists
    // after it may have been destroyed.
    Engine::Ref<Engine::SceneObject> copy = PoolManager::Instantiate(Engine::Templates::Get("Emoji"));
    // Drops the OnSpawned entries of the line above. Whatever is in the trace afterwards can only
    // come from the quitting frame.
    g_events.clear();
    bool ran = false;
    runtime().AddFrameHook(Engine::FrameSlot::Animation, "quit", [&] {
        // The hook acts once even if the slot runs again. The flag also proves that it ran,
        // without which the empty trace would prove nothing.
        if (ran) return;
        ran = true;
        runtime().RequestQuit();  // takes effect at the end of this frame
        PoolManager::Destroy(copy.Get());  // while quitting: the engine's way, no receivers
    });
    Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(g_events.empty());
    // An empty reference means the copy was really destroyed; one put back into the pool would
    // still be alive.
    EXPECT_FALSE(copy);
}

TEST(PoolManagerBlocked, EngineOperationsAreNotSupported) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    EXPECT_THROW(PoolManager::DestroyImmediate(nullptr), Engine::NotSupportedError);
    EXPECT_THROW(PoolManager::FindObjectOfType(), Engine::NotSupportedError);
#pragma GCC diagnostic pop
}

// Released vectors are kept on a stack for their element type. The test follows the buffers by
// address to show that storage is reused and the contents are dropped.
TEST(ListsPool, ListsComeBackInReleaseOrderWithTheirCapacity) {
    // A type local to this test gives it a pool that no other test can name, so the check that no
    // pool exists yet does not depend on test order.
    struct Marker {
        int v;
    };
    EXPECT_TRUE(ListsPool::Get<Marker>().empty());
    EXPECT_FALSE(ListsPool::HasPool<Marker>());  // Get never creates a pool

    std::vector<Marker> a{{1}, {2}, {3}};
    std::vector<Marker> b;
    // A capacity of 50 differs from both the three elements of the other list and the 8 of a fresh
    // one, so it identifies this buffer.
    b.reserve(50);
    // The addresses are noted before the moves, since the moved-from vectors can no longer supply
    // them.
    const Marker* aData = a.data();
    const Marker* bData = b.data();
    ListsPool::Release(std::move(a));
    ListsPool::Release(std::move(b));
    std::vector<Marker> first = ListsPool::Get<Marker>();
    std::vector<Marker> second = ListsPool::Get<Marker>();
    EXPECT_EQ(first.data(), bData);  // last released first
    EXPECT_EQ(first.capacity(), 50u);
    EXPECT_EQ(second.data(), aData);
    // It was released holding three elements and comes back with the same buffer but no contents.
    EXPECT_TRUE(second.empty());
    std::vector<Marker> fresh = ListsPool::Get<Marker>();  // the stack ran empty
    EXPECT_EQ(fresh.capacity(), 8u);
}

}  // namespace
}  // namespace Framework::ObjectPooling
