/*
 * Opens the daily reward and the lucky wheel, decides whether the menu music goes on after them,
 * and gives scripts a command for both. The command goes through the same Show methods as the
 * menu, and answers with an empty string on success or a message otherwise.
 */
#include "shell/menu/RewardPopupsMenu.h"

#include <string>
#include <vector>

#include "framework/utils/ScriptHooks.h"
#include "shell/menu/DailyRewardPopup.h"
#include "shell/menu/LuckyWheelPopup.h"
#include "states/GameStateManager.h"

namespace Shell {

bool RewardPopupsMenu::ShowDailyRewardPopup() { return DailyRewardPopup::BuildStateData()->Show(); }

bool RewardPopupsMenu::ShowLuckyWheelPopup() { return LuckyWheelPopup::BuildStateData()->Show(); }

bool RewardPopupsMenu::KeepsMenuMusic(const Framework::States::ReturnData& returned) const {
    // The daily reward answers by its return data, so claim decides. Other returns are judged by
    // the state they come from: the wheel or a type derived from it keeps the music, and an
    // unknown origin does not.
    if (const auto* daily = dynamic_cast<const DailyRewardPopup::Return*>(&returned)) return daily->claim;
    const Engine::TypeInfo* from = returned.ReturnFromStateType();
    return from != nullptr && from->DerivesFrom(LuckyWheelPopup::StaticType());
}

void RegisterRewardPopupScriptHooks() {
    Framework::Utils::ScriptHooks::AddCommand("reward-popup", [](const std::vector<std::string>& args) {
        using Framework::States::GameStateManager;
        // The object holds no state of its own, so a temporary one per command is enough.
        RewardPopupsMenu popups;
        const std::string what = args.empty() ? std::string() : args[0];
        if (what == "daily") return popups.ShowDailyRewardPopup() ? std::string() : std::string("the push was refused");
        if (what == "wheel") return popups.ShowLuckyWheelPopup() ? std::string() : std::string("the push was refused");
        if (what == "spin") {
            auto* wheel = GameStateManager::GetActiveAs<LuckyWheelPopup>();
            if (wheel == nullptr) return std::string("the lucky wheel is not on top");
            wheel->RotateWheel();
            return std::string();
        }
        if (what == "close") {
            const Engine::TypeInfo* top = GameStateManager::ActiveStateType();
            // Type addresses are compared, so only these exact two types may be popped; a script
            // cannot close another state by mistake.
            if (top != &DailyRewardPopup::StaticType() && top != &LuckyWheelPopup::StaticType()) {
                return std::string("no reward popup is on top");
            }
            GameStateManager::PopState();
            return std::string();
        }
        return std::string("reward-popup needs daily, wheel, spin or close");
    });
}

}  // namespace Shell
