/*
 * Runs animation state machines: an Update advances the time in the current state, takes
 * transitions whose conditions hold and writes the sampled pose to the owning scene object.
 * Enabled animators sit in one process-wide list, which the animation phase walks to hand out the
 * scaled or unscaled delta. Parameter setters and Play just record values or a request for the
 * next Update to act on. States and parameters are addressed by index into the shared controller,
 * so changing the controller resets both. Handlers run in the middle of an evaluation and may
 * destroy the animator, so Update keeps checking a Ref to itself.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ExceptionBarrier.h"

namespace Engine {
namespace {

const LogTag Tag{"[Animator] "};
constexpr std::string_view LayerPrefix = "Base Layer.";
// Enough for any chain of zero-duration transitions the content builds; a
// cycle of them stops here instead of spinning.
constexpr int MaxTransitionsPerEvaluation = 8;

// Registered animators and the number of walks in progress. While walking is above zero entries
// are nulled rather than erased, because the walk goes by index; the last walk to finish sweeps
// them out.
struct AnimatorList {
    std::vector<Ref<Animator>> animators;
    int walking = 0;
};

// Built on first use, so registering does not depend on the order in which other translation units
// initialise their statics.
AnimatorList& Animators() {
    static AnimatorList list;
    return list;
}

void Register(Animator* a) {
    auto& list = Animators();
    const Ref<Animator> ref(a);
    // A second registration would advance the animator twice per frame. An entry pushed during a
    // walk lies past the count taken at its start, so it waits for the next walk.
    if (std::find(list.animators.begin(), list.animators.end(), ref) == list.animators.end()) {
        list.animators.push_back(ref);
    }
}

void Unregister(Animator* a) {
    auto& list = Animators();
    const auto it = std::find(list.animators.begin(), list.animators.end(), Ref<Animator>(a));
    if (it == list.animators.end()) return;
    // Erasing here would shift the later entries: with the walk at index 2, dropping entry 2 moves
    // entry 3 into its place, and the walk goes on to index 3 without having seen it.
    if (list.walking > 0) {
        it->Reset();
    } else {
        list.animators.erase(it);
    }
}

// Hashes a and b as one joined string, so a prefixed name needs no temporary: "Base Layer." and
// "Run" give the same value as "Base Layer.Run".
std::uint32_t Fnv1a(std::string_view a, std::string_view b = {}) {
    std::uint32_t h = 2166136261u;
    for (std::string_view part : {a, b}) {
        for (char c : part) {
            // Without the cast, a byte above 127 would sign-extend where char is signed, and the
            // hash would differ between platforms.
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
    }
    return h;
}

const std::vector<AnimatorControllerParameter>& NoParameters() {
    // Static because Parameters() returns a reference, which must outlive the call.
    static const std::vector<AnimatorControllerParameter> none;
    return none;
}

}  // namespace

// ---- controller ----------------------------------------------------------

int AnimatorController::FindState(std::string_view stateName) const {
    // The first match wins, so of two states with the same name the later one cannot be reached by
    // name.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    // The index found here also addresses the animator's own _values, which Reinitialize lays out
    // in the same order.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    // A default name that matches no state falls back to the first one, so -1 comes back just for
    // a controller without states.
    const int found = defaultState.empty() ? 0 : FindState(defaultState);
    return found >= 0 ? found : 0;
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // Zero marks the empty info that InfoOf returns without a state; it must not match a name.
    if (fullPathHash == 0) return false;
    const int hash = Animator::StringToHash(stateName);
    return hash == shortNameHash || hash == fullPathHash;
}

// ---- animator --------------------------------------------------------------

Animator::Animator(const Animator& other)
    : Behaviour(other),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      updateMode(other.updateMode),
      _controller(other._controller) {}

int Animator::StringToHash(std::string_view text) { return static_cast<int>(Fnv1a(text)); }

void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    // The pending index belongs to the old controller and could point at another state, or past
    // the end, in the new one.
    _hasPendingPlay = false;
    Reinitialize();
}

// Puts parameters, state, time and blend back to their defaults without calling the state-ended
// handler. A pending Play is left alone, so callers that must drop it do so themselves.
void Animator::Reinitialize() {
    _values.assign(_controller != nullptr ? _controller->parameters.size() : 0, Value{});
    if (_controller != nullptr) {
        for (std::size_t i = 0; i < _values.size(); ++i) {
            const auto& p = _controller->parameters[i];
            // A trigger starts unset whatever defaultBool says, so no transition fires from a
            // default.
            _values[i] = {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Trigger ? false : p.defaultBool};
        }
    }
    _state = _controller != nullptr ? _controller->DefaultStateIndex() : -1;
    _time = 0.0f;
    _next = -1;
    _nextTime = 0.0f;
    _blendElapsed = 0.0f;
    _blendDuration = 0.0f;
    _endedFired = false;
    _initialized = true;
}

bool Animator::CheckLayer(int layer) const {
    // -1 is the default layer of Play and means layer 0 here.
    if (layer == 0 || layer == -1) return true;
    Tag.Error(Format("Layer {0} does not exist on {1}: animators have layer 0 only", layer, Path()));
    return false;
}

// Turns a name into an index for the setters and getters. A missing name or a wrong type logs a
// warning and gives -1, which setters ignore and getters answer with false or zero; without a
// controller it gives -1 silently.
int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* what) const {
    if (_controller == nullptr) return -1;
    const int i = _controller->FindParameter(name);
    if (i < 0) {
        Tag.Warning(Format("Parameter '{0}' does not exist on {1}", name, Path()));
        return -1;
    }
    if (_controller->parameters[static_cast<std::size_t>(i)].type != type) {
        Tag.Warning(Format("Parameter '{0}' on {1} is not a {2}", name, Path(), what));
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, "trigger");
    if (i >= 0) _values[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = ParameterIndex(name, AnimatorParameterType::Trigger, "trigger");
    if (i >= 0) _values[static_cast<std::size_t>(i)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool, "bool");
    if (i >= 0) _values[static_cast<std::size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool, "bool");
    return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Int, "int");
    if (i >= 0) _values[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Int, "int");
    return i >= 0 ? _values[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = ParameterIndex(name, AnimatorParameterType::Float, "float");
    if (i >= 0) _values[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? _values[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::ParameterCount() const {
    return _controller != nullptr ? static_cast<int>(_controller->parameters.size()) : 0;
}

const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    return _controller != nullptr ? _controller->parameters : NoParameters();
}

float Animator::StateLength(int state) const {
    const auto& s = _controller->states[static_cast<std::size_t>(state)];
    const float length = s.clip != nullptr ? s.clip->Length() : 0.0f;
    // Never zero, since InfoOf divides by it and Play scales by it.
    return length > 0.0f ? length : 1.0f;
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
    AnimatorStateInfo info;
    if (_controller == nullptr || state < 0) return info;
    const auto& s = _controller->states[static_cast<std::size_t>(state)];
    // Equals StringToHash of "Base Layer." followed by the state name, which lets IsName accept
    // the short and the full form.
    info.fullPathHash = static_cast<int>(Fnv1a(LayerPrefix, s.name));
    info.shortNameHash = StringToHash(s.name);
    info.length = StateLength(state);
    info.normalizedTime = time / info.length;
    info.speed = s.speed;
    info.loop = s.loop;
    info.name = s.name;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    return InfoOf(_controller != nullptr ? _state : -1, _time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    return InfoOf(_controller != nullptr ? _next : -1, _nextTime);
}

bool Animator::IsInTransition(int layer) const { return CheckLayer(layer) && _controller != nullptr && _next >= 0; }

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
    if (!CheckLayer(layer) || _controller == nullptr || _state < 0) return 0;
    return _controller->states[static_cast<std::size_t>(_state)].clip != nullptr ? 1 : 0;
}

void Animator::GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& out) const {
    out.clear();
    if (GetCurrentAnimatorClipInfoCount(layer) == 0) return;
    // The share left to the outgoing clip: 0.1 s into a 0.4 s blend it is 0.75. Outside a
    // transition it is 1.
    const float weight =
        _next >= 0 && _blendDuration > 0.0f ? 1.0f - Mathf::Clamp01(_blendElapsed / _blendDuration) : 1.0f;
    out.push_back({_controller->states[static_cast<std::size_t>(_state)].clip, weight});
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer)) return;
    if (_controller == nullptr) {
        Tag.Warning(Format("Play('{0}') on {1}, which has no controller", stateName, Path()));
        return;
    }
    const int state = _controller->FindState(stateName);
    if (state < 0) {
        Tag.Warning(Format("State '{0}' could not be found on {1}", stateName, Path()));
        return;
    }
    // Just a request, so a later Play before the next evaluation replaces it. The name is resolved
    // here, while the controller it belongs to is still set.
    _hasPendingPlay = true;
    _pendingState = state;
    _pendingNormalizedTime = normalizedTime;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // Normalised time is not clamped, so once passed the exit time stays passed: with length 2 and
    // exitTime 0.75 the test holds from 1.5 s on, even in later loops.
    if (t.hasExitTime && InfoOf(_state, _time).normalizedTime < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire every frame
    // All conditions must hold; an exit time with no conditions is enough by itself.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = _controller->FindParameter(c.parameter);
        if (i < 0) return false;
        const auto& p = _controller->parameters[static_cast<std::size_t>(i)];
        const Value& v = _values[static_cast<std::size_t>(i)];
        // Ints are compared as floats, since threshold is a float.
        const float number = p.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
            case AnimatorConditionMode::Less: ok = number < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = number != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

const AnimatorTransition* Animator::FindTransition() const {
    const std::string& current = _controller->states[static_cast<std::size_t>(_state)].name;
    // Transitions from any state are checked before the current state's own.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : _controller->transitions) {
            const bool any = t.from.empty();
            // Pass 0 takes the transitions with an empty from, pass 1 the rest. Within a pass the
            // controller's order decides, so the first one that holds wins.
            if ((pass == 0) != any) continue;
            if (!any && t.from != current) continue;
            if (_controller->FindState(t.to) < 0) continue;
            if (any && !t.canTransitionToSelf && t.to == current) continue;
            if (ConditionsHold(t)) return &t;
        }
    }
    return nullptr;
}

// Clears the triggers named by the taken transition and no others, so a trigger that another
// transition waits for stays set.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = _controller->FindParameter(c.parameter);
        if (i >= 0 && _controller->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger) {
            _values[static_cast<std::size_t>(i)].b = false;
        }
    }
}

void Animator::EndState() {
    if (_endedFired || _state < 0) return;
    // Set before the handler runs, so an end reported from within it cannot report this visit
    // twice.
    _endedFired = true;
    if (_onStateEnded) {
        const AnimatorStateInfo info = InfoOf(_state, _time);
        // A copy, because the handler may replace itself through SetStateEndedHandler while it is
        // running.
        const auto handler = _onStateEnded;
        Guarded("Animator state-ended handler", [&] { handler(info); });
    }
}

void Animator::SwitchTo(int state, float time) {
    // Must come first: the handler is told the state and time being left, which the next lines
    // overwrite.
    EndState();
    _state = state;
    _time = time;
    _next = -1;
    _nextTime = 0.0f;
    _blendElapsed = 0.0f;
    _blendDuration = 0.0f;
    _endedFired = false;
}

void Animator::Update(float deltaTime) {
    if (_controller == nullptr || _controller->states.empty()) return;
    // Written as a negation so that NaN is caught along with negative values.
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    if (!_initialized) Reinitialize();
    const Ref<Animator> self(this);

    if (_hasPendingPlay) {
        _hasPendingPlay = false;
        const int state = _pendingState;
        float time = 0.0f;
        if (_pendingNormalizedTime == NoTime) {
            time = state == _state ? _time : 0.0f;
        } else if (Mathf::IsFinite(_pendingNormalizedTime)) {
            // Normalised to seconds: 0.5 in a state of length 2 starts at 1 s. Other non-finite
            // values leave the time at 0.
            time = _pendingNormalizedTime * StateLength(state);
        }
        if (state != _state) {
            SwitchTo(state, time);
            if (!self) return;
        } else {
            // Playing the current state moves its time and drops any blend without reporting an
            // end. The flag is re-armed, so the end is reported again when it is reached.
            _time = time;
            _next = -1;
            _endedFired = false;
        }
    }

    const auto speedOf = [&](int s) { return _controller->states[static_cast<std::size_t>(s)].speed; };
    _time += deltaTime * speedOf(_state);
    if (_next >= 0) {
        _nextTime += deltaTime * speedOf(_next);
        // Blend time ignores state speed. With duration 0.25 and steps of 0.1 the switch comes on
        // the third step, at 0.3, and the new state carries on from _nextTime instead of
        // restarting.
        _blendElapsed += deltaTime;
        if (_blendElapsed >= _blendDuration) {
            SwitchTo(_next, _nextTime);
            if (!self) return;
        }
    }

    // No transition is looked for during a blend; a trigger set meanwhile waits until it is over.
    for (int i = 0; i < MaxTransitionsPerEvaluation && _next < 0; ++i) {
        const AnimatorTransition* t = FindTransition();
        if (t == nullptr) break;
        ConsumeTriggers(*t);
        // Resolved before WritePose and SwitchTo, whose handlers may run other code.
        const int to = _controller->FindState(t->to);
        if (t->duration > 0.0f) {
            _next = to;
            _nextTime = 0.0f;
            _blendElapsed = 0.0f;
            _blendDuration = t->duration;
            break;
        }
        // The state left at once still shows where it ended.
        WritePose();
        if (!self) return;
        SwitchTo(to, 0.0f);
        if (!self) return;
    }

    const auto& s = _controller->states[static_cast<std::size_t>(_state)];
    // Also reached during a blend, so a one-shot state can report its end before the blend is
    // over; _endedFired keeps SwitchTo from reporting it again.
    if (!s.loop && _time >= StateLength(_state)) {
        EndState();
        if (!self) return;
    }
    WritePose();
    if (self && _onEvaluated) _onEvaluated();
}

void Animator::WritePose() {
    SceneObject* owner = GetSceneObject();
    if (owner == nullptr) return;
    const auto sampleTime = [&](int state, float time) {
        const auto& s = _controller->states[static_cast<std::size_t>(state)];
        const float length = s.clip != nullptr ? s.clip->Length() : 0.0f;
        if (!(length > 0.0f)) return 0.0f;
        // At time 2.5 with length 1, a looping state samples at 0.5 and a non-looping one holds at
        // 1.
        return s.loop ? Mathf::Repeat(time, length) : Mathf::Min(time, length);
    };
    const AnimationClip* current = _controller->states[static_cast<std::size_t>(_state)].clip.get();
    _touched.clear();
    if (_next >= 0) {
        const AnimationClip* next = _controller->states[static_cast<std::size_t>(_next)].clip.get();
        const float w = _blendDuration > 0.0f ? Mathf::Clamp01(_blendElapsed / _blendDuration) : 1.0f;
        if (next != nullptr) {
            next->SampleBlended(*owner, sampleTime(_next, _nextTime), current, sampleTime(_state, _time), w,
                                &_touched);
        } else if (current != nullptr) {
            // A next state without a clip has nothing to blend towards, so the outgoing clip keeps
            // playing at full weight until the switch.
            current->SampleAt(*owner, sampleTime(_state, _time), &_touched);
        }
    } else if (current != nullptr) {
        current->SampleAt(*owner, sampleTime(_state, _time), &_touched);
    }
    NotifyAnimationApplied(_touched);
}

void Animator::OnEnable() {
    if (_resetOnEnable || !_initialized) {
        // A Play requested while disabled must survive the reset and be taken by the first
        // evaluation.
        const bool pending = _hasPendingPlay;
        Reinitialize();
        _hasPendingPlay = pending;
        _resetOnEnable = false;
    }
    Register(this);
}

void Animator::OnDisable() {
    Unregister(this);
    // The reset waits for the next enable, so state and parameters can still be read while
    // disabled.
    if (!keepAnimatorStateOnDisable) _resetOnEnable = true;
}

namespace Detail {

void AdvanceAnimators(float scaledDelta, float unscaledDelta) {
    auto& list = Animators();
    ++list.walking;
    // Fixed up front so that animators enabled during the walk start next time. Entries are
    // fetched by index because such a push may reallocate the vector.
    const std::size_t count = list.animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = list.animators[i].Get();
        if (a == nullptr || !a->IsActiveAndEnabled()) continue;
        a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
    }
    --list.walking;
    // Nested walks leave the sweep to the outermost one, whose indices would otherwise shift.
    if (list.walking == 0) {
        std::erase_if(list.animators, [](const Ref<Animator>& r) { return r == nullptr; });
    }
}

}  // namespace Detail
}  // namespace Engine
