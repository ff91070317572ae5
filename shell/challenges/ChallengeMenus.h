#pragma once
// What the main menu reads of the level and hat challenges (MenuEconomy.h),
// answered from the two managers in the service registry and the screens of
// this folder and shell/skins. Registered once per application load, at the
// entry point, each under its interface.
#include "engine/core/TypeInfo.h"
#include "shell/menu/MenuEconomy.h"

namespace Engine {
class Runtime;
}

namespace Shell {

class LevelChallengesMenu final : public Engine::Typed, public ILevelChallengesMenu {
    SA_TYPE(LevelChallengesMenu, "Shell.LevelChallengesMenu", Engine::Typed, Shell::ILevelChallengesMenu)

public:
    int NumLevelChallenges() const override;
    bool HasLevelChallenge(int index) const override;
    // The manager's event; a stand-in that never fires while no manager runs.
    Engine::Event<>& OnClaimRewardEvent() override;
    bool ShowLevelUpPopup() override;
    bool KeepsMenuMusic(const Framework::States::ReturnData& returned) const override;

private:
    Engine::Event<> _never;
};

class HatsMenu final : public Engine::Typed, public IHatsMenu {
    SA_TYPE(HatsMenu, "Shell.HatsMenu", Engine::Typed, Shell::IHatsMenu)

public:
    int NumQueuedAchievedHats() const override;
    HatChallenge* LastAchievedHat() override;
    void PopQueuedLastAchievedHat() override;
    bool ShowNewHatUnlockedPopup(HatChallenge* hat) override;
    bool ShowWardrobe() override;
    bool KeepsMenuMusic(const Framework::States::ReturnData& returned) const override;
};

class ChallengeMenus {
public:
    // Both sides under a layer of their own; false without a registry.
    static bool Register();
    static void Unregister();
    // The main menu's start: a current level goal stored as achieved whose
    // reward flag was lost gets it back (saved). True when it was set.
    static bool RepairLevelRewardFlag();
    // Start-up hooks: forget at application load, register at the entry point.
    static void RegisterStartupHooks(Engine::Runtime& runtime);
};

}  // namespace Shell
