// The five-star dialog drawn on the headless screen: the confirm button stays
// grey (disabled) until a star is chosen, then shows its own colour.
#include <gtest/gtest.h>

#include "content/sdk/RateUsContent.h"
#include "engine/assets/Resources.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "sdk/zentiq/RateUsStarDialog.h"

namespace ZentiqSDK {
namespace {

// 1280x720 drawn at a quarter.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
// 180 / 720 = 0.25, which turns lengths of the 720-high layout into pixels of the small screen.
constexpr float kScale = static_cast<float>(kHeight) / 720.0f;

class RateUsStarDialogDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    RateUsStarDialogDrawingTest() {
        screenWidth = kWidth;
        screenHeight = kHeight;
    }
    void BeforeEngine() override {
        Engine::Testing::UseBuildFont();
        Engine::Texture2D::WhiteTexture();
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }
    // The base registration is kept, and the rate-us templates are added so that Resources::Load
    // finds the dialog.
    void Register(Engine::Runtime& rt) override {
        DrawingFixture::Register(rt);
        Content::RegisterRateUsTemplates(nullptr, nullptr, nullptr);
    }
    // A pixel inside the confirm button, left of its label.
    static std::array<int, 4> ConfirmPixel() {
        // The layout is centred, so positions count from the screen's middle, (160, 90). Half the
        // button's width less 10 units lands just inside its left edge; those 10 units are 2.5
        // pixels here.
        const float x = kWidth / 2.0f - (Content::RateUsConfirmWidth / 2.0f - 10.0f) * kScale;
        const float y = kHeight / 2.0f + Content::RateUsConfirmY * kScale;
        return PixelAt(static_cast<int>(x), static_cast<int>(y));
    }
};

TEST_F(RateUsStarDialogDrawingTest, ConfirmStaysGreyUntilAStarIsChosen) {
    Engine::SceneObject* original = Engine::Resources::Load<Engine::SceneObject>(Content::RateUsStarDialogTemplate);
    ASSERT_NE(original, nullptr);
    Engine::SceneObject* o = Engine::Instantiate(original);
    auto* dialog = o->GetComponent<RateUsStarDialog>();
    ASSERT_NE(dialog, nullptr);

    // Several frames are checked, so a colour that is right at first and changes later also fails.
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        const auto p = ConfirmPixel();
        // The grey of 0.5 is 127.5 out of 255; the tolerance of 6 leaves room for rounding and
        // blending.
        EXPECT_NEAR(p[0], 128, 6) << "frame " << frame;
        EXPECT_NEAR(p[1], 128, 6) << "frame " << frame;
        EXPECT_NEAR(p[2], 128, 6) << "frame " << frame;
    }

    Engine::PointerEventData click;
    // Star 2 only chooses. Star 4 or 5 as the first click would confirm at once and close the
    // dialog before its button could be looked at.
    dialog->star2->button->OnPointerClick(click);
    Step();
    const auto p = ConfirmPixel();
    EXPECT_NEAR(p[0], 51, 6);
    EXPECT_NEAR(p[1], 184, 6);
    EXPECT_NEAR(p[2], 77, 6);
    Engine::DestroyImmediate(o);
}

}  // namespace
}  // namespace ZentiqSDK
