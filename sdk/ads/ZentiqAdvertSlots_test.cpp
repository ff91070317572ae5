// The facade's slots with test units: which unit a call id picks, the
// refusal texts, the gate's replacement, and the banner height rule.
#include <gtest/gtest.h>

#include "sdk/ads/AdsTestFixture.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/analytics/ZentiqAnalytics.h"

namespace ZentiqSDK::Testing {
namespace {

// Kept outside the unit, because the facade deletes units it replaces; the counts must still be
// readable afterwards. Changing a flag takes effect at once, without making a new unit.
struct TestUnitState {
    bool loaded = true;
    bool ready = true;
    int shows = 0;
    int destroyed = 0;
};

// Show only counts and raises neither list, so in these tests an answer to the caller can only
// come from a refusal.
class TestInterstitial final : public IInterstitialAd {
public:
    explicit TestInterstitial(TestUnitState* s) : _s(s) {}
    AdCallback<>& OnComplete() override { return _complete; }
    AdCallback<const std::string&>& OnAdFailed() override { return _failed; }
    bool IsLoaded() const override { return _s->loaded; }
    bool IsReady() const override { return _s->ready; }
    void Destroy() override { ++_s->destroyed; }
    void Show() override { ++_s->shows; }

private:
    TestUnitState* _s;
    AdCallback<> _complete;
    AdCallback<const std::string&> _failed;
};

// Remembers the unit id it was made with, so a test can tell which settings record filled a slot.
class TestRewarded final : public IRewardedAd {
public:
    TestRewarded(TestUnitState* s, std::string unit) : _s(s), unit(std::move(unit)) {}
    AdCallback<bool>& OnComplete() override { return _complete; }
    void Destroy() override { ++_s->destroyed; }
    bool IsLoaded() const override { return _s->loaded; }
    bool IsReady() const override { return _s->ready; }
    void Show(const std::string&) override { ++_s->shows; }
    void OnAppPauseChanged(bool) override {}
    TestUnitState* _s;
    std::string unit;
    AdCallback<bool> _complete;
};

class ZentiqAdvertSlotsTest : public AdsFixture {
protected:
    // No banner maker is set, so the banner slot stays empty.
    ZentiqAdvert Make() {
        AdUnitMakers makers;
        makers.interstitial = [this](MediationType, const std::string&) {
            return std::make_unique<TestInterstitial>(&interstitial);
        };
        makers.rewarded = [this](MediationType, const std::string& unit) -> std::unique_ptr<IRewardedAd> {
            made.push_back(unit);
            // The default slot's unit reports to its own state, while all other rewarded units
            // share one, so extra's counts are sums over the additional units.
            return std::make_unique<TestRewarded>(unit == "rewarded-1" ? &rewarded : &extra, unit);
        };
        // The facade is built directly in the caller's variable. It can be neither copied nor
        // moved, and its handle stores its own address, so it has to stay where it was built.
        return ZentiqAdvert(std::move(makers));
    }
    void SetUp() override {
        AdsFixture::SetUp();
        StartSdk(false);
    }
    // The facade in each test is a local, so it is gone before these members, and the units'
    // pointers to them stay valid.
    TestUnitState interstitial, rewarded, extra;
    std::vector<std::string> made;
};

TEST_F(ZentiqAdvertSlotsTest, RefusalsSayWhyAndRewardedCallersGetNoCallback) {
    ZentiqAdvert ads = Make();
    bool called = false;
    // Nothing has filled the slots before Init, so both kinds of request are refused for want of a
    // unit.
    EXPECT_FALSE(ads.ShowRewardedVideo([&](bool) { called = true; }, "", ""));
    EXPECT_EQ(CountContaining("[ZentiqAdvert] ") > 0 && CountContaining(": No registered rewarded video ad unit.") == 1, true);
    std::vector<bool> answers;
    ads.ForceShowInterstitial([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(CountContaining(": No registered interstitial ad unit."), 1u);

    ads.Init(MediationType::AdMob);
    interstitial.loaded = false;
    ads.ForceShowInterstitial([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(CountContaining(": Interstitial ad is not loaded yet"), 1u);
    interstitial.loaded = true;
    interstitial.ready = false;
    ads.ForceShowInterstitial([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(CountContaining(": Interstitial ad is not ready yet"), 1u);
    // One false for each refusal: no unit, not loaded, not ready. An interstitial caller is
    // answered through the callback, a rewarded caller only through the return value.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(interstitial.shows, 0);

    rewarded.loaded = false;
    EXPECT_FALSE(ads.ShowRewardedVideo([&](bool) { called = true; }, "", ""));
    EXPECT_EQ(CountContaining(": Rewarded video ad is not loaded yet."), 1u);
    rewarded.loaded = true;
    rewarded.ready = false;
    EXPECT_FALSE(ads.ShowRewardedVideo([&](bool) { called = true; }, "", ""));
    EXPECT_EQ(CountContaining(": Rewarded video ad is not ready yet."), 1u);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads.ShowRewardedVideo([&](bool) { called = true; }, "missing", ""));
    EXPECT_FALSE(ads.IsRewardedVideoAvailable("missing"));
    // The second message comes from the show with the unknown id; the availability query logs
    // nothing, otherwise this would be 3.
    EXPECT_EQ(CountContaining(": No registered rewarded video ad unit."), 2u);
}

TEST_F(ZentiqAdvertSlotsTest, CallIdsPickTheAdditionalUnitsTheLaterRecordWinning) {
    // The call id "double" appears twice: its slot first gets rewarded-2, which is destroyed when
    // the third record puts rewarded-4 there.
    Zentiq::Settings()->adMobMediation.additionalRewardedIds = {
        {"double", "rewarded-2", ""}, {"skin", "rewarded-3", ""}, {"double", "rewarded-4", ""}};
    // With this id empty the default slot stays null, which shows that additional slots do not
    // depend on it. It is the only empty rewarded id, hence a single log line below.
    Zentiq::Settings()->adMobMediation.androidAdUnits.rewardedVideoAdUnit.clear();
    ZentiqAdvert ads = Make();
    ads.Init(MediationType::AdMob);
    EXPECT_EQ(CountContaining(": Rewarded video ad unit is empty, no rewarded video ad will be fetched or displayed."), 1u);
    EXPECT_EQ(ads.RewardedUnit(), nullptr);
    auto* picked = dynamic_cast<TestRewarded*>(ads.RewardedUnit("double"));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->unit, "rewarded-4");
    EXPECT_EQ(extra.destroyed, 1) << "the replaced unit is destroyed";
    EXPECT_TRUE(ads.IsRewardedVideoAvailable("double")) << "even with the default slot empty";
    // An empty call id asks for the default slot and does not fall back to an additional one.
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(""));
    bool shownEvent = false;
    InternalEvents::OnRewardedVideoShown = [&] { shownEvent = true; };
    EXPECT_TRUE(ads.ShowRewardedVideo(nullptr, "double", ""));
    EXPECT_TRUE(shownEvent);
    // The show went to the unit picked by the call id: rewarded would have counted it had the
    // default slot been used.
    EXPECT_EQ(extra.shows, 1);
}

TEST_F(ZentiqAdvertSlotsTest, ReplacingTheGateResetsItsCountsAndLogsTheRecord) {
    ZentiqAdvert ads = Make();
    ads.Init(MediationType::AdMob);
    // Init hooked the facade into this event, so raising it twice counts two games; the values 1
    // and 2 play no part.
    InternalEvents::OnGamePlayed(1, true);
    InternalEvents::OnGamePlayed(2, true);
    EXPECT_EQ(ads.DisplayConditions().GamesPlayedSinceLastInterstitial(), 2);
    // The four values all differ, so a mix-up between fields would show. If the count and the
    // pause changed places, the last rewarded time would be -4 instead of -25.
    AdsDisplaySettings record;
    record.delayInSecondsBeforeFirstInterstitialAd = 5;
    record.delayInSecondsBetweenInterstitialAds = 40;
    record.delayBeforeInterstitialAfterRewarded = 25;
    record.maxGamesBetweenInterstitialAds = 4;
    ads.SetInterstitialAdsDisplayConditions(record);
    EXPECT_EQ(ads.DisplayConditions().GamesPlayedSinceLastInterstitial(), 0);
    EXPECT_FLOAT_EQ(ads.DisplayConditions().LastRewardedVideoTime(), -25.0f) << "the record's third field is the pause";
    EXPECT_EQ(CountContaining(": Set interstitialAd display conditions to: \n\t5s before the first interstitial\n\t"
                              "40s OR 4 max games between two interstitial ads."),
              1u);
}

TEST_F(ZentiqAdvertSlotsTest, GamesCountOnlyWhileAnalyticsRuns) {
    ZentiqAdvert ads = Make();
    ads.Init(MediationType::AdMob);
    ZentiqAnalytics analytics;  // never started
    // Analytics that was never started does not raise the game-played event, so the gate's count
    // stays at 0. The direct raise below shows that the facade itself is listening.
    analytics.Track_InstantGameFinished(true);
    EXPECT_EQ(ads.DisplayConditions().GamesPlayedSinceLastInterstitial(), 0);
    InternalEvents::OnGamePlayed(1, true);  // as started analytics raises it
    EXPECT_EQ(ads.DisplayConditions().GamesPlayedSinceLastInterstitial(), 1);
}

TEST_F(ZentiqAdvertSlotsTest, TheDisabledMediationMakesNoUnits) {
    // Uses the real makers instead of the test ones: for the disabled mediation they return null,
    // and the facade keeps the slots empty.
    ZentiqAdvert ads;  // the AdMob makers
    ads.Init(MediationType::Disabled);
    EXPECT_EQ(ads.InterstitialUnit(), nullptr);
    EXPECT_EQ(ads.RewardedUnit(), nullptr);
    EXPECT_EQ(ads.BannerUnit(), nullptr);
}

// A plain TEST is enough, because the overload that takes the density is static and reads nothing
// from the engine.
TEST(ZentiqAdvertBanner, HeightFollowsTheDensityIndependentScreenHeight) {
    // The first three rows sit on the limits: 400 units is the last height for 32, 720 the last
    // for 50, and 721 the first for 90. The others check the scaling both ways: 600 px at 240 dpi
    // is scale 1.5, so 400 units, a 32-unit banner and 48 px.
    const struct {
        float dpi;
        int height;
        float expected;
    } rows[] = {{160, 400, 32}, {160, 720, 50}, {160, 721, 90}, {320, 1280, 100}, {320, 1920, 180}, {240, 600, 48}};
    for (const auto& r : rows) {
        EXPECT_FLOAT_EQ(ZentiqAdvert::GetSmartBannerHeightPixels(r.height, r.dpi), r.expected)
            << r.dpi << " dpi, " << r.height << " px";
    }
}

}  // namespace
}  // namespace ZentiqSDK::Testing
