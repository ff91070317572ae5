// Clipping and image fills drawn headless and read back: rect masks (and
// their nesting and culling), a shaped stencil mask, tiled and filled images.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace Engine {
namespace {

using Px = std::array<int, 4>;
constexpr Px kGreen{0, 255, 0, 255};
constexpr Px kBlack{0, 0, 0, 255};
constexpr Px kRed{255, 0, 0, 255};
constexpr Px kBlue{0, 0, 255, 255};

class UIClippingTest : public Testing::DrawingFixture {
protected:
    void TearDown() override {
        // The sprite was created from a raw pointer to the texture, so it goes first, and both go
        // before the base fixture tears down.
        sprite.reset();
        texture.reset();
        DrawingFixture::TearDown();
    }

    // Creates the canvas on first use, so the images of one test share it; gtest builds a new
    // fixture object per test, which starts again from null.
    Transform* Root() {
        if (canvas == nullptr) canvas = SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Canvas>();
        return canvas->GetTransform();
    }

    SceneObject* Rect(Transform* parent, const char* name, Vector2 pos, Vector2 size) {
        SceneObject* o = SceneObject::Create(name, parent, true, true);
        PlaceLowerLeft(*o->GetRectTransform(), pos, size);
        return o;
    }

    Image* MakeImage(Transform* parent, const char* name, Vector2 pos, Vector2 size, Color color) {
        Image* img = Rect(parent, name, pos, size)->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }

    // A point-sampled sprite of w x h texels at 100 per unit, one texel per canvas unit.
    template <typename F>
    Sprite* MakeSprite(int w, int h, F&& texel) {
        // One sprite per test: a second call would destroy the texture that the earlier sprite was
        // made from. The fixture owns both, and callers get a plain pointer that is valid until
        // TearDown.
        texture = std::make_unique<Texture2D>(w, h);
        texture->SetFilterMode(FilterMode::Point);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) texture->SetPixel(x, y, Color32(texel(x, y)));
        }
        // SetPixel calls come first and Apply once at the end, so the finished texels are uploaded
        // together.
        texture->Apply();
        sprite = Sprite::Create(texture.get(), {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f});
        return sprite.get();
    }

    Canvas* canvas = nullptr;
    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Sprite> sprite;
};

// The mask covers x 0 to 32 and the green child x 16 to 48, so the cut falls inside the child: 31
// is still green and 33 is already background.
TEST_F(UIClippingTest, RectMaskClipsItsChildren) {
    SceneObject* mask = Rect(Root(), "Mask", {0, 0}, {32, 64});
    mask->AddComponent<RectMask2D>();
    MakeImage(mask->GetTransform(), "Inside", {16, 0}, {32, 32}, Color::Green());
    // Wholly outside: not drawn at all.
    MakeImage(mask->GetTransform(), "Outside", {40, 40}, {20, 20}, Color::Red());
    Step();
    EXPECT_EQ(PixelAt(20, 10), kGreen);
    EXPECT_EQ(PixelAt(31, 10), kGreen);
    EXPECT_EQ(PixelAt(33, 10), kBlack);
    EXPECT_EQ(PixelAt(50, 50), kBlack);
}

// The outer mask spans x 0 to 40 and the inner one x 20 to 64, y 0 to 32, which leaves x 20 to 40,
// y 0 to 32 for the child. The samples step over one edge at a time: x 10 is left of the inner
// mask, x 45 is inside the inner but past the outer, and y 36 is above the inner.
TEST_F(UIClippingTest, NestedRectMasksIntersect) {
    SceneObject* outer = Rect(Root(), "Outer", {0, 0}, {40, 64});
    outer->AddComponent<RectMask2D>();
    SceneObject* inner = Rect(outer->GetTransform(), "Inner", {20, 0}, {44, 32});
    inner->AddComponent<RectMask2D>();
    // The offset of -20 is relative to the inner mask, so the child starts at canvas x 0 and would
    // cover x 10 if the inner mask did not clip it.
    MakeImage(inner->GetTransform(), "Child", {-20, 0}, {64, 64}, Color::Green());
    // A sibling of the inner mask is clipped by the outer one only.
    MakeImage(outer->GetTransform(), "Sibling", {0, 40}, {64, 10}, Color::Blue());
    Step();
    EXPECT_EQ(PixelAt(10, 10), kBlack);
    EXPECT_EQ(PixelAt(25, 10), kGreen);
    EXPECT_EQ(PixelAt(45, 10), kBlack);
    EXPECT_EQ(PixelAt(25, 36), kBlack);
    EXPECT_EQ(PixelAt(5, 45), kBlue);
    EXPECT_EQ(PixelAt(45, 45), kBlack);
}

TEST_F(UIClippingTest, CircleStencilMaskClipsASquare) {
    // A 64-texel disc, opaque inside radius 30.
    Sprite* disc = MakeSprite(64, 64, [](int x, int y) {
        // The half texel moves the sample to the texel's centre, which makes the disc symmetric
        // about 32, 32.
        const float dx = static_cast<float>(x) + 0.5f - 32.0f;
        const float dy = static_cast<float>(y) + 0.5f - 32.0f;
        return dx * dx + dy * dy <= 30.0f * 30.0f ? Color::White() : Color(1, 1, 1, 0);
    });
    Image* shape = MakeImage(Root(), "Mask", {0, 0}, {64, 64}, Color::White());
    shape->SetSprite(disc);
    shape->GetSceneObject()->AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage(shape->GetTransform(), "Square", {0, 0}, {64, 64}, Color::Green());
    // Drawn after the mask's subtree: the stencil is clear again.
    MakeImage(Root(), "After", {0, 0}, {8, 8}, Color::Red());
    Step();
    // Pixel (32, 4) is 27.5 below the centre and so inside the radius of 30; (56, 6) is about 35
    // away and (60, 60) about 40, both outside although the square covers them.
    EXPECT_EQ(PixelAt(32, 32), kGreen);
    EXPECT_EQ(PixelAt(32, 4), kGreen);
    EXPECT_EQ(PixelAt(60, 60), kBlack);
    EXPECT_EQ(PixelAt(56, 6), kBlack);
    // This corner lies about 42 from the centre, outside the disc, so red shows here only if the
    // later image is not tested against the mask.
    EXPECT_EQ(PixelAt(2, 2), kRed);
}

TEST_F(UIClippingTest, TiledImageRepeatsItsSprite) {
    // 4 x 4 texels: red left half, blue right half.
    Sprite* s = MakeSprite(4, 4, [](int x, int) { return x < 2 ? Color::Red() : Color::Blue(); });
    Image* img = MakeImage(Root(), "Tiles", {0, 0}, {14, 4}, Color::White());
    img->SetSprite(s);
    img->SetImageType(Image::Type::Tiled);
    Step();
    // The width of 14 is three whole tiles and a half one: columns 12 and 13 are the red half of
    // the fourth tile, cut off before its blue.
    for (int x = 0; x < 14; ++x) EXPECT_EQ(PixelAt(x, 1), (x % 4) < 2 ? kRed : kBlue) << "x " << x;
    EXPECT_EQ(PixelAt(15, 1), kBlack);
}

TEST_F(UIClippingTest, FilledImages) {
    using F = Image::FillMethod;
    // Radial360 with origin 0 starts at the bottom, so a clockwise quarter lights the lower left
    // and a counterclockwise one the lower right; origin 2 starts at the top. Radial90 with origin
    // 0 turns about the lower-left corner from the left edge: a quarter of it is 22.5 degrees,
    // which reaches the upper-left centre at about 18 degrees but not the lower-left one at 45.
    struct Row {
        F method;
        int origin;
        bool clockwise;
        float amount;
        // Lower-left, lower-right, upper-left, upper-right quadrant centres lit.
        std::array<bool, 4> lit;
    } rows[] = {
        {F::Radial360, 0, true, 0.25f, {true, false, false, false}},
        {F::Radial360, 0, false, 0.25f, {false, true, false, false}},
        {F::Radial360, 2, true, 0.5f, {false, true, false, true}},
        {F::Radial360, 0, true, 0.75f, {true, false, true, true}},
        {F::Radial90, 0, true, 0.25f, {false, false, true, false}},
        {F::Radial180, 0, true, 0.5f, {true, false, true, false}},
        {F::Horizontal, 0, true, 0.5f, {true, false, true, false}},
        {F::Horizontal, 1, true, 0.5f, {false, true, false, true}},
        {F::Vertical, 1, true, 0.5f, {false, false, true, true}},
        {F::Radial360, 0, true, 0.0f, {false, false, false, false}},
    };
    for (const Row& r : rows) {
        Image* img = MakeImage(Root(), "Fill", {0, 0}, {64, 64}, Color::Green());
        img->SetImageType(Image::Type::Filled);
        img->SetFillMethod(r.method);
        img->SetFillOrigin(r.origin);
        img->SetFillClockwise(r.clockwise);
        img->SetFillAmount(r.amount);
        Step();
        // The sample points follow the order of the lit array: lower left, lower right, upper
        // left, upper right.
        const int xs[4] = {16, 48, 16, 48};
        const int ys[4] = {16, 16, 48, 48};
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(PixelAt(xs[q], ys[q]), r.lit[static_cast<std::size_t>(q)] ? kGreen : kBlack)
                << "method " << static_cast<int>(r.method) << " origin " << r.origin << " cw " << r.clockwise
                << " amount " << r.amount << " quadrant " << q;
        }
        // The rows draw at the same place, so a leftover image would light quadrants that the next
        // row expects black.
        DestroyImmediate(img->GetSceneObject());
    }
}

}  // namespace
}  // namespace Engine
