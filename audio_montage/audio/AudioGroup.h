#pragma once
// An audio group: a shared volume, mute and pause for every source taken
// through it, a group fade with a volume stack (duck the other groups while a
// jingle plays, restore them after), and a default mixer group. One scene
// component per group id under the audio player's object.
#include <vector>

#include "audio_montage/audio/AudioSourceEx.h"

namespace Framework::Audio {

class AudioGroup : public Engine::Behaviour {
    SA_COMPONENT(AudioGroup, "Framework.Audio.AudioGroup", Engine::Behaviour)

public:
    const AudioGroupRefPtr& Type() const { return _type; }
    void SetType(AudioGroupRefPtr type) { _type = std::move(type); }

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Muted() const { return _muted; }
    void SetMuted(bool muted);
    bool Paused() const { return _paused; }
    void SetPaused(bool paused);
    int VolumeStackCount() const { return static_cast<int>(_volumeStack.size()); }
    bool GroupVolumeFading() const { return _fading; }

    AudioSourceEx* GetAudioSource(Engine::Transform* parent = nullptr, bool setAutoDisposeWhenFinished = true);
    // Idempotent: a source already listed is not listed twice.
    void AddAudioSource(AudioSourceEx* source);
    bool IsOwner(const AudioSourceEx* source) const;
    std::size_t OwnedCount() const { return _ownedSounds.size(); }

    void UpdateGroup();
    void InternalFixedUpdate();

    void Stop();
    void FadeAudioSources(float duration, float fromVolume, float toVolume,
                          AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None);
    void FadeAudioSources(float duration, float toVolume,
                          AudioFadeEffectCompleteAction endEffect = AudioFadeEffectCompleteAction::None);
    float GetFadeVolumeFromEnum(AudioFadeEffectVolume value);

    void FadeGroupVolume(float duration, float fromVolume, float toVolume);
    void FadeGroupVolume(float duration, float toVolume, AudioFadeEffectCompleteAction endEffect);
    void FadeGroupVolume(float duration, AudioFadeEffectVolume fromVolume, float toVolume);
    void FadeGroupVolume(float duration, float fromVolume, AudioFadeEffectVolume toVolume);
    void FadeGroupVolume(float duration, AudioFadeEffectVolume fromVolume, AudioFadeEffectVolume toVolume);
    void FadeGroupVolume(float duration, AudioFadeEffectVolume toVolume);
    void StopGroupVolumeFading(bool setFinalValue = true);

    void GroupVolumeToProxy() { _proxyVolume = _volume; }
    void GroupVolumeFromProxy() { SetVolume(_proxyVolume); }
    // During a group fade, pushes the fade's target: a duck begun while a
    // restore runs still returns to full volume.
    void PushVolumeToStack();
    bool PopVolumeFromStack();
    bool GetVolumeFromStack(float& volume);
    void AudioSourcesVolumeToProxy();
    void AudioSourcesVolumeFromProxy();

    Engine::Ref<Engine::AudioMixerGroup> defaultAudioMixerGroup;

protected:
    void Awake() override;

private:
    void StartFade(float from, float to, float duration);
    template <typename F>
    void ForOwned(F&& f);

    float _volume = 1.0f;
    float _proxyVolume = 1.0f;
    bool _muted = false;
    bool _paused = false;
    bool _fading = false;
    float _fadingFrom = 0.0f;
    float _fadingTo = 0.0f;
    float _fadeDuration = 0.0f;
    float _fadeTimer = 0.0f;
    std::vector<float> _volumeStack;
    std::vector<Engine::Ref<AudioSourceEx>> _ownedSounds;
    AudioGroupRefPtr _type;
};

}  // namespace Framework::Audio
