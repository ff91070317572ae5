#pragma once
// The montage beat service: holds the detector of the music playing now, runs
// it at most once per rendered frame, and hands out beat values in 0..1 that
// fall linearly to 0 over `beatDuration` seconds of scaled time. The food
// reads GetAnyBeatValue every frame to pulse to the music.
#include <array>
#include <cstdint>

#include "audio_montage/beats/AudioSourceBeatDetector.h"
#include "engine/scene/Component.h"

namespace Krax {

enum class KraxBeatRangeID : std::uint8_t { Low = 0, Mid = 1, High = 2 };
using KraxAudioBeatDetector = Framework::Audio::AudioSourceBeatDetector<KraxBeatRangeID>;

class KraxBeatDetector : public Engine::Behaviour {
    SA_COMPONENT(KraxBeatDetector, "Krax.KraxBeatDetector", Engine::Behaviour)

public:
    struct BeatValue {
        float value = 0.0f;
        float time = 0.0f;
    };
    static constexpr float kDefaultBeatDuration = 0.5f;

    float beatDuration = kDefaultBeatDuration;

    // Not owned; the looped music sets its own detector every frame it plays.
    void SetBeatDetector(KraxAudioBeatDetector* detector) { _activeBeatDetector = detector; }
    KraxAudioBeatDetector* ActiveBeatDetector() const { return _activeBeatDetector; }

    float GetAnyBeatValue();
    float GetRangeValue(KraxBeatRangeID rangeID);

private:
    // True (once per frame, for the first getter) when the detector ran now.
    bool ProcessThisFrame();
    float Faded(float value, float time) const;

    KraxAudioBeatDetector* _activeBeatDetector = nullptr;
    std::int64_t _lastProcessedFrame = -1;
    std::array<BeatValue, 3> _beatValues{};
    float _energyBeatValue = 0.0f;
    float _energyBeatValueTime = 0.0f;
    float _beatValue = 0.0f;
    float _beatValueTime = 0.0f;
};

}  // namespace Krax
