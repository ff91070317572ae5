/*
 * Builds the player-facing texts of a challenge and makes a copied challenge harder. CopyTo fills
 * the copy, and MakeHarder then changes it in place, each call working from the numbers the last
 * one left. The text methods read the conditions and change nothing.
 */
#include "shell/challenges/Challenge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/utils/TimeUtils.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {

using SharedDataSystem::SharedVariablesChallenges::MetricCondition;

// Float arithmetic truncated toward zero, held inside the int range.
int TruncToInt(float v) {
    if (std::isnan(v)) return 0;
    // As a float the int maximum rounds up to 2147483648, one past the largest int, so >= is
    // needed: casting that value would be undefined.
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string Time(int seconds) {
    return Framework::Utils::TimeUtils::FormatTime(static_cast<float>(seconds), ":", false, false, true, true, false,
                                                   true);
}

}  // namespace

// A field added to Challenge must be added here too, or a copy keeps the destination's value for
// it.
void Challenge::CopyTo(ChallengeBase& dst) const {
    ChallengeBase::CopyTo(dst);
    auto& c = static_cast<Challenge&>(dst);
    c.showIngameProgressBar = showIngameProgressBar;
    c.numReward = numReward;
    c.maxReward = maxReward;
    c.rewardIncrease = rewardIncrease;
    c.metricIncrease = metricIncrease;
    c.limitMetricValue = limitMetricValue;
    c.showProgressInPercents = showProgressInPercents;
    c.basedOnTime = basedOnTime;
    c.inverseTime = inverseTime;
}

void Challenge::MakeHarder() {
    // Truncation comes before the ceiling: 5 x 1.3 = 6.5 gives 6, while 19 x 1.3 = 24.7 gives 24,
    // cut to 20 by the default maxReward.
    numReward = std::min(TruncToInt(rewardIncrease * static_cast<float>(numReward)), maxReward);
    for (auto& m : AchieveConditions()) {
        if (m.condition == MetricCondition::GreaterEqual) {
            // At the default 1.4 a target of 12 becomes 16, and a LessEqual target of 30 becomes
            // 21. Only -1 turns the limit off; 0 is a bound like any other.
            m.referenceValue = TruncToInt(static_cast<float>(m.referenceValue) * metricIncrease);
            if (limitMetricValue != -1) m.referenceValue = std::min(m.referenceValue, limitMetricValue);
        } else if (m.condition == MetricCondition::LessEqual) {
            m.referenceValue = TruncToInt(static_cast<float>(m.referenceValue) / metricIncrease);
            if (limitMetricValue != -1) m.referenceValue = std::max(m.referenceValue, limitMetricValue);
        }
    }
}

std::string Challenge::GetFormattedDescription() const {
    const auto& conditions = AchieveConditions();
    const int target = conditions.empty() ? 0 : conditions.front().referenceValue;
    return TermService::Format(TermService::GetTranslation(Description()), target);
}

std::string Challenge::GetProgressAsText() const {
    const auto& conditions = AchieveConditions();
    if (conditions.size() != 1 || showProgressInPercents) {
        return TermService::Format("{0}%", TruncToInt(Progress() * 100.0f));
    }
    const auto& m = conditions.front();
    int current = m.metric ? m.metric->IntValue() : 0;
    const int target = m.referenceValue;
    // 57 of 50 reads "50 / 50". A LessEqual value isn't capped, so going past its target stays
    // visible.
    if (m.condition == MetricCondition::GreaterEqual) current = std::min(current, target);
    if (!basedOnTime) return TermService::Format("{0} / {1}", current, target);
    if (inverseTime) {
        // Two ints can differ by more than an int holds, hence long long and the clamp. A
        // LessEqual target of 60 at 75 gives -15.
        const long long left = static_cast<long long>(target) - current;
        return Time(static_cast<int>(std::clamp<long long>(left, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max())));
    }
    return Time(current) + "/" + Time(target);
}

}  // namespace Shell
