/*
 * Answers the main menu's questions about level and hat challenges by looking up the matching
 * manager in the service registry on each call. Without a manager the answers fall back to zero,
 * false, null or an event that never fires. One long-lived object per side is registered under its
 * own interface, both on a shared layer number that is kept for unregistering. Startup hooks reset
 * that number, perform the registration and add script commands that open the same popups the menu
 * does.
 */
#include "shell/challenges/ChallengeMenus.h"

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "framework/utils/ScriptHooks.h"
#include "framework/services/ServiceLocator.h"
#include "shell/challenges/ChallengesManager.h"
#include "shell/challenges/HatChallengesManager.h"
#include "shell/challenges/LevelUpPopup.h"
#include "shell/skins/SkinWardrobeMenu.h"

namespace Shell {

namespace {

// Looked up afresh on each call, so a manager that appears or goes away later is noticed; callers
// must handle null.
ChallengesManager* Levels() { return ::ServiceLocator::ResolveAny<ChallengesManager>(); }
HatChallengesManager* Hats() { return ::ServiceLocator::ResolveAny<HatChallengesManager>(); }

// A function-local static is built on first use and lives until the program ends, so the raw
// pointer handed to the hub stays valid.
LevelChallengesMenu& LevelSide() {
    static LevelChallengesMenu side;
    return side;
}
HatsMenu& HatSide() {
    static HatsMenu side;
    return side;
}
// Zero means nothing is registered. Register stores the layer only once both services are in.
int& Layer() {
    static int layer = 0;
    return layer;
}

}  // namespace

int LevelChallengesMenu::NumLevelChallenges() const {
    ChallengesManager* m = Levels();
    return m != nullptr ? static_cast<int>(m->Challenges().size()) : 0;
}

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
// A null entry counts as no challenge.
bool LevelChallengesMenu::HasLevelChallenge(int index) const {
    ChallengesManager* m = Levels();
    return m != nullptr && index >= 0 && index < static_cast<int>(m->Challenges().size()) &&
           m->Challenges()[static_cast<std::size_t>(index)] != nullptr;
}

// A reference can't be null, hence the private event. Whoever subscribed to it is not carried over
// to a manager that starts later.
Engine::Event<>& LevelChallengesMenu::OnClaimRewardEvent() {
    ChallengesManager* m = Levels();
    return m != nullptr ? m->onClaimReward : _never;
}

bool LevelChallengesMenu::ShowLevelUpPopup() { return LevelUpPopup::BuildStateData()->Show(); }

// The pointer form of the cast gives null for other results instead of throwing.
bool LevelChallengesMenu::KeepsMenuMusic(const Framework::States::ReturnData& returned) const {
    return dynamic_cast<const LevelUpPopup::Return*>(&returned) != nullptr;
}

int HatsMenu::NumQueuedAchievedHats() const {
    HatChallengesManager* m = Hats();
    return m != nullptr ? m->NumQueuedAchievedHats() : 0;
}

HatChallenge* HatsMenu::LastAchievedHat() {
    HatChallengesManager* m = Hats();
    return m != nullptr ? m->LastAchievedHat() : nullptr;
}

void HatsMenu::PopQueuedLastAchievedHat() {
    if (HatChallengesManager* m = Hats()) (void)m->PopQueuedLastAchievedHat();
}

bool HatsMenu::ShowNewHatUnlockedPopup(HatChallenge* hat) { return NewHatUnlockedPopup::BuildStateData(hat)->Show(); }

bool HatsMenu::ShowWardrobe() { return SkinWardrobeMenu::BuildStateData(nullptr)->Show(); }

bool HatsMenu::KeepsMenuMusic(const Framework::States::ReturnData& returned) const {
    return dynamic_cast<const NewHatUnlockedPopup::Return*>(&returned) != nullptr;
}

// Registering again first removes the earlier pair, then takes a new layer. It is both or neither:
// if the second service is refused, the first is taken out again and Layer stays 0.
bool ChallengeMenus::Register() {
    Unregister();
    ServicesHub* hub = ::ServiceLocator::Hub();
    if (hub == nullptr) return false;
    const int layer = ::ServiceLocator::GetUniqueBinderLayer();
    if (!hub->RegisterService(Engine::TypeOf<ILevelChallengesMenu>(), &LevelSide(), layer)) return false;
    if (!hub->RegisterService(Engine::TypeOf<IHatsMenu>(), &HatSide(), layer)) {
        hub->UnregisterService(Engine::TypeOf<ILevelChallengesMenu>(), layer);
        return false;
    }
    Layer() = layer;
    return true;
}

// The layer is cleared even when the hub is already gone, so a second call does nothing.
void ChallengeMenus::Unregister() {
    if (Layer() == 0) return;
    if (ServicesHub* hub = ::ServiceLocator::Hub()) {
        hub->UnregisterService(Engine::TypeOf<ILevelChallengesMenu>(), Layer());
        hub->UnregisterService(Engine::TypeOf<IHatsMenu>(), Layer());
    }
    Layer() = 0;
}

bool ChallengeMenus::RepairLevelRewardFlag() {
    ChallengesManager* m = Levels();
    return m != nullptr && m->RepairRewardFlag();
}

void ChallengeMenus::RegisterStartupHooks(Engine::Runtime& runtime) {
    // Only forgets the number and leaves the hub alone; the Unregister inside a following Register
    // then returns at once.
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "ChallengeMenus", [] { Layer() = 0; });
    runtime.Startup().Add(Engine::StartupStage::EntryPoint, "ChallengeMenus", [] { ChallengeMenus::Register(); });
    // Scripts open the screens directly: hook show-levelup | show-new-hat | show-wardrobe.
    runtime.Startup().Add(Engine::StartupStage::Registry, "ChallengeMenus.ScriptHooks", [] {
        using Args = std::vector<std::string>;
        // Each command returns its refusal text only when Show reports false.
        Framework::Utils::ScriptHooks::AddCommand("show-levelup", [](const Args&) {
            return LevelSide().ShowLevelUpPopup() ? std::string() : std::string("the level-up popup was refused");
        });
        // The hat is looked up when the command runs, not when it is added.
        Framework::Utils::ScriptHooks::AddCommand("show-new-hat", [](const Args&) {
            return HatSide().ShowNewHatUnlockedPopup(HatSide().LastAchievedHat()) ? std::string()
                                                                                   : std::string("the new-hat popup was refused");
        });
        Framework::Utils::ScriptHooks::AddCommand("show-wardrobe", [](const Args&) {
            return HatSide().ShowWardrobe() ? std::string() : std::string("the wardrobe was refused");
        });
    });
}

}  // namespace Shell
