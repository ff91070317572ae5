#pragma once
// What the main menu reads of the economy and which of the economy's screens
// it opens, each side through the service registry under its own interface:
//
//   ILevelChallengesMenu   level challenges: count, onClaimReward, level-up popup
//   IChallengesPanel       the menu's challenges panel (a component of its layout)
//   IHatsMenu              the queue of achieved hats, the new-hat popup, the wardrobe
//   IDailyRewardMenu       the daily-reward popup and the lucky wheel
//   ISkinsShopMenu         the skins menu and the shop
//
// The profile's own flags (daily reward due, shouldReceiveRewardForLevelComplete,
// hatsMenuIndicator) are read from PlayerData itself. A side that is not
// registered reads as empty (no challenges, no queued hats) and its screens
// are not opened (logged).
//
// The menu music goes on after a popup that says so (KeepsMenuMusic): the
// lucky wheel, a notice, the level-up, a new hat, a claimed daily reward.
// Every other return (a declined daily reward, the shop, ...) restarts it.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/TypeInfo.h"
#include "states/GameStateRecords.h"

namespace Shell {

class HatChallenge;

class ILevelChallengesMenu {
    SA_INTERFACE(ILevelChallengesMenu, "Shell.ILevelChallengesMenu")

public:
    virtual ~ILevelChallengesMenu() = default;
    // The number of level challenges of the challenges manager.
    virtual int NumLevelChallenges() const = 0;
    // The level challenge at index exists.
    virtual bool HasLevelChallenge(int index) const = 0;
    // The manager's onClaimReward: raised when a level reward is paid.
    virtual Engine::Event<>& OnClaimRewardEvent() = 0;
    // Pushes LevelUpPopup; false when the stack refused it.
    virtual bool ShowLevelUpPopup() = 0;
    // Returning with this data keeps the menu music (from LevelUpPopup).
    virtual bool KeepsMenuMusic(const Framework::States::ReturnData& returned) const = 0;
};

class IChallengesPanel {
    SA_INTERFACE(IChallengesPanel, "Shell.IChallengesPanel")

public:
    virtual ~IChallengesPanel() = default;
    virtual void Refresh() = 0;
};

class IHatsMenu {
    SA_INTERFACE(IHatsMenu, "Shell.IHatsMenu")

public:
    virtual ~IHatsMenu() = default;
    // HatChallengesManager's queue of achieved hats not yet announced.
    virtual int NumQueuedAchievedHats() const = 0;
    // The newest queued hat, or none.
    virtual HatChallenge* LastAchievedHat() = 0;
    virtual void PopQueuedLastAchievedHat() = 0;
    // Pushes NewHatUnlockedPopup built for the hat.
    virtual bool ShowNewHatUnlockedPopup(HatChallenge* hat) = 0;
    // The wardrobe with no skin chosen.
    virtual bool ShowWardrobe() = 0;
    // From NewHatUnlockedPopup.
    virtual bool KeepsMenuMusic(const Framework::States::ReturnData& returned) const = 0;
};

class IDailyRewardMenu {
    SA_INTERFACE(IDailyRewardMenu, "Shell.IDailyRewardMenu")

public:
    virtual ~IDailyRewardMenu() = default;
    virtual bool ShowDailyRewardPopup() = 0;
    virtual bool ShowLuckyWheelPopup() = 0;
    // From LuckyWheelPopup, or a DailyRewardPopup result whose claim is true.
    virtual bool KeepsMenuMusic(const Framework::States::ReturnData& returned) const = 0;
};

class ISkinsShopMenu {
    SA_INTERFACE(ISkinsShopMenu, "Shell.ISkinsShopMenu")

public:
    virtual ~ISkinsShopMenu() = default;
    // SkinsMenu2 built with the two arguments.
    virtual bool ShowSkinsMenu(bool forcePlayAfterUse, bool startBiggerMode) = 0;
    // ShopPopup, which shows returnTo again when it closes.
    virtual bool ShowShopPopup(Framework::States::InputDataPtr returnTo) = 0;
};

// The music rule over every registered side and the notice popup: true when
// the return data says the menu music goes on. Null return data: false.
bool MenuMusicContinuesAfter(const Framework::States::ReturnData* returned);

}  // namespace Shell
