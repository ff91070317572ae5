// The arena mode steered by touch end to end: real fingers through the
// touchscreen, the UI event system, the touch zone and an on-screen control,
// the virtual gamepad and the actions, to the player's heading.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "arena/snake/ISnake.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "audio_montage/AudioMontageStartup.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/FrameworkStartup.h"
#include "gameplay/controls/ArenaPlay.h"
#include "gameplay/controls/DesktopScreenCenterJoystick.h"
#include "gameplay/controls/UITouchZone.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Gameplay {
namespace {

using Engine::Input;
using Engine::SceneObject;
using Engine::TouchPhase;
using Framework::Input::UITouchZone;
using Framework::Input::VirtualJoystick;

// Finds the assets relative to the running executable: build/tests/some_test leads to
// build/app/assets. If the link cannot be read, the error code swallows the failure and the result
// is the relative path app/assets.
std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Gives each test a running arena and a bare canvas with one touch zone on it. A test adds the
// single control it needs with Control, queues touches, steps the engine and reads the player's
// heading with Target.
class ArenaTouchTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    // The montage start-up hooks, as the game registers them.
    void Register(Engine::Runtime& runtime) override {
        Framework::RegisterStartupHooks(runtime);
        ::AudioMontage::RegisterStartupHooks(runtime);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Input::AddTouchscreen();
        // The object is active, so Awake runs inside AddComponent and the harness can be checked
        // at once. Start has not run yet, so clearing buildControls below still takes effect.
        play = SceneObject::Create("ArenaPlay")->AddComponent<ArenaPlay>();
        play->buildControls = false;  // each test makes its own
        ASSERT_NE(play->Harness(), nullptr);
        world = play->Harness()->world;
        // ArenaControls::Build would add the event system, but it is switched off here, so the
        // fixture makes one for the touch zone.
        SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        SceneObject* o = SceneObject::Create("Controls", nullptr, true, true);
        canvas = o->AddComponent<Engine::Canvas>();
        zone = UITouchZone::InstantiateOrFind(*o);
        Step();  // the canvas lays itself out over the screen
    }
    void TearDown() override {
        // The session state is reached through the class and not through an instance, so it would
        // carry over into the next test.
        Arena::TestGameMode::PrevSessionState().Clear();
        EngineFixture::TearDown();
    }
    // The object is made inactive, so the control wakes only after its zone and the test's own
    // setup are in place.
    template <typename T, typename Setup>
    T* Control(Setup setup) {
        SceneObject* o = SceneObject::Create("Control", canvas->GetTransform(), false, true);
        T* c = o->AddComponent<T>();
        c->SetTouchZone(zone);
        setup(*c);
        o->SetActive(true);
        return c;
    }
    // Folds the angle into -pi to pi, so a heading of 2 pi compares as 0 and 3 pi / 2 as -pi / 2.
    float Target() const { return std::remainder(world->PlayerSnake()->HeadTargetAngle(), kTwoPi); }

    ArenaPlay* play = nullptr;
    Arena::GameWorldNew* world = nullptr;
    Engine::Canvas* canvas = nullptr;
    UITouchZone* zone = nullptr;
};

// The floating stick centres where the finger lands, at (300, 300). Each drag then goes 140 pixels
// along one axis, past the 70-unit radius at a scale of 1, so the axis saturates and the distance
// stops at the radius.
TEST_F(ArenaTouchTest, ADragRightOnTheJoystickSteersToHeadingZero) {
    ASSERT_EQ(Engine::Screen::Width(), 1280);
    auto* stick = Control<VirtualJoystick>([](VirtualJoystick& j) {
        j._controlPath = "<Gamepad>/leftStick";
        j._behaviour = VirtualJoystick::PositionBehaviour::Floating;
    });
    // Away from heading 0 first, so the check below means something.
    Input::QueueTouch(7, TouchPhase::Began, {300, 300});
    Step();
    ASSERT_EQ(Engine::Touchscreen::current()->touches().size(), 1u);
    ASSERT_TRUE(zone->Active()) << "the finger reaches the touch zone";
    Input::QueueTouch(7, TouchPhase::Moved, {300, 440});
    // Several frames let the touch pass through the zone, the stick, the virtual gamepad and the
    // action before the heading is read.
    Step(4);
    EXPECT_NEAR(Target(), std::numbers::pi_v<float> / 2, 1e-4f);
    Input::QueueTouch(7, TouchPhase::Moved, {440, 300});
    Step(4);
    EXPECT_NEAR(stick->Axis().x, 1.0f, 1e-6f);
    EXPECT_NEAR(stick->Axis().y, 0.0f, 1e-6f);
    EXPECT_NEAR(stick->Distance(), 70.0f * canvas->scaleFactor, 1e-4f);
    EXPECT_NEAR(Target(), 0.0f, 1e-4f);
    // The released stick falls back to a zero axis, which must not be taken for a direction.
    Input::QueueTouch(7, TouchPhase::Ended, {440, 300});
    Step(4);
    EXPECT_NEAR(Target(), 0.0f, 1e-4f) << "letting go keeps the heading";
}

// The centre of a 1280 x 720 screen is (640, 360), so a finger at (640, 600) is 240 pixels
// straight above it, which is heading pi / 2. No move follows the touch: holding it is enough to
// steer.
TEST_F(ArenaTouchTest, FreeModeWithAPointerHeldAboveTheCentreHeadsUp) {
    Control<Framework::Input::DesktopScreenCenterJoystick>(
        [](Framework::Input::DesktopScreenCenterJoystick& j) { j._controlPath = "<Gamepad>/leftStick"; });
    Input::QueueTouch(3, TouchPhase::Began, {640, 600});
    Step(4);
    EXPECT_NEAR(Target(), std::numbers::pi_v<float> / 2, 1e-4f);
}

}  // namespace
}  // namespace Gameplay
