// The small canvas helpers: the full-screen fader, the skew mesh effect, the
// canvas scale corrector and the additive image (drawn and read back).
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "ui/CanvasScaleCorrector.h"
#include "ui/FullScreenFader.h"
#include "ui/ImageAdditive.h"
#include "ui/SkewEffect.h"

namespace Framework::UI {
namespace {

using Engine::Vector2;

class SmallHelpersTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
    }

    // Anchors and pivot all sit at the centre, so SizeDelta is the rect's own size and the
    // vertices lie evenly around 0: a size of 100 gives corners at -50 and 50.
    Engine::Image* CentredImage(Vector2 size) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Image", canvas->GetTransform(), true, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(size);
        return o->AddComponent<Engine::Image>();
    }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(SmallHelpersTest, FaderCoversTheScreenFadesAndDestroysItself) {
    // Gives the fader a sibling. As an only child it would be last at index 0 in any case, and the
    // on-top check below would prove nothing.
    Engine::SceneObject::Create("Earlier", canvas->GetTransform(), true, true);
    FullScreenFader* f = FullScreenFader::Create(Engine::Color(0.2f, 0.4f, 0.6f, 0.0f), canvas->GetSceneObject()->GetRectTransform());
    ASSERT_NE(f, nullptr);
    Engine::SceneObject* o = f->GetSceneObject();
    EXPECT_EQ(o->Name(), "FullScreenFader");
    const Engine::RectTransform* rt = o->GetRectTransform();
    EXPECT_EQ(rt->AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->AnchorMax(), (Vector2{1, 1}));
    // The anchors already stretch over the parent and SizeDelta adds to that span, so the quad is
    // larger than the canvas by a whole screen, 800 x 600.
    EXPECT_EQ(rt->SizeDelta(), (Vector2{800, 600}));
    EXPECT_FALSE(o->GetComponent<Engine::Image>()->raycastTarget);

    int completions = 0;
    // The colour passed to Create had alpha 0, so the alpha of 1 seen next comes from the start of
    // this fade. It then falls in a straight line: 0.5 after half of the one second, 0 at its end.
    f->FadeOut(1.0f, 0.0f, true, [&completions] { ++completions; });
    EXPECT_FLOAT_EQ(f->QuadColor().a, 1.0f) << "alpha 1 at once";
    EXPECT_FLOAT_EQ(f->QuadColor().g, 0.4f) << "colour kept";
    EXPECT_EQ(o->GetTransform()->Parent()->ChildCount() - 1, o->GetTransform()->GetSiblingIndex()) << "on top";
    f->Advance(0.5f);
    EXPECT_NEAR(f->QuadColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(completions, 0);
    f->Advance(0.5f);
    EXPECT_FLOAT_EQ(f->QuadColor().a, 0.0f);
    EXPECT_EQ(completions, 1);
    // The handle is taken while the object still exists, because the raw pointer o may not be used
    // once the step has destroyed it. The handle reads null from then on.
    const Engine::Ref<Engine::SceneObject> handle(o);
    Step();
    EXPECT_EQ(handle.Get(), nullptr) << "destroyed when finished";
}

TEST_F(SmallHelpersTest, FaderRunsOnTheFrameClockAndAZeroFadeEndsAtOnce) {
    FullScreenFader* f = FullScreenFader::Create(Engine::Color::Black(), canvas->GetSceneObject()->GetRectTransform());
    f->FadeIn(0.5f, 0.8f, false);
    EXPECT_FLOAT_EQ(f->QuadColor().a, 0.0f);
    // The sixty frames have to add up to at least the fade's 0.5 seconds. The fade was started
    // with false as its last argument, so the object must outlive it, unlike the fader of the
    // previous test.
    Step(60);
    EXPECT_FALSE(f->IsFading());
    EXPECT_FLOAT_EQ(f->QuadColor().a, 0.8f);
    EXPECT_TRUE(Engine::IsAlive(f->GetSceneObject()));
    // With a duration of zero there is no progress to divide out; a single Advance, even of zero
    // time, has to land on the end alpha 0.6 and not stay at the start alpha 0.3.
    f->Fade(0.0f, 0.3f, 0.6f, false);
    f->Advance(0.0f);
    EXPECT_FLOAT_EQ(f->QuadColor().a, 0.6f);
}

TEST_F(SmallHelpersTest, SkewSlantsAboutThePivot) {
    Engine::Image* img = CentredImage({100, 100});
    auto* skew = img->GetSceneObject()->AddComponent<SkewEffect>();
    skew->SetSkewX(45.0f);
    img->Rebuild();
    const auto verts = img->Mesh().Vertices();
    ASSERT_EQ(verts.size(), 4u);
    // The shift is 25 and the corners start 50 from the centre, so the sign of a moved x still
    // tells the right side from the left: the top corners land at 75 and -25, the bottom ones at
    // 25 and -75.
    for (const Engine::UIVertex& v : verts) {
        // Corners of the centred 100 x 100 rect: y = +-50.
        const float original = v.position.y > 0 ? (v.position.x > 0 ? 50.0f : -50.0f) + 25.0f
                                                : (v.position.x > 0 ? 50.0f : -50.0f) - 25.0f;
        EXPECT_NEAR(v.position.x, original, 1e-3f) << "top moves right 25, bottom left 25";
        EXPECT_NEAR(std::abs(v.position.y), 50.0f, 1e-3f) << "no vertical skew";
    }

    // The x skew goes back to zero first, so that x stays at +-50 and can pick the side. The right
    // edge then rises by 25 and the left edge sinks by 25.
    skew->SetSkewX(0.0f);
    skew->SetSkewY(45.0f);
    img->Rebuild();
    for (const Engine::UIVertex& v : img->Mesh().Vertices()) {
        const bool right = v.position.x > 0;
        EXPECT_NEAR(std::abs(v.position.x), 50.0f, 1e-3f);
        const float base = v.position.y > 0 ? 50.0f : -50.0f;
        EXPECT_NEAR(v.position.y, base + (right ? 25.0f : -25.0f), 1e-3f);
    }

    // Writing fitBounds does not mark the vertices dirty; the SetSkewX call after it does. The y
    // skew is still 45 degrees here. The top right corner stays at (50, 50), since its two shears
    // cancel, while the top left one moves from (-50, 50) to about (-21.1, 0).
    skew->fitBounds = true;
    skew->SetSkewX(30.0f);
    img->Rebuild();
    for (const Engine::UIVertex& v : img->Mesh().Vertices()) {
        EXPECT_LE(std::abs(v.position.x), 50.0f + 1e-3f);
        EXPECT_LE(std::abs(v.position.y), 50.0f + 1e-3f);
    }

    // ModifyMesh has to return before it divides by the width of 0, which would give NaN. The
    // height of 40 alone would make sx 40 and push the top edge to x = 10, so an x of exactly 0
    // shows that nothing was applied.
    Engine::Image* flat = CentredImage({0, 40});
    auto* flatSkew = flat->GetSceneObject()->AddComponent<SkewEffect>();
    flatSkew->SetSkewX(45.0f);
    flat->Rebuild();
    for (const Engine::UIVertex& v : flat->Mesh().Vertices()) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_EQ(v.position.x, 0.0f) << "a zero-size rect is left alone";
    }
}

TEST_F(SmallHelpersTest, ScaleCorrectorFollowsTheAspect) {
    Engine::SceneObject* o = canvas->GetSceneObject();
    auto* scaler = o->AddComponent<Engine::CanvasScaler>();
    o->AddComponent<CanvasScaleCorrector>();
    struct Row {
        int w, h;
        float match;
    } rows[] = {{1920, 1080, 0.5f}, {2400, 1080, 1.0f}, {1080, 1920, 0.5f * (0.5625f - 0.2f) / 0.8f}, {600, 3000, 0.0f}};
    for (const Row& r : rows) {
        Engine::Screen::SetSize(r.w, r.h);
        Step();
        // Only the portrait row has a width of 1080; in the first two rows that number is the
        // height. Its aspect is 0.5625, where a straight line would give about 0.227, but the
        // eased curve differs from that, so only the bounds are checked.
        if (r.w == 1080) {
            // Between the first two keys the curve eases; it stays between them.
            EXPECT_GT(scaler->matchWidthOrHeight, 0.0f);
            EXPECT_LT(scaler->matchWidthOrHeight, 0.5f);
        } else {
            EXPECT_NEAR(scaler->matchWidthOrHeight, r.match, 1e-4f) << r.w << " x " << r.h;
        }
    }
}

// Additive against normal blending, drawn headless.
class ImageAdditiveDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    // The shared materials live for the whole process.
    void BeforeEngine() override {
        ImageAdditive::NormalMaterial();
        ImageAdditive::Etc1Material();
    }
};

TEST_F(ImageAdditiveDrawingTest, AdditiveIsBrighterThanBlended) {
    Engine::SceneObject* c = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    c->AddComponent<Engine::Canvas>();
    auto place = [&](const char* name, Vector2 pos, Vector2 size) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, c->GetTransform(), true, true);
        PlaceLowerLeft(*o->GetRectTransform(), pos, size);
        return o;
    };
    // A dark grey floor, then the same half-grey image blended and added.
    place("Floor", {0, 0}, {64, 64})->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.25f, 0.25f, 0.25f, 1));
    place("Normal", {0, 0}, {32, 64})->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
    ImageAdditive* add = place("Additive", {32, 0}, {32, 64})->AddComponent<ImageAdditive>();
    add->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
    add->SetMaterial(Engine::Render::FrameRenderer::DefaultUIMaterial());  // ignored
    Step();
    // The two images sit side by side over the floor, at x 0..32 and 32..64, and each sample is
    // taken from the middle of one.
    const auto normal = PixelAt(16, 32);
    const auto additive = PixelAt(48, 32);
    // The opaque image replaces the floor: 0.5 * 255 is about 128. The additive one sums with it:
    // 0.75 * 255 is about 191.
    EXPECT_NEAR(normal[0], 128, 2);
    EXPECT_NEAR(additive[0], 191, 3) << "0.25 + 0.5";
    EXPECT_GT(additive[0], normal[0]);
    EXPECT_EQ(add->GetMaterial(), ImageAdditive::NormalMaterial());

    // A sprite with a split alpha texture takes the external-alpha material.
    auto tex = std::make_unique<Engine::Texture2D>(2, 2);
    auto alpha = std::make_unique<Engine::Texture2D>(2, 2);
    auto sprite = Engine::Sprite::Create(tex.get(), {0, 0, 2, 2}, {1, 1}, 100.0f, {}, alpha.get());
    add->SetSprite(sprite.get());
    Step();
    EXPECT_EQ(add->GetMaterial(), ImageAdditive::Etc1Material());
    // The local sprite and textures are freed when the test body ends, while the scene still
    // stands, so the image gives up the sprite first. This also shows that the material choice
    // goes back when the split alpha is gone.
    add->SetSprite(nullptr);
    Step();
    EXPECT_EQ(add->GetMaterial(), ImageAdditive::NormalMaterial());
}

}  // namespace
}  // namespace Framework::UI
