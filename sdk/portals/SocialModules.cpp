/*
 * Decides whether an advert request goes ahead, passes it to the platform, and keeps the player's
 * best score. ShowInterstitial and ShowRewarded apply the call counter and the rewarded switch,
 * then move the callback into a virtual implementation that talks to the SDK's advert facade or to
 * the page's bridge. Requests turned down here are still answered, with false, so the game can
 * carry on. Scores go to one stored preference, created by Init or by the first submission.
 */
#include "sdk/portals/SocialModules.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "sdk/portals/JSAPIBridge.h"
#include "sdk/zentiq/Zentiq.h"

namespace SNLibrary {

SA_JSON_POLYMORPHIC(AdsModule);
SA_JSON_POLYMORPHIC(AdsModuleDefault);
SA_JSON_POLYMORPHIC(AdsModuleMobile);
SA_JSON_POLYMORPHIC(AdsModulePoki);
SA_JSON_POLYMORPHIC(AdsModuleFb);
SA_JSON_POLYMORPHIC(AdsModuleGd);
SA_JSON_POLYMORPHIC(AdsModuleVk);
SA_JSON_POLYMORPHIC(ScoreModule);
SA_JSON_POLYMORPHIC(ScoreModuleGooglePlay);
SA_JSON_POLYMORPHIC(ScoreModuleVkFb);
SA_JSON_POLYMORPHIC(InitializationDataModule);
SA_JSON_POLYMORPHIC(InitializationDataModuleGD);
SA_JSON_POLYMORPHIC(InitializationDataModuleGooglePlay);
SA_JSON_POLYMORPHIC(InitializationDataModuleNewgrounds);
SA_JSON_POLYMORPHIC(InitializeModule);
SA_JSON_POLYMORPHIC(InitializeModuleFb);
SA_JSON_POLYMORPHIC(InitializeModuleVk);

// --- AdsModule ---------------------------------------------------------------------------

void AdsModule::ShowInterstitial(BoolCallback onReturnToGame) {
    // Counted before the test and for skipped calls too, so the first call sees 0.
    ++interstitialCallCounter;
    const int sinceSkipped = interstitialCallCounter - skipFirstNCalls;
    // The zero test must stay ahead of the remainder, which would otherwise divide by zero. With
    // skip 2 and every 3, call 6 has counter 5, and (5 - 2) % 3 is 0, so it shows.
    const bool show = interstitialCallCounter >= skipFirstNCalls &&
                      (showInterstitialEveryNCall == 0 || sinceSkipped % showInterstitialEveryNCall == 0);
    if (show) {
        InterstitialImplementation(std::move(onReturnToGame));
    } else if (onReturnToGame) {
        onReturnToGame(false);
    }
}

void AdsModule::ShowRewarded(BoolCallback onComplete) {
    // Only the switch is tested, not HasRewardedVideo(); an advert that is not ready is left to
    // the implementation to report.
    if (rewardedSupported) {
        RewardedImplementation(std::move(onComplete));
    } else if (onComplete) {
        onComplete(false);
    }
}

// --- AdsModuleMobile ---------------------------------------------------------------------

AdsModuleMobile::AdsModuleMobile() {
    // The base default of 2 would drop every second request; 0 lets each one reach the facade,
    // whose own flag then tells whether an advert was shown.
    showInterstitialEveryNCall = 0;
    skipFirstNCalls = 0;
    rewardedSupported = true;
}

bool AdsModuleMobile::HasRewardedVideo() {
    ZentiqSDK::IZentiqAds* ads = ZentiqSDK::Zentiq::Ads();
    return ads != nullptr && ads->IsRewardedVideoAvailable("");
}

void AdsModuleMobile::InterstitialImplementation(BoolCallback onReturnToGame) {
    ZentiqSDK::IZentiqAds* ads = ZentiqSDK::Zentiq::Ads();
    if (ads == nullptr) {
        if (onReturnToGame) onReturnToGame(false);
        return;
    }
    // The wrapper is passed even when the game gave no callback, so the facade gets a callable
    // object either way.
    ads->ShowInterstitial([onReturnToGame = std::move(onReturnToGame)](bool shown) {
        if (onReturnToGame) onReturnToGame(shown);
    });
}

void AdsModuleMobile::RewardedImplementation(BoolCallback onComplete) {
    ZentiqSDK::IZentiqAds* ads = ZentiqSDK::Zentiq::Ads();
    // The facade either answers through the callback or returns false and
    // never calls it; the shared slot makes sure exactly one answer gets out.
    auto pending = std::make_shared<BoolCallback>(std::move(onComplete));
    const auto answer = [pending](bool complete) {
        // The slot is emptied before the call, so a second answer, even one made from inside the
        // callback, finds nothing to run. A moved-from std::function has an unspecified value,
        // hence the explicit reset.
        BoolCallback callback = std::move(*pending);
        *pending = nullptr;
        if (callback) callback(complete);
    };
    // Copies of answer share one slot, so the false given here has no effect if the facade has
    // already answered.
    if (ads == nullptr || !ads->ShowRewardedVideo(answer, "", "")) answer(false);
}

// --- AdsModulePoki -----------------------------------------------------------------------

AdsModulePoki::AdsModulePoki() {
    showInterstitialEveryNCall = 0;
    skipFirstNCalls = 0;
    rewardedSupported = true;
}

void AdsModulePoki::Init(Callback onComplete) {
    // InitLib comes first; completion is reported as soon as it returns.
    JSAPIBridge::Instance()->InitLib();
    if (onComplete) onComplete();
}

bool AdsModulePoki::HasRewardedVideo() { return JSAPIBridge::Instance()->IsRewardedAdsReady(); }

void AdsModulePoki::InterstitialImplementation(BoolCallback onReturnToGame) {
    // The bridge takes separate callbacks for the two outcomes, and a callback can be moved into
    // only one of them, so both lambdas share it.
    auto shared = std::make_shared<BoolCallback>(std::move(onReturnToGame));
    JSAPIBridge::Instance()->ShowInterstitialAds(
        [shared] {
            if (*shared) (*shared)(true);
        },
        [shared] {
            if (*shared) (*shared)(false);
        });
}

void AdsModulePoki::RewardedImplementation(BoolCallback onComplete) {
    auto shared = std::make_shared<BoolCallback>(std::move(onComplete));
    JSAPIBridge::Instance()->ShowRewardedAds(
        [shared](bool earned) {
            if (*shared) (*shared)(earned);
        },
        [shared] {
            if (*shared) (*shared)(false);
        });
}

// --- ScoreModule -------------------------------------------------------------------------

void ScoreModule::Init(Callback onComplete) {
    myBestScore = std::make_unique<Framework::Utils::PlayerPrefInt>(kBestScoreKey, 0);
    if (onComplete) onComplete();
}

void ScoreModule::SubmitScore(int score) {
    // Covers a submission before Init and one on a copied module, which starts without the
    // preference.
    if (!myBestScore) myBestScore = std::make_unique<Framework::Utils::PlayerPrefInt>(kBestScoreKey, 0);
    // An equal score writes nothing, and as the default is 0, a negative first score is not kept
    // either.
    if (score > myBestScore->Value()) myBestScore->SetValue(score);
}

// Creates nothing, so it gives 0 until Init or SubmitScore has run, even if a higher best is
// already stored.
int ScoreModule::GetBestScore() const { return myBestScore ? myBestScore->Value() : 0; }

void ScoreModuleGooglePlay::SubmitScore(int score) {
    if (HasLeaderboard()) {
        // Logged for every submission, whether or not it beats the best. The tests match this text
        // exactly, tag spelling included.
        Engine::Log::Info(Engine::Format("[ScoreMudle] Submit score. LeaderboardId: {0}, score: {1}", leaderboardId, score));
    }
    ScoreModule::SubmitScore(score);
}

void ScoreModuleGooglePlay::ShowLeaderboard() {
    if (HasLeaderboard()) Engine::Log::Info(Engine::Format("[ScoreMudle] Show leaderboard {0}", leaderboardId));
}

}  // namespace SNLibrary
