/*
 * Lets a test open real menu states and look at the state stack, with the menus beyond it replaced
 * by a recorder. Register supplies the scene and the state list as callbacks, and both call into
 * the derived fixture through BuildScreens and AddDefinitions, so an object built in one must have
 * its path in the other. SetUp loads the terms, registers the recorder as IMenuScreens and creates
 * the state manager; TearDown takes the service out and resets the statics before the base fixture
 * ends. A test opens a state, calls Settle, and only then reads Top, TopAs or NoticeText.
 */
#pragma once
// The economy fixture with a state stack: a scene holding the screens under
// test (each test fixture adds its own), a plain opener screen with input
// data of its own, and the notice popup.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "shell/NotificationPopup.h"
#include "shell/ShellState.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/skins/EconomyTestSupport.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell::Testing {

class OpenerScreen;
struct OpenerScreenData : ShellStateData<OpenerScreen> {
    int flag = 0;  // comes back with the screen
};

// The screen a popup was opened from.
class OpenerScreen : public Framework::States::GameStateMenuBase,
                     public ShellStateMembers<OpenerScreen, OpenerScreenData> {
    SA_COMPONENT(OpenerScreen, "Shell.Tests.OpenerScreen", Framework::States::GameStateMenuBase)

public:
    using StateInputData = OpenerScreenData;
    OpenerScreen() = default;
    // Passes on the GameStateMenuBase part only. ShellStateMembers is not in the initialiser list,
    // so that base is default-constructed and a copied screen does not take over the source's
    // input data.
    OpenerScreen(const OpenerScreen& other) : GameStateMenuBase(other) {}
};

// Stands in for the real menus: a call opens nothing and adds one word to `shown`, so a test can
// check both which screens were asked for and in what order.
class EconomyScreensRecord : public Engine::Typed, public IMenuScreens {
public:
    std::vector<std::string> shown;
    void ShowMainMenu() override { shown.push_back("main"); }
    // Both flags are dropped, so the record tells that the skins menu was asked for but not with
    // which arguments.
    void ShowSkinsMenu(bool, bool) override { shown.push_back("skins"); }
    void ShowCredits() override { shown.push_back("credits"); }
    void ShowSettings() override { shown.push_back("settings"); }
    void ShowWardrobe() override { shown.push_back("wardrobe"); }
    void ShowLuckyWheel() override { shown.push_back("wheel"); }
};

class EconomyStatesTest : public EconomyTest {
protected:
    // One name for three uses that must agree: the first scene to load, the registered builder,
    // and the scenePath of each definition made by Definition.
    static constexpr const char* kScene = "Scenes/Economy";
    using SceneBuilder = std::function<void(Engine::SceneObject* canvas)>;
    using Definitions = std::vector<Framework::States::StateDefinition>;

    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kScene; }
    // The fixture's own screens: objects under the canvas and their definitions.
    virtual void BuildScreens(Engine::SceneObject* canvas) = 0;
    virtual void AddDefinitions(Definitions& list) = 0;

    void Register(Engine::Runtime& rt) override {
        EconomyTest::Register(rt);
        Framework::States::GameStateManager::ReInitStatic();
        // The builder captures `this` and runs when the scene is built, not here. The object names
        // matter: "Canvas" with a child "Opener" is what the path "Canvas/Opener" in the state
        // list refers to.
        Engine::SceneManager::Register(kScene, [this](Engine::Scene&) {
            Engine::SceneObject* canvas = Ui("Canvas", nullptr);
            canvas->AddComponent<Engine::Canvas>();
            Ui("Opener", canvas)->AddComponent<OpenerScreen>();
            Engine::SceneObject* box = Ui("NotificationPopup", canvas);
            auto* popup = box->AddComponent<NotificationPopup>();
            // The popup's references are wired by hand, as no scene asset does it; NoticeText
            // reads `message` without a null check.
            popup->message = Ui("Message", box)->AddComponent<Engine::Text>();
            popup->buttonOk = Ui("Ok", box);
            popup->loadingAnimation = Ui("Loader", box);
            BuildScreens(canvas);
        });
        Engine::Resources::RegisterSettings("GameStatesList", [this] {
            using Framework::States::StatePushMethod;
            auto list = std::make_unique<Framework::States::GameStatesListSO>();
            // The opener uses ReplaceAll and the popup AddOnTop, so a notice lies over the opener
            // and leaves it on the stack beneath.
            list->states.push_back(Definition(&OpenerScreen::StaticType(), StatePushMethod::ReplaceAll, "Canvas/Opener"));
            list->states.push_back(
                Definition(&NotificationPopup::StaticType(), StatePushMethod::AddOnTop, "Canvas/NotificationPopup"));
            AddDefinitions(list->states);
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        EconomyTest::SetUp();
        TermService::ResetStatic();
        ASSERT_TRUE(TermService::AddTable("en", R"({"NO_INTERNET": "No internet", "NO_REWARDED_VIDEO": "No video",
            "PLUS_N_HORNS": "+{0}", "USE": "Use", "PLAY": "Play",
            "ASK_WATCH_REWARDED_FOR_SKIN": "Watch? {0} of {1}"})", "test"));
        _screensLayer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, _screensLayer);
        // The object is switched on only after the manager component has been added, so activation
        // finds it in place.
        Engine::SceneObject* o = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        manager = o->AddComponent<Framework::States::GameStateManagerEngine>();
        o->SetActive(true);
    }
    void TearDown() override {
        // The hub was given the address of `screens`, a member of this fixture, so the entry has
        // to go before the fixture does. The hub itself may be null by now, hence the test.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), _screensLayer);
        Framework::States::GameStateManager::ReInitStatic();
        TermService::ResetStatic();
        EconomyTest::TearDown();
    }

    static Engine::SceneObject* Ui(const char* name, Engine::SceneObject* parent) {
        return Engine::SceneObject::Create(name, parent != nullptr ? parent->GetTransform() : nullptr, true, true);
    }
    static Framework::States::StateDefinition Definition(const Engine::TypeInfo* type,
                                                         Framework::States::StatePushMethod method, const char* path) {
        Framework::States::StateDefinition def;
        def.stateScript.scriptType = Framework::Utils::SerializableType(type);
        def.pushMethod = method;
        def.sceneObjectRef.scenePath = kScene;
        def.sceneObjectRef.objectPath = path;
        return def;
    }
    // Frames until the stack has nothing queued and nothing animating.
    void Settle() {
        using Framework::States::GameStateManager;
        // Needs the manager from SetUp, since Instance() is used unchecked. An empty queue is not
        // enough on its own: a state already taken from the queue may still be animating, which
        // Busy covers.
        StepUntil([] { return GameStateManager::WaitingQueue().empty() && !GameStateManager::Instance()->Busy(); }, 60);
        Step();
    }
    // Gives "" both for an empty stack and for a top entry whose object is null.
    std::string Top() const {
        const auto& stack = manager->Stack();
        return stack.empty() || !stack.back() ? "" : stack.back()->GetType().Name();
    }
    template <typename X>
    X* TopAs() const {
        // Looks at the top entry only: a screen of type X lying under a popup gives null, as does
        // an empty stack.
        const auto& stack = manager->Stack();
        return stack.empty() ? nullptr : dynamic_cast<X*>(stack.back().Get());
    }
    // The caller shares the returned data with the opened screen and can compare it later, for
    // example to see that `flag` is still 7 after OpenOpener(7). A refused Show is recorded as a
    // failure, but the test goes on.
    std::shared_ptr<OpenerScreenData> OpenOpener(int flag) {
        auto data = std::make_shared<OpenerScreenData>();
        data->flag = flag;
        EXPECT_TRUE(data->Show(nullptr, nullptr));
        Settle();
        return data;
    }
    // "" means either that no notice is on top or that its text is empty; check Top() where the
    // difference matters.
    std::string NoticeText() const {
        auto* popup = TopAs<NotificationPopup>();
        return popup != nullptr ? popup->message->GetText() : "";
    }

    EconomyScreensRecord screens;
    Framework::States::GameStateManagerEngine* manager = nullptr;

private:
    int _screensLayer = 0;
};

}  // namespace Shell::Testing
