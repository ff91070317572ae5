// The player's input actions, the reading rule and the arena mode, over the
// real devices as the frame's input step updates them.
#include "gameplay/controls/GameInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "arena/world/WorldTestDoubles.h"
#include "audio_montage/AudioMontageStartup.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "gameplay/controls/ArenaPlay.h"
#include "gameplay/controls/InputControls.h"
#include "gameplay/controls/PlayerControlsReader.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Gameplay {
namespace {

using Engine::Input;
using Engine::Key;

// Gives each test a running engine with a keyboard. Keys queued through Input take effect at the
// next Step, so a test queues, steps and then checks.
class GameInputTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::AddKeyboard();
    }
};

// Two instances read the same keyboard with different pairs of actions enabled, showing that one
// physical key can mean boost in one and steering in the other.
TEST_F(GameInputTest, UpArrowBoostsOnThePortalAndSteersElsewhere) {
    GameInput portal;
    GameInput other;
    // As the play state sets them up: the whole map, then one pair of each.
    portal.Player().Enable();
    // Boost stays enabled beside PokiBoost here, which does no harm to the test: the up arrow is
    // not bound to Boost.
    portal.Player().Movement().Disable();
    other.Player().Enable();
    other.Player().PokiBoost().Disable();
    other.Player().PokiMovement().Disable();
    Input::QueueKey(Key::UpArrow, true);
    Step();
    EXPECT_TRUE(portal.Player().PokiBoost().IsPressed());
    EXPECT_FALSE(portal.Player().PokiMovement().IsPressed()) << "the portal's movement has no up arrow";
    EXPECT_FALSE(other.Player().Boost().IsPressed());
    // The arrow composite fills its "up" part, so the vector read below has y = 1.
    ASSERT_TRUE(other.Player().Movement().IsPressed());
    EXPECT_FLOAT_EQ(other.Player().Movement().ReadValue<Engine::Vector2>().y, 1.0f);

    // The portal's arrows turn through the 1D axis: left -1, right +1.
    Input::QueueKey(Key::UpArrow, false);
    // Release and press are queued for the same step, so the right arrow is the sole key held when
    // the value is read.
    Input::QueueKey(Key::RightArrow, true);
    Step();
    // The action is declared as Vector2, yet the value comes back as a plain float because the 1D
    // axis is the composite driving it. The type is asserted first, as std::get would throw on the
    // wrong alternative.
    const auto value = portal.Player().PokiMovement().ReadValueAsObject();
    ASSERT_TRUE(std::holds_alternative<float>(value));
    EXPECT_FLOAT_EQ(std::get<float>(value), 1.0f);
}

// Writes action and phase into one list, so a test can compare order, duplicates and unexpected
// actions in a single check.
struct Recorder : GameInput::IPlayerActions {
    std::vector<std::string> calls;
    void OnMovement(const GameInput::CallbackContext& c) override { calls.push_back("move " + Phase(c)); }
    void OnPokiMovement(const GameInput::CallbackContext& c) override { calls.push_back("poki-move " + Phase(c)); }
    void OnBoost(const GameInput::CallbackContext& c) override { calls.push_back("boost " + Phase(c)); }
    void OnPokiBoost(const GameInput::CallbackContext& c) override { calls.push_back("poki-boost " + Phase(c)); }
    // The phases exclude each other here: whatever is neither started nor performed is reported as
    // canceled.
    static std::string Phase(const GameInput::CallbackContext& c) {
        return c.started() ? "started" : c.performed() ? "performed" : "canceled";
    }
};

// Registers the same receiver twice and a null once, then expects one press and release of Space
// to give three entries; a duplicate hook would give six.
TEST_F(GameInputTest, CallbacksAttachOncePerReceiver) {
    GameInput input;
    Recorder a;
    Recorder b;
    input.Player().AddCallbacks(&a);
    input.Player().AddCallbacks(&a);
    input.Player().AddCallbacks(nullptr);
    // Only Boost is enabled. Space is bound to PokiBoost as well, and enabling the whole map would
    // add "poki-boost" entries to the list.
    input.Player().Boost().Enable();
    Input::QueueKey(Key::Space, true);
    Step();
    Input::QueueKey(Key::Space, false);
    Step();
    EXPECT_EQ(a.calls, (std::vector<std::string>{"boost started", "boost performed", "boost canceled"}));

    // SetCallbacks swaps every receiver for one; RemoveCallbacks of a stranger does nothing.
    a.calls.clear();
    // Swapping happens while Space is up, so b sees the next press from its start. The removal of
    // a that follows finds it already gone.
    input.Player().SetCallbacks(&b);
    input.Player().RemoveCallbacks(&a);
    Input::QueueKey(Key::Space, true);
    Step();
    EXPECT_TRUE(a.calls.empty());
    EXPECT_EQ(b.calls, (std::vector<std::string>{"boost started", "boost performed"}));
    // Removed while the key is still down: the cancel on release must not reach b, whose list
    // stays at two entries.
    input.Player().RemoveCallbacks(&b);
    Input::QueueKey(Key::Space, false);
    Step();
    EXPECT_EQ(b.calls.size(), 2u);
}

// Enabling an action in one instance must leave the other's untouched although both report the
// same id. Code that needs one particular instance's action therefore has to use Contains or the
// pointer, not the id.
TEST_F(GameInputTest, EnableStateIsPerInstanceAndActionIdsAreShared) {
    GameInput mine;
    GameInput theirs;
    mine.EnablePlayerBoost();
    mine.EnablePlayerMovement();
    EXPECT_TRUE(mine.Player().Boost().enabled());
    EXPECT_FALSE(theirs.Player().Boost().enabled());
    EXPECT_FALSE(mine.Player().PokiBoost().enabled());
    EXPECT_EQ(mine.Player().Boost().id(), theirs.Player().Boost().id());
    EXPECT_EQ(mine.Player().Boost().id(), GameInput::kBoostId);
    // The lookup accepts an id as well as a name and returns the action of the instance asked.
    EXPECT_EQ(theirs.FindAction(GameInput::kMovementId), &theirs.Player().Movement());
    EXPECT_TRUE(mine.controlSchemes().empty());
    // Six composites, their 22 parts and seven single bindings. Adding a row to the binding table
    // changes this number.
    EXPECT_EQ(mine.bindings().size(), 35u);
    EXPECT_TRUE(mine.Contains(mine.Player().Movement()));
    EXPECT_FALSE(mine.Contains(theirs.Player().Movement()));
    // Nothing was enabled in the second instance, so disposing of the first has to leave the list
    // of enabled actions empty.
    mine.Dispose();
    std::vector<Engine::InputAction*> enabled;
    Engine::InputActions::ListEnabledActions(enabled);
    EXPECT_TRUE(enabled.empty());
}

// The world's steering calls and the player's accelerations, counted.
class RecordingSnake : public Arena::Testing::FakeSnake {
public:
    int accelerations = 0;
    void Accelerate() override { ++accelerations; }
};

// Stands in for the world and logs steering calls as text. std::to_string rounds to six decimals,
// so expected values formatted the same way match despite tiny float differences.
class RecordingWorld : public Arena::Testing::FakeGameWorld {
public:
    RecordingSnake snake;
    bool hasPlayer = true;
    std::vector<std::string> calls;
    // The method is const but returns a mutable snake, hence the cast on the member. Clearing
    // hasPlayer imitates a world without a player.
    Arena::ISnake* PlayerSnake() const override { return hasPlayer ? const_cast<RecordingSnake*>(&snake) : nullptr; }
    void PlayerSnakeSteering(float dir) override { calls.push_back("heading " + std::to_string(dir)); }
    void PlayerSnakeRotateBy(float by) override { calls.push_back("rotate " + std::to_string(by)); }
};

// Runs the reader over a sequence of frames and checks, for each, the steering calls, the
// accelerations and the haptics it caused.
TEST_F(GameInputTest, TheReadingRuleSteersOnlyWhilePressedAndBoostsAboveZero) {
    GameInput input;
    input.Player().Enable();
    RecordingWorld world;
    Engine::Haptics::Reset();
    // Holds key changes, not the full set of held keys: what one frame presses stays down until a
    // later one releases it. The counts are those of this frame alone.
    struct Frame {
        const char* what;
        std::vector<std::pair<Key, bool>> keys;
        bool poki;
        std::vector<std::string> calls;
        int accelerations;
        std::size_t haptics;
    };
    // The order of rows matters. "W+D" presses only D because W is still down from the row before,
    // and "boost held" changes no key at all. For S+D the vector points at -45 degrees, and the
    // heading is expected in the range from zero up, as 7/4 pi or about 5.4978. The last row flips
    // the sign: the axis reads +1 and the rotation is -1.
    const std::vector<Frame> frames = {
        {"nothing held", {}, false, {}, 0, 0},
        {"W: straight up", {{Key::W, true}}, false, {"heading " + std::to_string(std::numbers::pi_v<float> / 2)}, 0, 0},
        {"W+D: 45 degrees", {{Key::D, true}}, false, {"heading " + std::to_string(std::numbers::pi_v<float> / 4)}, 0, 0},
        {"S+D: -45 degrees comes as 315", {{Key::W, false}, {Key::S, true}}, false,
         {"heading " + std::to_string(7 * std::numbers::pi_v<float> / 4)}, 0, 0},
        {"released: no call", {{Key::S, false}, {Key::D, false}}, false, {}, 0, 0},
        {"boost: one haptic, accelerate", {{Key::LeftShift, true}}, false, {}, 1, 1},
        {"boost held: accelerate, no haptic", {}, false, {}, 1, 0},
        {"portal right arrow rotates by -1", {{Key::LeftShift, false}, {Key::RightArrow, true}}, true,
         {"rotate " + std::to_string(-1.0f)}, 0, 0},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        for (const auto& [k, down] : f.keys) Input::QueueKey(k, down);
        Step();
        // Cleared after the step and just before Apply, so that only what the reader does is
        // counted.
        world.calls.clear();
        world.snake.accelerations = 0;
        // The haptics counter is a running total, so the frame's share is a difference.
        const std::size_t hapticsBefore = Engine::Haptics::TotalPlayCount();
        auto player = input.Player();
        PlayerControlsReader::Apply(world, f.poki ? player.PokiMovement() : player.Movement(), player.Boost());
        EXPECT_EQ(world.calls, f.calls);
        EXPECT_EQ(world.snake.accelerations, f.accelerations);
        EXPECT_EQ(Engine::Haptics::TotalPlayCount() - hapticsBefore, f.haptics);
    }
    // W is held, so Movement is pressed and would steer; the missing snake is the only reason for
    // silence.
    world.hasPlayer = false;
    Input::QueueKey(Key::W, true);
    Step();
    world.calls.clear();
    PlayerControlsReader::Apply(world, input.Player().Movement(), input.Player().Boost());
    EXPECT_TRUE(world.calls.empty()) << "no player snake: nothing";
}

// build/<preset>/app/assets, found from the test binary in build/<preset>/tests.
std::string AssetsDir() {
    // For build/x/tests/name the first parent is build/x/tests and the second build/x, giving
    // build/x/app/assets. The link exists on Linux. If it cannot be read, the error code prevents
    // a throw and the result is the relative path app/assets.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

// Runs the whole arena: real assets, start-up hooks and an ArenaPlay component whose world the
// tests look into. Both play and world are borrowed pointers, valid while the scene lives.
class ArenaPlayTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    // The montage start-up hooks, as the game registers them.
    void Register(Engine::Runtime& runtime) override {
        Framework::RegisterStartupHooks(runtime);
        ::AudioMontage::RegisterStartupHooks(runtime);
    }
    void SetUp() override {
        // The controls' images draw with the shared UI material, made once per process.
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Texture2D::WhiteTexture();
        EngineFixture::SetUp();
        Input::AddKeyboard();
        play = Engine::SceneObject::Create("ArenaPlay")->AddComponent<ArenaPlay>();
        // A fatal failure in SetUp makes the test body be skipped, so tests can use play, world
        // and the player snake without checking them again.
        ASSERT_NE(play->Harness(), nullptr);
        world = play->Harness()->world;
        ASSERT_NE(world->PlayerSnake(), nullptr);
    }
    void TearDown() override {
        // This state is reached without an instance and would carry over into the next test in the
        // same process.
        Arena::TestGameMode::PrevSessionState().Clear();
        EngineFixture::TearDown();
    }
    Engine::Vector2 Head() const {
        const Arena::SnakePoint& h = world->PlayerSnake()->Head();
        return {h.posX, h.posY};
    }
    ArenaPlay* play = nullptr;
    Arena::GameWorldNew* world = nullptr;
};

// Follows one key all the way: D gives the vector (1, 0), that sets the target angle to 0, and the
// head then turns until it faces it.
TEST_F(ArenaPlayTest, KeyDSteersTheSnakeToHeadingZero) {
    Input::QueueKey(Key::D, true);
    Step();
    const auto move = play->Input()->Player().Movement().ReadValue<Engine::Vector2>();
    EXPECT_FLOAT_EQ(move.x, 1.0f);
    EXPECT_FLOAT_EQ(move.y, 0.0f);
    const float target = world->PlayerSnake()->HeadTargetAngle();
    // std::remainder folds the angle into -pi to pi, so a target of 0 and one of a full turn both
    // pass.
    EXPECT_NEAR(std::remainder(target, 2.0f * std::numbers::pi_v<float>), 0.0f, 1e-5f);
    // The target changes at once but the head needs time to turn, hence 120 frames and a looser
    // tolerance below.
    Step(120);
    EXPECT_NEAR(std::remainder(world->PlayerSnake()->Head().Angle(), 2.0f * std::numbers::pi_v<float>), 0.0f, 1e-3f);
}

// Measures speed as the distance the head covers in one frame divided by the frame time, before
// and during a boost; the boost triples it from 160 to 480 units a second.
TEST_F(ArenaPlayTest, HeldBoostWithEnoughWeightRunsAtBoostSpeed) {
    Arena::ISnake* player = world->PlayerSnake();
    // Set well above the start so that weight does not hold the boost back.
    player->SetWeight(2000.0f);
    Step(2);
    const Engine::Vector2 before = Head();
    Step();
    const float normal = (Head() - before).Magnitude() / kFrame;
    Input::QueueKey(Key::LeftShift, true);
    // The frame in which the key goes down is left out; measuring begins with the head's position
    // after it.
    Step();
    Engine::Vector2 last = Head();
    Step();
    const float boosted = (Head() - last).Magnitude() / kFrame;
    EXPECT_NEAR(normal, 160.0f, 1.0f);
    EXPECT_NEAR(boosted, 480.0f, 1.0f);
    EXPECT_TRUE(player->IsAccelerating());
}

// Drives the on-screen controls with a mouse: first the stick on the left, then the boost button
// on the right.
TEST_F(ArenaPlayTest, AMouseHeldOnTheLeftSteersWithTheModesOwnStick) {
    Input::AddMouse();
    Step();  // the controls' canvas lays out
    ASSERT_NE(play->Controls().mobile.Get(), nullptr);
    EXPECT_TRUE(play->Controls().mobile.Get()->GetSceneObject()->ActiveSelf()) << "the first start's mode is on screen";
    EXPECT_FALSE(play->Controls().desktop.Get()->GetSceneObject()->ActiveSelf());
    Input::QueueMouseMove({300, 300});
    Input::QueueMouseButton(Engine::MouseButton::Left, true);
    Step();
    // The press at (300, 300) anchors the drag. Moving 140 pixels up at the same x points straight
    // up, so the heading is pi/2.
    Input::QueueMouseMove({300, 440});
    Step(4);
    EXPECT_NEAR(std::remainder(world->PlayerSnake()->HeadTargetAngle(), 2.0f * std::numbers::pi_v<float>),
                std::numbers::pi_v<float> / 2, 1e-4f);
    // The boost button at the lower right boosts.
    Input::QueueMouseButton(Engine::MouseButton::Left, false);
    // The release gets its own step, so the stick has let go before the mouse presses somewhere
    // else.
    Step();
    Input::QueueMouseMove({1280 - 120, 120});
    Input::QueueMouseButton(Engine::MouseButton::Left, true);
    Step(3);
    EXPECT_TRUE(play->Input()->Player().Boost().IsPressed());
}

TEST_F(ArenaPlayTest, TheControlsDrawTheirArtAndTheIdleKnobSitsInTheRing) {
    Step(3);  // the canvas places and scales the controls
    MobileInputControls* mobile = play->Controls().mobile.Get();
    ASSERT_NE(mobile, nullptr);
    Framework::Input::VirtualJoystick* stick = mobile->moveJoystick.Get();
    ASSERT_NE(stick, nullptr);
    struct Case {
        Engine::SceneObject* object;
        const char* sprite;
    };
    // The button's picture is on a child named "Icon", not on the button object itself.
    Engine::SceneObject* boostIcon = mobile->boostButton.Get()->GetTransform()->Find("Icon")->GetSceneObject();
    for (const Case& c : {Case{stick->BackgroundSceneObject(), "joystick_ring"},
                          Case{stick->KnobSceneObject(), "joystick_knob"}, Case{boostIcon, "boost_button"}}) {
        SCOPED_TRACE(c.sprite);
        const auto* image = c.object->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->GetSprite(), nullptr);
        EXPECT_EQ(image->GetSprite()->Name(), c.sprite);
    }
    // Positions are read after the canvas has placed things. Without the check that home.x is
    // above 1, the knob comparison would also pass with both left at the origin.
    const Engine::Vector3 home = stick->GetTransform()->Position();
    const Engine::Vector3 knob = stick->Knob()->Position();
    EXPECT_GT(home.x, 1.0f) << "placed by the canvas, away from the corner";
    EXPECT_NEAR(knob.x, home.x, 1e-3f);
    EXPECT_NEAR(knob.y, home.y, 1e-3f);
    EXPECT_TRUE(stick->KnobSceneObject()->ActiveSelf()) << "shown for the start-up delay";
}

TEST_F(ArenaPlayTest, TheCheckOptionsGiveWeightAndInvincibility) {
    EXPECT_FALSE(world->Debug().playerInvincible);
    // Created inactive so the options can be set first. On an active object the harness exists as
    // soon as the component is added, as the fixture shows, and later changes would come too late
    // for the player's start.
    Engine::SceneObject* o = Engine::SceneObject::Create("CheckedArena", nullptr, false);
    auto* checked = o->AddComponent<ArenaPlay>();
    checked->buildControls = false;
    checked->playerStartWeight = 3000.0f;
    checked->playerInvincible = true;
    o->SetActive(true);
    ASSERT_NE(checked->Harness(), nullptr);
    Arena::GameWorldNew* w = checked->Harness()->world;
    ASSERT_NE(w->PlayerSnake(), nullptr);
    EXPECT_NEAR(w->PlayerSnake()->WeightScore(), 3000.0f, 1.0f);
    EXPECT_TRUE(w->Debug().playerInvincible);
}

// Counts enabled actions over all instances by their shared ids: two instances with Movement and
// Boost each make four.
TEST_F(ArenaPlayTest, TheModeEnablesMovementAndBoostOfItsOwnInstance) {
    // The play state's instance and the mode's: four enabled actions, the mode's two among them.
    ASSERT_NE(::ServiceLocator::ResolveForBase<Arena::IGameInputActionsMaker>(), nullptr);
    std::vector<Engine::InputAction*> enabled;
    Engine::InputActions::ListEnabledActions(enabled);
    int movement = 0;
    int boost = 0;
    for (const Engine::InputAction* a : enabled) {
        if (a->id() == GameInput::kMovementId) ++movement;
        if (a->id() == GameInput::kBoostId) ++boost;
        // An action outside the play state's instance has to be one of the two the mode enables; a
        // Poki action enabled elsewhere would fail here by name.
        EXPECT_TRUE(play->Input()->Contains(*a) || a->name() == "Movement" || a->name() == "Boost") << a->name();
    }
    EXPECT_EQ(movement, 2);
    EXPECT_EQ(boost, 2);
    EXPECT_EQ(enabled.size(), 4u);
}

}  // namespace
}  // namespace Gameplay
