// The SDK's consent dialog drawn headless and read back: the dim layer at the
// manager's alpha over the game, the panel, and its two buttons wired to the
// consent manager.
#include "sdk/zentiq/ZentiqConsentDialog.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Device.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

using Px = std::array<int, 4>;

// Runs the dialog in an engine with its own settings folder, cleared preferences and no network,
// so neither a saved answer nor a region lookup decides what appears.
class ConsentDialogTest : public Engine::Testing::DrawingFixture {
protected:
    void BeforeEngine() override { (void)Engine::Testing::UseBuildFont(); }
    void Configure(Engine::RuntimeOptions& options) override {
        // The settings file goes into a temporary folder before the engine runs. The web server
        // address in it is the start of the privacy page address that the second test expects.
        options.streamingAssetsPath = streaming.Path();
        ASSERT_TRUE(Engine::Folders::CreateFolders(streaming.Path() + "/settings").Ok());
        ASSERT_TRUE(Engine::WriteText(streaming.Path() + "/settings/ZentiqSettings.json",
                                      R"({"autoSelectMediationType":98,"enableCrossPromo":false,)"
                                      R"("staticWebServerUrl":"http://127.0.0.1:9"})")
                        .Ok());
    }
    void Register(Engine::Runtime& rt) override {
        DrawingFixture::Register(rt);
        Zentiq::SetServices({});
        Zentiq::RegisterStartupHooks(rt);
        // Both tests need the template: one loads it directly, the other through the manager,
        // which would otherwise log an error and show nothing.
        ZentiqConsentDialog::RegisterTemplate();
    }
    void SetUp() override {
        Engine::Device::SetOverrides([] {
            Engine::DeviceOverrides o;
            o.systemMemoryMB = 4096;
            return o;
        }());
        Engine::Reachability::Set(Engine::NetworkReachability::NotReachable);
        DrawingFixture::SetUp();
        // Consent saved by an earlier test would make the manager grant at once and show no
        // dialog.
        Engine::Preferences::Shared().DeleteAll();
    }
    void TearDown() override {
        Engine::Preferences::Shared().DeleteAll();
        DrawingFixture::TearDown();
        // Reachability and the device overrides are process-wide, so they are put back for the
        // tests that follow.
        Engine::Reachability::Set(Engine::NetworkReachability::ViaLocalNetwork);
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
    }
    // The game behind the dialog: the whole screen red.
    void Game() {
        Engine::SceneObject* o = Engine::SceneObject::Create("Game", nullptr, true, true);
        o->AddComponent<Engine::Canvas>();
        Engine::SceneObject* bg = Engine::SceneObject::Create("Background", o->GetTransform(), true, true);
        PlaceLowerLeft(*bg->GetRectTransform(), {0, 0}, {kScreenWidth, kScreenHeight});
        // With pure red behind the dialog, the red channel of a pixel tells how much of the game
        // still shows through.
        bg->AddComponent<Engine::Image>()->SetColor(Engine::Color::Red());
    }
    // Makes the dialog from its template as the manager does, but with no manager: onConfirmed has
    // no listener and the test sets backgroundAlpha itself.
    static ZentiqConsentDialog* NewDialog() {
        const auto* original = Engine::Resources::Load<Engine::SceneObject>(ZentiqConsentDialog::kTemplateName);
        return Engine::Instantiate(original)->GetComponent<ZentiqConsentDialog>();
    }
    Engine::Testing::TempFolder streaming;
};

TEST_F(ConsentDialogTest, TheDimLayerCoversTheGameAtTheBackgroundAlpha) {
    Game();
    ZentiqConsentDialog* dialog = NewDialog();
    ASSERT_NE(dialog, nullptr);
    Step();
    EXPECT_EQ(PixelAt(1, 1), (Px{255, 0, 0, 255})) << "nothing is drawn before Activate";

    struct Case {
        float alpha;
        int red;  // 255 * (1 - alpha)
    };
    // One dialog is activated three times, which also checks that the layer is recoloured and not
    // added again. Two stacked layers of 0.92 and 0.5 would leave a red of about 255 * 0.08 * 0.5
    // = 10, not 128.
    for (const Case c : {Case{0.92f, 20}, Case{0.5f, 128}, Case{0.0f, 255}}) {
        dialog->backgroundAlpha = c.alpha;
        dialog->Activate();
        Step();
        for (const auto& [x, y] : {std::pair{1, 1}, std::pair{62, 62}, std::pair{1, 62}}) {
            const Px px = PixelAt(x, y);
            EXPECT_NEAR(px[0], c.red, 2) << "alpha " << c.alpha << " at " << x << "," << y;
            EXPECT_EQ(px[1], 0) << "alpha " << c.alpha;
            EXPECT_EQ(px[2], 0) << "alpha " << c.alpha;
        }
        // The panel between the message and the buttons hides the game completely.
        const Px middle = PixelAt(32, 27);
        // The panel's own colour is about 33 red and 46 blue out of 255. At alpha 0 the game
        // around it is at 255 red, so a value below 80 here can only come from an opaque panel.
        EXPECT_LT(middle[0], 80) << "alpha " << c.alpha;
        EXPECT_GT(middle[2], middle[0] / 2) << "alpha " << c.alpha;
    }
    ASSERT_NE(dialog->ConfirmButton(), nullptr);
    ASSERT_NE(dialog->MoreInformationButton(), nullptr);
    EXPECT_TRUE(dialog->DimLayer()->raycastTarget) << "touches do not reach the game";
    Engine::DestroyImmediate(dialog->GetSceneObject());
}

// Follows the whole path from the stored region flag through the manager to the dialog, then from
// each button back to the manager and the preferences.
TEST_F(ConsentDialogTest, TheManagerShowsItAndItsButtonsConfirmOrOpenThePrivacyPage) {
    Game();
    // Inside the area from an earlier launch: the dialog comes straight away.
    Engine::Preferences::Shared().SetInt("Zentiq.IsGdprApplicable", 1);
    Engine::SceneObject* sdk = Engine::SceneObject::Create("Zentiq");
    sdk->AddComponent<Zentiq>();
    ASSERT_NE(Zentiq::GDPR(), nullptr);
    auto* dialog = Engine::FindObjectOfType<ZentiqConsentDialog>();
    // Checked before any Step: with the region flag stored, the manager shows the dialog without a
    // routine or a lookup.
    ASSERT_NE(dialog, nullptr);
    Step();
    EXPECT_NEAR(PixelAt(1, 1)[0], 20, 2) << "the manager's alpha, 0.92";

    // Forgets addresses opened earlier, so the count of one below belongs to this click.
    Engine::UrlOpener::ClearRecorded();
    dialog->MoreInformationButton()->onClick.Invoke();
    ASSERT_EQ(Engine::UrlOpener::Recorded().size(), 1u);
    EXPECT_EQ(Engine::UrlOpener::Recorded()[0].url, "http://127.0.0.1:9/mobile/android/privacy_policy.html");
    // Reading the privacy page is not an answer; only the accept button gives consent.
    EXPECT_FALSE(Zentiq::GDPR()->CanCollectUserInformation());

    dialog->ConfirmButton()->onClick.Invoke();
    EXPECT_TRUE(Zentiq::GDPR()->CanCollectUserInformation());
    // The stored 1 is what lets the next launch skip the question.
    EXPECT_EQ(Engine::Preferences::Shared().GetInt("Zentiq.ConsentGiven"), 1);
    Step();  // the dialog goes at the end of this frame
    EXPECT_EQ(Engine::FindObjectOfType<ZentiqConsentDialog>(), nullptr);
    Step();
    EXPECT_EQ(PixelAt(1, 1), (Px{255, 0, 0, 255})) << "the game again";
    Engine::DestroyImmediate(sdk);
}

}  // namespace
}  // namespace ZentiqSDK
