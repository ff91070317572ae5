// The interstitial gate on its own, on the test clock.
#include "sdk/ads/InterstitialAdDisplayConditions.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"
#include "engine/time/Time.h"

namespace ZentiqSDK {
namespace {

class DisplayConditionsTest : public Engine::Testing::EngineFixture {
protected:
    // The clock moves in steps of at most 0.1 s, and the last one is cut to what is left, so it
    // lands on t instead of running past it: from 29.95 to 30.0 is one step of 0.05. The 1e-6
    // margin ends the loop when rounding to float leaves the clock a hair short.
    void StepTo(double t) {
        while (Engine::Time::UnscaledTimeAsDouble() + 1e-6 < t) {
            const double left = t - Engine::Time::UnscaledTimeAsDouble();
            Step(1, left < 0.1 ? static_cast<float>(left) : 0.1f);
        }
    }
};

TEST_F(DisplayConditionsTest, TheDefaultGateOpensThirtySecondsAfterStart) {
    const InterstitialAdDisplayConditions gate(30.0f, 30.0f, 3, 15.0f);
    StepTo(29.0);
    EXPECT_FALSE(gate.AreConditionsMet());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                        "[AdDisplayConditions]Not showing interstitial (only played 29s / 30s before first interstitial)."));
    StepTo(30.0);
    EXPECT_TRUE(gate.AreConditionsMet());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[AdDisplayConditions]Showing first interstitial after 30s / 30s"));
}

TEST_F(DisplayConditionsTest, TheTimeBetweenOrTheGameCountAllowsTheNextOne) {
    // The constructor takes the game count third and the rewarded pause last.
    InterstitialAdDisplayConditions gate(10.0f, 30.0f, 2, 20.0f);
    // Starting at minus the pause means that at clock 0 the elapsed time is already 0 - (-20) = 20
    // s, the full pause.
    EXPECT_FLOAT_EQ(gate.LastRewardedVideoTime(), -20.0f) << "a fresh gate never waits on the rewarded pause";
    StepTo(100.0);
    ASSERT_TRUE(gate.AreConditionsMet());
    gate.OnInterstitialDisplayed();
    EXPECT_TRUE(gate.FirstInterstitialDisplayed());

    // Ten seconds after the show at 100, with one game counted, neither the 30 s nor the 2 games
    // are reached.
    StepTo(110.0);
    gate.OnGamePlayed();
    EXPECT_FALSE(gate.AreConditionsMet()) << "10 s and 1 game";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "\tConditions are not met, not showing an interstitial."));
    gate.OnGamePlayed();
    EXPECT_TRUE(gate.AreConditionsMet()) << "2 games";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "\tGames played since last interstitial : 2 / 2"));

    gate.OnInterstitialDisplayed();  // at 110: the count starts again
    EXPECT_EQ(gate.GamesPlayedSinceLastInterstitial(), 0);
    // The show at 110 restarted the time as well, so 140 is exactly 30 s later and the time alone
    // opens the gate.
    StepTo(140.0);
    EXPECT_TRUE(gate.AreConditionsMet()) << "30 s, no game";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "\tTime since last interstitial is OK to display a new one."));
}

TEST_F(DisplayConditionsTest, ARewardedAdvertPausesInterstitialsWhateverElseAllows) {
    // Zero delays and a zero game count leave the 20 s pause as the only thing that can refuse.
    InterstitialAdDisplayConditions gate(0.0f, 0.0f, 0, 20.0f);
    StepTo(200.0);
    gate.OnRewardedVideoDisplayed(false);  // also when it was not rewarded
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info,
                        "[AdDisplayConditions]Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by 20..."));
    // The pause runs from the rewarded show at 200: 19.5 s is still too early, while exactly 20 s
    // at 220 is enough. No interstitial has been shown here, so the pause also holds back the
    // first one.
    StepTo(219.5);
    EXPECT_FALSE(gate.AreConditionsMet());
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info,
                                  "Wouldn't show Interstitial because time since last rewarded video : 19.5s / 20s"));
    StepTo(220.0);
    EXPECT_TRUE(gate.AreConditionsMet());
}

}  // namespace
}  // namespace ZentiqSDK
