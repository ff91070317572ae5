/*
 * Runs a play from the throttle check to the started source. AudioEvent is the abstract interface,
 * GenericAudioEvent carries out the plays, and SequenceAudioEvent supplies the choice of item
 * through GetNextItem. A play that goes ahead picks an item, records the time, draws the item's
 * values, calls OnBeforePlay and then starts the source. Plays on a given source do nothing when
 * refused, while those that return a handle go through PlayOnNew and answer a refusal with a
 * fallback.
 */
#pragma once
// Audio events: one kind of sound with some variety (clip items, random
// volume, pan, pitch and play count, a minimum interval between plays, the
// groups to play in). SequenceAudioEvent picks the next item in order, at
// random, by weight, or in shuffled cycles.
//
//   eatSound->Play(PlayInterval::Respect);   // a handle, on a fallback when throttled
#include <optional>
#include <vector>

#include "audio_montage/audio/AudioJson.h"
#include "audio_montage/audio/AudioPlayer.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "engine/time/Time.h"
#include "framework/utils/RangedValues.h"

namespace Framework::Audio {

// Whether a play honours the event's minimum interval. An enum, so that no
// number (a delay) can turn into the flag unnoticed.
enum class PlayInterval : std::uint8_t { Respect, Ignore };

enum class ValueOverrideMode : std::uint8_t { Replace = 0, Multiply = 1, Add = 2 };

// The toggles start switched off, so an item uses the event's own ranges until one of its values
// is enabled.
struct GenericAudioEventItem {
    Engine::Ref<Engine::AudioClip> clip;
    Types::ToggleRangedInt loops{RangedInt(0), false};
    Types::ToggleRangedFloat pan{RangedFloat(0.0f), false};
    Types::ToggleRangedFloat volume{RangedFloat(1.0f), false};
    Types::ToggleRangedFloat pitch{RangedFloat(1.0f), false};
};

class AudioEvent : public ResetableSettingsAsset {
    SA_TYPE(AudioEvent, "Framework.Audio.AudioEvent", ResetableSettingsAsset)

public:
    virtual Engine::AudioClip* GetNextClip() = 0;
    virtual void Play(AudioSourceExRef source) = 0;
    virtual void Play(Engine::AudioSource* source) = 0;
    // Default arguments of virtual functions come from the static type of the call, so the
    // overrides must repeat the same defaults.
    virtual AudioSourceExRef Play(PlayInterval interval = PlayInterval::Respect) = 0;
    virtual void Play3D(AudioSourceExRef source, Engine::Transform* parent = nullptr) = 0;
    virtual AudioSourceExRef Play3D(Engine::Transform* parent = nullptr, PlayInterval interval = PlayInterval::Respect) = 0;

protected:
    AudioEvent() = default;
    AudioEvent(const AudioEvent&) = default;
};

template <typename T>
class GenericAudioEvent : public AudioEvent {
public:
    std::vector<T> clips;
    RangedFloat pan{0.0f};
    RangedFloat volume{1.0f};
    RangedFloat pitch{1.0f};
    RangedInt loops{0};
    // Minimum distance between plays, in scaled seconds.
    ToggleFloat playInterval{0.1f, true};
    AudioGroupField audioGroup;
    Engine::Ref<Engine::AudioMixerGroup> audioMixerGroup;
    ValueOverrideMode volumeMode = ValueOverrideMode::Replace;

    // Asking for the clip moves the selection on just as a play does, but does not record a play
    // time.
    Engine::AudioClip* GetNextClip() override {
        const T* item = GetNextItem();
        return item != nullptr ? item->clip.Get() : nullptr;
    }

    AudioSourceExRef Play(PlayInterval interval = PlayInterval::Respect) override { return PlayOnNew(interval, false, nullptr); }
    AudioSourceExRef Play3D(Engine::Transform* parent = nullptr, PlayInterval interval = PlayInterval::Respect) override {
        return PlayOnNew(interval, true, parent);
    }

    void Play(AudioSourceExRef source) override {
        // A refusal here comes before the selection, so the source stays untouched and the next
        // item is not used up. PlayOnNew differs in this.
        if (clips.empty() || !CanPlay()) return;
        // The item is dereferenced without a check, so an override of GetNextItem must return one
        // whenever clips is not empty.
        const T* item = GetNextItem();
        RegisterPlayTime();
        // Each getter makes a fresh random draw. The results are kept in locals so that
        // OnBeforePlay is told the same values the source receives.
        const float p = GetClipPitch(*item);
        const float v = GetClipVolume(*item);
        const float pn = GetClipPan(*item);
        const int l = GetClipLoopsCount(*item);
        source.SetClip(item->clip.Get());
        OnBeforePlay(v, pn, l, p);
        source.Play(v, pn, l, 0.0f, p, 0.0f, audioMixerGroup.Get(), true);
    }

    void Play3D(AudioSourceExRef source, Engine::Transform* parent = nullptr) override {
        if (clips.empty() || !CanPlay()) return;
        const T* item = GetNextItem();
        RegisterPlayTime();
        const float p = GetClipPitch(*item);
        const float v = GetClipVolume(*item);
        const int l = GetClipLoopsCount(*item);
        source.SetClip(item->clip.Get());
        // A 3D play has no pan, so the hook is given 0 and no pan is drawn.
        OnBeforePlay(v, 0.0f, l, p);
        source.Play3D(v, l, 0.0f, p, 0.0f, audioMixerGroup.Get(), true);
        source.AttachTo(parent);
    }

    // A plain engine source is set up directly. No loop count is drawn, so the hook is told 0, and
    // the other values are read back from the source because a second call of the getters would
    // draw again.
    void Play(Engine::AudioSource* source) override {
        if (source == nullptr || clips.empty() || !CanPlay()) return;
        const T* item = GetNextItem();
        RegisterPlayTime();
        source->SetClip(item->clip.Get());
        source->SetVolume(GetClipVolume(*item));
        source->SetPitch(GetClipPitch(*item));
        source->SetPanStereo(GetClipPan(*item));
        source->SetOutputAudioMixerGroup(audioMixerGroup.Get());
        OnBeforePlay(source->Volume(), source->PanStereo(), 0, source->Pitch());
        source->Play();
    }

    virtual bool IsSomeSettingsOverride(const T& item) const {
        return item.volume.enabled || item.loops.enabled || item.pan.enabled || item.pitch.enabled;
    }
    virtual bool CanPlay() const {
        const float now = GetCurrentTime();
        // At time 0 the last play time is 0 too, and the difference of 0 would count as too soon.
        if (now <= 0.0f) return true;
        // The toggle's on flag is not consulted: a value of 0 or less switches the throttle off.
        const float interval = playInterval;
        // With an interval of 0.1, a play at 2.00 refuses one at 2.05, as 0.05 is less than 0.1.
        // The comparison is strict, so a difference equal to the interval passes.
        return !(interval > 0.0f && now - _lastPlayTime < interval);
    }
    // An enabled item value replaces the event's range for loops, pitch and pan; volumeMode
    // applies to the volume alone.
    virtual int GetClipLoopsCount(const T& item) const {
        return item.loops.enabled ? item.loops.value.GetRandom() : loops.GetRandom();
    }
    virtual float GetClipPitch(const T& item) const {
        return item.pitch.enabled ? item.pitch.value.GetRandom() : pitch.GetRandom();
    }
    virtual float GetClipPan(const T& item) const {
        return item.pan.enabled ? item.pan.value.GetRandom() : pan.GetRandom();
    }
    // An item volume of 0.5 and an event volume of 0.8 give 0.5 for Replace, 0.4 for Multiply and
    // 1.3 for Add. The sum is not limited here, so it can exceed 1.
    virtual float GetClipVolume(const T& item) const {
        if (!item.volume.enabled) return volume.GetRandom();
        const float own = item.volume.value.GetRandom();
        switch (volumeMode) {
            case ValueOverrideMode::Replace: return own;
            case ValueOverrideMode::Multiply: return own * volume.GetRandom();
            case ValueOverrideMode::Add: return own + volume.GetRandom();
        }
        // Reached only when volumeMode holds a number outside the enum, which then acts like
        // Replace.
        return own;
    }
    // Called after the values are drawn and before the source starts. They are passed by value, so
    // an override can observe them but not change what is played.
    virtual void OnBeforePlay(float /*clipVolume*/, float /*clipPan*/, int /*clipLoops*/, float /*clipPitch*/) {}
    virtual const T* GetNextItem() = 0;

    // Scaled seconds since the start.
    float GetCurrentTime() const { return Engine::Time::ScaledTime(); }
    void RegisterPlayTime() { _lastPlayTime = GetCurrentTime(); }

protected:
    GenericAudioEvent() = default;
    GenericAudioEvent(const GenericAudioEvent&) = default;
    // An override has to call this one as well, or the throttle keeps the time of a play from
    // before the reset.
    void OnInit() override { _lastPlayTime = 0.0f; }

private:
    // Serves both plays that return a handle. An empty list or a refused play yields a fallback
    // instead of an empty handle, so the caller can use the result in the same way.
    AudioSourceExRef PlayOnNew(PlayInterval interval, bool is3D, Engine::Transform* parent) {
        const AudioGroupRefPtr group = audioGroup.Group();
        if (clips.empty()) {
            AudioSourceExFallback* fallback = AudioPlayer::GetFallbackInstance(group);
            fallback->Play();
            return AudioSourceExRef(fallback);
        }
        AudioSourceExRef handle;
        bool useFallback = false;
        // Ignore skips the check but still records its time below, so it starts a new interval for
        // later plays that respect it.
        if (interval == PlayInterval::Respect && !CanPlay()) {
            handle = AudioSourceExRef(AudioPlayer::GetFallbackInstance(group));
            useFallback = true;
        }
        // The selection advances also for a refused play.
        const T* item = GetNextItem();
        // A refused play records no time. Repeated attempts therefore do not push the end of the
        // interval further away.
        if (!useFallback) {
            RegisterPlayTime();
            handle = AudioPlayer::Get()->GetAudioSource(item != nullptr ? item->clip.Get() : nullptr, group, true);
        }
        // A fallback handle takes this path too: it is started with drawn values, and OnBeforePlay
        // runs for it.
        if (is3D) {
            const float p = GetClipPitch(*item);
            const float v = GetClipVolume(*item);
            const int l = GetClipLoopsCount(*item);
            OnBeforePlay(v, 0.0f, l, p);
            handle.Play3D(v, l, 0.0f, p, 0.0f, audioMixerGroup.Get(), true);
            handle.AttachTo(parent);
        } else {
            const float v = GetClipVolume(*item);
            const float p = GetClipPitch(*item);
            const float pn = GetClipPan(*item);
            const int l = GetClipLoopsCount(*item);
            OnBeforePlay(v, pn, l, p);
            handle.Play(v, pn, l, 0.0f, p, 0.0f, audioMixerGroup.Get(), true);
        }
        return handle;
    }

    float _lastPlayTime = 0.0f;
};

// JSON can carry the mode as its number, as in the example below where 3 selects Shuffle, so
// renumbering would change the meaning of stored events.
enum class AudioEventSelectClipMode : std::uint8_t { Sequence = 0, Random = 1, WeighedRandom = 2, Shuffle = 3 };

struct SequenceAudioEventItem : GenericAudioEventItem {
    float weight = 1.0f;
};

}  // namespace Framework::Audio

namespace Engine::Json {
// The inherited item fields are named here along with weight; a field added to either struct needs
// an entry to take part in JSON.
SA_JSON_VALUE_FIELDS_(::Framework::Audio::SequenceAudioEventItem, clip, loops, pan, volume, pitch, weight)
}  // namespace Engine::Json

namespace Framework::Audio {

// In JSON: {"clips":[{"clip":"sounds/eat.ogg","weight":2}], "volume":{...},
// "audioGroup":{"id":0}, "audioMixerGroup":"Sounds", "selectClipMode":3, ...}.
class SequenceAudioEvent : public GenericAudioEvent<SequenceAudioEventItem> {
    SA_TYPE(SequenceAudioEvent, "Framework.Audio.SequenceAudioEvent", AudioEvent)

public:
    SequenceAudioEvent() = default;
    SequenceAudioEvent(const SequenceAudioEvent&) = default;
    // The defaulted copy takes the playing state along: last play time, sequence position and what
    // is left of the shuffled cycle.
    SettingsAsset* CloneAsset_() const override { return new SequenceAudioEvent(*this); }

    AudioEventSelectClipMode SelectClipMode() const { return _selectClipMode; }
    void SetSelectClipMode(AudioEventSelectClipMode mode);
    bool tryToSkipPreviousClip = false;

    const SequenceAudioEventItem* GetNextItem() override;
    // -1 when no item is found (negative weights, rounding).
    int GetWeighedRandomIndex();

    SA_JSON_RECORD(SequenceAudioEvent)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("clips", self.clips);
        v("pan", self.pan);
        v("volume", self.volume);
        v("pitch", self.pitch);
        v("loops", self.loops);
        v("playInterval", self.playInterval);
        v("audioGroup", self.audioGroup);
        v("audioMixerGroup", self.audioMixerGroup);
        v("volumeMode", self.volumeMode);
        // The field is bound directly, without SetSelectClipMode, so Shuffle can be active before
        // a cycle exists. GetNextItem creates it when needed.
        v("selectClipMode", self._selectClipMode);
        v("tryToSkipPreviousClip", self.tryToSkipPreviousClip);
    }

protected:
    void OnInit() override;

private:
    AudioEventSelectClipMode _selectClipMode = AudioEventSelectClipMode::Sequence;
    int _sequencePlayClipIndex = 0;
    // Guards the cached sum of the weights. OnInit clears it, so weights changed after a weighted
    // pick count only from the next reset.
    bool _totalWeightsCalculated = false;
    float _totalWeight = 0.0f;
    // Item indices: the rest of the current shuffled cycle, and the item returned last (-1: none).
    std::optional<std::vector<int>> _shuffledClips;
    int _lastPlayedClip = -1;
    const SequenceAudioEventItem* Returned(int index);
};

}  // namespace Framework::Audio
