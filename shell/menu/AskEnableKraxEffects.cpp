/*
 * Runs the popup from answer to closing. Both buttons go through Answer, which stores the choice
 * and takes one input lock, and each path must give that lock back: yes when the explosion
 * completes, no as soon as the second step starts to fade in. Widget references are checked before
 * use, so a missing one skips its effect without stopping the flow.
 */
#include "shell/menu/AskEnableKraxEffects.h"

#include "engine/core/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweens.h"
#include "framework/services/ServiceLocator.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
void Show(const Engine::Ref<Framework::Graphics::SpritesAnimation>& animation, bool visible) {
    if (auto* a = animation.Get()) a->GetSceneObject()->SetActive(visible);
}
}  // namespace

// The copy shares the scene references, but its ShellStateMembers base starts fresh instead of
// being copied.
AskEnableKraxEffects::AskEnableKraxEffects(const AskEnableKraxEffects& other)
    : Framework::States::GameStateMenuBase(other),
      ShellStateMembers<AskEnableKraxEffects, AskEnableKraxEffectsData>(),
      gameSettings(other.gameSettings),
      firstStep(other.firstStep),
      secondStep(other.secondStep),
      secondStepText(other.secondStepText),
      explosionAnimation(other.explosionAnimation),
      frog(other.frog) {}

// Looked up on first use and then kept. The result can still be null when no settings are
// registered, so callers check it.
GameSettings* AskEnableKraxEffects::Settings() {
    if (gameSettings.Get() == nullptr) gameSettings = Engine::Ref<GameSettings>(::ServiceLocator::ResolveAny<GameSettings>());
    return gameSettings.Get();
}

void AskEnableKraxEffects::OnInit() {
    Show(explosionAnimation, false);
    Show(frog, false);
    if (auto* second = secondStep.Get()) second->alpha = 0.0f;
    if (auto* first = firstStep.Get()) first->alpha = 1.0f;
}

// Without settings nothing is stored, yet the lock is still taken, so the callers' later pop stays
// balanced.
void AskEnableKraxEffects::Answer(bool enabled) {
    if (GameSettings* s = Settings()) {
        s->SetKraxEnabled(enabled);
        s->Data().kraxMontageAksPopupShown = true;
        s->Save();
    }
    PushInputDisabled();
}

void AskEnableKraxEffects::OnYesClick() {
    Answer(true);
    if (auto* explosion = explosionAnimation.Get()) {
        // Removing first keeps a single subscription when yes is clicked again; a second one would
        // run the completion twice and pop twice.
        explosion->onAnimationComplete.Remove(Engine::Delegate::Of<&AskEnableKraxEffects::OnExplosionAnimationComplete>(this));
        explosion->onAnimationComplete.Add(Engine::Delegate::Of<&AskEnableKraxEffects::OnExplosionAnimationComplete>(this));
        explosion->GetSceneObject()->SetActive(true);
        explosion->SetCurrentFrame(0);
        explosion->Play();
    } else {
        // With no explosion to wait for, completion runs at once; otherwise the lock would stay
        // and the popup would never close.
        OnExplosionAnimationComplete();
    }
}

void AskEnableKraxEffects::OnExplosionAnimationComplete() {
    Show(explosionAnimation, false);
    // The count is checked because the completion can arrive when no lock is held.
    if (InputDisabledCount() > 0) PopInputDisabled();
    PopMe();
}

void AskEnableKraxEffects::OnNoClick() {
    Answer(false);
    ShowSecondStep(false);
}

void AskEnableKraxEffects::ShowSecondStep(bool effectsEnabled) {
    Show(frog, effectsEnabled);
    if (auto* first = firstStep.Get()) Engine::Tweens::Fade(first, 0.0f, StepFadeSeconds);
    if (auto* second = secondStep.Get()) Engine::Tweens::Fade(second, 1.0f, StepFadeSeconds);
    if (Engine::Text* hint = secondStepText.Get()) {
        // The hint names the opposite action: with the effects off it offers to enable them.
        const std::string word = TermService::GetTranslation(effectsEnabled ? ScriptTerms::DISABLE_LOWER_CASE
                                                                             : ScriptTerms::ENABLE_LOWER_CASE);
        hint->SetText(TermService::Format("{KRAX_EFFECTS_HINT}", word));
    }
    if (InputDisabledCount() > 0) PopInputDisabled();
}

void AskEnableKraxEffects::OkButtonClick() { PopMe(); }

}  // namespace Shell
