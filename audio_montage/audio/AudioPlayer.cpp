/*
 * Starts, throttles and groups sounds. PlayWithFallback takes a source from the request's group,
 * tries to start it and, when that is refused, hands back a fallback source, so the caller still
 * gets a handle. Update ages the per-clip records that CanBePlayed compares with the settings, and
 * FixedUpdate starts queued fades once playback reaches their positions. Volume, mute and pause
 * for the whole player are passed on through the groups. Mixer settings have to be applied before
 * the settings files that name mixer groups are read. AudioPlayer2D forwards its calls to the one
 * player.
 */
#include "audio_montage/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Framework::Audio {

namespace {
constexpr Engine::LogTag kTag{"[AudioPlayer] "};
}  // namespace

// ---- clip settings ----

void AudioClipsSettings::RuntimeInitialize() {
    // Cleared first so that the lookup can be rebuilt, as happens when LoadShippedSettings
    // replaces or reloads the settings.
    _dict.clear();
    for (const AudioClipSettingsEntry& e : _entries) {
        if (e.clip.empty()) continue;
        // emplace does not overwrite, so the first entry for a clip stays. The entry is copied:
        // later changes to _entries show up after the next RuntimeInitialize.
        if (!_dict.emplace(e.clip, e).second) {
            kTag.Warning(Engine::Format("{0} is listed twice in AudioClipsSettings; the first entry holds", e.clip));
        }
    }
}

bool AudioClipsSettings::GetClipPlayInterval(const Engine::AudioClip* clip, float& interval) const {
    // Written before the checks, so the caller reads 0 and not a leftover value when the answer is
    // false.
    interval = 0.0f;
    if (clip == nullptr) return false;
    auto it = _dict.find(clip->Name());
    // An entry without hasPlayInterval counts as unlisted, which lets GetPlayInterval go on to the
    // general default. A listed interval of 0 returns true and so switches the throttle off for
    // that clip.
    if (it == _dict.end() || !it->second.hasPlayInterval) return false;
    interval = it->second.playInterval;
    return true;
}

bool AudioClipsSettings::GetClipAudioMixer(const Engine::AudioClip* clip, Engine::AudioMixerGroup*& mixer) const {
    mixer = nullptr;
    if (clip == nullptr) return false;
    auto it = _dict.find(clip->Name());
    // An entry may exist just for its interval; with no mixer set it returns false and the group's
    // default is used.
    if (it == _dict.end() || !it->second.audioMixer) return false;
    mixer = it->second.audioMixer.Get();
    return true;
}

// ---- creation ----

void AudioPlayer::AwakeUniqueInstance() {
    GetTransform()->SetPosition(Engine::Vector3{});
    Engine::SceneObject* poolObject = Engine::SceneObject::Create("_internal_pool_", GetTransform());
    _pool = poolObject->AddComponent<AudioSourcesPool>();
    // Makes the Sound and Music groups up front. When the mixer settings are not loaded yet, they
    // get their default mixers later, in LoadShippedSettings.
    GetGroup(AudioGroupID::GetGroup(0));
    GetGroup(AudioGroupID::GetGroup(1));
    if (audioClipsPlayIntervals) audioClipsPlayIntervals->RuntimeInitialize();
}

// Reads the three settings files in an order that matters: the mixer file comes first because the
// other two name mixer groups, and such a name resolves only once Apply has made the group.
void AudioPlayer::LoadShippedSettings() {
    audioMixerSettings = Engine::Resources::Load<AudioMixerSettings>("AudioMixer");
    if (audioMixerSettings) {
        // Has to precede the loop below, since DefaultMixerFor finds existing groups and makes
        // none.
        audioMixerSettings->Apply();
        for (auto& [id, entry] : _audioGroups) {
            // Fills in groups made before the settings arrived. A mixer that is already set is
            // kept, so calling this again does not replace it.
            if (!entry.group->defaultAudioMixerGroup) {
                entry.group->defaultAudioMixerGroup = audioMixerSettings->DefaultMixerFor(id);
            }
        }
    }
    audioSettings = Engine::Resources::Load<AudioSourceDefaultParameters>("AudioSourceDefaultParameters");
    audioClipsPlayIntervals = Engine::Resources::Load<AudioClipsSettings>("AudioClipsSettings");
    // The loaded entries are of no use to the lookups until the dictionary is built from them.
    if (audioClipsPlayIntervals) audioClipsPlayIntervals->RuntimeInitialize();
}

// ---- groups ----

AudioGroup* AudioPlayer::GetGroup(const AudioGroupRefPtr& groupType) {
    // Matches by id and not by pointer, so two references with the same id share one group
    // component. The reference must not be null, as its id is read at once.
    for (auto& [id, entry] : _audioGroups) {
        if (id == groupType->id) return entry.group.Get();
    }
    Engine::SceneObject* object = Engine::SceneObject::Create(groupType->name + " AudioGroup");
    auto* group = object->AddComponent<AudioGroup>();
    group->SetType(groupType);
    // A group first requested after the settings were loaded takes its default mixer here, as the
    // loop in LoadShippedSettings has already passed.
    if (audioMixerSettings) group->defaultAudioMixerGroup = audioMixerSettings->DefaultMixerFor(groupType->id);
    _audioGroups.emplace_back(groupType->id, AudioGroupEntry{groupType, group, object->GetTransform()});
    object->GetTransform()->SetParent(GetTransform(), true);
    return group;
}

// Throws for an id that is not registered, where the overload above makes a group for whatever
// reference it is given.
AudioGroup* AudioPlayer::GetGroup(int id) { return GetGroup(AudioGroupID::GetGroup(id)); }

std::vector<AudioGroup*> AudioPlayer::GetGroups() const {
    std::vector<AudioGroup*> groups;
    groups.reserve(_audioGroups.size());
    for (const auto& [id, entry] : _audioGroups) groups.push_back(entry.group.Get());
    return groups;
}

// ---- the throttle ----

const AudioPlayer::RuntimeRecord* AudioPlayer::FindRecord(const Engine::AudioClip* clip) const {
    for (const RuntimeRecord& r : _runtimePlayIntervals) {
        if (r.clip.Get() == clip) return &r;
    }
    return nullptr;
}

void AudioPlayer::SetAudioClipPlayInterval(Engine::AudioClip* clip, float minPlayInterval) {
    if (clip == nullptr) return;
    // Makes sure that a record exists for the loop below to find.
    RegisterPlay(clip);
    for (RuntimeRecord& r : _runtimePlayIntervals) {
        if (r.clip.Get() == clip) {
            r.elapsed = minPlayInterval;
            r.hasPlayInterval = true;
        }
    }
}

// Restarts the clip's clock at 0, adding a record on its first play. Update counts the clock up,
// and CanBePlayed reads it to decide whether the clip may start again.
void AudioPlayer::RegisterPlay(Engine::AudioClip* clip) {
    if (clip == nullptr) return;
    for (RuntimeRecord& r : _runtimePlayIntervals) {
        if (r.clip.Get() == clip) {
            r.elapsed = 0.0f;
            return;
        }
    }
    _runtimePlayIntervals.push_back(RuntimeRecord{clip, 0.0f, false});
}

// The clip's own interval wins over the general default in audioSettings. Without clip settings
// the result is 0, and that default is not consulted.
float AudioPlayer::GetPlayInterval(Engine::AudioClip* clip) const {
    if (!audioClipsPlayIntervals) return 0.0f;
    float interval = 0.0f;
    if (audioClipsPlayIntervals->GetClipPlayInterval(clip, interval)) return interval;
    if (audioSettings) return audioSettings->defaultClipMinimumPlayInterval;
    return 0.0f;
}

bool AudioPlayer::CanBePlayed(Engine::AudioClip* clip) const {
    const RuntimeRecord* r = FindRecord(clip);
    // A clip with no record has not been played and may start. With an interval of 0.5 and frames
    // of 0.2 seconds, the clock reads 0.2 and 0.4, both refused, then 0.6, which passes. An
    // interval of 0 passes even in the frame of the last play.
    return r == nullptr || r->elapsed >= GetPlayInterval(clip);
}

// The clip's mixer comes before the group's default. Null means that neither names one, and a null
// group is allowed.
Engine::AudioMixerGroup* AudioPlayer::GetDefaultClipAudioMixer(AudioGroup* group, Engine::AudioClip* clip) const {
    Engine::AudioMixerGroup* mixer = nullptr;
    if (audioClipsPlayIntervals && audioClipsPlayIntervals->GetClipAudioMixer(clip, mixer)) return mixer;
    if (group != nullptr && group->defaultAudioMixerGroup) return group->defaultAudioMixerGroup.Get();
    return nullptr;
}

// ---- taking and playing ----

AudioSourceExRef AudioPlayer::GetAudioSource(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                             bool autoDisposeWhenFinished) {
    // Checked before the group is asked, so a bad call takes no source out of use.
    if (clip == nullptr) throw Engine::ArgumentNullError("[AudioPlayer] Audio clip can't be null", "clip");
    AudioSourceEx* source = GetGroup(groupType)->GetAudioSource(nullptr, autoDisposeWhenFinished);
    source->SetClip(clip);
    return AudioSourceExRef(source);
}

// Hands out a source that has no clip yet but is already marked as playing; the caller has to give
// it one. The caller's dispose choice is set after the source is taken, because the group is asked
// with true regardless.
AudioSourceExRef AudioPlayer::GetAudioSourceAndFlagItAsPlaying(const AudioGroupRefPtr& groupType,
                                                               bool autoDisposeWhenFinished) {
    AudioSourceEx* source = GetGroup(groupType)->GetAudioSource(nullptr, true);
    source->SetAutoDisposeWhenFinished(autoDisposeWhenFinished);
    source->SetClip(nullptr);
    source->SetIsPlaying(true);
    return AudioSourceExRef(source);
}

// The common path of the 2D and 3D calls. The clip must not be null: GetAudioSource throws before
// anything has been taken. A refused start, for instance by the play interval, is not reported as
// an error; the caller gets a handle to a fallback that was given the same parameters.
AudioSourceExRef AudioPlayer::PlayWithFallback(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType, bool is3D,
                                               Engine::Transform* attachTo, float volume, float pan, int loops,
                                               float playFromPos, float pitch, float delaySeconds,
                                               Engine::AudioMixerGroup* audioGroup, bool ignorePlayInterval) {
    AudioSourceExRef handle = GetAudioSource(clip, groupType, true);
    // Attached before the start, so the sound begins at its parent and not where the source was
    // last used.
    if (is3D) handle.AttachTo(attachTo);
    const bool started = is3D ? handle.Play3D(volume, loops, playFromPos, pitch, delaySeconds, audioGroup,
                                              ignorePlayInterval)
                              : handle.Play(volume, pan, loops, playFromPos, pitch, delaySeconds, audioGroup,
                                            ignorePlayInterval);
    if (started) return handle;
    // The refused source goes back to the pool here, since the caller will not see this handle and
    // could not return it.
    handle.DisposeToPool();
    AudioSourceExFallback* fallback = GetFallbackInstance(groupType);
    if (is3D) {
        fallback->Play3D(volume, loops, playFromPos, pitch, delaySeconds, audioGroup, ignorePlayInterval);
    } else {
        fallback->Play(volume, pan, loops, playFromPos, pitch, delaySeconds, audioGroup, ignorePlayInterval);
    }
    // A fallback is an AudioSourceEx too, so callers can treat both results alike.
    return AudioSourceExRef(fallback);
}

AudioSourceExRef AudioPlayer::PlayAudio(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType, float volume,
                                        float pan, int loops, float playFromPos, float pitch, float delaySeconds,
                                        Engine::AudioMixerGroup* audioGroup, bool ignorePlayInterval) {
    return PlayWithFallback(clip, groupType, false, nullptr, volume, pan, loops, playFromPos, pitch, delaySeconds,
                            audioGroup, ignorePlayInterval);
}

AudioSourceExRef AudioPlayer::PlayAudio3D(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                          Engine::Transform* attachSourceTo, float volume, int loops,
                                          float playFromPos, float pitch, float delaySeconds,
                                          Engine::AudioMixerGroup* audioGroup, bool ignorePlayInterval) {
    // The pan of 0 is a filler: Play3D takes none.
    return PlayWithFallback(clip, groupType, true, attachSourceTo, volume, 0.0f, loops, playFromPos, pitch,
                            delaySeconds, audioGroup, ignorePlayInterval);
}

// ---- fallbacks ----

Engine::Transform* AudioPlayer::GetFallbacksContainer() {
    AudioPlayer* player = Get();
    // Made on the first request and again if the reference has become empty.
    if (!player->_fallbacksContainer) {
        player->_fallbacksContainer =
            Engine::SceneObject::Create("AudioSourceEx Fallbacks", player->GetTransform())->GetTransform();
    }
    return player->_fallbacksContainer.Get();
}

AudioSourceExFallback* AudioPlayer::GetFallbackInstance(const AudioGroupRefPtr& groupType) {
    AudioPlayer* player = Get();
    AudioSourceExFallback* fallback = nullptr;
    // Pops until a live instance turns up. An entry whose object has gone gives null and is
    // dropped from the pool on the way.
    while (!player->_audioSourceExFallbackPool.empty() && fallback == nullptr) {
        fallback = player->_audioSourceExFallbackPool.back().Get();
        player->_audioSourceExFallbackPool.pop_back();
    }
    if (fallback == nullptr) {
        fallback = Engine::SceneObject::Create("AudioSourceEx Fallback")->AddComponent<AudioSourceExFallback>();
        fallback->MarkDisposed(false);
    }
    fallback->InternalReset();
    // A pooled instance still carries the mark set when it was disposed. Left in place, it would
    // make the next DisposeFallbackInstance return early, and the instance would not get back to
    // the pool.
    fallback->MarkDisposed(false);
    // Listed with its group so that group-wide calls such as stop and fade reach the fallback as
    // well.
    player->GetGroup(groupType)->AddAudioSource(fallback);
    fallback->GetTransform()->SetParent(GetFallbacksContainer(), true);
    fallback->GetSceneObject()->SetActive(true);
    return fallback;
}

void AudioPlayer::DisposeFallbackInstance(AudioSourceExFallback* fallback) {
    // A second dispose has to stop here: it would put the same instance into the pool twice, and
    // two later requests would then share it.
    if (fallback == nullptr || fallback->IsDisposed()) return;
    fallback->MarkDisposed(true);
    fallback->IncreaseReuseId();
    fallback->SetClip(nullptr);
    fallback->GetTransform()->SetParent(GetFallbacksContainer(), true);
    fallback->GetSceneObject()->SetActive(false);
    // Comes last, when the instance has been marked, cleared and switched off, so the pool holds
    // no half-reset entry.
    Get()->_audioSourceExFallbackPool.emplace_back(fallback);
}

// ---- global volume, mute and pause ----

void AudioPlayer::SetVolume(float volume) {
    _volume = volume;
    // Gives each group its own volume again. The group's value does not change, but setting it
    // makes the group work out its sources anew, which is why _volume is stored first.
    for (auto& [id, e] : _audioGroups) e.group->SetVolume(e.group->Volume());
}

void AudioPlayer::SetMuted(bool muted) {
    _muted = muted;
    for (auto& [id, e] : _audioGroups) e.group->SetMuted(e.group->Muted());
}

void AudioPlayer::SetPaused(bool paused) {
    // Pauses the listener as well as the groups. Each group keeps its own pause flag, so lifting
    // the global pause does not resume a group that was paused by itself.
    Engine::AudioListener::SetPause(paused);
    _paused = paused;
    for (auto& [id, e] : _audioGroups) e.group->SetPaused(e.group->Paused());
}

// Saves the present volume before setting the new one, so calls can nest: from 1, pushing 0.2 and
// then 0 stores 1 and 0.2, and two pops bring back 0.2 and then 1.
void AudioPlayer::PushVolume(float newVolume) {
    _volumeStack.push_back(_volume);
    SetVolume(newVolume);
}

void AudioPlayer::PopVolume() {
    // A pop without a matching push logs an error and leaves the volume as it is.
    if (_volumeStack.empty()) {
        kTag.Error("Volume stack is empty");
        return;
    }
    const float v = _volumeStack.back();
    _volumeStack.pop_back();
    SetVolume(v);
}

// Stores the old state instead of assuming that it was running: if the player was already paused,
// pushing true and popping leaves it paused.
void AudioPlayer::PushPaused(bool paused) {
    _pauseStack.push_back(_paused);
    SetPaused(paused);
}

void AudioPlayer::PopPaused() {
    if (_pauseStack.empty()) {
        kTag.Error("Paused stack is empty");
        return;
    }
    const bool p = _pauseStack.back();
    _pauseStack.pop_back();
    SetPaused(p);
}

void AudioPlayer::Stop() {
    for (auto& [id, e] : _audioGroups) e.group->Stop();
}

void AudioPlayer::FadeAllAudioSources(float duration, float fromVolume, float toVolume,
                                      AudioFadeEffectCompleteAction endEffect) {
    for (auto& [id, e] : _audioGroups) e.group->FadeAudioSources(duration, fromVolume, toVolume, endEffect);
}

void AudioPlayer::FadeAllAudioSources(float duration, float toVolume, AudioFadeEffectCompleteAction endEffect) {
    for (auto& [id, e] : _audioGroups) e.group->FadeAudioSources(duration, toVolume, endEffect);
}

// Has each group save its sources' volumes; VolumeFromProxyAllAudioSources brings them back, so
// this has to be called first.
void AudioPlayer::VolumeToProxyAllAudioSources() {
    for (auto& [id, e] : _audioGroups) e.group->AudioSourcesVolumeToProxy();
}

void AudioPlayer::VolumeFromProxyAllAudioSources() {
    for (auto& [id, e] : _audioGroups) e.group->AudioSourcesVolumeFromProxy();
}

// ---- the frame and the physics step ----

void AudioPlayer::Update() {
    const float dt = Engine::Time::DeltaTime();
    // The clocks advance before the groups run, so a play requested from a group's listener is
    // judged with this frame's time included.
    for (RuntimeRecord& r : _runtimePlayIntervals) r.elapsed += dt;
    // By index: a group's listeners may request new groups.
    for (std::size_t i = 0; i < _audioGroups.size(); ++i) _audioGroups[i].second.group->UpdateGroup();
}

void AudioPlayer::FixedUpdate() {
    // By index for the same reason as in Update: a group added during the loop may move the
    // vector's storage.
    for (std::size_t i = 0; i < _audioGroups.size(); ++i) _audioGroups[i].second.group->InternalFixedUpdate();
    // Walks backwards because removal moves the last entry into the freed slot. In a queue A, B, C
    // with B due, C takes slot 1; it was already checked in this pass, and A comes next, so none
    // is skipped.
    for (std::size_t i = _fadeQueue.size(); i-- > 0;) {
        // Starting a fade can end a source, and its listeners then call RemoveQueuedFades, which
        // may shrink the queue below i.
        if (i >= _fadeQueue.size()) continue;
        // A copy, because the slot is overwritten before the fade starts.
        AudioFadeDelayEntry entry = _fadeQueue[i];
        // Compares positions in the clip, not elapsed time: a fade set for 2.0 waits while
        // playback stands at 1.9, and starts on the first physics step that finds it at 2.0 or
        // later.
        if (entry.startDelayAtPosition > entry.audioSource.PlaybackPosition()) continue;
        _fadeQueue[i] = _fadeQueue.back();
        // Removed before Fade is called, so code reached from the fade finds the queue without
        // this entry and cannot start it twice.
        _fadeQueue.pop_back();
        entry.audioSource.Fade(entry.fadeDuration, entry.fromVolume, entry.toVolume, entry.endEffect);
    }
}

void AudioPlayer::RemoveQueuedFades(AudioSourceEx* source) {
    // Backwards for the same reason as in FixedUpdate. A source may have several fades queued, so
    // the loop does not stop at the first match.
    for (std::size_t i = _fadeQueue.size(); i-- > 0;) {
        if (_fadeQueue[i].audioSource == source) {
            _fadeQueue[i] = _fadeQueue.back();
            _fadeQueue.pop_back();
        }
    }
}

void AudioPlayer::SetFadeAtPosition(AudioSourceExRef audioSource, float startDelayAtPosition, float fadeDuration,
                                    float fromVolume, float toVolume, AudioFadeEffectCompleteAction endEffect) {
    AudioSourceEx* source = audioSource.Source();
    // A handle without a source is ignored, and nothing is queued.
    if (source == nullptr) return;
    _fadeQueue.push_back(AudioFadeDelayEntry{audioSource, startDelayAtPosition, fadeDuration, fromVolume, toVolume,
                                             endEffect});
    // Drops the waiting fades when the sound ends or the source is disposed. Sources are pooled,
    // and a fade left behind could otherwise act on the next sound that uses the same source.
    source->OnFinished()->Add(Engine::Delegate::Of(this, [this](AudioSourceEx* s, bool) { RemoveQueuedFades(s); }));
    source->OnDisposed()->Add(Engine::Delegate::Of(this, [this](AudioSourceEx* s) { RemoveQueuedFades(s); }));
}

// ---- the facade ----

namespace {
// The result of Get() is dereferenced directly, so the player has to exist before a facade call is
// made.
AudioPlayer& P() { return *AudioPlayer::Get(); }
}  // namespace

float AudioPlayer2D::Volume() { return P().Volume(); }
void AudioPlayer2D::SetVolume(float v) { P().SetVolume(v); }
bool AudioPlayer2D::Muted() { return P().Muted(); }
void AudioPlayer2D::SetMuted(bool m) { P().SetMuted(m); }
bool AudioPlayer2D::Paused() { return P().Paused(); }
void AudioPlayer2D::SetPaused(bool p) { P().SetPaused(p); }
AudioGroup* AudioPlayer2D::GetGroup(const AudioGroupRefPtr& groupType) { return P().GetGroup(groupType); }
// Goes by id 0 and not through AudioGroupID::Sound(), so a reference put in place by SetSound does
// not change which group this returns. MusicGroup does the same with id 1.
AudioGroup* AudioPlayer2D::SoundGroup() { return P().GetGroup(0); }
AudioGroup* AudioPlayer2D::MusicGroup() { return P().GetGroup(1); }

AudioSourceExRef AudioPlayer2D::GetAudioSource(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                               bool autoDisposeWhenFinished) {
    return P().GetAudioSource(clip, groupType, autoDisposeWhenFinished);
}

AudioSourceExRef AudioPlayer2D::PlayAudio(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType, float volume,
                                          float pan, int loops, float startPosition, float pitch, float delaySeconds,
                                          Engine::AudioMixerGroup* audioGroup, bool ignorePlayInterval) {
    return P().PlayAudio(clip, groupType, volume, pan, loops, startPosition, pitch, delaySeconds, audioGroup,
                         ignorePlayInterval);
}

AudioSourceExRef AudioPlayer2D::PlayAudioInfinite(Engine::AudioClip* clip, const AudioGroupRefPtr& groupType,
                                                  float volume, float pan, float startPosition, float pitch,
                                                  float delaySeconds, Engine::AudioMixerGroup* audioGroup,
                                                  bool ignorePlayInterval) {
    // Same as PlayAudio with the loop count fixed, so the sound runs on until it is stopped or
    // faded out through the handle or its group.
    return P().PlayAudio(clip, groupType, volume, pan, kInfiniteLoops, startPosition, pitch, delaySeconds,
                         audioGroup, ignorePlayInterval);
}

AudioSourceExRef AudioPlayer2D::PlaySound(Engine::AudioClip* clip, float volume, float pan, int loops,
                                          float startPosition, float pitch, float delaySeconds,
                                          Engine::AudioMixerGroup* audioGroup, bool ignorePlayInterval) {
    return P().PlayWithFallback(clip, AudioGroupID::GetGroup(0), false, nullptr, volume, pan, loops, startPosition,
                                pitch, delaySeconds, audioGroup, ignorePlayInterval);
}

AudioSourceExRef AudioPlayer2D::PlaySoundLoop(Engine::AudioClip* clip, float volume, float pan, float startPosition,
                                              float pitch, float delaySeconds, Engine::AudioMixerGroup* audioGroup,
                                              bool ignorePlayInterval) {
    return P().PlayAudio(clip, AudioGroupID::GetGroup(0), volume, pan, kInfiniteLoops, startPosition, pitch,
                         delaySeconds, audioGroup, ignorePlayInterval);
}

AudioSourceExRef AudioPlayer2D::PlayMusic(Engine::AudioClip* clip, float volume, float pan, int loops,
                                          float startPosition, float pitch, float delaySeconds,
                                          Engine::AudioMixerGroup* audioGroup) {
    // Passes false for ignorePlayInterval, so music obeys the throttle: the same clip requested
    // again too soon gives a fallback handle. PlayMusicLoop does likewise.
    return P().PlayWithFallback(clip, AudioGroupID::GetGroup(1), false, nullptr, volume, pan, loops, startPosition,
                                pitch, delaySeconds, audioGroup, false);
}

AudioSourceExRef AudioPlayer2D::PlayMusicLoop(Engine::AudioClip* clip, float volume, float pan, float startPosition,
                                              float pitch, float delaySeconds, Engine::AudioMixerGroup* audioGroup) {
    return P().PlayAudio(clip, AudioGroupID::GetGroup(1), volume, pan, kInfiniteLoops, startPosition, pitch,
                         delaySeconds, audioGroup, false);
}

void AudioPlayer2D::Stop() { P().Stop(); }
void AudioPlayer2D::FadeAllAudioSources(float duration, float fromVolume, float toVolume,
                                        AudioFadeEffectCompleteAction endEffect) {
    P().FadeAllAudioSources(duration, fromVolume, toVolume, endEffect);
}
void AudioPlayer2D::FadeAllAudioSources(float duration, float toVolume, AudioFadeEffectCompleteAction endEffect) {
    P().FadeAllAudioSources(duration, toVolume, endEffect);
}
void AudioPlayer2D::VolumeToProxyAllAudioSources() { P().VolumeToProxyAllAudioSources(); }
void AudioPlayer2D::VolumeFromProxyAllAudioSources() { P().VolumeFromProxyAllAudioSources(); }
void AudioPlayer2D::PushVolume(float newVolume) { P().PushVolume(newVolume); }
void AudioPlayer2D::PopVolume() { P().PopVolume(); }

}  // namespace Framework::Audio
