// The manager driven frame by frame over one table of command sequences.
// Each frame: an optional action before the frame, then one fixed-dt frame,
// then the expected stack (bottom to top) and the hooks written during the
// action and the frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "states/testing/FakeStates.h"

namespace Framework::States::Testing {
namespace {

using M = GameStateManager;
using V = std::vector<std::string>;

// Declared ahead because Frame and Script hold callbacks that take a ScriptTest&, while ScriptTest
// itself derives from WithParamInterface<Script> and so has to come after both.
class ScriptTest;

// One row of a script. Rows are filled by position and trailing fields may be left out, but an
// omitted hooks list is still compared: it demands a frame in which no hook was written. The check
// callback runs last, after the stack and the hooks have been compared.
struct Frame {
    std::function<void(ScriptTest&)> act = {};
    std::string stack = {};
    V hooks = {};
    std::function<void(ScriptTest&)> check = {};
};

// One parameter of the suite, also filled by position, so a new field belongs at the end or every
// row of the table shifts.
struct Script {
    const char* name = "";
    std::function<void(ScriptTest&)> setup = {};  // once the manager is up
    std::vector<Frame> frames = {};
    // Each entry must be in the log once all frames have run. Entries at Error level are also
    // announced to the fixture before the first frame.
    std::vector<std::pair<Engine::LogLevel, std::string>> logs = {};
    // Runs before StartManager, for commands given while no manager exists yet. It comes last so
    // that the other scripts can leave it out.
    std::function<void(ScriptTest&)> beforeManager = {};
};

// The callbacks in the table are not members of the fixture, so the helpers they reach through a
// ScriptTest& are made public here.
class ScriptTest : public StatesFixture, public ::testing::WithParamInterface<Script> {
public:
    using StatesFixture::Def;
    using StatesFixture::Object;
    GameStateManager* Manager() { return manager; }
};

// Sets the push method alone; the other options keep their PushOptions defaults. The method given
// here takes the place of the one in the state's definition for this push.
PushOptionsPtr With(StatePushMethod method) {
    auto options = std::make_shared<PushOptions>();
    options->pushMethod = method;
    return options;
}

// With a fast push the enter animation does not hold the state back: A has a 5-frame enter in
// FastPushFinishesTheEnterInThePushFrame, yet its finish hook comes in frame 1 and no "anim in
// run" line is written.
PushOptionsPtr Fast() {
    auto options = std::make_shared<PushOptions>();
    options->fastPush = true;
    return options;
}

// Builds an action that queues the given types from left to right, all before the frame runs. The
// type pointers are captured by value, and the result of each PushState is dropped, so a script
// that cares about a refusal calls PushState itself.
auto Push = [](auto... types) {
    return [=](ScriptTest&) { (M::PushState(types), ...); };
};
// These pointers must stay above kScripts. Globals of one source file are initialised in order of
// definition, and Push copies the pointers while the table is being built.
const Engine::TypeInfo* TA = &A::StaticType();
const Engine::TypeInfo* TB = &B::StaticType();
const Engine::TypeInfo* TC = &C::StaticType();
const Engine::TypeInfo* TD = &D::StaticType();
const Engine::TypeInfo* TP = &Popup::StaticType();
const Engine::TypeInfo* TP2 = &Popup2::StaticType();

// Hooks of A's first entry when no enter animation is awaited. A later entry of the same instance
// has no OnPreInit, so those rows spell their hooks out.
const V kAEnter = {"A.OnPreInit", "A.OnInit", "A.OnEnterAnimationsFinished"};

// The manager takes one queued command per frame, and a state's OnStarted comes at the start of
// the frame after its entry, ahead of that frame's command. An exit of n frames begun inside a
// frame ends n frames later: "out" with 2 starts in frame 2 of ReplaceAllWithAnAnimatedTop and A
// is cleaned up in frame 4. When the action before a frame starts it, that frame already counts:
// in PopAllSlowOverThreeStatesWithAnAnimatedTop it starts before frame 4 and ends in frame 5.
const Script kScripts[] = {
    {"ThreePushesInOneFrameLandOnThreeFrames",
     nullptr,
     {{Push(TA, TB, TC), "A", kAEnter},
      {nullptr, "B", {"A.OnStarted", "A.OnExitAnimationsStarted", "A.OnCleanUp", "B.OnPreInit", "B.OnInit",
                      "B.OnEnterAnimationsFinished"}},
      {nullptr, "C", {"B.OnStarted", "B.OnExitAnimationsStarted", "B.OnCleanUp", "C.OnPreInit", "C.OnInit",
                      "C.OnEnterAnimationsFinished"}},
      {nullptr, "C", {"C.OnStarted"}}}},

    {"RepeatPushOfTheSameClassIsRefused",
     nullptr,
     {{[](ScriptTest&) {
           EXPECT_TRUE(M::PushState(TA));
           // The comparison is with the push queued just before, not with the stack, which is
           // still empty here. The accepted pushes A, B, A then land on three frames, and the
           // second entry of A shows no OnPreInit.
           EXPECT_FALSE(M::PushState(TA));
           EXPECT_TRUE(M::PushState(TB));
           EXPECT_TRUE(M::PushState(TA));  // another class between them lets it through
       },
       "A", kAEnter},
      {nullptr, "B", {"A.OnStarted", "A.OnExitAnimationsStarted", "A.OnCleanUp", "B.OnPreInit", "B.OnInit",
                      "B.OnEnterAnimationsFinished"}},
      {nullptr, "A", {"B.OnStarted", "B.OnExitAnimationsStarted", "B.OnCleanUp", "A.OnInit",
                      "A.OnEnterAnimationsFinished"}}},
     {{Engine::LogLevel::Warning,
       "[GameStateManager] Push multiple instances in the row of the state Framework.States.Tests.A is not allowed. "
       "Ignore Push command and return NULL GameStateInfo"}}},

    {"AddOnTopPopupThenPop",
     nullptr,
     {{Push(TA), "A", kAEnter},
      {Push(TP), "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                             "Popup.OnEnterAnimationsFinished"}},
      {[](ScriptTest&) { M::PopState(); }, "A", {"Popup.OnStarted", "Popup.OnExitAnimationsStarted", "Popup.OnCleanUp",
                                                   "A.OnResume<Popup"},
       [](ScriptTest& t) {
           // Asserted first because the next lines dereference it. A failing ASSERT in a callback
           // leaves the callback alone; the script carries on with its next frame.
           ASSERT_NE(t.Object<A>()->GetReturnData(), nullptr);
           EXPECT_TRUE(t.Object<A>()->GetReturnData()->IsReturnFrom<Popup>());
           EXPECT_FALSE(t.Object<A>()->GetReturnData()->IsReturnFrom<SubPopup>());
           EXPECT_FALSE(t.Object<A>()->Paused());
       }},
      {nullptr, "A", {}}}},

    // The animated top's exit ends before the new state initialises, with
    // its input held off throughout; the waiting push goes back to the front
    // of the queue with only pushMethod = AddOnTop.
    {"ReplaceAllWithAnAnimatedTop",
     [](ScriptTest& t) { t.Def<A>().animationsData._exitAnimations = {Anim("out", 2)}; },
     {{Push(TA), "A", kAEnter},
      {Push(TB), "A", {"A.OnStarted", "anim out run", "A.OnExitAnimationsStarted"},
       [](ScriptTest& t) {
           EXPECT_FALSE(t.Object<A>()->InputEnabled());
           EXPECT_TRUE(t.Manager()->Busy());
           // A local copy, so the reference taken to the front command's options stays valid for
           // the checks below.
           const auto queue = M::WaitingQueue();
           ASSERT_EQ(queue.size(), 1u);
           const PushOptions& o = *queue.front().pushOptions;
           // B was pushed without options and replaces the stack. By now that replacing is under
           // way as A's exit, so what is left for the waiting command is to put B on top once A is
           // gone.
           EXPECT_EQ(o.pushMethod, StatePushMethod::AddOnTop);
           EXPECT_FALSE(o.fastPush.has_value());
           EXPECT_FALSE(o.fastPop.has_value());
           EXPECT_FALSE(o.currentDetach.has_value());
           EXPECT_EQ(queue.front().gameState.Get(), t.Object<B>()) << "the instance travels with it";
       }},
      {nullptr, "A", {}, [](ScriptTest& t) { EXPECT_FALSE(t.Object<A>()->InputEnabled()); }},
      {nullptr, "B", {"A.OnCleanUp", "B.OnPreInit", "B.OnInit", "B.OnEnterAnimationsFinished"},
       [](ScriptTest& t) { EXPECT_FALSE(t.Manager()->Busy()); }}}},

    {"ReplaceLastReplacesOnlyTheTop",
     nullptr,
     {{Push(TA), "A", kAEnter},
      {Push(TP), "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                             "Popup.OnEnterAnimationsFinished"}},
      {[](ScriptTest&) { M::PushState(TC, With(StatePushMethod::ReplaceLast)); }, "A C",
       {"Popup.OnStarted", "Popup.OnExitAnimationsStarted", "Popup.OnCleanUp", "A.OnResume<Popup", "C.OnPreInit",
        "C.OnInit", "C.OnEnterAnimationsFinished"}}}},

    // No exit animations, no resume; the history record is the top's.
    {"ExactPopBelowTheTop",
     nullptr,
     {{Push(TA), "A", kAEnter},
      {Push(TP), "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                             "Popup.OnEnterAnimationsFinished"}},
      {Push(TP2), "A Popup Popup2", {"Popup.OnStarted", "Popup.OnPause", "Popup2.OnPreInit", "Popup2.OnInit",
                                      "Popup2.OnEnterAnimationsFinished"}},
      {[](ScriptTest& t) {
           // Given to Popup just before its pop, so that a manager that ran it would be noticed:
           // the journal would hold "anim never run" and Popup would still be stacked after this
           // frame.
           t.Def<Popup>().animationsData._exitAnimations = {Anim("never", 99)};
           // Names an instance rather than the top. The pop is queued like any other command,
           // which is why Popup2.OnStarted comes before Popup's exit hooks.
           M::PopExactState(t.Object<Popup>());
       },
       "A Popup2", {"Popup2.OnStarted", "Popup.OnExitAnimationsStarted", "Popup.OnCleanUp"},
       [](ScriptTest& t) {
           ASSERT_FALSE(t.Manager()->StatesHistory().empty());
           EXPECT_EQ(t.Manager()->StatesHistory().back().stateType, &Popup2::StaticType());
           // Popup2 still covers A, so taking out the state between them must not wake A.
           EXPECT_TRUE(t.Object<A>()->Paused());
       }}}},

    {"PopMeTwice",
     nullptr,
     {{Push(TA, TP), "A", kAEnter},
      {[](ScriptTest& t) {
           // A is the top at this point, with Popup still waiting in the queue. The refusal comes
           // from the way A was pushed, not from its place in the stack, and it logs the error
           // listed below.
           EXPECT_FALSE(t.Object<A>()->PopMe()) << "A is not pushed on top";
       },
       "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit", "Popup.OnEnterAnimationsFinished"}},
      {[](ScriptTest& t) {
           // PopMe queues the pop rather than running it, so Popup is still stacked for the second
           // call. The queue size of 1 shows that the refused call added nothing.
           EXPECT_TRUE(t.Object<Popup>()->PopMe());
           EXPECT_FALSE(t.Object<Popup>()->PopMe()) << "its pop is already queued";
           EXPECT_EQ(M::WaitingQueue().size(), 1u);
       },
       "A", {"Popup.OnStarted", "Popup.OnExitAnimationsStarted", "Popup.OnCleanUp", "A.OnResume<Popup"}}},
     {{Engine::LogLevel::Error, "GameState: Only states with push method 'AddOnTop' can Pop self"}}},

    {"PushQueuedWhileAnExitRunsWaitsForIt",
     [](ScriptTest& t) { t.Def<A>().animationsData._exitAnimations = {Anim("out", 3)}; },
     {{Push(TA), "A", kAEnter},
      {Push(TB), "A", {"A.OnStarted", "anim out run", "A.OnExitAnimationsStarted"}},
      {Push(TC), "A", {}, [](ScriptTest&) { EXPECT_EQ(M::WaitingQueue().size(), 2u); }},
      {nullptr, "A", {}},
      {nullptr, "B", {"A.OnCleanUp", "B.OnPreInit", "B.OnInit", "B.OnEnterAnimationsFinished"}},
      {nullptr, "C", {"B.OnStarted", "B.OnExitAnimationsStarted", "B.OnCleanUp", "C.OnPreInit", "C.OnInit",
                      "C.OnEnterAnimationsFinished"}}}},

    // D detaches: it leaves the stack at once and exits on the side; pushed
    // again, its exit is cut off and it initialises afresh (no second OnPreInit).
    {"DetachedExitThenTheSameStatePushedAgain",
     [](ScriptTest& t) { t.Def<D>().animationsData._exitAnimations = {Anim("out", 10)}; },
     {{Push(TD), "D", {"D.OnPreInit", "D.OnInit", "D.OnEnterAnimationsFinished"}},
      {Push(TA), "A", {"D.OnStarted", "anim out run", "D.OnExitAnimationsStarted", "A.OnPreInit", "A.OnInit",
                       "A.OnEnterAnimationsFinished"},
       [](ScriptTest& t) {
           EXPECT_FALSE(t.Manager()->Busy()) << "a detached exit does not hold the queue";
           EXPECT_EQ(t.Manager()->DetachedWithExitAnimationStates().size(), 1u);
       }},
      {Push(TD), "D", {"A.OnStarted", "D.OnCleanUp", "A.OnExitAnimationsStarted", "A.OnCleanUp", "D.OnInit",
                       "D.OnEnterAnimationsFinished"},
       [](ScriptTest& t) {
           // D's clean-up comes before A begins to leave, so the instance is free again by the
           // time it is initialised anew. Left alone, its 10-frame exit would have run well past
           // this frame.
           EXPECT_TRUE(t.Manager()->DetachedWithExitAnimationStates().empty());
           EXPECT_GE(t.Object<D>()->forcedUpdates, 1) << "the detached exit got the forced update";
       }}}},

    {"FastPushFinishesTheEnterInThePushFrame",
     [](ScriptTest& t) { t.Def<A>().animationsData._enterAnimations = {Anim("in", 5)}; },
     {{[](ScriptTest&) { M::PushState(TA, Fast()); }, "A", kAEnter,
       [](ScriptTest& t) { EXPECT_TRUE(t.Object<A>()->InputEnabled()); }}}},

    {"ClearAllMidExitThenAPushIsProcessed",
     [](ScriptTest& t) { t.Def<A>().animationsData._exitAnimations = {Anim("out", 50)}; },
     {{Push(TA), "A", kAEnter},
      {Push(TB), "A", {"A.OnStarted", "anim out run", "A.OnExitAnimationsStarted"}},
      {[](ScriptTest&) {
           // ClearAll works at once when called between frames: it cuts off A's 50-frame exit,
           // cleans A up and drops the waiting push of B. The push of C has to follow it, or C
           // would be dropped along with B.
           M::ClearAll();
           M::PushState(TC);
       },
       "C", {"A.OnExitAnimationsStarted", "A.OnCleanUp", "C.OnPreInit", "C.OnInit", "C.OnEnterAnimationsFinished"},
       [](ScriptTest& t) { EXPECT_EQ(t.Manager()->NumOutAnimations(), 0); }},
      {nullptr, "C", {"C.OnStarted"}}}},

    // One exit run; the lower two leave at once; the stack empties when the
    // exit ends; a later push goes through.
    {"PopAllSlowOverThreeStatesWithAnAnimatedTop",
     [](ScriptTest& t) { t.Def<Popup2>().animationsData._exitAnimations = {Anim("out", 2)}; },
     {{Push(TA), "A", kAEnter},
      {Push(TP), "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                             "Popup.OnEnterAnimationsFinished"}},
      {Push(TP2), "A Popup Popup2", {"Popup.OnStarted", "Popup.OnPause", "Popup2.OnPreInit", "Popup2.OnInit",
                                      "Popup2.OnEnterAnimationsFinished"}},
      {[](ScriptTest&) { M::PopAll(false); }, "Popup2",
       {"anim out run", "Popup2.OnExitAnimationsStarted", "Popup.OnExitAnimationsStarted", "Popup.OnCleanUp",
        "A.OnResume<Popup", "A.OnExitAnimationsStarted", "A.OnCleanUp", "Popup2.OnStarted"}},
      {nullptr, "", {"Popup2.OnCleanUp"}, [](ScriptTest& t) { EXPECT_EQ(t.Manager()->NumOutAnimations(), 0); }},
      {Push(TB), "B", {"B.OnPreInit", "B.OnInit", "B.OnEnterAnimationsFinished"}}}},

    // The two lower states leave at once; the top finishes its exit before
    // the new state is pushed.
    {"ReplaceAllOverThreeWithAnAnimatedTop",
     [](ScriptTest& t) { t.Def<Popup2>().animationsData._exitAnimations = {Anim("out", 2)}; },
     {{Push(TA), "A", kAEnter},
      {Push(TP), "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                             "Popup.OnEnterAnimationsFinished"}},
      {Push(TP2), "A Popup Popup2", {"Popup.OnStarted", "Popup.OnPause", "Popup2.OnPreInit", "Popup2.OnInit",
                                      "Popup2.OnEnterAnimationsFinished"}},
      {Push(TB), "Popup2",
       {"Popup2.OnStarted", "anim out run", "Popup2.OnExitAnimationsStarted", "Popup.OnExitAnimationsStarted",
        "Popup.OnCleanUp", "A.OnResume<Popup", "A.OnExitAnimationsStarted", "A.OnCleanUp"}},
      {nullptr, "Popup2", {}},
      {nullptr, "B", {"Popup2.OnCleanUp", "B.OnPreInit", "B.OnInit", "B.OnEnterAnimationsFinished"}}}},

    {"ClearAllFromOnEnterAnimationsFinished",
     [](ScriptTest&) {
         // The script hook is called from inside the state's own hook, so ClearAll arrives while
         // the manager is still handling A's push. B, queued in the same action, must be dropped;
         // the empty second frame shows that it does not turn up late.
         HookScript() = [](const std::string& state, const std::string& hook) {
             if (state == "A" && hook == "OnEnterAnimationsFinished") M::ClearAll();
         };
     },
     {{Push(TA, TB), "", {"A.OnPreInit", "A.OnInit", "A.OnEnterAnimationsFinished", "A.OnExitAnimationsStarted",
                          "A.OnCleanUp"}},
      {nullptr, "", {}}}},

    // The same while the enter is still running: ClearAll completes it, and
    // the hook's own ClearAll waits instead of recursing.
    {"ClearAllWhileEnteringWithClearAllInTheFinishHook",
     [](ScriptTest& t) {
         // Long enough that the enter is still running when the second frame's action calls
         // ClearAll. The missing A.OnStarted in that frame shows that the clearing is done before
         // the frame begins.
         t.Def<A>().animationsData._enterAnimations = {Anim("in", 20)};
         HookScript() = [](const std::string& state, const std::string& hook) {
             // Reached from within the outer ClearAll, which finishes the enter first. A single
             // exit and a single clean-up in the expected hooks show that the nested call does not
             // take A down twice.
             if (state == "A" && hook == "OnEnterAnimationsFinished") M::ClearAll();
         };
     },
     {{Push(TA), "A", {"A.OnPreInit", "A.OnInit", "anim in run"}},
      {[](ScriptTest&) { M::ClearAll(); }, "", {"A.OnEnterAnimationsFinished", "A.OnExitAnimationsStarted",
                                                 "A.OnCleanUp"}}}},

    {"ClearAllFromTheTopsStateUpdateWithTwoBelowAndADetachedExit",
     [](ScriptTest& t) { t.Def<D>().animationsData._exitAnimations = {Anim("out", 50)}; },
     {{Push(TD), "D", {"D.OnPreInit", "D.OnInit", "D.OnEnterAnimationsFinished"}},
      {Push(TA), "A", {"D.OnStarted", "anim out run", "D.OnExitAnimationsStarted", "A.OnPreInit", "A.OnInit",
                       "A.OnEnterAnimationsFinished"}},
      {Push(TP), "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                             "Popup.OnEnterAnimationsFinished"}},
      {[](ScriptTest&) {
           // Queued here and entered in this frame, but Popup2 gets its first StateUpdate one
           // frame later, after OnStarted. That is why the stack is still full in this row and
           // empty in the next.
           M::PushState(TP2);
           HookScript() = [](const std::string& state, const std::string& hook) {
               // StateUpdate reaches the script hook but is not written to the journal, so the
               // expected hooks do not list it.
               if (state == "Popup2" && hook == "StateUpdate") {
                   HookScript() = nullptr;
                   // The stack is unwound from the top: each state below is resumed before it
                   // exits in turn, and the detached D is cleaned up last.
                   M::ClearAll();
               }
           };
       },
       "A Popup Popup2", {"Popup.OnStarted", "Popup.OnPause", "Popup2.OnPreInit", "Popup2.OnInit",
                          "Popup2.OnEnterAnimationsFinished"}},
      {nullptr, "", {"Popup2.OnStarted", "Popup2.OnExitAnimationsStarted", "Popup2.OnCleanUp", "Popup.OnResume<Popup2",
                     "Popup.OnExitAnimationsStarted", "Popup.OnCleanUp", "A.OnResume<Popup", "A.OnExitAnimationsStarted",
                     "A.OnCleanUp", "D.OnCleanUp"},
       [](ScriptTest& t) {
           EXPECT_TRUE(t.Manager()->DetachedWithExitAnimationStates().empty());
           EXPECT_GE(t.Object<A>()->forcedUpdates, 1) << "the states below still got their forced update";
       }}}},

    {"ClearAllFromInsideOnInit",
     [](ScriptTest&) {
         HookScript() = [](const std::string& state, const std::string& hook) {
             // At this moment A is only half entered. Its enter is completed before it leaves, so
             // OnEnterAnimationsFinished still comes between OnInit and the exit hooks, and the
             // queued B is dropped.
             if (state == "A" && hook == "OnInit") M::ClearAll();
         };
     },
     {{Push(TA, TB), "", {"A.OnPreInit", "A.OnInit", "A.OnEnterAnimationsFinished", "A.OnExitAnimationsStarted",
                          "A.OnCleanUp"},
       [](ScriptTest&) { EXPECT_TRUE(M::WaitingQueue().empty()); }},
      {nullptr, "", {}}}},

    {"PreStartPushesAndPops",
     nullptr,
     {{nullptr, "A", {"A.OnPreInit", "A.OnInit", "A.initialized-callback", "A.OnEnterAnimationsFinished"}},
      {nullptr, "A Popup", {"A.OnStarted", "A.OnPause", "Popup.OnPreInit", "Popup.OnInit",
                            "Popup.OnEnterAnimationsFinished"}}},
     {},
     [](ScriptTest&) {
         // Kept as the first start-up command. With nothing stacked it has no visible effect and
         // uses up no frame, since A enters in frame 1.
         M::PopState();
         // Before the manager exists a push returns false although it is kept and carried out
         // later, so false does not mean refused here.
         EXPECT_FALSE(M::PushState<A>([](const GameStateInfo<A>& info) {
             // The callback runs after OnInit and before OnEnterAnimationsFinished, with the
             // instance already in place.
             ASSERT_NE(info.State(), nullptr);
             Journal().push_back("A.initialized-callback");
         }));
         EXPECT_FALSE(M::PushState(TP));
         // A pop carries no state type, so the query gives null even though two pushes wait behind
         // it.
         EXPECT_EQ(M::NextQueuedStateType(), nullptr) << "the first start-up command is the pop";
     }},
};

// Plays one script: start-up commands, manager, setup, then the frames. Setup comes after
// StartManager because it changes the definitions and hooks of a running manager, and still before
// the first command of the frames.
TEST_P(ScriptTest, Runs) {
    const Script& script = GetParam();
    if (script.beforeManager) script.beforeManager(*this);
    StartManager();
    if (script.setup) script.setup(*this);
    bool expectsError = false;
    for (const auto& [level, text] : script.logs) {
        // Errors have to be announced before the frames that cause them. Warnings need no
        // announcement and are looked up at the end.
        if (level == Engine::LogLevel::Error) {
            ExpectError(text);
            expectsError = true;
        }
    }
    (void)expectsError;
    for (std::size_t i = 0; i < script.frames.size(); ++i) {
        const Frame& frame = script.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        if (frame.act) frame.act(*this);
        Step();
        // A plain expectation, so that a mismatch does not stop the script and the later frames
        // are reported as well.
        EXPECT_EQ(StackText(), frame.stack);
        // The whole list is compared, so a missing, extra or reordered hook fails. Taking the
        // journal each frame keeps one frame's hooks out of the next comparison.
        EXPECT_EQ(TakeJournal(), frame.hooks);
        if (frame.check) frame.check(*this);
    }
    for (const auto& [level, text] : script.logs) EXPECT_TRUE(log.Has(level, text)) << text;
}

// The script name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Framework::States::Testing
