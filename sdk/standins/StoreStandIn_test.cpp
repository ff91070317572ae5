// The store stand-in read from its settings file: the update info it
// answers, the review it offers and the alert answer it gives by itself.
#include "sdk/standins/StoreStandIn.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/testing/TempFolder.h"
#include "framework/utils/ScriptHooks.h"

namespace ZentiqSDK::StandIns {
namespace {

class StoreStandInTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = streaming.Path(); }
    void SetUp() override {
        // Made before the live count: the overlays draw with them, and they live for the process.
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
    }
    // Call it before ScriptFromSettings: the script copies the settings, so a store that already
    // exists does not notice a later file.
    void Write(std::string_view json) {
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/StoreStandIn.json", json).Ok());
    }
    Engine::Testing::TempFolder streaming;
};

TEST_F(StoreStandInTest, WithoutASettingsFileThereIsNoUpdateAndTheAlertWaits) {
    StoreStandIn store(StoreStandIn::ScriptFromSettings());
    std::optional<AppUpdateInfoResult> result;
    store.RequestAppUpdateInfo([&](const AppUpdateInfoResult& r) { result = r; });
    // Checked without a Step, because the callback has already run inside the request.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->succeeded);
    EXPECT_EQ(result->info.availability, UpdateAvailability::UpdateNotAvailable);
    EXPECT_TRUE(store.IsAvailable());
}

TEST_F(StoreStandInTest, TheSettingsFileScriptsTheUpdateTheReviewAndTheAlert) {
    // Each value here differs from its default ("none", 2, true, empty), so a field that was not
    // read would show up below.
    Write(R"({"updateInfo":"immediate","availableVersionCode":7,"reviewAvailable":false,"alertAnswer":"Rate"})");
    StoreStandIn store(StoreStandIn::ScriptFromSettings());
    std::optional<AppUpdateInfoResult> result;
    store.RequestAppUpdateInfo([&](const AppUpdateInfoResult& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->info.availability, UpdateAvailability::UpdateAvailable);
    EXPECT_TRUE(result->info.immediateAllowed);
    EXPECT_EQ(result->info.availableVersionCode, 7);
    EXPECT_FALSE(store.IsAvailable());

    std::vector<NativeAlertAnswer> answers;
    // The empty last text is the reject button's, so this alert has two buttons.
    NativeAlertTexts texts{"Like the game?", "Please take a moment to rate us.", "Rate", "Later", ""};
    store.Show(texts, [&](NativeAlertAnswer a) { answers.push_back(a); });
    Step();
    // A second alert checks that the settings' answer is repeated and not spent on the first one.
    store.Show(texts, [&](NativeAlertAnswer a) { answers.push_back(a); });
    Step();
    EXPECT_EQ(answers, (std::vector<NativeAlertAnswer>{NativeAlertAnswer::Rate, NativeAlertAnswer::Rate}));
    EXPECT_EQ(store.Overlay(), nullptr);
}

TEST_F(StoreStandInTest, UnknownWordsAreReportedAndFallBackToTheDefaults) {
    // Neither word is known: "soon" is reported when the update info is requested, "Maybe" already
    // when the script is built from the settings.
    Write(R"({"updateInfo":"soon","alertAnswer":"Maybe"})");
    StoreStandIn store(StoreStandIn::ScriptFromSettings());
    std::optional<AppUpdateInfoResult> result;
    store.RequestAppUpdateInfo([&](const AppUpdateInfoResult& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->info.availability, UpdateAvailability::UpdateNotAvailable);
    bool warnedAnswer = false, warnedUpdate = false;
    for (const auto& e : log.Entries()) {
        warnedAnswer |= e.text.find("alertAnswer 'Maybe'") != std::string::npos;
        warnedUpdate |= e.text.find("updateInfo 'soon'") != std::string::npos;
    }
    EXPECT_TRUE(warnedAnswer);
    EXPECT_TRUE(warnedUpdate);
    bool answered = false;
    store.Show({"t", "m", "Rate", "Later", ""}, [&](NativeAlertAnswer) { answered = true; });
    // Several frames pass, so an answer that came late would be caught as well.
    Step(3);
    EXPECT_FALSE(answered) << "the alert waits for a click";
    ASSERT_NE(store.Overlay(), nullptr);
    // Takes the same path as a button's click. Close calls the callback before it returns, so the
    // next check needs no Step.
    store.Overlay()->Close(NativeAlertAnswer::Postpone);
    EXPECT_TRUE(answered);
    Step();
}

// A script run's rate_prompt_shown decides over the script: on, the review is
// offered and shown; off, it is not and the alert answers "Later" unseen.
TEST_F(StoreStandInTest, TheRatePromptSwitchDecidesWhetherTheStoreShowsIt) {
    using Framework::Utils::ScriptHooks;
    const NativeAlertTexts texts{"Like the game?", "Please take a moment to rate us.", "Rate", "Later", ""};
    // A new store is made on each pass, so the alert count starts from zero and must end at 1 or
    // 0.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        // The switches are static state shared by the whole process. They are cleared before each
        // pass and again after the loop, so that none reaches another test.
        ScriptHooks::Clear();
        ScriptHooks::SetSwitch(ScriptHooks::kRatePromptShown, shown);
        StoreScript script;
        // The script says the opposite of the switch, so the checks can pass only if the switch
        // wins.
        script.reviewAvailable = !shown;
        StoreStandIn store(script);
        EXPECT_EQ(store.IsAvailable(), shown);
        std::optional<bool> offered;
        store.RequestReviewFlow([&](bool ok) { offered = ok; });
        Step();
        // An empty optional equals neither true nor false, so a callback that never came fails
        // here on both passes.
        EXPECT_EQ(offered, shown);
        std::vector<NativeAlertAnswer> answers;
        store.Show(texts, [&](NativeAlertAnswer a) { answers.push_back(a); });
        // With the switch on, the alert stays open because this script has no alert answers. With
        // it off, no overlay is built at all.
        EXPECT_EQ(store.Overlay() != nullptr, shown);
        EXPECT_EQ(store.AlertsShown(), shown ? 1 : 0);
        if (shown) store.Overlay()->Close(NativeAlertAnswer::Rate);
        Step();
        EXPECT_EQ(answers, std::vector<NativeAlertAnswer>{shown ? NativeAlertAnswer::Rate : NativeAlertAnswer::Postpone});
    }
    ScriptHooks::Clear();
}

}  // namespace
}  // namespace ZentiqSDK::StandIns
