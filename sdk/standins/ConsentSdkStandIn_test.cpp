// The consent stand-in's own form: an overlay with "Consent" and "Close"
// whose answer the ad platform's consent manager receives, and which is kept
// for the next launch.
#include "sdk/standins/ConsentSdkStandIn.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Reachability.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "sdk/zentiq/OverlayUi.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK::StandIns {
namespace {

class ConsentFormTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json",
                                      R"({"autoSelectMediationType":99,"enableCrossPromo":false})")
                        .Ok());
    }
    void Register(Engine::Runtime& rt) override {
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        // The form's font and the shared UI material, made before the live count.
        (void)Engine::Testing::UseBuildFont();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
        // The wipe removes an answer kept by an earlier test, which would otherwise make the first
        // launch report Obtained and show no form.
        Engine::Preferences::Shared().DeleteAll();
        Engine::SceneObject::Create("Zentiq")->AddComponent<Zentiq>();
    }
    void TearDown() override {
        gdpr.reset();
        sdk.reset();
        Step();
        Engine::Preferences::Shared().DeleteAll();
        EngineFixture::TearDown();
    }
    void Start() {
        ConsentScript script;
        script.interactive = true;
        script.statusAfterUpdate = ConsentStatus::Required;
        gdpr.reset();
        sdk = std::make_shared<ConsentSdkStandIn>(std::move(script));
        gdpr = std::make_unique<GoogleAdMobGdpr>(sdk);
        // Emptied for each launch, so the size of 1 checked after the second Start can only come
        // from that launch.
        grants.clear();
        gdpr->Init([this](bool applicable, bool explicitConsent) { grants.emplace_back(applicable, explicitConsent); });
        // The update's answer comes a frame after the request, and the form is shown only after
        // it, so a single frame is not enough.
        Step(3);
    }
    // Invokes the button's click event directly, without a pointer or a hit test. A failed ASSERT
    // here leaves only this helper; the test itself goes on.
    void Press(const char* name) {
        Engine::SceneObject* overlay = sdk->Overlay();
        ASSERT_NE(overlay, nullptr);
        Engine::Button* button = OverlayUi::FindButton(*overlay, name);
        ASSERT_NE(button, nullptr) << name;
        button->onClick.Invoke();
        Step(3);
    }

    Engine::Testing::TempFolder streaming;
    std::shared_ptr<ConsentSdkStandIn> sdk;
    std::unique_ptr<GoogleAdMobGdpr> gdpr;
    std::vector<std::pair<bool, bool>> grants;
};

TEST_F(ConsentFormTest, CloseShowsTheFormAgainAndConsentIsKeptForTheNextLaunch) {
    Start();
    ASSERT_NE(sdk->Overlay(), nullptr);
    EXPECT_NE(sdk->Overlay()->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_EQ(sdk->FormsShown(), 1);
    EXPECT_TRUE(grants.empty()) << "waits for an answer";

    Press("Close");
    EXPECT_EQ(sdk->FormsShown(), 2) << "closed without consent: the form again";
    EXPECT_TRUE(grants.empty());

    Press("Consent");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0], std::make_pair(true, true));
    EXPECT_EQ(sdk->Overlay(), nullptr);
    EXPECT_TRUE(gdpr->CanCollectUserInformation());

    // The new script again says Required, so no form and a status of Obtained show that the kept
    // answer wins over the script.
    Start();
    EXPECT_EQ(sdk->FormsShown(), 0) << "the kept answer reports Obtained";
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(sdk->GetConsentStatus(), ConsentStatus::Obtained);
}

}  // namespace
}  // namespace ZentiqSDK::StandIns
