/*
 * Settles in Initialize whether a revive costs an advert, then lets one choice through. Both click
 * handlers test the same two flags: _advertRunning blocks them until the advert answers, and
 * _chosen blocks them once Revive or Close has run.
 */
#include "shell/RevivePopup.h"

#include "engine/core/Delegate.h"
#include "shell/AdManager.h"
#include "shell/GameOverMenu.h"
#include "shell/GameplayState.h"
#include "shell/terms/ScriptLocalization.h"

namespace Shell {

void RevivePopup::OnPreInit() {
    if (Engine::Button* b = watchButton.Get()) b->onClick.Add(Engine::Delegate::Of<&RevivePopup::OnWatchClick>(this));
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(Engine::Delegate::Of<&RevivePopup::OnCloseClick>(this));
}

void RevivePopup::OnInit() {
    // A flag left true would make both buttons dead, so both are cleared before the popup is used.
    _advertRunning = false;
    _chosen = false;
}

void RevivePopup::Initialize() {
    const std::shared_ptr<StateInputData>& data = ShellStateMembers<RevivePopup, RevivePopupData>::InputData();
    // The result is stored, so a click follows what the popup displays even if a video becomes
    // ready afterwards.
    _canShowAds = data != nullptr && data->promptWatchAds && AdManager::HasRewardedVideo();
    if (Engine::Text* title = titleText.Get()) title->SetText(ScriptLocalization::REVIVE_TITLE());
    if (Engine::Text* desc = descText.Get()) {
        desc->GetSceneObject()->SetActive(_canShowAds);
        if (_canShowAds) desc->SetText(ScriptLocalization::REVIVE_DESCRIPTION());
    }
    if (Engine::SceneObject* icon = reviveBtnIcon.Get()) icon->SetActive(_canShowAds);
}

void RevivePopup::OnWatchClick() {
    if (_advertRunning || _chosen) return;
    if (!_canShowAds) {
        Revive();
        return;
    }
    _advertRunning = true;
    // The popup may be gone before the advert answers; the Ref then gives null and the answer is
    // dropped.
    Engine::Ref<RevivePopup> self(this);
    AdManager::ShowRewarded([self](bool ok) {
        RevivePopup* popup = self.Get();
        if (popup == nullptr) return;
        popup->_advertRunning = false;
        if (ok) {
            popup->Revive();
        } else {
            popup->Close();
        }
    });
}

void RevivePopup::OnCloseClick() {
    if (_advertRunning || _chosen) return;
    Close();
}

void RevivePopup::Revive() {
    _chosen = true;
    GameplayState::PlayGame(Arena::PlayerSnakeStartMode::Revive);
}

void RevivePopup::Close() {
    _chosen = true;
    GameOverMenu::BuildStateData()->Show();
}

}  // namespace Shell
