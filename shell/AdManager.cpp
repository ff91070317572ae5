/*
 * Plays interstitial and rewarded adverts with the game frozen around them, and reports each
 * result to the caller. Both paths call Freeze, hand the ads module a completion wrapped in Once,
 * and undo the freeze in that completion, or answer false themselves when there is no module.
 * Interstitials also go through PreloadingAdsPopup and share one State, whose in-flight flag turns
 * away overlapping requests.
 */
#include "shell/AdManager.h"

#include <exception>
#include <memory>
#include <utility>

#include "audio_montage/audio/AudioPlayer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/utils/TimeUtils.h"
#include "sdk/portals/SocialModules.h"
#include "shell/PreloadingAdsPopup.h"

namespace Shell {

namespace {

constexpr Engine::LogTag kLog{"[AdManager] "};

struct State {
    bool lastInterstitialAdsShown = false;
    bool interstitialInFlight = false;
};

State& S() {
    static State state;
    return state;
}

void Freeze() {
    if (auto* audio = Framework::Audio::AudioPlayer::Get()) audio->PushPaused(true);
    Framework::Utils::TimeUtils::PushTimeScale(0.0f);
}

void Unfreeze() {
    if (auto* audio = Framework::Audio::AudioPlayer::Get()) audio->PopPaused();
    Framework::Utils::TimeUtils::PopTimeScale();
}

// A module may answer twice (or once at once and again later): only the
// first answer counts.
AdManager::BoolCallback Once(AdManager::BoolCallback callback) {
    // Held by shared_ptr because std::function can be copied: all copies must see the same done
    // flag and the same pending callback.
    auto pending = std::make_shared<AdManager::BoolCallback>(std::move(callback));
    auto done = std::make_shared<bool>(false);
    return [pending, done](bool result) {
        if (*done) return;
        *done = true;
        // Moved out before the call, so the callback's captures are released when this answer
        // ends, even if the module keeps its copy.
        AdManager::BoolCallback call = std::move(*pending);
        *pending = nullptr;
        if (call) call(result);
    };
}

}  // namespace

void AdManager::ShowInterstitial(BoolCallback onReturnToGame) {
    State& s = S();
    if (s.interstitialInFlight) {
        if (onReturnToGame) onReturnToGame(false);
        return;
    }
    // Set before the popup is requested, so a request made during ShowTyped is already refused.
    s.interstitialInFlight = true;
    // Shared because two paths may need it: the popup's completion and the failure branch below.
    auto caller = std::make_shared<BoolCallback>(std::move(onReturnToGame));
    bool pushed = false;
    try {
        pushed = PreloadingAdsPopup::BuildStateData()->ShowTyped(
            [caller](const Framework::States::GameStateInfo<PreloadingAdsPopup>& info) {
                Engine::Ref<PreloadingAdsPopup> popup(info.State());
                Freeze();
                BoolCallback completion = Once([caller, popup](bool shown) {
                    S().lastInterstitialAdsShown = shown;
                    Unfreeze();
                    if (*caller) (*caller)(shown);
                    if (PreloadingAdsPopup* p = popup.Get()) p->OnAdClosed();
                    // Cleared last: an interstitial requested from inside the caller's callback is
                    // still refused with false.
                    S().interstitialInFlight = false;
                });
                if (auto* ads = SNLibrary::SN::Module<SNLibrary::AdsModule>()) {
                    ads->ShowInterstitial(std::move(completion));
                } else {
                    completion(false);
                }
            });
    } catch (const std::exception& e) {
        // No popup in the states list: no advert, and the next request may try again.
        kLog.Error(Engine::Format("The interstitial's popup cannot be shown: {0}", e.what()));
    }
    // Also reached after the catch, since a throw leaves pushed false. LastInterstitialAdsShown is
    // not touched here.
    if (!pushed) {
        s.interstitialInFlight = false;
        if (*caller) (*caller)(false);
    }
}

void AdManager::ShowRewarded(BoolCallback onComplete) {
    Freeze();
    // Time and audio are restored before the caller hears the result, so its code runs in an
    // unfrozen game.
    BoolCallback completion = Once([onComplete = std::move(onComplete)](bool ok) {
        Unfreeze();
        if (onComplete) onComplete(ok);
    });
    if (auto* ads = SNLibrary::SN::Module<SNLibrary::AdsModule>()) {
        ads->ShowRewarded(std::move(completion));
    } else {
        completion(false);
    }
}

bool AdManager::HasRewardedVideo() {
    auto* ads = SNLibrary::SN::Module<SNLibrary::AdsModule>();
    return ads != nullptr && ads->HasRewardedVideo();
}

bool AdManager::LastInterstitialAdsShown() { return S().lastInterstitialAdsShown; }

bool AdManager::InterstitialInFlight() { return S().interstitialInFlight; }

void AdManager::ReInitStatic() { S() = State{}; }

}  // namespace Shell
