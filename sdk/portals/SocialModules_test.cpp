// The portal modules: the interstitial call counter, the mobile module's
// forwarding to the SDK's advert facade, and the best score.
#include "sdk/portals/SocialModules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "sdk/zentiq/Zentiq.h"

namespace SNLibrary {
namespace {

// Makes the given number of calls and lists, counting from 1, those answered with true, such as "3
// 6". The callback refers to a local of the loop body, so this suits only modules that answer
// before ShowInterstitial returns.
std::string Shown(AdsModule& module, int calls) {
    std::string out;
    for (int i = 1; i <= calls; ++i) {
        bool answered = false;
        module.ShowInterstitial([&](bool shown) {
            answered = true;
            if (shown) out += (out.empty() ? "" : " ") + std::to_string(i);
        });
        EXPECT_TRUE(answered) << "call " << i;
    }
    return out;
}

TEST(AdsModuleCounter, ShowsTheCallsTheCounterPicks) {
    struct Case {
        int skip;
        int every;
        const char* shown;  // of calls 1..8
    };
    // With skip 3 and every 0 the counter reaches 3 on call 4, so calls 4 to 8 show. With skip 9,
    // eight calls bring it only to 7, so none do.
    const Case cases[] = {
        {2, 3, "3 6"},
        {0, 2, "1 3 5 7"},  // the defaults
        {0, 0, "1 2 3 4 5 6 7 8"},
        {3, 0, "4 5 6 7 8"},
        {0, 1, "1 2 3 4 5 6 7 8"},
        {9, 2, ""},
    };
    for (const Case& c : cases) {
        // A fresh module for each case, because the counter lives in the object and would carry
        // over.
        AdsModuleDefault module;
        module.skipFirstNCalls = c.skip;
        module.showInterstitialEveryNCall = c.every;
        EXPECT_EQ(Shown(module, 8), c.shown) << "skip " << c.skip << ", every " << c.every;
    }
    // Sets no fields, so this checks the initial values in the class itself and not the copy of
    // them in the table.
    AdsModuleDefault defaults;
    EXPECT_EQ(Shown(defaults, 6), "1 3 5");
    EXPECT_EQ(AdsModuleMobile().showInterstitialEveryNCall, 0);
    EXPECT_EQ(AdsModulePoki().showInterstitialEveryNCall, 0);
}

TEST(AdsModuleCounter, DefaultModuleHasNoRewardedAdvert) {
    AdsModuleDefault module;
    EXPECT_FALSE(module.HasRewardedVideo());
    // Collecting the answers in a list checks their number as well as their values: one for each
    // request.
    std::vector<bool> answers;
    module.ShowRewarded([&](bool earned) { answers.push_back(earned); });
    module.rewardedSupported = true;  // the base implementation still reports false
    module.ShowRewarded([&](bool earned) { answers.push_back(earned); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

// ---- the mobile module over a fake advert facade ----

struct AdsSeen {
    int interstitials = 0;
    int rewarded = 0;
    bool available = false;
    // What the fake's ShowRewardedVideo returns; when false, the callback is dropped without being
    // called.
    bool showReturns = true;
    // The callbacks are kept so that a test can answer later, as an advert that takes time would.
    std::function<void(bool)> lastInterstitial;
    std::function<void(bool)> lastRewarded;
};
// The service factory builds FakeAds without arguments, so the fake reaches the test's record
// through this pointer. It is valid only between Register and TearDown of the fixture.
AdsSeen* g_ads = nullptr;

class FakeAds final : public ZentiqSDK::IZentiqAds {
public:
    void Init(ZentiqSDK::MediationType) override {}
    void SetInterstitialAdsDisplayConditions(const ZentiqSDK::AdsDisplaySettings&) override {}
    void DisableAllAds() override {}
    void OnAppPauseChanged(bool) override {}
    // Records the request and does not answer; the test calls lastInterstitial itself.
    void ShowInterstitial(std::function<void(bool)> onComplete) override {
        ++g_ads->interstitials;
        g_ads->lastInterstitial = std::move(onComplete);
    }
    // Requires an empty id, so a module that passed any other would see no video available.
    bool IsRewardedVideoAvailable(const std::string& id) override { return id.empty() && g_ads->available; }
    bool ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& id,
                           const std::string& customData) override {
        EXPECT_TRUE(id.empty());
        EXPECT_TRUE(customData.empty());
        // Counted before the refusal below, so a request that returns false is included in the
        // total.
        ++g_ads->rewarded;
        if (!g_ads->showReturns) return false;
        g_ads->lastRewarded = std::move(onComplete);
        return true;
    }
};

class AdsModuleMobileTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        // Set before the services are registered, so the record is in place for any FakeAds they
        // create.
        g_ads = &seen;
        ZentiqSDK::ZentiqServices services;
        services.ads = [] { return std::make_unique<FakeAds>(); };
        ZentiqSDK::Zentiq::SetServices(std::move(services));
        ZentiqSDK::Zentiq::RegisterStartupHooks(rt);
    }
    void TearDown() override {
        // The base teardown runs while the record and the services are still in place. Only then
        // are the services replaced with empty ones and the pointer cleared, so that later tests
        // do not meet this fake.
        EngineFixture::TearDown();
        ZentiqSDK::Zentiq::SetServices({});
        g_ads = nullptr;
    }
    AdsSeen seen;
};

TEST_F(AdsModuleMobileTest, ForwardsToTheAdvertFacade) {
    AdsModuleMobile module;
    std::vector<bool> answers;
    module.ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    // An assertion that stops the test, because calling an empty lastInterstitial on the next line
    // would throw.
    ASSERT_EQ(seen.interstitials, 1);
    seen.lastInterstitial(false);  // the facade's "shown" flag passes through
    // The second call in a row reaches the facade only because the mobile module sets its interval
    // to 0; with the base default of 2 it would be skipped.
    module.ShowInterstitial([&](bool shown) { answers.push_back(shown); });
    seen.lastInterstitial(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    EXPECT_FALSE(module.HasRewardedVideo());
    seen.available = true;
    EXPECT_TRUE(module.HasRewardedVideo());

    answers.clear();
    module.ShowRewarded([&](bool earned) { answers.push_back(earned); });
    ASSERT_TRUE(seen.lastRewarded);
    seen.lastRewarded(true);
    // Nothing could be shown: false at once, and exactly once.
    seen.showReturns = false;
    module.ShowRewarded([&](bool earned) { answers.push_back(earned); });
    // The first answer came through the kept callback, the second from the module itself after the
    // facade refused.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(seen.rewarded, 2);
}

TEST_F(AdsModuleMobileTest, UnsupportedRewardedTouchesNoAdvertService) {
    AdsModuleMobile module;
    module.rewardedSupported = false;
    // Starts as true, so the false below proves that the callback was called.
    bool answer = true;
    module.ShowRewarded([&](bool earned) { answer = earned; });
    EXPECT_FALSE(answer);
    EXPECT_EQ(seen.rewarded, 0);
}

// ---- scores ----

class ScoreModuleTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override { Framework::RegisterStartupHooks(rt); }
};

TEST_F(ScoreModuleTest, KeepsOnlyAHigherScore) {
    ScoreModule module;
    bool done = false;
    module.Init([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(module.GetBestScore(), 0);
    // Each pair is a submitted score and the best expected after it: a first score, a lower one,
    // an equal one, one point more, and a negative one.
    const std::pair<int, int> steps[] = {{150, 150}, {120, 150}, {150, 150}, {151, 151}, {-5, 151}};
    for (const auto& [submitted, best] : steps) {
        module.SubmitScore(submitted);
        EXPECT_EQ(module.GetBestScore(), best) << "after " << submitted;
    }
    // Reads the store directly with the key written out, so a changed key fails here instead of
    // silently losing saved scores.
    EXPECT_EQ(Engine::Preferences::Shared().GetInt("best_score", 0), 151);
    EXPECT_FALSE(module.HasLeaderboard());
    EXPECT_EQ(module.leaderboardName, "Leaderboard");

    ScoreModuleGooglePlay play;
    // An empty callback must be accepted. The new module uses the same key, so it starts from the
    // stored 151.
    play.Init({});
    play.SubmitScore(3);
    // The id is still empty, so submitting 3 logs nothing, and it does not beat 151 either.
    EXPECT_FALSE(log.HasContaining(Engine::LogLevel::Info, "[ScoreMudle]"));
    play.leaderboardId = "top";
    play.SubmitScore(200);
    play.ShowLeaderboard();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[ScoreMudle] Submit score. LeaderboardId: top, score: 200"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[ScoreMudle] Show leaderboard top"));
    // 200 beats the 151 left by the first module, which shows that the logging override still
    // passes the score on to the base.
    EXPECT_EQ(play.GetBestScore(), 200);
}

}  // namespace
}  // namespace SNLibrary
