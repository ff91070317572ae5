#pragma once
// Owns and advances tweens and sequences. Tweens live in pooled slots: once
// the pool is warm, creating reuses a slot and advancing allocates nothing.
// Tweens advance in creation order, so of two tweens on one property the
// later one wins. Callbacks may create, complete or kill any tween, their own
// included: kills take effect at once, new tweens move from the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/anim/Tween.h"

namespace Engine {

class Runtime;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The process's manager, advanced by the frame's animation phase
    // (engine/anim/AnimationFrame.h).
    static TweenManager& Main();

    // A value from getter() to endValue through setter over duration seconds.
    template <typename T>
    Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue, float duration);
    // Euler angles in degrees. The start read is normalised to [0, 360); the
    // tween writes its own unwrapped value.
    Tween Rotate(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& endValue,
                 float duration, RotateMode mode = RotateMode::Fast);
    // Out from the start value and back: offset(u) = punch·(1−u)·sin(π(vibrato+1)u),
    // the backward swings scaled by elasticity; ends exactly at the start.
    // Always relative; ease and From do not apply.
    Tween Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& punch,
                float duration, int vibrato = 10, float elasticity = 1.0f);
    // max(2, round(vibrato·duration)) random offsets of at most strength, each
    // turned from the opposite of the one before by up to ±randomness degrees
    // (any way with fullRandom), fading with fadeOut, linear between, back to
    // the start at the end. Always relative; ease and From do not apply.
    Tween Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, float duration,
                const Vector3& strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                bool fullRandom = false);
    // A timer: nothing animated, callbacks only.
    Tween Delay(float duration);
    Sequence NewSequence();

    // One frame: scaledDelta for default tweens, unscaledDelta for those set to
    // unscaled time. Not re-entrant: a call from a callback is ignored.
    void Advance(float scaledDelta, float unscaledDelta);
    // The frame counter that "moves from the next frame" is measured by: the
    // main manager reads Time::FrameCount(); without a source every Advance
    // closes a frame.
    void SetFrameSource(std::int64_t (*frameSource)());

    // Standalone tweens and sequences with this target. Return how many.
    template <typename T>
    int Complete(T* target, bool withCallbacks = true) {
        return CompleteByTarget(TargetId(target), withCallbacks);
    }
    template <typename T>
    int Kill(T* target, bool complete = false) {
        return KillByTarget(TargetId(target), complete);
    }
    // Every tween, silently (no callbacks): for resets between runs.
    void KillAll();

    int ActiveCount() const;
    // Tweens with Ease::Unset use this. OutQuad unless changed.
    Ease DefaultEase() const { return _defaultEase; }
    void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
    // The generator of shake offsets; apart from the game's, so visual shakes
    // cannot change a seeded run's world.
    void SetRandomSeed(std::uint64_t seed) { _random = seed; }

private:
    friend class Tween;
    friend class Sequence;
    struct Entry;
    struct SequenceItem;
    enum class Kind : std::uint8_t;
    enum class ValueKind : std::uint8_t;

    using RawGetter = std::function<void(float*)>;
    using RawSetter = std::function<void(const float*)>;

    template <typename T>
    static const void* TargetId(T* target) {
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
            return static_cast<const void*>(static_cast<const Object*>(target));
        } else {
            return static_cast<const void*>(target);
        }
    }

    Tween CreateTweener(ValueKind kind, int components, RawGetter getter, RawSetter setter, const float* given,
                        float duration);
    std::uint32_t NewEntry(Kind kind);
    Entry* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    std::int64_t CurrentFrame() const;
    int CompleteByTarget(const void* id, bool withCallbacks);
    int KillByTarget(const void* id, bool complete);
    void Compact();

    // Stepping (TweenManager.cpp).
    void StepTo(Entry& e, float time, bool callbacks);
    void StepTweener(Entry& e, float time, bool callbacks);
    void StepSequence(Entry& e, float time, bool callbacks);
    void VisitSequence(Entry& seq, float at, bool callbacks);
    bool Startup(Entry& e, bool callbacks);
    void ReadStart(Entry& e);
    void WriteAt(Entry& e, int loop, float u);
    void WriteFinal(Entry& e);
    void Write(Entry& e, const float* values);
    void CompleteEntry(Entry& e, bool withCallbacks);
    void KillEntry(Entry& e, bool fireOnKill);
    void RestartEntry(Entry& e, bool includeDelay);
    void ApplyFrom(Entry& e);
    bool LinksAlive(const Entry& e) const;
    float EaseValue(const Entry& e, float u) const;
    void Invoke(Entry& e, const TweenCallback& callback, const char* name);
    float NextRandom();

    std::vector<std::unique_ptr<Entry>> _slots;
    std::vector<std::uint32_t> _order;  // creation order, killed ones removed by Compact
    std::vector<std::uint32_t> _free;
    std::int64_t (*_frameSource)() = nullptr;
    std::int64_t _ownFrame = 0;
    int _advancing = 0;
    int _callbackDepth = 0;
    bool _needsCompact = false;
    Ease _defaultEase = Ease::OutQuad;
    std::uint64_t _random = 0x5EEDu;
};

template <typename T>
Tween TweenManager::To(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue,
                       float duration) {
    using Traits = TweenValueTraits<T>;
    float given[4] = {};
    Traits::Pack(endValue, given);
    RawGetter rawGet;
    if (getter) {
        rawGet = [g = std::move(getter)](float* out) { Traits::Pack(g(), out); };
    }
    RawSetter rawSet;
    if (setter) {
        rawSet = [s = std::move(setter)](const float* in) { s(Traits::Unpack(in)); };
    }
    return CreateTweener(static_cast<ValueKind>(0), Traits::Count, std::move(rawGet), std::move(rawSet), given,
                         duration);
}

}  // namespace Engine
