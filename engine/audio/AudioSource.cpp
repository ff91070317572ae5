/*
 * Scene components that drive the shared mixer. A source owns one voice and a group owns one bus,
 * each created with the object and destroyed with it. Setters keep the value in the component,
 * limited to its range where there is one, and pass it on to the mixer, while playback state and
 * time live in the mixer and are read from there. A source's position is sent when it plays, on
 * each LateUpdate and when its spatial blend changes. The listener has no state here: its calls go
 * straight to the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {

using Audio::GetMixer;

AudioMixerGroup::AudioMixerGroup(std::string name) : Object(std::move(name)), _bus(GetMixer().CreateBus()) {}

AudioMixerGroup::~AudioMixerGroup() { GetMixer().DestroyBus(_bus); }

void AudioMixerGroup::SetVolume(float volume) {
    // There is a floor but no ceiling, so a group can amplify: 1.5 stays 1.5 here, while a
    // source's volume is clamped to 1.
    _volume = std::max(0.0f, volume);
    GetMixer().SetBusVolume(_bus, _volume);
}

void AudioMixerGroup::SetMute(bool mute) {
    _mute = mute;
    GetMixer().SetBusMute(_bus, mute);
}

AudioSource::AudioSource() : _voice(GetMixer().CreateVoice()) {}

// The copy gets a voice of its own, as sharing the handle would let two destructors destroy one
// voice. Clip and settings are sent to the new voice, which knows none of them; whether and where
// the other source is playing is not carried over. A new field has to be added to this list by
// hand.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      _voice(GetMixer().CreateVoice()),
      _clip(other._clip),
      _group(other._group),
      _volume(other._volume),
      _pitch(other._pitch),
      _pan(other._pan),
      _loop(other._loop),
      _playOnAwake(other._playOnAwake),
      _spatialBlend(other._spatialBlend),
      _spatialize(other._spatialize),
      _rolloff(other._rolloff),
      _minDistance(other._minDistance),
      _maxDistance(other._maxDistance),
      _doppler(other._doppler),
      _spread(other._spread) {
    if (AudioClip* clip = _clip.Get()) GetMixer().SetClip(_voice, clip->Data());
    PushSettings();
}

AudioSource::~AudioSource() { GetMixer().DestroyVoice(_voice); }

void AudioSource::PushSettings() {
    Audio::Mixer& m = GetMixer();
    m.SetVolume(_voice, _volume);
    m.SetPitch(_voice, _pitch);
    m.SetPan(_voice, _pan);
    m.SetLoop(_voice, _loop);
    m.SetSpatialBlend(_voice, _spatialBlend);
    m.SetDistances(_voice, _minDistance, _maxDistance);
    m.SetRolloff(_voice, _rolloff);
    AudioMixerGroup* group = _group.Get();
    m.SetBus(_voice, group != nullptr ? group->Bus() : Audio::BusId{});
}

void AudioSource::PushPosition() {
    // At blend 0 the position is not sent, so the mixer may hold an old one until the blend rises.
    if (_spatialBlend <= 0.0f) return;
    if (Transform* t = GetTransform()) GetMixer().SetPosition(_voice, t->Position());
}

void AudioSource::SetClip(AudioClip* clip) {
    _clip = clip;
    GetMixer().SetClip(_voice, clip != nullptr ? clip->Data() : nullptr);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    GetMixer().SetVolume(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    GetMixer().SetPitch(_voice, pitch);
}

void AudioSource::SetPanStereo(float pan) {
    _pan = std::clamp(pan, -1.0f, 1.0f);
    GetMixer().SetPan(_voice, _pan);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    GetMixer().SetLoop(_voice, loop);
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    _rolloff = mode;
    GetMixer().SetRolloff(_voice, _rolloff);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    GetMixer().SetSpatialBlend(_voice, _spatialBlend);
    // Needed when the blend leaves 0: until then positions were skipped, and the voice would
    // otherwise be placed by a stale one until the next LateUpdate.
    PushPosition();
}

void AudioSource::SetMinDistance(float distance) {
    _minDistance = std::max(0.0f, distance);
    // The mixer takes both distances in one call, so the unchanged one is sent along.
    GetMixer().SetDistances(_voice, _minDistance, _maxDistance);
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = std::max(0.0f, distance);
    GetMixer().SetDistances(_voice, _minDistance, _maxDistance);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _group = group;
    GetMixer().SetBus(_voice, group != nullptr ? group->Bus() : Audio::BusId{});
}

float AudioSource::Time() const { return static_cast<float>(GetMixer().Time(_voice)); }
void AudioSource::SetTime(float seconds) { GetMixer().SetTime(_voice, static_cast<double>(seconds)); }
std::int64_t AudioSource::TimeSamples() const { return GetMixer().TimeSamples(_voice); }
bool AudioSource::IsPlaying() const { return GetMixer().IsPlaying(_voice); }

void AudioSource::Play() {
    // Comes before Play so that the sound starts where the object is now, not where the last
    // LateUpdate left it.
    PushPosition();
    GetMixer().Play(_voice);
}

void AudioSource::Stop() { GetMixer().Stop(_voice); }
void AudioSource::Pause() { GetMixer().Pause(_voice); }

void AudioSource::UnPause() {
    // Resumes a paused voice and nothing else; without the check, calling this on a stopped source
    // would start it.
    if (GetMixer().State(_voice) == Audio::VoiceState::Paused) GetMixer().Play(_voice);
}

void AudioSource::GetOutputData(std::span<float> samples) const { GetMixer().GetOutputData(_voice, samples); }

void AudioSource::GetSpectrumData(std::span<float> bins, Audio::FFTWindow window) const {
    GetMixer().GetSpectrumData(_voice, bins, window);
}

void AudioSource::Awake() {
    if (_playOnAwake && _clip) Play();
}

// Stops rather than pauses, so UnPause does not bring the sound back after the component is
// disabled.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() { PushPosition(); }

bool AudioListener::Pause() { return GetMixer().ListenerPaused(); }
void AudioListener::SetPause(bool paused) { GetMixer().SetListenerPaused(paused); }

float AudioListener::Volume() { return GetMixer().MasterVolume(); }
void AudioListener::SetVolume(float volume) { GetMixer().SetMasterVolume(volume); }
void AudioListener::SetPosition(Vector3 position) { GetMixer().SetListenerPosition(position); }

}  // namespace Engine
