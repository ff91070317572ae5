/*
 * Builds action assets from JSON and, each frame, turns the state of the controls into action
 * values and started, performed and canceled events. FromJson makes the maps and actions first,
 * then turns the bindings into sources: a single control, or a composite of two or four parts.
 * Actions enter a static registry when constructed and leave it when destroyed;
 * InputActions::Update steps the enabled ones. Step reads all sources through the asset's binding
 * mask and device list, lets the most strongly actuated one drive, and moves the phase. Listeners
 * run in the middle of this and may disable actions or change the registry, so phases are checked
 * again after a callback and registry slots are emptied, not erased, during an update.
 */
#include "engine/input/InputActions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/io/Json.h"

namespace Engine {

namespace {

// Letters are compared by std::tolower. The casts are needed because it is undefined for negative
// values, which a plain char can hold. Two empty strings are the same.
bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// "{abc}" and "abc" name the same id.
std::string_view StripBraces(std::string_view id) {
    if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
    return id;
}

// An empty id matches nothing, not even another empty one. Otherwise a look-up with an empty
// string would find the first action that was given no id.
bool SameId(std::string_view a, std::string_view b) {
    a = StripBraces(a);
    b = StripBraces(b);
    return !a.empty() && Same(a, b);
}

// Calls fn on each non-empty ';'-separated entry.
template <typename Fn>
bool AnyGroup(std::string_view groups, Fn fn) {
    // Stops at the first entry for which fn returns true. "PC;;Pad" calls it with "PC" and then
    // "Pad".
    while (!groups.empty()) {
        const std::size_t cut = groups.find(';');
        const std::string_view one = groups.substr(0, cut);
        if (!one.empty() && fn(one)) return true;
        // The last entry has no separator behind it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (cut == std::string_view::npos) break;
        groups.remove_prefix(cut + 1);
    }
    return false;
}

// Takes a bare device such as "<Gamepad>", with at least one character between the brackets. A
// control path such as "<Gamepad>/leftStick" fails, because it doesn't end in '>'.
std::optional<InputControl::Device> DeviceByPath(std::string_view path) {
    if (path.size() < 3 || path.front() != '<' || path.back() != '>') return std::nullopt;
    const std::string_view name = path.substr(1, path.size() - 2);
    if (Same(name, "Keyboard")) return InputControl::Device::Keyboard;
    if (Same(name, "Mouse")) return InputControl::Device::Mouse;
    if (Same(name, "Gamepad")) return InputControl::Device::Gamepad;
    if (Same(name, "Touchscreen")) return InputControl::Device::Touchscreen;
    return std::nullopt;
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

struct Registry {
    std::vector<InputAction*> actions;
    // How many Update calls are running, one inside another. While it is above 0 the action list
    // must not shrink; holes records that empty slots are waiting to be swept out.
    int updating = 0;
    bool holes = false;
    // The actions' own frame count. It is separate from the one in Input.cpp, so stamps from the
    // two must not be compared.
    std::uint64_t update = 0;
    Event<const InputActionChangeInfo&> onChange;
};

Registry& R() {
    static Registry r;
    return r;
}

void Notify(InputActionChange change, InputAction* action, InputActionMap* map) {
    R().onChange.Invoke(InputActionChangeInfo{change, action, map});
}

// --- the description ---------------------------------------------------------

using Json::Value;

// A JSON null counts as a missing field, so the readers below return their default for it and
// report only values of the wrong type.
const Value* Field(const Value& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string String(const Value& object, const char* key, std::string_view where) {
    const Value* v = Field(object, key);
    if (v == nullptr) return {};
    if (!v->is_string()) throw FormatError(std::string(where) + ": \"" + key + "\" must be a string");
    return v->get<std::string>();
}

bool Bool(const Value& object, const char* key, std::string_view where) {
    const Value* v = Field(object, key);
    if (v == nullptr) return false;
    if (!v->is_boolean()) throw FormatError(std::string(where) + ": \"" + key + "\" must be true or false");
    return v->get<bool>();
}

const Value& List(const Value& object, const char* key, std::string_view where) {
    // The result is a reference, so a missing list needs an object that outlives the call.
    static const Value kEmpty = Value::array();
    const Value* v = Field(object, key);
    if (v == nullptr) return kEmpty;
    if (!v->is_array()) throw FormatError(std::string(where) + ": \"" + key + "\" must be a list");
    return *v;
}

void RequireObject(const Value& v, std::string_view where) {
    if (!v.is_object()) throw FormatError(std::string(where) + " must be an object");
}

// Processors and interactions are not part of this runtime: refuse them
// rather than silently read the controls differently.
void RequireNone(const Value& object, const char* key, std::string_view where) {
    const std::string text = String(object, key, where);
    if (!text.empty()) throw FormatError(std::string(where) + ": " + key + " \"" + text + "\" are not supported");
}

struct CompositeSpec {
    bool twoD = false;
    // How the four parts are combined in InputAction::Read: 0 snaps each to 0 or 1 and normalises
    // a diagonal, 1 snaps only, and 2 uses the parts as they are.
    int mode = 2;
};

// "2DVector", "2DVector(mode=1)", "1DAxis".
CompositeSpec ParseComposite(std::string_view path, std::string_view action) {
    std::string_view name = path;
    std::string_view params;
    if (const std::size_t open = path.find('('); open != std::string_view::npos) {
        if (path.back() != ')') throw ArgumentError("Malformed composite \"" + std::string(path) + "\" of action \"" + std::string(action) + "\"", "path");
        name = path.substr(0, open);
        // Cuts out what stands between the brackets. For "2DVector(mode=1)" the bracket is at 8
        // and the size is 16, so 16 - 8 - 2 = 6 characters from position 9 give "mode=1".
        params = path.substr(open + 1, path.size() - open - 2);
    }
    CompositeSpec spec;
    if (Same(name, "2DVector") || Same(name, "Dpad")) {
        spec.twoD = true;
    } else if (Same(name, "1DAxis") || Same(name, "Axis")) {
        spec.twoD = false;
    } else {
        throw ArgumentError("Unknown composite \"" + std::string(name) + "\" of action \"" + std::string(action) + "\"", "path");
    }
    while (!params.empty()) {
        const std::size_t cut = params.find(',');
        const std::string_view one = params.substr(0, cut);
        const std::size_t eq = one.find('=');
        const std::string_view key = one.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : one.substr(eq + 1);
        // Only a one-digit mode from 0 to 2 on a 2D composite is accepted. Anything else throws,
        // so a misspelt parameter stops the load instead of leaving the default in force. If mode
        // is given twice, the later one counts.
        if (spec.twoD && Same(key, "mode") && value.size() == 1 && value[0] >= '0' && value[0] <= '2') {
            spec.mode = value[0] - '0';
        } else {
            throw ArgumentError("Unknown composite parameter \"" + std::string(one) + "\" of action \"" + std::string(action) + "\"", "path");
        }
        if (cut == std::string_view::npos) break;
        params.remove_prefix(cut + 1);
    }
    return spec;
}

// These numbers are the slots in Source::parts, and Read does its arithmetic by them: up, down,
// left, right for 2D and negative, positive for 1D. Changing the order here means changing it
// there. Part names of the other composite type give -1.
int PartIndex(bool twoD, std::string_view part) {
    if (twoD) {
        if (Same(part, "up")) return 0;
        if (Same(part, "down")) return 1;
        if (Same(part, "left")) return 2;
        if (Same(part, "right")) return 3;
    } else {
        if (Same(part, "negative")) return 0;
        if (Same(part, "positive")) return 1;
    }
    return -1;
}

}  // namespace

// --- bindings ----------------------------------------------------------------

InputBinding InputBinding::MaskByGroup(std::string_view group) {
    // The other fields stay empty, and Matches takes an empty mask field as "no condition", so
    // this mask filters by group alone.
    InputBinding mask;
    mask.groups = std::string(group);
    return mask;
}

// Each field set in the mask must match. For groups one shared entry is enough: mask "PC;Pad"
// accepts a binding in "Touch;Pad". A binding without groups fails any mask that names a group.
bool InputBinding::Matches(const InputBinding& mask) const {
    if (!mask.path.empty() && !Same(mask.path, path)) return false;
    if (!mask.name.empty() && !Same(mask.name, name)) return false;
    if (!mask.action.empty() && !Same(mask.action, action)) return false;
    if (!mask.id.empty() && !SameId(mask.id, id)) return false;
    if (!mask.groups.empty()) {
        const std::string_view mine = groups;
        const bool any = AnyGroup(mask.groups, [mine](std::string_view wanted) {
            return AnyGroup(mine, [wanted](std::string_view have) { return Same(have, wanted); });
        });
        if (!any) return false;
    }
    return true;
}

InputValue InputActionCallbackContext::ReadValueAsObject() const { return _action->ReadValueAsObject(); }

// --- actions -----------------------------------------------------------------

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, bool initialStateCheck)
    : _map(&map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(std::move(expectedControlType)),
      _initialStateCheck(initialStateCheck) {
    // The registry keeps this object's address, so an action has to stay where it was built. The
    // map holds its actions through unique_ptr for that reason among others, and the destructor
    // takes the address out again.
    InputActions::Register(*this);
}

InputAction::~InputAction() { InputActions::Unregister(*this); }

// The stamp is 0 until the first press, so an action never pressed can't match a registry that is
// still at 0.
bool InputAction::WasPressedThisFrame() const { return _pressedIn != 0 && _pressedIn == R().update; }
bool InputAction::WasReleasedThisFrame() const { return _releasedIn != 0 && _releasedIn == R().update; }
bool InputAction::WasPerformedThisFrame() const { return _performedIn != 0 && _performedIn == R().update; }

template <>
float InputAction::ReadValue<float>() const {
    if (const float* f = std::get_if<float>(&_value)) return *f;
    // A vector read as a float gives its length, so {3, 4} reads as 5 and the direction is lost.
    if (const Vector2* v = std::get_if<Vector2>(&_value)) return Length(*v);
    return 0.0f;
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    if (const Vector2* v = std::get_if<Vector2>(&_value)) return *v;
    // A float read as a vector lies along x. Before the action has a value, both readers return
    // zero.
    if (const float* f = std::get_if<float>(&_value)) return {*f, 0.0f};
    return {};
}

InputValue InputAction::ReadValueAsObject() const { return _value; }

// Returns nothing when the mask or device list rules out all of the source's controls, which is
// different from a control at rest that gives a value with actuation 0. The actuation is the size
// of the value and is what Step compares between sources.
std::optional<InputValue> InputAction::Read(const Source& source, float& actuation) const {
    const InputActionAsset& asset = _map->asset();
    const auto& bindings = _map->_bindings;
    actuation = 0.0f;
    if (source.kind == Source::Kind::Control) {
        // Safe to dereference because FromJson adds a Control source only when its path parsed to
        // a control.
        const InputControl& control = *source.parts[0];
        if (!asset.BindingCounts(bindings[source.binding], &control)) return std::nullopt;
        if (control.kind() == ControlKind::Vector2) {
            const Vector2 v = control.ReadVector();
            actuation = Length(v);
            return InputValue{v};
        }
        const float v = control.ReadValue();
        actuation = std::fabs(v);
        return InputValue{v};
    }
    float part[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    const int count = source.kind == Source::Kind::Vector2D ? 4 : 2;
    for (int i = 0; i < count; ++i) {
        const auto& control = source.parts[i];
        // Each part is filtered by its own binding, not by the composite's. An empty or ruled-out
        // part reads as 0 while the others still count, so a composite can work with some of its
        // parts.
        if (!control || !asset.BindingCounts(bindings[source.partBindings[i]], &*control)) continue;
        any = true;
        part[i] = control->ReadValue();
        // In modes 0 and 1 a part is fully on from the press point and fully off below it, so a
        // stick push acts like a key.
        if (source.kind == Source::Kind::Vector2D && source.mode != 2) {
            part[i] = part[i] >= kDefaultPressPoint ? 1.0f : 0.0f;
        }
    }
    if (!any) return std::nullopt;
    if (source.kind == Source::Kind::Axis1D) {
        // Positive minus negative: with both held the result is 0, and so is the actuation, so the
        // source counts as at rest.
        const float v = part[1] - part[0];
        actuation = std::fabs(v);
        return InputValue{v};
    }
    // Right minus left, and up minus down. Up and right together give {1, 1} with length 1.41 in
    // mode 1; mode 0 scales that to {0.71, 0.71}, so diagonals aren't stronger than straight
    // pushes.
    Vector2 v{part[3] - part[2], part[0] - part[1]};
    const float length = Length(v);
    // Opposite keys cancel to a zero vector, which must not be divided by its length.
    if (source.mode == 0 && length > 0.0f) v = {v.x / length, v.y / length};
    actuation = Length(v);
    return InputValue{v};
}

float InputAction::CurrentActuation() const {
    float best = 0.0f;
    for (const Source& s : _sources) {
        float a = 0.0f;
        if (Read(s, a)) best = std::max(best, a);
    }
    return best;
}

void InputAction::Fire(Event<const CallbackContext&>& event, InputActionPhase phase) {
    const CallbackContext context(*this, phase);
    event.Invoke(context);
}

// Works in three steps: choose the driving source, store the new value, press state and stamps,
// then move the phase and fire events. Storing comes before firing, so a listener that reads the
// action gets this frame's value and flags.
void InputAction::Step(std::uint64_t update) {
    // The largest actuation drives; a tie keeps the current driver, else the
    // first in the asset's order.
    int driver = -1;
    float best = 0.0f;
    InputValue value;
    float currentActuation = -1.0f;
    InputValue currentValue;
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        float a = 0.0f;
        const auto v = Read(_sources[i], a);
        // Sources at rest can't drive. The test is written as a negation so that a NaN actuation
        // is passed over too.
        if (!v || !(a > 0.0f)) continue;
        if (static_cast<int>(i) == _driver) {
            currentActuation = a;
            currentValue = *v;
        }
        if (a > best) {
            best = a;
            driver = static_cast<int>(i);
            value = *v;
        }
    }
    // The loop alone would give a tie to the lowest index. If sources 0 and 2 both read 1.0 and 2
    // was driving, it picks 0 and this puts 2 back, so the value doesn't jump when an equal
    // control joins in.
    if (_driver >= 0 && currentActuation == best && best > 0.0f) {
        driver = _driver;
        value = currentValue;
    }
    if (_waitForRelease) {
        // Held when enabled without the initial state check: ignored until let go.
        if (best > 0.0f) {
            driver = -1;
            best = 0.0f;
            value = {};
        } else {
            // Reached once everything reads 0. The action stays quiet in this frame, and the next
            // push starts it normally.
            _waitForRelease = false;
        }
    }

    // Both comparisons need last frame's value and press state, so they are made before those are
    // overwritten.
    const bool wasPressed = _pressed;
    const bool changed = value != _value;
    _driver = driver;
    _value = value;
    _magnitude = best;
    _pressed = best >= kDefaultPressPoint;
    // The stamps follow the press point and not the phase, so a light push can start an action
    // without counting as pressed.
    if (_pressed && !wasPressed) _pressedIn = update;
    if (!_pressed && wasPressed) _releasedIn = update;

    const bool actuated = best > 0.0f;
    const auto cancel = [&] {
        _phase = InputActionPhase::Canceled;
        Fire(canceled, InputActionPhase::Canceled);
        // The listener may have disabled the action or enabled it again. Only a phase that is
        // still Canceled goes back to Waiting, otherwise a disabled action would come alive again.
        if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
    };
    const auto perform = [&] {
        _phase = InputActionPhase::Performed;
        _performedIn = update;
        Fire(performed, InputActionPhase::Performed);
    };
    // A Value action performs at any actuation and again whenever its value changes. Readings of
    // 0.2, 0.2, 0.5, 0 give started and performed, nothing, performed, canceled.
    if (_type == InputActionType::Value) {
        if (_phase == InputActionPhase::Waiting && actuated) {
            _phase = InputActionPhase::Started;
            Fire(started, InputActionPhase::Started);
            // A started listener may disable the action, and then performed must not follow.
            if (_phase == InputActionPhase::Started) perform();
        } else if (_phase == InputActionPhase::Performed && actuated && changed) {
            perform();
        } else if ((_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) && !actuated) {
            cancel();
        }
        return;
    }
    // A Button action performs only on reaching the press point. With that point at 0.5, readings
    // of 0.2, 0.6, 0.3, 0.7, 0 give started, performed, no event, performed, canceled.
    if (_phase == InputActionPhase::Waiting && actuated) {
        _phase = InputActionPhase::Started;
        Fire(started, InputActionPhase::Started);
        if (_phase == InputActionPhase::Started && _pressed) perform();
    } else if (_phase == InputActionPhase::Started && _pressed) {
        perform();
    } else if (_phase == InputActionPhase::Performed && actuated && !_pressed) {
        // Eased off below the press point: the next push past it performs again.
        _phase = InputActionPhase::Started;
    } else if ((_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) && !actuated) {
        cancel();
    }
}

void InputAction::EnableQuietly() {
    _phase = InputActionPhase::Waiting;
    // A control already held when the action is enabled would otherwise start it at once.
    // CurrentActuation reads through the mask and device list in force now, so a held control that
    // they rule out doesn't cause a wait.
    _waitForRelease = !_initialStateCheck && CurrentActuation() > 0.0f;
    _driver = -1;
    _value = {};
    _magnitude = 0.0f;
    _pressed = false;
}

// Clears the state without events or notices. The callers fire canceled first where it is due and
// send their own notice, one per action or one per map.
void InputAction::DisableQuietly() {
    _phase = InputActionPhase::Disabled;
    _driver = -1;
    _value = {};
    _magnitude = 0.0f;
    _pressed = false;
    _waitForRelease = false;
}

void InputAction::Enable() {
    if (enabled()) return;
    EnableQuietly();
    // Sent after the state is set, so a listener that asks the action finds it enabled.
    Notify(InputActionChange::ActionEnabled, this, nullptr);
}

void InputAction::Disable() {
    if (!enabled()) return;
    // Only an action in progress owes its listeners a canceled event. The phase and value change
    // first, so a listener reads zero. If the listener disables the action itself, that inner call
    // has already sent the notice, and this one returns without a second.
    if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) {
        _phase = InputActionPhase::Canceled;
        _value = {};
        Fire(canceled, InputActionPhase::Canceled);
        if (!enabled()) return;  // a listener disabled it already
    }
    DisableQuietly();
    Notify(InputActionChange::ActionDisabled, this, nullptr);
}

// --- maps --------------------------------------------------------------------

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : _asset(&asset), _name(std::move(name)), _id(std::move(id)) {}

// One enabled action is enough, so a map reads as enabled even if just some of its actions were
// turned on singly.
bool InputActionMap::enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& a) { return a->enabled(); });
}

// Actions already enabled keep their state and aren't restarted. The whole map sends one notice in
// place of one per action, and none if nothing changed.
void InputActionMap::Enable() {
    bool any = false;
    for (const auto& a : _actions) {
        if (a->enabled()) continue;
        a->EnableQuietly();
        any = true;
    }
    if (any) Notify(InputActionChange::ActionMapEnabled, nullptr, this);
}

void InputActionMap::Disable() {
    bool any = false;
    for (const auto& a : _actions) {
        if (!a->enabled()) continue;
        // Same order as in InputAction::Disable: phase and value first, then the event, then the
        // quiet clean-up. Actions at rest are disabled without an event.
        if (a->_phase == InputActionPhase::Started || a->_phase == InputActionPhase::Performed) {
            a->_phase = InputActionPhase::Canceled;
            a->_value = {};
            a->Fire(a->canceled, InputActionPhase::Canceled);
        }
        a->DisableQuietly();
        any = true;
    }
    if (any) Notify(InputActionChange::ActionMapDisabled, nullptr, this);
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& a : _actions) {
        // Name or id will do, and the first action in list order that matches either is returned.
        // Ids match with or without braces.
        if (Same(a->name(), nameOrId) || SameId(a->id(), nameOrId)) return a.get();
    }
    if (throwIfNotFound) {
        throw ArgumentError("No action \"" + std::string(nameOrId) + "\" in action map \"" + _name + "\"", "nameOrId");
    }
    return nullptr;
}

// --- assets ------------------------------------------------------------------

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json) {
    const Json::ParseResult parsed = Json::Parse(json);
    if (!parsed.ok) throw FormatError("Input actions: " + parsed.error);
    const Value& root = parsed.value;
    RequireObject(root, "Input actions");
    // Owned from the start, so an exception further down destroys the half-built asset, and the
    // actions made so far leave the registry.
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    asset->_name = String(root, "name", "Input actions");

    for (const Value& m : List(root, "maps", "Input actions")) {
        RequireObject(m, "An action map");
        const std::string mapName = String(m, "name", "An action map");
        const std::string where = "Action map \"" + mapName + "\"";
        // A slash parts the map from the action in "map/action" look-ups.
        if (mapName.find('/') != std::string::npos) throw FormatError(where + ": a map name cannot hold '/'");
        // The look-up matches ids as well, so a name equal to an earlier map's id is refused too.
        if (asset->FindActionMap(mapName) != nullptr) throw FormatError(where + " is listed twice");
        auto map = std::unique_ptr<InputActionMap>(new InputActionMap(*asset, mapName, String(m, "id", where)));
        for (const Value& a : List(m, "actions", where)) {
            RequireObject(a, where + ": an action");
            const std::string name = String(a, "name", where);
            const std::string at = "Action \"" + name + "\"";
            if (name.empty()) throw FormatError(where + ": an action has no name");
            if (name.find('/') != std::string::npos) throw FormatError(at + ": an action name cannot hold '/'");
            if (map->FindAction(name) != nullptr) throw FormatError(at + " is listed twice in " + where);
            const std::string typeName = String(a, "type", at);
            // A missing or empty type means Value; any type other than Button and Value throws.
            InputActionType type = InputActionType::Value;
            if (Same(typeName, "Button")) type = InputActionType::Button;
            else if (!typeName.empty() && !Same(typeName, "Value")) {
                throw ArgumentError(at + " has the unknown type \"" + typeName + "\"", "type");
            }
            RequireNone(a, "processors", at);
            RequireNone(a, "interactions", at);
            map->_actions.push_back(std::unique_ptr<InputAction>(
                new InputAction(*map, name, String(a, "id", at), type, String(a, "expectedControlType", at),
                                Bool(a, "initialStateCheck", at))));
        }
        // The composite the following parts belong to.
        InputAction* compositeAction = nullptr;
        // The map's actions all exist by now, so a binding can name any of them. The order of the
        // bindings matters, though, because composite parts belong to the composite before them.
        for (const Value& b : List(m, "bindings", where)) {
            RequireObject(b, where + ": a binding");
            InputBinding binding;
            binding.id = String(b, "id", where);
            binding.name = String(b, "name", where);
            binding.path = String(b, "path", where);
            binding.groups = String(b, "groups", where);
            binding.action = String(b, "action", where);
            binding.isComposite = Bool(b, "isComposite", where);
            binding.isPartOfComposite = Bool(b, "isPartOfComposite", where);
            RequireNone(b, "processors", "Binding \"" + binding.path + "\"");
            RequireNone(b, "interactions", "Binding \"" + binding.path + "\"");
            // The place this binding takes when it is pushed at the end of the loop. Sources keep
            // the index and not a pointer, because the vector may move its elements as it grows.
            const std::size_t index = map->_bindings.size();

            // Stays null for a binding that names no action. Such a binding is still listed, but
            // feeds nothing.
            InputAction* action = nullptr;
            if (!binding.action.empty()) {
                std::string_view actionName = binding.action;
                // "Gameplay/Jump" is accepted inside the map "Gameplay" and looked up as "Jump".
                // Another map's name throws, since a binding can reach only the actions of its own
                // map.
                if (const std::size_t slash = actionName.find('/'); slash != std::string_view::npos) {
                    const std::string_view other = actionName.substr(0, slash);
                    if (!Same(other, mapName)) {
                        throw ArgumentError("Binding \"" + binding.path + "\" names the unknown action map \"" +
                                                std::string(other) + "\"",
                                            "action");
                    }
                    actionName = actionName.substr(slash + 1);
                }
                action = map->FindAction(actionName);
                if (action == nullptr) {
                    throw ArgumentError("Binding \"" + binding.path + "\" names the unknown action \"" +
                                            std::string(actionName) + "\" in " + where,
                                        "action");
                }
            }

            if (binding.isPartOfComposite) {
                if (compositeAction == nullptr || action != compositeAction) {
                    throw ArgumentError("Composite part \"" + binding.name + "\" of action \"" + binding.action +
                                            "\" follows no composite of that action",
                                        "isPartOfComposite");
                }
                // The last source is the composite itself: compositeAction is set only where a
                // composite begins, and a plain binding sets it back to null. A part that comes
                // after a plain binding is therefore refused above.
                auto& source = compositeAction->_sources.back();
                const bool twoD = source.kind == InputAction::Source::Kind::Vector2D;
                const int part = PartIndex(twoD, binding.name);
                if (part < 0) {
                    throw ArgumentError("Unknown composite part \"" + binding.name + "\" of action \"" +
                                            binding.action + "\"",
                                        "name");
                }
                const auto control = InputControl::Parse(binding.path);
                // An empty path is allowed and leaves the part without a control, which Read
                // skips. A path that has text but names no control is an error.
                if (!binding.path.empty() && !control) {
                    throw ArgumentError("Unknown control \"" + binding.path + "\" in a binding of action \"" +
                                            binding.action + "\"",
                                        "path");
                }
                // A part listed twice replaces the earlier one, so there is one control per
                // direction.
                source.parts[part] = control;
                source.partBindings[part] = index;
                action->_bindingIndices.push_back(index);
            } else if (binding.isComposite) {
                compositeAction = action;
                // Parsed even if no action is named, so a malformed composite fails the load
                // either way.
                const CompositeSpec spec = ParseComposite(binding.path, binding.action);
                if (action != nullptr) {
                    InputAction::Source source;
                    source.kind = spec.twoD ? InputAction::Source::Kind::Vector2D : InputAction::Source::Kind::Axis1D;
                    source.mode = spec.mode;
                    source.binding = index;
                    action->_sources.push_back(source);
                    action->_bindingIndices.push_back(index);
                }
            } else {
                // A plain binding ends the composite before it.
                compositeAction = nullptr;
                const auto control = InputControl::Parse(binding.path);
                if (!binding.path.empty() && !control) {
                    throw ArgumentError("Unknown control \"" + binding.path + "\" in a binding of action \"" +
                                            binding.action + "\"",
                                        "path");
                }
                if (action != nullptr) {
                    action->_bindingIndices.push_back(index);
                    // A binding with an empty path still counts among the action's bindings but
                    // gets no source, so it can't drive the action.
                    if (control) {
                        InputAction::Source source;
                        source.kind = InputAction::Source::Kind::Control;
                        source.binding = index;
                        source.parts[0] = control;
                        action->_sources.push_back(source);
                    }
                }
            }
            // Last, because the messages above still use the binding. Each binding is pushed,
            // whichever branch it took, and that keeps the stored indices right.
            map->_bindings.push_back(std::move(binding));
        }
        asset->_maps.push_back(std::move(map));
    }

    for (const Value& s : List(root, "controlSchemes", "Input actions")) {
        RequireObject(s, "A control scheme");
        InputControlScheme scheme;
        scheme.name = String(s, "name", "A control scheme");
        const std::string where = "Control scheme \"" + scheme.name + "\"";
        scheme.bindingGroup = String(s, "bindingGroup", where);
        for (const Value& d : List(s, "devices", where)) {
            RequireObject(d, where + ": a device");
            std::string path = String(d, "devicePath", where);
            // Checked while loading, so a scheme's device paths are ones that SetDevices accepts.
            if (!DeviceByPath(path)) throw ArgumentError(where + " names the unknown device \"" + path + "\"", "devicePath");
            scheme.devices.push_back(std::move(path));
        }
        asset->_schemes.push_back(std::move(scheme));
    }
    return asset;
}

InputActionAsset::~InputActionAsset() {
    // Going away counts as disabling, without calling listeners that may be gone too.
    for (const auto& map : _maps) {
        bool any = false;
        for (const auto& a : map->_actions) {
            if (!a->enabled()) continue;
            a->DisableQuietly();
            any = true;
        }
        // The change notice does go out, unlike the canceled events. The maps are destroyed only
        // after this body ends, so the pointer is good during the call but must not be kept.
        if (any) Notify(InputActionChange::ActionMapDisabled, nullptr, map.get());
    }
}

std::vector<InputBinding> InputActionAsset::bindings() const {
    // Map after map, in the same order in which FindBinding counts, so its index fits this list.
    std::vector<InputBinding> all;
    for (const auto& map : _maps) all.insert(all.end(), map->_bindings.begin(), map->_bindings.end());
    return all;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : _maps) map->Disable();
}

bool InputActionAsset::enabled() const {
    return std::any_of(_maps.begin(), _maps.end(), [](const auto& m) { return m->enabled(); });
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& m : _maps) {
        if (Same(m->name(), nameOrId) || SameId(m->id(), nameOrId)) return m.get();
    }
    if (throwIfNotFound) {
        throw ArgumentError("No action map \"" + std::string(nameOrId) + "\" in input actions \"" + _name + "\"",
                            "nameOrId");
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    if (const std::size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        // With a slash the search stays in the named map: "UI/Submit" never finds a Submit
        // elsewhere. A bare name takes the first map that has it.
        const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash), throwIfNotFound);
        if (map == nullptr) return nullptr;
        // Looked up without throwing, so that a failure is reported below with the full name the
        // caller gave.
        found = map->FindAction(nameOrId.substr(slash + 1));
    } else {
        for (const auto& m : _maps) {
            if ((found = m->FindAction(nameOrId)) != nullptr) break;
        }
    }
    if (found == nullptr && throwIfNotFound) {
        throw ArgumentError("No action \"" + std::string(nameOrId) + "\" in input actions \"" + _name + "\"",
                            "nameOrId");
    }
    return found;
}

// Compares map addresses, so an action of the same name in another asset doesn't count.
bool InputActionAsset::Contains(const InputAction& action) const {
    return std::any_of(_maps.begin(), _maps.end(), [&](const auto& m) { return m.get() == &action.actionMap(); });
}

// Returns the first match, counted across all maps: if the first map has 3 bindings, the second
// binding of the next map is 3 + 1 = 4. The action is null when nothing matches or the binding
// names none.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    int index = 0;
    for (const auto& map : _maps) {
        for (const InputBinding& b : map->_bindings) {
            if (b.Matches(mask)) {
                if (!b.action.empty()) {
                    const std::size_t slash = b.action.find('/');
                    action = map->FindAction(slash == std::string::npos ? std::string_view(b.action)
                                                                        : std::string_view(b.action).substr(slash + 1));
                }
                return index;
            }
            ++index;
        }
    }
    return -1;
}

// Sources aren't rebuilt. Read asks BindingCounts each time, so the new mask applies from the next
// read on.
void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) { _bindingMask = std::move(mask); }

// Passing no list lifts the limit, while an empty list rules out the controls of all devices. The
// paths are turned into kinds here, so BindingCounts needn't parse text on each read.
void InputActionAsset::SetDevices(std::optional<std::vector<std::string>> devices) {
    _deviceKinds.clear();
    if (devices) {
        for (const std::string& d : *devices) {
            const auto kind = DeviceByPath(d);
            if (!kind) throw ArgumentError("Unknown device \"" + d + "\"", "devices");
            _deviceKinds.push_back(*kind);
        }
    }
    _devices = std::move(devices);
}

bool InputActionAsset::BindingCounts(const InputBinding& binding, const InputControl* control) const {
    if (_bindingMask && !binding.Matches(*_bindingMask)) return false;
    if (_devices && control != nullptr &&
        std::find(_deviceKinds.begin(), _deviceKinds.end(), control->device()) == _deviceKinds.end()) {
        return false;
    }
    return true;
}

// --- the registry ------------------------------------------------------------

Event<const InputActionChangeInfo&>& InputActions::onActionChange() { return R().onChange; }

void InputActions::ListEnabledActions(std::vector<InputAction*>& out) {
    out.clear();
    for (InputAction* a : R().actions) {
        // Slots emptied during an update are null until it ends, so this can also be called from a
        // listener.
        if (a != nullptr && a->enabled()) out.push_back(a);
    }
}

void InputActions::Update() {
    Registry& r = R();
    const std::uint64_t update = ++r.update;
    // Raised before any listener can run, so that Unregister knows to leave an empty slot.
    ++r.updating;
    // Actions made by a listener join at the next update.
    const std::size_t count = r.actions.size();
    // Goes by index, because an action created by a listener may make the vector reallocate. The
    // count was taken before the loop, so such an action isn't stepped yet.
    for (std::size_t i = 0; i < count && i < r.actions.size(); ++i) {
        InputAction* a = r.actions[i];
        if (a != nullptr && a->enabled()) a->Step(update);
    }
    // Only the outermost update sweeps. Erasing in an inner one would shift the slots under the
    // outer loop.
    if (--r.updating == 0 && r.holes) {
        std::erase(r.actions, nullptr);
        r.holes = false;
    }
}

void InputActions::Register(InputAction& action) { R().actions.push_back(&action); }

void InputActions::Unregister(InputAction& action) {
    Registry& r = R();
    const auto it = std::find(r.actions.begin(), r.actions.end(), &action);
    if (it == r.actions.end()) return;
    // Erasing during an update would move later actions down a slot. With actions A, B and C,
    // removing B while it is being stepped would put C in B's place, and the loop would skip C for
    // that frame.
    if (r.updating > 0) {
        *it = nullptr;
        r.holes = true;
    } else {
        r.actions.erase(it);
    }
}

}  // namespace Engine
