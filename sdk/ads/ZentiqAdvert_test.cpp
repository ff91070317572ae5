// The advert facade over the AdMob units and the ad network stand-in, with
// the SDK started for real on the test clock: the interstitial gate, one
// answer per show whatever its outcome, load retries, the offline wait, the
// show checks, and adverts going away in the middle of a show.
#include "sdk/ads/ZentiqAdvert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/platform/Reachability.h"
#include "engine/render/Screen.h"
#include "framework/utils/TimeUtils.h"
#include "sdk/ads/AdsTestFixture.h"

namespace ZentiqSDK::Testing {
namespace {

using Engine::NetworkReachability;
using Engine::Reachability;
using StandIns::AdLoadStep;
using StandIns::AdShowStep;
using StandIns::ParseLoadStep;
using StandIns::ParseShowStep;

// The tests share one SDK start and one test clock, so the place of each step on that clock is
// part of what they check. The helpers wait for a loaded advert first, so that a later refusal
// cannot be blamed on an empty unit.
class ZentiqAdvertTest : public AdsFixture {
protected:
    // As the shell's glue does: time scale 0 and sound paused for the show, both back at its end.
    struct Glue {
        int audioDepth = 0;
        std::vector<bool> answers;
        // Call it before the show, because the answer pops what this pushes. After exactly one
        // answer audioDepth is back at 0; a missing answer leaves it at 1 and a second one takes
        // it to -1.
        void Push() {
            Framework::Utils::TimeUtils::PushTimeScale(0.0f);
            ++audioDepth;
        }
        // The returned callback holds a pointer to this Glue, so the Glue must live until the
        // answer has come. The loops below step 12 s before it goes out of scope.
        std::function<void(bool)> Answer() {
            return [this](bool ok) {
                answers.push_back(ok);
                Framework::Utils::TimeUtils::PopTimeScale();
                --audioDepth;
            };
        }
    };
    // ASSERT_TRUE returns only from this helper when it fails. The calling test is marked as
    // failed but still runs on to its own checks.
    void WaitRewardedLoaded(ZentiqAdvert& ads, const std::string& id = "") {
        ASSERT_TRUE(StepUntil([&] { return ads.IsRewardedVideoAvailable(id); }, 400, kStep));
    }
    void WaitInterstitialLoaded(ZentiqAdvert& ads) {
        ASSERT_TRUE(StepUntil([&] { return ads.IsInterstitialAvailable(); }, 400, kStep));
    }
};

TEST_F(ZentiqAdvertTest, TheGateWithTheAdMobDisplaySettings) {
    ZentiqAdvert& ads = StartSdk();
    int calls = 0;
    bool answer = false;
    // ask clears the count but leaves the old answer in place. An answer is therefore tied to the
    // latest call by calls being 1, or by its value having changed.
    auto ask = [&] {
        calls = 0;
        ads.ShowInterstitial([&](bool shown) {
            ++calls;
            answer = shown;
        });
    };

    // 9 s and 10 s bracket the start of the first interstitial: the same request is refused at one
    // and shown at the other. The refusal is answered inside the call, since no step is made
    // before calls is read.
    StepTo(9.0);
    ask();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(network->Overlay(), nullptr) << "a refused interstitial shows nothing";

    StepTo(10.0);
    ask();
    EXPECT_NE(network->Overlay(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }, 400, kStep));
    EXPECT_TRUE(answer);
    EXPECT_EQ(network->Overlay(), nullptr);

    // The next three requests are made without a step between them, so the clock stands still.
    // Only the games reported in between can turn the answer from false to true, which shows that
    // two games are enough before the 30 s have passed.
    StepTo(20.0);
    WaitInterstitialLoaded(ads);
    ask();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer) << "30 s between interstitials, no game played";

    InternalEvents::OnGamePlayed(1, false);
    ask();
    EXPECT_FALSE(answer) << "one game of two";
    InternalEvents::OnGamePlayed(2, true);
    ask();
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }, 400, kStep));
    EXPECT_TRUE(answer) << "two games allow the next interstitial";

    // A rewarded advert ending at 100 s pauses interstitials for 20 s, even a failed one.
    network->Script("rewarded-1").shows.push_back(*ParseShowStep("fail-to-show(0)"));
    // The last interstitial was shown shortly after 20 s, so by now its 30 s wait is long over. A
    // refusal after this point can only come from the rewarded advert.
    StepTo(100.0);
    WaitRewardedLoaded(ads);
    WaitInterstitialLoaded(ads);
    bool rewardedDone = false;
    ASSERT_TRUE(ads.ShowRewardedVideo([&](bool) { rewardedDone = true; }, "", ""));
    ASSERT_TRUE(StepUntil([&] { return rewardedDone; }, 10, kStep));
    // With the rewarded show ending just after 100 s the pause ends just after 120 s: 119.5 is
    // still inside it and 120.3 is outside. The answer is still true from the earlier show, so
    // reading false proves that the new callback ran.
    StepTo(119.5);
    WaitInterstitialLoaded(ads);
    ask();
    EXPECT_FALSE(answer);
    EXPECT_GT(CountContaining("Wouldn't show Interstitial because time since last rewarded video"), 0u);
    StepTo(120.3);
    ask();
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }, 400, kStep));
    EXPECT_TRUE(answer);

    // Offline: false at once, the gate not even asked; a rewarded show is refused without its callback.
    StepTo(200.0);
    WaitInterstitialLoaded(ads);
    Reachability::Set(NetworkReachability::NotReachable);
    // The log already holds gate lines from the earlier requests, so the check is an unchanged
    // total and not zero. The interstitial was loaded before the connection went, so being offline
    // is the one reason left for the refusal.
    const std::size_t gateLines = CountContaining("[AdDisplayConditions]") + CountContaining("Time since last");
    ask();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(CountContaining("[AdDisplayConditions]") + CountContaining("Time since last"), gateLines);
    bool called = false;
    EXPECT_FALSE(ads.ShowRewardedVideo([&](bool) { called = true; }, "", ""));
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(""));
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    // A few more steps give a late callback the chance to arrive. The refusal is told by the
    // return value alone.
    Step(5);
    EXPECT_FALSE(called);
}

TEST_F(ZentiqAdvertTest, EveryShowOutcomeGivesOneAnswerAndTheStacksComeBack) {
    ExpectError("[RewardedVideoAd] Is not shown in 5 seconds. Forced to complete after timeout, Mediation: AdMob");
    ExpectError("[InterstitialAd] Ads is not shown in 5 seconds, Mediation: AdMob");
    ExpectError("[InterstitialAd] Ads is not shown in 5 seconds, Mediation: AdMob");
    ZentiqAdvert& ads = StartSdk();
    // The flag is the expected answer, and its meaning differs by table: for a rewarded advert
    // that the reward was earned, for an interstitial that it was shown. That is why close-early
    // is false in the first table and true in the second.
    struct Row {
        const char* show;
        bool rewarded;
    };
    // The reward decides the answer and not the closing: a reward that arrives after the close
    // still gives true, so the facade cannot answer false at the moment of closing.
    const Row rewardedRows[] = {
        {"complete+reward", true}, {"close-early", false}, {"fail-to-show(1)", false},
        {"reward-after-close(1)", true}, {"never-open", false},
    };
    for (const Row& row : rewardedRows) {
        SCOPED_TRACE(std::string("rewarded ") + row.show);
        // The previous row used up the loaded advert, so each row waits for the reload before it
        // scripts its own show.
        WaitRewardedLoaded(ads);
        network->Script("rewarded-1").shows.push_back(*ParseShowStep(row.show));
        Glue glue;
        glue.Push();
        ASSERT_TRUE(ads.ShowRewardedVideo(glue.Answer(), "", ""));
        // 12 s covers the forced end after 5 s and leaves time for a second answer to turn up.
        // Comparing the whole vector catches a missing answer as well as a double one.
        StepFor(12.0);
        EXPECT_EQ(glue.answers, std::vector<bool>{row.rewarded});
        EXPECT_EQ(glue.audioDepth, 0);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(network->Overlay(), nullptr);
    }
    const Row interstitialRows[] = {
        {"complete+reward", true}, {"close-early", true}, {"fail-to-show(2)", false}, {"never-open", false},
    };
    for (const Row& row : interstitialRows) {
        SCOPED_TRACE(std::string("interstitial ") + row.show);
        WaitInterstitialLoaded(ads);
        network->Script("inter-1").shows.push_back(*ParseShowStep(row.show));
        Glue glue;
        glue.Push();
        // The forced show does not depend on the gate. These shows follow each other after about
        // 12 s with no game played, which ShowInterstitial would refuse under its 30 s rule.
        ads.ForceShowInterstitial(glue.Answer());
        StepFor(12.0);
        EXPECT_EQ(glue.answers, std::vector<bool>{row.rewarded});
        EXPECT_EQ(glue.audioDepth, 0);
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(ZentiqAdvertTest, ElevenFailedLoadsWaitTheTableAndEachUnitHasItsOwn) {
    AllowErrors();  // every failed rewarded load is an error line
    for (const char* unit : {"inter-1", "rewarded-1"}) {
        auto& script = network->Script(unit);
        // With no latency a request and its failure fall together, so the gap from a failure to
        // the next request is the wait alone.
        script.loadLatencySeconds = 0.0f;
        // The script gives eleven failures to walk the table, a fill to reset it, and one more
        // failure to measure the first wait again.
        for (int i = 0; i < 11; ++i) script.loads.push_back(*ParseLoadStep("error 0"));
        script.loads.push_back(*ParseLoadStep("fill"));
        script.loads.push_back(*ParseLoadStep("error 0"));
    }
    // The rewarded unit fills first and starts failing after its show, so the two tables run apart.
    network->Script("rewarded-1").loads.push_front(*ParseLoadStep("fill"));
    ZentiqAdvert& ads = StartSdk(false);

    std::map<std::string, std::vector<double>> requests;  // [k]: the (k+1)-th load request
    // The network only gives a running count of loads, so this turns each increase into a time. It
    // must run after every step, or requests made in different steps would get the same time. The
    // requests made during the start are stamped late, at the first poll, but no first request is
    // used in a measurement.
    auto poll = [&] {
        for (const char* unit : {"inter-1", "rewarded-1"}) {
            while (static_cast<int>(requests[unit].size()) < network->Loads(unit)) requests[unit].push_back(Now());
        }
    };
    // Steps of 0.02 s keep the measured times well inside the tolerance of 0.05 s used below.
    auto run = [&](double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) {
            Step(1, 0.02f);
            poll();
        }
    };
    // The time of each reported load failure of a unit.
    auto failures = [&](const std::string& line) {
        std::vector<double> at;
        // adEvents and adEventAt run in parallel: entry i of the second is the time of entry i of
        // the first.
        for (std::size_t i = 0; i < seen.adEvents.size(); ++i) {
            if (seen.adEvents[i] == line) at.push_back(seen.adEventAt[i]);
        }
        return at;
    };
    poll();
    run(1.0);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable(""));
    ASSERT_TRUE(ads.ShowRewardedVideo(nullptr, "", ""));
    // The eleven waits add up to 83 s, so this run is long enough for the interstitial unit to
    // reach its fill.
    run(90.0);

    const std::vector<double> interFailures = failures("FailedShow Interstitial inter-1 InternalError");
    // Eleven failures need twelve requests, the last of them being the fill. With both lists
    // counted from 0, failure k is followed by request k + 1.
    ASSERT_EQ(interFailures.size(), 11u);
    ASSERT_EQ(requests["inter-1"].size(), 12u);
    const double table[] = {2, 2, 3, 3, 3, 5, 5, 10, 10, 20, 20};
    for (std::size_t k = 0; k < 11; ++k) {
        EXPECT_NEAR(requests["inter-1"][k + 1] - interFailures[k], table[k], 0.05) << "after failure " << k + 1;
    }
    const std::vector<double> rewardedFailures = failures("FailedShow RewardedVideo rewarded-1 InternalError");
    // The rewarded unit begins its table only after its show, so it is further behind. Its first
    // three waits are enough to show that it starts at the top and does not share the other unit's
    // position.
    ASSERT_GE(rewardedFailures.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // The rewarded unit's first request was its fill: failure k is followed by request k + 2.
        EXPECT_NEAR(requests["rewarded-1"][k + 2] - rewardedFailures[k], table[k], 0.05) << "rewarded failure " << k + 1;
    }

    // A success resets the table: shown, reloaded, failed, the wait is 2 s again.
    ASSERT_TRUE(ads.IsInterstitialAvailable());
    ads.ForceShowInterstitial(nullptr);
    // 9 s hold the show, the reload, its failure and a wait of 2 s. Without the reset the wait
    // would still be 20 s and the fourteenth request would be missing.
    run(9.0);
    const std::vector<double> again = failures("FailedShow Interstitial inter-1 InternalError");
    ASSERT_EQ(again.size(), 12u);
    ASSERT_EQ(requests["inter-1"].size(), 14u);
    EXPECT_NEAR(requests["inter-1"][13] - again[11], 2.0, 0.05);
}

TEST_F(ZentiqAdvertTest, OfflineTheFetchWaitsForTheConnectionAndKeepsTheTable) {
    auto& script = network->Script("inter-1");
    // The half second between request and answer is the gap in which the connection is dropped.
    script.loadLatencySeconds = 0.5f;
    for (int i = 0; i < 4; ++i) script.loads.push_back(*ParseLoadStep("error 0"));
    ZentiqAdvert& ads = StartSdk(false);
    (void)ads;
    // Two failures: waits of 2 and 2; the third request goes out, and the device drops before its answer.
    ASSERT_TRUE(StepUntil([&] { return network->Loads("inter-1") == 3; }, 400, 0.02f));
    Reachability::Set(NetworkReachability::NotReachable);
    // 10 s is well past the pending answer and the 2 or 3 s wait that would follow it, so a timer
    // that ignored the connection would have sent the fourth request by now.
    StepFor(10.0, 0.02f);
    EXPECT_EQ(network->Loads("inter-1"), 3) << "offline, no request";
    EXPECT_GT(CountContaining("Will be fetched after internet connected"), 0u);

    Reachability::Set(NetworkReachability::ViaLocalNetwork);
    const double back = Now();
    ASSERT_TRUE(StepUntil([&] { return network->Loads("inter-1") == 4; }, 200, 0.02f));
    const double retry = Now() - back;
    // The retry may come anywhere from 0.5 to 1.5 s after the connection is back. The extra 0.03 s
    // allows for the 0.02 s steps.
    EXPECT_GE(retry, 0.5 - 0.03);
    EXPECT_LT(retry, 1.5 + 0.03);

    // The failure seen offline did not advance the table: the next wait is its third entry, 3 s.
    ASSERT_TRUE(StepUntil([&] { return CountContaining("Wait for 3 seconds before next Fetch") == 1; }, 100, 0.02f));
    const double failedAt = Now();
    ASSERT_TRUE(StepUntil([&] { return network->Loads("inter-1") == 5; }, 400, 0.02f));
    EXPECT_NEAR(Now() - failedAt, 3.0, 0.1);
}

TEST_F(ZentiqAdvertTest, AnInterstitialThatNeverOpensFailsOnceAfterFiveSecondsAndReloads) {
    ExpectError("[InterstitialAd] Ads is not shown in 5 seconds, Mediation: AdMob");
    ZentiqAdvert& ads = StartSdk();
    network->Script("inter-1").shows.push_back(*ParseShowStep("never-open"));
    const int loadsBefore = network->Loads("inter-1");
    std::vector<bool> answers;
    const double shownAt = Now();
    ads.ForceShowInterstitial([&](bool ok) { answers.push_back(ok); });
    // At 4.9 s there must be no answer yet, and the few steps after it must bring one, which pins
    // the timeout to 5 s from both sides.
    StepFor(4.9);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 10, kStep));
    EXPECT_NEAR(Now() - shownAt, 5.0, 0.1);
    // The further 10 s would reveal a second answer or a second reload: the load count may rise by
    // one only.
    StepFor(10.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(network->Loads("inter-1"), loadsBefore + 1);
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info,
                                  "Is not shown in 5 seconds. Forced to complete after timeout"));
    EXPECT_FALSE(ads.DisplayConditions().FirstInterstitialDisplayed()) << "a failed show leaves the gate";
    EXPECT_TRUE(std::find(seen.adEvents.begin(), seen.adEvents.end(), "FailedShow Interstitial inter-1 Undefined") !=
                seen.adEvents.end());
}

TEST_F(ZentiqAdvertTest, TheDeviceListArrivingDuringAShowEndsItOnce) {
    ZentiqAdvert& ads = StartSdk();
    std::vector<bool> rewarded;
    ASSERT_TRUE(ads.ShowRewardedVideo([&](bool ok) { rewarded.push_back(ok); }, "", ""));
    // After 1 s the advert is open but not finished, so the next part really interrupts a show.
    StepFor(1.0);
    ASSERT_NE(network->Overlay(), nullptr);

    // The flag is changed before the callback is called by hand, so that the list is seen to
    // arrive with this device unsupported.
    seen.deviceSupported = false;
    ASSERT_TRUE(seen.deviceListLoaded);
    seen.deviceListLoaded();
    EXPECT_EQ(Zentiq::GetMediationService()->MediationType(), MediationType::Disabled);
    // No step is made between the callback and this check, so the answer must come from within the
    // call.
    EXPECT_EQ(rewarded, std::vector<bool>{false}) << "the show in progress fails at once";
    // 8 s lets the advert's normal end and the 5 s timeout go by, and neither may add a second
    // answer.
    StepFor(8.0);
    EXPECT_EQ(rewarded, std::vector<bool>{false});
    EXPECT_EQ(network->Overlay(), nullptr);
    EXPECT_EQ(ads.RewardedUnit(), nullptr);
    EXPECT_EQ(ads.InterstitialUnit(), nullptr);
    EXPECT_FALSE(ads.ShowRewardedVideo([&](bool ok) { rewarded.push_back(ok); }, "", ""));
    // A second list (the fresh one after the cached one) changes nothing more.
    seen.deviceListLoaded();
    EXPECT_EQ(rewarded, std::vector<bool>{false});
}

TEST_F(ZentiqAdvertTest, DisablingAdsDuringAnInterstitialAnswersFalseOnce) {
    ZentiqAdvert& ads = StartSdk();
    std::vector<bool> answers;
    ads.ForceShowInterstitial([&](bool ok) { answers.push_back(ok); });
    StepFor(1.0);
    // The answer must arrive inside this call, since it is checked before the next step. The
    // interrupted show must not count as the first interstitial either.
    ads.DisableAllAds();
    EXPECT_EQ(answers, std::vector<bool>{false});
    StepFor(8.0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(ads.DisplayConditions().FirstInterstitialDisplayed());
    EXPECT_EQ(network->Overlay(), nullptr);
}

TEST_F(ZentiqAdvertTest, ABannerAskedForBeforeInitShowsHalfASecondAfterTheSlots) {
    Engine::Screen::SetSize(1080, 1920);
    // A dp is one pixel at 160 dpi, so at 320 dpi it is two. The banner height in pixels depends
    // on this, so the screen is set before the SDK starts.
    Engine::Screen::SetDpi(320.0f);
    Engine::SceneObject::Create("Analytics")->AddComponent<RecordingAnalyticsSdk>();
    Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    // The facade can be reached as soon as the component is added, before the SDK is initialized.
    // The test builds the objects itself because the banner has to be requested in that gap.
    ZentiqAdvert& ads = *ZentiqAdvert::Current();
    std::vector<float> heights;
    ads.ShowBanner(BannerAdPosition::Top, [&](float h) { heights.push_back(h); });
    EXPECT_GT(CountContaining("Banner will show after Mediation init"), 0u);
    ASSERT_TRUE(StepUntil([&] { return ads.BannerUnit() != nullptr; }, 600, 0.01f));
    // The banner unit coming into being marks the moment the slots exist, and the half second is
    // measured from here.
    const double slotsAt = Now();
    ASSERT_TRUE(StepUntil([&] { return ads.BannerShown(); }, 200, 0.01f));
    EXPECT_NEAR(Now() - slotsAt, 0.5, 0.03);
    EXPECT_GT(CountContaining("Showing banner, which called before initialization ..."), 0u);
    ASSERT_TRUE(StepUntil([&] { return !heights.empty(); }, 200, 0.01f));
    // 1920 px at 320 dpi: 960 dp, a 90 dp banner, 180 px.
    EXPECT_EQ(heights, std::vector<float>{180.0f});
    EXPECT_NE(network->BannerStrip("banner-1"), nullptr);
    EXPECT_TRUE(std::find(seen.adEvents.begin(), seen.adEvents.end(), "Loaded Banner banner-1") != seen.adEvents.end());
    network->ClickBanner("banner-1");
    Step(2);
    EXPECT_TRUE(std::find(seen.adEvents.begin(), seen.adEvents.end(), "Clicked Banner banner-1") != seen.adEvents.end());
    // Shown twice: the same banner view, no second load.
    ads.HideBanner();
    ads.ShowBanner(BannerAdPosition::Top, nullptr);
    // 0.6 s is enough for a second load or a second height report to show up. The load count and
    // the number of heights must both stay at 1.
    Step(30, 0.02f);
    EXPECT_EQ(network->Loads("banner-1"), 1);
    EXPECT_EQ(heights.size(), 1u);
}

TEST_F(ZentiqAdvertTest, AHideBeforeTheSlotsExistCancelsTheRememberedBanner) {
    Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    ZentiqAdvert& ads = *ZentiqAdvert::Current();
    ads.ShowBanner(BannerAdPosition::Bottom, nullptr);
    ads.HideBanner();
    EXPECT_GT(CountContaining("Banner will no longer show after Mediation init"), 0u);
    ASSERT_TRUE(StepUntil([] { return Zentiq::Initialized(); }, 600, kStep));
    // 3 s is far beyond the half-second delay, so a banner that was still remembered would have
    // been shown and loaded by now.
    StepFor(3.0);
    EXPECT_FALSE(ads.BannerShown());
    EXPECT_EQ(network->Loads("banner-1"), 0);
}

}  // namespace
}  // namespace ZentiqSDK::Testing
