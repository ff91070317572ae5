// The hosting-page bridge: natively it answers by itself; with a page it
// answers only from the page's callbacks. Every request gets one answer.
#include "sdk/portals/JSAPIBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "sdk/portals/SocialModules.h"

namespace SNLibrary {
namespace {

// Lives in the fixture rather than in ScriptedPage, because the bridge owns the page object while
// the tests need to steer it and read its calls.
struct PageSeen {
    bool present = true;
    std::vector<std::string> calls;
};
PageSeen* g_page = nullptr;

// Records what the bridge sends and never answers. The tests play the page's part by calling the
// bridge's incoming methods themselves.
class ScriptedPage final : public IHostPage {
public:
    bool Present() override { return g_page->present; }
    void InitLib() override { g_page->calls.push_back("InitLib"); }
    void HideAds() override { g_page->calls.push_back("HideAds"); }
    void ShowMoregamesPopup() override { g_page->calls.push_back("ShowMoregamesPopup"); }
    void ShowRewardedAds() override { g_page->calls.push_back("ShowRewardedAds"); }
    void ShowInterstitialAds() override { g_page->calls.push_back("ShowInterstitialAds"); }
    void RefreshLeaderboard(const std::string& top, const std::string& friends) override {
        // Both lists are joined into one entry, so a single comparison checks their content and
        // their order.
        g_page->calls.push_back("RefreshLeaderboard " + top + " " + friends);
    }
    void HideLeaderboard() override { g_page->calls.push_back("HideLeaderboard"); }
    void ShowLeaderboard() override { g_page->calls.push_back("ShowLeaderboard"); }
};

class BridgeTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        g_page = &page;
    }
    void TearDown() override {
        // The override is process-wide and would carry over into the next test. It is removed
        // while g_page is still set, since ScriptedPage dereferences that pointer without a check.
        JSAPIBridge::SetHostPage(nullptr);
        EngineFixture::TearDown();
        g_page = nullptr;
    }
    // Tests that skip this run on the build's own page, which is null natively.
    void UsePage() { JSAPIBridge::SetHostPage(std::make_unique<ScriptedPage>()); }
    // Every answer the game saw, in order.
    std::vector<std::string> answers;
    JSAPIBridge::BoolCallback Rewarded() {
        // Captures the fixture, so a callback must not run after the test has ended.
        return [this](bool earned) { answers.push_back(earned ? "reward" : "no reward"); };
    }
    JSAPIBridge::Callback Say(std::string what) {
        return [this, what] { answers.push_back(what); };
    }
    PageSeen page;
};

// With no page set, each request is answered before its call returns, so the order of the answers
// follows the order of the calls.
TEST_F(BridgeTest, NativeAnswersAtOnceAndKeepsNothingForALaterCall) {
    JSAPIBridge* bridge = JSAPIBridge::Instance();
    EXPECT_EQ(bridge->GetSceneObject()->Name(), "JSAPIBridge");
    EXPECT_EQ(JSAPIBridge::Instance(), bridge);

    bridge->ShowRewardedAds(Rewarded(), Say("error"));  // not ready yet
    // Sets the flag that the first request lacked. The next request spends it and gets "reward",
    // and the one after that finds it cleared and gets "error".
    bridge->OnRewardedAdsReady("");
    bridge->ShowRewardedAds(Rewarded(), Say("error"));
    bridge->ShowRewardedAds(Rewarded(), Say("error"));  // ready was used up
    bridge->ShowInterstitialAds(Say("interstitial closed"), Say("interstitial error"));
    EXPECT_EQ(answers, (std::vector<std::string>{"error", "reward", "error", "interstitial closed"}));

    // A page calling back late finds nothing to pay again.
    bridge->OnRewardedClosed("1");
    bridge->OnRewardedError("");
    bridge->OnInterstitialClosed("");
    bridge->OnInterstitialError("");
    // Still four: immediate answers store no callbacks, so the four late calls stop at their
    // pending checks.
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Show rewarded ads"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Show interstitial ads"));
    bridge->RefreshLeaderboard("[]", "[]");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Refresh leaderboard"));
}

TEST_F(BridgeTest, APageAnswersEachRequestOnce) {
    UsePage();
    JSAPIBridge* bridge = JSAPIBridge::Instance();
    bridge->InitLib();
    bridge->InitLib();
    // The second InitLib() stops at the initialized flag and never reaches the page.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"InitLib"}));

    struct Step {
        const char* incoming;  // what the page calls; "" for a new request
        const char* data;
        std::vector<std::string> answersAfter;
    };
    // ready, then a close with data pays once; a second close does nothing.
    bridge->OnRewardedAdsReady("");
    bridge->ShowRewardedAds(Rewarded(), Say("error"));
    EXPECT_TRUE(answers.empty());  // only the page answers
    bridge->OnRewardedClosed("1");
    // The first close emptied both rewarded slots, so this one and the error after it find nothing
    // waiting.
    bridge->OnRewardedClosed("1");
    bridge->OnRewardedError("");
    EXPECT_EQ(answers, (std::vector<std::string>{"reward"}));

    // A close without data pays nothing.
    answers.clear();
    // The previous advert used up the ready signal, so each new request needs its own.
    bridge->OnRewardedAdsReady("");
    bridge->ShowRewardedAds(Rewarded(), Say("error"));
    bridge->OnRewardedClosed("");
    EXPECT_EQ(answers, (std::vector<std::string>{"no reward"}));

    // An error gives the error callback, once.
    answers.clear();
    bridge->OnRewardedAdsReady("");
    bridge->ShowRewardedAds(Rewarded(), Say("error"));
    bridge->OnRewardedError("");
    // The error dropped the close callback too, so even a close carrying data pays nothing now.
    bridge->OnRewardedClosed("1");
    EXPECT_EQ(answers, (std::vector<std::string>{"error"}));

    // An interstitial completes only on its close.
    answers.clear();
    bridge->ShowInterstitialAds(Say("closed"), Say("failed"));
    EXPECT_TRUE(answers.empty());
    // The advert kinds have separate slots: a rewarded close must not complete a waiting
    // interstitial.
    bridge->OnRewardedClosed("1");
    EXPECT_TRUE(answers.empty());
    bridge->OnInterstitialClosed("");
    bridge->OnInterstitialClosed("");
    bridge->OnInterstitialError("");
    EXPECT_EQ(answers, (std::vector<std::string>{"closed"}));

    // A second interstitial request while one waits: the first is answered as failed.
    answers.clear();
    bridge->ShowInterstitialAds(Say("first closed"), Say("first failed"));
    bridge->ShowInterstitialAds(Say("second closed"), Say("second failed"));
    // The second request's callbacks have replaced the first's, so this close belongs to the
    // second. "first failed" was already recorded inside the second ShowInterstitialAds call.
    bridge->OnInterstitialClosed("");
    EXPECT_EQ(answers, (std::vector<std::string>{"first failed", "second closed"}));
    // One InitLib, three rewarded requests and three interstitials, the superseded one included,
    // since it had reached the page before it was replaced. Incoming answers add no entries.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"InitLib", "ShowRewardedAds", "ShowRewardedAds", "ShowRewardedAds",
                                                    "ShowInterstitialAds", "ShowInterstitialAds", "ShowInterstitialAds"}));

    // The leaderboard lists go as they are.
    bridge->RefreshLeaderboard(R"([{"name":"<b>x</b>"}])", "[]");
    // The markup inside the name arrives unescaped, and the final "[]" is the friends list.
    EXPECT_EQ(page.calls.back(), R"(RefreshLeaderboard [{"name":"<b>x</b>"}] [])");
}

// Here HostPage() gives a page but Present() is false, so adverts must fail instead of being
// granted as they are with no page at all.
TEST_F(BridgeTest, APageWithoutItsBridgeGivesNoAdvertAndSaysSoOnce) {
    UsePage();
    page.present = false;
    JSAPIBridge* bridge = JSAPIBridge::Instance();
    // Without this signal the rewarded request would fail for not being ready, and the test would
    // not reach the missing-bridge path.
    bridge->OnRewardedAdsReady("");
    bridge->ShowRewardedAds(Rewarded(), Say("error"));
    bridge->ShowInterstitialAds(Say("closed"), Say("failed"));
    EXPECT_EQ(answers, (std::vector<std::string>{"error", "failed"}));
    // Both requests went through Page(), but _missingPageLogged lets only the first one warn.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "[JSAPIBridge] the hosting page has no SNBridge: no adverts or leaderboard"), 1u);
    EXPECT_TRUE(page.calls.empty());
}

// Drives the same bridge through an advert module, whose callbacks take one bool for success or
// failure.
TEST_F(BridgeTest, PokiAdvertsGoThroughThePage) {
    UsePage();
    AdsModulePoki module;
    module.Init({});
    EXPECT_EQ(page.calls, (std::vector<std::string>{"InitLib"}));
    std::vector<bool> got;
    EXPECT_FALSE(module.HasRewardedVideo());
    module.ShowRewarded([&](bool earned) { got.push_back(earned); });  // not ready: false
    // Before this signal HasRewardedVideo() is false and the request above has already been
    // answered with false.
    JSAPIBridge::Instance()->OnRewardedAdsReady("");
    EXPECT_TRUE(module.HasRewardedVideo());
    module.ShowRewarded([&](bool earned) { got.push_back(earned); });
    JSAPIBridge::Instance()->OnRewardedClosed("1");
    module.ShowInterstitial([&](bool shown) { got.push_back(shown); });
    JSAPIBridge::Instance()->OnInterstitialError("");
    module.ShowInterstitial([&](bool shown) { got.push_back(shown); });
    JSAPIBridge::Instance()->OnInterstitialClosed("");
    // In order: rewarded before the ready signal, rewarded closed with data, interstitial error,
    // interstitial closed. The failed interstitial does not block the next one, because its slots
    // were emptied.
    EXPECT_EQ(got, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace SNLibrary
