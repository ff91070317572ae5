/*
 * Formats the question and turns either click into a pop that carries a Return, so the state below
 * learns the answer when it resumes. Neither click touches the advert itself.
 */
#include "shell/RewardedConfirmationPopup.h"

#include "engine/core/Delegate.h"
#include "shell/terms/TermService.h"

namespace Shell {

void RewardedConfirmationPopup::InitPopup(const std::string& text, int numWatchedTimes, int numTargetTimes) {
    if (Engine::Text* label = message.Get()) label->SetText(TermService::Format(text, numWatchedTimes, numTargetTimes));
}

void RewardedConfirmationPopup::OnPreInit() {
    if (Engine::Button* b = watchButton.Get()) b->onClick.Add(Engine::Delegate::Of<&RewardedConfirmationPopup::OnWatchClick>(this));
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(Engine::Delegate::Of<&RewardedConfirmationPopup::OnCloseClick>(this));
}

// The pop takes the data with it: true here, false from the close button.
void RewardedConfirmationPopup::OnWatchClick() { PopMe(std::make_shared<Return>(true)); }

void RewardedConfirmationPopup::OnCloseClick() { PopMe(std::make_shared<Return>(false)); }

}  // namespace Shell
