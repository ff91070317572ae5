#pragma once
// The lucky wheel: its sector table (a settings asset) and the turning disc.
//
// A spin draws its sector by weight before anything moves, then winds the
// disc back a little and spins it out (out-quint) so that it stops with the
// drawn sector under the arrow, ticking and kicking the arrow aside at every
// sector border. With a sectors angle a = 360 / n, sector i (from 0) and a
// random offset within 4 degrees of the sector's borders, the disc stops at
//
//   z = -(a * (i - 1) + offset) - 720 * turns     turns = duration, halves to even
//
// so its final orientation modulo 360 depends on i and the offset only; the
// disc art places sector i under the arrow there. Angles are degrees about
// the screen's z axis, counter-clockwise positive.
#include <string>
#include <vector>

#include "audio_montage/audio/AudioEvent.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Resources.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "framework/utils/WeightedRandomElement.h"

namespace Shell {

// "LuckyWheelItems": the sectors in wheel order, checked when the asset
// loads. A table with a fault is refused whole: every fault is logged,
// naming the asset and the field, and the sectors are emptied, so the wheel
// never spins (nor pays).
class LuckyWheelItemsData : public Engine::SettingsAsset {
    SA_SETTINGS(LuckyWheelItemsData, "Shell.LuckyWheelItemsData", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "LuckyWheelItems";
    // Each sector keeps its stop point 4 degrees inside its borders: up to
    // 36 sectors leave room for that.
    static constexpr int MaxSectors = 36;

    class SectorData : public Framework::Utils::WeightedRandomElement {
    public:
        int hornsReward = 10;
        SA_JSON_FIELDS(SectorData, weight, hornsReward)
    };

    LuckyWheelItemsData() = default;
    LuckyWheelItemsData(const LuckyWheelItemsData&) = default;

    std::vector<SectorData> sectors;

    // The faults of the table, each naming `asset` and the field; empty when
    // it can be used.
    std::vector<std::string> Problems(const std::string& asset) const;
    // Refuses a faulty table (see above).
    void OnEnable() override;

    SA_JSON_FIELDS(LuckyWheelItemsData, sectors)
};

class LuckyWheel : public Engine::Behaviour {
    SA_COMPONENT(LuckyWheel, "Shell.LuckyWheel", Engine::Behaviour)

public:
    LuckyWheel() = default;
    LuckyWheel(const LuckyWheel& other);

    // Whole turns of a spin of this many seconds: the nearest integer, halves
    // to even (6.5 gives 6, 7.4 gives 7).
    static int SpinTurns(float spinDuration);
    // The angle the disc turns back through to stop on `sector`.
    static float SpinTarget(float sectorAngle, int sector, float offset, int turns);
    // The disc's orientation, in [0, 360), once a spin to `sector` has stopped.
    static float FinalOrientation(float sectorAngle, int sector, float offset);

    // Draws a sector of itemsData by weight and spins to it over
    // spinDuration seconds (after the short wind-up). Returns the sector, or
    // -1 when nothing spins: a spin is on, or no sector has weight.
    int Rotate(float spinDuration, const LuckyWheelItemsData& itemsData);
    bool IsSpinning() const { return _isSpinning; }

    // The disc's own angle (unwrapped; the transform shows it).
    float DiscAngle() const { return _discAngle; }
    // The stop angle of the spin on, or of the last one.
    float SpinTargetAngle() const { return _spinTarget; }
    float SpinOffset() const { return _spinOffset; }
    float ArrowChargeValue() const { return _arrowRotationChargeValue; }

    // Editor-set.
    Engine::Ref<Engine::RectTransform> arrowRect;
    Engine::Ref<Engine::RectTransform> sectorsRotatable;
    int startSectorOffset = 0;  // not read
    float inactiveRotationSpeed = 10.0f;
    float rotateAngleBeforeTurn = 20.0f;
    float rotateBeforeTurnDuration = 0.4f;
    float sectorsBorderPaddingAngle = 4.0f;
    Engine::Ref<Framework::Audio::AudioEvent> tickAudio;
    float arrowRotationSpeed = 0.1f;
    // Over the spin's progress 0..1.
    Engine::AnimationCurve arrowRotationChargeFallSpeed;
    Engine::AnimationCurve arrowRotationDeviationValue;
    Engine::Ref<Engine::ParticleSystem> onSpinEndEffect;

    Engine::Event<> onSpinStartEvent;
    Engine::Event<int> onSpinEndEvent;

    void VisitRefs(Engine::RefRemapper& remapper) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetDiscAngle(float z);
    void TickCheck();
    void EndSpin(int sector);

    Engine::Tween _mainRotationTween;
    Engine::Sequence _sequence;
    float _spinDuration = 0.0f;
    bool _isSpinning = false;
    float _sectorAngle = 0.0f;
    float _defaultArrowAngle = 0.0f;
    float _arrowRotationChargeValue = 0.0f;
    float _arrowRotationChargeLerp = 0.0f;
    float _discAngle = 0.0f;
    float _previousTick = 0.0f;
    float _spinTarget = 0.0f;
    float _spinOffset = 0.0f;
};

}  // namespace Shell
