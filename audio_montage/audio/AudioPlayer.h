/*
 * Declares the settings assets, the audio component and its static front. A play call names a clip
 * and a group and returns an AudioSourceExRef handle, which stands for a pooled source or, when
 * the clip was started too recently, for a fallback with the same interface. Global volume and
 * pause live in the component next to their stacks, so a push needs a matching pop. Fades tied to
 * a playback position wait in a queue until their source gets there or goes back to the pool.
 * Handles outlive the sounds they name, so callers must expect one to turn invalid.
 */
#pragma once
// The process-wide sound player: groups (Sound and Music from the start), the
// pool of sources, silent fallbacks for throttled clips, a global volume,
// mute and pause with stacks, a per-clip minimum play interval, and fades
// that start when a source reaches a playback position. AudioPlayer2D is the
// static facade the rest of the game plays through.
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "audio_montage/audio/AudioGroup.h"
#include "audio_montage/audio/AudioJson.h"
#include "engine/io/Json.h"

namespace Framework::Audio {

struct AudioClipSettingsEntry {
    std::string clip;  // the clip's name: its path under assets/
    // Kept apart from the value, so an interval of 0 can be told from no interval at all.
    bool hasPlayInterval = false;
    float playInterval = 0.0f;
    Engine::Ref<Engine::AudioMixerGroup> audioMixer;  // by name in the JSON
    SA_JSON_FIELDS(AudioClipSettingsEntry, clip, hasPlayInterval, playInterval, audioMixer)
};

class AudioClipsSettings : public Engine::SettingsAsset {
    SA_TYPE(AudioClipsSettings, "Framework.Audio.AudioClipsSettings", Engine::SettingsAsset)

public:
    std::vector<AudioClipSettingsEntry> _entries;
    SA_JSON_FIELDS(AudioClipsSettings, _entries)

    // Indexes the entries by clip; a clip listed twice keeps its first entry (with a warning).
    void RuntimeInitialize();
    // The bool tells whether the clip has a value of its own; rely on interval only after a true
    // result.
    bool GetClipPlayInterval(const Engine::AudioClip* clip, float& interval) const;
    bool GetClipAudioMixer(const Engine::AudioClip* clip, Engine::AudioMixerGroup*& mixer) const;

private:
    // Holds copies of the entries, so a later edit of _entries does not show here until
    // RuntimeInitialize runs again. The transparent comparator lets a lookup use a string view or
    // literal without building a std::string.
    std::map<std::string, AudioClipSettingsEntry, std::less<>> _dict;
};

class AudioSourceDefaultParameters : public Engine::SettingsAsset {
    SA_TYPE(AudioSourceDefaultParameters, "Framework.Audio.AudioSourceDefaultParameters", Engine::SettingsAsset)

public:
    // In seconds. At 0.01 two starts of a clip in the same frame collide, while one 60 Hz frame,
    // about 0.0167 s, is already long enough.
    float defaultClipMinimumPlayInterval = 0.01f;
    float minDistance = 0.0f;
    float maxDistance = 200.0f;
    Engine::AudioRolloffMode volumeRolloff = Engine::AudioRolloffMode::Linear;
    float dopplerLevel = 0.0f;
    float spread = 0.0f;
    Engine::Ref<Engine::AudioMixerGroup> defaultAudioMixer;  // by name in the JSON
    SA_JSON_FIELDS(AudioSourceDefaultParameters, defaultClipMinimumPlayInterval, minDistance, maxDistance,
                   volumeRolloff, dopplerLevel, spread, defaultAudioMixer)
};

class AudioPlayer : public Utils::UniqueAutoPersistent<AudioPlayer> {
    SA_COMPONENT(AudioPlayer, "Framework.Audio.AudioPlayer", Utils::UniqueAutoPersistent<AudioPlayer>)

public:
    // Before every other behaviour: sources see this frame's timers and fades.
    static constexpr int ExecutionOrder = INT_MIN;

    struct AudioGroupEntry {
        AudioGroupRefPtr groupType;
        Engine::Ref<AudioGroup> group;
        Engine::Ref<Engine::Transform> transform;
    };
    // Holds the arguments of SetFadeAtPosition until they are due. startDelayAtPosition is a
    // position in the clip, not a waiting time: 0.5 with a duration of 0.1 fades from 0.5 s to 0.6
    // s into the sound.
    struct AudioFadeDelayEntry {
        // A handle rather than a raw pointer, because a pooled source can be handed out again; the
        // handle's reuse id tells the old play from the new one.
        AudioSourceExRef audioSource;
        float startDelayAtPosition = 0.0f;
        float fadeDuration = 0.0f;
        float fromVolume = 0.0f;
        float toVolume = 0.0f;
        AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None;
    };

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Muted() const { return _muted; }
    void SetMuted(bool muted);
    bool Paused() const { return _paused; }
    // Paused sources keep their position and still report IsPlaying, while the mixer's DSP clock
    // runs on, so DSP time can't stand in for playback time. The application's own pause also ends
    // up here.
    void SetPaused(bool paused);

    AudioGroup* GetGroup(const AudioGroupRefPtr& groupType);
    // Throws Engine::ArgumentError for an id that has no registered group type. A registered type
    // whose group does not exist yet gets it on the first request, so a lookup can lengthen the
    // list that GetGroups returns.
    AudioGroup* GetGroup(int id);
    // Returns a snapshot in creation order; groups made later do not appear in a vector already
    // fetched.
    std::vector<AudioGroup*> GetGroups() const;

    void SetAudioClipPlayInterval(Engine::AudioClip* clip, float minPlayInterval);
    void RegisterPlay(Engine::AudioClip* clip);
    float GetPlayInterval(Engine::AudioClip* clip) const;
    // Decides between a real source and a fallback: a start within the clip's minimum interval is
    // refused here. The ignorePlayInterval argument of the play calls is the way past it.
    bool CanBePlayed(Engine::AudioClip* clip) const;
    Engine::AudioMixerGroup* GetDefaultClipAudioMixer(AudioGroup* group, Engine::AudioClip* clip) const;

    // Throws Engine::ArgumentNullError "[AudioPlayer] Audio clip can't be null" without a clip.
    AudioSourceExRef GetAudioSource(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                    bool autoDisposeWhenFinished = true);
    // Takes no clip, unlike GetAudioSource, so the clip has to be set on the returned handle.
    AudioSourceExRef GetAudioSourceAndFlagItAsPlaying(const AudioGroupRefPtr& groupType,
                                                      bool autoDisposeWhenFinished = true);
    // loops counts passes: 0 and 1 both play once, and 3 plays three times with two loop events in
    // between. A playFromPos beyond the clip starts at 0. A start held back by delaySeconds
    // already counts as playing and can be stopped.
    AudioSourceExRef PlayAudio(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType, float volume = 1.0f,
                               float pan = 0.0f, int loops = 0, float playFromPos = 0.0f, float pitch = 1.0f,
                               float delaySeconds = 0.0f, Engine::AudioMixerGroup* audioGroup = nullptr,
                               bool ignorePlayInterval = false);
    // Parents the source's transform to attachSourceTo so that it moves along, and sets the
    // channel's spatial blend to 1. There is no pan argument, since the position takes its place.
    AudioSourceExRef PlayAudio3D(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                 Engine::Transform* attachSourceTo, float volume = 1.0f, int loops = 0,
                                 float playFromPos = 0.0f, float pitch = 1.0f, float delaySeconds = 0.0f,
                                 Engine::AudioMixerGroup* audioGroup = nullptr, bool ignorePlayInterval = false);

    void Stop();
    void FadeAllAudioSources(float duration, float fromVolume, float toVolume,
                             AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None);
    void FadeAllAudioSources(float duration, float toVolume,
                             AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None);
    void VolumeToProxyAllAudioSources();
    void VolumeFromProxyAllAudioSources();
    // Saves the current volume and applies the new one: from 1.0, a push of 0.3 makes a 0.5 signal
    // come out at 0.15, and the pop brings back 1.0.
    void PushVolume(float newVolume);
    // On an empty stack it logs an error and leaves the volume as it was.
    void PopVolume();
    void PushPaused(bool paused);
    // Restores the state saved by the matching push, so two pushes of true need two pops before
    // sound resumes. An empty stack logs an error.
    void PopPaused();
    // One source may have several fades waiting. A position past the clip's end is not reached,
    // and that entry leaves the queue together with its source.
    void SetFadeAtPosition(AudioSourceExRef audioSource, float startDelayAtPosition, float fadeDuration,
                           float fromVolume, float toVolume, AudioFadeEffectCompleteAction endEffect);
    std::size_t FadeQueueCount() const { return _fadeQueue.size(); }

    // Static, though the fallbacks are pooled in the unique instance. A fallback reports IsPlaying
    // at first, then finishes at the next physics step with the manual flag false, after which its
    // handle is invalid.
    static AudioSourceExFallback* GetFallbackInstance(const AudioGroupRefPtr& groupType);
    static void DisposeFallbackInstance(AudioSourceExFallback* fallback);
    static Engine::Transform* GetFallbacksContainer();

    AudioSourcesPool* Pool() const { return _pool.Get(); }

    Engine::Ref<AudioSourceDefaultParameters> audioSettings;
    // May be null, in which case no clip is throttled.
    Engine::Ref<AudioClipsSettings> audioClipsPlayIntervals;
    // The mixer groups and each group's default one.
    Engine::Ref<AudioMixerSettings> audioMixerSettings;

    // The settings the start-up scene's player carries ("assets/settings/<Name>.json"):
    // the mixer first, since the other files name its groups.
    void LoadShippedSettings();

protected:
    void AwakeUniqueInstance() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void RemoveQueuedFades(AudioSourceEx* source);
    // Common route for 2D and 3D plays: is3D picks the kind, pan matters to the first and attachTo
    // to the second.
    AudioSourceExRef PlayWithFallback(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType, bool is3D,
                                      Engine::Transform* attachTo, float volume, float pan, int loops,
                                      float playFromPos, float pitch, float delaySeconds,
                                      Engine::AudioMixerGroup* audioGroup, bool ignorePlayInterval);
    friend class AudioPlayer2D;

    float _volume = 1.0f;
    bool _muted = false;
    bool _paused = false;
    Engine::Ref<Engine::Transform> _fallbacksContainer;
    std::vector<Engine::Ref<AudioSourceExFallback>> _audioSourceExFallbackPool;
    std::vector<AudioFadeDelayEntry> _fadeQueue;
    std::vector<float> _volumeStack;
    std::vector<bool> _pauseStack;
    // A vector of pairs rather than a map, since a map would sort by id and lose the order that
    // GetGroups promises.
    std::vector<std::pair<int, AudioGroupEntry>> _audioGroups;  // creation order
    struct RuntimeRecord {
        Engine::Ref<Engine::AudioClip> clip;
        float elapsed = 0.0f;
        bool hasPlayInterval = false;
    };
    std::vector<RuntimeRecord> _runtimePlayIntervals;
    Engine::Ref<AudioSourcesPool> _pool;
    // The records are stored by value in a vector, so adding one can move them; don't keep the
    // returned pointer across such a change.
    const RuntimeRecord* FindRecord(const Engine::AudioClip* clip) const;
};

class AudioPlayer2D {
public:
    static float Volume();
    static void SetVolume(float v);
    static bool Muted();
    static void SetMuted(bool m);
    static bool Paused();
    static void SetPaused(bool p);
    static AudioGroup* GetGroup(const AudioGroupRefPtr& groupType);
    static AudioGroup* SoundGroup();
    static AudioGroup* MusicGroup();
    static AudioSourceExRef GetAudioSource(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                           bool autoDisposeWhenFinished = true);
    static AudioSourceExRef PlayAudio(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType, float volume = 1.0f,
                                      float pan = 0.0f, int loops = 0, float startPosition = 0.0f, float pitch = 1.0f,
                                      float delaySeconds = 0.0f, Engine::AudioMixerGroup* audioGroup = nullptr,
                                      bool ignorePlayInterval = false);
    // Has no loops argument, so the fifth position is startPosition here but loops in PlayAudio.
    // Switching between the two calls without moving the arguments still compiles.
    static AudioSourceExRef PlayAudioInfinite(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                              float volume = 1.0f, float pan = 0.0f, float startPosition = 0.0f,
                                              float pitch = 1.0f, float delaySeconds = 0.0f,
                                              Engine::AudioMixerGroup* audioGroup = nullptr,
                                              bool ignorePlayInterval = false);
    static AudioSourceExRef PlaySound(Engine::AudioClip* clip, float volume = 1.0f, float pan = 0.0f, int loops = 0,
                                      float startPosition = 0.0f, float pitch = 1.0f, float delaySeconds = 0.0f,
                                      Engine::AudioMixerGroup* audioGroup = nullptr, bool ignorePlayInterval = false);
    static AudioSourceExRef PlaySoundLoop(Engine::AudioClip* clip, float volume = 1.0f, float pan = 0.0f,
                                          float startPosition = 0.0f, float pitch = 1.0f, float delaySeconds = 0.0f,
                                          Engine::AudioMixerGroup* audioGroup = nullptr,
                                          bool ignorePlayInterval = false);
    // Offers no ignorePlayInterval, unlike PlaySound; a caller who needs it can use PlayAudio with
    // the Music group.
    static AudioSourceExRef PlayMusic(Engine::AudioClip* clip, float volume = 1.0f, float pan = 0.0f, int loops = 0,
                                      float startPosition = 0.0f, float pitch = 1.0f, float delaySeconds = 0.0f,
                                      Engine::AudioMixerGroup* audioGroup = nullptr);
    static AudioSourceExRef PlayMusicLoop(Engine::AudioClip* clip, float volume = 1.0f, float pan = 0.0f,
                                          float startPosition = 0.0f, float pitch = 1.0f, float delaySeconds = 0.0f,
                                          Engine::AudioMixerGroup* audioGroup = nullptr);
    static void Stop();
    static void FadeAllAudioSources(float duration, float fromVolume, float toVolume,
                                    AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None);
    static void FadeAllAudioSources(float duration, float toVolume,
                                    AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None);
    static void VolumeToProxyAllAudioSources();
    static void VolumeFromProxyAllAudioSources();
    static void PushVolume(float newVolume);
    static void PopVolume();
};

}  // namespace Framework::Audio
