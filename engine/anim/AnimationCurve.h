#pragma once
// Keyframed float curves: cubic Hermite between keys, with wrap rules before
// the first and after the last key. A copyable value; Evaluate allocates
// nothing and takes O(log n) (it runs per body point per frame).
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Engine {

enum class WrapMode : std::uint8_t {
    Clamp = 0,     // hold the end key's value
    Loop = 1,      // repeat over [first, last)
    PingPong = 2,  // mirror back and forth over [first, last]
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    // Kept so authored data round-trips; evaluation ignores them.
    float inWeight = 0.0f;
    float outWeight = 0.0f;
    // A key given only as (time, value): its tangents follow its neighbours
    // (see AnimationCurve) and are recomputed whenever the keys change.
    bool autoTangents = false;

    Keyframe() = default;
    Keyframe(float t, float v) : time(t), value(v), autoTangents(true) {}
    Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    Keyframe(float t, float v, float in, float out, float inW, float outW)
        : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Common shapes; tangents explicit.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Through the keys, mirrored back and forth before and after them.
    static AnimationCurve CreatePingPong(std::vector<Keyframe> keys);

    // Empty curve: 0 everywhere; one key: its value everywhere. NaN reads the
    // first key; ±infinity reads the end key under Clamp, else the first key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Sorted stably by time: keys at equal times keep their given order.
    void SetKeys(std::vector<Keyframe> keys);
    // Inserted after any keys at the same time; returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // False (nothing changed) for an index out of range.
    bool RemoveKey(int index);
    void Clear() { _keys.clear(); }

    int Length() const { return static_cast<int>(_keys.size()); }
    bool Empty() const { return _keys.empty(); }
    // Time of the first and last key; 0 for an empty curve.
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    bool operator==(const AnimationCurve& other) const;

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    void ResolveAutoTangents();
    float EvaluateInRange(float time) const;

    std::vector<Keyframe> _keys;
};

bool operator==(const Keyframe& a, const Keyframe& b);

}  // namespace Engine
