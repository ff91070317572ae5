// The ad network stand-in drawn on the headless screen: the show's dim layer
// and its close button, dark through the countdown and lit after; the banner
// strip as high as the platform's banner at 320 dpi on a 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/standins/AdNetworkStandIn.h"

namespace ZentiqSDK::StandIns {
namespace {

// A white screen under everything, so the dim layer shows.
void WhiteBackground() {
    Engine::SceneObject* root = Engine::SceneObject::Create("White", nullptr, true, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = 0;
    Engine::SceneObject* fill = Engine::SceneObject::Create("Fill", root->GetTransform(), true, true);
    Engine::RectTransform& rt = *fill->GetRectTransform();
    // Anchors from corner to corner with a zero size delta stretch the fill over the whole canvas,
    // so one helper serves both the 320 x 180 and the 1080 x 1920 screen.
    rt.SetAnchorMin({0.0f, 0.0f});
    rt.SetAnchorMax({1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    fill->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
}

class AdNetworkDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    void BeforeEngine() override {
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }
    void TearDown() override {
        // A test's own pointer went out of scope when its body ended, so this drops the last
        // reference the test code holds, while the engine that owns the overlay and banner objects
        // still runs.
        network.reset();
        DrawingFixture::TearDown();
        // The density is global state, set by the banner test; it is put back so that it doesn't
        // reach the next test.
        Engine::Screen::SetDpi(0.0f);
    }
    std::shared_ptr<AdNetworkStandIn> Make(AdNetworkConfig config) {
        // Overrides whatever the test configured: events must arrive on a stepped frame, because
        // the callbacks write to locals without a lock and the pixels are read after fixed frame
        // counts.
        config.deterministic = true;
        network = std::make_shared<AdNetworkStandIn>(config);
        return network;
    }
    std::shared_ptr<AdNetworkStandIn> network;
};

// 1280 x 720 drawn at a quarter: the close button's centre at (580, 300) from the middle.
class ShowOverlayDrawingTest : public AdNetworkDrawingTest {
protected:
    ShowOverlayDrawingTest() {
        screenWidth = 320;
        screenHeight = 180;
    }
    // The middle of the screen is (160, 90) and the quartered offset is (145, 75), so the button's
    // centre is at (305, 165). The sample is taken six pixels left of and below it, at (299, 159).
    static std::array<int, 4> CloseButtonPixel() { return PixelAt(160 + 145 - 6, 90 + 75 - 6); }
};

TEST_F(ShowOverlayDrawingTest, TheDimLayerAndTheCloseButtonDarkThenLit) {
    AdNetworkConfig config;
    config.countdownSeconds = 1.0f;
    // Without this the overlay would close itself soon after the button lights, and the lit colour
    // could not be sampled at leisure.
    config.waitForTap = true;
    auto net = Make(config);
    WhiteBackground();
    std::shared_ptr<IRewardedView> ad;
    net->Script("r").loadLatencySeconds = 0.0f;
    net->LoadRewarded("r", [&](std::shared_ptr<IRewardedView> loaded, std::optional<AdError>) { ad = loaded; });
    ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }, 10));
    Step();
    EXPECT_GT(PixelAt(10, 10)[0], 240) << "white before the show";

    bool rewarded = false;
    ad->Show([&] { rewarded = true; });
    ASSERT_NE(net->Overlay(), nullptr);
    Step();
    const auto dim = PixelAt(10, 10);
    // A black layer of 85% opacity leaves 255 x 0.15 = 38 of the white in each channel.
    EXPECT_NEAR(dim[0], 38, 8);
    EXPECT_NEAR(dim[1], 38, 8);
    EXPECT_NEAR(dim[2], 38, 8);
    const auto dark = CloseButtonPixel();
    EXPECT_NEAR(dark[0], 46, 8);
    EXPECT_NEAR(dark[1], 46, 8);
    EXPECT_NEAR(dark[2], 46, 8);
    net->PressClose();  // not yet: the countdown runs
    Step();
    EXPECT_NE(net->Overlay(), nullptr);
    EXPECT_FALSE(rewarded);

    // Seventy frames have to outlast the one-second countdown, so a frame must last more than 1/70
    // s.
    Step(70);
    const auto lit = CloseButtonPixel();
    EXPECT_NEAR(lit[0], 242, 8);
    EXPECT_NEAR(lit[1], 191, 8);
    EXPECT_NEAR(lit[2], 26, 8);
    EXPECT_TRUE(rewarded) << "the reward pays once the countdown has run out";
    // The same call that was ignored during the countdown now closes the show, and the white
    // returns once the overlay is gone.
    net->PressClose();
    Step(2);
    EXPECT_EQ(net->Overlay(), nullptr);
    EXPECT_GT(PixelAt(10, 10)[0], 240);
}

class BannerDrawingTest : public AdNetworkDrawingTest {
protected:
    BannerDrawingTest() {
        screenWidth = 1080;
        screenHeight = 1920;
    }
    // Matches the strip's blue within 6 per channel; the white background fails on red at once.
    static bool IsBanner(int x, int y) {
        const auto p = PixelAt(x, y);
        return std::abs(p[0] - 38) <= 6 && std::abs(p[1] - 89) <= 6 && std::abs(p[2] - 191) <= 6;
    }
};

TEST_F(BannerDrawingTest, TheStripIsAsHighAsTheBannerAt320Dpi) {
    // Set before the banner is made, because its height in pixels depends on the density: two
    // pixels to a dp here.
    Engine::Screen::SetDpi(320.0f);
    auto net = Make({});
    WhiteBackground();
    net->Script("b").loadLatencySeconds = 0.0f;
    std::shared_ptr<IBannerView> bottom = net->CreateBannerView("b", BannerAdPosition::Bottom);
    bottom->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return net->BannerStrip("b") != nullptr; }, 10));
    Step();
    // 1920 px at 320 dpi: 960 dp, a 90 dp banner: 180 px from the bottom.
    EXPECT_TRUE(IsBanner(20, 1));
    // Samples near the right edge and two pixels inside the top edge at 180; the next check lies
    // two pixels outside it. Together they pin both the width and the height.
    EXPECT_TRUE(IsBanner(1060, 178));
    EXPECT_FALSE(IsBanner(20, 182));
    EXPECT_FALSE(IsBanner(20, 1900));
    bottom->Hide();
    Step();
    EXPECT_FALSE(IsBanner(20, 1));
    bottom->Destroy();

    net->Script("t").loadLatencySeconds = 0.0f;
    std::shared_ptr<IBannerView> top = net->CreateBannerView("t", BannerAdPosition::Top);
    top->LoadAd();
    ASSERT_TRUE(StepUntil([&] { return net->BannerStrip("t") != nullptr; }, 10));
    Step();
    EXPECT_TRUE(IsBanner(20, 1918));
    // The top strip starts at 1920 - 180 = 1740, so 1741 is inside it and 1737 is outside.
    EXPECT_TRUE(IsBanner(20, 1741));
    EXPECT_FALSE(IsBanner(20, 1737));
    top->Destroy();
}

}  // namespace
}  // namespace ZentiqSDK::StandIns
