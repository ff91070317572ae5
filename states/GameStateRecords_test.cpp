/*
 * Checks the data side of the state system: shared state handles, return data, the scene a
 * definition belongs to, scene object references, push options and the states list. The plain
 * tests build values and compare answers, while those on the fixture also run against loaded
 * scenes or a manager. The list tests take JSON or a filled list through a registered settings
 * asset into a manager, and then look at its log and definitions. In them the order matters: the
 * manager's object is created inactive, given its list, and only then activated, because start up
 * reads the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/io/Json.h"
#include "states/testing/FakeStates.h"

namespace Framework::States::Testing {
namespace {

// Reward and BigReward form a two-level chain, so a BigReward held as plain ReturnData can show
// that a request for its base class also succeeds.
class Reward : public ReturnData {
    SA_TYPE(Reward, "Framework.States.Tests.Reward", ReturnData)
};
class BigReward : public Reward {
    SA_TYPE(BigReward, "Framework.States.Tests.BigReward", Reward)
};

}  // namespace

// Placed between the two unnamed namespaces, so the macro expands in the Testing namespace itself.
// The states list test below relies on a "$type" entry being built as a FakeAnimation.
SA_JSON_POLYMORPHIC(FakeAnimation);

namespace {

class RecordsTest : public StatesFixture {};

TEST_F(RecordsTest, ConvertedHandlesShareOneRecordAndTypedCallbacksGetTheTypedHandle) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Popup", nullptr, false);
    Popup* popup = object->AddComponent<Popup>();
    GameStateInfo<Popup> typed(&Popup::StaticType());
    GameStateInfo<GameStateBase> base = typed;
    // Converting to an unrelated state type succeeds here. The mismatch shows only when the state
    // is read, where this handle gives null for a Popup.
    GameStateInfo<SubPopup> other = base;
    GameStateInfo<Popup> back = base;
    EXPECT_TRUE(back.SharesRecordWith(typed));
    std::vector<std::string> calls;
    typed.AddOnInitializeHandler([&](const GameStateInfo<Popup>& h) {
        calls.push_back(h.State() == popup ? "typed sees Popup" : "typed sees nothing");
    });
    base.AddOnCleanUpHandler([&](const GameStateInfo<GameStateBase>&) { calls.push_back("cleanup"); });
    // Set through the base handle after the conversions were made. The other handles see it
    // because they share one record and hold no state of their own.
    base.SetState(popup);
    EXPECT_EQ(back.State(), popup);
    EXPECT_EQ(other.State(), nullptr) << "a Popup is no SubPopup";
    // Invoked on a handle that registered nothing itself: the callback added through the typed
    // handle still runs, and receives a handle of its own type.
    back.InvokeInitialized();
    base.InvokeCleanedUp();
    base.SetCleanedUp(true);
    EXPECT_TRUE(typed.CleanedUp());
    EXPECT_EQ(calls, (std::vector<std::string>{"typed sees Popup", "cleanup"}));
    GameStateInfo<Popup> none(nullptr);
    // A null handle must stay null when converted, and not turn into a fresh, empty record.
    GameStateInfo<GameStateBase> stillNone = none;
    EXPECT_TRUE(stillNone == nullptr);
    Engine::DestroyImmediate(object);
    EXPECT_EQ(back.State(), nullptr) << "the instance is held weakly";
}

TEST(ReturnDataTest, CastAndIsAcceptSubclassesIsReturnFromIsExact) {
    BigReward big;
    ReturnData& data = big;
    EXPECT_NE(data.Cast<Reward>(), nullptr);
    // The overload with an out parameter deduces the wanted type from the pointer and reports
    // success as a bool, so the pointer is checked separately.
    Reward* out = nullptr;
    EXPECT_TRUE(data.Cast(out));
    EXPECT_EQ(out, &big);
    EXPECT_TRUE(data.Is<Reward>());
    EmptyReturnData empty;
    EXPECT_FALSE(static_cast<ReturnData&>(empty).Is<Reward>());
    // SubPopup derives from Popup, so this pair separates an exact type match from the subclass
    // match used by Is and Cast.
    data.SetReturnFromStateType(&SubPopup::StaticType());
    EXPECT_TRUE(data.IsReturnFrom<SubPopup>());
    EXPECT_FALSE(data.IsReturnFrom<Popup>()) << "a subclass of Popup is not a return from Popup";
}

TEST(StateDefinitionTest, ScenePathAndParentByContentAndParentType) {
    struct Case {
        StateContentType content;
        TemplateParentType parent;
        std::string path;
    };
    // The content type is decided first: a SceneObject state takes its own scene even though its
    // parent type says Scene, which would otherwise give "Scenes/Parent". The two AnyScene parents
    // name no scene and give an empty path.
    const Case cases[] = {
        {StateContentType::SceneObject, TemplateParentType::Scene, "Scenes/Own"},
        {StateContentType::Template, TemplateParentType::AnySceneRoot, ""},
        {StateContentType::Template, TemplateParentType::AnySceneParentPath, ""},
        {StateContentType::Template, TemplateParentType::Scene, "Scenes/Parent"},
        {StateContentType::ResourcesTemplate, TemplateParentType::SceneAndObjectPath, "Scenes/WithObject"},
    };
    for (const Case& c : cases) {
        StateDefinition def;
        def.contentType = c.content;
        def.templateParentType = c.parent;
        // The three references get different paths, so picking the wrong one changes the answer
        // instead of passing by chance.
        def.sceneObjectRef.scenePath = "Scenes/Own";
        def.templateParentSceneRef.scenePath = "Scenes/Parent";
        def.templateParentSceneObjectRef.scenePath = "Scenes/WithObject";
        EXPECT_EQ(def.GetScenePathWhereStateShouldPlaced(), c.path)
            << static_cast<int>(c.content) << "/" << static_cast<int>(c.parent);
    }
    StateDefinition empty;
    EXPECT_EQ(empty.GetScenePathWhereStateShouldPlaced(), "") << "no scene path: nothing loaded or counted";
    EXPECT_EQ(ScriptReference{}.TypeName(), "Empty");
}

TEST_F(RecordsTest, SceneReferencesFindObjectsInTheirSceneOrOnlyInTheActiveOne) {
    SceneObjectReference ref;
    ref.scenePath = kMainScene;
    ref.objectPath = "Popup";
    EXPECT_NE(ref.FindGo(), nullptr);
    EXPECT_EQ(ref.SceneObject(), ref.FindGo());
    // An object named "Popup" was just found in the main scene, so null here proves that a given
    // scene path limits the search to that scene.
    ref.scenePath = kOtherScene;
    EXPECT_EQ(ref.FindGo(), nullptr) << "that scene is not loaded";
    // Emptiness depends on what the reference holds, not on whether its target can be found at the
    // moment.
    EXPECT_FALSE(ref.IsEmpty());
    ref.Clear();
    EXPECT_TRUE(ref.IsEmpty());
    SceneObjectReference made = SceneObjectReference::From(Object<A>()->GetSceneObject());
    EXPECT_EQ(made.scenePath, kMainScene);
    EXPECT_EQ(made.objectPath, "A");
}

TEST_F(RecordsTest, ReusedPushOptionsCarryTheFirstPushesResolvedValues) {
    StartManager();
    auto options = std::make_shared<PushOptions>();
    GameStateManager::PushState(&A::StaticType(), options);
    // The options are shared with the caller and filled in place during the push, so the values
    // resolved for A can be read from them afterwards.
    Step();
    EXPECT_EQ(options->pushMethod, StatePushMethod::ReplaceAll);
    EXPECT_EQ(options->fastPush, false);
    EXPECT_EQ(options->currentDetach, false);
    // Popup is an AddOnTop state, but these options already say ReplaceAll.
    GameStateManager::PushState(&Popup::StaticType(), options);
    Step();
    // With fresh options Popup would be added above A. The kept ReplaceAll removes A instead, so
    // only Popup is left.
    EXPECT_EQ(StackText(), "Popup");
}

// The states list as the game ships it: record JSON with "$type" animations.
TEST_F(RecordsTest, StatesListReadsFromJsonAndAnUnknownClassIsSkippedWithItsName) {
    // The first entry sets fields of several kinds, while the second is well formed but names a
    // class that is not registered. Push method 1 is read as AddOnTop.
    const std::string text = R"({"newAnimations": true, "states": [
        {"stateScript": {"scriptType": {"_assemblyQualifiedName": "Framework.States.Tests.A, Game"}},
         "pushMethod": 1, "detachOnExit": true,
         "sceneObjectRef": {"objectPath": "A", "scenePath": "Scenes/Main"},
         "animationsData": {"_exitAnimations": [{"$type": "Framework.States.Tests.FakeStateAnimation", "name": "x", "frames": 2}]}},
        {"stateScript": {"scriptType": {"_assemblyQualifiedName": "Game.States.Gone, Game"}}}
      ],
      "animationsTemplates": {"templates": [{"id": 4, "animations": []}]}})";
    GameStatesListSO list;
    GameStatesListSO::ReadSettings(list, text, "settings/GameStatesList.json");
    ASSERT_EQ(list.loadError, "");
    // Reading keeps both entries. The unknown class is dropped later, when the manager starts and
    // registers the definitions.
    ASSERT_EQ(list.states.size(), 2u);
    EXPECT_EQ(list.states[0].StateType(), &A::StaticType());
    EXPECT_EQ(list.states[0].pushMethod, StatePushMethod::AddOnTop);
    EXPECT_TRUE(list.states[0].detachOnExit);
    ASSERT_EQ(list.states[0].animationsData._exitAnimations.size(), 1u);
    EXPECT_EQ(dynamic_cast<FakeAnimation*>(list.states[0].animationsData._exitAnimations[0].get())->frames, 2);
    EXPECT_NE(list.animationsTemplates.GetTemplateByID(4), nullptr);

    // The text is captured by value, so the factory does not depend on this function's local
    // variable whenever it is run.
    Engine::Resources::RegisterSettings("Lists/Json", [text] {
        auto asset = std::make_unique<GameStatesListSO>();
        GameStatesListSO::ReadSettings(*asset, text, "settings/GameStatesList.json");
        return std::unique_ptr<Engine::SettingsAsset>(asset.release());
    });
    Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
    manager = object->AddComponent<GameStateManagerEngine>();
    manager->SetStatesListAsset(Engine::Resources::Load<GameStatesListSO>("Lists/Json"));
    object->SetActive(true);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "[GameStateManager] State class 'Game.States.Gone, Game' of the states list is not a registered "
                        "game state; its definition is skipped"));
    // Skipping the bad entry must not cost the good one its registration.
    EXPECT_NE(manager->FindDefinition(&A::StaticType()), nullptr);
}

TEST_F(RecordsTest, StatesListThatDoesNotReadStopsStartUpNamingTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* part;
    };
    // Three ways to fail: text that ends too early, a value of the wrong kind, and an unknown
    // "$type". The first can only be tied to the file, while the other two must also name the
    // exact element.
    const Case cases[] = {
        {"{\"states\": [", "settings/GameStatesList.json"},
        {R"({"states": [{"pushMethod": "top"}]})", "states[0].pushMethod"},
        {R"({"states": [{"animationsData": {"_enterAnimations": [{"$type": "No.Such.Animation"}]}}]})",
         "states[0].animationsData._enterAnimations[0]"},
    };
    for (const Case& c : cases) {
        GameStatesListSO list;
        GameStatesListSO::ReadSettings(list, c.text, "settings/GameStatesList.json");
        EXPECT_NE(list.loadError.find("Cannot read settings/GameStatesList.json"), std::string::npos) << list.loadError;
        EXPECT_NE(list.loadError.find(c.part), std::string::npos) << list.loadError;
        // A failed read leaves no states behind, so a half-read list cannot be taken for a short
        // one.
        EXPECT_TRUE(list.states.empty());
    }
    // The start up below logs an error on purpose, so errors are allowed before the object is
    // activated.
    AllowErrors();
    Engine::Resources::RegisterSettings("Lists/Broken", [] {
        auto asset = std::make_unique<GameStatesListSO>();
        GameStatesListSO::ReadSettings(*asset, R"({"states": [{"pushMethod": "top"}]})", "settings/GameStatesList.json");
        return std::unique_ptr<Engine::SettingsAsset>(asset.release());
    });
    Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
    manager = object->AddComponent<GameStateManagerEngine>();
    manager->SetStatesListAsset(Engine::Resources::Load<GameStatesListSO>("Lists/Broken"));
    object->SetActive(true);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error, "[GameStateManager] Cannot read settings/GameStatesList.json"));
    EXPECT_THROW(GameStateManager::PushState(&A::StaticType()), Engine::InvalidOperationError)
        << "no state is registered from a list that did not read";
}

TEST_F(RecordsTest, DuplicateRegistrationFailsStartUp) {
    AllowErrors();
    Engine::Resources::RegisterSettings("Lists/Twice", [] {
        auto asset = std::make_unique<GameStatesListSO>();
        Fill(*asset);
        // Repeats the first definition, which registers the same class twice. Appending a vector's
        // own element is valid even if the vector has to grow.
        asset->states.push_back(asset->states.front());
        return std::unique_ptr<Engine::SettingsAsset>(asset.release());
    });
    Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
    manager = object->AddComponent<GameStateManagerEngine>();
    manager->SetStatesListAsset(Engine::Resources::Load<GameStatesListSO>("Lists/Twice"));
    object->SetActive(true);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Error,
                                  "GameState 'Framework.States.Tests.A' is already registered in the GameStateManager!"));
}

}  // namespace
}  // namespace Framework::States::Testing
