/*
 * Shows the profile's horns count and plays an effect when a reward is claimed. The count is read
 * from the profile on enabling, and on each Update while automatic refresh is on. A reward screen
 * can turn that off and later call UpdateAnimated, which the claim event of the level challenges
 * also runs.
 */
#include "shell/menu/HornsPanel.h"

#include <string>

#include "engine/core/Delegate.h"
#include "engine/time/Time.h"
#include "framework/services/ServiceLocator.h"
#include "shell/NotificationPopup.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"

namespace Shell {

// The cached profile and the subscription flag are left out: a subscription belongs to one panel,
// and the copy makes its own in Start.
HornsPanel::HornsPanel(const HornsPanel& other)
    : Engine::Behaviour(other),
      numHorns(other.numHorns),
      claimEffect(other.claimEffect),
      glowColor(other.glowColor),
      glowImage(other.glowImage),
      autoRefreshNumHornsActive(other.autoRefreshNumHornsActive) {}

// Looked up until found, then kept; a profile registered late is picked up by a later call.
PlayerData* HornsPanel::Profile() {
    if (_playerData == nullptr) _playerData = ::ServiceLocator::ResolveAny<PlayerData>();
    return _playerData;
}

void HornsPanel::Start() {
    if (auto* level = ::ServiceLocator::ResolveAny<ILevelChallengesMenu>()) {
        level->OnClaimRewardEvent().Add(Engine::Delegate::Of(this, [this] { OnClaimReward(); }));
        _subscribed = true;
    }
}

void HornsPanel::OnDestroy() {
    if (!_subscribed) return;
    // Only while the manager is still there.
    if (auto* level = ::ServiceLocator::ResolveAny<ILevelChallengesMenu>()) {
        level->OnClaimRewardEvent().Remove(Engine::Delegate::Of(this, [this] { OnClaimReward(); }));
    }
    _subscribed = false;
}

void HornsPanel::OnEnable() { RefreshNumHorns(); }

void HornsPanel::Update() {
    if (autoRefreshNumHornsActive) RefreshNumHorns();
    if (Engine::Image* glow = glowImage.Get()) glow->SetColor(glowColor.GetColor(GlowSpeed * Engine::Time::ScaledTime()));
}

void HornsPanel::RefreshNumHorns() {
    Engine::Text* text = numHorns.Get();
    PlayerData* profile = Profile();
    if (text == nullptr || profile == nullptr) return;
    const std::string value = std::to_string(profile->Data().NumHorns());
    // Update can come here every frame, so the text is written only when the number has changed.
    if (text->GetText() != value) text->SetText(value);
}

void HornsPanel::UpdateAnimated() {
    RefreshNumHorns();
    if (Engine::ParticleSystem* effect = claimEffect.Get()) effect->Play();
}

void HornsPanel::OnClaimReward() { UpdateAnimated(); }

void HornsPanel::OnClick() {
    NotificationPopup::Show(TermService::GetTranslation(ScriptTerms::HORNS_HELP), false, true);
}

}  // namespace Shell
