// The AdMob units over the ad network stand-in: the late rewarded close, the
// verification data, the analytics events and timers, and events that come
// from the platform's own thread.
#include "sdk/ads/AdMobAds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/MainThread.h"
#include "sdk/ads/AdsTestFixture.h"

namespace ZentiqSDK::Testing {
namespace {

using StandIns::ParseLoadStep;
using StandIns::ParseShowStep;

// Adds two helpers to the advert fixture: one finds where event lines stand in a recorded list,
// the other plays a whole rewarded show and returns its answer.
class AdMobUnitsTest : public AdsFixture {
protected:
    bool Has(const std::vector<std::string>& lines, const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Positions of the lines in order; -1 for a missing one.
    std::vector<long> Order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) const {
        std::vector<long> at;
        for (const auto& w : wanted) {
            // Takes the first match, so for an event that occurs twice the earlier position is
            // returned.
            auto it = std::find(lines.begin(), lines.end(), w);
            at.push_back(it == lines.end() ? -1 : static_cast<long>(it - lines.begin()));
        }
        return at;
    }
    // Waits for an advert, scripts how its show will go, shows it and returns what the callback
    // was told. An empty result means that no answer came.
    std::optional<bool> ShowRewarded(ZentiqAdvert& ads, const std::string& show, const std::string& customData = "",
                                     const std::string& id = "") {
        EXPECT_TRUE(StepUntil([&] { return ads.IsRewardedVideoAvailable(id); }, 400, kStep));
        // An empty id stands for the main unit and any other id for the additional one. The step
        // is queued before the show that will use it.
        network->Script(id.empty() ? "rewarded-1" : "rewarded-2").shows.push_back(*ParseShowStep(show));
        std::optional<bool> answer;
        int calls = 0;
        EXPECT_TRUE(ads.ShowRewardedVideo(
            [&](bool ok) {
                answer = ok;
                ++calls;
            },
            id, customData));
        // The callback writes to locals by reference, so the show must be over before this
        // function returns; the time also shows up a second answer.
        StepFor(8.0);
        EXPECT_EQ(calls, 1);
        return answer;
    }
};

// The close is held back for kCloseDelayFrames, which is 2: a reward one frame after it still
// counts, one six frames after it does not.
TEST_F(AdMobUnitsTest, ARewardWithinTwoFramesOfTheCloseStillCounts) {
    ZentiqAdvert& ads = StartSdk();
    EXPECT_EQ(ShowRewarded(ads, "reward-after-close(1)"), std::optional<bool>(true));
    EXPECT_EQ(ShowRewarded(ads, "reward-after-close(6)"), std::optional<bool>(false)) << "too late for this show";
    EXPECT_EQ(ShowRewarded(ads, "complete+reward"), std::optional<bool>(true)) << "the late reward is not carried over";
}

TEST_F(AdMobUnitsTest, TheVerificationDataPassesUnchangedAndIsNeverLogged) {
    ZentiqAdvert& ads = StartSdk();
    // Non-ASCII bytes, quotes, a space and an ampersand make any escaping or re-encoding on the
    // way visible.
    const std::string data = "user=42&token=s3cr3t-\xC3\xA9 \"quoted\"";
    EXPECT_EQ(ShowRewarded(ads, "complete+reward"), std::optional<bool>(true));
    // This show has to come first: once data has been set, the absence of options could no longer
    // be seen.
    EXPECT_EQ(network->LastCustomData("rewarded-1"), std::nullopt) << "empty data sets no options";
    EXPECT_EQ(ShowRewarded(ads, "complete+reward", data), std::optional<bool>(true));
    EXPECT_EQ(network->LastCustomData("rewarded-1"), std::optional<std::string>(data));
    EXPECT_EQ(CountContaining("s3cr3t"), 0u);
    // The additional unit by its call id.
    EXPECT_EQ(ShowRewarded(ads, "complete+reward", data, "double"), std::optional<bool>(true));
    EXPECT_EQ(network->LastCustomData("rewarded-2"), std::optional<std::string>(data));
    EXPECT_EQ(CountContaining("s3cr3t"), 0u);
}

TEST_F(AdMobUnitsTest, AdvertEventsTimersAndRevenueOfARewardedShow) {
    ZentiqAdvert& ads = StartSdk();
    // No show is running yet, but the pause and resume still reach the timers, which is why they
    // head the expected list.
    ads.OnAppPauseChanged(true);
    ads.OnAppPauseChanged(false);
    EXPECT_EQ(ShowRewarded(ads, "complete+reward"), std::optional<bool>(true));
    // The reward comes before the show event, because that event waits for the delayed close.
    const std::vector<long> at =
        Order(seen.adEvents, {"Loaded RewardedVideo rewarded-1", "RewardReceived RewardedVideo rewarded-1",
                              "Show RewardedVideo rewarded-1"});
    EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << "the show event is sent at the close";
    EXPECT_EQ(seen.timers, (std::vector<std::string>{"pause rewarded-1", "resume rewarded-1", "start rewarded-1",
                                                     "stop rewarded-1"}));
    // The amount is in micros, so 12500 is 0.0125 dollars.
    EXPECT_EQ(seen.revenue, std::vector<std::string>{"rewarded-1 12500 USD"});
    EXPECT_EQ(network->PaidEvents(), 1);
}

TEST_F(AdMobUnitsTest, AnInterstitialsPaidEventIsItsClickAndItsRevenue) {
    ZentiqAdvert& ads = StartSdk();
    std::vector<bool> answers;
    ads.ForceShowInterstitial([&](bool ok) { answers.push_back(ok); });
    StepFor(8.0);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Here the show event precedes the click: the first is sent at the opening, the second at the
    // paid event.
    const std::vector<long> at =
        Order(seen.adEvents, {"Loaded Interstitial inter-1", "Show Interstitial inter-1", "Clicked Interstitial inter-1"});
    EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << "the show event is sent at the open";
    EXPECT_EQ(seen.revenue, std::vector<std::string>{"inter-1 12500 USD"});
    EXPECT_TRUE(ads.DisplayConditions().FirstInterstitialDisplayed()) << "the gate hears the close";
}

TEST_F(AdMobUnitsTest, LoadFailuresCarryTheirErrorKind) {
    AllowErrors();
    // Scripted before the SDK starts, because the rewarded unit begins loading as soon as it is
    // made. Each attempt uses the next step, so seeing all three kinds also shows that the unit
    // retries by itself.
    network->Script("rewarded-1").loads = {*ParseLoadStep("no-fill"), *ParseLoadStep("error 2"), *ParseLoadStep("error 1")};
    network->Script("banner-1").loads = {*ParseLoadStep("error 0")};
    ZentiqAdvert& ads = StartSdk(false);
    StepFor(10.0);
    EXPECT_TRUE(Has(seen.adEvents, "FailedShow RewardedVideo rewarded-1 NoFill"));
    EXPECT_TRUE(Has(seen.adEvents, "FailedShow RewardedVideo rewarded-1 Offline"));
    EXPECT_TRUE(Has(seen.adEvents, "FailedShow RewardedVideo rewarded-1 InvalidRequest"));
    // A banner that fails to load is dropped; the next show makes a new one.
    ads.ShowBanner(BannerAdPosition::Bottom, nullptr);
    StepFor(2.0);
    // The banner's failure event carries no error kind, unlike the rewarded ones above.
    EXPECT_TRUE(Has(seen.adEvents, "FailedShow Banner banner-1"));
    EXPECT_EQ(network->BannerStrip("banner-1"), nullptr);
    ads.HideBanner();
    ads.ShowBanner(BannerAdPosition::Bottom, nullptr);
    StepFor(2.0);
    // One load for the view that failed and one for its replacement; a banner loads only when a
    // show makes a view.
    EXPECT_EQ(network->Loads("banner-1"), 2);
    EXPECT_NE(network->BannerStrip("banner-1"), nullptr);
}

// The platform's own thread: every handler but the rewarded open reaches the units on the main thread.
class AdMobUnitsThreadTest : public AdMobUnitsTest {
protected:
    void SetUp() override {
        AdMobUnitsTest::SetUp();
        // Set after the base SetUp and before a test starts the SDK, so that the loads already run
        // in this mode.
        network->SetDeterministic(false);
    }
};

TEST_F(AdMobUnitsThreadTest, EventsFromTheWorkerReachTheMainThread) {
    ZentiqAdvert& ads = StartSdk();
    std::vector<bool> answers;
    bool onMain = false;
    ASSERT_TRUE(ads.ShowRewardedVideo(
        [&](bool ok) {
            answers.push_back(ok);
            // Recorded inside the callback, since a check made afterwards would say nothing about
            // the thread it ran on.
            onMain = Engine::MainThread::IsMainThread();
        },
        "", ""));
    // The worker delivers events in its own time, so the test waits for the answer instead of
    // stepping a fixed span.
    ASSERT_TRUE(Await([&] { return !answers.empty(); }));
    EXPECT_TRUE(Await([&] { return ads.IsRewardedVideoAvailable(""); })) << "reloaded";
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace ZentiqSDK::Testing
