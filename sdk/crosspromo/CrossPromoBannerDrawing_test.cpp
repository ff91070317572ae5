// The cross-promotion banner drawn on the headless screen: its video view
// shows the stand-in player's still, the colour of the cached file's SHA-256.
#include <gtest/gtest.h>

#include "content/sdk/CrossPromoBannerContent.h"
#include "engine/io/Crypto.h"
#include "engine/platform/Device.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"
#include "sdk/crosspromo/ZentiqCrossPromoBanner.h"
#include "sdk/standins/InstalledAppsStandIn.h"
#include "sdk/zentiq/CacheManager.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK {
namespace {

// The pixel positions below are worked out from this screen size and its centre.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

class CrossPromoBannerDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    // The size is set in the constructor so that it is in place before any set-up of the base
    // class runs.
    CrossPromoBannerDrawingTest() {
        screenWidth = kWidth;
        screenHeight = kHeight;
    }
    void BeforeEngine() override {
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }
    void Register(Engine::Runtime& rt) override {
        DrawingFixture::Register(rt);
        Content::RegisterCrossPromoBannerTemplate(nullptr);
    }
    void SetUp() override {
        // The running app differs from the feed's only entry and no app counts as installed, so
        // that entry stays a candidate.
        Engine::DeviceOverrides o;
        o.appIdentifier = "com.makers.snake";
        Engine::Device::SetOverrides(o);
        StandIns::InstalledApps::Set(std::vector<std::string>{});
        DrawingFixture::SetUp();
    }
    void TearDown() override {
        DrawingFixture::TearDown();
        StandIns::InstalledApps::Set(std::nullopt);
        Engine::Device::SetOverrides(Engine::DeviceOverrides());
    }
};

TEST_F(CrossPromoBannerDrawingTest, TheVideoViewShowsTheCachedFilesColour) {
    Zentiq::SetServices({});
    Zentiq::ReInitStatic();
    const std::string url = "https://cdn.example.com/v/promo.mp4";
    const std::string body = "a promotional video of a snake game";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    // The file is cached under the very address the pick builds, the feed's base followed by
    // "promo.mp4", so the banner finds it without a download.
    CacheManager::WriteFile(url, bytes);
    // With a single entry of weight 1 the total is 1 and the draw can only be 0, so the random
    // pick is fixed.
    ASSERT_TRUE(ZentiqCrossPromo::Current()->LoadFeed(
        R"({"vu":"https://cdn.example.com/v/","a":[{"i":"com.makers.other","n":"Other","v":"promo.mp4","w":1}]})"));
    const auto digest = Engine::Crypto::Sha256(bytes);

    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* o =
        Engine::Instantiate(Engine::Templates::Get(Content::CrossPromoBannerTemplate), canvas->GetTransform());
    // The banner is drawn at half size, hence the factor 0.5 in the pixel positions below.
    o->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    auto* banner = o->GetComponent<ZentiqCrossPromoBanner>();

    // Before the content: nothing of the banner shows (the panel is dark, the screen black).
    const int x = kWidth / 2 + static_cast<int>(Content::CrossPromoVideoX * 0.5f);
    const int y = kHeight / 2 + static_cast<int>(Content::CrossPromoVideoHeight * 0.5f * 0.3f);
    // Loading gets at most four steps, so a banner that does not load fails the assertion instead
    // of hanging the test.
    for (int frame = 0; frame < 4 && !banner->Loaded(); ++frame) Step();
    ASSERT_TRUE(banner->Loaded());
    Step(3);
    const auto p = PixelAt(x, y);
    // The first three bytes of the digest are the expected red, green and blue. The margin of 3
    // leaves room for rounding while drawing.
    EXPECT_NEAR(p[0], digest[0], 3);
    EXPECT_NEAR(p[1], digest[1], 3);
    EXPECT_NEAR(p[2], digest[2], 3);
    // Beside the view: the panel's own dark colour, not the video's.
    const auto panel = PixelAt(kWidth / 2 + 140, kHeight / 2 + 40);
    EXPECT_NEAR(panel[0], 31, 4);
    EXPECT_NEAR(panel[2], 41, 4);
    // The banner is a child of the canvas and goes with it, before the fixture shuts down.
    Engine::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace ZentiqSDK
