// The manager's scene loads, animation records and the guards against a
// wedged stack, each on the fake states of states/testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "states/testing/FakeStates.h"

namespace Framework::States::Testing {
namespace {

using M = GameStateManager;
using V = std::vector<std::string>;

// Counts lines equal to the whole text, not lines containing it. The cast turns the signed result
// of std::count into the unsigned type the tests compare with.
std::size_t Count(const V& journal, const std::string& line) {
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), line));
}

// Paths in the order in which the scene manager lists them. The tests compare the whole list, so
// both an extra scene and a different order fail.
std::vector<std::string> LoadedScenes() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < Engine::SceneManager::LoadedCount(); ++i) out.push_back(Engine::SceneManager::LoadedAt(i)->Path());
    return out;
}

class ManagerTest : public StatesFixture {
protected:
    // Steps until the stack reads `stack`; false after maxFrames.
    bool StepUntilStack(const std::string& stack, int maxFrames = 30) {
        // The stack is read before each step, so a stack that already matches costs no frame, and
        // the check after the loop covers the result of the last step. With maxFrames 5 at most
        // five frames run. Tests with long animations rely on this limit: a state held by a
        // 500-frame exit cannot leave by running out within it.
        for (int i = 0; i < maxFrames; ++i) {
            if (StackText() == stack) return true;
            Step();
        }
        return StackText() == stack;
    }
};

// --- scenes ---------------------------------------------------------------------

TEST_F(ManagerTest, SceneBoundPushLoadsAdditivelyOnTopOrReplacingOtherwiseWithRisingProgress) {
    struct Case {
        StatePushMethod method;
        std::string stack;
        std::vector<std::string> scenes;
    };
    // An additive load keeps the main scene beside the new one; a replacing load leaves the new
    // one alone.
    const Case cases[] = {
        {StatePushMethod::AddOnTop, "A Far", {kMainScene, kOtherScene}},
        {StatePushMethod::ReplaceAll, "Far", {kOtherScene}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.method));
        if (c.method == StatePushMethod::ReplaceAll) {
            // Fresh world for the second case: the first left the other scene loaded.
            TearDown();
            // The fixture is torn down and set up by hand between the cases, which leaves it set
            // up for the TearDown that the test framework itself calls at the end.
            SetUp();
        }
        StartManager();
        // The push below passes no options, so the method comes from the definition and has to be
        // set before that push.
        Def<Far>().pushMethod = c.method;
        M::PushState(&A::StaticType());
        Step();
        std::vector<float> progress;
        GameStateInfo<GameStateBase> handle(nullptr);
        M::PushState(&Far::StaticType(), nullptr, nullptr, [&](float p) { progress.push_back(p); });
        ASSERT_TRUE(StepUntilStack(c.stack));
        EXPECT_EQ(LoadedScenes(), c.scenes);
        // Asserted before back() is used, which needs at least one report.
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "progress never falls back";
        EXPECT_FLOAT_EQ(progress.back(), 1.0f);
        // At least one report must come from the middle of the load, so a single jump to 1 would
        // not pass.
        EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p <= 0.9f; }));
        // One stacked state needs the scene, hence a count of 1. If the scene had no entry, at()
        // would throw and fail the test.
        EXPECT_EQ(manager->SceneRefCounts().at(kOtherScene), 1);
    }
}

TEST_F(ManagerTest, SceneUnloadsOnceNoStateOrQueuedCommandNeedsIt) {
    StartManager();
    Def<Far>().pushMethod = StatePushMethod::AddOnTop;
    M::PushState(&A::StaticType());
    Step();
    M::PushState(&Far::StaticType());
    ASSERT_TRUE(StepUntilStack("A Far"));
    // Far leaves, and a push of Far waits in the queue behind a push of C.
    M::PopState();
    M::PushState(&C::StaticType(), std::make_shared<PushOptions>());
    M::PushState(&Far::StaticType());
    // One command per frame: the pop of Far in the first, C replacing A in the second. The push of
    // Far would be the third, so it is still queued when the scenes are looked at.
    Step(2);
    EXPECT_EQ(StackText(), "C");
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{kMainScene, kOtherScene})) << "the queued push needs it";
    ASSERT_TRUE(StepUntilStack("C Far"));
    // B replaces both C and Far, and with no command left in the queue nothing needs the other
    // scene any more.
    M::PushState(&B::StaticType());
    ASSERT_TRUE(StepUntilStack("B"));
    // The unload may finish after the frame that empties the stack, so the scenes are read two
    // frames later.
    Step(2);
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{kMainScene}));
    // The entry itself must be gone, not left behind with a count of zero.
    EXPECT_EQ(manager->SceneRefCounts().count(kOtherScene), 0u);
}

// A ReplaceLast push into another scene replaces the scenes under the states
// still stacked: the state left below loses its object and is dropped.
TEST_F(ManagerTest, StateWhoseObjectIsGoneIsDroppedWithAnError) {
    ExpectError(
        "[GameStateManager] The object of state 'Framework.States.Tests.A' is gone (its scene was unloaded or it was "
        "destroyed); the state is dropped from the stack");
    StartManager();
    M::PushState(&A::StaticType());
    Step();
    M::PushState(&Popup::StaticType());
    Step();
    auto options = std::make_shared<PushOptions>();
    // Overrides the method in Far's definition for this push. ReplaceLast takes away Popup alone,
    // so A is still stacked when the load replaces its scene.
    options->pushMethod = StatePushMethod::ReplaceLast;
    M::PushState(&Far::StaticType(), options);
    // Without the drop the stack would read "A Far", with A pointing at an object that no longer
    // exists.
    ASSERT_TRUE(StepUntilStack("Far"));
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{kOtherScene}));
    EXPECT_EQ(manager->SceneRefCounts().count(kMainScene), 0u) << "the replacing load dropped the other counts";
    // One more frame after the drop, to show that the manager goes on working with Far as its
    // active state.
    Step();
    EXPECT_EQ(M::Active()->GetType(), Far::StaticType());
}

// A replacing load finishes the detached exits of the scenes it unloads, so
// no state stays initialised forever.
TEST_F(ManagerTest, ReplacingLoadFinishesDetachedExits) {
    StartManager();
    // Far longer than the 30 frames StepUntilStack allows, so a clean-up of D seen below must come
    // from the load and not from the exit running out.
    Def<D>().animationsData._exitAnimations = {Anim("out", 500)};
    M::PushState(&D::StaticType());
    Step();
    // Discards the hooks of D's entry, so that the count below covers the push of Far alone.
    TakeJournal();
    M::PushState(&Far::StaticType());
    ASSERT_TRUE(StepUntilStack("Far"));
    const V journal = TakeJournal();
    EXPECT_EQ(Count(journal, "D.OnCleanUp"), 1u);
    EXPECT_TRUE(manager->DetachedWithExitAnimationStates().empty());
}

// --- animation records ------------------------------------------------------------

TEST_F(ManagerTest, ParallelRecordsAndTheFirstSequentialStartInThePushFrameTheSecondAfterTheFirst) {
    StartManager();
    // The number is the length in frames and the flag marks a parallel record. Both parallel
    // records start first although s1 stands between them in the list; s1 follows in the same
    // frame, and s2 has to wait for s1.
    Def<A>().animationsData._enterAnimations = {Anim("p1", 4, true), Anim("s1", 2, false), Anim("p2", 1, true),
                                                Anim("s2", 1, false)};
    M::PushState(&A::StaticType());
    Step();
    EXPECT_EQ(TakeJournal(), (V{"A.OnPreInit", "A.OnInit", "anim p1 run", "anim p2 run", "anim s1 run"}));
    Step();
    // OnStarted does not wait for the enter animations: it comes in the frame after the push while
    // p1 and s1 are still running.
    EXPECT_EQ(TakeJournal(), (V{"A.OnStarted"})) << "s1 still runs";
    V later;
    // Six frames cover what remains, since p1 lasts 4 frames and s1 followed by s2 lasts 2 + 1.
    // Gathering the lines fixes their order without tying them to exact frames.
    for (int i = 0; i < 6; ++i) {
        Step();
        for (auto& line : TakeJournal()) later.push_back(line);
    }
    EXPECT_EQ(later, (V{"anim s2 run", "A.OnEnterAnimationsFinished"}));
    EXPECT_TRUE(Object<A>()->InputEnabled());
    // The records are given up once the enter is over, so none stays attached to the state.
    EXPECT_TRUE(Object<A>()->EnterAnimationsStates().empty());
}

TEST_F(ManagerTest, WarmPushPopCycleOfAPopupMakesNoNewRecords) {
    StartManager();
    Def<Popup>().animationsData._enterAnimations = {Anim("in", 1), Anim("in2", 0, false)};
    Def<Popup>().animationsData._exitAnimations = {Anim("out", 1)};
    M::PushState(&A::StaticType());
    Step();
    // One push and pop of Popup, with three frames between them so that the enter records finish
    // before the exit begins. Used again below, so it must leave the stack as it found it.
    auto cycle = [&] {
        M::PushState(&Popup::StaticType());
        ASSERT_TRUE(StepUntilStack("A Popup"));
        Step(3);
        M::PopState();
        ASSERT_TRUE(StepUntilStack("A"));
    };
    // The first cycle may create records, and they end up in the pool. The three cycles after the
    // measurement must manage with those.
    cycle();
    const std::size_t created = Animations::StateAnimationState::CreatedCount();
    const std::size_t pooled = Animations::StateAnimationState::PoolSize();
    for (int i = 0; i < 3; ++i) cycle();
    EXPECT_EQ(Animations::StateAnimationState::CreatedCount(), created);
    // An equal pool size shows that each cycle gives back as many records as it takes. A record
    // that was lost would make it smaller, one given back twice would make it larger.
    EXPECT_EQ(Animations::StateAnimationState::PoolSize(), pooled);
}

// --- exits that could wedge the stack ----------------------------------------------

TEST_F(ManagerTest, ExitOfAStateWhoseObjectIsGoneGivesItsBusyCountBack) {
    ExpectError(
        "[GameStateManager] The object of state 'Framework.States.Tests.A' is gone (its scene was unloaded or it was "
        "destroyed); the state is dropped from the stack");
    StartManager();
    Def<A>().animationsData._exitAnimations = {Anim("out", 500)};
    M::PushState(&A::StaticType());
    Step();
    M::PushState(&B::StaticType());
    Step();
    // Confirms that the exit is counted before the object goes; otherwise the zero at the end
    // would prove nothing.
    ASSERT_TRUE(manager->Busy());
    // With its object gone, A's exit can no longer report its end. The manager has to notice this,
    // drop A and give the count back, or B would wait for ever.
    Engine::DestroyImmediate(Object<A>()->GetSceneObject());
    // Five frames against an exit of 500, so B can enter only because the exit was given up.
    ASSERT_TRUE(StepUntilStack("B", 5));
    EXPECT_EQ(manager->NumOutAnimations(), 0);
    EXPECT_FALSE(manager->Busy());
}

TEST_F(ManagerTest, ExitAnimationOnAnInactiveStateFinishesAtOnce) {
    StartManager();
    Def<A>().autoActivateDeactivate = false;  // its object stays as it is
    Def<A>().animationsData._exitAnimations = {Anim("out", 500)};
    M::PushState(&A::StaticType());
    Step();
    // Guards the premise of the test: had the object become active, the 500-frame exit would run
    // normally and B would not enter in time.
    EXPECT_FALSE(Object<A>()->GetSceneObject()->ActiveSelf());
    M::PushState(&B::StaticType());
    ASSERT_TRUE(StepUntilStack("B", 4)) << "a routine that cannot start never reports";
    EXPECT_EQ(manager->NumOutAnimations(), 0);
}

// Holds the exit until told; it has finished its own run at once.
class FakeWaitUntil : public Engine::Typed, public Animations::IStateAnimation, public Animations::IWaitUntilAnimation {
    SA_TYPE(FakeWaitUntil, "Framework.States.Tests.FakeWaitUntil", Engine::Typed, Animations::IStateAnimation,
            Animations::IWaitUntilAnimation)

public:
    Animations::UntilDelegate condition;
    void SetUntilDelegate(Animations::UntilDelegate c) override { condition = std::move(c); }
    // Marks its own record finished straight away, so the condition is the one thing left that can
    // hold the exit.
    void Run(GameStateBase*, Animations::StateAnimationState* record) override {
        record->initialized = true;
        record->finished = true;
    }
    void CleanUp(Animations::StateAnimationState* record) override {
        record->finished = true;
        record->initialized = false;
        // The flags are set first and Dispose comes last, because the record is given up here and
        // must not be touched afterwards.
        record->Dispose();
    }
    Animations::StateAnimationState* GetAnimationState(GameStateBase* state) override {
        return Animations::StateAnimationState::Get(state, this);
    }
    bool RunParalleled() const override { return true; }
};

TEST_F(ManagerTest, ExitHeldByItsConditionWarnsOnceAfterTenSecondsAndEndsWhenItHolds) {
    StartManager();
    auto wait = std::make_shared<FakeWaitUntil>();
    Def<A>().animationsData._exitAnimations = {wait};
    M::PushState(&A::StaticType());
    Step();
    bool release = false;
    // The exit may end once this returns true. The flag is captured by reference, so the test can
    // let the exit go later by changing the local variable.
    Object<A>()->waitExitingWhileFalse = [&] { return release; };
    M::PushState(&B::StaticType());
    Step();
    ASSERT_TRUE(wait->condition) << "the manager hands the state's condition to the wait-until animation";
    const std::string warning = "[GameStateManager] The exit of state 'Framework.States.Tests.A' has waited more than 10 s";
    // 95 steps of 0.1 s make 9.5 s, just short of the limit. The 15 steps below bring it to 11 s,
    // so the limit is passed early in that batch and the steps after it must not log the warning
    // again.
    Step(95, 0.1f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, warning), 0u);
    Step(15, 0.1f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, warning), 1u);
    // The warning changes nothing about the wait: A stays until its condition holds.
    EXPECT_EQ(StackText(), "A");
    release = true;
    ASSERT_TRUE(StepUntilStack("B", 3));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, warning), 1u);
}

TEST_F(ManagerTest, ConditionWithoutAWaitUntilAnimationIsReportedAndStillHoldsTheExit) {
    ExpectError(
        "[GameStateManager] Delegate 'waitExitingWhileFalse' is assigned but WaitUntilAnimation is not added to the "
        "state exit animations list");
    StartManager();
    // A has no exit animation at all here, so without the condition B would replace it in a single
    // frame.
    M::PushState(&A::StaticType());
    Step();
    bool release = false;
    Object<A>()->waitExitingWhileFalse = [&] { return release; };
    M::PushState(&B::StaticType());
    // Three frames are more than a plain replace needs, so A still being stacked shows that the
    // condition is honoured even though the error was logged.
    Step(3);
    EXPECT_EQ(StackText(), "A") << "a condition alone is an exit, not a plain pop";
    release = true;
    EXPECT_TRUE(StepUntilStack("B", 3));
}

// --- history ------------------------------------------------------------------------

// Shows its state again by pushing it.
class FakeInputData : public IGameStateInputData {
public:
    // Keeps the pointer as it is, without owning it. The tests pass the address of a static type,
    // which outlives the object.
    explicit FakeInputData(const Engine::TypeInfo* type) : _type(type) {}
    const Engine::TypeInfo* StateType() const override { return _type; }
    bool Show(OnInitialized onInitialized, PushOptionsPtr options, ReturnDataPtr returnData) override {
        // PushState takes the options before the callback, the other way round from Show, and the
        // null is the progress callback. The result is passed on, so the caller learns whether the
        // push was accepted.
        return GameStateManager::PushState(_type, std::move(options), std::move(onInitialized), nullptr,
                                           std::move(returnData));
    }
    // Calls the overload above with no callback, so both forms end in the same push.
    bool Show(PushOptionsPtr options, ReturnDataPtr returnData) override {
        return Show(nullptr, std::move(options), std::move(returnData));
    }

private:
    const Engine::TypeInfo* _type;
};

TEST_F(ManagerTest, MoveBackInHistoryShowsTheRecordAgainAndSkipsRecordingThePopItCauses) {
    StartManager();
    auto data = std::make_shared<FakeInputData>(&A::StaticType());
    // Set from the initialised callback so that A holds its input data before it leaves. The
    // history record is made when B replaces A and takes the data from there.
    M::PushState<A>([data](const GameStateInfo<A>& info) { info.State()->SetInputData(data); });
    Step();
    M::PushState(&B::StaticType());
    Step();
    ASSERT_EQ(manager->StatesHistory().size(), 1u);
    EXPECT_EQ(manager->StatesHistory().back().stateInputData, data);

    bool called = false;
    // The push made through the input data is only queued at this point, so the callback fires in
    // the frame below. It must report the same instance of A as before.
    EXPECT_TRUE(M::MoveBackInHistory([&](const GameStateInfo<GameStateBase>& info) {
        called = info.State() == static_cast<GameStateBase*>(Object<A>());
    }));
    Step();
    EXPECT_EQ(StackText(), "A");
    EXPECT_TRUE(called);
    // Two things make this empty: A's own record was used up by moving back, and B's exit added
    // none.
    EXPECT_TRUE(manager->StatesHistory().empty()) << "leaving B is not recorded";
}

TEST_F(ManagerTest, MoveBackInHistoryOverARecordWithoutInputDataDropsItAndRecordsTheNextPop) {
    StartManager();
    M::PushState(&A::StaticType());
    Step();
    M::PushState(&B::StaticType());
    Step();
    ASSERT_EQ(manager->StatesHistory().size(), 1u);
    // Returns false because nothing was pushed. The record goes all the same, or a later call
    // would meet it again and get no further.
    EXPECT_FALSE(M::MoveBackInHistory());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "[GameStateManager] The history record of 'Framework.States.Tests.A' holds no input data, so "
                        "it cannot be shown again; it is dropped"));
    EXPECT_TRUE(manager->StatesHistory().empty());
    M::PushState(&C::StaticType());
    Step();
    // Moving back suppresses the recording of the pop it causes. No pop came of this call, so the
    // suppression must not linger and swallow the record of B leaving.
    ASSERT_EQ(manager->StatesHistory().size(), 1u) << "the next pop is still recorded";
    EXPECT_EQ(manager->StatesHistory().back().stateType, &B::StaticType());
}

// --- look-ups and refusals ------------------------------------------------------------

TEST_F(ManagerTest, ExactClassLookupsIgnoreSubclasses) {
    StartManager();
    M::PushState(&A::StaticType());
    M::PushState(&Popup::StaticType());
    M::PushState(&SubPopup::StaticType());
    // Three pushes, one command per frame.
    Step(3);
    ASSERT_EQ(StackText(), "A Popup SubPopup");
    EXPECT_EQ(M::GetFirstStateInstanceOfType<Popup>(), Object<Popup>());
    // SubPopup is on top and derives from Popup, so the is-a query finds it, while the exact
    // look-up above passes over it and finds the state below.
    EXPECT_EQ(M::GetActiveAs<Popup>(), Object<SubPopup>()) << "GetActiveAs is is-a";
    // Takes out the exact Popup in the middle of the stack; matching by is-a would have removed
    // SubPopup instead.
    M::PopStateIfOfType<Popup>();
    Step();
    EXPECT_EQ(StackText(), "A SubPopup");
    M::PopStateIfOfType<Popup2>();  // none stacked: nothing queued
    EXPECT_TRUE(M::WaitingQueue().empty());
}

TEST_F(ManagerTest, UnregisteredPushThrowsAndARefusedPushFiresNothing) {
    StartManager();
    try {
        M::PushState(&Made::StaticType());  // registered: fine
        M::PushState(&GameStateBase::StaticType());
        // Reached only if the push of the unregistered type returned normally.
        FAIL() << "no exception";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "GameState 'Framework.States.GameStateBase' is not registered in the GameStateManager!");
    }
    bool fired = false;
    M::PushState(&A::StaticType());
    // Refused because A is the last push in the queue. The commands already waiting, Made and then
    // A, still run in the frames below, and neither may fire this callback.
    EXPECT_FALSE(M::PushState<A>([&](const GameStateInfo<A>&) { fired = true; }));
    Step(3);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(M::GetFirstQueuedPushCommand<A>() == nullptr);
}

TEST_F(ManagerTest, MadeFromATemplateIsDestroyedWhenItLeaves) {
    StartManager();
    M::PushState(&A::StaticType());
    Step();
    // Starts empty and is filled by the callback below. The copy goes on following the state after
    // the pop, which is what the last checks rely on.
    GameStateInfo<Made> made(nullptr);
    M::PushState<Made>([&](const GameStateInfo<Made>& info) { made = info; });
    Step();
    ASSERT_NE(made.State(), nullptr);
    EXPECT_EQ(made.State()->GetSceneObject()->Name(), "GameState Made");
    EXPECT_TRUE(made.State()->AutoCreated());
    M::PopState();
    // Two frames, so that the object is looked at only after the frame in which the pop ran has
    // fully ended.
    Step(2);
    EXPECT_EQ(made.State(), nullptr);
    // The handle still answers after the object is gone: it gives null for the state and reports
    // that the state was cleaned up.
    EXPECT_TRUE(made.CleanedUp());
}

TEST_F(ManagerTest, ResourcesTemplateIsLoadedInTheBackgroundOnceThenInstantiated) {
    StartManager();
    M::PushState(&A::StaticType());
    Step();
    std::vector<float> progress;
    M::PushState(&Loaded::StaticType(), nullptr, nullptr, [&](float p) { progress.push_back(p); });
    // One frame is enough to start the load but not to finish it, so the stack is not ready yet.
    Step();
    EXPECT_TRUE(manager->Busy()) << "the template load holds the queue";
    ASSERT_TRUE(StepUntilStack("A Loaded", 5));
    // The loaded template is kept in the definition, and this is what the second push uses.
    EXPECT_NE(Def<Loaded>().stateResourceTemplateRef.runtimeTemplateReference.Get(), nullptr);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(M::Active()->GetSceneObject()->Name(), "GameState Loaded");
    M::PopState();
    Step();
    progress.clear();
    M::PushState(&Loaded::StaticType(), nullptr, nullptr, [&](float p) { progress.push_back(p); });
    Step();
    EXPECT_EQ(StackText(), "A Loaded") << "loaded once: the second push needs no load";
    // Cleared before the second push, so the list holds that push alone: a single report of 1,
    // with nothing in between.
    EXPECT_EQ(progress, (std::vector<float>{1.0f}));
}

TEST_F(ManagerTest, QueriesFollowTheQueueAndTheStack) {
    // The static queries can be asked without a manager and then give empty answers.
    EXPECT_EQ(M::StackSize(), 0);
    EXPECT_EQ(M::Active(), nullptr);
    M::PushState(&B::StaticType());
    EXPECT_EQ(M::NextQueuedStateType(), &B::StaticType()) << "answered from the start-up queue";
    StartManager();
    int changes = 0;
    // Added before the first frame so that B's entry is counted. B, Popup and the pop make one
    // change each, which gives 2 and then 3 below.
    manager->onStateChanged.Add(Engine::Delegate::Of(manager, [&changes] { ++changes; }));
    M::PushState(&Popup::StaticType());
    // Popup was queued behind B, and the query looks at the front of the queue.
    EXPECT_EQ(M::NextQueuedStateType(), &B::StaticType());
    Step();
    EXPECT_EQ(M::NextQueuedStateType(), &Popup::StaticType());
    EXPECT_EQ(M::ActiveStateType(), &B::StaticType());
    EXPECT_EQ(M::CurrentStateDefinition(), &Def<B>());
    Step();
    EXPECT_EQ(M::StackSize(), 2);
    // The previous state is the covered one while a popup is up, and the one that left once it has
    // been popped. The same query gives both answers below.
    EXPECT_EQ(M::PreviousState(), &B::StaticType()) << "the paused one";
    EXPECT_EQ(M::PreviousStateInfo().State(), static_cast<GameStateBase*>(Object<B>()));
    EXPECT_EQ(changes, 2);
    M::PopState();
    Step();
    EXPECT_EQ(M::PreviousState(), &Popup::StaticType()) << "the popped one";
    EXPECT_EQ(M::CurrentStateDefinition(), &Def<B>()) << "back to the resumed one";
    EXPECT_EQ(changes, 3);
}

TEST_F(ManagerTest, SceneObjectStateIsFoundByTypeWhenItsPathMissesAndFailsWhenNoneIs) {
    AllowErrors();
    StartManager();
    // No object has this path, so the search by type has to find A's object.
    Def<A>().sceneObjectRef.objectPath = "Renamed";
    M::PushState(&A::StaticType());
    Step();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                        "Couldn't find GO 'Renamed'. Trying to find by type 'Framework.States.Tests.A'."));
    EXPECT_EQ(StackText(), "A");
    // The object was already in the scene and was merely found, so it does not count as created by
    // the manager.
    EXPECT_FALSE(Object<A>()->AutoCreated());
    // With C's object gone the search by type fails as well, which is the second half of the test.
    Engine::DestroyImmediate(Object<C>()->GetSceneObject());
    Def<C>().sceneObjectRef.objectPath = "Renamed";
    M::PushState(&C::StaticType());
    Step();
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "Couldn't find GO by type 'Framework.States.Tests.C'"));
}

TEST_F(ManagerTest, ForcedUpdateReachesTheStatesBelowBottomUpThenTheDetachedOnes) {
    StartManager();
    Def<D>().animationsData._exitAnimations = {Anim("out", 500)};
    M::PushState(&D::StaticType());
    M::PushState(&A::StaticType());
    M::PushState(&Popup::StaticType());
    M::PushState(&Popup2::StaticType());
    // Four pushes, one per frame. A replaces D, whose 500-frame exit goes on detached, and the two
    // popups then stack on A.
    Step(4);
    ASSERT_EQ(StackText(), "A Popup Popup2");
    V order;
    // Installed after the set-up frames so that it records the fifth frame alone. It captures a
    // local by reference and is taken off again right after that frame.
    HookScript() = [&](const std::string& state, const std::string& hook) { order.push_back(state + "." + hook); };
    Step();
    HookScript() = nullptr;
    // The top gets the normal update and no forced one; the covered states and the detached exit
    // get the forced one and no normal one.
    EXPECT_EQ(order, (V{"Popup2.OnStarted", "Popup2.StateUpdate", "A.StateForcedUpdate", "Popup.StateForcedUpdate", "D.StateForcedUpdate"}));
}

// A configuration fault stays an exception; the command is already out of
// the queue, so the next one runs.
TEST_F(ManagerTest, FailingPushIsLoggedByTheFrameAndTheNextCommandRuns) {
    AllowErrors();
    // The template can be loaded but holds no Made component, so the push fails after the object
    // has been made from it.
    Engine::Templates::Register("States/Empty", [] { return Engine::SceneObject::Create("Empty"); });
    StartManager();
    Def<Made>().contentTemplateRef.templatePath = "States/Empty";
    M::PushState(&Made::StaticType());
    M::PushState(&B::StaticType());
    Step();
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error,
                                  "Template 'Empty' don't have component of type Framework.States.Tests.Made"));
    // The failed command uses up its frame: B is not tried until the next one.
    EXPECT_EQ(StackText(), "");
    Step();
    EXPECT_EQ(StackText(), "B");
}

TEST_F(ManagerTest, DroppedTopResumesTheStateBelowWithoutHooksOnTheMissingOne) {
    ExpectError(
        "[GameStateManager] The object of state 'Framework.States.Tests.Popup' is gone (its scene was unloaded or it "
        "was destroyed); the state is dropped from the stack");
    StartManager();
    M::PushState(&A::StaticType());
    M::PushState(&Popup::StaticType());
    Step(2);
    // Clears the hooks of both entries, so that the next journal holds the drop alone.
    TakeJournal();
    Engine::DestroyImmediate(Object<Popup>()->GetSceneObject());
    Step();
    EXPECT_EQ(StackText(), "A");
    // A resumes as after a normal pop and is still told that it returned from Popup, but no exit
    // or clean-up hook runs on the lost state.
    EXPECT_EQ(TakeJournal(), (V{"A.OnResume<Popup"}));
    EXPECT_FALSE(Object<A>()->Paused());
}

// The older family is started, never waited for.
class OldAnimation : public IStateAnimationOld {
public:
    OldAnimation(std::string n, bool parallel) : name(std::move(n)), paralleled(parallel) {}
    std::string name;
    bool paralleled;
    // Starts true so that the test can tell when the manager resets it.
    bool initialized = true;
    bool Initialized() const override { return initialized; }
    void SetInitialized(bool value) override { initialized = value; }
    bool RunParalleled() const override { return paralleled; }
    void Init(GameStateBase*) override { Journal().push_back("old " + name + " Init"); }
    void LateUpdate() override {}
    void CleanUp() override { Journal().push_back("old " + name + " CleanUp"); }
    void CompleteImmediate() override { Journal().push_back("old " + name + " CompleteImmediate"); }
    // Reports that it is still running for good, so a manager that waited for this family would
    // never finish an enter or an exit.
    bool IsComplete() const override { return false; }
};

TEST_F(ManagerTest, OlderAnimationFamilyIsStartedButNeverAwaited) {
    ExpectError("Additional exit animations not supported. Use waitUntilAnimation property");
    StartManager();
    manager->StatesListAsset()->newAnimations = false;
    auto parallel = std::make_shared<OldAnimation>("p", true);
    auto sequential = std::make_shared<OldAnimation>("s", false);
    Def<A>().enterAnimations = {parallel, sequential};
    Def<D>().exitAnimations = {std::make_shared<OldAnimation>("out", true)};
    // D has an exit in both families. The newer one, 500 frames long, keeps it in the detached
    // list for the checks below.
    Def<D>().animationsData._exitAnimations = {Anim("new-out", 500)};
    M::PushState(&A::StaticType());
    Step();
    // The finish hook comes in the push frame although "p" is not complete. The sequential one is
    // not started at all; its flag has merely been reset.
    EXPECT_EQ(TakeJournal(), (V{"A.OnPreInit", "A.OnInit", "old p Init", "A.OnEnterAnimationsFinished"}));
    EXPECT_FALSE(sequential->initialized);
    // A detached exit runs with either family, and a push of D cuts it off.
    M::PushState(&D::StaticType());
    Step();
    auto options = std::make_shared<PushOptions>();
    // B replaces D, which leaves the stack and goes on exiting detached.
    M::PushState(&B::StaticType(), options);
    Step();
    ASSERT_EQ(manager->DetachedWithExitAnimationStates().size(), 1u);
    TakeJournal();
    auto pop = std::make_shared<PopOptions>();
    // The manager does not run these extra animations; it reports them with the error announced at
    // the top.
    pop->additionalExitAnimations = {std::make_shared<OldAnimation>("ignored", true)};
    pop->fastPop = false;
    M::PushState(&D::StaticType());
    Step();
    const V journal = TakeJournal();
    EXPECT_EQ(StackText(), "D");
    // Exactly one clean-up and one new initialisation: the running exit is ended once, and D then
    // enters as after any push.
    EXPECT_EQ(Count(journal, "D.OnCleanUp"), 1u);
    EXPECT_EQ(Count(journal, "D.OnInit"), 1u);
    EXPECT_TRUE(manager->DetachedWithExitAnimationStates().empty());
    M::PopState(pop);
    Step();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Additional exit animations not supported. Use waitUntilAnimation property"));
}

}  // namespace
}  // namespace Framework::States::Testing
