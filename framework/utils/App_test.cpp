/*
 * Checks the application's start settings, its pause and its low-memory timer, then the scene
 * lookups by path and type. Pause tests watch both ends of each push: the time scale, whose stack
 * must be empty afterwards, and a fake audio player that records what reaches it. Since the
 * application and the time scale stack keep static state, the fixture resets both around every
 * test that uses it.
 */
#include "framework/utils/App.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/runtime/Application.h"
#include "engine/time/Time.h"
#include "framework/utils/SceneHelper.h"
#include "framework/utils/TimeUtils.h"

namespace {

using Engine::LogLevel;
using Engine::SceneObject;
using Engine::Time;
using Framework::App;
using Framework::Utils::SceneHelper;
using Framework::Utils::TimeUtils;

// Compared as a whole by the log counts, so it has to match the logged text exactly. The error
// doubles as a probe: a pop that logs it proves that no push was left over.
constexpr const char* kEmptyStack = "Time scale stack is empty. Do PushTimeScale first!";

// Resets on both sides of a test, so a pause or push left by one test reaches neither the next one
// here nor tests of other fixtures in the same program.
class AppTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        App::ReInitStatic();
        TimeUtils::ResetTimeScaleStack();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // Also drops any audio hooks. They point at a fake local to the test body, which is
        // already gone by now, so they must not be called again.
        App::ReInitStatic();
        TimeUtils::ResetTimeScaleStack();
        EngineFixture::TearDown();
    }
};

TEST_F(AppTest, StartAppliesTheSettings) {
    // Starts from a different value, so the check below can only pass if Start really changes the
    // setting.
    Engine::Application::SetSleepTimeout(Engine::Application::kNeverSleep);
    App::Start(60, false);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Engine::Application::RunInBackground());
    EXPECT_EQ(Engine::Application::SleepTimeout(), Engine::Application::kSystemSleep);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Game '" + Engine::Application::ProductName() + " " +
                                            Engine::Application::Version() + "' started"));
    EXPECT_FALSE(App::Paused());
}

TEST_F(AppTest, PauseTwiceThenResumeOnceRestoresTheTimeScale) {
    // A scale other than 1 tells a restored value apart from a plain return to normal speed.
    Time::SetTimeScale(0.5f);
    App::SetPaused(true);
    App::SetPaused(true);
    EXPECT_TRUE(App::Paused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    App::SetPaused(false);
    EXPECT_FALSE(App::Paused());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    // Exactly one push was made: the stack is empty again.
    ExpectError(kEmptyStack);
    // Popping the empty stack logs the error and leaves the scale at 0.5, which is also what it
    // returns.
    EXPECT_EQ(TimeUtils::PopTimeScale(), 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error, kEmptyStack), 1u);
    App::SetPaused(false);  // already running: no pop
    EXPECT_EQ(log.Count(LogLevel::Error, kEmptyStack), 1u);
}

TEST_F(AppTest, StartWhilePausedUnpausesFirst) {
    App::SetPaused(true);
    App::Start(60, false);
    EXPECT_FALSE(App::Paused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // The push was matched: pausing again and resuming works as usual, and
    // the stack holds nothing left over.
    App::SetPaused(true);
    // A push left over from before the restart would survive this resume, and the extra pop below
    // would then succeed without logging the error.
    App::SetPaused(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    ExpectError(kEmptyStack);
    TimeUtils::PopTimeScale();
    EXPECT_EQ(log.Count(LogLevel::Error, kEmptyStack), 1u);
}

// Stands in for the audio player's pause stack.
struct FakeAudioPause {
    bool playerExists = true;
    std::vector<bool> pushes;
    int pops = 0;
    // The hooks capture this object by address, so it must stay alive and in place for as long as
    // they can be called.
    Framework::AudioPauseHooks Hooks() {
        return {[this](bool paused) {
                    if (!playerExists) return false;
                    pushes.push_back(paused);
                    return true;
                },
                [this] { ++pops; }};
    }
};

TEST_F(AppTest, PauseReachesARegisteredAudioPlayerBalanced) {
    FakeAudioPause audio;
    App::SetAudioPauseHooks(audio.Hooks());
    App::SetPaused(true);
    App::SetPaused(true);
    // The second pause returned early because the flag was already set, so the player saw a single
    // push.
    EXPECT_EQ(audio.pushes, std::vector<bool>{true});
    EXPECT_EQ(audio.pops, 0);
    App::SetPaused(false);
    App::SetPaused(false);
    EXPECT_EQ(audio.pops, 1);
    // A restart while paused pops the sound too.
    App::SetPaused(true);
    App::Start(60, false);
    EXPECT_EQ(audio.pushes.size(), 2u);
    EXPECT_EQ(audio.pops, 2);
    // The earliest start-up stage forgets the hooks with the rest.
    App::ReInitStatic();
    // The pause itself still works after the reset, but with empty hooks the counts stay at two
    // pushes and two pops.
    App::SetPaused(true);
    App::SetPaused(false);
    EXPECT_EQ(audio.pushes.size(), 2u);
    EXPECT_EQ(audio.pops, 2);
}

TEST_F(AppTest, PauseWithoutAnAudioPlayerSkipsTheSound) {
    // Nothing registered: time still pauses.
    App::SetPaused(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    App::SetPaused(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // Registered, but no player to take the push: its pop is skipped as well,
    // so a player made meanwhile never sees a pop it did not get a push for.
    FakeAudioPause audio;
    audio.playerExists = false;
    App::SetAudioPauseHooks(audio.Hooks());
    App::SetPaused(true);
    // The player turns up between pause and resume. What decides is whether the push was taken,
    // not whether a player exists at the resume, so no pop follows.
    audio.playerExists = true;
    App::SetPaused(false);
    EXPECT_TRUE(audio.pushes.empty());
    EXPECT_EQ(audio.pops, 0);

    // Hooks that arrive while paused wait for the next pause.
    App::SetAudioPauseHooks({});
    App::SetPaused(true);
    // The pause above ran with empty hooks and recorded no audio push, so the resume skips the pop
    // even though a pop hook is now present.
    App::SetAudioPauseHooks(audio.Hooks());
    App::SetPaused(false);
    EXPECT_EQ(audio.pops, 0);
    App::SetPaused(true);
    App::SetPaused(false);
    EXPECT_EQ(audio.pushes, std::vector<bool>{true});
    EXPECT_EQ(audio.pops, 1);
}

TEST_F(AppTest, LowMemoryWorkAtMostOncePerTimeout) {
    constexpr const char* kFirst = "!!!    OUT OF MEMORY. UNLOAD UNUSED ASSETS. TOTAL MEMORY";
    App::Start(60, false);
    // Start sets the timer to the current time, and a call at that same time is refused, so the
    // clock has to move on before the first call can do its work.
    Step(2, 0.1f);
    App::OnLowMemory();
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, kFirst));
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "!!!    TOTAL MEMORY after GC Collect: "));
    log.Clear();
    // Ten steps of 0.1 s are one second into the 60 s window, so the second call logs nothing.
    Step(10, 0.1f);
    App::OnLowMemory();
    EXPECT_FALSE(log.HasContaining(LogLevel::Warning, kFirst));
    App::outOfMemoryGcCallTimeout = 1.0f;  // the running timer keeps its 60 s
    // With the ten steps before, 605 steps of 0.1 s make 60.5 s since the first call, just past
    // the limit of 60 that was fixed at that call.
    Step(595, 0.1f);
    App::OnLowMemory();
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, kFirst));
    // The timeout is a static that ReInitStatic leaves alone, so the test puts it back by hand for
    // those that follow.
    App::outOfMemoryGcCallTimeout = 60.0f;
}

TEST_F(AppTest, SceneHelperFindsByPathAndType) {
    // Root/A, Root/Child/Leaf (second root of the same name), Other (inactive child)
    SceneObject* root1 = SceneObject::Create("Root");
    SceneObject::Create("A", root1->GetTransform());
    SceneObject* root2 = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root2->GetTransform());
    SceneObject* leaf = SceneObject::Create("Leaf", child->GetTransform());
    SceneObject* other = SceneObject::Create("Other");
    SceneObject* hidden = SceneObject::Create("Hidden", other->GetTransform(), false);
    // The empty name gives the path search a segment with nothing between two slashes, and the
    // object lies below an inactive one.
    SceneObject* empty = SceneObject::Create("", hidden->GetTransform(), true);
    SceneObject* deep = SceneObject::Create("b", empty->GetTransform());

    // The first Root has no Child, so the search must go on to the second root of that name
    // instead of giving up.
    EXPECT_EQ(SceneHelper::FindSceneObjectInCurrentScene("Root/Child"), child);
    EXPECT_EQ(SceneHelper::FindSceneObjectInCurrentScene("Root/Child/Leaf"), leaf);
    EXPECT_EQ(SceneHelper::FindSceneObjectInCurrentScene("Root"), root1);
    // Names are compared case-sensitively.
    EXPECT_EQ(SceneHelper::FindSceneObjectInCurrentScene("root/child"), nullptr);
    EXPECT_EQ(SceneHelper::FindSceneObjectInCurrentScene("Root/Missing"), nullptr);
    // Empty segments are names too.
    EXPECT_EQ(SceneHelper::FindSceneObjectInCurrentScene("Other/Hidden//b"), deep);

    EXPECT_EQ(SceneHelper::GetSceneObjectPath(*leaf), "Root/Child/Leaf");
    EXPECT_EQ(SceneHelper::GetSceneObjectPath(*other), "Other");

    leaf->AddComponent<Engine::Camera>();
    const Engine::Scene& scene = *Engine::SceneManager::ActiveScene();
    EXPECT_EQ(SceneHelper::FindComponentInScene(scene, Engine::TypeOf<Engine::Camera>(), false), leaf);
    // The overload taking a type returns the scene object, while the template returns the
    // component itself.
    EXPECT_EQ(SceneHelper::FindComponentInScene<Engine::Camera>(scene, false), leaf->GetComponent<Engine::Camera>());
    deep->AddComponent<Engine::SpriteRenderer>();
    // The renderer sits below the inactive Hidden, so it is found only when the last argument lets
    // inactive objects in.
    EXPECT_EQ(SceneHelper::FindComponentInScene(scene, Engine::TypeOf<Engine::SpriteRenderer>(), false), nullptr);
    EXPECT_EQ(SceneHelper::FindComponentInScene(scene, Engine::TypeOf<Engine::SpriteRenderer>(), true), deep);
}

// The name runs from after the last slash to the first dot that follows: "a/b/Arena.x.y" leaves
// "Arena.x.y", then "Arena". A path ending in a slash gives an empty name.
TEST(SceneHelperTest, ExtractSceneName) {
    EXPECT_EQ(SceneHelper::ExtractSceneName("a/b/Arena.x.y"), "Arena");
    EXPECT_EQ(SceneHelper::ExtractSceneName("Arena"), "Arena");
    EXPECT_EQ(SceneHelper::ExtractSceneName("x/y/"), "");
    EXPECT_EQ(SceneHelper::ExtractSceneName("Scenes/Menu.scene"), "Menu");
}

}  // namespace
