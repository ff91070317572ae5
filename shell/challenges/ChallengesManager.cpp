/*
 * Ties each player level to one challenge, keeps the list long enough for the level and pays the
 * reward when it is claimed. Initialize counts the original entries and appends harder copies; a
 * listener on the level variable extends the list again when the level changes. StartPlay resets
 * the session's counters and activates the current goal, whose completion sets a saved flag in the
 * profile. ClaimReward clears that flag, adds the horns, saves and only then tells its listeners.
 */
#include "shell/challenges/ChallengesManager.h"

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "shared_data/challenges/GeneratedChallenges.h"
#include "shared_data/variables/SharedVars.h"
#include "shared_data/variables/ShellVariables.h"
#include "sdk/portals/SN.h"
#include "shell/GameDataModule.h"
#include "shell/challenges/ChallengeContent.h"
#include "shell/profile/PlayerData.h"
#include "shell/skins/SkinsDb.h"
#include "shell/skins/SkinsShopScreens.h"

namespace Shell {

namespace {

using SharedDataSystem::Variables::Generated::SharedVars;
using MetricTag = SharedDataSystem::Challenges::Generated::MetricTag;

int PlayerLevel() { return SharedVars::Persistent::PlayerLevel.Value(); }

// Sends the level as it is at the time of the call, so ClaimReward's event is tracked after its
// level update. Without the module nothing is sent.
void Track(const char* eventName) {
    if (auto* data = SNLibrary::SN::Module<GameDataModule>()) {
        data->Track_Event(eventName, static_cast<float>(PlayerLevel()));
    }
}

}  // namespace

ChallengesManager::ChallengesManager() {
    _deactivateAllWhenStarted = true;
    _readWriteEnable = true;
    _autoSaveWhenChallengeComplete = true;
}

// The original count and the event subscribers are not copied; Initialize counts again for the new
// object.
ChallengesManager::ChallengesManager(const ChallengesManager& other)
    : Base(other), playerData(other.playerData) {}

// A set assigned beforehand is kept. The shipped one goes in before the base's Awake, so the base
// finds data to work with.
void ChallengesManager::Awake() {
    if (ChallengesData() == nullptr) SetChallengesData(ChallengeContent::LoadShippedLevelChallenges());
    Base::Awake();
}

PlayerData* ChallengesManager::Profile() {
    if (playerData == nullptr) playerData = ServiceLocator::ResolveAny<PlayerData>();
    return playerData;
}

// The count must come before any copy, since AppendCopy uses it as its step back. With 10 entries
// and level 25, 25 / 10 gives 2 cycles and so 30 entries.
void ChallengesManager::Initialize() {
    defaultChallengesCount = static_cast<int>(Challenges().size());
    // The level lives in the profile: loaded here when nobody has yet.
    if (PlayerData* profile = Profile()) (void)profile->Data();
    if (defaultChallengesCount > 0) DuplicateLastChallenges(PlayerLevel() / defaultChallengesCount, false);
    CoverCurrentLevel();
    // A profile loaded later, or a level set from outside, still finds its challenge.
    SharedVars::Persistent::PlayerLevel.AddListener(Engine::Delegate::Of<&ChallengesManager::OnLevelChanged>(this),
                                                    false);
}

void ChallengesManager::OnLevelChanged(int /*level*/) { CoverCurrentLevel(); }

// The shared variable outlives this object and would otherwise call a destroyed manager.
void ChallengesManager::OnDestroy() {
    SharedVars::Persistent::PlayerLevel.RemoveListener(Engine::Delegate::Of<&ChallengesManager::OnLevelChanged>(this));
    Base::OnDestroy();
}

// Indexes the set's own list, while CurrentChallenge indexes Challenges(). Levels below 1 are
// refused before the subtraction could wrap around.
Challenge* ChallengesManager::ChallengeForLevel(int level) const {
    if (ChallengesData() == nullptr || level < 1) return nullptr;
    const auto& list = ChallengesData()->ChallengesList();
    const auto index = static_cast<std::size_t>(level - 1);
    return index < list.size() ? list[index].get() : nullptr;
}

Challenge* ChallengesManager::CurrentChallenge() const {
    const int index = PlayerLevel() - 1;
    const auto& enabled = Challenges();
    if (index < 0 || index >= static_cast<int>(enabled.size())) return nullptr;
    return enabled[static_cast<std::size_t>(index)];
}

// Copies the entry one block back from the end. With 3 originals, the fourth entry copies the
// first; the seventh copies the fourth, itself a copy, so MakeHarder is applied on top of the
// earlier round.
void ChallengesManager::AppendCopy(bool forceActivate) {
    const auto& enabled = Challenges();
    const int p = static_cast<int>(enabled.size()) - defaultChallengesCount;
    if (defaultChallengesCount <= 0 || p < 0 || enabled[static_cast<std::size_t>(p)] == nullptr) return;
    const Challenge& source = *enabled[static_cast<std::size_t>(p)];
    auto copy = std::make_unique<Challenge>();
    source.Copy(*copy);
    copy->MakeHarder();
    AddRuntimeChallenge(std::move(copy), ChallengesData()->GetUniqueChallengeID(), forceActivate);
}

void ChallengesManager::DuplicateLastChallenges(int cycles, bool forceActivate) {
    if (cycles <= 0 || defaultChallengesCount <= 0 || ChallengesData() == nullptr) return;
    for (int c = 0; c < cycles; ++c) {
        for (int i = 0; i < defaultChallengesCount; ++i) AppendCopy(forceActivate);
    }
}

void ChallengesManager::CoverCurrentLevel() {
    if (defaultChallengesCount <= 0 || ChallengesData() == nullptr) return;
    // The size is compared after each append, because a refused copy would otherwise keep this
    // loop running for ever.
    while (static_cast<int>(Challenges().size()) < PlayerLevel()) {
        const std::size_t before = Challenges().size();
        AppendCopy(false);
        if (Challenges().size() == before) return;  // refused: nothing more can be added
    }
}

// The counters are reset before the current challenge is activated, so it starts listening with
// fresh values.
void ChallengesManager::StartPlay() {
    DeactivateChallenges({});
    const SharedDataSystem::SharedVariablesChallenges::Tag sessional[1] = {MetricTag::sessional};
    if (ChallengesData() != nullptr) ResetMetrics(sessional);
    if (Challenge* current = CurrentChallenge()) current->SetActive(true);
}

// Compared by address, as a copy may look just like its source. The flag is saved before the
// event, so listeners find it already stored; without a profile the event still fires.
void ChallengesManager::OnChallengeComplete(Challenge& challenge) {
    Track("CompleteChallenge");
    // Only the current level's goal earns the level; any other (a copy, or
    // one that listened before the first play) is just marked achieved.
    if (&challenge == CurrentChallenge()) {
        if (PlayerData* profile = Profile()) {
            profile->Data().shouldReceiveRewardForLevelComplete = true;
            profile->Save();
        } else {
            SharedDataSystem::SharedVariablesChallenges::ChallengesManagerTag.Error(
                "No player profile: the level's reward can't be kept");
        }
    }
    onChallengeComplete.Invoke(challenge);
}

void ChallengesManager::ClaimReward() {
    // Held from here on, because the level update below would make CurrentChallenge return the
    // next goal while the reward still belongs to this one.
    Challenge* claimed = CurrentChallenge();
    if (claimed == nullptr) return;
    PlayerData* profile = Profile();
    if (profile == nullptr) {
        SharedDataSystem::SharedVariablesChallenges::ChallengesManagerTag.Error(
            "No player profile: the level's reward can't be claimed");
        return;
    }
    profile->Data().shouldReceiveRewardForLevelComplete = false;
    SharedDataSystem::ShellVariables::OnLevelRewardClaimed();
    profile->Data().AddHorns(claimed->numReward);
    // The shipped catalogue when none is registered yet: the skins menu may not have been opened in this run.
    if (SkinsDb* skins = SkinsShopScreens::Catalogue(); skins != nullptr && skins->IsHaveSkinsToUnlock()) {
        profile->Data().skinsMenuOpenedAfterNewSkin = false;
    }
    const SharedDataSystem::SharedVariablesChallenges::Tag clear[1] = {MetricTag::clearAfterChallenge};
    ResetMetrics(clear);
    // One save covers the cleared flag, the horns and the skins mark.
    profile->Save();
    // Adds a whole block one level early: with 10 originals, reaching level 9 gives (9 + 1) % 10
    // == 0, so the copies are there before level 10 is claimed.
    if (defaultChallengesCount > 0 && (PlayerLevel() + 1) % defaultChallengesCount == 0) {
        DuplicateLastChallenges(1, false);
    }
    CoverCurrentLevel();
    // Invoked after the list has grown, so a listener that asks for the current challenge can get
    // the new level's.
    onClaimReward.Invoke();
    Track("ClaimReward");
}

// An achieved goal that is still current has not been claimed, since a claim moves the level on.
// When the flag is already set, nothing is written and the result is false.
bool ChallengesManager::RepairRewardFlag() {
    Challenge* current = CurrentChallenge();
    PlayerData* profile = Profile();
    if (current == nullptr || profile == nullptr || !current->Achieved() ||
        profile->Data().shouldReceiveRewardForLevelComplete) {
        return false;
    }
    profile->Data().shouldReceiveRewardForLevelComplete = true;
    profile->Save();
    return true;
}

}  // namespace Shell
