#pragma once
// Tweens: a value moved from what a getter reads to an end value through a
// setter, over a duration, eased. Handles are small generation-checked values
// that read as inactive once their tween is killed; the manager owns the tween.
//
// Timing, per frame (the manager is advanced once per frame):
// - a new tween first moves on the frame after the one that created it;
// - it waits out its delay, then fires OnStart and reads its start value,
//   carrying the leftover time of that frame;
// - each step writes lerp(start, end, ease(u)) unclamped, then OnUpdate; the
//   last step writes the exact end value, OnUpdate, OnComplete, then (auto-kill,
//   the default) OnKill.
// A tween whose target or link object is destroyed is killed before its next
// step, with no callback.
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/time/Routine.h"

namespace Engine {

class TweenManager;

enum class LoopType : std::uint8_t {
    Restart = 0,      // each loop from the start again
    Yoyo = 1,         // forwards, then backwards
    Incremental = 2,  // each loop continues from the previous end
};

// Values 0 and 1 are the ones game data stores.
enum class RotateMode : std::uint8_t {
    Fast = 0,           // each axis by the shortest way, at most 180 degrees
    FastBeyond360 = 1,  // the literal difference: 720 turns twice
};

// Only the named axis moves; the other components are re-read every step so
// something else may drive them meanwhile.
enum class AxisConstraint : std::uint8_t { None = 0, X = 1, Y = 2, Z = 3, W = 4 };

using TweenCallback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    // False once killed (also by auto-kill after completing) and for an empty handle.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // For "wait until done" steps: true once complete or no longer active.
    bool IsDone() const { return !IsActive() || IsComplete(); }
    bool IsInSequence() const;
    // Seconds played since the delay ended (0 before), loops included; for a
    // tween inside a sequence, its own time there.
    float Elapsed() const;
    // Delay excluded; loops included when asked (infinite loops: -1).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int CompletedLoops() const;

    // Settings: take effect before the tween starts (the delay, ease, loops
    // and update mode also later). Each returns the handle, for chaining.
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // The curve read at u × its last key's time, unclamped; an empty curve gives 0.
    Tween SetEase(const AnimationCurve& curve) const;
    // count -1 loops forever; 0 counts as 1.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // The end value is an offset from the start value.
    Tween SetRelative(bool relative = true) const;
    // Runs from the given value to the current one: writes the given value at
    // once (before any delay). Punch and shake ignore it.
    Tween From() const { return From(false); }
    Tween From(bool isRelative) const;
    Tween SetSnapping(bool snapping = true) const;
    Tween SetAxisConstraint(AxisConstraint axis) const;
    // Moves on unscaled time: keeps going at time scale 0 (menus, pause screens).
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetAutoKill(bool autoKill) const;
    // The object this tween animates, for Complete(target) / Kill(target); an
    // engine object's destruction also kills the tween. Any other pointer is
    // identity only.
    template <typename T>
    Tween SetTarget(T* target) const;
    // Dies with this object (the tween is killed before its next step).
    Tween SetLink(Object* object) const;

    Tween OnStart(TweenCallback callback) const;
    Tween OnUpdate(TweenCallback callback) const;
    Tween OnComplete(TweenCallback callback) const;
    Tween OnKill(TweenCallback callback) const;

    // Jumps to the end. With callbacks: OnStart if not fired yet, OnUpdate,
    // OnComplete (and OnKill under auto-kill); without: none at all.
    void Complete(bool withCallbacks = true) const;
    // The value stays where it is; OnKill only. With complete: Complete first.
    void Kill(bool complete = false) const;
    // From the captured start value again, playing.
    void Restart(bool includeDelay = true) const;
    void Pause() const;
    void Play() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a._manager == b._manager && a._slot == b._slot && a._generation == b._generation;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}
    Tween SetTargetIdentity(const void* id, Object* object) const;

    TweenManager* _manager = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// A routine step that ends once the tween has completed or was killed (a
// killed tween never completes; waiting for completion alone would hang).
inline WaitUntil WaitForCompletion(const Tween& tween) {
    return WaitUntil{[tween] { return tween.IsDone(); }};
}

// Tweens and callbacks placed on one timeline. A tween put into a sequence is
// driven by it: it is not advanced, completed or killed on its own, but still
// answers queries. Items may only be added before the sequence starts.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    // At a time from the sequence's start; may lengthen it.
    Sequence Insert(float atTime, const Tween& tween) const;
    Sequence InsertCallback(float atTime, TweenCallback callback) const;
    // At the start of the item added last.
    Sequence Join(const Tween& tween) const;

private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : Tween(manager, slot, generation) {}
};

// Packing of tweenable values into up to four floats.
template <typename T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int Count = 1;
    static void Pack(const float& v, float* out) { out[0] = v; }
    static float Unpack(const float* in) { return in[0]; }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr int Count = 2;
    static void Pack(const Vector2& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr int Count = 3;
    static void Pack(const Vector3& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueTraits<Vector4> {
    static constexpr int Count = 4;
    static void Pack(const Vector4& v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
        out[3] = v.w;
    }
    static Vector4 Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr int Count = 4;
    static void Pack(const Color& v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

template <typename T>
Tween Tween::SetTarget(T* target) const {
    if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
        // Identity by the Object part, so a component found through any of its
        // bases matches itself.
        const Object* object = target;
        return SetTargetIdentity(static_cast<const void*>(object), const_cast<Object*>(object));
    } else {
        return SetTargetIdentity(static_cast<const void*>(target), nullptr);
    }
}

}  // namespace Engine
