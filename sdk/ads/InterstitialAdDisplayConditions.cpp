/*
 * Decides whether an interstitial may be shown now, from the time of the last rewarded video, the
 * time of the last interstitial and the number of games played since. The two On... methods record
 * what was displayed, and AreConditionsMet only reads that state and logs its reasons. The caller
 * must report each display: without OnInterstitialDisplayed the gate goes on applying the rule for
 * the first interstitial. All times come from one unscaled clock, so slowing or pausing the game's
 * time scale doesn't stretch the waits.
 */
#include "sdk/ads/InterstitialAdDisplayConditions.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {

// The parameter order differs from the field order: the games limit comes third and the rewarded
// delay last. Swapping them still compiles, because int and float convert silently. With a
// rewarded delay of 20 the last video is placed at -20, so at time 0 exactly 20 s have passed and
// the pause is over.
InterstitialAdDisplayConditions::InterstitialAdDisplayConditions(float delayInSecondsBeforeFirstInterstitialAdAd,
                                                                 float delayInSecondsBetweenInterstitialAds,
                                                                 int maxGamesBetweenInterstitialAds,
                                                                 float interstitialDelayAfterRewarded)
    : _delayInSecondsBeforeFirstInterstitialAd(delayInSecondsBeforeFirstInterstitialAdAd),
      _delayInSecondsBetweenInterstitialAds(delayInSecondsBetweenInterstitialAds),
      _maxGamesPlayedBetweenInterstitials(maxGamesBetweenInterstitialAds),
      // A fresh gate never waits on the rewarded pause.
      _lastRewardedVideoTime(-interstitialDelayAfterRewarded),
      _interstitialDelayAfterRewarded(interstitialDelayAfterRewarded) {}

float InterstitialAdDisplayConditions::GetTime() { return Engine::Time::UnscaledTime(); }

// Callers format the message before the switch is tested, so the formatting is paid for even with
// logging off.
void InterstitialAdDisplayConditions::DebugLog(const std::string& message, bool prefix) {
    if (!Zentiq::LogEnabled()) return;
    Engine::Log::Info(prefix ? "[AdDisplayConditions]" + message : message);
}

// The rewarded pause comes first and overrides the rest: with a delay of 20, a video at 100 s
// blocks until 120 s, whatever the other counters say. After that, the first interstitial has only
// its own delay to meet, while later ones need either enough time or enough games.
bool InterstitialAdDisplayConditions::AreConditionsMet() const {
    const float t = GetTime();
    const float sinceRewarded = t - _lastRewardedVideoTime;
    if (sinceRewarded < _interstitialDelayAfterRewarded) {
        DebugLog(Engine::Format("Wouldn't show Interstitial because time since last rewarded video : {0}s / {1}s",
                                sinceRewarded, _interstitialDelayAfterRewarded),
                 false);
        return false;
    }
    if (!_firstInterstitialDisplayed) {
        if (t >= _delayInSecondsBeforeFirstInterstitialAd) {
            DebugLog(Engine::Format("Showing first interstitial after {0}s / {1}s", t,
                                    _delayInSecondsBeforeFirstInterstitialAd),
                     true);
            return true;
        }
        DebugLog(Engine::Format("Not showing interstitial (only played {0}s / {1}s before first interstitial).", t,
                                _delayInSecondsBeforeFirstInterstitialAd),
                 true);
        return false;
    }
    const float sinceInterstitial = t - _lastInterstitialTime;
    DebugLog(Engine::Format("Time since last interstitial : {0}s / {1}s", sinceInterstitial,
                            _delayInSecondsBetweenInterstitialAds),
             true);
    DebugLog(Engine::Format("\tTime since last rewarded video : {0}s / {1}s", sinceRewarded,
                            _interstitialDelayAfterRewarded),
             false);
    DebugLog(Engine::Format("\tGames played since last interstitial : {0} / {1}", _gamesPlayedSinceLastInterstitial,
                            _maxGamesPlayedBetweenInterstitials),
             false);
    // Either condition is enough. With limits of 30 s and 2 games and an interstitial at 50 s, the
    // next may come at 80 s, or at 60 s if two games were played.
    if (sinceInterstitial >= _delayInSecondsBetweenInterstitialAds) {
        DebugLog("\tTime since last interstitial is OK to display a new one.", false);
        return true;
    }
    // A limit of 0 makes this test false at once, so the time between interstitials then no longer
    // matters.
    if (_gamesPlayedSinceLastInterstitial < _maxGamesPlayedBetweenInterstitials) {
        DebugLog("\tConditions are not met, not showing an interstitial.", false);
        return false;
    }
    DebugLog("\tGames played since last interstitial is OK to display a new one.", false);
    return true;
}

// Starts both waits again and ends the first-interstitial rule for the rest of this object's life,
// since nothing here clears the flag.
void InterstitialAdDisplayConditions::OnInterstitialDisplayed() {
    _firstInterstitialDisplayed = true;
    _gamesPlayedSinceLastInterstitial = 0;
    _lastInterstitialTime = GetTime();
}

// The result is ignored: a video closed without its reward delays the next interstitial just as a
// completed one does. A later video restarts the pause and doesn't add to it.
void InterstitialAdDisplayConditions::OnRewardedVideoDisplayed(bool /*completed*/) {
    DebugLog(Engine::Format("Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by {0}...",
                            _interstitialDelayAfterRewarded),
             true);
    _lastRewardedVideoTime = GetTime();
}

}  // namespace ZentiqSDK
