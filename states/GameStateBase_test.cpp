/*
 * Drives states through their life cycle, mostly by pushing and popping through the manager and
 * stepping frames, and compares the hooks that ran with an expected list. Hooks and callbacks
 * append their names to one shared journal, so a test takes the journal just before the part it
 * measures; entries left over would show up in the next comparison. Cases that need the stack call
 * StartManager first, while those on a lone menu object call its entry points directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "states/testing/FakeStates.h"

namespace Framework::States::Testing {
namespace {

using V = std::vector<std::string>;

// Hears the state's init and exit from a child object.
class Receiver : public Engine::Behaviour, public IGameStateEventReceiver {
    SA_COMPONENT(Receiver, "Framework.States.Tests.Receiver", Engine::Behaviour, IGameStateEventReceiver)

public:
    void GameStateOnInit() override { Journal().push_back("receiver.GameStateOnInit"); }
    void GameStateOnStartExiting() override { Journal().push_back("receiver.GameStateOnStartExiting"); }
};

// Counts input hooks; a UI state when on a rect object.
class Menu : public GameStateMenuBase {
    SA_COMPONENT(Menu, "Framework.States.Tests.Menu", GameStateMenuBase)

public:
    Menu() = default;
    // The counter is left out of the copy, so a copied menu starts again from 0.
    Menu(const Menu& other) : GameStateMenuBase(other) {}
    int inputs = 0;

protected:
    void StateUpdateInput() override { ++inputs; }
};

class GameStateBaseTest : public StatesFixture {};

// Two rounds on the same objects tell work done once per object from work done on each push: the
// OnPreInit entries are expected in round 0 only.
TEST_F(GameStateBaseTest, InitRunsItsStepsInOrderAndPreInitOnlyOnce) {
    StartManager();
    A* a = Object<A>();
    a->_raiseOnInitEventToChildren = true;
    a->_raiseOnStartExitingEventToChildren = true;
    Engine::SceneObject* child = Engine::SceneObject::Create("Child", a->GetTransform());
    child->AddComponent<Receiver>();
    // Added once, outside the loop: handlers stay on the object between pushes, so adding them in
    // each round would journal them twice in round 1.
    a->_onInit.Add(+[] { Journal().push_back("A._onInit"); });
    a->_onCleanup.Add(+[] { Journal().push_back("A._onCleanup"); });
    // A sibling placed after A: init moves A last (drawn last).
    Engine::SceneObject* later = Engine::SceneObject::Create("Later");
    (void)later;

    for (int push = 0; push < 2; ++push) {
        SCOPED_TRACE(push);
        GameStateManager::PushState<A>([](const GameStateInfo<A>& info) {
            EXPECT_TRUE(info.State()->GetSceneObject()->ActiveSelf()) << "activated before the hooks";
            Journal().push_back("A.handle-init");
        });
        Step();
        V expected = {"A.OnInit", "receiver.GameStateOnInit", "A._onInit", "A.handle-init",
                      "A.OnEnterAnimationsFinished"};
        if (push == 0) expected.insert(expected.begin(), "A.OnPreInit");
        EXPECT_EQ(TakeJournal(), expected);
        // Sibling indexes start at 0, so the last root object has index RootCount() - 1.
        EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), Engine::SceneManager::ActiveScene()->RootCount() - 1);
        GameStateManager::PushState(&B::StaticType());
        Step();
        // A.OnStarted comes first because A was initialised in the late update of the earlier
        // step, after that frame's Update; its first Update is the one in this step.
        V leaving = {"A.OnStarted", "receiver.GameStateOnStartExiting", "A.OnExitAnimationsStarted", "A._onCleanup",
                     "A.OnCleanUp", "B.OnInit", "B.OnEnterAnimationsFinished"};
        // The list has seven entries, so end() - 2 is B.OnInit, and B.OnPreInit lands just ahead
        // of it.
        if (push == 0) leaving.insert(leaving.end() - 2, "B.OnPreInit");
        EXPECT_EQ(TakeJournal(), leaving);
        EXPECT_FALSE(a->Initialized());
        EXPECT_FALSE(a->GetSceneObject()->ActiveSelf()) << "deactivated on removal";
        // Takes B off as well, so the next round starts from an empty stack; the journal entries
        // of that exit are then thrown away.
        GameStateManager::PopAll(true);
        TakeJournal();
    }
}

TEST_F(GameStateBaseTest, CleanupFiresHandleCallbacksThenHooksThenMarksTheHandle) {
    StartManager();
    GameStateInfo<A> handle(nullptr);
    GameStateManager::PushState<A>([&](const GameStateInfo<A>& info) {
        handle = info;
        // Handles copied from info share its record, so a handler added through this copy fires
        // when the manager's own handle does.
        handle.AddOnCleanUpHandler([](const GameStateInfo<A>& h) {
            EXPECT_FALSE(h.CleanedUp()) << "marked after the callbacks";
            Journal().push_back("A.handle-cleanup");
        });
    });
    Step();
    Object<A>()->_onCleanup.Add(+[] { Journal().push_back("A._onCleanup"); });
    TakeJournal();
    // A fast PopAll outside any operation cleans up inside the call, so no frame step is needed
    // before the journal is read.
    GameStateManager::PopAll(true);
    EXPECT_EQ(TakeJournal(), (V{"A.OnExitAnimationsStarted", "A.handle-cleanup", "A._onCleanup", "A.OnCleanUp"}));
    EXPECT_TRUE(handle.CleanedUp());
    EXPECT_EQ(Object<A>()->GetReturnData(), nullptr);
}

TEST_F(GameStateBaseTest, InputCounterAndRaycastStack) {
    StartManager();
    GameStateManager::PushState(&A::StaticType());
    Step();
    A* a = Object<A>();
    struct Row {
        const char* op;
        bool inputAfter;
        int countAfter;
    };
    // The last pop finds the counter at 0 and must leave it there: if it went to -1, the push
    // after it would give 0 and not 1.
    const Row rows[] = {{"push", false, 1}, {"push", false, 2}, {"pop", false, 1},
                        {"pop", true, 0},   {"pop", true, 0},   {"push", false, 1}};
    for (const Row& r : rows) {
        if (std::string(r.op) == "push") a->PushInputDisabled();
        else a->PopInputDisabled();
        EXPECT_EQ(a->InputEnabled(), r.inputAfter) << r.op << " -> " << r.countAfter;
        EXPECT_EQ(a->InputDisabledCount(), r.countAfter);
    }
    a->PopInputDisabled();

    // The base has no raycast flag; a menu state keeps it on its canvas group.
    Engine::SceneObject* ui = Engine::SceneObject::Create("Ui", nullptr, true, /*rect=*/true);
    Menu* menu = ui->AddComponent<Menu>();
    ui->SetActive(true);
    menu->PopBlocksRaycasts();  // empty stack: unchanged
    EXPECT_TRUE(menu->BlocksRaycasts());
    // The flag goes true, false, true with the pushes, and the pops must bring back false and then
    // true, the values that each push replaced.
    menu->PushBlocksRaycasts(false);
    menu->PushBlocksRaycasts(true);
    EXPECT_TRUE(menu->BlocksRaycasts());
    menu->PopBlocksRaycasts();
    EXPECT_FALSE(menu->BlocksRaycasts());
    menu->PopBlocksRaycasts();
    EXPECT_TRUE(menu->BlocksRaycasts());
    ASSERT_NE(ui->GetComponent<Engine::CanvasGroup>(), nullptr) << "added when missing";
    menu->PushInputDisabled();
    EXPECT_FALSE(ui->GetComponent<Engine::CanvasGroup>()->interactable);
    menu->PopInputDisabled();
    EXPECT_TRUE(ui->GetComponent<Engine::CanvasGroup>()->interactable);
}

TEST_F(GameStateBaseTest, MenuStateOnANonUiObjectFailsOnItsCanvasGroup) {
    Engine::SceneObject* plain = Engine::SceneObject::Create("Plain");
    Menu* menu = plain->AddComponent<Menu>();
    try {
        menu->GetCanvasGroup();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "CanvasGroup support only UI states attached to RectTransform sceneObject's");
    }
    // For the same plain object this getter answers null where GetCanvasGroup throws.
    EXPECT_EQ(menu->rectTransform(), nullptr);
}

TEST_F(GameStateBaseTest, InputHookRunsOncePerFrame) {
    Engine::SceneObject* ui = Engine::SceneObject::Create("Ui", nullptr, true, true);
    Menu* menu = ui->AddComponent<Menu>();
    // Two calls with no frame between them, so the second must not reach the hook.
    menu->InternalStateUpdateInput();
    menu->InternalStateUpdateInput();
    EXPECT_EQ(menu->inputs, 1);
    Step();
    menu->InternalStateUpdateInput();
    EXPECT_EQ(menu->inputs, 2);
    menu->PushInputDisabled();
    // Moves to a new frame first, so the disabled input is what holds the hook back and not the
    // once-a-frame rule.
    Step();
    menu->InternalStateUpdateInput();
    EXPECT_EQ(menu->inputs, 2) << "not while input is disabled";
}

TEST_F(GameStateBaseTest, StateOnTheManagersOwnObjectIsEnabledAndDisabledAsAComponent) {
    StartManager();
    Engine::SceneObject* object = manager->GetSceneObject();
    A* onManager = object->AddComponent<A>();
    EXPECT_TRUE(object->ActiveSelf());
    // Calls init and cleanup directly, without a push, so the stack never holds this state and the
    // test has to pair the two calls itself.
    onManager->InternalInit(manager, true, nullptr);
    EXPECT_TRUE(onManager->IsEnabled());
    onManager->InternalCleanup();
    EXPECT_FALSE(onManager->IsEnabled());
    EXPECT_TRUE(object->ActiveSelf()) << "the manager's object stays active";
    TakeJournal();
}

}  // namespace
}  // namespace Framework::States::Testing
