#pragma once
// Keyframed clips of properties on a scene-object tree, shared by the legacy
// clip player (Animation) and the Animator. A clip is plain shared data: many
// players (and copies made by Instantiate) play the same clip.
//
// A curve is bound to (relative path, property). Paths are "" for the
// animated object itself or child names joined by "/". Properties:
//   localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z,
//   active (stepped: on above 0.5),
// and any other name, which goes to the components of the target object that
// take it (IAnimatedProperties): "color.r", "alpha" and the float fields
// components register by name. A SpriteRenderer takes "color.r|g|b|a" and
// "alpha" itself.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

class SceneObject;
class Component;

// Components that clips can write besides the transform and the active flag.
class IAnimatedProperties {
    SA_INTERFACE(IAnimatedProperties, "Engine.IAnimatedProperties")

public:
    virtual ~IAnimatedProperties() = default;
    // False when this component has no such property.
    virtual bool SetAnimatedFloat(std::string_view property, float value) = 0;
    virtual bool GetAnimatedFloat(std::string_view property, float& value) const = 0;
};

// Told after a player or animator wrote animated values on its object.
class IAnimationPropertiesListener {
    SA_INTERFACE(IAnimationPropertiesListener, "Engine.IAnimationPropertiesListener")

public:
    virtual ~IAnimationPropertiesListener() = default;
    virtual void OnDidApplyAnimationProperties() = 0;
};

// How a clip continues past its length.
enum class ClipWrapMode : std::uint8_t {
    Default = 0,  // a player's override meaning "the clip's own"; clips read it as Once
    Once = 1,     // stops at the end; the end pose stays
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,  // holds the end pose and keeps playing
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

class AnimationClip {
public:
    enum class Group : std::uint8_t { Position, Euler, Scale, Active, Float };

    // The curves of one target and property group, evaluated together so an
    // Euler rotation is never read back axis by axis.
    struct Track {
        std::string path;
        Group group = Group::Float;
        std::string property;  // Float group: the property name
        AnimationCurve curves[3];
        std::uint8_t mask = 0;  // which of curves[] are bound (x, y, z)
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Binds (or replaces) a curve. The length grows to the curve's last key.
    void SetCurve(std::string path, std::string_view property, AnimationCurve curve);
    const std::vector<Track>& Tracks() const { return _tracks; }

    // Seconds; the last key time of all curves and events unless set.
    float Length() const { return _length; }
    void SetLength(float seconds);

    ClipWrapMode wrapMode = ClipWrapMode::Once;

    // Sorted by time, stable.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // Writes the pose at time (clamped into [0, length]) onto root's tree.
    // Objects written are appended to touched (once each) when given.
    void SampleAt(SceneObject& root, float time, std::vector<SceneObject*>* touched = nullptr) const;
    // The same track blended: value = lerp(from, this, weight) for tracks
    // both clips bind, stepped ones switched to this clip's at once.
    void SampleBlended(SceneObject& root, float time, const AnimationClip* from, float fromTime, float weight,
                       std::vector<SceneObject*>* touched = nullptr) const;

private:
    std::string _name;
    std::vector<Track> _tracks;
    std::vector<AnimationEvent> _events;
    float _length = 0.0f;
    bool _lengthSet = false;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// The target of a relative path under root ("" = root itself); null when missing.
SceneObject* FindAnimationTarget(SceneObject& root, std::string_view path);
// Calls OnDidApplyAnimationProperties on every listener component of each object.
void NotifyAnimationApplied(const std::vector<SceneObject*>& touched);

// {"name": "Pop", "length": 1, "wrap": "Once",
//  "curves": [{"path": "Icon", "property": "localScale.x", "curve": <curve>}, ...],
//  "events": [{"time": 1, "function": "OnAnimationComplete"}]}
bool ReadJson(const nlohmann::json& data, AnimationClip& out, std::string& error);

}  // namespace Engine
