#pragma once
// A small state-machine animator: a controller of states (each a clip, or
// none, with a speed and a looping flag), parameters (trigger, bool, int,
// float) and transitions on conditions. One layer (0). Advanced by the
// frame's animation phase while active and enabled; Update(0) evaluates at
// once: a pending Play and set triggers are taken, zero-duration transitions
// done, the pose written.
//
// normalizedTime = time in state / state length, not clamped: it passes 1 in
// looping and non-looping states alike (a non-looping pose holds its end). A
// state without a clip, or with an empty one, counts one second.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class AnimatorParameterType : std::uint8_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be null
    float speed = 1.0f;
    bool loop = false;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised
    float duration = 0.0f;  // seconds; 0 switches at once
    // From any state into the current one again (a trigger restarting its
    // state). Off for conditions that stay true, which would restart it every frame.
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    int DefaultStateIndex() const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// {"name", "parameters": [{"name", "type": "Trigger|Bool|Int|Float", "default"}],
//  "states": [{"name", "clip": "<clip name>", "speed", "loop"}], "defaultState",
//  "transitions": [{"from": "<state>|Any", "to", "conditions": [{"parameter",
//  "mode": "If|IfNot|Greater|Less|Equals|NotEqual", "threshold"}], "exitTime", "duration",
//  "canTransitionToSelf"}]}
// Clip names are looked up through clips; an unknown one fails the read.
bool ReadJson(const nlohmann::json& data, AnimatorController& out, std::string& error,
              const std::function<AnimationClipPtr(std::string_view)>& clips);

struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    std::string_view name;  // valid while the controller lives

    bool IsName(std::string_view stateName) const;
};

struct AnimatorClipInfo {
    AnimationClipPtr clip;
    float weight = 0.0f;
};

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

class Animator : public Behaviour {
    SA_COMPONENT(Animator, "Engine.Animator", Behaviour)

public:
    static constexpr float NoTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // Settings and controller are copied; state and handlers are not.
    Animator(const Animator& other);

    // FNV-1a 32 of the text: "Base Layer.<state>" gives a state's full-path hash.
    static int StringToHash(std::string_view text);

    const AnimatorControllerPtr& Controller() const { return _controller; }
    // Starts over in the default state with default parameters.
    void SetController(AnimatorControllerPtr controller);

    // With it, disabling keeps state, time and parameters for the re-enable.
    bool keepAnimatorStateOnDisable = false;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Evaluates now by deltaTime (0: take pending changes, no time passes).
    // Does nothing without a controller.
    void Update(float deltaTime);

    // Jumps at the next evaluation, cancelling any transition. NoTime keeps
    // the time when it is the current state, else starts it from 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = NoTime);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    int ParameterCount() const;
    // The controller's parameters; empty without one.
    const std::vector<AnimatorControllerParameter>& Parameters() const;

    // Layer 0 only; other layers log an error and answer empty info.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int GetCurrentAnimatorClipInfoCount(int layer) const;
    void GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& out) const;

    // Called once per visit of a state: when a non-looping state reaches its
    // end, or when the state is left, whichever comes first.
    void SetStateEndedHandler(std::function<void(const AnimatorStateInfo&)> handler) {
        _onStateEnded = std::move(handler);
    }

    // Called after every evaluation, once the pose is written: whoever mirrors
    // animated values elsewhere (a material, a floor) reads them here.
    void SetEvaluatedHandler(std::function<void()> handler) { _onEvaluated = std::move(handler); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    using Behaviour::Update;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    void Reinitialize();
    bool CheckLayer(int layer) const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* what) const;
    float StateLength(int state) const;
    AnimatorStateInfo InfoOf(int state, float time) const;
    const AnimatorTransition* FindTransition() const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void EndState();
    void SwitchTo(int state, float time);
    void WritePose();

    AnimatorControllerPtr _controller;
    std::vector<Value> _values;
    int _state = -1;
    float _time = 0.0f;
    int _next = -1;
    float _nextTime = 0.0f;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _endedFired = false;
    bool _initialized = false;
    bool _resetOnEnable = false;
    bool _hasPendingPlay = false;
    int _pendingState = -1;
    float _pendingNormalizedTime = NoTime;
    std::function<void(const AnimatorStateInfo&)> _onStateEnded;
    std::function<void()> _onEvaluated;
    std::vector<SceneObject*> _touched;
};

namespace Detail {
// The animators the animation phase advances (active and enabled ones).
void AdvanceAnimators(float scaledDelta, float unscaledDelta);
}  // namespace Detail

}  // namespace Engine
