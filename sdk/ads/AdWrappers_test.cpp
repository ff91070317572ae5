// The wrappers' rules with units that only count what they are asked to do:
// one completion per show, no fetch while showing, one deferred fetch at a
// time, the open check, and shows ended by Destroy.
#include "sdk/ads/AdWrappers.h"

#include <gtest/gtest.h>

#include "sdk/ads/AdsTestFixture.h"

namespace ZentiqSDK::Testing {
namespace {

using Engine::NetworkReachability;
using Engine::Reachability;

// Fills the service parameter of the wrapper templates. Both units pass a null pointer for it, so
// nothing in these tests can be answered by a service.
struct NoService {};

// Turns the wrapper's protected callbacks into public calls, so the test plays the ad network's
// part. A fetch only adds to the counter: the unit becomes loaded when the test calls Loaded(),
// not by itself. Show is inherited, so the open check and its timeout are the wrapper's own.
class CountingRewarded final : public RewardedVideoAd<NoService> {
public:
    CountingRewarded() : RewardedVideoAd(nullptr, "Test", "unit-r") {}
    int fetches = 0;
    int cleanups = 0;
    bool IsReady() const override { return _loaded; }
    void Loaded() { OnAdLoadedCallback(); }
    void Closed() { OnAdClosedCallback(); }
    void FailedToPlay() { OnFailedToPlayCallback("boom"); }
    void Opened() { OnAdOpenedCallback(); }
    void Reward() { OnGotRewardCallback(); }
    void LoadFailed() { OnAdFailedCallback("no fill"); }

protected:
    void InternalFetch() override { ++fetches; }
    void CleanupOnShowTimeout() override { ++cleanups; }
};

// Unlike the rewarded unit, this one supplies its own Show, which opens nothing and only queues
// the open check. A test has to follow it with Opened() for the show to count as opened.
class CountingInterstitial final : public InterstitialAd<NoService> {
public:
    CountingInterstitial() : InterstitialAd(nullptr, "Test", "unit-i") {}
    int fetches = 0;
    bool IsReady() const override { return _loaded; }
    void Show() override { QueueShownCheck(); }
    void Loaded() { OnAdLoadedCallback(); }
    void Opened() { OnAdShownCallback(); }
    void Closed() { OnClosedCallback(); }

protected:
    void InternalFetch() override { ++fetches; }
};

class AdWrappersTest : public AdsFixture {
protected:
    // The base SetUp goes first: it installs the services and starts the runtime that the Zentiq
    // component needs. The tests don't wait for the SDK to finish initialising.
    void SetUp() override {
        AdsFixture::SetUp();
        Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    }
};

TEST_F(AdWrappersTest, ARewardedShowCompletesOnceAndNeverFetchesWhileShowing) {
    CountingRewarded unit;
    unit.Fetch();
    unit.Loaded();
    unit.Fetch();  // loaded and not showing: loads again
    EXPECT_EQ(unit.fetches, 2);
    unit.Loaded();

    std::vector<bool> answers;
    unit.OnComplete().Add([&](bool ok) { answers.push_back(ok); });
    unit.Show("");
    unit.Opened();
    // Asked for in the middle of a show, so the count must stay at 2. The reload comes from the
    // close below, which brings it to 3.
    unit.Fetch();
    EXPECT_EQ(unit.fetches, 2) << "no fetch while showing";
    unit.Reward();
    unit.Closed();
    // The show has already answered true, so neither this failure nor the second close may add an
    // answer or start another reload.
    unit.FailedToPlay();  // a late failure of the same show
    unit.Closed();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(unit.fetches, 3) << "one reload after the show";

    // Not showing: a close does nothing, no callback and no fetch.
    unit.OnComplete().Add([&](bool ok) { answers.push_back(ok); });
    unit.Closed();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(unit.fetches, 3);
}

TEST_F(AdWrappersTest, ARewardedShowThatNeverOpensEndsUnrewardedAfterFiveSeconds) {
    ExpectError("[RewardedVideoAd] Is not shown in 5 seconds. Forced to complete after timeout, Mediation: Test");
    CountingRewarded unit;
    unit.Fetch();
    unit.Loaded();
    std::vector<bool> answers;
    unit.OnComplete().Add([&](bool ok) { answers.push_back(ok); });
    unit.Show("");
    // 4.9 s and then 0.2 s put the two checks on either side of the five second limit: no answer
    // at 4.9, one at 5.1.
    StepFor(4.9);
    EXPECT_TRUE(answers.empty());
    StepFor(0.2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(unit.cleanups, 1);
    // One fetch from the test and one reload after the forced end.
    EXPECT_EQ(unit.fetches, 2);
    unit.Closed();  // the platform's late close
    EXPECT_EQ(answers.size(), 1u);

    // Opened in time: no timeout.
    unit.Loaded();
    // A handler serves one show. Had the first one stayed registered, the close below would leave
    // three answers instead of two.
    unit.OnComplete().Add([&](bool ok) { answers.push_back(ok); });
    unit.Show("");
    unit.Opened();
    // Longer than the five second limit, so an open check that ignored Opened() would add an
    // answer here.
    StepFor(6.0);
    EXPECT_EQ(answers.size(), 1u);
    // No Reward() came before this close, so the second show also answers false.
    unit.Closed();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(AdWrappersTest, DeferredFetchesNeverStack) {
    AllowErrors();  // the rewarded load failures are error lines
    CountingRewarded unit;
    Reachability::Set(NetworkReachability::NotReachable);
    unit.Fetch();
    unit.Fetch();
    // A failed load while offline must share the fetch that is already waiting, not add one of its
    // own.
    unit.LoadFailed();
    unit.Fetch();
    EXPECT_EQ(unit.fetches, 0);
    StepFor(3.0);
    Reachability::Set(NetworkReachability::ViaLocalNetwork);
    // Three requests and one failure were made offline, yet only one fetch runs once the network
    // is back.
    StepFor(3.0);
    EXPECT_EQ(unit.fetches, 1);
    // Failures online queue one retry, however many come.
    unit.LoadFailed();
    unit.LoadFailed();
    StepFor(10.0);
    EXPECT_EQ(unit.fetches, 2);
}

TEST_F(AdWrappersTest, DestroyDuringAShowReportsTheEndFirst) {
    CountingRewarded rewarded;
    rewarded.Fetch();
    rewarded.Loaded();
    std::vector<bool> answers;
    rewarded.OnComplete().Add([&](bool ok) { answers.push_back(ok); });
    rewarded.Show("");
    rewarded.Opened();
    rewarded.Reward();
    // The reward had already arrived, but the destroy ends the show with false, and the close
    // after it is silent.
    rewarded.Destroy();
    rewarded.Closed();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "a destroyed show pays nothing";
    // A destroyed unit ignores Fetch, so the count stays at the 1 from before the show.
    rewarded.Fetch();
    EXPECT_EQ(rewarded.fetches, 1);

    CountingInterstitial interstitial;
    interstitial.Fetch();
    interstitial.Loaded();
    std::vector<std::string> failures;
    int completes = 0;
    interstitial.OnAdFailed().Add([&](const std::string& why) { failures.push_back(why); });
    interstitial.OnComplete().Add([&] { ++completes; });
    interstitial.Show();
    interstitial.Opened();
    interstitial.Destroy();
    interstitial.Closed();
    // An interstitial cut off by Destroy reports through OnAdFailed, not OnComplete, and the late
    // close adds nothing.
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(completes, 0);
    // Runs past the five second open check queued by Show, which must not report a second failure.
    StepFor(6.0);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(AdWrappersTest, AnInterstitialFetchSkipsALoadedUnitAndAClosedShowCompletesOnce) {
    CountingInterstitial unit;
    unit.Fetch();
    unit.Loaded();
    // Drops the lines of the first fetch and load, so the check below sees only what the second
    // Fetch logs.
    log.Clear();
    unit.Fetch();
    EXPECT_EQ(unit.fetches, 1);
    EXPECT_TRUE(log.Entries().empty()) << "a loaded interstitial logs nothing on Fetch";
    int completes = 0;
    unit.OnComplete().Add([&] { ++completes; });
    unit.Show();
    unit.Opened();
    StepFor(6.0);
    unit.Closed();
    unit.Closed();
    EXPECT_EQ(completes, 1);
    // The first fetch plus one reload after the close. The Fetch on the loaded unit was skipped,
    // where a rewarded unit would have loaded again.
    EXPECT_EQ(unit.fetches, 2);
}

}  // namespace
}  // namespace ZentiqSDK::Testing
