#pragma once
// The shell's one door to adverts, through the portal's ads module
// (SN::Module<AdsModule>()). While an advert plays the game is frozen: all
// audio paused and time scale 0, each pushed once and popped once, so other
// pauses (the application's) unwind in order around it.
//
// Interstitial: shown from inside PreloadingAdsPopup. Once the popup is made:
// pause, time scale 0, the module's interstitial. When it ends (at once when
// the module skips): LastInterstitialAdsShown, unpause, time scale back, the
// caller's onReturnToGame(shown), then the popup's pop, so whatever the
// caller pushes is queued before that pop.
//
// Only one interstitial at a time: one asked for while another is in
// flight, or whose popup the stack refuses, answers false at once and
// leaves LastInterstitialAdsShown as it was. A caller that may ask each
// frame latches its own request.
//
// Rewarded: no popup; pause and time scale 0 around the module's rewarded
// video, then onComplete(ok) with ok true when the reward was earned.
#include <functional>

namespace Shell {

class AdManager {
public:
    using BoolCallback = std::function<void(bool)>;

    static void ShowInterstitial(BoolCallback onReturnToGame);
    static void ShowRewarded(BoolCallback onComplete);
    static bool HasRewardedVideo();
    static bool LastInterstitialAdsShown();
    static bool InterstitialInFlight();

    // Application load: nothing in flight, nothing shown.
    static void ReInitStatic();
};

}  // namespace Shell
