// The credits screen on the state stack: the list back at the top on every
// opening, Escape (like the close button) to the settings menu.
#include "shell/menu/CreditsMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/ShellTestSupport.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "states/GameStateManager.h"

namespace Shell {
namespace {

using namespace Framework::States;
using Testing::RecordingScreens;

constexpr const char* kScene = "Scenes/Menus";

// Builds a world with one menu: a scene holding a CreditsMenu and its list, a state list naming
// that menu, a keyboard and a recording IMenuScreens from which the test reads the screens asked
// for.
class CreditsMenuTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kScene; }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        GameStateManager::ReInitStatic();
        Engine::SceneManager::Register(kScene, [](Engine::Scene&) {
            Testing::UiCanvas();
            Engine::SceneObject* credits = Testing::Ui("Credits");
            auto* menu = credits->AddComponent<CreditsMenu>();
            Engine::SceneObject* list = Testing::Ui("Items", credits);
            menu->items = Engine::Ref<Engine::RectTransform>(list->GetRectTransform());
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<GameStatesListSO>();
            list->states.push_back(Testing::StateOn<CreditsMenu>(kScene, StatePushMethod::ReplaceAll, "Credits"));
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Input::AddKeyboard();
        // The layer is kept because TearDown needs it to take out the same registration.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, layer);
        // Started last, once the keyboard and the screens service are in place.
        Testing::StartStateManager();
    }
    void TearDown() override {
        // The hub may be gone by now, hence the check. The hub was given a pointer to a fixture
        // member, so the entry has to go before the fixture does.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), layer);
        GameStateManager::ReInitStatic();
        Engine::Input::RemoveKeyboard();
        EngineFixture::TearDown();
    }
    // Shows the menu through its state data and waits, up to a limit of 30, for the handle to
    // carry a live state. Returns null when none appears, so callers assert on the result.
    CreditsMenu* Open() {
        GameStateInfo<CreditsMenu> handle(nullptr);
        EXPECT_TRUE(CreditsMenu::BuildStateData()->ShowTyped([&](const GameStateInfo<CreditsMenu>& h) { handle = h; }));
        StepUntil([&] { return handle && handle.State() != nullptr; }, 30);
        Step(2);
        return handle ? handle.State() : nullptr;
    }
    // Press and release get a step each: the menu reacts to the frame of the press, and the
    // release leaves the key ready for another one.
    void Escape() {
        Engine::Input::QueueKey(Engine::Key::Escape, true);
        Step();
        Engine::Input::QueueKey(Engine::Key::Escape, false);
        Step();
    }
    RecordingScreens screens;
    int layer = 0;
};

TEST_F(CreditsMenuTest, OpensAtTheTopAndEscapeGoesToTheSettingsMenu) {
    CreditsMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    Engine::RectTransform* list = menu->items.Get();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->Position().y, 0.0f);
    ASSERT_NE(menu->InputData(), nullptr);
    EXPECT_EQ(menu->InputData()->StateType(), &CreditsMenu::StaticType());
    // The untyped and the typed accessor must give the same record, not two equal ones.
    EXPECT_EQ(menu->GameStateBase::InputData().get(), menu->InputData().get());
    list->SetPosition({0.0f, 480.0f, 0.0f});  // scrolled down the list
    Escape();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"settings"}));
    // The direct call adds a second entry, which shows that the button and the key end in the same
    // request.
    menu->OnCloseClick();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"settings", "settings"}));
    // Opened again: back at the top.
    GameStateManager::PopState();
    Step(3);
    CreditsMenu* again = Open();
    // The same instance comes back, so list still points at its transform, and the 480 set above
    // would remain if opening did not clear it.
    ASSERT_EQ(again, menu);
    EXPECT_FLOAT_EQ(list->Position().y, 0.0f);
}

}  // namespace
}  // namespace Shell
