/*
 * Tests pooled records, the polling cursor, and the choice between a state's own animations and
 * shared templates. A fake animation with a set number of routine steps drives the record protocol
 * and writes its runs and undos to a log. The record tests need a live, active state object, which
 * the fixture provides. The data tests need no scene and compare pointers to see which list was
 * chosen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "states/GameStateBase.h"
#include "states/animations/StateAnimationState.h"
#include "states/animations/StateAnimationsData.h"

namespace Framework::States::Animations {
namespace {

// Finishes after `frames` routine steps (0: inside Run); counts its runs.
class FakeAnimation : public Engine::Typed, public IStateAnimation {
    SA_TYPE(FakeAnimation, "Framework.States.Tests.FakeAnimation", Engine::Typed, IStateAnimation)

public:
    FakeAnimation() = default;
    FakeAnimation(std::string n, bool parallel, int f) : name(std::move(n)), paralleled(parallel), frames(f) {}

    std::string name;
    bool paralleled = false;
    int frames = 0;
    // Shared, so a test can point several fakes at one log and read the order of their runs, and
    // so an undo action keeps the log alive.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    void Run(GameStateBase* gameState, StateAnimationState* record) override {
        record->initialized = true;
        log->push_back("run " + name);
        // Finishes inside Run, with no routine and no undo, so CleanUp logs nothing for this case.
        if (frames == 0) {
            record->finished = true;
            return;
        }
        // Set before the routine is started: when the start fails, the run is finished at once,
        // yet CleanUp still finds an undo to call.
        record->finalizeAction = [log = log, n = name] { log->push_back("undo " + n); };
        record->StartUpdateRoutine(Steps(record, frames, gameState));
    }
    void CleanUp(StateAnimationState* record) override {
        // This class implements the interface directly instead of deriving from
        // StateAnimationBase, so it repeats the steps of CleanUpRecord: flags, routine, undo, and
        // release last.
        record->finished = true;
        record->initialized = false;
        record->StopRoutine();
        if (record->finalizeAction) record->finalizeAction();
        record->Dispose();
    }
    StateAnimationState* GetAnimationState(GameStateBase* gameState) override {
        return StateAnimationState::Get(gameState, this);
    }
    bool RunParalleled() const override { return paralleled; }

    SA_JSON_FIELDS(FakeAnimation, name, paralleled, frames)

private:
    static Engine::Routine Steps(StateAnimationState* record, int frames, GameStateBase*) {
        // Suspends `frames` times and reports on the resume after that. With 2 it yields twice and
        // `finished` turns true on the second resume.
        for (int i = 0; i < frames; ++i) co_yield Engine::Next{};
        record->finished = true;
    }
};

// Lets the fake be created from its type name in JSON, which AnimationEntriesReadWithTheirType
// relies on.
SA_JSON_POLYMORPHIC(FakeAnimation);

class StateAnimationStateTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = Engine::SceneObject::Create("State");
        state = object->AddComponent<GameStateBase>();
        object->SetActive(true);  // the state deactivates its object when it awakes
    }
    Engine::SceneObject* object = nullptr;
    GameStateBase* state = nullptr;
};

TEST_F(StateAnimationStateTest, PooledRecordStartsFreshAndWarmRunsMakeNoRecords) {
    FakeAnimation animation("a", false, 1);
    StateAnimationState* first = animation.GetAnimationState(state);
    // Dirties the record, so the checks below prove that Get resets it and does not just find it
    // clean.
    first->finished = true;
    first->finalizeAction = [] {};
    animation.CleanUp(first);
    // Counted after the first CleanUp. The pool is shared by the whole process, so only
    // differences from this point mean something, not absolute numbers.
    const std::size_t created = StateAnimationState::CreatedCount();
    const std::size_t pooled = StateAnimationState::PoolSize();

    StateAnimationState* again = animation.GetAnimationState(state);
    EXPECT_EQ(again, first) << "the pool hands back the last record returned";
    EXPECT_FALSE(again->finished);
    EXPECT_TRUE(again->initialized);
    EXPECT_FALSE(again->finalizeAction);
    EXPECT_TRUE(again->UpdateRoutine().IsEmpty());
    EXPECT_EQ(again->gameState.Get(), state);
    EXPECT_EQ(again->animation, &animation);
    animation.CleanUp(again);
    // Taking one record and returning it leaves both counts unchanged: the free record was reused
    // and none was made.
    EXPECT_EQ(StateAnimationState::CreatedCount(), created);
    EXPECT_EQ(StateAnimationState::PoolSize(), pooled);
}

TEST_F(StateAnimationStateTest, RoutineOnAnInactiveStateCannotStartAndFinishesAtOnce) {
    FakeAnimation animation("a", true, 3);
    // Deactivated before Run, so CanStartRoutine answers false and StartUpdateRoutine marks the
    // run finished although 3 steps were asked for.
    object->SetActive(false);
    StateAnimationState* record = animation.GetAnimationState(state);
    animation.Run(state, record);
    EXPECT_TRUE(record->finished) << "a run that can never report finishes at once";
    EXPECT_TRUE(record->UpdateRoutine().IsEmpty());
    animation.CleanUp(record);  // StopRoutine on an inactive owner only forgets
    EXPECT_EQ(*animation.log, (std::vector<std::string>{"run a", "undo a"}));
}

TEST_F(StateAnimationStateTest, DeactivatingTheStateStopsTheRoutine) {
    FakeAnimation animation("a", true, 5);
    StateAnimationState* record = animation.GetAnimationState(state);
    animation.Run(state, record);
    ASSERT_TRUE(record->UpdateRoutine().IsRunning());
    object->SetActive(false);
    // The record still holds its handle here; the routine behind it ended with the deactivation,
    // and CleanUp then only drops the handle.
    EXPECT_FALSE(record->UpdateRoutine().IsRunning());
    animation.CleanUp(record);
}

// Two parallel and two sequential records: both parallel ones and the first
// sequential one run in the first poll, the second sequential one only once
// the first has finished (a frame after its routine ends).
TEST_F(StateAnimationStateTest, CursorStartsSequentialRecordsInTurn) {
    FakeAnimation p1("p1", true, 4), s1("s1", false, 2), p2("p2", true, 1), s2("s2", false, 0);
    auto log = std::make_shared<std::vector<std::string>>();
    for (FakeAnimation* a : {&p1, &s1, &p2, &s2}) a->log = log;
    std::vector<StateAnimationState*> records;
    for (FakeAnimation* a : {&p1, &s1, &p2, &s2}) {
        StateAnimationState* r = a->GetAnimationState(state);
        // Does the part that comes before polling: parallel records are Run at once, while
        // sequential ones lose the `initialized` mark that Get gave them, so that Poll runs them
        // in turn.
        if (a->RunParalleled()) a->Run(state, r);
        else r->initialized = false;
        records.push_back(r);
    }
    AnimationsCursor cursor;
    struct Frame {
        std::size_t complete;
        std::size_t current;
        std::vector<std::string> log;
    };
    // One row per poll, with a frame stepped in between. Poll 0 passes p1 and runs s1, leaving the
    // cursor at 1. After two steps s1 is finished, so poll 2 moves the cursor over s1 and p2, runs
    // s2, which ends inside Run, and stops at 4 with s1, p2 and s2 complete. p1 needs four steps
    // and completes in poll 4.
    const Frame expected[] = {
        {0, 1, {"run p1", "run p2", "run s1"}},
        {1, 1, {"run p1", "run p2", "run s1"}},                   // p2 done; s1 still running
        {3, 4, {"run p1", "run p2", "run s1", "run s2"}},  // s1 done; s2 runs and finishes in the same poll
        {3, 4, {"run p1", "run p2", "run s1", "run s2"}},
        {4, 4, {"run p1", "run p2", "run s1", "run s2"}},
    };
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        const std::size_t complete = cursor.Poll(state, records);
        SCOPED_TRACE("poll " + std::to_string(f));
        EXPECT_EQ(complete, expected[f].complete);
        EXPECT_EQ(cursor.Current(), expected[f].current);
        // The log is cumulative, so an unchanged row also proves that nothing was run twice.
        EXPECT_EQ(*log, expected[f].log);
        Step();
    }
    // Done while the fakes are still in scope, because the records point to them.
    for (StateAnimationState* r : records) r->animation->CleanUp(r);
}

TEST(StateAnimationsDataTest, TemplatesDecideListsAndFlagsAndMissingIdsFallBack) {
    auto own = std::make_shared<FakeAnimation>("own", false, 0);
    auto shared = std::make_shared<FakeAnimation>("shared", false, 0);
    StateAnimationsTemplates templates;
    GameStateAnimationTemplate t;
    t.id = 7;
    // Both flags are the opposite of the state's own values set in the loop, so reading from the
    // wrong source fails a check.
    t.disableInputWhileAnimation = false;
    t.blockRaycastsWhileAnimation = true;
    t.animations = {shared};
    templates.templates.push_back(t);
    // Differs from the first only in the disable-input flag. The expected false for id 7 therefore
    // shows that the first entry answered.
    GameStateAnimationTemplate repeat = t;  // a repeated id: the first one wins
    repeat.disableInputWhileAnimation = true;
    templates.templates.push_back(repeat);

    struct Case {
        const char* what;
        bool useTemplate;
        int id;
        bool expectShared;
    };
    const Case cases[] = {{"template used and found", true, 7, true},
                          {"template used, id unknown", true, 99, false},
                          {"template not used", false, 7, false}};
    for (const Case& c : cases) {
        // New data for each case, but the same templates object, so the id map built by an early
        // look-up serves the later cases.
        StateAnimationsData data;
        data._enterAnimations = {own};
        data._exitAnimations = {own};
        data._disableInputWhileEnterAnimation = true;
        data._disableInputWhileExitAnimation = true;
        data._blockRaycastsWhileExitAnimation = false;
        data._useEnterAnimationsTemplate = data._useExitAnimationsTemplate = c.useTemplate;
        data._enterAnimationsTemplate = data._exitAnimationsTemplate = c.id;
        const auto* expected = c.expectShared ? shared.get() : own.get();
        EXPECT_EQ(data.GetEnterAnimations(templates).at(0).get(), expected) << c.what;
        EXPECT_EQ(data.GetExitAnimations(templates).at(0).get(), expected) << c.what;
        // With template 7 the answer is the template's false; with the unknown id 99 or no
        // template it is the state's own true.
        EXPECT_EQ(data.GetDisableInputWhileEnterAnimation(templates), !c.expectShared) << c.what;
        EXPECT_EQ(data.GetDisableInputWhileExitAnimation(templates), !c.expectShared) << c.what;
        EXPECT_EQ(data.GetBlockRaycastsWhileExitAnimation(templates), c.expectShared) << c.what;
    }
    // The id map is built once: a template added later is not found.
    GameStateAnimationTemplate late;
    // The look-ups in the loop have already built the map, so adding id 8 to the list now does not
    // reach it.
    late.id = 8;
    templates.templates.push_back(late);
    EXPECT_EQ(templates.GetTemplateByID(8), nullptr);
    EXPECT_EQ(templates.GetTemplateByID(7), templates.GetTemplateByID(7));
}

TEST(StateAnimationsDataTest, AnimationEntriesReadWithTheirType) {
    StateAnimationsData data;
    const auto result = Engine::Json::ReadOver(
        R"({"_useExitAnimationsTemplate":true,"_exitAnimationsTemplate":3,
            "_enterAnimations":[{"$type":"Framework.States.Tests.FakeAnimation","name":"in","paralleled":true,"frames":2}]})",
        data);
    ASSERT_FALSE(result.Failed()) << result.error;
    ASSERT_EQ(data._enterAnimations.size(), 1u);
    // The list holds interface pointers; the cast succeeds only if the reader created the class
    // named by "$type".
    auto* fake = dynamic_cast<FakeAnimation*>(data._enterAnimations[0].get());
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->name, "in");
    EXPECT_TRUE(fake->RunParalleled());
    EXPECT_TRUE(data.UseExitAnimationsTemplate());
    EXPECT_EQ(data.ExitAnimationsTemplateID(), 3);
}

}  // namespace
}  // namespace Framework::States::Animations
