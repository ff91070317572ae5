#pragma once
// Measures the frame rate every frame and uses it twice: a low-performance
// detector that raises an event when the rate stays below a threshold, and
// automatic quality adaption that steps a level down or up when the rate
// leaves a target range, judged at a fixed interval, and switches itself off
// once the rate is stable or the level keeps flipping. Levels run from 1
// (lowest) to the number of levels; the derived class decides what they mean.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "framework/utils/RangedValues.h"

namespace Framework::Quality {

class QualityAdaptionBase : public Engine::Behaviour {
    SA_TYPE(QualityAdaptionBase, "Framework.Quality.QualityAdaptionBase", Engine::Behaviour)

public:
    static constexpr int FpsWindowSize = 10;

    float AverageFps() const { return _averageFps; }
    RangedFloat AutoAdaptTargetFpsRange() const { return _autoAdaptTargetFpsRange; }
    float AverageFpsForAutoAdapt() const { return _autoAverageFps; }
    bool IsAutoAdaptionEnabled() const { return _autoAdaptionEnabled; }
    int QualityLevel() const { return _currentQualityLevel; }
    int NumQualityLevels() const { return _numQualityLevels; }
    bool LastTimeWasAutoDisabled() const { return _lastTimeWasAutoDisabled; }
    // How often automatic adaption switched into each level (index = level - 1).
    const std::vector<int>& LevelsTrack() const { return _levelsTrack; }

    // Enabled and the level above 1. Turning it on waits the start delay and
    // leaves a finished detector off.
    bool LowPerformanceDetector() const;
    void SetLowPerformanceDetector(bool enabled);
    void RestartLowPerformanceDetector();

    // Manual switches; not counted in the levels track. The level is kept to
    // 1 .. NumQualityLevels.
    void SwitchQuality(int level);
    void SwitchToMaximumLevel();
    void DecreaseQuality();
    void IncreaseQuality();

    void EnableAutomaticAdaption(bool resetStats);
    void DisableAutomaticAdaption();
    // The level automatic adaption chose most often (the lowest on ties).
    bool SwitchToMostUsedQualityLevel();

    Engine::Event<> lowPerformanceEvent;

protected:
    QualityAdaptionBase() = default;
    QualityAdaptionBase(const QualityAdaptionBase&) = default;

    virtual void InternalStart() = 0;
    virtual void SwitchToCurrentQuality() = 0;
    virtual void OnLowPerformanceDetected() {}

    void Awake() override;
    void Start() override;
    void Update() override;

    Engine::Routine AutoAdaptQuality();

    // Set by the derived class's constructor, as a scene would configure them.
    ToggleInt _startFromLevel{0, false};
    int _numQualityLevels = 3;
    float _minFpsThreshold = 30.0f;
    bool _autoStartLowPerformanceDetector = false;
    float _delayBeforeLowPerformanceDetectorStart = 5.0f;
    float _lowPerformanceTrackTime = 1.0f;
    ToggleFloat _nextEventTimeout{60.0f, false};
    RangedFloat _autoAdaptTargetFpsRange{35.0f, 59.0f};
    float _adaptQualityInterval = 5.0f;
    bool _disableWhenStable = true;
    float _disableAfterStabilitySeconds = 10.0f;
    ToggleFloat _upperSwitchDelay{10.0f, true};
    ToggleInt _disableIfFlickering{1, true};

    int _currentQualityLevel = 0;

private:
    void AddSample(float sample);
    std::int64_t StopwatchMilliseconds() const;
    void StepDown(float t);
    void StepUp(float t);

    float _fpsAccumulator = 0.0f;
    float _averageFps = 0.0f;
    std::array<float, FpsWindowSize> _fpsSamplesWindow{};
    int _windowStart = 0;
    int _windowCount = 0;
    bool _lowPerformanceDetectEnabled = false;
    bool _lowPerformanceDetectFinished = false;
    float _nextLowPerformanceEventTime = 0.0f;
    float _lowPerformanceStartTrackDelayTime = 0.0f;
    float _lowPerformanceTrackTimeout = 0.0f;
    bool _autoAdaptionEnabled = false;
    float _autoAverageFps = 0.0f;
    int _autoFpsSamplesCount = 0;
    int _flickering = 0;
    bool _lastStepToLowest = false;
    bool _lastTimeWasAutoDisabled = false;
    float _stabilitySeconds = 0.0f;
    float _allowUpperSwitchTime = 0.0f;
    std::vector<int> _levelsTrack;
    // The interval as it was at creation: later changes do not reach the routine.
    float _waitInterval = 5.0f;
    double _stopwatchStart = 0.0;
    bool _stopwatchRunning = false;
    std::int64_t _prevMilliseconds = 0;
    Engine::RoutineHandle _routine;
    bool _insideRoutine = false;
};

}  // namespace Framework::Quality
