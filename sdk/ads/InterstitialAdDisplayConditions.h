#pragma once
// The gate for interstitials: a delay after the application's start before
// the first one, then either a time between interstitials or a count of
// played games, and always a pause after every rewarded advert. Times are the
// engine's unscaled seconds since start.
#include <string>

namespace ZentiqSDK {

class InterstitialAdDisplayConditions {
public:
    // Note the order: the game count third, the rewarded pause last (the
    // settings record keeps them the other way round).
    InterstitialAdDisplayConditions(float delayInSecondsBeforeFirstInterstitialAdAd,
                                    float delayInSecondsBetweenInterstitialAds, int maxGamesBetweenInterstitialAds,
                                    float interstitialDelayAfterRewarded);

    bool AreConditionsMet() const;
    // A shown interstitial completed.
    void OnInterstitialDisplayed();
    // A rewarded show ended, whatever its outcome.
    void OnRewardedVideoDisplayed(bool completed);
    void OnGamePlayed() { ++_gamesPlayedSinceLastInterstitial; }
    static float GetTime();

    int GamesPlayedSinceLastInterstitial() const { return _gamesPlayedSinceLastInterstitial; }
    bool FirstInterstitialDisplayed() const { return _firstInterstitialDisplayed; }
    float LastInterstitialTime() const { return _lastInterstitialTime; }
    float LastRewardedVideoTime() const { return _lastRewardedVideoTime; }

private:
    static void DebugLog(const std::string& message, bool prefix);

    float _delayInSecondsBeforeFirstInterstitialAd;
    float _delayInSecondsBetweenInterstitialAds;
    int _maxGamesPlayedBetweenInterstitials;
    bool _firstInterstitialDisplayed = false;
    int _gamesPlayedSinceLastInterstitial = 0;
    float _lastInterstitialTime = 0.0f;
    float _lastRewardedVideoTime;
    float _interstitialDelayAfterRewarded;
};

}  // namespace ZentiqSDK
