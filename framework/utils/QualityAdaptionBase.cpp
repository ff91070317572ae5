/*
 * Measures the frame rate and moves a quality level, counted from 1, down or up to suit it. Awake
 * sizes the per-level counters, and Start begins the stopwatch that Update turns into one sample
 * per frame. Each sample feeds two averages: a sliding window for the low performance detector,
 * which reports through an event and a hook, and a running mean for the AutoAdaptQuality routine,
 * which steps the level. Manual and automatic changes both end in SwitchToCurrentQuality, after
 * the level is set.
 */
#include "framework/utils/QualityAdaptionBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace Framework::Quality {

namespace {
// Delays and timeouts follow scaled time, while the frame samples come from the real clock.
float Now() { return Engine::Time::ScaledTime(); }
}  // namespace

// --- stopwatch and samples ---------------------------------------------------------

std::int64_t QualityAdaptionBase::StopwatchMilliseconds() const {
    if (!_stopwatchRunning) return 0;
    // The engine's real clock: the host feeds it measured time, tests feed it their steps.
    const double ms = (Engine::Time::RealTimeSinceStartAsDouble() - _stopwatchStart) * 1000.0;
    return ms > 0.0 ? Engine::Mathf::FloorToInt64(ms) : 0;
}

// Ring buffer with a running sum, so the average costs the same for any window size. The
// accumulator must stay equal to the sum of the stored samples.
void QualityAdaptionBase::AddSample(float sample) {
    if (_windowCount == FpsWindowSize) {
        _fpsAccumulator -= _fpsSamplesWindow[static_cast<std::size_t>(_windowStart)];
        _windowStart = (_windowStart + 1) % FpsWindowSize;
        --_windowCount;
    }
    // When the window was full, this is the slot just freed by moving the start.
    _fpsSamplesWindow[static_cast<std::size_t>((_windowStart + _windowCount) % FpsWindowSize)] = sample;
    ++_windowCount;
    _fpsAccumulator += sample;
    _averageFps = _fpsAccumulator / static_cast<float>(_windowCount);
}

// --- lifecycle -----------------------------------------------------------------------

void QualityAdaptionBase::Awake() {
    _waitInterval = _adaptQualityInterval;
    // Level n is counted at index n - 1. A negative level count would become a huge size when
    // cast, hence the max with 0.
    _levelsTrack.assign(static_cast<std::size_t>(std::max(_numQualityLevels, 0)), 0);
}

void QualityAdaptionBase::Start() {
    _windowStart = 0;
    _windowCount = 0;
    _fpsAccumulator = 0.0f;
    if (_startFromLevel.enabled) {
        // std::clamp needs its upper bound to be no less than the lower, so the bound is at least
        // 1 even with no levels.
        _currentQualityLevel = std::clamp(_startFromLevel.value, 1, std::max(_numQualityLevels, 1));
        SwitchToCurrentQuality();
    }
    if (_autoStartLowPerformanceDetector) RestartLowPerformanceDetector();
    InternalStart();
    // Started last, so the time spent switching quality and in InternalStart doesn't count into
    // the first sample.
    _stopwatchStart = Engine::Time::RealTimeSinceStartAsDouble();
    _stopwatchRunning = true;
    _prevMilliseconds = StopwatchMilliseconds();
}

void QualityAdaptionBase::Update() {
    const float t = Now();
    const std::int64_t ms = StopwatchMilliseconds();
    const std::int64_t d = ms - _prevMilliseconds;
    _prevMilliseconds = ms;
    // A frame of 20 ms gives 50. Two updates within the same millisecond give d = 0, which must
    // not reach the division.
    const float s = d == 0 ? 0.0f : 1000.0f / static_cast<float>(d);
    AddSample(s);

    // Level 1 has nothing lower to offer, so the detector rests there.
    if (_lowPerformanceDetectEnabled && _currentQualityLevel > 1 && t > _lowPerformanceStartTrackDelayTime) {
        if (_averageFps < _minFpsThreshold) {
            _lowPerformanceTrackTimeout += Engine::Time::DeltaTime();
            // The low time keeps adding up during the pause between events, so if the rate stays
            // low the next event can come as soon as the pause ends.
            if (_lowPerformanceTrackTimeout >= _lowPerformanceTrackTime && t > _nextLowPerformanceEventTime) {
                // Listeners and the hook run before the timers and flags below are written, so
                // those lines overwrite what a listener sets in them.
                lowPerformanceEvent.Invoke();
                OnLowPerformanceDetected();
                _lowPerformanceTrackTimeout = 0.0f;
                if (_nextEventTimeout.enabled) {
                    _nextLowPerformanceEventTime = t + _nextEventTimeout.value;
                } else {
                    _lowPerformanceDetectEnabled = false;
                    // Marks the single event as spent: SetLowPerformanceDetector(true) is then
                    // ignored until RestartLowPerformanceDetector clears it.
                    _lowPerformanceDetectFinished = true;
                }
            }
        } else {
            // One update with the average at or above the threshold starts the count again, so
            // only unbroken low performance triggers the event.
            _lowPerformanceTrackTimeout = 0.0f;
        }
    }

    if (_autoAdaptionEnabled) {
        ++_autoFpsSamplesCount;
        // Running mean without a stored sum: 60 then 30 gives 60, then 60 + (30 - 60) / 2 = 45.
        // With a count of 1 the old mean cancels out.
        _autoAverageFps += (s - _autoAverageFps) / static_cast<float>(_autoFpsSamplesCount);
        // Each automatic step pushes _stabilitySeconds forward, so this passes only after a full
        // period without one.
        if (_disableWhenStable && t > _stabilitySeconds) DisableAutomaticAdaption();
    }
}

// --- detector --------------------------------------------------------------------------

bool QualityAdaptionBase::LowPerformanceDetector() const {
    // Differs from the bare flag: it reads false at level 1 even while detection is switched on.
    return _lowPerformanceDetectEnabled && _currentQualityLevel > 1;
}

void QualityAdaptionBase::SetLowPerformanceDetector(bool enabled) {
    if (!enabled) {
        _lowPerformanceDetectEnabled = false;
        return;
    }
    if (_lowPerformanceDetectFinished) return;
    _lowPerformanceDetectEnabled = true;
    // Enabling starts the delay afresh but keeps the low time gathered so far; only a restart
    // clears that.
    _lowPerformanceStartTrackDelayTime = Now() + _delayBeforeLowPerformanceDetectorStart;
}

void QualityAdaptionBase::RestartLowPerformanceDetector() {
    _lowPerformanceDetectEnabled = true;
    _lowPerformanceDetectFinished = false;
    _nextLowPerformanceEventTime = 0.0f;
    _lowPerformanceTrackTimeout = 0.0f;
    _lowPerformanceStartTrackDelayTime = Now() + _delayBeforeLowPerformanceDetectorStart;
}

// --- manual switches ---------------------------------------------------------------------

void QualityAdaptionBase::SwitchQuality(int level) {
    // Kept in range: an automatic step from here must land inside the levels track.
    _currentQualityLevel = std::clamp(level, 1, std::max(_numQualityLevels, 1));
    SwitchToCurrentQuality();
}

void QualityAdaptionBase::SwitchToMaximumLevel() {
    _currentQualityLevel = _numQualityLevels;
    SwitchToCurrentQuality();
}

void QualityAdaptionBase::DecreaseQuality() {
    _currentQualityLevel = std::max(1, _currentQualityLevel - 1);
    SwitchToCurrentQuality();
}

void QualityAdaptionBase::IncreaseQuality() {
    _currentQualityLevel = std::min(_numQualityLevels, _currentQualityLevel + 1);
    SwitchToCurrentQuality();
}

// The counters hold arrivals by StepDown and StepUp, not manual switches. Counts of 1, 3, 3 give
// level 2, since a tie goes to the lower level; with no arrivals at all the result is level 1.
bool QualityAdaptionBase::SwitchToMostUsedQualityLevel() {
    if (_levelsTrack.empty()) return false;
    const auto best = std::max_element(_levelsTrack.begin(), _levelsTrack.end());  // first of the largest
    _currentQualityLevel = static_cast<int>(best - _levelsTrack.begin()) + 1;
    SwitchToCurrentQuality();
    return true;
}

// --- automatic adaption ------------------------------------------------------------------

void QualityAdaptionBase::EnableAutomaticAdaption(bool resetStats) {
    // Stops the earlier routine first, so that two never step the level side by side.
    if (_routine) StopRoutine(_routine);
    _routine = {};
    // Without a reset, earlier direction changes still count toward the flicker limit.
    if (resetStats) {
        _autoFpsSamplesCount = 0;
        _flickering = 0;
        _autoAverageFps = 0.0f;
    }
    const float t = Now();
    _lastTimeWasAutoDisabled = false;
    _stabilitySeconds = t + _disableAfterStabilitySeconds;
    _allowUpperSwitchTime = t + _upperSwitchDelay.value;
    _autoAdaptionEnabled = true;
    _routine = StartRoutine(AutoAdaptQuality());
}

void QualityAdaptionBase::DisableAutomaticAdaption() {
    // From inside its own step the routine ends by itself once it sees the flag.
    if (_routine && !_insideRoutine) StopRoutine(_routine);
    // Cleared even when the routine wasn't stopped above, as this flag is what makes it end.
    _autoAdaptionEnabled = false;
    _routine = {};
}

void QualityAdaptionBase::StepDown(float t) {
    _currentQualityLevel = std::max(1, _currentQualityLevel - 1);
    const auto index = static_cast<std::size_t>(_currentQualityLevel - 1);
    // Counts the level arrived at, not the one left.
    if (index < _levelsTrack.size()) ++_levelsTrack[index];
    SwitchToCurrentQuality();
    _stabilitySeconds = t + _disableAfterStabilitySeconds;
    if (_upperSwitchDelay.enabled) _allowUpperSwitchTime = t + _upperSwitchDelay.value;
    // Counts changes of direction, not steps: after a step up, the steps down, down, up, down add
    // 1, 0, 1 and 1.
    if (!_lastStepToLowest) ++_flickering;
    _lastStepToLowest = true;
    // Tested only on the way down, so adaption that gives up for flickering stays at the lower
    // level.
    if (_disableIfFlickering.enabled && _flickering > _disableIfFlickering.value) {
        DisableAutomaticAdaption();
        // Sets this stop apart from one for stability or by a caller, which leave the flag alone.
        _lastTimeWasAutoDisabled = true;
    }
}

void QualityAdaptionBase::StepUp(float t) {
    // Restarts the delay, so levels are climbed one at a time with a wait between them.
    _allowUpperSwitchTime = t + _upperSwitchDelay.value;
    _currentQualityLevel = std::min(_numQualityLevels, _currentQualityLevel + 1);
    const auto index = static_cast<std::size_t>(_currentQualityLevel - 1);
    if (index < _levelsTrack.size()) ++_levelsTrack[index];
    SwitchToCurrentQuality();
    _stabilitySeconds = t + _disableAfterStabilitySeconds;
    if (_lastStepToLowest) ++_flickering;
    _lastStepToLowest = false;
}

Engine::Routine QualityAdaptionBase::AutoAdaptQuality() {
    while (true) {
        co_yield Engine::WaitSeconds{_waitInterval};
        // Adaption may have been disabled during the wait.
        if (!_autoAdaptionEnabled) co_return;
        // Tells DisableAutomaticAdaption that the call comes from this coroutine, which must not
        // be stopped while it is running.
        _insideRoutine = true;
        const float avg = _autoAverageFps;
        const float t = Now();
        // Between the two range values nothing changes, which keeps the level from swinging around
        // a single target.
        if (avg < _autoAdaptTargetFpsRange.FirstValue() && _currentQualityLevel > 1) {
            StepDown(t);
        } else if (avg > _autoAdaptTargetFpsRange.SecondValue() && _currentQualityLevel < _numQualityLevels &&
                   (!_upperSwitchDelay.enabled || t > _allowUpperSwitchTime)) {
            StepUp(t);
        }
        // Starts a new mean for each interval, so samples taken at the previous level don't sway
        // the next decision.
        _autoAverageFps = 0.0f;
        _autoFpsSamplesCount = 0;
        _insideRoutine = false;
        // Leaves at once instead of waiting another interval. The handle is already cleared, so a
        // re-enable during that wait couldn't stop this routine and two would run.
        if (!_autoAdaptionEnabled) co_return;
    }
}

}  // namespace Framework::Quality
