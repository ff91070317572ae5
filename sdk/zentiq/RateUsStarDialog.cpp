/*
 * Turns star clicks into a rating and ends either at the store page or with a plain close. Awake
 * binds the buttons, ActivateStars records and draws a choice, and both confirming and cancelling
 * end in Close, which runs onClosed once.
 */
#include "sdk/zentiq/RateUsStarDialog.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/zentiq/RatePrompt.h"

namespace ZentiqSDK {

void RateUsStar::SetState(bool active) {
    if (Engine::Image* i = image.Get()) i->SetSprite(active ? activeSprite.Get() : disabledSprite.Get());
}

void RateUsStarDialog::Awake() {
    _stars = {star1, star2, star3, star4, star5};
    for (int n = 1; n <= kStarCount; ++n) {
        RateUsStar* star = _stars[static_cast<std::size_t>(n - 1)].Get();
        // A dialog with fewer stars wired up still works; a missing one is skipped here and in
        // ActivateStars.
        if (star == nullptr || !star->button) continue;
        star->button->onClick.Add(Engine::Delegate::Of(this, [this, n] { OnStarClick(n); }, n));
    }
    if (Engine::Button* confirm = rateUsTextButton.Get()) {
        confirm->onClick.Add(Engine::Delegate::Of<&RateUsStarDialog::OnConfirmClick>(this));
        confirm->SetInteractable(false);
    }
    if (Engine::Button* close = closeButton.Get()) close->onClick.Add(Engine::Delegate::Of<&RateUsStarDialog::OnCloseClick>(this));
    if (Engine::Text* text = rateUsText.Get()) text->SetColor(innactiveRateButtonColor);
}

void RateUsStarDialog::OnStarClick(int n) {
    // A first click on 5 goes straight to the store. A click on 2 clears the flag, so a later 5
    // only lights the stars and waits for confirm.
    if (n >= kStoreRating && _canConfirmImmediate) {
        ActivateStars(n);
        ConfirmImmediate();
        return;
    }
    ActivateStars(n);
}

void RateUsStarDialog::ActivateStars(int n) {
    _canConfirmImmediate = false;
    _starsRate = n;
    if (Engine::Text* text = rateUsText.Get()) text->SetColor(activeRateButtonColor);
    if (Engine::Button* confirm = rateUsTextButton.Get()) confirm->SetInteractable(true);
    const int active = std::min(n, kStarCount);
    // With n = 3, indexes 0 to 2 are lit and 3 and 4 are dimmed.
    for (int i = 0; i < static_cast<int>(_stars.size()); ++i) {
        if (RateUsStar* star = _stars[static_cast<std::size_t>(i)].Get()) star->SetState(i < active);
    }
}

void RateUsStarDialog::OnConfirmClick() {
    if (_starsRate < kStoreRating) {
        Close();
    } else {
        ConfirmImmediate();
    }
}

void RateUsStarDialog::ConfirmImmediate() {
    RatePrompt::Shared().GoToStore();
    Close();
}

void RateUsStarDialog::Close() {
    if (_closed) return;
    _closed = true;
    Engine::Destroy(GetSceneObject());
    // Moved out first, so the callback runs from a local and not from a member of the object being
    // destroyed.
    std::function<void()> callback = std::move(onClosed);
    onClosed = nullptr;
    if (callback) callback();
}

}  // namespace ZentiqSDK
