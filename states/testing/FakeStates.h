/*
 * Gives state tests one shared log and one script slot. Fake states report most hooks through
 * Note, which appends to the journal and then calls the script, while fake animations append to
 * the journal directly. The fixture's Register empties both and sets up the scenes, templates and
 * states list that StartManager's manager then works on, so Register has to come first. Def and
 * StackText read through the manager pointer and need StartManager before them.
 */
#pragma once
// Test doubles for the state stack: states that write their hooks into one
// journal ("A.OnInit"), a fake animation that finishes after a number of
// frames, and a fixture with a scene of state objects, a states list built in
// code and a manager. Header only: tests include it, the game never does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "states/GameStateManager.h"

namespace Framework::States::Testing {

// Hooks of every fake state, in call order; reset by the fixture.
inline std::vector<std::string>& Journal() {
    // A local static of an inline function is a single object for the whole program, so test files
    // that include this header share one journal.
    static std::vector<std::string> journal;
    return journal;
}

// Lets a test act from inside a hook: (state name, hook name).
inline std::function<void(const std::string&, const std::string&)>& HookScript() {
    static std::function<void(const std::string&, const std::string&)> script;
    return script;
}

// The entry is written before the script runs, so a script that reads Journal() finds its own hook
// as the last entry, and whatever the script sets off is logged after it.
inline void Note(const std::string& state, const std::string& hook) {
    Journal().push_back(state + "." + hook);
    // An empty std::function throws when called, hence the test. The call goes through a reference
    // to the shared slot, not a copy, so a script must not reassign HookScript() while it is
    // running.
    if (auto& script = HookScript()) script(state, hook);
}

// Puts a reporting layer over a state class. The overrides do not call Base's versions, so
// behaviour that Base has in these hooks does not run for a fake state.
template <typename Base>
class Journaled : public Base {
    SA_COMPONENT(Journaled, "Framework.States.Tests.Journaled", Base)

public:
    Journaled() = default;
    // Copies only the Base part. The counters fall back to their initialisers, so a copied state
    // starts again at 0 updates.
    Journaled(const Journaled& other) : Base(other) {}
    // Base is a template parameter, so GetType is found only through this->.
    std::string ShortName() const { return this->GetType().Name(); }
    int updates = 0;
    int forcedUpdates = 0;

protected:
    void OnPreInit() override { Note(ShortName(), "OnPreInit"); }
    void OnInit() override { Note(ShortName(), "OnInit"); }
    void OnStarted() override { Note(ShortName(), "OnStarted"); }
    void OnCleanUp() override { Note(ShortName(), "OnCleanUp"); }
    void OnPause() override { Note(ShortName(), "OnPause"); }
    // Puts the type of the state that returned into the hook name: A resumed with data from Popup
    // logs "A.OnResume<Popup", and missing data or a missing type logs "A.OnResume<null". There is
    // no closing bracket, and scripts get the same composed string, so comparing the hook name
    // with plain "OnResume" does not match.
    void OnResume() override {
        const ReturnDataPtr& data = this->GetReturnData();
        const Engine::TypeInfo* from = data != nullptr ? data->ReturnFromStateType() : nullptr;
        Note(ShortName(), std::string("OnResume<") + (from != nullptr ? from->Name() : "null"));
    }
    void OnEnterAnimationsFinished() override { Note(ShortName(), "OnEnterAnimationsFinished"); }
    void OnExitAnimationsStarted() override { Note(ShortName(), "OnExitAnimationsStarted"); }
    // Counts instead of journaling, so an exact comparison of the journal does not depend on how
    // many frames ran. The script is still called, after the increment, and sees updates == 1 on
    // the first call.
    void StateUpdate() override {
        ++updates;
        if (auto& script = HookScript()) script(ShortName(), "StateUpdate");
    }
    void StateForcedUpdate() override {
        ++forcedUpdates;
        if (auto& script = HookScript()) script(ShortName(), "StateForcedUpdate");
    }
};

// The name is used both for the class and, through #Name, for the registered type string, so the
// two cannot drift apart. The macro stops at the closing brace; the semicolon comes from the place
// of use.
#define SA_FAKE_STATE(Name, Base)                                                 \
    class Name : public Journaled<Base> {                                         \
        SA_COMPONENT(Name, "Framework.States.Tests." #Name, Journaled<Base>)      \
    public:                                                                       \
        Name() = default;                                                         \
        Name(const Name& other) : Journaled<Base>(other) {}                       \
    }

// Finishes `frames` frames after it runs (0: inside Run); writes "anim <name> run".
class FakeAnimation : public Engine::Typed, public Animations::IStateAnimation {
    SA_TYPE(FakeAnimation, "Framework.States.Tests.FakeStateAnimation", Engine::Typed, Animations::IStateAnimation)

public:
    FakeAnimation() = default;
    FakeAnimation(std::string n, bool parallel, int f) : name(std::move(n)), paralleled(parallel), frames(f) {}

    std::string name;
    bool paralleled = false;
    int frames = 0;

    // Progress lives in the record, not in the animation, whose own fields are only read here.
    // With frames at 0 or less the record is finished before Run returns and no routine is
    // started.
    void Run(GameStateBase* gameState, Animations::StateAnimationState* record) override {
        record->initialized = true;
        Journal().push_back("anim " + name + " run");
        if (frames <= 0) {
            record->finished = true;
            return;
        }
        record->StartUpdateRoutine(Steps(record, frames));
        (void)gameState;
    }
    // The routine is stopped before Dispose because it holds the raw record pointer and writes to
    // it. finalizeAction runs after the flags are set, so it sees a finished record, and Dispose
    // comes last because nothing may use the record afterwards.
    void CleanUp(Animations::StateAnimationState* record) override {
        record->finished = true;
        record->initialized = false;
        record->StopRoutine();
        if (record->finalizeAction) record->finalizeAction();
        record->Dispose();
    }
    Animations::StateAnimationState* GetAnimationState(GameStateBase* gameState) override {
        return Animations::StateAnimationState::Get(gameState, this);
    }
    bool RunParalleled() const override { return paralleled; }

    SA_JSON_FIELDS(FakeAnimation, name, paralleled, frames)

private:
    // Static, with its arguments copied into the coroutine, so it does not depend on the animation
    // object, only on the record staying alive. With frames = 2 it yields twice and sets finished
    // when it is resumed after the second yield.
    static Engine::Routine Steps(Animations::StateAnimationState* record, int frames) {
        for (int i = 0; i < frames; ++i) co_yield Engine::Next{};
        record->finished = true;
    }
};

// Takes frames before parallel, the reverse of the constructor. int and bool convert to each other
// silently, so a mix-up would still compile.
inline std::shared_ptr<FakeAnimation> Anim(std::string name, int frames, bool parallel = true) {
    return std::make_shared<FakeAnimation>(std::move(name), parallel, frames);
}

// The classes add nothing of their own; they exist to be distinct types, because Def and Object
// look states up by type.
SA_FAKE_STATE(A, GameStateBase);
SA_FAKE_STATE(B, GameStateBase);
SA_FAKE_STATE(C, GameStateBase);
SA_FAKE_STATE(D, GameStateBase);
SA_FAKE_STATE(Popup, GameStateBase);
SA_FAKE_STATE(Popup2, GameStateBase);
SA_FAKE_STATE(Far, GameStateBase);
SA_FAKE_STATE(Made, GameStateBase);
SA_FAKE_STATE(Loaded, GameStateBase);
// A subclass: exact-class look-ups must not take it for a Popup.
class SubPopup : public Popup {
    // Derives from Popup directly; the macro would put a second Journaled layer, with its own
    // counters, in between.
    SA_COMPONENT(SubPopup, "Framework.States.Tests.SubPopup", Popup)

public:
    SubPopup() = default;
    SubPopup(const SubPopup& other) : Popup(other) {}
};

// Register and Fill share these strings, so a definition names exactly the scene or template that
// was registered.
inline constexpr const char* kMainScene = "Scenes/Main";
inline constexpr const char* kOtherScene = "Scenes/Other";
inline constexpr const char* kMadeTemplate = "States/Made";
inline constexpr const char* kLoadedTemplate = "States/Loaded";

// A scene of state objects (A, B, C, D, Popup, Popup2, SubPopup), a second
// scene holding Far, a template holding Made, and a states list for them.
// A, B, C, D replace all; the popups and Made go on top; D detaches on exit.
class StatesFixture : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kMainScene; }

    void Register(Engine::Runtime&) override {
        Journal().clear();
        HookScript() = nullptr;
        GameStateManager::ReInitStatic();
        // The callbacks capture nothing, which works because Add and Fill are static. None of them
        // holds a pointer to the fixture object, which gtest destroys after each test.
        Engine::SceneManager::Register(kMainScene, [](Engine::Scene&) {
            Add<A>("A");
            Add<B>("B");
            Add<C>("C");
            Add<D>("D");
            Add<Popup>("Popup");
            Add<Popup2>("Popup2");
            Add<SubPopup>("SubPopup");
        });
        Engine::SceneManager::Register(kOtherScene, [](Engine::Scene&) { Add<Far>("Far"); });
        Engine::Templates::Register(kMadeTemplate, [] {
            Engine::SceneObject* root = Engine::SceneObject::Create("Made");
            root->AddComponent<Made>();
            return root;
        });
        Engine::Templates::Register(kLoadedTemplate, [] {
            Engine::SceneObject* root = Engine::SceneObject::Create("Loaded");
            root->AddComponent<Loaded>();
            return root;
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            // Each call builds a new list and hands it to a base-typed unique_ptr, so there is one
            // owner throughout.
            auto list = std::make_unique<GameStatesListSO>();
            Fill(*list);
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }

    // The script goes first: the test body has ended, so hooks that fire during the engine's
    // teardown must not reach a lambda that refers to its locals.
    void TearDown() override {
        HookScript() = nullptr;
        GameStateManager::ReInitStatic();
        EngineFixture::TearDown();
    }

    template <typename T>
    static void Add(const char* name) {
        // The name given here has to equal the objectPath of the matching definition in Fill.
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->AddComponent<T>();
    }

    template <typename T>
    static StateDefinition Definition(StatePushMethod method, const char* scene, const char* path) {
        StateDefinition def;
        def.stateScript.scriptType = Utils::SerializableType(&T::StaticType());
        def.pushMethod = method;
        def.sceneObjectRef.scenePath = scene;
        def.sceneObjectRef.objectPath = path;
        return def;
    }

    static void Fill(GameStatesListSO& list) {
        using M = StatePushMethod;
        list.states.push_back(Definition<A>(M::ReplaceAll, kMainScene, "A"));
        list.states.push_back(Definition<B>(M::ReplaceAll, kMainScene, "B"));
        list.states.push_back(Definition<C>(M::ReplaceAll, kMainScene, "C"));
        list.states.push_back(Definition<D>(M::ReplaceAll, kMainScene, "D"));
        // back() means D only while this line directly follows D's push.
        list.states.back().detachOnExit = true;
        list.states.push_back(Definition<Popup>(M::AddOnTop, kMainScene, "Popup"));
        list.states.push_back(Definition<Popup2>(M::AddOnTop, kMainScene, "Popup2"));
        list.states.push_back(Definition<SubPopup>(M::AddOnTop, kMainScene, "SubPopup"));
        list.states.push_back(Definition<Far>(M::ReplaceAll, kOtherScene, "Far"));
        // Template states have no scene or object path. contentType has to agree with the
        // reference that is filled in: contentTemplateRef for Made, stateResourceTemplateRef for
        // Loaded.
        StateDefinition made = Definition<Made>(M::AddOnTop, "", "");
        made.contentType = StateContentType::Template;
        made.contentTemplateRef.templatePath = kMadeTemplate;
        list.states.push_back(made);
        StateDefinition loaded = Definition<Loaded>(M::AddOnTop, "", "");
        loaded.contentType = StateContentType::ResourcesTemplate;
        loaded.stateResourceTemplateRef.templatePath = kLoadedTemplate;
        list.states.push_back(loaded);
    }

    // Creates the manager (it wakes and loads the list at once).
    GameStateManager* StartManager() {
        // The object is created inactive so that the manager pointer is already stored when
        // SetActive wakes the component; a script called during waking can then use it.
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        manager = object->AddComponent<GameStateManagerEngine>();
        object->SetActive(true);
        return manager;
    }

    template <typename T>
    StateDefinition& Def() {
        // Returns a reference into the list itself, so a test's edits change the definition in
        // place. Adding to states may invalidate it.
        for (StateDefinition& def : manager->StatesListAsset()->states) {
            if (def.StateType() == &T::StaticType()) return def;
        }
        throw std::logic_error("no definition");
    }
    template <typename T>
    T* Object() {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByPath(kMainScene);
        for (std::size_t i = 0; scene != nullptr && i < scene->RootCount(); ++i) {
            // The type test is needed on top of GetComponent: for Popup, a SubPopup found on a
            // root object is passed over and the search goes on. Only root objects of the main
            // scene are looked at, and a scene that is not found gives null.
            if (T* state = scene->RootAt(i)->GetComponent<T>(); state != nullptr && state->GetType() == T::StaticType()) {
                return state;
            }
        }
        return nullptr;
    }

    // Joins the type names with spaces in the order of Stack(), for example "A Popup". A reference
    // whose object no longer exists shows as "<gone>".
    std::string StackText() const {
        std::string out;
        for (const auto& ref : manager->Stack()) {
            if (!out.empty()) out += " ";
            out += ref.Get() != nullptr ? ref->GetType().Name() : "<gone>";
        }
        return out;
    }
    // The swap leaves the shared journal empty, so the next call returns only what was logged
    // since this one.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }

    // Null until StartManager; the fixture does not delete it.
    GameStateManager* manager = nullptr;
};

}  // namespace Framework::States::Testing
