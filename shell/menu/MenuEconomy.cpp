/*
 * Decides whether the menu music carries on after a return, testing for a notice first and then
 * asking each registered side, with the first yes ending the search.
 */
#include "shell/menu/MenuEconomy.h"

#include "framework/services/ServiceLocator.h"
#include "shell/NotificationPopup.h"

namespace Shell {

bool MenuMusicContinuesAfter(const Framework::States::ReturnData* returned) {
    if (returned == nullptr) return false;
    // Types derived from the notice count too; a null type skips only this test, since the sides
    // judge the whole return data.
    if (const Engine::TypeInfo* from = returned->ReturnFromStateType();
        from != nullptr && from->DerivesFrom(NotificationPopup::StaticType())) {
        return true;
    }
    if (auto* level = ::ServiceLocator::ResolveAny<ILevelChallengesMenu>(); level && level->KeepsMenuMusic(*returned)) {
        return true;
    }
    if (auto* hats = ::ServiceLocator::ResolveAny<IHatsMenu>(); hats && hats->KeepsMenuMusic(*returned)) return true;
    if (auto* daily = ::ServiceLocator::ResolveAny<IDailyRewardMenu>(); daily && daily->KeepsMenuMusic(*returned)) {
        return true;
    }
    return false;
}

}  // namespace Shell
