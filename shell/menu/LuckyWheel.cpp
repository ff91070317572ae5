/*
 * Checks the sector table and turns the disc. Rotate draws the sector first and derives a fixed
 * stop angle from it; a sequence of two tweens then moves the disc there and ends in EndSpin,
 * which reports the sector to the listeners. The tweens and the idle turning in Update share one
 * unwrapped angle, _discAngle, and change it through SetDiscAngle. TickCheck, run by the main
 * tween, charges the arrow's kick and Update lets it fall again. _isSpinning keeps out a second
 * spin and the idle turning.
 */
#include "shell/menu/LuckyWheel.h"

#include <cmath>

#include "engine/anim/TweenManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/utils/NumberUtils.h"
#include "framework/utils/RandomHelper.h"

namespace Shell {

namespace {
const Engine::LogTag kLog{"[LuckyWheel] "};
constexpr float kFullTurn = 360.0f;
// Each whole turn of the spin's duration is two turns of the disc.
constexpr float kDegreesPerTurn = 720.0f;
}  // namespace

std::vector<std::string> LuckyWheelItemsData::Problems(const std::string& asset) const {
    std::vector<std::string> problems;
    const int count = static_cast<int>(sectors.size());
    if (count == 0) {
        problems.push_back(Engine::Format("{0}: sectors is empty; the wheel needs at least one sector", asset));
    }
    // With 36 sectors half a sector is 5 degrees, so a padding of 4 leaves 1 degree either side of
    // the middle; with 45 sectors nothing would be left.
    if (count > MaxSectors) {
        problems.push_back(Engine::Format("{0}: sectors holds {1} sectors; at most {2} keep room inside their borders",
                                          asset, count, MaxSectors));
    }
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const SectorData& s = sectors[static_cast<std::size_t>(i)];
        if (!std::isfinite(s.weight) || s.weight < 0.0f) {
            problems.push_back(Engine::Format("{0}: sectors[{1}].weight is {2}; a weight is a finite number >= 0",
                                              asset, i, s.weight));
        } else {
            sum += static_cast<double>(s.weight);
        }
        if (s.hornsReward <= 0) {
            problems.push_back(
                Engine::Format("{0}: sectors[{1}].hornsReward is {2}; a reward is at least 1", asset, i, s.hornsReward));
        }
    }
    // The sum is judged only when each entry passed, as faulty weights are left out of it. Two
    // weights of 3e38 pass singly, but their sum of 6e38 is infinite as a float.
    if (count > 0 && problems.empty()) {
        if (sum <= 0.0) {
            problems.push_back(Engine::Format("{0}: sectors[].weight: no sector has a positive weight", asset));
        } else if (!std::isfinite(static_cast<float>(sum))) {
            problems.push_back(Engine::Format("{0}: sectors[].weight: the weights add up beyond a float", asset));
        }
    }
    return problems;
}

void LuckyWheelItemsData::OnEnable() {
    const std::string asset = AssetPath().empty() ? std::string(AssetName) : AssetPath();
    const std::vector<std::string> problems = Problems(asset);
    if (problems.empty()) return;
    for (const std::string& p : problems) kLog.Error(p);
    kLog.Error(Engine::Format("{0} is refused: the wheel will not spin", asset));
    sectors.clear();
}

// Copies the editor-set fields only. The tweens, the spin state and the event listeners start
// fresh, so a copy made during a spin is not spinning itself.
LuckyWheel::LuckyWheel(const LuckyWheel& other)
    : Behaviour(other),
      arrowRect(other.arrowRect),
      sectorsRotatable(other.sectorsRotatable),
      startSectorOffset(other.startSectorOffset),
      inactiveRotationSpeed(other.inactiveRotationSpeed),
      rotateAngleBeforeTurn(other.rotateAngleBeforeTurn),
      rotateBeforeTurnDuration(other.rotateBeforeTurnDuration),
      sectorsBorderPaddingAngle(other.sectorsBorderPaddingAngle),
      tickAudio(other.tickAudio),
      arrowRotationSpeed(other.arrowRotationSpeed),
      arrowRotationChargeFallSpeed(other.arrowRotationChargeFallSpeed),
      arrowRotationDeviationValue(other.arrowRotationDeviationValue),
      onSpinEndEffect(other.onSpinEndEffect) {}

void LuckyWheel::VisitRefs(Engine::RefRemapper& remapper) {
    Behaviour::VisitRefs(remapper);
    remapper.Remap(arrowRect);
    remapper.Remap(sectorsRotatable);
    remapper.Remap(onSpinEndEffect);
}

int LuckyWheel::SpinTurns(float spinDuration) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(spinDuration));
}

// With 45-degree sectors, sector 3, offset 5 and 6 turns: 45 * 2 + 5 + 6 * 720 = 4415, and the
// disc stops at -4415.
float LuckyWheel::SpinTarget(float sectorAngle, int sector, float offset, int turns) {
    return sectorAngle * static_cast<float>(sector - 1) + offset + static_cast<float>(turns) * kDegreesPerTurn;
}

// The turns drop out because 720 is a multiple of 360: for sector 3 and offset 5 at 45 degrees,
// -95 wraps to 265, as -4415 does.
float LuckyWheel::FinalOrientation(float sectorAngle, int sector, float offset) {
    return Engine::Mathf::Repeat(-(sectorAngle * static_cast<float>(sector - 1) + offset), kFullTurn);
}

void LuckyWheel::Awake() {
    if (Engine::RectTransform* arrow = arrowRect.Get()) _defaultArrowAngle = arrow->LocalEulerAngles().z;
    if (Engine::RectTransform* disc = sectorsRotatable.Get()) _discAngle = disc->LocalEulerAngles().z;
}

void LuckyWheel::OnDestroy() {
    // The tweens write into this component: they go with it.
    _sequence.Kill();
    _mainRotationTween = {};
}

void LuckyWheel::SetDiscAngle(float z) {
    _discAngle = z;
    if (Engine::RectTransform* disc = sectorsRotatable.Get()) {
        disc->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, z}));
    }
}

int LuckyWheel::Rotate(float spinDuration, const LuckyWheelItemsData& itemsData) {
    if (_isSpinning) return -1;
    const int sector = Framework::Utils::RandomHelper::GetWeightedRandomElementIndex(itemsData.sectors);
    if (sector < 0) return -1;

    // Set before the start event, so a listener that calls Rotate gets -1 instead of a second
    // spin.
    _isSpinning = true;
    _spinDuration = spinDuration;
    _sectorAngle = kFullTurn / static_cast<float>(itemsData.sectors.size());
    const float half = _sectorAngle / 2.0f;
    onSpinStartEvent.Invoke();

    // Inside the sector, away from its borders (its middle when too narrow).
    const float room = std::max(0.0f, half - sectorsBorderPaddingAngle);
    _spinOffset = Framework::Utils::RandomHelper::Range(-room, room);
    _spinTarget = SpinTarget(_sectorAngle, sector, _spinOffset, SpinTurns(spinDuration));

    // The target is an absolute angle, so the start has to be wrapped. From the -4415 of an
    // earlier spin, a new target near -4415 would hardly move the disc.
    const float z0 = Engine::Mathf::Repeat(_discAngle, kFullTurn);
    SetDiscAngle(z0);
    _previousTick = Framework::Utils::NumberUtils::RoundToNearestMultiple(z0 + half, _sectorAngle);
    _arrowRotationChargeValue = 0.0f;

    Engine::TweenManager& tweens = Engine::TweenManager::Main();
    // The tweens read the stored angle and not the transform, whose Euler angles do not keep whole
    // turns.
    auto get = [this] { return _discAngle; };
    auto set = [this](const float& z) { SetDiscAngle(z); };
    Engine::Tween windUp = tweens.To<float>(get, set, z0 + rotateAngleBeforeTurn, rotateBeforeTurnDuration)
                               .SetEase(Engine::Ease::InOutQuad);
    _mainRotationTween = tweens.To<float>(get, set, -_spinTarget, spinDuration)
                             .SetEase(Engine::Ease::OutQuint)
                             .OnUpdate([this] { TickCheck(); });
    _sequence = tweens.NewSequence();
    _sequence.Append(windUp).Append(_mainRotationTween).AppendCallback([this, sector] { EndSpin(sector); });
    _sequence.SetLink(GetSceneObject());
    return sector;
}

// Half a sector is added because the borders lie midway between the stop points. With 45-degree
// sectors and _previousTick at 0, the next tick comes at a current of -45, which is the disc at
// -67.5. A frame that crosses several borders gives one tick, and rounding to a multiple keeps the
// overshoot from shifting later ticks.
void LuckyWheel::TickCheck() {
    const float current = _discAngle + _sectorAngle / 2.0f;
    if (std::fabs(_previousTick - current) < _sectorAngle) return;
    if (Framework::Audio::AudioEvent* tick = tickAudio.Get()) tick->Play();
    _arrowRotationChargeValue = 1.0f;
    _previousTick = Framework::Utils::NumberUtils::RoundToNearestMultiple(current, _sectorAngle);
}

// The state is cleared before the event goes out, so a listener may start the next spin at once
// without its flag or tween being wiped afterwards.
void LuckyWheel::EndSpin(int sector) {
    _isSpinning = false;
    if (Engine::ParticleSystem* effect = onSpinEndEffect.Get()) effect->Play();
    _mainRotationTween = {};
    onSpinEndEvent.Invoke(sector);
}

void LuckyWheel::Update() {
    const float dt = Engine::Time::DeltaTime();
    // Without an active main tween, or with a zero duration, the curves are read at their end, 1;
    // this also avoids a division by zero.
    const float progress = _mainRotationTween.IsActive() && _spinDuration > 0.0f
                               ? _mainRotationTween.Elapsed() / _spinDuration
                               : 1.0f;
    _arrowRotationChargeValue = Engine::Mathf::Clamp01(_arrowRotationChargeValue -
                                                       dt * arrowRotationChargeFallSpeed.Evaluate(progress));
    // The arrow follows the charge by at most arrowRotationSpeed per update, so a tick's jump to 1
    // does not snap it aside.
    _arrowRotationChargeLerp =
        Engine::Mathf::MoveTowards(_arrowRotationChargeLerp, _arrowRotationChargeValue, arrowRotationSpeed);
    if (Engine::RectTransform* arrow = arrowRect.Get()) {
        const float z = Engine::Mathf::Lerp(_defaultArrowAngle,
                                            _defaultArrowAngle + arrowRotationDeviationValue.Evaluate(progress),
                                            _arrowRotationChargeLerp);
        arrow->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, z}));
    }
    if (!_isSpinning) SetDiscAngle(_discAngle - inactiveRotationSpeed * dt);
}

}  // namespace Shell
