/*
 * Stores animation curves as tracks and applies them to a scene object hierarchy. SetCurve sorts a
 * property name into a group and merges the axes of one vector into one track; sampling finds each
 * track's target by path, evaluates the bound axes and writes them, optionally blended with
 * another clip. Objects written to are collected so that NotifyAnimationApplied can tell their
 * components afterwards. ReadJson builds a clip through the same setters, so loaded clips follow
 * the same length and event order rules.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

struct PropertyName {
    AnimationClip::Group group;
    int axis;  // -1 for active and float properties
};

// "localScale.z" gives Scale with axis 2. A name that fits no pattern, such as "localPosition.w",
// is not refused but becomes a Float property, to be matched by name when written.
PropertyName Classify(std::string_view property) {
    struct Prefix {
        std::string_view name;
        AnimationClip::Group group;
    };
    static constexpr Prefix prefixes[] = {
        {"localPosition.", AnimationClip::Group::Position},
        {"localEulerAngles.", AnimationClip::Group::Euler},
        {"localScale.", AnimationClip::Group::Scale},
    };
    for (const auto& p : prefixes) {
        // The length test demands exactly one character after the prefix, so the axis is the whole
        // remainder.
        if (property.size() == p.name.size() + 1 && property.substr(0, p.name.size()) == p.name) {
            const char axis = property.back();
            if (axis >= 'x' && axis <= 'z') {
                return {p.group, axis - 'x'};
            }
        }
    }
    if (property == "active") {
        return {AnimationClip::Group::Active, -1};
    }
    return {AnimationClip::Group::Float, -1};
}

bool SameTrack(const AnimationClip::Track& a, const AnimationClip::Track& b) {
    // Only Float tracks carry a property name; in the other groups path and group identify the
    // track, and the axes share it.
    return a.group == b.group && a.path == b.path && (a.group != AnimationClip::Group::Float || a.property == b.property);
}

void Touch(std::vector<SceneObject*>* touched, SceneObject* o) {
    // Listed once however many tracks drive the object, so its listeners are told once per pose. A
    // null list means the caller wants no record.
    if (touched != nullptr && std::find(touched->begin(), touched->end(), o) == touched->end()) {
        touched->push_back(o);
    }
}

// values[] holds the evaluated components that mask says are bound.
void WriteTrack(SceneObject& target, const AnimationClip::Track& track, const float* values) {
    Transform* t = target.GetTransform();
    // Starts from the transform's current value, so unbound axes keep what they have: mask 2
    // changes only y.
    const auto merge = [&](Vector3 v) {
        if (track.mask & 1u) v.x = values[0];
        if (track.mask & 2u) v.y = values[1];
        if (track.mask & 4u) v.z = values[2];
        return v;
    };
    switch (track.group) {
        case AnimationClip::Group::Position:
            t->SetLocalPosition(merge(t->LocalPosition()));
            return;
        case AnimationClip::Group::Euler:
            t->SetLocalEulerAngles(merge(t->LocalEulerAngles()));
            return;
        case AnimationClip::Group::Scale:
            t->SetLocalScale(merge(t->LocalScale()));
            return;
        case AnimationClip::Group::Active: {
            const bool on = values[0] > 0.5f;
            // Calls SetActive only on a change, so a clip that holds one state does not repeat the
            // call at each sample.
            if (target.ActiveSelf() != on) target.SetActive(on);
            return;
        }
        case AnimationClip::Group::Float:
            // The first component that accepts the name takes the value, and the search ends
            // there. The sprite colours below are reached only if none did.
            for (std::size_t i = 0; i < target.ComponentCount(); ++i) {
                auto* p = dynamic_cast<IAnimatedProperties*>(target.ComponentAt(i));
                if (p != nullptr && p->SetAnimatedFloat(track.property, values[0])) {
                    return;
                }
            }
            // Sprite renderers take their colour channels by name.
            if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
                Color c = sprite->GetColor();
                const std::string_view name = track.property;
                if (name == "color.r") c.r = values[0];
                else if (name == "color.g") c.g = values[0];
                else if (name == "color.b") c.b = values[0];
                else if (name == "color.a" || name == "alpha") c.a = values[0];
                else return;
                sprite->SetColor(c);
            }
            return;
    }
}

void Evaluate(const AnimationClip::Track& track, float time, float* out) {
    for (int i = 0; i < 3; ++i) {
        // Unbound slots get 0 merely to be defined; WriteTrack skips them by the same mask. The
        // caller provides room for three floats.
        out[i] = (track.mask & (1u << i)) ? track.curves[i].Evaluate(time) : 0.0f;
    }
}

}  // namespace

void AnimationClip::SetCurve(std::string path, std::string_view property, AnimationCurve curve) {
    const PropertyName name = Classify(property);
    Track probe;
    probe.path = std::move(path);
    probe.group = name.group;
    if (name.group == Group::Float) {
        probe.property = std::string(property);
    }
    // Setting localPosition.x and then localPosition.y on one path finds the same track, so both
    // are written in one step.
    auto it = std::find_if(_tracks.begin(), _tracks.end(), [&](const Track& t) { return SameTrack(t, probe); });
    if (it == _tracks.end()) {
        _tracks.push_back(std::move(probe));
        // The append may have moved the storage, so the iterator is taken afresh.
        it = _tracks.end() - 1;
    }
    const int slot = name.axis < 0 ? 0 : name.axis;
    // Must come before the curve is moved away below. The length only grows: curves ending at 1
    // and 2.5 give 2.5, and replacing the longer one with a shorter does not shrink it.
    if (!_lengthSet && !curve.Empty()) {
        _length = Mathf::Max(_length, curve.EndTime());
    }
    it->curves[slot] = std::move(curve);
    it->mask = static_cast<std::uint8_t>(it->mask | (1u << slot));
}

void AnimationClip::SetLength(float seconds) {
    // Zero, negative, NaN and infinite lengths all become 0, and that still counts as set, so
    // later curves and events no longer extend it.
    _length = seconds > 0.0f && Mathf::IsFinite(seconds) ? seconds : 0.0f;
    _lengthSet = true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (!_lengthSet) {
        _length = Mathf::Max(_length, event.time);
    }
    // Keeps events sorted by time, which playback relies on to fire them in order forwards and
    // backwards. Inserting at the upper bound leaves events with equal times in the order they
    // were added.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::SampleAt(SceneObject& root, float time, std::vector<SceneObject*>* touched) const {
    SampleBlended(root, time, nullptr, 0.0f, 1.0f, touched);
}

void AnimationClip::SampleBlended(SceneObject& root, float time, const AnimationClip* from, float fromTime,
                                  float weight, std::vector<SceneObject*>* touched) const {
    // Times outside the clip hold its first or last pose. Looping and ping-pong are not known
    // here, so the caller folds the time beforehand.
    time = Mathf::Clamp(time, 0.0f, _length);
    // From weight 1 on, the old clip has no say. Blending a clip with itself is treated as no
    // blend, so the new time applies at once.
    const bool blending = from != nullptr && from != this && weight < 1.0f;
    if (blending) {
        fromTime = Mathf::Clamp(fromTime, 0.0f, from->_length);
        // What only the old clip drives keeps following it until the blend ends.
        for (const Track& old : from->_tracks) {
            const bool shared = std::any_of(_tracks.begin(), _tracks.end(),
                                            [&](const Track& t) { return SameTrack(t, old); });
            // Tracks present in both clips are left to the second loop, which mixes them.
            if (shared) continue;
            SceneObject* target = FindAnimationTarget(root, old.path);
            // A path that leads nowhere skips its track without a message, and the rest of the
            // clip still applies.
            if (target == nullptr) continue;
            float v[3];
            Evaluate(old, fromTime, v);
            WriteTrack(*target, old, v);
            Touch(touched, target);
        }
    }
    for (const Track& track : _tracks) {
        SceneObject* target = FindAnimationTarget(root, track.path);
        if (target == nullptr) continue;
        float v[3];
        Evaluate(track, time, v);
        // An active flag has no in-between, so the new clip's value applies from the start of the
        // blend.
        if (blending && track.group != Group::Active) {
            const auto old = std::find_if(from->_tracks.begin(), from->_tracks.end(),
                                          [&](const Track& t) { return SameTrack(t, track); });
            if (old != from->_tracks.end()) {
                float o[3];
                Evaluate(*old, fromTime, o);
                for (int i = 0; i < 3; ++i) {
                    // Mixes only axes bound in both clips: old 2 and new 6 at weight 0.25 give 2 +
                    // 4 * 0.25 = 3. An axis that only the new clip binds takes its value at full
                    // strength.
                    if ((track.mask & old->mask) & (1u << i)) v[i] = Mathf::LerpUnclamped(o[i], v[i], weight);
                }
            }
        }
        WriteTrack(*target, track, v);
        Touch(touched, target);
    }
}

// An empty path means the root itself; others are looked up from the root's transform. Returns
// null if nothing is found.
SceneObject* FindAnimationTarget(SceneObject& root, std::string_view path) {
    if (path.empty()) {
        return &root;
    }
    Transform* t = root.GetTransform()->Find(path);
    return t != nullptr ? t->GetSceneObject() : nullptr;
}

void NotifyAnimationApplied(const std::vector<SceneObject*>& touched) {
    for (SceneObject* o : touched) {
        Ref<SceneObject> alive(o);
        // A listener may destroy its own object, so the reference is tested before o is used on
        // each step. The count is read again too, as components may come and go.
        for (std::size_t i = 0; alive && i < o->ComponentCount(); ++i) {
            if (auto* l = dynamic_cast<IAnimationPropertiesListener*>(o->ComponentAt(i))) {
                l->OnDidApplyAnimationProperties();
            }
        }
    }
}

bool ReadJson(const nlohmann::json& data, AnimationClip& out, std::string& error) {
    using nlohmann::json;
    if (!data.is_object()) {
        error = "a clip must be an object";
        return false;
    }
    // Built aside and moved out only at the very end, so each error return leaves the target as it
    // was. On success the target is replaced whole, and keys missing from the data take a new
    // clip's defaults.
    AnimationClip clip;
    if (const auto it = data.find("name"); it != data.end()) {
        if (!it->is_string()) {
            error = "clip \"name\" must be text";
            return false;
        }
        clip.SetName(it->get<std::string>());
    }
    if (const auto it = data.find("wrap"); it != data.end()) {
        static constexpr std::pair<std::string_view, ClipWrapMode> modes[] = {
            {"Default", ClipWrapMode::Default}, {"Once", ClipWrapMode::Once}, {"Loop", ClipWrapMode::Loop},
            {"PingPong", ClipWrapMode::PingPong}, {"ClampForever", ClipWrapMode::ClampForever}};
        // The type is tested first because get_ref throws on a value that is not a string; such a
        // value shares the error for unknown names.
        const auto* found = it->is_string() ? std::find_if(std::begin(modes), std::end(modes),
                                                           [&](const auto& m) { return m.first == it->get_ref<const std::string&>(); })
                                            : std::end(modes);
        if (found == std::end(modes)) {
            error = "clip \"wrap\" must be one of Default, Once, Loop, PingPong, ClampForever";
            return false;
        }
        clip.wrapMode = found->second;
    }
    if (const auto it = data.find("curves"); it != data.end()) {
        if (!it->is_array()) {
            error = "clip \"curves\" must be an array";
            return false;
        }
        std::size_t index = 0;
        for (const json& c : *it) {
            // For an entry that is not an object, end() stands in for all three lookups, and the
            // test below refuses it before any of them is read.
            const auto path = c.is_object() ? c.find("path") : c.end();
            const auto prop = c.is_object() ? c.find("property") : c.end();
            const auto curveData = c.is_object() ? c.find("curve") : c.end();
            if (!c.is_object() || (path != c.end() && !path->is_string()) || prop == c.end() || !prop->is_string() ||
                curveData == c.end()) {
                error = Format("clip curve {0} needs \"property\" text, \"curve\" and optional \"path\" text", index);
                return false;
            }
            AnimationCurve curve;
            std::string inner;
            if (!ReadJson(*curveData, curve, inner)) {
                // Puts the entry's index before the curve reader's message, so the author can find
                // the faulty curve among many.
                error = Format("clip curve {0}: {1}", index, inner);
                return false;
            }
            // A missing path becomes empty and so means the root. If two entries name the same
            // path and property, the later curve replaces the earlier.
            clip.SetCurve(path != c.end() ? path->get<std::string>() : std::string(), prop->get<std::string>(),
                          std::move(curve));
            ++index;
        }
    }
    if (const auto it = data.find("events"); it != data.end()) {
        if (!it->is_array()) {
            error = "clip \"events\" must be an array";
            return false;
        }
        for (const json& e : *it) {
            const auto time = e.is_object() ? e.find("time") : e.end();
            const auto fn = e.is_object() ? e.find("function") : e.end();
            float t = 0.0f;
            if (!e.is_object() || time == e.end() || !Detail::JsonToFloat(*time, t) || fn == e.end() ||
                !fn->is_string()) {
                error = "clip events need a finite \"time\" and \"function\" text";
                return false;
            }
            // Events may be listed in any order, since AddEvent sorts them in.
            clip.AddEvent({t, fn->get<std::string>()});
        }
    }
    if (const auto it = data.find("length"); it != data.end()) {
        float length = 0.0f;
        if (!Detail::JsonToFloat(*it, length) || length < 0.0f) {
            error = "clip \"length\" must be a finite number of seconds";
            return false;
        }
        // An explicit length overrides the one grown from curves and events, even if shorter: with
        // curves ending at 2 and length 1.5, sampling stops at 1.5. Zero is accepted, negative
        // values are refused above.
        clip.SetLength(length);
    }
    out = std::move(clip);
    return true;
}

}  // namespace Engine
