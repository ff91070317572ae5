/*
 * Shows the current level's challenge and its reward, and lets the player claim it once per
 * showing. OnPreInit wires the button, OnInit rearms it and fills the texts, and a click pays
 * through the manager, plays the effects and starts the delayed close. The claim raises the level,
 * so the texts are filled before it and not refreshed afterwards.
 */
#include "shell/challenges/LevelUpPopup.h"

#include <string>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/ServiceLocator.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/challenges/ChallengesManager.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
using SharedDataSystem::Variables::Generated::SharedVars;
}  // namespace

// The claimed flag is not copied, so a copy starts unclaimed. A new reference member must be added
// to this list by hand.
LevelUpPopup::LevelUpPopup(const LevelUpPopup& other)
    : GameStateMenuBase(other),
      claimButton(other.claimButton),
      hornIcon(other.hornIcon),
      levelText(other.levelText),
      challengeNameText(other.challengeNameText),
      challengeProgressText(other.challengeProgressText),
      rewardNumText(other.rewardNumText),
      claimEffect(other.claimEffect),
      levelUpEffect(other.levelUpEffect),
      confettiFountain(other.confettiFountain),
      claimAudioEffect(other.claimAudioEffect),
      kraxManager(other.kraxManager),
      challengesManager(other.challengesManager) {}

// Looks the manager up on first use and keeps it. The result can be null, so callers check it.
ChallengesManager* LevelUpPopup::Manager() {
    if (challengesManager == nullptr) challengesManager = ServiceLocator::ResolveAny<ChallengesManager>();
    return challengesManager;
}

void LevelUpPopup::OnPreInit() {
    // Hooked up here and not in OnInit, where another showing would add the handler a second time.
    if (Engine::Button* b = claimButton.Get()) b->onClick.Add(Engine::Delegate::Of<&LevelUpPopup::OnClaimClick>(this));
}

void LevelUpPopup::OnInit() {
    // Undoes what a claim leaves behind: the set flag and the hidden button.
    _claimed = false;
    if (Engine::Button* b = claimButton.Get()) b->GetSceneObject()->SetActive(true);
    if (Engine::AudioClip* clip = claimAudioEffect.Get()) {
        // Plays as the popup opens, not on the click.
        Framework::Audio::AudioPlayer2D::PlaySound(clip, kClaimSoundVolume);
    }
    Refresh();
}

void LevelUpPopup::Refresh() {
    ChallengesManager* manager = Manager();
    Challenge* challenge = manager != nullptr ? manager->CurrentChallenge() : nullptr;
    // Without a current challenge the texts keep what they had.
    if (challenge == nullptr) return;
    if (Engine::Text* t = levelText.Get()) t->SetText(std::to_string(SharedVars::Persistent::PlayerLevel.Value()));
    if (Engine::Text* t = challengeNameText.Get()) t->SetText(challenge->GetFormattedDescription());
    if (Engine::Text* t = rewardNumText.Get()) {
        t->SetEnabled(true);
        t->SetText(TermService::Format("{REWARD_N_HORNS}", std::to_string(challenge->numReward)));
    }
}

void LevelUpPopup::OnClaimClick() {
    // A second click during the closing delay must not claim again, as that would pay the next
    // level's reward.
    if (_claimed) return;
    _claimed = true;
    if (Engine::Button* b = claimButton.Get()) b->GetSceneObject()->SetActive(false);
    // Paid and saved before anything is shown: a crash during the effects
    // neither loses the reward nor offers it again.
    if (ChallengesManager* manager = Manager()) manager->ClaimReward();
    if (Engine::ParticleSystem* p = claimEffect.Get()) p->Play(false);
    if (Engine::ParticleSystem* p = levelUpEffect.Get()) p->Play(false);
    if (Engine::ParticleSystem* p = confettiFountain.Get()) p->Play(true);
    if (kraxManager.Get() == nullptr) kraxManager = ServiceLocator::ResolveAny<Krax::KraxManager>();
    if (Krax::KraxManager* krax = kraxManager.Get()) krax->PlayEffectCenter(krax->claimRewardMusic.Get());
    StartRoutine(CloseLater());
}

// Runs as a routine, so the effects play on during the wait. The Return record tells the menu
// which popup was left.
Engine::Routine LevelUpPopup::CloseLater() {
    co_yield Engine::WaitSeconds{kCloseDelaySeconds};
    PopMe(std::make_shared<Return>());
}

}  // namespace Shell
