// From the SDK's creation to a paid rewarded advert, with nothing faked but
// the ad network (its stand-in, as this machine runs it): consent from an
// earlier launch, the AdMob mediation, the advert facade, the analytics
// stand-in, and the portal layer's mobile ads module as the shell calls it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestFont.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "framework/FrameworkStartup.h"
#include "sdk/SdkStartup.h"
#include "sdk/ads/AdMobMediationService.h"
#include "sdk/ads/ZentiqAdvert.h"
#include "sdk/analytics/ZentiqAnalytics.h"
#include "sdk/portals/SN.h"
#include "sdk/portals/SocialModules.h"
#include "sdk/portals/SocialPlatforms.h"
#include "sdk/standins/AdNetworkStandIn.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using SNLibrary::AdsModule;
using SNLibrary::AdsModuleMobile;
using SNLibrary::SN;

// Starts the framework and SDK through their real startup hooks, with settings files in a
// temporary folder and a portal module table built in code. The analytics output is then read back
// from the file it is written to.
class AdsEndToEndTest : public Engine::Testing::EngineFixture {
protected:
    // Puts the settings in place before anything is started from them. ASSERT_TRUE leaves only
    // this function, so a failed write marks the test as failed without by itself stopping the
    // caller.
    void Configure(Engine::RuntimeOptions& options) override {
        // Goes with the androidAdUnits block below and with the Google Play entry in the module
        // map; the three have to be changed together.
        options.platform = "Android";
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json",
                                      R"({"autoSelectMediationType":2,"enableCrossPromo":false,)"
                                      R"("adMobMediation":{"androidAdUnits":{"bannerAdUnit":"b","interstitialAdUnit":"i",)"
                                      R"("rewardedVideoAdUnit":"r"}}})")
                        .Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/AdNetwork.json",
                                      R"({"deterministic":true,"countdownSeconds":2,"headlessCloseAfterMs":300})")
                        .Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/Analytics.json", R"({"remoteConfigDelaySeconds":0})")
                        .Ok());
    }
    void Register(Engine::Runtime& rt) override {
        Framework::RegisterStartupHooks(rt);
        Sdk::RegisterStartupHooks(rt);
        // Supplies the portal settings from a factory under their resource name, so no asset file
        // is needed. The table maps the ads module type to one implementation per platform.
        Engine::Resources::RegisterSettings(SNLibrary::SocialSettings::kResourceName,
                                            []() -> std::unique_ptr<Engine::SettingsAsset> {
                                                auto s = std::make_unique<SNLibrary::SocialSettings>();
                                                SNLibrary::SocialModuleDefinition d;
                                                d.moduleType = AdsModule::StaticType();
                                                // This entry is why SN::Module<AdsModule>() gives an
                                                // AdsModuleMobile in the test. Without it the cast
                                                // there has nothing to find.
                                                d.networkModuleMap.Set(
                                                    Framework::Utils::SerializableType(
                                                        &SNLibrary::GooglePlaySocialPlatform::StaticType()),
                                                    std::make_shared<AdsModuleMobile>());
                                                s->activeModulesDefinition.push_back(std::move(d));
                                                return s;
                                            });
    }
    // The overrides, the font, the white texture and the UI material all come before the base
    // SetUp. The last three are shared objects that the advert's overlay would otherwise create
    // during the test, where they would look like leaks.
    void SetUp() override {
        Engine::DeviceOverrides o;
        o.systemMemoryMB = 4096;
        Engine::Device::SetOverrides(o);
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        (void)Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
    }
    // The runtime is taken down while the device override still holds; after that the override is
    // cleared so it can't reach the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
    }
    // Counts matches of the exact text "kind":"<kind>" in the analytics file. The closing quote is
    // part of the pattern, so asking for "ad" doesn't count a longer kind that begins with it. A
    // space after the colon in the file's format would break the match. A file that can't be read
    // counts as 0, the same as a file with no matching line.
    int SinkLines(const std::string& kind) const {
        const Engine::TextReadResult sink = Engine::ReadText(Engine::Application::PersistentDataPath() + "/analytics.jsonl");
        if (!sink.Ok()) return 0;
        int n = 0;
        for (std::size_t at = sink.text.find("\"kind\":\"" + kind + "\""); at != std::string::npos;
             at = sink.text.find("\"kind\":\"" + kind + "\"", at + 1)) {
            ++n;
        }
        return n;
    }
    // Built with the fixture, so its path already exists when Configure runs.
    Engine::Testing::TempFolder streaming;
};

TEST_F(AdsEndToEndTest, FromCreationToAPaidRewardedAdvertThroughThePortalModule) {
    // Consent from an earlier launch: granted at once.
    Engine::Preferences::Shared().SetInt("Zentiq.ConsentGiven", 1);
    Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    ASSERT_TRUE(StepUntil([] { return Zentiq::Initialized(); }, 600));
    // The cast checks which implementation was chosen as well as giving access to it: another
    // analytics class gives null and stops the test.
    auto* analytics = dynamic_cast<ZentiqAnalytics*>(Zentiq::Analytics());
    ASSERT_NE(analytics, nullptr);
    ASSERT_TRUE(StepUntil([&] { return analytics->IsInitialized(); }, 600));
    auto* mediation = dynamic_cast<AdMobMediationService*>(Zentiq::GetMediationService());
    ASSERT_NE(mediation, nullptr);
    // Reaches the same network object the mediation uses, so the overlay and the paid events
    // checked below belong to the real show.
    auto network = std::dynamic_pointer_cast<StandIns::AdNetworkStandIn>(mediation->SharedSdk());
    ASSERT_NE(network, nullptr);
    ASSERT_NE(ZentiqAdvert::Current(), nullptr);

    bool portalReady = false;
    SN::Initialize([&] { portalReady = true; });
    ASSERT_TRUE(StepUntil([&] { return portalReady; }, 60));
    AdsModule* ads = SN::Module<AdsModule>();
    ASSERT_NE(dynamic_cast<AdsModuleMobile*>(ads), nullptr);
    // The module being ready doesn't mean an advert is loaded, so the test waits for one before
    // showing it.
    ASSERT_TRUE(StepUntil([&] { return ads->HasRewardedVideo(); }, 600));

    std::vector<bool> answers;
    ads->ShowRewarded([&](bool earned) { answers.push_back(earned); });
    // No frame has run since ShowRewarded, so the overlay must be up by the time that call
    // returns.
    EXPECT_NE(network->Overlay(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }, 600));
    // Keeps running after the first answer so that a second answer, paid event or impression line
    // would have time to appear before the exact counts below.
    Step(120);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(network->PaidEvents(), 1);
    EXPECT_EQ(SinkLines("impression"), 1) << "paid once";
    // A lower bound, so further advert events don't fail the test, while the impression count
    // above is exact.
    EXPECT_GE(SinkLines("ad"), 3) << "loaded, reward received, show";
    EXPECT_TRUE(StepUntil([&] { return ads->HasRewardedVideo(); }, 600)) << "the next one loads";
}

}  // namespace
}  // namespace ZentiqSDK
