// The ad network stand-in's scripts: the step texts, a script from the
// settings record with a bad step refused and the rest kept, and the show
// overlay's parts.
#include "sdk/standins/AdNetworkStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Text.h"
#include "framework/utils/ScriptHooks.h"

namespace ZentiqSDK::StandIns {
namespace {

TEST(AdNetworkScriptSteps, TextsAndTheirSteps) {
    using L = AdLoadStep::Kind;
    using S = AdShowStep::Kind;
    // An empty kind means the text must be refused. The rows fix that surrounding spaces are
    // ignored, case matters, an error code may be negative, and nothing may follow the number.
    const struct {
        const char* text;
        std::optional<L> kind;
        int code;
    } loads[] = {{"fill", L::Fill, 0},        {" no-fill ", L::NoFill, 0}, {"error 3", L::Error, 3},
                 {"error -1", L::Error, -1},  {"error", std::nullopt, 0},  {"error 3x", std::nullopt, 0},
                 {"Fill", std::nullopt, 0},   {"", std::nullopt, 0}};
    for (const auto& row : loads) {
        const auto step = ParseLoadStep(row.text);
        // Stops the test on a mismatch, so the row's kind is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(step.has_value(), row.kind.has_value()) << '"' << row.text << '"';
        if (step) {
            EXPECT_EQ(step->kind, *row.kind) << row.text;
            EXPECT_EQ(step->code, row.code) << row.text;
        }
    }
    // A failure code needs both its digits and the closing bracket, and a frame count may not be
    // negative. A shortened name such as "complete" is no match.
    const struct {
        const char* text;
        std::optional<S> kind;
        int value;
    } shows[] = {{"complete+reward", S::CompleteReward, 0},     {"close-early", S::CloseEarly, 0},
                 {"fail-to-show(2)", S::FailToShow, 2},         {"never-open", S::NeverOpen, 0},
                 {"reward-after-close(3)", S::RewardAfterClose, 3}, {"reward-after-close(-1)", std::nullopt, 0},
                 {"fail-to-show()", std::nullopt, 0},           {"fail-to-show(2", std::nullopt, 0},
                 {"complete", std::nullopt, 0}};
    for (const auto& row : shows) {
        const auto step = ParseShowStep(row.text);
        ASSERT_EQ(step.has_value(), row.kind.has_value()) << '"' << row.text << '"';
        if (step) {
            EXPECT_EQ(step->kind, *row.kind) << row.text;
            EXPECT_EQ(step->value, row.value) << row.text;
        }
    }
}

class AdNetworkStandInTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        (void)Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        network.reset();
        EngineFixture::TearDown();
    }
    std::shared_ptr<AdNetworkStandIn> network;
};

TEST_F(AdNetworkStandInTest, ASettingsScriptKeepsItsGoodStepsAndNamesTheBadOne) {
    ExpectError("[AdNetworkStandIn] Unknown load step \"sometimes\" of unit u");
    AdNetworkConfig config;
    config.deterministic = true;
    config.units = {{"u", 0.25f, {"no-fill", "sometimes", "error 1"}, {"never-open"}}};
    network = std::make_shared<AdNetworkStandIn>(config);
    // For a configured unit, Script gives access to the script the constructor filled in, not to a
    // fresh one with the default 0.5 s latency.
    EXPECT_FLOAT_EQ(network->Script("u").loadLatencySeconds, 0.25f);
    ASSERT_EQ(network->Script("u").loads.size(), 2u);
    // The refused step leaves no gap: "error 1" was third in the settings and is now at index 1.
    EXPECT_EQ(network->Script("u").loads[1].code, 1);
    ASSERT_EQ(network->Script("u").shows.size(), 1u);

    std::vector<std::string> answers;
    auto load = [&] {
        network->LoadInterstitial("u", [&](std::shared_ptr<IInterstitialView> ad, std::optional<AdError> error) {
            // An answer with neither an advert nor an error would be recorded as "error -1", which
            // matches none of the expected texts.
            answers.push_back(ad ? "ad" : "error " + std::to_string(error ? error->code : -1));
        });
    };
    load();
    // 0.2 s is short of the unit's 0.25 s latency, so nothing may have been answered yet.
    Step(1, 0.2f);
    EXPECT_TRUE(answers.empty()) << "the latency first";
    // Brings the first load to 0.4 s. The two later loads get 4 x 0.1 s each, so one load is
    // answered before the next begins and the script's steps are used in order.
    Step(2, 0.1f);
    load();
    Step(4, 0.1f);
    load();
    Step(4, 0.1f);
    EXPECT_EQ(answers, (std::vector<std::string>{"error 3", "error 1", "ad"})) << "no-fill is code 3; then fills";
    // Failed loads count too: two errors and one fill make three.
    EXPECT_EQ(network->Loads("u"), 3);
}

TEST_F(AdNetworkStandInTest, TheOverlayNamesTheUnitAndCountsDown) {
    AdNetworkConfig config;
    config.deterministic = true;
    config.countdownSeconds = 2.0f;
    network = std::make_shared<AdNetworkStandIn>(config);
    network->Script("reward-unit").loadLatencySeconds = 0.0f;
    std::shared_ptr<IRewardedView> ad;
    network->LoadRewarded("reward-unit", [&](std::shared_ptr<IRewardedView> a, std::optional<AdError>) { ad = a; });
    ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }, 5));
    int opened = 0, closed = 0, paid = 0, rewards = 0;
    // The handlers are set before Show, so events raised as the advert opens are not missed.
    ad->OnAdFullScreenContentOpened.Set([&] { ++opened; });
    ad->OnAdFullScreenContentClosed.Set([&] { ++closed; });
    // Counts paid events with a positive value rather than adding up amounts; the default value is
    // 12500 micros, or 0.0125 of the currency unit.
    ad->OnAdPaid.Set([&](const AdValue& v) { paid += v.valueMicros > 0 ? 1 : 0; });
    ad->Show([&] { ++rewards; });
    EXPECT_FALSE(ad->CanShowAd()) << "an advert shows once";
    ASSERT_NE(network->Overlay(), nullptr);
    std::vector<Engine::Text*> texts;
    network->Overlay()->GetComponentsInChildren(texts, true);
    std::vector<std::string> shown;
    for (Engine::Text* t : texts) shown.push_back(t->GetText());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Rewarded advert reward-unit"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "2"), shown.end()) << "the countdown";
    // After 0.3 s the 2 s countdown is still running, so the paid event belongs to the opening and
    // doesn't wait for the reward.
    Step(3, 0.1f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, 1);
    // Reaches 3.3 s in all, past the 2.5 s at which the advert is due to close itself.
    Step(30, 0.1f);  // 2 s countdown, then 0.5 s lit
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 1) << "headless: closed by itself";
    EXPECT_EQ(network->Overlay(), nullptr);
}

// A script run's switches decide over each unit's own script; unset, the script holds.
TEST_F(AdNetworkStandInTest, EventsComeFromTheWorkerUnlessTheRunIsDeterministicOrScripted) {
    using Framework::Utils::ScriptHooks;
    struct Row {
        const char* name;
        bool deterministic;
        bool scripted;
        bool onMainThread;
    };
    // Either flag alone is enough to bring the callback to the main thread; with both off it must
    // come from another one.
    const Row rows[] = {
        {"the platform's way", false, false, false},
        {"deterministic", true, false, true},
        {"a script run", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptHooks::Clear();
        ScriptHooks::SetScripted(row.scripted);
        AdNetworkConfig config;
        config.deterministic = row.deterministic;
        network = std::make_shared<AdNetworkStandIn>(config);
        network->Script("u").loadLatencySeconds = 0.0f;
        // Atomic because the worker may write it while this thread polls. The plain thread id is
        // written before the store and read after the flag is seen as true, so the flag publishes
        // it as well.
        std::atomic<bool> answered = false;
        std::thread::id from;
        network->LoadInterstitial("u", [&](std::shared_ptr<IInterstitialView>, std::optional<AdError>) {
            from = std::this_thread::get_id();
            answered.store(true);
        });
        // The worker answers in its own time: each frame gives it a moment.
        ASSERT_TRUE(StepUntil([&] {
            // The sleep lets real time pass for the worker between frames. 5000 frames of at least
            // 1 ms give it about five seconds before the test fails.
            if (answered.load()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        }, 5000));
        EXPECT_EQ(from == std::this_thread::get_id(), row.onMainThread);
        // Released inside the loop, while the flag and thread id that the callback refers to still
        // exist.
        network.reset();
    }
    // Clearing also resets the scripted flag, as the next line checks, so later tests start
    // unscripted.
    ScriptHooks::Clear();
    EXPECT_FALSE(ScriptHooks::Scripted());
}

TEST_F(AdNetworkStandInTest, ScriptSwitchesDecideAvailabilityAndTheRewardOverTheUnitScripts) {
    using Framework::Utils::ScriptHooks;
    struct Row {
        const char* name;
        bool rewarded;
        std::vector<std::pair<std::string_view, bool>> switches;
        const char* loadStep;  // the unit's script
        const char* showStep;
        bool loaded;     // the load answers with an advert
        bool ready;      // it can be shown once loaded
        bool rewardPaid; // rewarded only
        bool closed;     // the show ran and closed
    };
    // An availability switch set to true makes a failing load fill and a failing show run. Set to
    // false, the load still fills but the advert can't be shown. The reward switch then decides
    // between a paid show and an early, unpaid close, whatever the unit's show step says.
    const std::vector<Row> rows = {
        {"rewarded, no switch: the script", true, {}, "no-fill", "complete+reward", false, false, false, false},
        {"rewarded available over a no-fill", true, {{ScriptHooks::kRewardedAvailable, true}}, "no-fill",
         "fail-to-show(1)", true, true, true, true},
        {"rewarded unavailable: loaded but never ready", true, {{ScriptHooks::kRewardedAvailable, false}}, "fill",
         "complete+reward", true, false, false, false},
        {"rewarded not ok: closed early, unpaid", true,
         {{ScriptHooks::kRewardedAvailable, true}, {ScriptHooks::kRewardedOk, false}}, "fill", "complete+reward",
         true, true, false, true},
        {"rewarded ok over a close-early", true, {{ScriptHooks::kRewardedOk, true}}, "fill", "close-early", true,
         true, true, true},
        {"interstitial shown over a failing script", false, {{ScriptHooks::kInterstitialShown, true}}, "error 2",
         "never-open", true, true, false, true},
        {"interstitial not shown", false, {{ScriptHooks::kInterstitialShown, false}}, "fill", "complete+reward",
         true, false, false, false},
    };
    AdNetworkConfig config;
    config.deterministic = true;
    // A 0.2 s countdown with no wait after it ends well within the 3 s that each shown advert is
    // given below.
    config.countdownSeconds = 0.2f;
    config.headlessCloseAfterMs = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Switches are global, so those of the previous row must go before this row's are set.
        ScriptHooks::Clear();
        for (const auto& [name, on] : row.switches) ScriptHooks::SetSwitch(name, on);
        network = std::make_shared<AdNetworkStandIn>(config);
        AdUnitScript& script = network->Script("u");
        script.loadLatencySeconds = 0.0f;
        // The parse result is dereferenced unchecked, so a row's step texts must be valid ones.
        script.loads = {*ParseLoadStep(row.loadStep)};
        script.shows = {*ParseShowStep(row.showStep)};
        std::shared_ptr<IRewardedView> rewarded;
        std::shared_ptr<IInterstitialView> interstitial;
        bool answered = false;
        if (row.rewarded) {
            network->LoadRewarded("u", [&](std::shared_ptr<IRewardedView> a, std::optional<AdError>) {
                answered = true;
                rewarded = a;
            });
        } else {
            network->LoadInterstitial("u", [&](std::shared_ptr<IInterstitialView> a, std::optional<AdError>) {
                answered = true;
                interstitial = a;
            });
        }
        ASSERT_TRUE(StepUntil([&] { return answered; }, 5));
        int closed = 0, rewards = 0;
        // Generic because the two view types share no base here and their Show calls differ: the
        // rewarded one takes a reward callback, the interstitial one takes nothing.
        const auto check = [&](auto& view, auto show) {
            EXPECT_EQ(view != nullptr, row.loaded);
            // A failed load leaves no view to ask, so the ready, paid and closed columns of such a
            // row are not checked.
            if (view == nullptr) return;
            EXPECT_EQ(view->CanShowAd(), row.ready);
            view->OnAdFullScreenContentClosed.Set([&] { ++closed; });
            // Show is called even when the advert isn't ready: the counts below then prove that
            // such a call neither closes nor pays anything.
            show();
            Step(30, 0.1f);
            EXPECT_EQ(closed, row.closed ? 1 : 0);
            // Nothing raises this count for an interstitial, so its rows must expect no reward.
            EXPECT_EQ(rewards, row.rewardPaid ? 1 : 0);
        };
        if (row.rewarded) {
            check(rewarded, [&] { rewarded->Show([&] { ++rewards; }); });
        } else {
            check(interstitial, [&] { interstitial->Show(); });
        }
    }
    ScriptHooks::Clear();
}

}  // namespace
}  // namespace ZentiqSDK::StandIns
