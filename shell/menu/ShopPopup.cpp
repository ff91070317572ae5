/*
 * Pays horns for a watched advert and then holds the button back for a while. Nothing counts down:
 * every update works out the time left from the moment stored in the profile, so the wait carries
 * on across closing the popup or restarting the game. A click checks that same time, then hands
 * RewardGate one callback for the start of the advert and one for its end; the second pays, saves
 * and unlocks input.
 */
#include "shell/menu/ShopPopup.h"

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/TimeUtils.h"
#include "shell/RewardGate.h"
#include "shell/menu/ButtonsCallbacks.h"
#include "shell/profile/PlayerData.h"
#include "shell/terms/ScriptLocalization.h"
#include "shell/terms/TermService.h"

namespace Shell {

namespace {
constexpr Engine::LogTag kTag{"[ShopPopup] "};
using Framework::Utils::TimeUtils;
}  // namespace

std::shared_ptr<ShopPopup::StateInputData> ShopPopup::BuildStateData(Framework::States::InputDataPtr previousState) {
    auto data = std::make_shared<StateInputData>();
    data->previousState = std::move(previousState);
    return data;
}

// 3725 seconds give "62m 05s": 62 minutes are 3720 seconds and 5 are left. A float holds whole
// seconds exactly up to 16777216.
std::string ShopPopup::TimerText(std::int64_t remainingSeconds) {
    return TimeUtils::FormatTimeHMS(static_cast<float>(remainingSeconds), "s", "m", "h", true, true, false, false, true);
}

// Looked up on first use and again whenever the reference is empty. The result can still be null.
PlayerData* ShopPopup::Profile() {
    if (_playerData.Get() == nullptr) _playerData = Engine::Ref<PlayerData>(::ServiceLocator::ResolveAny<PlayerData>());
    return _playerData.Get();
}

std::int64_t ShopPopup::RemainingSeconds() {
    PlayerData* profile = Profile();
    if (profile == nullptr) return 0;
    // With the last advert at 1000 and a delay of 600, at 1005 the result is 595. A new profile
    // has 0 stored, which gives a large negative number and so no wait.
    return profile->Data().lastFreeHornsWatchedAdsTime + _frreeCoinsDelay - TimeUtils::GetTotalSecondsNow();
}

void ShopPopup::OnPreInit() {
    if (FreeCoinsButton* free = freeCoinsButton.Get()) {
        if (Engine::Button* b = free->button.Get()) b->onClick.Add(Engine::Delegate::Of<&ShopPopup::OnFreeCoinsClick>(this));
    }
    if (Engine::Button* b = closeButton.Get()) b->onClick.Add(Engine::Delegate::Of<&ShopPopup::OnCloseClick>(this));
}

void ShopPopup::OnInit() {
    FreeCoinsButton* free = freeCoinsButton.Get();
    if (free != nullptr && free->numHornsText.Get() != nullptr) {
        free->numHornsText->SetText(TermService::Format(ScriptLocalization::PLUS_N_HORNS(), _freeCoinsReward));
    }
    // Sets the button right at once, before the first Update.
    Refresh();
}

void ShopPopup::Update() { Refresh(); }

void ShopPopup::Refresh() {
    FreeCoinsButton* free = freeCoinsButton.Get();
    if (free == nullptr) return;
    const std::int64_t remaining = RemainingSeconds();
    if (remaining <= 0) {
        free->SetActive(true);
        return;
    }
    free->SetActive(false);
    if (Engine::Text* timer = free->timerText.Get()) timer->SetText(TimerText(remaining));
}

void ShopPopup::OnFreeCoinsClick() {
    // The button is off while an advert runs or the cool-down lasts; a click
    // that comes anyway (a queued one) gets nothing.
    if (_advertRunning || RemainingSeconds() > 0) return;
    PlayerData* profile = Profile();
    if (profile == nullptr) {
        kTag.Error("no profile: no free horns");
        return;
    }
    // The answer can come after the popup is gone, so the end callback holds references it can
    // test and its own copy of the reward.
    Engine::Ref<ShopPopup> self(this);
    Engine::Ref<PlayerData> owner(profile);
    const int reward = _freeCoinsReward;
    RewardGate::ShowRewarded(
        InternetCheck::None,
        [this] {
            // The flag and the input lock are set together here and undone together at the end,
            // which keeps pushes and pops matched.
            _advertRunning = true;
            PushInputDisabled();
        },
        [self, owner, reward](bool ok) {
            // Paid and saved first, even when the popup is gone by now.
            if (PlayerData* p = owner.Get()) {
                if (ok) {
                    // The wait starts when the advert ends, not at the click.
                    p->Data().lastFreeHornsWatchedAdsTime = TimeUtils::GetTotalSecondsNow();
                    p->Data().AddHorns(reward);
                }
                p->Save();
            }
            // Without the flag set there was no push, so there is nothing to pop.
            if (ShopPopup* shop = self.Get(); shop != nullptr && shop->_advertRunning) {
                shop->_advertRunning = false;
                shop->PopInputDisabled();
                shop->Refresh();
            }
        });
}

void ShopPopup::OnCloseClick() {
    const std::shared_ptr<StateInputData>& data = InputData();
    if (data != nullptr && data->previousState != nullptr) {
        data->previousState->Show(nullptr, nullptr);
        // Leaves here so the main menu is not shown on top of the opener.
        return;
    }
    kTag.Error("opened without the opener's input data; the main menu shows instead");
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) screens->ShowMainMenu();
}

}  // namespace Shell
