/*
 * Keeps tweens in reusable slots and moves them once per Advance; handles reach an entry by slot
 * and generation through Resolve. Creation fills an Entry, settings change it, and StepTo turns a
 * local time into a written value, directly for a tweener or by walking the item boundaries of a
 * sequence. Callbacks may kill, create or complete tweens in mid-step, so the stepping code checks
 * the generation after them, and killed entries keep their slot until Compact runs outside any
 * step or callback. Entries with a parent are moved by their sequence alone.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Marks a tween that no sequence drives. Slots count up from 0, so the largest value does not
// collide with a real one.
constexpr std::uint32_t NoParent = UINT32_MAX;
const LogTag Tag{"[Tween] "};

// Into [-180, 180].
float WrapDegrees180(float d) {
    // Shifting by 180 before the repeat centres the range: 270 becomes 450, then 90, then -90.
    float w = Mathf::Repeat(d + 180.0f, 360.0f) - 180.0f;
    // A positive half turn comes out as -180. Restoring the sign makes 180 turn forwards, while
    // -180 still turns back.
    if (w == -180.0f && d > 0.0f) {
        w = 180.0f;
    }
    return w;
}

// For a tiny negative angle the repeat can round up to exactly 360, which has to count as 0 to
// keep the range [0, 360).
float Normalize360(float d) {
    const float w = Mathf::Repeat(d, 360.0f);
    return w >= 360.0f ? 0.0f : w;
}

// A negative or NaN time setting counts as 0.
float SanitizeSeconds(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

enum class TweenManager::Kind : std::uint8_t { Tweener, Sequence };
// Selects how ReadStart and WriteAt treat the values. None is pure timing, used by delays and
// sequences, which write nothing themselves.
enum class TweenManager::ValueKind : std::uint8_t { Plain = 0, Rotation, Punch, Shake, None };

// One place on a sequence's timeline, either a callback or a nested tween. The tween is held by
// slot and generation, so a stale one is noticed instead of stepping whatever has taken over its
// slot.
struct TweenManager::SequenceItem {
    float start = 0.0f;
    // For a nested tween, its delay and loops included, as measured when it was inserted.
    float duration = 0.0f;
    std::uint32_t slot = 0;  // the nested tween, when callback is empty
    std::uint32_t generation = 0;
    TweenCallback callback;
    bool done = false;
};

// State of one tween or sequence. given is the caller's value, and start and end are the pair it
// is resolved into. For punch and shake, given holds the strength and end equals start.
struct TweenManager::Entry {
    // Begins at 1, since an empty handle carries 0 and must not match.
    std::uint32_t generation = 1;
    bool inUse = false;
    // Set at once by a kill, while the contents stay until Compact, because a callback stored in
    // them may still be running.
    bool killed = false;
    Kind kind = Kind::Tweener;
    ValueKind valueKind = ValueKind::Plain;

    bool playing = true;
    bool started = false;  // delay over and start value read
    // Separate from started: completing without callbacks starts the tween but leaves this false.
    bool startFired = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool fromSet = false;
    bool relative = false;
    bool snapping = false;
    AxisConstraint axis = AxisConstraint::None;
    RotateMode rotateMode = RotateMode::Fast;
    // Frame of creation; Advance passes the entry over until a later frame.
    std::int64_t bornFrame = 0;

    float delay = 0.0f;
    float duration = 0.0f;
    float time = 0.0f;  // local time, delay included
    int loops = 1;      // -1 forever
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;

    Ease ease = Ease::Unset;
    bool curveEase = false;
    AnimationCurve easeCurve;

    int components = 0;
    float given[4] = {};
    float start[4] = {};
    float end[4] = {};
    RawGetter get;
    RawSetter set;

    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    TweenCallback onKill;

    const void* targetId = nullptr;
    Ref<Object> target;
    // Tells a destroyed target, whose handle reads null, from a target that never was an engine
    // object.
    bool targetIsObject = false;
    Ref<Object> link;
    bool hasLink = false;

    std::uint32_t parent = NoParent;

    // Punch and shake.
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    bool fullRandom = false;
    std::vector<Vector4> shakePoints;

    // Sequence.
    std::vector<SequenceItem> items;  // sorted by start, stable
    std::vector<float> boundaries;    // item starts and ends, sorted, unique
    // Where Join places its tween.
    float lastItemStart = 0.0f;
    // Latest sequence time already handled. -1 lies before the start, so a boundary at 0 still
    // gets its visit.
    float visited = -1.0f;

    // Playing time without the delay: three loops of 0.5 s give 1.5, endless loops give infinity.
    // A sequence plays once, so its duration is the total.
    float Total() const {
        if (kind == Kind::Sequence) {
            return duration;
        }
        return loops < 0 ? Mathf::Infinity : duration * static_cast<float>(loops);
    }

    // Returns the entry to its defaults but keeps the generation; starting that over would let old
    // handles match the slot's next tween.
    void Reset() {
        const std::uint32_t keepGeneration = generation;
        auto keepShake = std::move(shakePoints);
        auto keepItems = std::move(items);
        auto keepBoundaries = std::move(boundaries);
        *this = Entry();
        generation = keepGeneration;
        // Keep the capacity: a reused slot allocates nothing for these.
        shakePoints = std::move(keepShake);
        shakePoints.clear();
        items = std::move(keepItems);
        items.clear();
        boundaries = std::move(keepBoundaries);
        boundaries.clear();
    }
};

// ---- handles ------------------------------------------------------------

bool Tween::IsActive() const {
    return _manager != nullptr && _manager->Resolve(_slot, _generation) != nullptr;
}

bool Tween::IsPlaying() const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    return e != nullptr && e->playing && !e->complete;
}

bool Tween::IsComplete() const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    return e != nullptr && e->complete;
}

bool Tween::IsInSequence() const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    return e != nullptr && e->parent != NoParent;
}

// Clamped at both ends: a restarted tween that is back in its delay reads 0, and time past the end
// in the last frame is not counted.
float Tween::Elapsed() const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (e == nullptr || !e->started) {
        return 0.0f;
    }
    return Mathf::Clamp(e->time - e->delay, 0.0f, e->Total());
}

float Tween::Duration(bool includeLoops) const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (e == nullptr) {
        return 0.0f;
    }
    if (!includeLoops || e->kind == TweenManager::Kind::Sequence) {
        return e->duration;
    }
    return e->loops < 0 ? -1.0f : e->Total();
}

float Tween::Delay() const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    return e != nullptr ? e->delay : 0.0f;
}

int Tween::CompletedLoops() const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    return e != nullptr ? e->completedLoops : 0;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->delay = SanitizeSeconds(seconds);
    }
    return *this;
}

// The last ease call wins: choosing a preset switches off a curve set earlier.
Tween Tween::SetEase(Ease ease) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->ease = ease;
        e->curveEase = false;
    }
    return *this;
}

Tween Tween::SetEase(const AnimationCurve& curve) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->easeCurve = curve;
        e->curveEase = true;
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        if (e->kind == TweenManager::Kind::Sequence) {
            Tag.Warning("Sequences play once; loops ignored");
            return *this;
        }
        // Any negative count becomes -1, and 0 is raised to 1.
        e->loops = count < 0 ? -1 : std::max(count, 1);
        e->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        // Once started, start and end are settled and the flag would come too late. Punch and
        // shake are offsets in any case.
        if (e->started || e->valueKind == TweenManager::ValueKind::Punch ||
            e->valueKind == TweenManager::ValueKind::Shake) {
            return *this;
        }
        const bool changed = e->relative != relative;
        e->relative = relative;
        // From has already derived and written the start, so both are done again. With a current
        // value of 4 and a given value of 1, relative starts at 5 and absolute at 1.
        if (e->fromSet && changed) {
            _manager->ApplyFrom(*e);
        }
    }
    return *this;
}

Tween Tween::From(bool isRelative) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        if (e->started || e->kind != TweenManager::Kind::Tweener ||
            e->valueKind == TweenManager::ValueKind::Punch || e->valueKind == TweenManager::ValueKind::Shake ||
            e->valueKind == TweenManager::ValueKind::None) {
            return *this;
        }
        // A second call would read back the value that the first one wrote and take it for the
        // end.
        if (e->fromSet) {
            return *this;
        }
        e->relative = isRelative;
        e->fromSet = true;
        // The end is the value now; read once, before any later change.
        if (e->get) {
            e->get(e->end);
        }
        if (e->valueKind == TweenManager::ValueKind::Rotation) {
            for (int i = 0; i < e->components; ++i) {
                e->end[i] = Normalize360(e->end[i]);
            }
        }
        _manager->ApplyFrom(*e);
    }
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->snapping = snapping;
    }
    return *this;
}

Tween Tween::SetAxisConstraint(AxisConstraint axis) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->axis = axis;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->unscaled = unscaledTime;
    }
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->autoKill = autoKill;
    }
    return *this;
}

// The id serves lookups by target, the Ref serves the check that the object still exists. With a
// null object the tween has identity only.
Tween Tween::SetTargetIdentity(const void* id, Object* object) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->targetId = id;
        e->target = Ref<Object>(object);
        e->targetIsObject = object != nullptr;
    }
    return *this;
}

// Passing null removes an earlier link.
Tween Tween::SetLink(Object* object) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->link = Ref<Object>(object);
        e->hasLink = object != nullptr;
    }
    return *this;
}

Tween Tween::OnStart(TweenCallback callback) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->onStart = std::move(callback);
    }
    return *this;
}

Tween Tween::OnUpdate(TweenCallback callback) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->onUpdate = std::move(callback);
    }
    return *this;
}

Tween Tween::OnComplete(TweenCallback callback) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->onComplete = std::move(callback);
    }
    return *this;
}

Tween Tween::OnKill(TweenCallback callback) const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->onKill = std::move(callback);
    }
    return *this;
}

// Does nothing for a nested tween, whose time belongs to its sequence.
void Tween::Complete(bool withCallbacks) const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (e == nullptr || e->parent != NoParent) {
        return;
    }
    _manager->CompleteEntry(*e, withCallbacks);
}

void Tween::Kill(bool complete) const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (e == nullptr) {
        return;
    }
    if (e->parent != NoParent) {
        Tag.Warning("A tween inside a sequence is killed with its sequence, not alone");
        return;
    }
    if (complete) {
        _manager->CompleteEntry(*e, true);
        // Auto-kill or a callback may have ended the tween during completion, so the handle is
        // looked up again before the kill.
        e = _manager->Resolve(_slot, _generation);
        if (e == nullptr) {
            return;
        }
    }
    _manager->KillEntry(*e, true);
}

void Tween::Restart(bool includeDelay) const {
    auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (e == nullptr || e->parent != NoParent) {
        return;
    }
    _manager->RestartEntry(*e, includeDelay);
}

// Takes effect for tweens that Advance steps directly. A sequence does not look at this flag on
// its nested tweens, so pause the sequence itself.
void Tween::Pause() const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->playing = false;
    }
}

void Tween::Play() const {
    if (auto* e = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr) {
        e->playing = true;
    }
}

// ---- sequences ------------------------------------------------------------

namespace {
// Keeps the list sorted and free of repeats, so StepSequence can walk it in one pass; items that
// share a start add one boundary between them.
void InsertBoundary(std::vector<float>& b, float t) {
    const auto at = std::lower_bound(b.begin(), b.end(), t);
    if (at == b.end() || *at != t) {
        b.insert(at, t);
    }
}
}  // namespace

// The current duration is the append position, so intervals count: after a 1 s tween and a 0.5 s
// interval, the next tween goes in at 1.5.
Sequence Sequence::Append(const Tween& tween) const {
    auto* seq = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (seq == nullptr) {
        return *this;
    }
    return Insert(seq->duration, tween);
}

// Uses the start of the item added last, not its end; in an empty sequence that is 0.
Sequence Sequence::Join(const Tween& tween) const {
    auto* seq = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (seq == nullptr) {
        return *this;
    }
    return Insert(seq->lastItemStart, tween);
}

// Takes the tween over: its parent becomes this sequence's slot, which makes Advance pass over it,
// and from then on its time comes from VisitSequence. A refused tween is left as it was and keeps
// running alone.
Sequence Sequence::Insert(float atTime, const Tween& tween) const {
    auto* seq = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (seq == nullptr) {
        return *this;
    }
    // A slot number means nothing in another manager, where it would name an unrelated entry.
    auto* child = tween._manager == _manager ? _manager->Resolve(tween._slot, tween._generation) : nullptr;
    if (seq->started || seq->time > 0.0f) {
        Tag.Warning("A sequence can't take items once it has started");
        return *this;
    }
    if (child == nullptr || child == seq || child->parent != NoParent || child->started || child->time > 0.0f) {
        Tag.Warning("Only an active tween that has not started and is in no sequence can be added to a sequence");
        return *this;
    }
    // An endless child would give the item an infinite duration and the sequence no end.
    if (child->loops < 0) {
        Tag.Warning("A tween that loops forever plays once inside a sequence");
        child->loops = 1;
    }
    atTime = SanitizeSeconds(atTime);
    child->parent = _slot;
    child->playing = true;
    TweenManager::SequenceItem item;
    item.start = atTime;
    item.duration = child->delay + child->Total();
    item.slot = tween._slot;
    item.generation = tween._generation;
    // upper_bound places the item after others with the same start, so they are visited in the
    // order they were added.
    const auto at = std::upper_bound(seq->items.begin(), seq->items.end(), atTime,
                                     [](float t, const TweenManager::SequenceItem& i) { return t < i.start; });
    seq->items.insert(at, std::move(item));
    InsertBoundary(seq->boundaries, atTime);
    // The child's end is a boundary too, so a long frame stops there before it visits later items.
    // Inserted at 1 with a delay of 0.5 and two loops of 1 s, it ends at 3.5.
    InsertBoundary(seq->boundaries, atTime + child->delay + child->Total());
    seq->duration = std::max(seq->duration, atTime + child->delay + child->Total());
    seq->lastItemStart = atTime;
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    auto* seq = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (seq == nullptr) {
        return *this;
    }
    if (seq->started || seq->time > 0.0f) {
        Tag.Warning("A sequence can't take items once it has started");
        return *this;
    }
    // Records where the interval begins, so a Join that follows runs alongside the interval rather
    // than after it.
    seq->lastItemStart = seq->duration;
    seq->duration += SanitizeSeconds(seconds);
    InsertBoundary(seq->boundaries, seq->duration);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    auto* seq = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    if (seq == nullptr) {
        return *this;
    }
    return InsertCallback(seq->duration, std::move(callback));
}

Sequence Sequence::InsertCallback(float atTime, TweenCallback callback) const {
    auto* seq = _manager != nullptr ? _manager->Resolve(_slot, _generation) : nullptr;
    // An empty callback is turned away because an item without one is read as a nested tween.
    if (seq == nullptr || !callback) {
        return *this;
    }
    if (seq->started || seq->time > 0.0f) {
        Tag.Warning("A sequence can't take items once it has started");
        return *this;
    }
    atTime = SanitizeSeconds(atTime);
    TweenManager::SequenceItem item;
    item.start = atTime;
    item.callback = std::move(callback);
    const auto at = std::upper_bound(seq->items.begin(), seq->items.end(), atTime,
                                     [](float t, const TweenManager::SequenceItem& i) { return t < i.start; });
    seq->items.insert(at, std::move(item));
    InsertBoundary(seq->boundaries, atTime);
    seq->duration = std::max(seq->duration, atTime);
    seq->lastItemStart = atTime;
    return *this;
}

// ---- manager ------------------------------------------------------------

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// Both statics are initialised once, on the first call, so the frame source is in place before any
// caller gets the manager.
TweenManager& TweenManager::Main() {
    static TweenManager main;
    static const bool init = [] {
        main.SetFrameSource(&Time::FrameCount);
        return true;
    }();
    (void)init;
    return main;
}

void TweenManager::SetFrameSource(std::int64_t (*frameSource)()) { _frameSource = frameSource; }

// Without a source and with _ownFrame at 4, a tween made outside Advance is stamped 5. The next
// Advance raises _ownFrame to 5 and skips it; the one after, at 6, moves it.
std::int64_t TweenManager::CurrentFrame() const {
    if (_frameSource != nullptr) {
        return _frameSource();
    }
    // Without a frame clock, each Advance closes a frame: creation before it
    // belongs to the frame it closes, creation during it to that frame too.
    return _advancing > 0 ? _ownFrame : _ownFrame + 1;
}

// Takes a freed slot if there is one, else adds a new one. The slot also goes to the back of
// _order, so tweens are stepped in order of creation.
std::uint32_t TweenManager::NewEntry(Kind kind) {
    std::uint32_t slot = 0;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        // Entries are allocated one by one, so a reference held during a step stays valid when a
        // callback creates tweens and _slots grows.
        _slots.push_back(std::make_unique<Entry>());
    }
    Entry& e = *_slots[slot];
    e.Reset();
    e.inUse = true;
    e.kind = kind;
    e.bornFrame = CurrentFrame();
    _order.push_back(slot);
    return slot;
}

// Gives null for a handle that is out of range, killed or left over from an earlier use of the
// slot. The pointer is for immediate use; after user code has run, resolve again.
TweenManager::Entry* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _slots.size()) {
        return nullptr;
    }
    Entry* e = _slots[slot].get();
    return e->inUse && !e->killed && e->generation == generation ? e : nullptr;
}

// Shared by the factories. Without a getter or setter no slot is taken and the handle comes back
// empty. given must point to four floats, whatever the number of components.
Tween TweenManager::CreateTweener(ValueKind kind, int components, RawGetter getter, RawSetter setter,
                                  const float* given, float duration) {
    if (!getter || !setter) {
        Tag.Error("A tween needs a getter and a setter");
        return {};
    }
    // The negated comparison catches NaN as well as negative values.
    if (!(duration >= 0.0f) || !Mathf::IsFinite(duration)) {
        Tag.Warning(Format("Tween duration {0} is not a finite number of seconds; using 0", duration));
        duration = 0.0f;
    }
    const std::uint32_t slot = NewEntry(Kind::Tweener);
    Entry& e = *_slots[slot];
    e.valueKind = kind;
    e.components = components;
    e.duration = duration;
    e.get = std::move(getter);
    e.set = std::move(setter);
    std::copy(given, given + 4, e.given);
    return Tween(this, slot, e.generation);
}

Tween TweenManager::Rotate(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                           const Vector3& endValue, float duration, RotateMode mode) {
    using Traits = TweenValueTraits<Vector3>;
    float given[4] = {};
    Traits::Pack(endValue, given);
    RawGetter rawGet;
    // Wrapped only when set: a lambda around an empty function would itself count as non-empty and
    // pass the check in CreateTweener.
    if (getter) rawGet = [g = std::move(getter)](float* out) { Traits::Pack(g(), out); };
    RawSetter rawSet;
    if (setter) rawSet = [s = std::move(setter)](const float* in) { s(Traits::Unpack(in)); };
    Tween t = CreateTweener(ValueKind::Rotation, 3, std::move(rawGet), std::move(rawSet), given, duration);
    // Null when creation was refused, in which case the empty handle is returned as it is.
    if (Entry* e = Resolve(t._slot, t._generation)) {
        e->rotateMode = mode;
    }
    return t;
}

Tween TweenManager::Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                          const Vector3& punch, float duration, int vibrato, float elasticity) {
    using Traits = TweenValueTraits<Vector3>;
    float given[4] = {};
    Traits::Pack(punch, given);
    RawGetter rawGet;
    if (getter) rawGet = [g = std::move(getter)](float* out) { Traits::Pack(g(), out); };
    RawSetter rawSet;
    if (setter) rawSet = [s = std::move(setter)](const float* in) { s(Traits::Unpack(in)); };
    Tween t = CreateTweener(ValueKind::Punch, 3, std::move(rawGet), std::move(rawSet), given, duration);
    if (Entry* e = Resolve(t._slot, t._generation)) {
        e->vibrato = std::max(vibrato, 0);
        // Above 1 the swing back would be larger than the punch itself.
        e->elasticity = Mathf::Clamp01(elasticity);
        e->relative = true;
    }
    return t;
}

Tween TweenManager::Shake(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                          float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                          bool fullRandom) {
    using Traits = TweenValueTraits<Vector3>;
    float given[4] = {};
    Traits::Pack(strength, given);
    RawGetter rawGet;
    if (getter) rawGet = [g = std::move(getter)](float* out) { Traits::Pack(g(), out); };
    RawSetter rawSet;
    if (setter) rawSet = [s = std::move(setter)](const float* in) { s(Traits::Unpack(in)); };
    Tween t = CreateTweener(ValueKind::Shake, 3, std::move(rawGet), std::move(rawSet), given, duration);
    if (Entry* e = Resolve(t._slot, t._generation)) {
        e->vibrato = std::max(vibrato, 0);
        e->randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
        e->fadeOut = fadeOut;
        e->fullRandom = fullRandom;
        e->relative = true;
        // The same count that ReadStart works out, reserved now so that filling the points later
        // need not allocate. A vibrato of 10 over 0.5 s gives 5.
        const int n = std::max(2, Mathf::RoundToInt(static_cast<float>(e->vibrato) * e->duration));
        e->shakePoints.reserve(static_cast<std::size_t>(n));
    }
    return t;
}

Tween TweenManager::Delay(float duration) {
    float given[4] = {};
    // There are no components to write, but the do-nothing functions are needed to pass the check
    // in CreateTweener.
    Tween t = CreateTweener(ValueKind::None, 0, [](float*) {}, [](const float*) {}, given, duration);
    return t;
}

Sequence TweenManager::NewSequence() {
    const std::uint32_t slot = NewEntry(Kind::Sequence);
    Entry& e = *_slots[slot];
    e.valueKind = ValueKind::None;
    return Sequence(this, slot, e.generation);
}

float TweenManager::NextRandom() {
    // splitmix64: small, seedable, the same on every platform.
    std::uint64_t z = (_random += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 of 64 bits and divides by 2^24. A float holds each of these values exactly,
    // so rounding cannot produce 1.
    return static_cast<float>(z >> 40) / 16777216.0f;  // [0, 1)
}

// Asked before a tween is stepped, by Advance for top-level tweens and by VisitSequence for nested
// ones; on false they kill it without OnKill.
bool TweenManager::LinksAlive(const Entry& e) const {
    if (e.targetIsObject && e.target == nullptr) {
        return false;
    }
    if (e.hasLink && e.link == nullptr) {
        return false;
    }
    return true;
}

// A curve is stretched to its last key: with that key at time 2, a u of 0.5 reads the curve at 1.
// An unset ease looks up the manager's default at each step rather than when the tween is made.
float TweenManager::EaseValue(const Entry& e, float u) const {
    if (e.curveEase) {
        const float last = e.easeCurve.Empty() ? 0.0f : e.easeCurve.EndTime();
        return e.easeCurve.Evaluate(u * last);
    }
    return EvaluateEase(e.ease == Ease::Unset ? _defaultEase : e.ease, u);
}

// Runs user code under a depth count that holds Compact back: the callback may kill its own tween,
// and the function object stored in the entry has to outlive the call.
void TweenManager::Invoke(Entry& e, const TweenCallback& callback, const char* name) {
    (void)e;
    if (!callback) {
        return;
    }
    ++_callbackDepth;
    try {
        callback();
    } catch (...) {
        ReportException(Format("Tween.{0}", name), std::current_exception());
    }
    --_callbackDepth;
}

void TweenManager::Write(Entry& e, const float* values) {
    if (e.components == 0) {
        return;
    }
    float out[4] = {values[0], values[1], values[2], values[3]};
    if (e.axis != AxisConstraint::None) {
        // X is 1 in the enum but component 0 here. The current value is fetched first and the
        // named component replaced in it. An axis beyond the components, such as W on three,
        // replaces nothing.
        const int keep = static_cast<int>(e.axis) - 1;
        e.get(out);
        if (keep < e.components) {
            out[keep] = values[keep];
        }
    }
    if (e.snapping) {
        for (int i = 0; i < e.components; ++i) {
            // Halves go to the even neighbour: 0.5 gives 0 and 1.5 gives 2.
            out[i] = Mathf::RoundHalfEven(out[i]);
        }
    }
    // A setter is user code too and may kill tweens, so it is counted like a callback.
    ++_callbackDepth;
    try {
        e.set(out);
    } catch (...) {
        ReportException("Tween setter", std::current_exception());
    }
    --_callbackDepth;
}

void TweenManager::ApplyFrom(Entry& e) {
    // end holds the value read when From was set.
    for (int i = 0; i < e.components; ++i) {
        e.start[i] = e.relative ? e.end[i] + e.given[i] : e.given[i];
    }
    // Moves the end by whole turns until it is the nearest one to the start: with a start of 350,
    // an end of 10 becomes 370.
    if (e.valueKind == ValueKind::Rotation && e.rotateMode == RotateMode::Fast && !e.relative) {
        for (int i = 0; i < e.components; ++i) {
            e.end[i] = e.start[i] + WrapDegrees180(e.end[i] - e.start[i]);
        }
    }
    Write(e, e.start);
}

void TweenManager::ReadStart(Entry& e) {
    if (e.components == 0) {
        return;
    }
    switch (e.valueKind) {
        case ValueKind::Plain:
        case ValueKind::Rotation: {
            // From has filled in both ends already; a read now would replace the start it set.
            if (e.fromSet) {
                return;
            }
            e.get(e.start);
            const bool rotation = e.valueKind == ValueKind::Rotation;
            for (int i = 0; i < e.components; ++i) {
                if (rotation) {
                    e.start[i] = Normalize360(e.start[i]);
                }
                // For a Fast rotation from 350 to 10 the difference of -340 wraps to 20 and the
                // end becomes 370, so the angle runs on past 360 instead of going backwards.
                float change = e.relative ? e.given[i] : e.given[i] - e.start[i];
                if (rotation && !e.relative && e.rotateMode == RotateMode::Fast) {
                    change = WrapDegrees180(change);
                }
                // An absolute plain tween takes the given end as it stands, which avoids the
                // rounding in start + (given - start).
                e.end[i] = (rotation || e.relative) ? e.start[i] + change : e.given[i];
            }
            return;
        }
        case ValueKind::Punch:
            e.get(e.start);
            std::copy(e.start, e.start + 4, e.end);
            return;
        case ValueKind::Shake: {
            e.get(e.start);
            std::copy(e.start, e.start + 4, e.end);
            const int n = std::max(2, Mathf::RoundToInt(static_cast<float>(e.vibrato) * e.duration));
            e.shakePoints.clear();
            float angle = NextRandom() * 360.0f;
            for (int i = 0; i < n; ++i) {
                if (i > 0) {
                    // Each direction is the opposite of the one before, off by up to randomness
                    // degrees either way: after 30 with a randomness of 90, the next lies between
                    // 120 and 300.
                    angle = e.fullRandom ? NextRandom() * 360.0f
                                         : angle + 180.0f + (NextRandom() * 2.0f - 1.0f) * e.randomness;
                }
                // With five points the strengths are 1, 0.8, 0.6, 0.4 and 0.2.
                const float fade = e.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
                const float rad = angle * Mathf::Deg2Rad;
                const float c = Mathf::Cos(rad);
                const float s = Mathf::Sin(rad);
                e.shakePoints.push_back({e.given[0] * c * fade, e.given[1] * s * fade, e.given[2] * c * fade, 0.0f});
            }
            return;
        }
        case ValueKind::None:
            return;
    }
}

// Writes the value at progress u within one loop, loops counted from 0. The closing write of a
// tween comes from WriteFinal instead.
void TweenManager::WriteAt(Entry& e, int loop, float u) {
    float v[4] = {};
    switch (e.valueKind) {
        case ValueKind::Plain:
        case ValueKind::Rotation: {
            // Odd loops of a yoyo run the ease in reverse: a u of 0.25 reads it at 0.75.
            bool backwards = e.loopType == LoopType::Yoyo && (loop % 2) == 1;
            const float eased = EaseValue(e, backwards ? 1.0f - u : u);
            // Incremental loops add the full change once for each loop before this one. From 0 to
            // 10 in loop 2 with an eased value of 0.5, the result is 0 + 20 + 5 = 25.
            const float offset = e.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
            for (int i = 0; i < e.components; ++i) {
                const float change = e.end[i] - e.start[i];
                v[i] = e.start[i] + change * offset + change * eased;
            }
            break;
        }
        case ValueKind::Punch: {
            // vibrato + 1 half waves fit into the duration, so the sine is zero at both ends, and
            // 1 - u fades the swing. With vibrato 1 and u at 0.75 the wave is -1, which puts the
            // value a quarter of the punch, times elasticity, on the opposite side.
            const float wave = Mathf::Sin(Mathf::PI * static_cast<float>(e.vibrato + 1) * u);
            const float w = wave < 0.0f ? wave * e.elasticity : wave;
            for (int i = 0; i < e.components; ++i) {
                v[i] = e.start[i] + e.given[i] * (1.0f - u) * w;
            }
            break;
        }
        case ValueKind::Shake: {
            // Knots: 0 at u = 0, point k at (k+1)/(n+1), 0 again at u = 1.
            const int n = static_cast<int>(e.shakePoints.size());
            const float pos = u * static_cast<float>(n + 1);
            // With ten points and u at 0.5, pos is 5.5, halfway between shakePoints[4] and
            // shakePoints[5]. The cap at n keeps u = 1 in the last segment, where f reaches 1 and
            // the offset zero.
            const int k = Mathf::TruncToIntClamped(pos, 0, n);
            const float f = pos - static_cast<float>(k);
            const Vector4 zero{};
            const Vector4& a = k == 0 ? zero : e.shakePoints[static_cast<std::size_t>(k - 1)];
            const Vector4& b = k >= n ? zero : e.shakePoints[static_cast<std::size_t>(k)];
            const Vector4 o = Vector4::LerpUnclamped(a, b, f);
            const float offs[4] = {o.x, o.y, o.z, o.w};
            for (int i = 0; i < e.components; ++i) {
                v[i] = e.start[i] + offs[i];
            }
            break;
        }
        case ValueKind::None:
            return;
    }
    Write(e, v);
}

// Writes the resting value without going through the ease, so neither rounding nor a curve that
// stops short of 1 shows at the end. Punch, shake and a yoyo with an even count rest on the start;
// three incremental loops from 0 to 10 rest on 30.
void TweenManager::WriteFinal(Entry& e) {
    if (e.components == 0) {
        return;
    }
    if (e.valueKind == ValueKind::Punch || e.valueKind == ValueKind::Shake) {
        Write(e, e.start);
        return;
    }
    const int loops = e.loops < 0 ? std::max(e.completedLoops + 1, 1) : e.loops;
    if (e.loopType == LoopType::Yoyo && loops % 2 == 0) {
        Write(e, e.start);
        return;
    }
    if (e.loopType == LoopType::Incremental && loops > 1) {
        float v[4] = {};
        for (int i = 0; i < e.components; ++i) {
            v[i] = e.start[i] + (e.end[i] - e.start[i]) * static_cast<float>(loops);
        }
        Write(e, v);
        return;
    }
    Write(e, e.end);
}

// OnStart runs before the start value is read, so a value it changes is the one the tween begins
// from. False means the callback killed the tween and the caller must stop.
bool TweenManager::Startup(Entry& e, bool callbacks) {
    const std::uint32_t generation = e.generation;
    e.started = true;
    if (callbacks && !e.startFired) {
        e.startFired = true;
        Invoke(e, e.onStart, "OnStart");
        if (e.killed || e.generation != generation) {
            return false;
        }
    }
    ReadStart(e);
    return true;
}

void TweenManager::StepTo(Entry& e, float time, bool callbacks) {
    if (e.kind == Kind::Sequence) {
        StepSequence(e, time, callbacks);
    } else {
        StepTweener(e, time, callbacks);
    }
}

// time is the new position on the tween's own clock, delay included, not a step to add. During the
// delay it is stored and nothing is written.
void TweenManager::StepTweener(Entry& e, float time, bool callbacks) {
    const std::uint32_t generation = e.generation;
    e.time = time;
    if (time < e.delay || e.complete) {
        return;
    }
    if (!e.started && !Startup(e, callbacks)) {
        return;
    }
    const float active = time - e.delay;
    const float total = e.Total();
    // Tested before any division by the duration, so a finite tween of zero length completes here
    // as soon as its delay is over.
    if (active >= total) {
        e.completedLoops = e.loops < 0 ? e.completedLoops + 1 : e.loops;
        WriteFinal(e);
        e.complete = true;
        if (callbacks) {
            Invoke(e, e.onUpdate, "OnUpdate");
            if (e.killed || e.generation != generation) return;
            Invoke(e, e.onComplete, "OnComplete");
        }
        return;
    }
    int loop = 0;
    // Stays 1 for an endless tween of zero length, which shows its end value without a division by
    // zero.
    float u = 1.0f;
    if (e.duration > 0.0f) {
        // With loops of 0.5 s, an active time of 1.2 is loop 2 at u = 0.4. At exactly 1.0 the
        // floor also gives 2, and the step back below makes it loop 1 at u = 1.
        float loopF = Mathf::Floor(active / e.duration);
        // Exactly on a loop's end the value shows that end, not the next start.
        if (loopF > 0.0f && active == loopF * e.duration) {
            loopF -= 1.0f;
        }
        loop = Mathf::TruncToIntClamped(loopF, 0, INT32_MAX - 1);
        u = (active - loopF * e.duration) / e.duration;
        if (!(u >= 0.0f)) u = 0.0f;
        if (u > 1.0f) u = 1.0f;
    }
    e.completedLoops = loop;
    WriteAt(e, loop, u);
    if (callbacks) {
        Invoke(e, e.onUpdate, "OnUpdate");
    }
}

// Walks the timeline from the last visited time to the new one. After the visits and callbacks it
// checks that the sequence still exists, because user code run by an item may have killed it.
void TweenManager::StepSequence(Entry& seq, float time, bool callbacks) {
    const std::uint32_t generation = seq.generation;
    seq.time = time;
    if (time < seq.delay || seq.complete) {
        return;
    }
    if (!seq.started) {
        seq.started = true;
        if (callbacks && !seq.startFired) {
            seq.startFired = true;
            Invoke(seq, seq.onStart, "OnStart");
            if (seq.killed || seq.generation != generation) return;
        }
    }
    const float local = time - seq.delay;
    const float target = Mathf::Min(local, seq.duration);
    // Visit every item boundary crossed this step in time order, so items end
    // (and callbacks fire) in the order of their times even in a long frame.
    for (std::size_t i = 0; i < seq.boundaries.size(); ++i) {
        const float b = seq.boundaries[i];
        // Earlier steps have dealt with boundaries up to visited. A frame going from 0.9 to 2.5
        // over boundaries at 1 and 2 visits 1, then 2, and then 2.5 through the extra visit after
        // the loop.
        if (b <= seq.visited) continue;
        if (b > target) break;
        VisitSequence(seq, b, callbacks);
        if (seq.killed || seq.generation != generation) return;
    }
    // Between boundaries this brings the running items to the present moment; when the last
    // boundary was the target itself, there is nothing left to do.
    if (target > seq.visited) {
        VisitSequence(seq, target, callbacks);
        if (seq.killed || seq.generation != generation) return;
    }
    if (local >= seq.duration) {
        seq.complete = true;
        if (callbacks) {
            Invoke(seq, seq.onUpdate, "OnUpdate");
            if (seq.killed || seq.generation != generation) return;
            Invoke(seq, seq.onComplete, "OnComplete");
        }
        return;
    }
    if (callbacks) {
        Invoke(seq, seq.onUpdate, "OnUpdate");
    }
}

// Brings the items that have begun and are not done to one moment of the timeline, in order of
// their starts. The item reference stays valid through callbacks because a started sequence takes
// no more items.
void TweenManager::VisitSequence(Entry& seq, float at, bool callbacks) {
    const std::uint32_t generation = seq.generation;
    seq.visited = at;
    for (std::size_t i = 0; i < seq.items.size(); ++i) {
        SequenceItem& item = seq.items[i];
        if (item.done || at < item.start) {
            continue;
        }
        if (item.callback) {
            // Marked before the call, so the callback is not run a second time if it completes the
            // sequence from inside.
            item.done = true;
            if (callbacks) {
                Invoke(seq, item.callback, "callback");
                if (seq.killed || seq.generation != generation) return;
            }
            continue;
        }
        Entry* child = item.slot < _slots.size() ? _slots[item.slot].get() : nullptr;
        if (child == nullptr || !child->inUse || child->killed || child->generation != item.generation) {
            item.done = true;
            continue;
        }
        // A destroyed object drops just its own item; the rest of the timeline goes on.
        if (!LinksAlive(*child)) {
            KillEntry(*child, false);
            item.done = true;
            continue;
        }
        // The child is given time from its own start: at 2.5 an item placed at 2 is stepped to
        // 0.5. Its auto-kill setting is not consulted, so a finished child stays and can be
        // rewound together with the sequence.
        StepTo(*child, Mathf::Min(at - item.start, item.duration), callbacks);
        if (seq.killed || seq.generation != generation) return;
        if (child->complete) {
            item.done = true;
        }
    }
}

// Completes by stepping to the end time, so starting, writing and callbacks take the usual path.
// With auto-kill off the tween stays active at its end, and calling this again does nothing.
void TweenManager::CompleteEntry(Entry& e, bool withCallbacks) {
    const std::uint32_t generation = e.generation;
    if (!e.complete) {
        float end = e.delay + e.Total();
        // Infinity is no time to step to. A tween in its third loop has completedLoops at 2, so
        // its count becomes 3 and the end is finite.
        if (!Mathf::IsFinite(end)) {
            // Endless loops complete at the end of the current loop.
            e.loops = std::max(e.completedLoops + 1, 1);
            end = e.delay + e.Total();
        }
        StepTo(e, end, withCallbacks);
        if (e.killed || e.generation != generation) return;
    }
    if (e.complete && e.autoKill) {
        KillEntry(e, withCallbacks);
    }
}

// Raising the generation makes handles read as inactive before OnKill runs, so the callback
// already sees the tween as gone. The entry stays in _order until Compact; a second kill returns
// early.
void TweenManager::KillEntry(Entry& e, bool fireOnKill) {
    if (e.killed) {
        return;
    }
    e.killed = true;
    ++e.generation;
    // Skips 0 when the counter wraps, as empty handles carry that value.
    if (e.generation == 0) e.generation = 1;
    _needsCompact = true;
    if (e.kind == Kind::Sequence) {
        // Nested tweens go with their sequence, without an OnKill of their own. Nested sequences
        // pass the kill on to their items in turn.
        for (const SequenceItem& item : e.items) {
            if (item.callback) continue;
            Entry* child = item.slot < _slots.size() ? _slots[item.slot].get() : nullptr;
            if (child != nullptr && child->inUse && child->generation == item.generation) {
                child->parent = NoParent;
                KillEntry(*child, false);
            }
        }
    }
    if (fireOnKill) {
        Invoke(e, e.onKill, "OnKill");
    }
}

// Rewinds without clearing started, so a tween that has run reuses its captured start value and
// does not fire OnStart again.
void TweenManager::RestartEntry(Entry& e, bool includeDelay) {
    if (e.kind == Kind::Sequence) {
        // Rewind children last to first, so the earliest start value wins.
        for (std::size_t i = e.items.size(); i-- > 0;) {
            SequenceItem& item = e.items[i];
            item.done = false;
            if (item.callback) continue;
            Entry* child = item.slot < _slots.size() ? _slots[item.slot].get() : nullptr;
            if (child == nullptr || child->killed || child->generation != item.generation) continue;
            // A child that has not begun has no captured start to write back.
            if (child->started) {
                RestartEntry(*child, true);
            }
            child->time = 0.0f;
        }
        e.visited = -1.0f;
    } else if (e.started) {
        Write(e, e.start);
    }
    e.complete = false;
    e.completedLoops = 0;
    e.playing = true;
    // To skip the delay, the clock is set as if the delay had already passed.
    e.time = includeDelay ? 0.0f : e.delay;
}

// Steps the top-level tweens once, in order of creation. Nested calls are refused because the loop
// relies on _order keeping its earlier entries in place.
void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    if (_advancing > 0) {
        Tag.Warning("TweenManager.Advance called from inside a tween callback; ignored");
        return;
    }
    // NaN and negative steps become 0, so tweens do not run backwards.
    if (!(scaledDelta >= 0.0f)) scaledDelta = 0.0f;
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    Compact();
    ++_advancing;
    if (_frameSource == nullptr) {
        ++_ownFrame;
    }
    const std::int64_t frame = _frameSource != nullptr ? _frameSource() : _ownFrame;
    // Taken before the loop: tweens that callbacks create land behind this count and wait for a
    // later frame. Access is by index because _order may reallocate as it grows.
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_slots[_order[i]];
        if (!e.inUse || e.killed || e.parent != NoParent || e.bornFrame >= frame) {
            continue;
        }
        if (!LinksAlive(e)) {
            KillEntry(e, false);
            continue;
        }
        if (!e.playing || e.complete) {
            continue;
        }
        const std::uint32_t generation = e.generation;
        StepTo(e, e.time + (e.unscaled ? unscaledDelta : scaledDelta), true);
        // A callback may have restarted the tween, which clears complete and so spares it from
        // auto-kill.
        if (!e.killed && e.generation == generation && e.complete && e.autoKill) {
            KillEntry(e, true);
        }
    }
    --_advancing;
    Compact();
}

// Returns killed entries to the free list and closes the gaps in _order without changing the
// sequence of the rest. It waits until no Advance or callback is running; a postponed call leaves
// _needsCompact set for the next one.
void TweenManager::Compact() {
    if (!_needsCompact || _advancing > 0 || _callbackDepth > 0) {
        return;
    }
    _needsCompact = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < _order.size(); ++r) {
        const std::uint32_t slot = _order[r];
        Entry& e = *_slots[slot];
        if (e.killed) {
            const std::uint32_t generation = e.generation;
            e.Reset();
            e.generation = generation;
            _free.push_back(slot);
        } else {
            _order[w++] = slot;
        }
    }
    _order.resize(w);
}

int TweenManager::CompleteByTarget(const void* id, bool withCallbacks) {
    // Tweens without a target have a null id, so a null argument would match them all.
    if (id == nullptr) return 0;
    int n = 0;
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_slots[_order[i]];
        // Nested tweens are left to their sequence, and those already complete are neither
        // completed again nor counted.
        if (!e.inUse || e.killed || e.parent != NoParent || e.targetId != id || e.complete) continue;
        CompleteEntry(e, withCallbacks);
        ++n;
    }
    Compact();
    return n;
}

int TweenManager::KillByTarget(const void* id, bool complete) {
    if (id == nullptr) return 0;
    int n = 0;
    const std::size_t count = _order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *_slots[_order[i]];
        if (!e.inUse || e.killed || e.parent != NoParent || e.targetId != id) continue;
        if (complete) {
            const std::uint32_t generation = e.generation;
            CompleteEntry(e, true);
            // Auto-kill has ended the tween as part of completing it; it still counts as killed by
            // this call.
            if (e.killed || e.generation != generation) {
                ++n;
                continue;
            }
        }
        KillEntry(e, true);
        ++n;
    }
    Compact();
    return n;
}

// Fires no callbacks, so _order cannot change under the loop. Nested tweens are killed directly as
// well as through their sequence, whichever is reached first.
void TweenManager::KillAll() {
    for (std::uint32_t slot : _order) {
        Entry& e = *_slots[slot];
        if (e.inUse && !e.killed) {
            e.parent = NoParent;
            KillEntry(e, false);
        }
    }
    Compact();
}

// Nested, paused and completed but not yet killed tweens count too; killed entries waiting for
// Compact do not.
int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::uint32_t slot : _order) {
        const Entry& e = *_slots[slot];
        if (e.inUse && !e.killed) ++n;
    }
    return n;
}

}  // namespace Engine
