/*
 * Copies a hat's own fields on top of the base challenge's and builds the two menu texts from the
 * first achieve condition. Later conditions show in neither text.
 */
#include "shell/challenges/HatChallenge.h"

#include "shell/terms/TermService.h"

namespace Shell {

void HatChallenge::CopyTo(ChallengeBase& dst) const {
    ChallengeBase::CopyTo(dst);
    // The cast is unchecked, so dst must already be a HatChallenge.
    auto& h = static_cast<HatChallenge&>(dst);
    h.enabled = enabled;
    h.type = type;
    h.sprite = sprite;
    h.scale = scale;
    h.localizedDescription = localizedDescription;
    h.showProgressBar = showProgressBar;
}

std::string HatChallenge::FormattedDescription() const {
    const auto& conditions = AchieveConditions();
    // With no conditions the description still formats, with 0 as its target.
    const int target = conditions.empty() ? 0 : conditions.front().referenceValue;
    return TermService::Format(TermService::GetTranslation(localizedDescription), target);
}

std::string HatChallenge::GetFormattedProgress() const {
    const auto& conditions = AchieveConditions();
    if (conditions.empty()) return "0/0";
    const auto& m = conditions.front();
    return TermService::Format("{0}/{1}", m.metric ? m.metric->IntValue() : 0, m.referenceValue);
}

}  // namespace Shell
