// The menus' simple buttons: each opens its screen through the registered
// screens (the skins menu neither forced to play nor bigger), the review and
// download links go out through the engine's opener, and with no screens
// registered a click only says so.
#include "shell/menu/ButtonsCallbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "sdk/portals/SN.h"

namespace Shell {
namespace {

// Writes each call down as text, in order. ShowMainMenuReturning is not overridden, so through the
// interface's default it would be recorded as "main" too.
class RecordingScreens : public Engine::Typed, public IMenuScreens {
public:
    std::vector<std::string> shown;
    void ShowMainMenu() override { shown.push_back("main"); }
    void ShowSkinsMenu(bool forcePlay, bool bigger) override {
        // The two flags stay visible in the text: false, false gives "skins - -" and true, false
        // gives "skins play -".
        shown.push_back(std::string("skins ") + (forcePlay ? "play" : "-") + (bigger ? " bigger" : " -"));
    }
    void ShowCredits() override { shown.push_back("credits"); }
    void ShowSettings() override { shown.push_back("settings"); }
    void ShowWardrobe() override { shown.push_back("wardrobe"); }
    void ShowLuckyWheel() override { shown.push_back("wheel"); }
};

class ButtonsCallbacksTest : public Engine::Testing::EngineFixture {
protected:
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        // Registers fallback portal settings, so the test that initialises the portal library
        // needs no asset.
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName,
                                            []() -> std::unique_ptr<Engine::SettingsAsset> {
                                                return SNLibrary::SocialSettings::MakeFallback();
                                            });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // The opener's record is static and outlives a test, so it is cleared before and after
        // each one.
        Engine::UrlOpener::ClearRecorded();
        layer = ::ServiceLocator::GetUniqueBinderLayer();
    }
    void TearDown() override {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService(Engine::TypeOf<IMenuScreens>(), layer);
        Engine::UrlOpener::ClearRecorded();
        EngineFixture::TearDown();
    }
    // Presses just the five buttons that go through the menu screens; the review and download
    // links do not use them.
    void Click(ButtonsCallbacks& b) {
        b.OnMainMenuClick();
        b.OnSkinsClick();
        b.OnCreditsClick();
        b.OnMasksMenuClick();
        b.ShowLuckyWheelPopup();
    }
    int layer = 0;
};

TEST_F(ButtonsCallbacksTest, EachButtonOpensItsScreen) {
    RecordingScreens screens;
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<IMenuScreens>(), &screens, layer);
    ButtonsCallbacks buttons;
    Click(buttons);
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main", "skins - -", "credits", "wardrobe", "wheel"}));
}

TEST_F(ButtonsCallbacksTest, WithoutScreensAClickOnlySaysSo) {
    ButtonsCallbacks buttons;
    Click(buttons);
    // One warning for each of the five clicks: the lookup is repeated, and its failure logged,
    // every time.
    EXPECT_EQ(log.CountTagged("[ButtonsCallbacks] "), 5u);
}

TEST_F(ButtonsCallbacksTest, ReviewAndDownloadLinksGoThroughTheOpener) {
    // The download handlers need the portal manager. Without it they would only warn, and one link
    // would be recorded instead of three.
    SNLibrary::SN::Initialize({});
    ASSERT_TRUE(SNLibrary::SN::Initialized());
    ButtonsCallbacks buttons;
    buttons.OnLikeClick();
    buttons.DownloadAndroidVersion();
    buttons.DownloadIosVersion();
    const auto& opened = Engine::UrlOpener::Recorded();
    ASSERT_EQ(opened.size(), 3u);
    // rfind from position 0 matches only at the start, so this checks the prefix and leaves the
    // store id open.
    EXPECT_EQ(opened[0].url.rfind("market://details?id=", 0), 0u) << opened[0].url;
    // Compared with the manager's own links, so the test holds whatever addresses the settings
    // carry.
    EXPECT_EQ(opened[1].url, SNLibrary::SN::Manager()->GetAndroidDownloadLink());
    EXPECT_EQ(opened[2].url, SNLibrary::SN::Manager()->GetIOSDownloadLink());
    EXPECT_EQ(opened[2].url.rfind("https://", 0), 0u) << opened[2].url;
}

}  // namespace
}  // namespace Shell
