/*
 * Turns sorted keyframes into values. SetKeys, AddKey and RemoveKey leave the keys ordered by time
 * and then refresh the automatic tangents, so evaluation can binary-search the keys and trust the
 * stored slopes. Evaluate settles the empty, single-key, NaN and clamped cases first, folds other
 * outside times back into the key range by the wrap mode, and leaves the cubic itself to
 * EvaluateInRange.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// Slope between two keys, or NaN when they share a time (no usable slope).
float SlopeBetween(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    // The negated comparison also catches a NaN difference, which dt <= 0 would let through.
    if (!(dt > 0.0f)) {
        return NAN;
    }
    const float slope = (b.value - a.value) / dt;
    // A tiny dt can overflow the quotient to infinity, and EvaluateInRange would read an infinite
    // tangent as a step, so the slope counts as missing instead.
    return std::isfinite(slope) ? slope : NAN;
}

// Positive remainder, kept inside [0, period).
float Repeat(float x, float period) {
    float m = std::fmod(x, period);
    // fmod keeps the sign of x: for x = -0.25 and period 1 it gives -0.25, which becomes 0.75
    // here.
    if (m < 0.0f) {
        m += period;
    }
    // Adding the period to a very small negative remainder can round to the period itself, which
    // lies outside the half-open range.
    if (m >= period) {
        m = 0.0f;
    }
    return m;
}

}  // namespace

bool operator==(const Keyframe& a, const Keyframe& b) {
    // autoTangents says where the tangents came from, not what the curve is.
    return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
           a.outTangent == b.outTangent && a.inWeight == b.inWeight && a.outWeight == b.outWeight;
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f)};
    }
    // A segment reads only the left key's out tangent and the right key's in tangent, so the outer
    // sides can stay 0. From (0,0) to (2,4) both inner slopes are 2, a straight line.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope),
                          Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f)};
    }
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                          Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::CreatePingPong(std::vector<Keyframe> keys) {
    AnimationCurve curve(std::move(keys));
    curve.preWrapMode = WrapMode::PingPong;
    curve.postWrapMode = WrapMode::PingPong;
    return curve;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    // Stability matters for jumps: of several keys at one time, the last given supplies the value
    // at that time.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    ResolveAutoTangents();
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // Taken before the insert, which may reallocate the vector and invalidate the iterator.
    const auto index = at - _keys.begin();
    _keys.insert(at, key);
    ResolveAutoTangents();
    return static_cast<int>(index);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        return false;
    }
    _keys.erase(_keys.begin() + index);
    // Automatic tangents beside the gap still point at the erased key until they are recomputed.
    ResolveAutoTangents();
    return true;
}

// The rule for keys given as (time, value): in = slope from the previous key,
// out = slope to the next; a missing side copies the other; a lone key is
// flat. So (0,1),(1,0) is a straight ramp, as the game's defaults expect.
void AnimationCurve::ResolveAutoTangents() {
    const std::size_t n = _keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        Keyframe& k = _keys[i];
        if (!k.autoTangents) {
            continue;
        }
        // Slopes depend on times and values only, so tangents already rewritten in this loop don't
        // affect later keys. For (0,0), (1,1), (3,0) the middle key gets in = 1 and out = -0.5.
        const float in = i > 0 ? SlopeBetween(_keys[i - 1], k) : NAN;
        const float out = i + 1 < n ? SlopeBetween(k, _keys[i + 1]) : NAN;
        const bool hasIn = !std::isnan(in);
        const bool hasOut = !std::isnan(out);
        k.inTangent = hasIn ? in : (hasOut ? out : 0.0f);
        k.outTangent = hasOut ? out : (hasIn ? in : 0.0f);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // NaN fails every comparison, so without this test it would reach the search and come out as
    // the last key's value.
    if (_keys.size() == 1 || std::isnan(time)) {
        return first.value;
    }
    const float span = last.time - first.time;
    if (time < first.time) {
        // A zero span must stop here, since fmod by a zero period gives NaN.
        if (preWrapMode == WrapMode::Clamp || !(span > 0.0f)) {
            return first.value;
        }
        if (std::isinf(time)) {
            return first.value;
        }
    } else if (time > last.time) {
        if (postWrapMode == WrapMode::Clamp || !(span > 0.0f)) {
            return last.value;
        }
        if (std::isinf(time)) {
            return first.value;
        }
    } else {
        return EvaluateInRange(time);
    }

    const WrapMode mode = time < first.time ? preWrapMode : postWrapMode;
    const float offset = time - first.time;
    float local = 0.0f;
    if (mode == WrapMode::Loop) {
        // The end of the range maps to its start: with keys from 0 to 1, time 3 reads the first
        // key, not the last.
        local = Repeat(offset, span);
    } else {
        // One period is a pass forward and a pass back. With keys from 0 to 1, time 1.25 folds to
        // 0.75, and time -0.25 becomes 1.75 and then 0.25.
        local = Repeat(offset, span * 2.0f);
        if (local > span) {
            local = span * 2.0f - local;
        }
    }
    if (!std::isfinite(local)) {
        // A span too large to double: nothing sensible to repeat.
        return first.value;
    }
    // Adding first.time back can round slightly past the last key.
    const float t = std::clamp(first.time + local, first.time, last.time);
    return EvaluateInRange(t);
}

float AnimationCurve::EvaluateInRange(float time) const {
    // Finds the first key strictly later than time, so the key before it is at or before time and
    // the two enclose it.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == _keys.end()) {
        // At the last time; with several keys there, the later one wins.
        return _keys.back().value;
    }
    if (next == _keys.begin()) {
        return next->value;
    }
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) {
        return k1.value;
    }
    // An infinite tangent marks a step: hold the left key's value.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    // Tangents are in value per second while s runs from 0 to 1, hence the factor dt below. With
    // dt = 2, values 0 to 1, out 2, in -1 and s = 0.25, the terms are 0.5625 + 0.15625 + 0.09375 =
    // 0.8125.
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

bool AnimationCurve::operator==(const AnimationCurve& other) const {
    return preWrapMode == other.preWrapMode && postWrapMode == other.postWrapMode && _keys == other._keys;
}

}  // namespace Engine
