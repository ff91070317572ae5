/*
 * Turns the detector's findings into beat values that fade with time. Both getters call
 * ProcessThisFrame, and the one that comes first in a frame runs the detector and stores the
 * strength and time in its own slot; later getters in that frame only read what their slots
 * already hold. Faded works out the current value from that pair on each read, so nothing is
 * decayed frame by frame.
 */
#include "audio_montage/krax/KraxBeatDetector.h"

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace Krax {

using Framework::Audio::BeatDetectMode;

bool KraxBeatDetector::ProcessThisFrame() {
    if (_activeBeatDetector == nullptr) return false;
    const std::int64_t frame = Engine::Time::FrameCount();
    if (frame == _lastProcessedFrame) return false;
    _lastProcessedFrame = frame;
    _activeBeatDetector->Process();
    return true;
}

float KraxBeatDetector::Faded(float value, float time) const {
    // A duration of 0 or less keeps a beat only in the frame it was found.
    const float now = Engine::Time::ScaledTime();
    // The negated test also catches NaN before the division.
    if (!(beatDuration > 0.0f)) return now == time ? value : 0.0f;
    // With a duration of 0.5 s, a beat 0.25 s old gives half its value; the clamp holds it at 0
    // from 0.5 s on.
    return value * Engine::Mathf::Clamp01(1.0f - (now - time) / beatDuration);
}

float KraxBeatDetector::GetAnyBeatValue() {
    if (ProcessThisFrame()) {
        float v = 0.0f;
        if (_activeBeatDetector->GetAnyDetectedValue(v)) {
            _beatValue = v;
            _beatValueTime = Engine::Time::ScaledTime();
        }
    }
    return Faded(_beatValue, _beatValueTime);
}

float KraxBeatDetector::GetRangeValue(KraxBeatRangeID rangeID) {
    if (_activeBeatDetector == nullptr) return 0.0f;
    const auto index = static_cast<std::size_t>(rangeID);
    if (index >= _beatValues.size()) return 0.0f;
    const bool energy = _activeBeatDetector->DetectMode == BeatDetectMode::Energy;
    if (ProcessThisFrame()) {
        const float now = Engine::Time::ScaledTime();
        if (!energy) {
            for (std::size_t i = 0; i < _activeBeatDetector->DetectedCount(); ++i) {
                const auto& range = _activeBeatDetector->DetectedRange(i);
                if (range.ID != rangeID) continue;
                _beatValues[index] = {range.value, now};
                break;
            }
        } else if (_activeBeatDetector->GetEnergyBeatValue() > 0.0f) {
            _energyBeatValue = _activeBeatDetector->GetEnergyBeatValue();
            _energyBeatValueTime = now;
        }
    }
    // Energy mode has one value for the whole spectrum, so every valid range ID gets the same
    // answer.
    if (energy) return Faded(_energyBeatValue, _energyBeatValueTime);
    return Faded(_beatValues[index].value, _beatValues[index].time);
}

}  // namespace Krax
