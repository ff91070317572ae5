#pragma once
// Scene-side audio: AudioSource (a component playing one clip on a mixer
// voice), AudioMixerGroup (a bus: volume and mute) and AudioListener (the
// global pause and volume).
//
// An AudioSource keeps its settings when it has no voice to play on, and
// `Time` reads 0 after Stop and after the clip's natural end; Play starts
// from the set `Time`. 3D sources (spatial blend 1) follow their transform
// and fade linearly from minDistance to maxDistance away from the listener
// (at the origin unless moved); the roll-off mode, Doppler level and spread
// are kept for callers but not rendered.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioMixerGroup : public Object {
    SA_TYPE(AudioMixerGroup, "Engine.AudioMixerGroup", Object)

public:
    explicit AudioMixerGroup(std::string name);
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    ~AudioMixerGroup() override;

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    Audio::BusId Bus() const { return _bus; }

private:
    Audio::BusId _bus;
    float _volume = 1.0f;
    bool _mute = false;
};

class AudioSource : public Behaviour {
    SA_COMPONENT(AudioSource, "Engine.AudioSource", Behaviour)

public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip* Clip() const { return _clip.Get(); }
    // Stops the source.
    void SetClip(AudioClip* clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    float PanStereo() const { return _pan; }
    void SetPanStereo(float pan);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    bool Spatialize() const { return _spatialize; }
    void SetSpatialize(bool on) { _spatialize = on; }
    AudioRolloffMode RolloffMode() const { return _rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    float DopplerLevel() const { return _doppler; }
    void SetDopplerLevel(float level) { _doppler = level; }
    float Spread() const { return _spread; }
    void SetSpread(float spread) { _spread = spread; }

    AudioMixerGroup* OutputAudioMixerGroup() const { return _group.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Seconds into the clip.
    float Time() const;
    void SetTime(float seconds);
    std::int64_t TimeSamples() const;

    // Playing and not paused.
    bool IsPlaying() const;
    // From `Time`; a paused source resumes.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Taps of channel 0 (see Mixer.h).
    void GetOutputData(std::span<float> samples) const;
    void GetSpectrumData(std::span<float> bins, Audio::FFTWindow window) const;

    Audio::VoiceId Voice() const { return _voice; }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void PushSettings();
    void PushPosition();

    Audio::VoiceId _voice;
    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _group;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _pan = 0.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    float _spatialBlend = 0.0f;
    bool _spatialize = false;
    AudioRolloffMode _rolloff = AudioRolloffMode::Logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    float _doppler = 1.0f;
    float _spread = 0.0f;
};

// The listener: the pause of every voice (the DSP clock runs on) and the master volume.
struct AudioListener {
    static bool Pause();
    static void SetPause(bool paused);
    static float Volume();
    static void SetVolume(float volume);
    static void SetPosition(Vector3 position);
};

}  // namespace Engine
