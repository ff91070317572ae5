// Widgets and canvas scaling drawn headless and read back: what the player
// sees of a slider's fill and of a scaled canvas.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Engine {
namespace {

using Px = std::array<int, 4>;
constexpr Px kRed{255, 0, 0, 255};
constexpr Px kBlack{0, 0, 0, 255};

class UIDrawingTest : public Testing::DrawingFixture {
protected:
    // Makes a new root canvas per call; the scaling tests change its render mode afterwards,
    // before the first frame.
    Canvas* MakeCanvas() {
        SceneObject* o = SceneObject::Create("Canvas", nullptr, true, true);
        return o->AddComponent<Canvas>();
    }

    Image* MakeImage(Transform* parent, const char* name, Vector2 pos, Vector2 size, Color color) {
        SceneObject* o = SceneObject::Create(name, parent, true, true);
        PlaceLowerLeft(*o->GetRectTransform(), pos, size);
        Image* img = o->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }

    // Stretched over its parent.
    static void Fill(RectTransform& rt) {
        // With the anchors at the parent's corners and no size delta, the rect equals the parent's
        // rect and follows it when it is resized.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({0, 0});
        rt.SetAnchoredPosition({0, 0});
    }
};

// Half of a 64-unit track ends at x 32, so 31 and 33 sit on either side of the fill's edge. From
// the right, a quarter covers x 48 to 64, which puts the edge between 47 and 49.
TEST_F(UIDrawingTest, SliderAtHalfFillsHalfItsTrack) {
    Canvas* c = MakeCanvas();
    // Track 0..64 x 0..16 in blue; the fill area over it; the fill in red.
    Image* track = MakeImage(c->GetTransform(), "Slider", {0, 0}, {64, 16}, Color(0, 0, 1, 1));
    auto* slider = track->GetSceneObject()->AddComponent<Slider>();
    SceneObject* area = SceneObject::Create("Fill Area", track->GetTransform(), true, true);
    Fill(*area->GetRectTransform());
    Image* fill = MakeImage(area->GetTransform(), "Fill", {0, 0}, {0, 0}, Color::Red());
    // With no size of its own the fill spans just its anchors, so its width on screen is the
    // slider's value and nothing more.
    fill->GetRectTransform().SetSizeDelta({0, 0});
    slider->SetFillRect(&fill->GetRectTransform());
    slider->SetValue(0.5f);
    Step();
    EXPECT_EQ(PixelAt(8, 8), kRed);
    EXPECT_EQ(PixelAt(31, 8), kRed);
    EXPECT_EQ(PixelAt(33, 8), (Px{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(60, 8), (Px{0, 0, 255, 255}));
    // Right to left fills from the other end.
    slider->SetDirection(Slider::Direction::RightToLeft);
    slider->SetValue(0.25f);
    Step();
    EXPECT_EQ(PixelAt(47, 8), (Px{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(49, 8), kRed);
}

// A 100-unit image against a 1280 x 720 reference at match 0.5, on a camera
// canvas drawn into a texture of the screen's size (the headless screen
// itself stays small).
class ScaledCanvasTest : public UIDrawingTest {
protected:
    // Checks the scale twice: as the number the scaler leaves on the canvas after a frame, and as
    // the count of red pixels the 100-unit image really covers. The expected width is in pixels,
    // so dividing it by 100 gives the scale factor.
    void Check(int width, int height, float expectedWidth) {
        RenderTexture target(width, height, "screen");
        SceneObject* co = SceneObject::Create("Camera");
        co->GetTransform()->SetPosition({0, 0, -10});
        Camera* cam = co->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(5);
        cam->SetBackgroundColor(Color::Black());
        cam->SetTargetTexture(&target);
        Canvas* c = MakeCanvas();
        c->renderMode = RenderMode::ScreenSpaceCamera;
        c->worldCamera = Ref<Camera>(cam);
        c->planeDistance = 5;
        auto* scaler = c->GetSceneObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        scaler->matchWidthOrHeight = 0.5f;
        MakeImage(c->GetTransform(), "Image", {0, 0}, {100, 10}, Color::Red());
        Step();
        EXPECT_FLOAT_EQ(c->scaleFactor, expectedWidth / 100.0f);
        std::vector<std::uint8_t> row;
        // One row of 200 pixels at y 2 is enough: the image starts at y 0 and is 10 units high,
        // and 200 is wider than both expected widths, 150 and about 122.
        ASSERT_TRUE(Render::FrameRenderer::Instance().ReadTargetPixels(&target, 0, 2, 200, 1, row));
        int red = 0;
        // Four bytes per pixel with red first, so x * 4 picks the red channel; above 127 counts as
        // lit.
        for (int x = 0; x < 200; ++x) red += row[static_cast<std::size_t>(x * 4)] > 127 ? 1 : 0;
        // The scaled edge can fall inside a pixel, as at 122.47, hence the tolerance of one.
        EXPECT_NEAR(red, expectedWidth, 1.0f) << width << "x" << height;
        // Both objects go so that the camera does not outlive the local render target it draws
        // into.
        DestroyImmediate(co);
        DestroyImmediate(c->GetSceneObject());
    }
};

// 1920 / 1280 and 1080 / 720 are both 1.5, so the match weight makes no difference here and 100
// units become 150 pixels.
TEST_F(ScaledCanvasTest, BothRatiosAgreeOn1080p) { Check(1920, 1080, 150.0f); }

// 2^(0.5 log2 1.5) = 1.2247: the blend is in log space (a straight one gives 125).
TEST_F(ScaledCanvasTest, RatiosBlendInLogSpaceOnAWideScreen) { Check(1920, 720, 122.47449f); }

// The expected values work out against a reference of 1280 x 720, which the test leaves at the
// scaler's default. A 2560 x 720 screen has ratios 2 and 1: weight 0 takes the width's, weight 1
// the height's. At 2560 x 1080 the ratios are 2 and 1.5: Expand takes the smaller, Shrink the
// larger. An empty screen gives 1 instead of a zero scale.
TEST(CanvasScalerTest, ScaleFactorByMode) {
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    struct Row {
        M mode;
        S match;
        float weight;
        Vector2 screen;
        float dpi;
        float expected;
    } rows[] = {
        {M::ConstantPixelSize, S::MatchWidthOrHeight, 0, {1920, 1080}, 0, 1.0f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {2560, 720}, 0, 2.0f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, {2560, 720}, 0, 1.0f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, {2560, 1440}, 0, 2.0f},
        {M::ScaleWithScreenSize, S::Expand, 0, {2560, 1080}, 0, 1.5f},
        {M::ScaleWithScreenSize, S::Shrink, 0, {2560, 1080}, 0, 2.0f},
        {M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, {0, 0}, 0, 1.0f},
        // Points: 72 per inch.
        {M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0, {1, 1}, 144, 2.0f},
        // No dpi from the screen: the fallback of 96.
        {M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0, {1, 1}, 0, 96.0f / 72.0f},
    };
    // The scaler needs no object or canvas here, because ComputeScaleFactor takes the screen size
    // and dpi as arguments. The loop sets the same three fields for each row, so no setting
    // carries over.
    CanvasScaler s;
    for (const Row& r : rows) {
        s.uiScaleMode = r.mode;
        s.screenMatchMode = r.match;
        s.matchWidthOrHeight = r.weight;
        EXPECT_FLOAT_EQ(s.ComputeScaleFactor(r.screen, r.dpi), r.expected)
            << static_cast<int>(r.mode) << " " << static_cast<int>(r.match) << " " << r.screen.x << "x" << r.screen.y;
    }
}

}  // namespace
}  // namespace Engine
