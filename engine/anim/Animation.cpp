/*
 * Plays named clips on a scene object and fires their events. Enabling a player puts it in a
 * shared list; AdvanceAnimationPlayers walks that list and calls Advance, which moves the time on,
 * writes the pose and then fires the events passed since the last update. Handlers run in the
 * middle of this and may stop, restart, disable or destroy the player, so a play serial, weak
 * references and deferred list removal guard the steps that follow a handler.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ExceptionBarrier.h"

namespace Engine {
namespace {

const LogTag Tag{"[Animation] "};

// Enabled players in enable order. Entries are cleared, not erased, while the
// phase walks the list, so handlers may enable and disable players freely.
struct PlayerList {
    std::vector<Ref<Animation>> players;
    // Depth of walks in progress; entries may be erased only when it is zero.
    int walking = 0;
    bool holes = false;
};

PlayerList& Players() {
    static PlayerList list;
    return list;
}

void Register(Animation* a) {
    auto& list = Players();
    const Ref<Animation> ref(a);
    // Registering twice must not add a second entry, or the player would advance twice per frame.
    if (std::find(list.players.begin(), list.players.end(), ref) == list.players.end()) {
        list.players.push_back(ref);
    }
}

void Unregister(Animation* a) {
    auto& list = Players();
    const Ref<Animation> ref(a);
    const auto it = std::find(list.players.begin(), list.players.end(), ref);
    if (it == list.players.end()) return;
    // The walk goes by index up to a count taken at its start. Erasing here would shift later
    // players onto visited indices and let the walk run past the end.
    if (list.walking > 0) {
        it->Reset();
        list.holes = true;
    } else {
        list.players.erase(it);
    }
}

}  // namespace

Animation::Animation(const Animation& other)
    : Behaviour(other),
      playAutomatically(other.playAutomatically),
      wrapMode(other.wrapMode),
      _clip(other._clip),
      _clips(other._clips) {}

// Null clears the default clip but leaves the named list alone.
void Animation::SetClip(AnimationClipPtr clip) {
    _clip = clip;
    if (clip != nullptr && GetClip(clip->Name()) == nullptr) {
        AddClip(clip);
    }
}

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
    if (clip == nullptr) return;
    if (name.empty()) name = clip->Name();
    for (auto& c : _clips) {
        if (c.name == name) {
            // Replaced in place, so the list order holds. A play already under way keeps the old
            // clip through _current until the next Play.
            c.clip = std::move(clip);
            return;
        }
    }
    _clips.push_back({std::move(name), std::move(clip)});
}

void Animation::RemoveClip(std::string_view name) {
    if (_playing && _currentName == name) Stop();
    std::erase_if(_clips, [&](const NamedClip& c) { return c.name == name; });
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    for (const auto& c : _clips) {
        if (c.name == name) return c.clip;
    }
    return nullptr;
}

bool Animation::Play() {
    if (_clip == nullptr) {
        return false;
    }
    std::string name = _clip->Name();
    if (GetClip(name) == nullptr) AddClip(_clip);
    return Play(name);
}

bool Animation::Play(std::string_view name) {
    AnimationClipPtr clip = GetClip(name);
    if (clip == nullptr) {
        Tag.Warning(Format("No clip named '{0}' on {1}", name, Path()));
        return false;
    }
    // Checked after the lookup, so an unknown name warns even on an inactive player. Both failures
    // return before any play state changes.
    if (!IsActiveAndEnabled()) {
        return false;
    }
    _current = std::move(clip);
    _currentName = std::string(name);
    _time = 0.0f;
    _playing = true;
    _eventsAtStartDone = false;
    // A new serial tells a FireEvents call further up the stack that the play it was serving is
    // over.
    ++_playSerial;
    return true;
}

// Keeps _current and the name and writes no pose: the object stays as last posed, and a later
// Sample shows that clip at time 0.
void Animation::Stop() {
    _playing = false;
    _time = 0.0f;
    ++_playSerial;
}

void Animation::Stop(std::string_view name) {
    if (_playing && _currentName == name) Stop();
}

void Animation::Sample() {
    // Before anything has played, the default clip is sampled at time 0.
    const AnimationClipPtr clip = _current != nullptr ? _current : _clip;
    if (clip == nullptr || GetSceneObject() == nullptr) return;
    const AnimationClipPtr keep = clip;
    _touched.clear();
    float t = _current != nullptr ? _time : 0.0f;
    // _time runs on across passes while the sampler clamps to the clip's end, so a loop is folded
    // first: 2.5 s into a 1 s clip samples 0.5.
    if (EffectiveWrap() == ClipWrapMode::Loop && keep->Length() > 0.0f) t = Mathf::Repeat(t, keep->Length());
    keep->SampleAt(*GetSceneObject(), t, &_touched);
    NotifyAnimationApplied(_touched);
}

void Animation::SetEventHandler(std::string name, std::function<void()> handler) {
    for (auto& h : _handlers) {
        if (h.first == name) {
            h.second = std::move(handler);
            return;
        }
    }
    _handlers.emplace_back(std::move(name), std::move(handler));
}

void Animation::RemoveEventHandler(std::string_view name) {
    std::erase_if(_handlers, [&](const auto& h) { return h.first == name; });
}

// The player's own setting wins over the playing clip's, and Once applies if both are Default.
ClipWrapMode Animation::EffectiveWrap() const {
    ClipWrapMode mode = wrapMode != ClipWrapMode::Default ? wrapMode
                        : _current != nullptr          ? _current->wrapMode
                                                       : ClipWrapMode::Once;
    return mode == ClipWrapMode::Default ? ClipWrapMode::Once : mode;
}

void Animation::WritePose(float time) {
    SceneObject* owner = GetSceneObject();
    if (owner == nullptr || _current == nullptr) return;
    _touched.clear();
    _current->SampleAt(*owner, time, &_touched);
    NotifyAnimationApplied(_touched);
}

bool Animation::FireEvents(float from, float to, float length, bool pingPong) {
    const AnimationClipPtr clip = _current;  // a handler may swap the clip
    // Compared after each handler; Stop and Play both change it, so even a handler that restarts
    // the same clip ends this round.
    const unsigned serial = _playSerial;
    const Ref<Animation> self(this);
    const auto& events = clip->Events();
    const auto fire = [&](const AnimationEvent& e) {
        for (const auto& h : _handlers) {
            if (h.first == e.functionName && h.second) {
                const auto handler = h.second;  // the handler may replace itself
                Guarded(Format("Animation event '{0}'", e.functionName), handler);
                // Leaves the loop without touching h again, since the handler may have changed
                // _handlers.
                break;
            }
        }
        // The weak reference must be tested first: if the handler destroyed the player, the
        // members after it can no longer be read.
        return self && _playing && _playSerial == serial && IsActiveAndEnabled();
    };
    if (!(length > 0.0f)) {
        for (const AnimationEvent& e : events) {
            if (e.time > from && e.time <= to && !fire(e)) return false;
        }
        return true;
    }
    // Event times unfolded over the passes: pass k holds k·length + t, or
    // k·length + (length − t) on a ping-pong's way back. A frame longer than
    // a few passes skips the passes in between.
    const float firstPass = Mathf::Floor(Mathf::Max(from, 0.0f) / length);
    const float lastPass = Mathf::Floor(to / length);
    // At most four passes are visited. With length 1 and a step from 0.5 to 10.2, passes 7 to 10
    // are checked, and an event at 0.5 fires for 7.5, 8.5 and 9.5.
    const float startPass = Mathf::Max(firstPass, lastPass - 3.0f);
    for (float k = startPass; k <= lastPass; k += 1.0f) {
        const float base = k * length;
        const bool back = pingPong && Mathf::TruncToInt(k) % 2 == 1;
        const std::size_t n = events.size();
        for (std::size_t i = 0; i < n; ++i) {
            // On the way back the events are taken in reverse, so unfolded times still rise. With
            // length 2, an event at 0.5 falls at 2 + (2 - 0.5) = 3.5 in pass 1.
            const AnimationEvent& e = back ? events[n - 1 - i] : events[i];
            const float at = base + (back ? length - e.time : e.time);
            if (at > from && at <= to && !fire(e)) return false;
        }
    }
    return true;
}

void Animation::Advance(float deltaTime) {
    if (!_playing || _current == nullptr) return;
    // Written as a negated comparison so that NaN becomes 0 along with negative steps.
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    const AnimationClipPtr clip = _current;
    const float length = clip->Length();
    const float before = _time;
    _time += deltaTime;
    // Events at time 0 fire on the first update of a play.
    const float from = _eventsAtStartDone ? before : -1.0f;
    _eventsAtStartDone = true;
    const ClipWrapMode mode = EffectiveWrap();

    // A clip without length also comes here whatever its mode, because the looping branch divides
    // by the length.
    if (mode == ClipWrapMode::Once || mode == ClipWrapMode::ClampForever || !(length > 0.0f)) {
        const bool ended = _time >= length;
        WritePose(Mathf::Min(_time, length));
        // Past the end every event up to the length still fires, once.
        if (!FireEvents(Mathf::Min(from, length), Mathf::Min(_time, length), 0.0f, false)) return;
        if (ended && mode != ClipWrapMode::ClampForever) {
            _playing = false;
            ++_playSerial;
        }
        return;
    }
    const bool ping = mode == ClipWrapMode::PingPong;
    const float pass = Mathf::Floor(_time / length);
    float local = _time - pass * length;
    // Odd passes run backwards: with length 2, time 3.5 is pass 1 with local 1.5, posed at 0.5.
    if (ping && Mathf::TruncToInt(pass) % 2 == 1) local = length - local;
    // The pose comes before the events, so handlers see the object as it stands at the new time.
    WritePose(local);
    FireEvents(from, _time, length, ping);
}

void Animation::OnEnable() {
    Register(this);
    if (playAutomatically && _clip != nullptr) Play();
}

void Animation::OnDisable() {
    Stop();
    Unregister(this);
}

namespace Detail {

void AdvanceAnimationPlayers(float deltaTime) {
    auto& list = Players();
    ++list.walking;
    // Players enabled during the walk are appended beyond this count and first advance on the next
    // walk. Indexing also survives the reallocation an append can cause.
    const std::size_t count = list.players.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animation* a = list.players[i].Get();
        if (a == nullptr || !a->IsActiveAndEnabled()) continue;
        a->Advance(deltaTime);
    }
    --list.walking;
    // Only the outermost walk compacts the list, since an outer one still relies on its indices.
    if (list.walking == 0) {
        // Holes left by disabling, and players destroyed without a disable.
        std::erase_if(list.players, [](const Ref<Animation>& r) { return r == nullptr; });
        list.holes = false;
    }
}

}  // namespace Detail
}  // namespace Engine
