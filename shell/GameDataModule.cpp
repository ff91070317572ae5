/*
 * Forwards gameplay events to analytics for AndroidIosGameDataModule. Design and progression
 * events go to the current AnalyticsSdkComponent, while game start and finish go to
 * Zentiq::Analytics. Each target is looked up at the call and skipped when null, so an event sent
 * without one is dropped and not queued.
 */
#include "shell/GameDataModule.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/zentiq/Zentiq.h"

namespace Shell {

SA_JSON_POLYMORPHIC(GameDataModule);
SA_JSON_POLYMORPHIC(AndroidIosGameDataModule);
SA_JSON_POLYMORPHIC(PokiGameDataModule);

namespace {

// Whole seconds toward zero; a duration outside the int range (or not a
// number) is clamped rather than left to undefined conversion.
int WholeSeconds(float seconds) {
    // NaN fails both comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(seconds)) return 0;
    const float t = std::trunc(seconds);
    // As a float the int maximum rounds up to 2147483648, so >= is needed to catch that value; the
    // next float down, 2147483520, fits.
    if (t >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

void AndroidIosGameDataModule::Track_Event(const std::string& eventName) {
    if (auto* analytics = ZentiqSDK::AnalyticsSdkComponent::Current()) analytics->NewDesignEvent(eventName, std::nullopt);
}

void AndroidIosGameDataModule::Track_Event(const std::string& eventName, float value) {
    if (auto* analytics = ZentiqSDK::AnalyticsSdkComponent::Current()) analytics->NewDesignEvent(eventName, value);
}

void AndroidIosGameDataModule::Track_GamelpayStart() {
    if (auto* sdk = ZentiqSDK::Zentiq::Analytics()) sdk->Track_InstantGameStarted();
}

void AndroidIosGameDataModule::Track_GamelpayStop(bool levelComplete, float score, float playDuration) {
    if (auto* analytics = ZentiqSDK::AnalyticsSdkComponent::Current()) {
        const std::string names[] = {kPlayDurationProgression};
        analytics->NewProgressionEvent(ZentiqSDK::GAProgressionStatus::Complete, names, WholeSeconds(playDuration));
    }
    // Checked apart from the component above, so either report goes out without the other.
    if (auto* sdk = ZentiqSDK::Zentiq::Analytics()) sdk->Track_InstantGameFinished(levelComplete, score);
}

}  // namespace Shell
