// Input actions over the devices, as the frame's input step updates them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

// A map like the game's: a stick and two key composites on one value
// action, a 1D axis, and a button with plain bindings in two groups.
constexpr const char* kDescription = R"json({
  "name": "Test",
  "maps": [{
    "name": "Player", "id": "map-1",
    "actions": [
      {"name": "Move", "type": "Value", "id": "act-move", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Turn", "type": "Value", "id": "act-turn", "expectedControlType": "Axis", "initialStateCheck": true},
      {"name": "Boost", "type": "Button", "id": "act-boost", "expectedControlType": "Button"}
    ],
    "bindings": [
      {"name": "Pad", "path": "2DVector(mode=2)", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<GamePad>/leftStick/up", "action": "Move", "isPartOfComposite": true, "groups": "Gamepad"},
      {"name": "down", "path": "<GamePad>/leftStick/down", "action": "Move", "isPartOfComposite": true, "groups": "Gamepad"},
      {"name": "left", "path": "<GamePad>/leftStick/left", "action": "Move", "isPartOfComposite": true, "groups": "Gamepad"},
      {"name": "right", "path": "<GamePad>/leftStick/right", "action": "Move", "isPartOfComposite": true, "groups": "Gamepad"},
      {"name": "WASD", "path": "2DVector(mode=2)", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true, "groups": "Keyboard"},
      {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true, "groups": "Keyboard"},
      {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true, "groups": "Keyboard"},
      {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true, "groups": "Keyboard"},
      {"name": "Axis", "path": "1DAxis", "action": "Turn", "isComposite": true},
      {"name": "negative", "path": "<Keyboard>/leftArrow", "action": "Turn", "isPartOfComposite": true},
      {"name": "positive", "path": "<Keyboard>/rightArrow", "action": "Turn", "isPartOfComposite": true},
      {"path": "<GamePad>/buttonSouth", "action": "Boost", "groups": "Gamepad"},
      {"path": "<Keyboard>/shift", "action": "Boost", "groups": "Keyboard"},
      {"path": "<Keyboard>/space", "action": "Boost", "groups": "Keyboard"}
    ]
  }],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard", "devices": [{"devicePath": "<Keyboard>"}]},
    {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>"}]}
  ]
})json";

// SetUp adds the pad under this id and Stick addresses its events to it, so the two must agree.
constexpr int kPad = 5;

// Each test starts with a keyboard, one pad and a freshly parsed asset in which nothing is enabled
// yet, so a test must enable what it wants to read. Input is queued first and takes effect in the
// next Step. The raw action pointers refer into the asset and must not be used once TearDown has
// reset it.
class InputActionsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::AddKeyboard();
        Input::AddGamepad(kPad);
        asset = InputActionAsset::FromJson(kDescription);
        // The three lookups take a bare name, a map/action path and a name in the wrong case.
        // Passing true makes a missing action throw instead of returning null, so a broken
        // description stops the test here and not at a later dereference.
        move = asset->FindAction("Move", true);
        turn = asset->FindAction("Player/Turn", true);
        boost = asset->FindAction("boost", true);
    }
    void TearDown() override {
        asset.reset();
        // The change event is static and outlives the fixture. A handler left on it would keep
        // references to the locals of a finished test and be called by the next one.
        InputActions::onActionChange().Clear();
        EngineFixture::TearDown();
    }

    // Only queues the events; the actions see them after the next Step. Keys passed in one call
    // therefore change in the same frame.
    static void Keys(const std::vector<Key>& keys, bool down) {
        for (Key k : keys) Input::QueueKey(k, down);
    }
    // Takes the raw tilt, before the dead zone. A raw 0.6 on one axis is read as (0.6 - 0.15) /
    // 0.85, about 0.53, while 0 and 1 come through unchanged. Both axes are queued so that neither
    // keeps an older value.
    static void Stick(Vector2 v) {
        Input::QueueGamepadAxis(kPad, GamepadAxis::LeftStickX, v.x);
        Input::QueueGamepadAxis(kPad, GamepadAxis::LeftStickY, v.y);
    }
    // Losing the focus lets go of whatever is held, so the caller need not list its keys. This
    // uses up one frame, and the per-frame flags move on with it.
    void ReleaseAll() {
        Input::QueueFocusLost();
        Step();
    }

    std::unique_ptr<InputActionAsset> asset;
    InputAction* move = nullptr;
    InputAction* turn = nullptr;
    InputAction* boost = nullptr;
};

// The key composites are not normalised: W and D together give (1, 1) and not a vector of length
// 1. Every case reads both actions, which also shows that the keys of one leave the other at rest.
TEST_F(InputActionsTest, KeyCompositesGiveAnalogVectorsAndSigns) {
    asset->Enable();
    struct Case {
        std::vector<Key> keys;
        Vector2 move;
        float turn;
    };
    // Opposite keys add up to zero on their axis and leave the other axis alone: W, S and D give x
    // = 1 and y = 1 - 1 = 0.
    const std::vector<Case> cases = {
        {{Key::W}, {0, 1}, 0},
        {{Key::S}, {0, -1}, 0},
        {{Key::A}, {-1, 0}, 0},
        {{Key::D}, {1, 0}, 0},
        {{Key::W, Key::D}, {1, 1}, 0},
        {{Key::W, Key::A}, {-1, 1}, 0},
        {{Key::S, Key::D}, {1, -1}, 0},
        {{Key::S, Key::A}, {-1, -1}, 0},
        {{Key::A, Key::D}, {0, 0}, 0},
        {{Key::W, Key::S}, {0, 0}, 0},
        {{Key::W, Key::S, Key::D}, {1, 0}, 0},
        {{Key::LeftArrow}, {0, 0}, -1},
        {{Key::RightArrow}, {0, 0}, 1},
        {{Key::LeftArrow, Key::RightArrow}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "keys " << c.keys.size() << " first " << KeyName(c.keys[0]));
        Keys(c.keys, true);
        Step();
        const Vector2 v = move->ReadValue<Vector2>();
        EXPECT_FLOAT_EQ(v.x, c.move.x);
        EXPECT_FLOAT_EQ(v.y, c.move.y);
        EXPECT_FLOAT_EQ(turn->ReadValue<float>(), c.turn);
        // Cases whose keys cancel out give the zero vector, which has no direction to check.
        if (c.move.x != 0 || c.move.y != 0) {
            // Diagonals and straights sit on multiples of 45 degrees.
            const float deg = std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
            // atan2 gives angles from -180 to 180. Adding 360 makes them positive before the
            // remainder is taken: S with A is -135, which becomes 225, and 225 is 5 times 45.
            EXPECT_NEAR(std::fmod(deg + 360.0f, 45.0f), 0.0f, 1e-4f);
        }
        // The next case must start with nothing held, or its keys would add to these.
        ReleaseAll();
        EXPECT_FALSE(move->IsPressed());
    }
}

// An action at rest has no driving binding, so the untyped read is empty rather than a zero of
// some type. Once driven, the 2D composite yields a vector, and the 1D composite and the plain key
// yield a float.
TEST_F(InputActionsTest, UntypedReadFollowsTheDrivingBinding) {
    asset->Enable();
    Step();
    EXPECT_TRUE(std::holds_alternative<std::monostate>(move->ReadValueAsObject()));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(turn->ReadValueAsObject()));
    Keys({Key::D, Key::RightArrow, Key::Space}, true);
    Step();
    ASSERT_TRUE(std::holds_alternative<Vector2>(move->ReadValueAsObject()));
    ASSERT_TRUE(std::holds_alternative<float>(turn->ReadValueAsObject()));
    EXPECT_FLOAT_EQ(std::get<float>(turn->ReadValueAsObject()), 1.0f);
    ASSERT_TRUE(std::holds_alternative<float>(boost->ReadValueAsObject()));
    EXPECT_FLOAT_EQ(boost->ReadValue<float>(), 1.0f);
    // Typed reads cross kinds: a vector's length, a number as (n, 0).
    EXPECT_FLOAT_EQ(move->ReadValue<float>(), 1.0f);
    EXPECT_FLOAT_EQ(turn->ReadValue<Vector2>().x, 1.0f);
}

// The binding with the largest magnitude supplies the whole value; bindings are not summed. A
// rival has to exceed the current driver to replace it, which keeps the value from jumping between
// two equal inputs.
TEST_F(InputActionsTest, TheLargestActuationDrivesAndTiesKeepTheDriver) {
    asset->Enable();
    // An empty key list or an absent stick means no event, so that control stays where an earlier
    // frame left it.
    struct Frame {
        const char* what;
        std::vector<std::pair<Key, bool>> keys;
        std::optional<Vector2> stick;
        Vector2 expected;
    };
    // The frames build on each other and cannot be reordered. The stick starts at about 0.53 and
    // loses to D at 1. At full tilt it only equals D, so D stays. When D drops to 0 the stick,
    // still tilted, takes over, and then holds its place against A in the same way.
    const std::vector<Frame> frames = {
        {"a half stick up drives alone", {}, Vector2{0, 0.6f}, {0, (0.6f - 0.15f) / 0.85f}},
        {"D is pushed further", {{Key::D, true}}, std::nullopt, {1, 0}},
        {"the stick at full tilt ties: D stays", {}, Vector2{0, 1}, {1, 0}},
        {"D lets go: the stick drives", {{Key::D, false}}, std::nullopt, {0, 1}},
        {"A ties with the stick: the stick stays", {{Key::A, true}}, std::nullopt, {0, 1}},
        {"the stick centres: A drives", {}, Vector2{0, 0}, {-1, 0}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        for (const auto& [k, down] : f.keys) Input::QueueKey(k, down);
        if (f.stick) Stick(*f.stick);
        Step();
        const Vector2 v = move->ReadValue<Vector2>();
        EXPECT_NEAR(v.x, f.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, f.expected.y, 1e-5f);
    }
}

TEST_F(InputActionsTest, TieWithNoDriverGoesToTheFirstBinding) {
    asset->Enable();
    // Stick up and D in the same frame: both 1, the stick composite comes first.
    Stick({0, 1});
    Keys({Key::D}, true);
    Step();
    // Exactly one composite supplies the value. If both were added, the result would be (1, 1),
    // with x at 1 and a length of about 1.41.
    EXPECT_EQ(move->GetControlMagnitude(), 1.0f);
    EXPECT_NEAR(move->ReadValue<Vector2>().x, 0.0f, 1e-6f);
    EXPECT_NEAR(move->ReadValue<Vector2>().y, 1.0f, 1e-6f);
}

// Copies what a callback saw while it ran, so the checks afterwards do not need the context. The
// value is read as a float, which for Move is the length of its vector.
struct Seen {
    std::string action;
    InputActionPhase phase;
    float value;
};

// A press gives Started and then Performed, a later change of value gives only Performed, and
// letting go gives Canceled. A frame in which the value stays the same gives nothing.
TEST_F(InputActionsTest, CallbacksComeInPhaseOrderOncePerChange) {
    std::vector<Seen> seen;
    for (InputAction* a : {move, boost}) {
        const auto record = [&seen](const InputAction::CallbackContext& c) {
            seen.push_back({c.action().name(), c.phase(), c.ReadValue<float>()});
        };
        a->started.Add(Delegate::Of(this, record, 1));
        a->performed.Add(Delegate::Of(this, record, 2));
        a->canceled.Add(Delegate::Of(this, record, 3));
    }
    asset->Enable();
    Keys({Key::D}, true);
    Step();
    Step();  // no change: nothing
    Input::QueueKey(Key::W, true);
    Step();  // change: performed again
    Keys({Key::Space}, true);
    Step();
    // Both actions are let go in one frame. Space is queued first, yet the cancel of Move is
    // expected first: callbacks do not follow the order of the queued events.
    Keys({Key::Space}, false);
    Keys({Key::D, Key::W}, false);
    Step();
    // Adding W to D changes (1, 0) to (1, 1), so the third entry carries the square root of 2 with
    // no second Started. A cancelled action already reads 0 inside its callback.
    const std::vector<Seen> expected = {
        {"Move", InputActionPhase::Started, 1},
        {"Move", InputActionPhase::Performed, 1},
        {"Move", InputActionPhase::Performed, std::sqrt(2.0f)},
        {"Boost", InputActionPhase::Started, 1},
        {"Boost", InputActionPhase::Performed, 1},
        {"Move", InputActionPhase::Canceled, 0},
        {"Boost", InputActionPhase::Canceled, 0},
    };
    // Must stop the test on a mismatch, because the loop below uses one index for both vectors and
    // would run past the end of the shorter one.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].action, expected[i].action);
        EXPECT_EQ(seen[i].phase, expected[i].phase);
        EXPECT_FLOAT_EQ(seen[i].value, expected[i].value);
    }
}

TEST_F(InputActionsTest, FrameFlagsHoldForTheFrameOfTheChange) {
    boost->Enable();
    // No value for shift means that no event is queued, so the key stays as it was and only the
    // frame moves on.
    struct Frame {
        std::optional<bool> shift;
        bool pressed, down, up, triggered;
    };
    // Pressed lasts as long as the key is held, while the other three last one frame. Triggered
    // goes with the press and not with the release: the third frame has up set and triggered
    // clear.
    const std::vector<Frame> frames = {
        {true, true, true, false, true},
        {std::nullopt, true, false, false, false},
        {false, false, false, true, false},
        {std::nullopt, false, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        if (frames[i].shift) Input::QueueKey(Key::RightShift, *frames[i].shift);
        Step();
        EXPECT_EQ(boost->IsPressed(), frames[i].pressed);
        EXPECT_EQ(boost->WasPressedThisFrame(), frames[i].down);
        EXPECT_EQ(boost->WasReleasedThisFrame(), frames[i].up);
        EXPECT_EQ(boost->triggered(), frames[i].triggered);
    }
}

TEST_F(InputActionsTest, InitialStateCheckTakesUpHeldControls) {
    // The keys go down and are applied while both actions are still disabled, so by the time of
    // Enable there is no new press left to notice.
    Keys({Key::D, Key::Space}, true);
    Step();
    int movePerformed = 0;
    int boostStarted = 0;
    move->performed.Add(Delegate::Of(this, [&](const InputAction::CallbackContext&) { ++movePerformed; }));
    boost->started.Add(Delegate::Of(this, [&](const InputAction::CallbackContext&) { ++boostStarted; }));
    move->Enable();
    boost->Enable();
    EXPECT_EQ(movePerformed, 0) << "callbacks wait for the input step";
    Step();
    // Movement checks its initial state: D held while enabling performs at once.
    EXPECT_EQ(movePerformed, 1);
    EXPECT_TRUE(move->triggered());
    EXPECT_FLOAT_EQ(move->ReadValue<Vector2>().x, 1.0f);
    // Boost does not: the held space is ignored until let go.
    EXPECT_EQ(boostStarted, 0);
    EXPECT_FALSE(boost->IsPressed());
    // The release and the new press get a step each. The first step lets the action see Space up,
    // which ends the ignoring; the second then counts as a fresh press.
    Keys({Key::Space}, false);
    Step();
    Keys({Key::Space}, true);
    Step();
    EXPECT_EQ(boostStarted, 1);
    EXPECT_TRUE(boost->WasPressedThisFrame());
}

// Two assets parsed from one description have equal ids but separate action objects, so an id
// identifies an action only within its asset. Enabling one asset's action leaves its twin alone.
TEST_F(InputActionsTest, EnableStateIsPerAssetAndIdsAreShared) {
    const auto other = InputActionAsset::FromJson(kDescription);
    InputAction* otherBoost = other->FindAction("Boost", true);
    EXPECT_EQ(otherBoost->id(), boost->id());
    EXPECT_EQ(other->FindAction("act-boost"), otherBoost);
    // An id is found with or without braces around it.
    EXPECT_EQ(other->FindAction("{act-boost}"), otherBoost);

    std::vector<InputActionChangeInfo> changes;
    InputActions::onActionChange().Add(
        Delegate::Of(this, [&](const InputActionChangeInfo& info) { changes.push_back(info); }));

    boost->Enable();
    EXPECT_TRUE(boost->enabled());
    EXPECT_FALSE(otherBoost->enabled());
    std::vector<InputAction*> enabled;
    InputActions::ListEnabledActions(enabled);
    // The other asset exists too, so the list must hold just the one action that was enabled.
    EXPECT_EQ(enabled, std::vector<InputAction*>{boost});

    other->FindActionMap("Player", true)->Enable();  // one map notification, none per action
    boost->Enable();                                   // already on: nothing
    other->Disable();
    boost->Disable();
    // Five calls give four notices, as enabling boost a second time reports nothing. Disabling the
    // other asset reports its map once and not its three actions.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].change, InputActionChange::ActionEnabled);
    EXPECT_EQ(changes[0].action, boost);
    EXPECT_EQ(changes[1].change, InputActionChange::ActionMapEnabled);
    EXPECT_EQ(changes[1].map, other->actionMaps()[0].get());
    // A notice about a map carries no action, so a handler has to check the change, or the
    // pointer, before using it.
    EXPECT_EQ(changes[1].action, nullptr);
    EXPECT_EQ(changes[2].change, InputActionChange::ActionMapDisabled);
    EXPECT_EQ(changes[3].change, InputActionChange::ActionDisabled);
    // The vector still holds boost from the first call. It has to come back empty, so the call
    // replaces the contents and does not append.
    InputActions::ListEnabledActions(enabled);
    EXPECT_TRUE(enabled.empty());
    // The handler refers to the local vector, which is gone by the time TearDown resets the asset,
    // and TearDown clears the event only after that. Clearing it here leaves no moment at which a
    // notice could reach a dead vector.
    InputActions::onActionChange().Clear();
}

TEST_F(InputActionsTest, ShiftIsEitherShiftKey) {
    boost->Enable();
    for (Key k : {Key::LeftShift, Key::RightShift}) {
        SCOPED_TRACE(KeyName(k));
        Input::QueueKey(k, true);
        Step();
        EXPECT_TRUE(boost->IsPressed());
        // The first key has to be up before the second goes down; otherwise it would keep the
        // action pressed and hide a second key that does nothing.
        Input::QueueKey(k, false);
        Step();
        EXPECT_FALSE(boost->IsPressed());
    }
}

TEST_F(InputActionsTest, BindingMaskAndDevicesLimitTheBindings) {
    asset->Enable();
    // Queued once and held through all the cases, so between them only the limits change.
    Stick({1, 0});
    Keys({Key::W, Key::Space}, true);
    struct Case {
        const char* what;
        std::optional<InputBinding> mask;
        std::optional<std::vector<std::string>> devices;
        Vector2 move;
        bool boost;
    };
    // W gives (0, 1) and the stick (1, 0), a tie that the pad composite wins by coming first when
    // nothing is limited. Limiting to the keyboard takes the stick out, and limiting to the
    // gamepad takes out Space, which leaves Boost at rest. Group names match in either case, and
    // for composites the groups stand on the parts, not on the composite entry.
    const std::vector<Case> cases = {
        {"everything", std::nullopt, std::nullopt, {1, 0}, true},
        {"keyboard group", InputBinding::MaskByGroup("keyboard"), std::nullopt, {0, 1}, true},
        {"gamepad group", InputBinding::MaskByGroup("Gamepad"), std::nullopt, {1, 0}, false},
        {"keyboard devices", std::nullopt, std::vector<std::string>{"<Keyboard>"}, {0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both limits are set every time, empty ones included, because an empty one lifts what the
        // previous case left behind.
        asset->SetBindingMask(c.mask);
        asset->SetDevices(c.devices);
        Step();
        EXPECT_NEAR(move->ReadValue<Vector2>().x, c.move.x, 1e-6f);
        EXPECT_NEAR(move->ReadValue<Vector2>().y, c.move.y, 1e-6f);
        EXPECT_EQ(boost->IsPressed(), c.boost);
    }
    ASSERT_EQ(asset->controlSchemes().size(), 2u);
    EXPECT_EQ(asset->controlSchemes()[1].bindingGroup, "Gamepad");
    InputAction* found = nullptr;
    InputBinding byPath;
    byPath.path = "<keyboard>/SPACE";
    // The result is the zero-based position among the map's bindings, with composite entries and
    // their parts counted too: Space is the last of 16, so 15. The path is compared without regard
    // to case.
    EXPECT_EQ(asset->FindBinding(byPath, found), 15);
    EXPECT_EQ(found, boost);
    byPath.path = "<Keyboard>/q";
    EXPECT_EQ(asset->FindBinding(byPath, found), -1);
    // The pointer still held boost from the search before; a failed search sets it to null.
    EXPECT_EQ(found, nullptr);
}

TEST_F(InputActionsTest, DisablingCancelsAStartedAction) {
    asset->Enable();
    int canceled = 0;
    move->canceled.Add(Delegate::Of(this, [&](const InputAction::CallbackContext&) { ++canceled; }));
    Keys({Key::D}, true);
    Step();
    // Disabling cancels at once, inside the call, unlike enabling, whose callbacks wait for the
    // input step.
    move->Disable();
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(move->IsPressed());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(move->ReadValueAsObject()));
    // D is still held here, yet a disabled action must neither start again nor cancel a second
    // time.
    Step();
    EXPECT_EQ(canceled, 1);
    EXPECT_EQ(move->phase(), InputActionPhase::Disabled);
}

// Runs without the fixture, so no device is added and no frame is stepped: names are checked while
// parsing and not when a control is first read.
TEST(InputActionAssetTest, UnknownNamesFailAtOnceWithTheName) {
    struct Case {
        const char* what;
        std::string json;
        // Text that the error message must contain, so that whoever wrote the description can find
        // the bad entry.
        std::string named;
    };
    // Wraps the text in a map M with one action A. The text goes inside the array brackets, so it
    // may hold several bindings separated by commas, as the case of the unknown part does.
    const auto withBinding = [](const std::string& binding) {
        return R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[)" + binding + "]}]}";
    };
    const std::vector<Case> cases = {
        {"unknown action", withBinding(R"({"path":"<Keyboard>/w","action":"Jump"})"), "Jump"},
        {"unknown map", withBinding(R"({"path":"<Keyboard>/w","action":"Other/A"})"), "Other"},
        {"unknown control", withBinding(R"({"path":"<Keyboard>/nope","action":"A"})"), "<Keyboard>/nope"},
        {"unknown device", withBinding(R"({"path":"<Wheel>/x","action":"A"})"), "<Wheel>/x"},
        {"unknown composite", withBinding(R"({"path":"3DVector","action":"A","isComposite":true})"), "3DVector"},
        {"unknown part",
         withBinding(R"({"path":"1DAxis","action":"A","isComposite":true},)"
                     R"({"name":"up","path":"<Keyboard>/w","action":"A","isPartOfComposite":true})"),
         "up"},
        {"part without composite",
         withBinding(R"({"name":"up","path":"<Keyboard>/w","action":"A","isPartOfComposite":true})"), "up"},
        {"unknown type", R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Hold"}]}]})", "Hold"},
        {"scheme device", R"({"controlSchemes":[{"name":"S","devices":[{"devicePath":"<Pen>"}]}]})", "<Pen>"},
        {"interactions", R"({"maps":[{"name":"M","actions":[{"name":"A","interactions":"hold"}]}]})", "hold"},
        // Such names could never be found again by "map/action".
        {"slash in an action name", R"({"maps":[{"name":"M","actions":[{"name":"B/space"}]}]})", "B/space"},
        {"slash in a map name", R"({"maps":[{"name":"M/N","actions":[{"name":"A"}]}]})", "M/N"},
        {"not json", "{", "Input actions"},
        {"wrong kind", R"({"maps":{}})", "maps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            InputActionAsset::FromJson(c.json);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    const auto asset = InputActionAsset::FromJson(withBinding(R"({"path":"<Keyboard>/w","action":"A"})"));
    EXPECT_EQ(asset->FindAction("B"), nullptr);
    EXPECT_THROW(asset->FindAction("B", true), ArgumentError);
    // A exists, but in the map M. The map part of a path must match as well; there is no falling
    // back to the bare name.
    EXPECT_THROW(asset->FindAction("N/A", true), ArgumentError);
    EXPECT_THROW(asset->FindActionMap("N", true), ArgumentError);
}

}  // namespace
}  // namespace Engine
