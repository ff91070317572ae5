#pragma once
// The legacy clip player: named clips on one object, one playing at a time,
// advanced by the frame's animation phase on scaled time.
//
// A Once clip's last update writes the pose at exactly its length, fires every
// event not yet fired with a time up to the length (also when the frame
// overshoots), then stops; the end pose stays. Loop fires each event once per
// pass. ClampForever holds the end and keeps playing. An event handler may
// deactivate, pool or destroy the object; deactivation stops the player.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class Animation : public Behaviour {
    SA_COMPONENT(Animation, "Engine.Animation", Behaviour)

public:
    struct NamedClip {
        std::string name;
        AnimationClipPtr clip;
    };

    Animation() = default;
    // Clips and settings are copied; handlers and play state are not (they
    // belong to the original's owners).
    Animation(const Animation& other);

    // Plays `clip` when enabled.
    bool playAutomatically = true;
    // Default: each clip's own wrap mode.
    ClipWrapMode wrapMode = ClipWrapMode::Default;

    // The default clip (added to the named clips too).
    const AnimationClipPtr& Clip() const { return _clip; }
    void SetClip(AnimationClipPtr clip);
    // Under its own name unless one is given; replaces a clip of that name.
    void AddClip(AnimationClipPtr clip, std::string name = {});
    void RemoveClip(std::string_view name);
    const std::vector<NamedClip>& Clips() const { return _clips; }
    int GetClipCount() const { return static_cast<int>(_clips.size()); }
    AnimationClipPtr GetClip(std::string_view name) const;

    // From the start, stopping whatever played. False for an unknown name (a
    // warning), a missing default clip, or a player not active and enabled.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    // Writes the current clip's pose at its current time, now.
    void Sample();
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const { return _playing && _currentName == name; }
    // Seconds into the current clip (unwrapped).
    float Time() const { return _time; }
    const std::string& CurrentClipName() const { return _currentName; }

    // Events call the handler registered under their function name; events
    // with no handler are ignored.
    void SetEventHandler(std::string name, std::function<void()> handler);
    void RemoveEventHandler(std::string_view name);

    // One step of the animation phase.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ClipWrapMode EffectiveWrap() const;
    void WritePose(float time);
    // Fires events at unfolded times in (from, to]; length 0 means no
    // repetition. False when a handler stopped, restarted or destroyed the player.
    bool FireEvents(float from, float to, float length, bool pingPong);

    AnimationClipPtr _clip;
    std::vector<NamedClip> _clips;
    std::vector<std::pair<std::string, std::function<void()>>> _handlers;

    AnimationClipPtr _current;
    std::string _currentName;
    float _time = 0.0f;
    bool _playing = false;
    bool _eventsAtStartDone = false;
    unsigned _playSerial = 0;
    std::vector<SceneObject*> _touched;
};

namespace Detail {
// The players the animation phase advances (active and enabled ones).
void AdvanceAnimationPlayers(float deltaTime);
}  // namespace Detail

}  // namespace Engine
