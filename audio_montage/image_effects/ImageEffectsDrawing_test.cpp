// Image effects drawn on the headless screen: a striped image glitches (rows
// shifted) during a burst and reads back unchanged in a pause; a vignette
// darkens the edges against the centre.
#include <gtest/gtest.h>

#include <memory>

#include "audio_montage/image_effects/ImageEffects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/utils/RandomHelper.h"

namespace Krax {
namespace {

constexpr int kStripe = 4;  // texels per vertical stripe

// Draws full-screen images over a striped texture and reads the pixels back. Members are plain
// pointers into each other's data, so the order of setup and teardown matters.
class ImageEffectsDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // The seed makes the random burst values the same on every run.
        Framework::Utils::RandomHelper::SetSeed(7);
        texture = std::make_unique<Engine::Texture2D>(kScreenWidth, kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                // Integer division gives the stripe number: x 0 to 3 is stripe 0 and white, x 4 to
                // 7 is stripe 1 and black.
                const bool white = (x / kStripe) % 2 == 0;
                texture->SetPixel(x, y, white ? Engine::Color32{255, 255, 255, 255} : Engine::Color32{0, 0, 0, 255});
            }
        }
        texture->Apply();
        sprite = Engine::Sprite::Create(texture.get(), {0, 0, kScreenWidth, kScreenHeight}, {0, 0});
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        // The canvas goes first and takes its child images with it, because they point at the
        // sprite, which in turn was made from the texture.
        Engine::DestroyImmediate(canvas->GetSceneObject());
        sprite.reset();
        texture.reset();
        DrawingFixture::TearDown();
    }
    // The image covers the screen exactly and the texture has the screen's size, so one texel
    // lands on one pixel and Differences can compare by position.
    template <typename T>
    T* FullScreen() {
        auto* o = Engine::SceneObject::Create("Image", canvas->GetTransform(), true, true);
        PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {kScreenWidth, kScreenHeight});
        T* img = o->AddComponent<T>();
        img->SetSprite(sprite.get());
        return img;
    }
    // Pixels of the drawn frame that differ from the stripes.
    static int Differences() {
        int n = 0;
        // Every second row is enough to find shifted stripes, and halves the reads.
        for (int y = 0; y < kScreenHeight; y += 2) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const int expected = (x / kStripe) % 2 == 0 ? 255 : 0;
                // A red channel within 40 of the expected 0 or 255 still counts as unchanged,
                // which allows for small rounding or blending differences.
                if (std::abs(PixelAt(x, y)[0] - expected) > 40) ++n;
            }
        }
        return n;
    }

    std::unique_ptr<Engine::Texture2D> texture;
    std::unique_ptr<Engine::Sprite> sprite;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(ImageEffectsDrawingTest, StripesShiftInABurstAndStayInAPause) {
    auto* g = FullScreen<ImageGlitchEffect>();
    // Ranges with equal ends fix the timing: bursts of 1 second, pauses of 0.5.
    g->settings.glitchDuration = Framework::RangedFloat(1.0f, 1.0f);
    g->settings.glitchDelay = Framework::RangedFloat(0.5f, 0.5f);
    g->settings.stripesDisplaceAmountX = Framework::RangedFloat(0.3f, 0.3f);
    bool sawBurst = false, sawPause = false;
    // Stops as soon as both states have been checked; the frame limit keeps a stuck effect from
    // looping forever, and the expectations after the loop then fail.
    for (int f = 0; f < 150 && !(sawBurst && sawPause); ++f) {
        Step();
        Engine::Material* m = g->CurrentMaterial();
        if (m == nullptr) continue;
        const float strength = m->GetFloat("_GlitchEffect");
        // The noise can pass near zero inside a burst, where the stripes hardly move, so only a
        // clearly strong frame is compared.
        if (g->Glitching() && std::abs(strength) > 0.2f && !sawBurst) {
            EXPECT_GT(Differences(), 50) << "frame " << f << ", strength " << strength;
            sawBurst = true;
        } else if (!g->Glitching() && !sawPause) {
            Step();  // the frame drawn with the pause's values
            // The extra step may have ended the pause; such a frame is not compared, and a later
            // pause is tried instead.
            if (!g->Glitching()) {
                EXPECT_EQ(Differences(), 0) << "frame " << f;
                sawPause = true;
            }
        }
    }
    EXPECT_TRUE(sawBurst);
    EXPECT_TRUE(sawPause);
}

TEST_F(ImageEffectsDrawingTest, VignetteDarkensTheEdges) {
    // A plain white texture replaces the stripes, so that any darkening comes from the vignette
    // alone.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) texture->SetPixel(x, y, Engine::Color32{255, 255, 255, 255});
    texture->Apply();
    auto* v = FullScreen<UIImageVignette>();
    v->SetVignetteRadius(15.0f);
    v->SetVignettePower(0.25f);
    Step();
    const int centre = PixelAt(32, 32)[0];
    EXPECT_GT(centre, 200);
    // The edge midpoints must be at least 41 levels darker than the centre, and the corner, being
    // further out, darker still.
    EXPECT_LT(PixelAt(1, 32)[0], centre - 40);
    EXPECT_LT(PixelAt(32, 1)[0], centre - 40);
    EXPECT_LT(PixelAt(1, 1)[0], PixelAt(1, 32)[0]);
}

}  // namespace
}  // namespace Krax
