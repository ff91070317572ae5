// The settings menu on the state stack over the real settings file: labels
// in step with the settings, the control-mode cycle, sound applied at once
// and written only on close (or Escape), and the settings button's badge.
#include "shell/menu/SettingsMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/ShellTestSupport.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/terms/TermService.h"
#include "states/GameStateManager.h"

namespace Shell {
namespace {

using namespace Framework::States;
using Testing::RecordingScreens;

// The first scene of the run, the registered scene builder and the menu's state definition all use
// this one name, so they have to change together.
constexpr const char* kScene = "Scenes/Settings";

// Makes one option button with its text on the same object. The reference to the text is set by
// hand, and Label() reads through it without a null check, so a switch built any other way needs
// it too.
SwitchableButton* Switch(Engine::SceneObject* parent, const char* name) {
    Engine::SceneObject* o = Testing::Ui(name, parent);
    auto* button = o->AddComponent<SwitchableButton>();
    button->_text = Engine::Ref<Engine::Text>(o->AddComponent<Engine::Text>());
    return button;
}

// Runs the menu on the real state manager, with settings loaded from a file in the test's folder.
// The screens the menu asks for are only recorded by name, so a test can check where the player is
// sent without those screens existing.
class SettingsMenuTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& o) override { o.firstScene = kScene; }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        GameStateManager::ReInitStatic();
        // Wires only the parts these tests look at. The control side button, the camera and the
        // menu's own settings reference stay empty; the settings are registered with the services
        // hub in SetUp instead.
        Engine::SceneManager::Register(kScene, [](Engine::Scene&) {
            Engine::SceneObject* canvas = Testing::UiCanvas();
            Engine::SceneObject* o = Testing::Ui("Settings", canvas);
            auto* menu = o->AddComponent<SettingsMenu>();
            menu->controlModeButton = Engine::Ref<SwitchableButton>(Switch(o, "Control"));
            menu->soundButton = Engine::Ref<SwitchableButton>(Switch(o, "Sound"));
            menu->vibrationButton = Engine::Ref<SwitchableButton>(Switch(o, "Vibration"));
            menu->enableKraxMontageButton = Engine::Ref<SwitchableButton>(Switch(o, "Montage"));
            Engine::SceneObject* version = Testing::Ui("Version", o);
            menu->textVersion = Engine::Ref<Engine::Text>(version->AddComponent<Engine::Text>());
        });
        Engine::Resources::RegisterSettings("GameStatesList", [] {
            auto list = std::make_unique<GameStatesListSO>();
            // The path has to lead to the menu object built above, so renaming "Settings" there
            // means changing it here.
            list->states.push_back(Testing::StateOn<SettingsMenu>(kScene, StatePushMethod::ReplaceAll, "Canvas/Settings"));
            return std::unique_ptr<Engine::SettingsAsset>(list.release());
        });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // Term tables are static and outlive a test, so they are cleared before the table is added
        // and again in TearDown.
        TermService::ResetStatic();
        ASSERT_TRUE(TermService::AddTable("en", R"({"CONTROL_MODE": "Controls", "SOUNDS": "Sound",
            "VIBRATION": "Vibration", "KRAX_MONTAGE": "Montage", "JOYSTICK_MODE": "Joystick",
            "CLASSIC_MODE": "Classic", "FLOATING_JOYSTICK_MODE": "Floating", "STATUS_ON": "On",
            "STATUS_OFF": "Off"})", "en.json"));
        Engine::Input::AddKeyboard();
        // Both services go in under one layer of their own, which lets TearDown take out exactly
        // these two.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, layer);
        settings = Start();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<GameSettings>(), settings.get(), layer);
        // Started last, when the menu screens and the settings can already be found through the
        // hub.
        Testing::StartStateManager();
    }
    void TearDown() override {
        // The hub was given plain pointers to the fixture's screens and settings, so both are
        // unregistered before the settings are freed below.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), layer);
            hub->UnregisterService(Engine::TypeOf<GameSettings>(), layer);
        }
        GameStateManager::ReInitStatic();
        Engine::Input::RemoveKeyboard();
        Engine::Haptics::Reset();
        settings.reset();
        EngineFixture::TearDown();
        TermService::ResetStatic();
    }
    // A new run of the game: a fresh settings asset loaded from the file.
    static std::unique_ptr<GameSettings> Start() {
        auto s = std::make_unique<GameSettings>();
        // The asset is made directly here, so its enable step is called by hand before the load.
        s->OnEnable();
        s->LoadData();
        return s;
    }
    // The raw contents let a test tell whether anything was written, without relying on the
    // loader.
    Engine::Bytes FileBytes() const { return Engine::ReadFile(TempDir() + "/data/settings.dat").bytes; }
    // Asks the audio player and not the settings, so it shows that the change really reached the
    // sound.
    bool Muted() const { return Framework::Audio::AudioPlayer::Get()->Muted(); }

    // Opens the menu through its input data, as the game does. Returns null if the menu never came
    // up, so callers assert on the result before using it.
    SettingsMenu* Open() {
        GameStateInfo<SettingsMenu> handle(nullptr);
        EXPECT_TRUE(SettingsMenu::BuildStateData()->ShowTyped([&](const GameStateInfo<SettingsMenu>& h) { handle = h; }));
        // The handle is empty until the callback stores the real one, and its state can still be
        // null then, so the wait checks both.
        StepUntil([&] { return handle && handle.State() != nullptr; }, 30);
        Step(2);
        return handle ? handle.State() : nullptr;
    }
    // Reads the text on display, which RefreshText writes, and not the stored name or value.
    static std::string Label(const Engine::Ref<SwitchableButton>& b) { return b->_text->GetText(); }

    RecordingScreens screens;
    // Owns the settings of the current run; the hub and the menu only refer to it. Objects from
    // Start() are separate and share nothing with it but the file.
    std::unique_ptr<GameSettings> settings;
    int layer = 0;
};

TEST(SettingsMenuControlMode, GoesRoundArrowFreeFloatingWithTheJoystickToFree) {
    struct Row {
        ControlMode from, to;
    };
    // No row leads to Joystick, so a player who leaves that mode cannot come back to it by
    // clicking.
    for (const Row row : {Row{ControlMode::Arrow, ControlMode::Free}, Row{ControlMode::Free, ControlMode::FloatingJoystick},
                          Row{ControlMode::FloatingJoystick, ControlMode::Arrow},
                          Row{ControlMode::Joystick, ControlMode::Free}}) {
        EXPECT_EQ(SettingsMenu::NextControlMode(row.from), row.to) << static_cast<int>(row.from);
    }
}

TEST_F(SettingsMenuTest, LabelsFollowTheSettingsAndTheControlModeGoesRound) {
    // Set before the menu opens, so the first label is built from a mode that has no entry.
    settings->Data().controlMode = ControlMode::Joystick;
    SettingsMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // No entry for the joystick: the first entry shows.
    EXPECT_EQ(Label(menu->controlModeButton), "Controls - Joystick");
    // SwitchableButton puts only a space between name and value, so the dash comes with the texts
    // the menu hands it.
    EXPECT_EQ(Label(menu->soundButton), "Sound - On");
    EXPECT_EQ(menu->textVersion->GetText(), Engine::Device::EngineVersion() + " v" + Engine::Application::Version());
    menu->OnControlModeClick();
    EXPECT_EQ(settings->Data().controlMode, ControlMode::Free);
    EXPECT_EQ(Label(menu->controlModeButton), "Controls - Classic");
    // Two clicks from Free: first to FloatingJoystick, then round to Arrow.
    menu->OnControlModeClick();
    menu->OnControlModeClick();
    EXPECT_EQ(settings->Data().controlMode, ControlMode::Arrow);
    menu->OnControlModeClick();
    menu->OnControlModeClick();
    menu->OnControlModeClick();
    EXPECT_EQ(settings->Data().controlMode, ControlMode::Arrow);  // three clicks: round once
}

TEST_F(SettingsMenuTest, SoundGoesOffAtOnceAndTheFileChangesOnlyOnClose) {
    SettingsMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Taken after the menu is open, so a write made while opening would not be mistaken for one
    // made by the click.
    const Engine::Bytes before = FileBytes();
    menu->OnSoundClick();
    EXPECT_TRUE(Muted());
    EXPECT_EQ(Label(menu->soundButton), "Sound - Off");
    EXPECT_EQ(FileBytes(), before);
    // Killed now: the next run still has sound.
    EXPECT_TRUE(Start()->Sound());

    // A queued key is seen in the next step, so the press and the release each get a step of their
    // own.
    Engine::Input::QueueKey(Engine::Key::Escape, true);
    Step();
    Engine::Input::QueueKey(Engine::Key::Escape, false);
    Step();
    // The whole list is compared, so showing the main menu twice would fail as well.
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main"}));
    EXPECT_NE(FileBytes(), before);
    auto next = Start();
    EXPECT_FALSE(next->Sound());
}

TEST_F(SettingsMenuTest, TheBadgeGoesAfterTheFirstOpeningAndStaysGoneOnceTheMenuClosed) {
    // Builds a settings button for a given run. The settings are passed in directly, so each
    // button reads its own run and not the one registered with the hub.
    auto Badge = [&](GameSettings& s) {
        Engine::SceneObject* o = Engine::SceneObject::Create("SettingsButton", nullptr, false, true);
        Engine::SceneObject* sign = Engine::SceneObject::Create("Sign", o->GetTransform(), true, true);
        auto* button = o->AddComponent<SettingsButton>();
        button->gameSettings = Engine::Ref<GameSettings>(&s);
        button->sign = Engine::Ref<Engine::RectTransform>(sign->GetRectTransform());
        // Switched on only after both references are set, because the button does its work in
        // OnEnable.
        o->SetActive(true);
        return button;
    };
    SettingsButton* button = Badge(*settings);
    EXPECT_TRUE(button->sign->GetSceneObject()->ActiveSelf());
    // The recorder only notes "settings" here and opens nothing, which is why the real menu is
    // opened separately further down.
    button->OnSettingsClick();
    EXPECT_FALSE(button->sign->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"settings"}));
    {
        // Killed before the menu closed: the badge is back next time.
        auto killed = Start();
        SettingsButton* again = Badge(*killed);
        EXPECT_TRUE(again->sign->GetSceneObject()->ActiveSelf());
        // Destroyed before its settings go out of scope, so no button is left on a run that has
        // ended.
        Engine::DestroyImmediate(again->GetSceneObject());
    }
    SettingsMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->OnCloseClick();
    // Loaded from the file after the close, so a hidden badge here proves that the opening was
    // saved and not just remembered.
    auto restarted = Start();
    SettingsButton* after = Badge(*restarted);
    EXPECT_FALSE(after->sign->GetSceneObject()->ActiveSelf());
    Engine::DestroyImmediate(after->GetSceneObject());
    Engine::DestroyImmediate(button->GetSceneObject());
}

}  // namespace
}  // namespace Shell
