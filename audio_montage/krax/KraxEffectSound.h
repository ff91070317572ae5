#pragma once
// Sound effects of the montage: KraxEffectSound is one playable entry (a clip
// or a bundle reference, looping or not, fading when stopped, resuming a loop
// where it stopped); KraxEffectSoundData plays one entry, or one of several
// by weight; KraxSoundsGroup plays a random free entry of a group and lets it
// ring out (the group is never Active, so the manager drops it at once and a
// later ClearAll does not cut its sounds).
#include <memory>
#include <string>
#include <vector>

#include "audio_montage/audio/AudioSourceEx.h"
#include "audio_montage/krax/KraxEffectBase.h"
#include "framework/bundles/BundleAssetRef.h"

namespace Krax {

class KraxEffectSound {
public:
    static constexpr int kLoopForever = 99999999;

    KraxEffectSound() = default;
    // A copy is a separate entry: idle, no handle, nothing subscribed.
    KraxEffectSound(const KraxEffectSound& other);
    KraxEffectSound& operator=(const KraxEffectSound& other);
    ~KraxEffectSound();

    Engine::Ref<Engine::AudioClip> _audioClip;
    // Played when the clip is empty; shared so that copies keep one load.
    std::shared_ptr<BundlesSystem::BundleAssetAudioClipRef> _audioClipAsset;
    bool _loop = false;
    bool _fadeOnStop = true;
    float _fadeDuration = 0.4f;
    bool _resetStopPosition = true;
    float _volume = 1.0f;

    void Reset();
    // False when already active or when no sound could start (then it stays idle).
    bool Play();
    void Stop();
    bool Active() const { return _active; }
    bool Fading() const { return _fading; }
    float StoppedPos() const { return _stoppedPos; }
    const Framework::Audio::AudioSourceExRef& AudioSource() const { return _audioSourceEx; }
    bool HasSound() const { return _audioClip.Get() != nullptr || _audioClipAsset != nullptr; }

    void OnFinishedPlaying(Framework::Audio::AudioSourceEx* source, bool manuallyStopped);

private:
    void Subscribe();
    void Unsubscribe();
    void ReturnHandle();

    bool _active = false;
    Framework::Audio::AudioSourceExRef _audioSourceEx;
    bool _fading = false;
    float _stoppedPos = -1.0f;
};

class KraxEffectSoundData : public KraxEffectBase {
    SA_SETTINGS(KraxEffectSoundData, "Krax.KraxEffectSoundData", KraxEffectBase)

public:
    KraxEffectSoundData() = default;
    // A copy has its own entries and plays none of them yet.
    KraxEffectSoundData(const KraxEffectSoundData& other)
        : KraxEffectBase(other),
          _fewSounds(other._fewSounds),
          _sound(other._sound),
          _sounds(other._sounds),
          _randomWeight(other._randomWeight),
          _randomWeights(other._randomWeights) {}

    bool _fewSounds = false;
    KraxEffectSound _sound;
    std::vector<KraxEffectSound> _sounds;
    bool _randomWeight = false;  // not read: the weights decide
    std::vector<int> _randomWeights;

    void OnInit() override;
    bool Play() override;
    void Stop() override;
    bool Active() const override { return _currentPlaying != nullptr && _currentPlaying->Active(); }
    const KraxEffectSound* CurrentPlaying() const { return _currentPlaying; }

    // Empty lists, weights without a positive entry or shorter than the
    // sounds, entries without a clip: named in `error`.
    bool Validate(std::string& error) const override;

    // An index drawn with probability proportional to its weight (weights of
    // 0 or less never); -1 when no weight is positive.
    static int WeightedIndex(const std::vector<int>& weights);

private:
    KraxEffectSound* _currentPlaying = nullptr;
};

class KraxSoundsGroup : public KraxEffectBase {
    SA_SETTINGS(KraxSoundsGroup, "Krax.KraxSoundsGroup", KraxEffectBase)

public:
    static constexpr int kPlayAttempts = 5;

    KraxSoundsGroup() = default;
    // A copy has its own entries; the ones the original started stay the original's.
    KraxSoundsGroup(const KraxSoundsGroup& other) : KraxEffectBase(other), _sounds(other._sounds) {}

    std::vector<KraxEffectSound> _sounds;

    void OnInit() override;
    bool Play() override;
    void Stop() override;
    void UpdateEffect(float dt) override;
    bool Active() const override { return false; }
    std::size_t ActiveEffectCount() const { return _activeEffects.size(); }

    bool Validate(std::string& error) const override;

private:
    std::vector<KraxEffectSound*> _activeEffects;
};

}  // namespace Krax
