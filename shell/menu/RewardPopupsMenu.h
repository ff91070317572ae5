#pragma once
// The daily reward and the lucky wheel as the main menu opens them: the
// shell registers one RewardPopupsMenu under IDailyRewardMenu. The menu
// music goes on after the wheel and after a claimed daily reward.
#include "engine/core/TypeInfo.h"
#include "shell/menu/MenuEconomy.h"

namespace Shell {

class RewardPopupsMenu : public Engine::Typed, public IDailyRewardMenu {
    SA_TYPE(RewardPopupsMenu, "Shell.RewardPopupsMenu", Engine::Typed, IDailyRewardMenu)

public:
    bool ShowDailyRewardPopup() override;
    bool ShowLuckyWheelPopup() override;
    bool KeepsMenuMusic(const Framework::States::ReturnData& returned) const override;
};

// Scripts open and close the two popups over whatever is shown:
//   hook reward-popup daily|wheel|spin|close
// spin turns the wheel on top as a watched advert would (scripts reach no
// rewarded unit on the desktop); close pops the daily-reward or wheel popup.
void RegisterRewardPopupScriptHooks();

}  // namespace Shell
