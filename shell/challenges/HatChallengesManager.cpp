/*
 * Keeps hats listening across play sessions, queues a completed hat by pointer and marks the win
 * in the player profile. Awake settles which set is used before the base starts, then ties the
 * reset of the session counters to the play-start signal until OnDestroy. The queue grows in
 * completion order and is read from its back.
 */
#include "shell/challenges/HatChallengesManager.h"

#include "arena/world/GameWorldSignals.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "shared_data/variables/ShellVariables.h"
#include "shell/challenges/ChallengeContent.h"
#include "shell/profile/PlayerData.h"

namespace Shell {

HatChallengesManager::HatChallengesManager() {
    // Hats listen all the time.
    _deactivateAllWhenStarted = false;
    _readWriteEnable = true;
    _autoSaveWhenChallengeComplete = true;
}

// The queue is not copied: a copy starts with no hats waiting.
HatChallengesManager::HatChallengesManager(const HatChallengesManager& other)
    : Base(other), playerData(other.playerData) {}

void HatChallengesManager::Awake() {
    // A set assigned beforehand is kept; the shipped one is the fallback.
    if (ChallengesData() == nullptr) SetChallengesData(ChallengeContent::LoadShippedHatChallenges());
    Base::Awake();
    Arena::StartPlayGameSessionSignal::Get().Subscribe(Engine::Delegate::Of<&HatChallengesManager::OnSessionStarted>(this));
}

// The delegate is rebuilt from the same method and object to match the one Awake subscribed. Left
// subscribed, the signal would call into a destroyed manager.
void HatChallengesManager::OnDestroy() {
    Arena::StartPlayGameSessionSignal::Get().Unsubscribe(
        Engine::Delegate::Of<&HatChallengesManager::OnSessionStarted>(this));
    Base::OnDestroy();
}

void HatChallengesManager::OnSessionStarted() { SharedDataSystem::ShellVariables::OnPlaySessionStarted(); }

int HatChallengesManager::GetTotalHatsNum() const {
    int n = 0;
    for (const HatChallenge* h : Challenges())
        if (h != nullptr && h->Enabled()) ++n;
    return n;
}

int HatChallengesManager::GetNumUnlocked() const {
    int n = 0;
    for (const HatChallenge* h : Challenges())
        if (h != nullptr && h->Enabled() && h->Achieved()) ++n;
    return n;
}

// Null when the set is empty, so callers must check.
HatChallenge* HatChallengesManager::GetRandom() {
    const auto& hats = Challenges();
    if (hats.empty()) return nullptr;
    return hats[static_cast<std::size_t>(Framework::Utils::RandomHelper::Int(static_cast<int>(hats.size())))];
}

// Peeks only; the hat stays queued until it is popped.
HatChallenge* HatChallengesManager::LastAchievedHat() const {
    return _achievedHatsQueue.empty() ? nullptr : _achievedHatsQueue.back();
}

HatChallenge* HatChallengesManager::PopQueuedLastAchievedHat() {
    if (_achievedHatsQueue.empty()) return nullptr;
    HatChallenge* last = _achievedHatsQueue.back();
    _achievedHatsQueue.pop_back();
    return last;
}

void HatChallengesManager::OnChallengeComplete(HatChallenge& hat) {
    _achievedHatsQueue.push_back(&hat);
    // Looked up on the first win and then kept. Without a profile the hat is still queued.
    if (playerData == nullptr) playerData = ServiceLocator::ResolveAny<PlayerData>();
    if (playerData != nullptr) {
        playerData->Data().hatsMenuIndicator = PlayerData::IndicatorState::Ready;
        playerData->Save();
    }
    Engine::Log::Info("Hat Unlocked " + hat.Name());
}

}  // namespace Shell
