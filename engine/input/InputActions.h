#pragma once
// Input actions: named actions that read device controls through bindings,
// grouped in maps, maps grouped in an asset built from a JSON description.
//
//   auto asset = InputActionAsset::FromJson(text);     // throws on unknown names
//   InputAction& move = asset->FindAction("Player/Movement");
//   move.Enable();
//   ... each frame, after Input::Update: move.ReadValue<Vector2>()
//
// Actions update at the end of the frame's input step, after the devices
// (Input::Update calls InputActions::Update), and their started, performed
// and canceled events fire there, so every reader sees one state per frame.
//
// The description:
//   {"name": "GameInput",
//    "maps": [{"name": "Player", "id": "...",
//              "actions": [{"name": "Movement", "type": "Value", "id": "...",
//                           "expectedControlType": "Vector2", "initialStateCheck": true}],
//              "bindings": [{"name": "WASD", "path": "2DVector(mode=2)", "action": "Movement",
//                            "isComposite": true},
//                           {"name": "up", "path": "<Keyboard>/w", "action": "Movement",
//                            "isPartOfComposite": true, "groups": "Keyboard"}, ...]}],
//    "controlSchemes": [{"name": "Keyboard", "bindingGroup": "Keyboard",
//                        "devices": [{"devicePath": "<Keyboard>"}]}]}
// Composites: "2DVector" (parts up, down, left, right; mode=0 digital and
// normalised, 1 digital, 2 analog: part values pass unchanged) and "1DAxis"
// (parts negative, positive). Missing fields take the defaults above (type
// Value, no id, no groups); "processors" and "interactions" must be empty.
//
// The value of an action: of all its bindings, the one pushed furthest
// (largest actuation) drives it; on a tie the current driver stays, else the
// first in the asset's order wins. A Value action starts when it leaves its
// default, performs on each change and cancels back at the default. A Button
// action starts when pushed at all, performs at the press point (0.5) and
// cancels when let go. Both count as pressed from the press point.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/input/ControlPath.h"

namespace Engine {

class InputAction;
class InputActionMap;
class InputActionAsset;

enum class InputActionType : std::uint8_t { Value, Button };

enum class InputActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Canceled };

// What the driving binding of an action gives: nothing (no binding is
// pushed), a number (buttons, axes, 1D composites) or a 2D vector.
using InputValue = std::variant<std::monostate, float, Vector2>;

// Press point of buttons and of "is pressed" for every action.
inline constexpr float kDefaultPressPoint = 0.5f;

struct InputBinding {
    std::string id;
    // Composite name, or the part ("up", "negative", ...) of a composite part.
    std::string name;
    std::string path;
    // Binding groups, ';'-separated.
    std::string groups;
    // The action's name as the description gives it.
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // A mask matching bindings of one group.
    static InputBinding MaskByGroup(std::string_view group);
    // A binding matches a mask when every field the mask sets (path, groups,
    // name, action, id) matches it without case; a mask's groups match when
    // the binding has any of them.
    bool Matches(const InputBinding& mask) const;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    // Device paths such as "<Keyboard>".
    std::vector<std::string> devices;
};

// What an action's event hands its listeners.
class InputActionCallbackContext {
public:
    InputActionCallbackContext(InputAction& action, InputActionPhase phase) : _action(&action), _phase(phase) {}
    InputAction& action() const { return *_action; }
    InputActionPhase phase() const { return _phase; }
    bool started() const { return _phase == InputActionPhase::Started; }
    bool performed() const { return _phase == InputActionPhase::Performed; }
    bool canceled() const { return _phase == InputActionPhase::Canceled; }
    template <typename T>
    T ReadValue() const;
    InputValue ReadValueAsObject() const;

private:
    InputAction* _action;
    InputActionPhase _phase;
};

class InputAction {
public:
    using CallbackContext = InputActionCallbackContext;

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;
    ~InputAction();

    const std::string& name() const { return _name; }
    // From the description: every asset built from it has the same ids.
    const std::string& id() const { return _id; }
    InputActionType type() const { return _type; }
    const std::string& expectedControlType() const { return _expectedControlType; }
    bool wantsInitialStateCheck() const { return _initialStateCheck; }
    InputActionMap& actionMap() const { return *_map; }

    bool enabled() const { return _phase != InputActionPhase::Disabled; }
    InputActionPhase phase() const { return _phase; }
    // Enabling raises this action's enable notification; an action with the
    // initial state check takes up controls already held at the next input
    // step, the others wait until those are let go.
    void Enable();
    // Cancels a started action, then raises the disable notification.
    void Disable();

    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    // Performed in this frame.
    bool triggered() const { return WasPerformedThisFrame(); }

    // float: a number as it is, a vector's length. Vector2: a vector as it
    // is, a number as (n, 0). Zero while nothing drives the action.
    template <typename T>
    T ReadValue() const;
    InputValue ReadValueAsObject() const;
    // How far the driving binding is pushed; 0 while nothing drives it.
    float GetControlMagnitude() const { return _magnitude; }

    // Indexes into the map's bindings, in the asset's order.
    std::span<const std::size_t> bindingIndices() const { return _bindingIndices; }

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    friend class InputActions;

    // One binding or composite as the action reads it.
    struct Source {
        enum class Kind : std::uint8_t { Control, Vector2D, Axis1D };
        Kind kind = Kind::Control;
        std::size_t binding = 0;  // index in the map of the binding or composite
        int mode = 2;             // 2D composites: 0 digital normalised, 1 digital, 2 analog
        // Control: [0]. 2D: up, down, left, right. 1D: negative, positive.
        std::optional<InputControl> parts[4];
        std::size_t partBindings[4] = {0, 0, 0, 0};
    };

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, bool initialStateCheck);

    // The source's value and actuation now, or nullopt when masked out.
    std::optional<InputValue> Read(const Source& source, float& actuation) const;
    float CurrentActuation() const;
    void Step(std::uint64_t update);
    void Fire(Event<const CallbackContext&>& event, InputActionPhase phase);
    void EnableQuietly();
    void DisableQuietly();

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    bool _initialStateCheck;
    std::vector<std::size_t> _bindingIndices;
    std::vector<Source> _sources;

    InputActionPhase _phase = InputActionPhase::Disabled;
    bool _waitForRelease = false;
    int _driver = -1;  // index into _sources, -1: none
    InputValue _value;
    float _magnitude = 0.0f;
    bool _pressed = false;
    std::uint64_t _pressedIn = 0;
    std::uint64_t _releasedIn = 0;
    std::uint64_t _performedIn = 0;
};

class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return *_asset; }
    std::span<const std::unique_ptr<InputAction>> actions() const { return _actions; }
    std::span<const InputBinding> bindings() const { return _bindings; }

    // Every action enabled (any one is enough).
    bool enabled() const;
    // One map notification, no per-action ones.
    void Enable();
    void Disable();

    // By name (without case) or id; nullptr, or ArgumentError naming it when asked to throw.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

private:
    friend class InputActionAsset;
    friend class InputAction;
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);

    InputActionAsset* _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
};

class InputActionAsset {
public:
    // Builds an asset from its description. FormatError for text that is not
    // such a description, ArgumentError naming an unknown action, map,
    // control path, composite or part.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    ~InputActionAsset();

    const std::string& name() const { return _name; }
    std::span<const std::unique_ptr<InputActionMap>> actionMaps() const { return _maps; }
    std::span<const InputControlScheme> controlSchemes() const { return _schemes; }
    // Every binding of every map, in order.
    std::vector<InputBinding> bindings() const;

    // Every map; one notification per map.
    void Enable();
    void Disable();
    bool enabled() const;

    // "Map/Action", or an action name (first map that has it), or an id.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    bool Contains(const InputAction& action) const;
    // Index among bindings() of the first binding matching the mask, and its
    // action; -1 and null when none does.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    // Only bindings matching the mask count; none: all do.
    const std::optional<InputBinding>& bindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // Only controls of these devices ("<Keyboard>", "<Gamepad>", ...) count; none: all do.
    const std::optional<std::vector<std::string>>& devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<std::string>> devices);

private:
    friend class InputAction;
    InputActionAsset() = default;
    bool BindingCounts(const InputBinding& binding, const InputControl* control) const;

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::optional<InputBinding> _bindingMask;
    std::optional<std::vector<std::string>> _devices;
    std::vector<InputControl::Device> _deviceKinds;
};

enum class InputActionChange : std::uint8_t { ActionEnabled, ActionDisabled, ActionMapEnabled, ActionMapDisabled };

// What an enable or disable notification names: an action or a map.
struct InputActionChangeInfo {
    InputActionChange change;
    InputAction* action = nullptr;
    InputActionMap* map = nullptr;
};

// The actions of every live asset.
class InputActions {
public:
    InputActions() = delete;

    // Enable and disable notifications, per action and per map.
    static Event<const InputActionChangeInfo&>& onActionChange();
    // Fills `out` (cleared first) with every enabled action, in creation order.
    static void ListEnabledActions(std::vector<InputAction*>& out);
    // The end of the input step: every enabled action reads its bindings,
    // changes phase and fires its events.
    static void Update();

private:
    friend class InputAction;
    static void Register(InputAction& action);
    static void Unregister(InputAction& action);
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;

template <typename T>
T InputActionCallbackContext::ReadValue() const {
    return _action->ReadValue<T>();
}

}  // namespace Engine
