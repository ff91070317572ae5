/*
 * Checks scene loading and unloading through the public scene calls, one frame step at a time. The
 * fixture registers three scenes whose builders create two watched objects each, and starts in
 * Menu. The watchers append a line to a shared event list on Awake and OnDestroy, so a test can
 * compare both the order of hooks and the scene state they saw. Tests clear that list after their
 * setup to look at later events alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// Outlives a single test because it is global, so Register empties it before the first scene of
// the next test is built.
std::vector<std::string> g_events;

// Records what it sees of its scene while it is destroyed.
class SceneWatcher : public Behaviour {
    SA_COMPONENT(SceneWatcher, "Engine.Tests.SceneWatcher", Behaviour)

protected:
    void Awake() override {
        // The wave's search sees every object of the new scene.
        g_events.push_back(GetSceneObject()->GetScene()->Name() + ".Awake sees " +
                           std::to_string(CountObjectsOfType<SceneWatcher>()));
    }
    // Looks the scene up during its own teardown: the expected "loaded=no listed=no" shows that a
    // scene is unflagged and delisted before its objects get OnDestroy.
    void OnDestroy() override {
        Scene* s = GetSceneObject()->GetScene();
        g_events.push_back(s->Name() + ".OnDestroy loaded=" + (s->IsLoaded() ? "yes" : "no") +
                           " listed=" + (SceneManager::GetSceneByPath(s->Path()) != nullptr ? "yes" : "no"));
    }
};

class SceneLoadTest : public Testing::EngineFixture {
protected:
    void Configure(RuntimeOptions& o) override { o.firstScene = "Scenes/Menu.scene"; }
    void Register(Runtime&) override {
        g_events.clear();
        for (const char* path : {"Scenes/Menu.scene", "Scenes/Arena.scene", "Levels/Hud"}) {
            SceneManager::Register(path, [](Scene& s) {
                // Names come out as "Arena0" and "Arena1". The watchers' Awake waits until the
                // builder is done, which is why the first one already counts both objects.
                for (int i = 0; i < 2; ++i) {
                    SceneObject* o = SceneObject::Create(s.Name() + std::to_string(i));
                    o->AddComponent<SceneWatcher>();
                }
            });
        }
    }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < SceneManager::LoadedCount(); ++i) names.push_back(SceneManager::LoadedAt(i)->Name());
        return names;
    }
};

TEST_F(SceneLoadTest, BackgroundLoadProgressStopsAtPointNineWhileActivationIsHeld) {
    // The first scene was loaded before the test body began, so its two Awake lines are already
    // recorded.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Menu.Awake sees 2", "Menu.Awake sees 2"}));
    g_events.clear();
    SceneLoadOperationPtr op = SceneManager::LoadSceneBg("Arena", LoadSceneMode::Additive);
    op->SetAllowSceneActivation(false);
    struct Row {
        float progress;
        bool done;
    };
    // Progress grows by 0.3 per frame for three frames and then stays at 0.9, because the held
    // operation counts no further.
    const Row rows[] = {{0.3f, false}, {0.6f, false}, {0.9f, false}, {0.9f, false}, {0.9f, false}};
    for (const Row& r : rows) {
        Step(1);
        EXPECT_FLOAT_EQ(op->Progress(), r.progress);
        EXPECT_EQ(op->IsDone(), r.done);
    }
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu"}));
    op->SetAllowSceneActivation(true);
    Step(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "Arena"}));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Menu");  // additive keeps the active scene
    EXPECT_EQ(op->GetScene()->RootCount(), 2u);
    // Two watchers from Menu plus two from Arena make 4, and both Arena objects exist before the
    // first Awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Arena.Awake sees 4", "Arena.Awake sees 4"}));
}

TEST_F(SceneLoadTest, ReplacingLoadUnloadsEveryLoadedSceneButThePersistentOne) {
    SceneObject* keep = SceneObject::Create("Keep");
    SceneManager::SurviveSceneLoads(keep);
    ASSERT_TRUE(SceneManager::LoadScene("Levels/Hud", LoadSceneMode::Additive));  // outside a frame: at once
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "Hud"}));
    g_events.clear();
    SceneLoadOperationPtr op = SceneManager::LoadSceneBg("Scenes/Arena.scene");
    Step(3);  // activation allowed: at the end of the frame that reaches 0.9
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Arena"}));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Arena");
    EXPECT_TRUE(IsAlive(keep));
    // Old scenes go first, in load order, and the new scene wakes afterwards. Its watchers
    // therefore count 2 and not 6.
    const std::vector<std::string> expected = {
        "Menu.OnDestroy loaded=no listed=no", "Menu.OnDestroy loaded=no listed=no",
        "Hud.OnDestroy loaded=no listed=no",  "Hud.OnDestroy loaded=no listed=no",
        "Arena.Awake sees 2",                 "Arena.Awake sees 2",
    };
    EXPECT_EQ(g_events, expected);
}

TEST_F(SceneLoadTest, ActivationsFollowRequestOrder) {
    SceneLoadOperationPtr first = SceneManager::LoadSceneBg("Arena", LoadSceneMode::Additive);
    SceneLoadOperationPtr second = SceneManager::LoadSceneBg("Hud", LoadSceneMode::Additive);
    first->SetAllowSceneActivation(false);
    // Five frames are more than the three a load needs, so the second operation is waiting for the
    // first and not for its own progress.
    Step(5);
    EXPECT_FALSE(second->IsDone());  // held behind the first
    EXPECT_FLOAT_EQ(second->Progress(), 0.9f);
    first->SetAllowSceneActivation(true);
    Step(1);
    EXPECT_TRUE(first->IsDone());
    // Releasing the first lets both finish in one end of frame, still in request order.
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "Arena", "Hud"}));
}

TEST_F(SceneLoadTest, UnloadAndFailures) {
    // Both errors are announced before the calls that log them.
    ExpectError("Scene 'Nowhere' is not registered");
    ExpectError("Unloading the last loaded scene 'Scenes/Menu.scene' is not supported");
    SceneLoadOperationPtr bad = SceneManager::LoadSceneBg("Nowhere");
    EXPECT_TRUE(bad->IsDone());
    EXPECT_TRUE(bad->Failed());
    // Menu is the only loaded scene at this point, so the unload fails at once instead of at the
    // end of the frame.
    SceneLoadOperationPtr refused = SceneManager::UnloadSceneBg("Menu");
    EXPECT_TRUE(refused->Failed());

    ASSERT_TRUE(SceneManager::LoadScene("Arena", LoadSceneMode::Additive));
    g_events.clear();
    SceneLoadOperationPtr unload = SceneManager::UnloadSceneBg("Scenes/Menu.scene");
    EXPECT_FALSE(unload->IsDone());
    Step(1);
    EXPECT_TRUE(unload->IsDone());
    // The active scene went: the first remaining one is active now.
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Arena");
    EXPECT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[0], "Menu.OnDestroy loaded=no listed=no");

    // Inside a frame a synchronous load waits for the end of the frame.
    bool loadedInFrame = false;
    // The flag keeps the hook from requesting Hud again in a later frame.
    runtime().AddFrameHook(FrameSlot::Render, "load", [&] {
        if (!loadedInFrame) {
            loadedInFrame = true;
            SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
            EXPECT_EQ(SceneManager::GetSceneByName("Hud"), nullptr);
        }
    });
    Step(1);
    EXPECT_NE(SceneManager::GetSceneByName("Hud"), nullptr);

    // Arena is still active after the additive Hud load, so root 0 is "Arena0" and the child's
    // path is "Arena0/Child".
    SceneObject* child = SceneObject::Create("Child", SceneManager::ActiveScene()->RootAt(0)->GetTransform());
    ExpectError("Can't make 'Arena0' a child of its own subtree ('Arena0/Child')");
    SceneManager::SurviveSceneLoads(child);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "SurviveSceneLoads only works for root objects: 'Arena0/Child'"));
    // Makes Arena0 a child of its own child, which must be refused with the error announced above.
    child->Parent()->GetTransform()->SetParent(child->GetTransform());
}

}  // namespace
}  // namespace Engine
