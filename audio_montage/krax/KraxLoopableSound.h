#pragma once
// Montage music: a playlist of tracks played in a loop. A stopped track
// resumes where it stopped; after a few starts (or once its loop count is
// used up) the next start picks another random track from the beginning; a
// track that completes its loops hands over to the next one in list order.
// The asset plays itself, not a copy, so every user of one music asset
// shares its place in the playlist. It owns the beat detector that listens
// to whatever track it plays and makes it the beat service's active one.
#include <memory>
#include <optional>
#include <vector>

#include "audio_montage/audio/AssetAudioPlayers.h"
#include "audio_montage/audio/AudioSourceEx.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "audio_montage/krax/KraxEffectBase.h"
#include "engine/anim/AnimationCurve.h"
#include "framework/utils/RangedValues.h"

namespace Krax {

class KraxLoopableSound : public KraxEffectBase {
    SA_SETTINGS(KraxLoopableSound, "Krax.KraxLoopableSound", KraxEffectBase)

public:
    using DetectFrequencyRange = KraxAudioBeatDetector::DetectFrequencyRange;

    static constexpr int kLoopForever = 9999999;
    static constexpr int kDetectorWindow = 256;
    static constexpr float kDetectorHistorySeconds = 1.0f;

    struct LoopableMusic {
        Engine::Ref<Engine::AudioClip> clip;
        // Used when `clip` is empty; shared so the asset's copies keep one catalogue entry.
        std::shared_ptr<Framework::Audio::AssetReferenceAudioClip> clipAsset;
        int loops = 1;
        Framework::Audio::BeatDetectMode detectMode = Framework::Audio::BeatDetectMode::SpectralFlux;
        std::vector<std::shared_ptr<DetectFrequencyRange>> beatFreqRanges = DefaultRanges();
        float energyThreshold = 2.0f;
        Framework::ToggleFloat overrideVolume{1.0f, false};

        static std::vector<std::shared_ptr<DetectFrequencyRange>> DefaultRanges();
    };

    KraxLoopableSound();
    KraxLoopableSound(const KraxLoopableSound& other);
    ~KraxLoopableSound() override;

    std::vector<LoopableMusic> _sounds;
    float _fadeDuration = 0.4f;
    bool _constantVolume = true;
    float _volume = 1.0f;
    Engine::AnimationCurve _volumeCurve;
    bool _skipSoundOnNextPlay = true;
    int _numPlaysForSwap = 3;

    void OnInit() override;
    bool Play() override;
    void Stop() override;
    void UpdateEffect(float dt) override;
    float GetVolume() const;
    bool Validate(std::string& error) const override;

    void OnLoopComplete();
    void OnFinishedPlaying(Framework::Audio::AudioSourceEx* source, bool manuallyStopped);

    // For tests and the montage's owners.
    const Framework::Audio::AudioSourceExRef& AudioSource() const { return _audioSourceEx; }
    int CurrentMusicIndex() const { return _currentMusicIndex; }
    float CurrentStoppedPos() const { return _currentStoppedPos; }
    int CurrentPlaysForSwap() const { return _currentPlaysForSwap; }
    int CurrentLoopCount() const { return _currentLoopCount; }
    bool Fading() const { return _fading; }
    KraxAudioBeatDetector* BeatDetector() const { return _beatDetector.get(); }

private:
    void PlayNext();
    // The beat service must not keep reading a detector this asset drops.
    void ForgetBeatDetector();
    Framework::Audio::AudioSourceExRef PlayTrack(const LoopableMusic& track, float fromPosition, float volume);
    float TrackVolume(const LoopableMusic& track) const;
    void Subscribe();
    void Unsubscribe();

    Framework::Audio::AudioSourceExRef _audioSourceEx;
    bool _fading = false;
    int _currentPlaysForSwap = -1;
    float _currentStoppedPos = -1.0f;
    int _prevMusicIndex = -1;
    int _currentMusicIndex = -1;
    int _currentLoopCount = 0;
    float _time = 0.0f;
    std::unique_ptr<KraxAudioBeatDetector> _beatDetector;
    Engine::Ref<KraxBeatDetector> _kraxBeatDetector;
};

}  // namespace Krax
