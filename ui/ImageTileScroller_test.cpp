/*
 * Checks the tile scroller's grid, pooling, offsets and wrapping by reading tile and container
 * positions, then checks scrolling once more on drawn pixels. The first fixture builds a canvas
 * and a 100 by 100 sprite with a centred pivot, which keeps the expected numbers round. Tests
 * change a setting and call Step, since the scroller does its work in the late step.
 */
#include "ui/ImageTileScroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"

namespace Framework::UGUI {
namespace {

using Engine::Vector2;

class ImageTileScrollerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        Engine::Screen::SetSize(800, 600);
        EngineFixture::SetUp();
        canvas = Engine::SceneObject::Create("Canvas", nullptr, true, true)->AddComponent<Engine::Canvas>();
        sheet = std::make_unique<Engine::Texture2D>(100, 100, Engine::TextureFormat::RGBA32, "tile");
        tile = Engine::Sprite::Create(sheet.get(), {0, 0, 100, 100}, {50, 50}, 100.0f);
    }
    void TearDown() override {
        // The order matters: the tiles under the canvas show the sprite, and the sprite was made
        // from the sheet, so each goes before what it uses.
        Engine::DestroyImmediate(canvas->GetSceneObject());
        tile.reset();
        sheet.reset();
        EngineFixture::TearDown();
    }

    // A centred rect of the size, inactive until the scroller is set up.
    ImageTileScroller* Make(Vector2 size, Engine::Sprite* sprite) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Scroller", canvas->GetTransform(), false, true);
        Engine::RectTransform* rt = o->GetRectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        // The anchors meet in one point, so the size delta is the rect's whole size.
        rt->SetSizeDelta(size);
        auto* s = o->AddComponent<ImageTileScroller>();
        // Set while the object is inactive, so the sprite is only stored and measured; activating
        // the object makes the tiles.
        s->SetTileSprite(sprite);
        return s;
    }

    // The distinct x positions in ascending order. A column repeats its x once per row, and exact
    // comparison is enough because each row reuses the same computed value.
    static std::vector<float> Columns(const ImageTileScroller& s) {
        std::vector<float> xs;
        for (const auto& t : s.UsedTiles()) {
            const float x = t.rect->LocalPosition().x;
            if (std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    Engine::Canvas* canvas = nullptr;
    std::unique_ptr<Engine::Texture2D> sheet;
    std::unique_ptr<Engine::Sprite> tile;
};

TEST_F(ImageTileScrollerTest, ColumnsFollowTheRectAndAResizeRebuildsInTheLateStep) {
    ImageTileScroller* s = Make({250, 100}, tile.get());
    s->GetSceneObject()->SetActive(true);
    EXPECT_EQ(Columns(*s), (std::vector<float>{-200, -100, 0, 100, 200})) << "ceil 2.5 = 3, even 4, plus one";
    EXPECT_EQ(s->UsedTiles().size(), 5u * 3u) << "rows: 100 / 100 = 1, at least 2, plus one";
    EXPECT_EQ(s->TileBounds().size().x, 100.0f) << "sprite pixels, not units";

    s->GetTransform()->SetSizeDelta({450, 100});
    EXPECT_EQ(Columns(*s).size(), 5u) << "nothing before the late step";
    Step();
    EXPECT_EQ(Columns(*s), (std::vector<float>{-300, -200, -100, 0, 100, 200, 300})) << "ceil 4.5 = 5, even 6, plus one";
    // The grid has grown to 7 columns by 3 rows, so 21 tiles exist now. Shrinking back to 15 must
    // park the other 6 and make none.
    const int made = s->TilesMade();
    s->GetTransform()->SetSizeDelta({250, 100});
    Step();
    EXPECT_EQ(s->UsedTiles().size(), 15u);
    EXPECT_EQ(s->PooledTiles(), 21 - 15) << "the pool and the used list hold the largest grid";
    EXPECT_EQ(s->TilesMade(), made);
}

TEST_F(ImageTileScrollerTest, ExpandShrinksTilesInsideTheirCells) {
    ImageTileScroller* s = Make({250, 100}, tile.get());
    // Set before activation, so the very first layout already uses it: 100 less 5 on both sides is
    // 90.
    s->SetExpandTileSize(ToggleVector2(5.0f));
    s->GetSceneObject()->SetActive(true);
    const std::vector<float> xs = Columns(*s);
    ASSERT_EQ(xs.size(), 5u);
    EXPECT_EQ(xs[1] - xs[0], 100.0f) << "the pitch is the sprite's";
    for (const auto& t : s->UsedTiles()) EXPECT_EQ(t.rect->SizeDelta(), (Vector2{90, 90}));
}

TEST_F(ImageTileScrollerTest, OffsetsAreStoredOverTheTileScaleAndWrapByWholeTiles) {
    ImageTileScroller* s = Make({250, 100}, tile.get());
    s->GetSceneObject()->SetActive(true);
    s->SetTileScale(0.5f);
    s->SetOffsetX(20.0f);
    // Reads back correctly before any Step, because SetTileScale refreshes the inverse at once: 20
    // is stored as 40, and 40 times 0.5 is 20.
    EXPECT_FLOAT_EQ(s->OffsetX(), 20.0f);
    Step();
    EXPECT_FLOAT_EQ(s->TilePitchX(), 50.0f);
    const std::vector<float> xs = Columns(*s);
    ASSERT_GE(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[1] - xs[0], 50.0f) << "tiles 50 pixels apart";
    EXPECT_FLOAT_EQ(s->GetContainer()->LocalPosition().x, 20.0f) << "40 stored x lossy scale 0.5, inside the threshold 25";

    // Past the threshold (pitch 50 - centre 25) it wraps by whole tiles.
    s->SetOffsetX(30.0f);
    Step();
    EXPECT_FLOAT_EQ(s->GetContainer()->LocalPosition().x, -20.0f);
    s->SetOffsetX(80.0f);
    Step();
    EXPECT_FLOAT_EQ(s->GetContainer()->LocalPosition().x, -20.0f) << "1.6 tiles back by 2";
    // Back at full scale the pitch is 100 and the threshold 50. An offset of 150 is exactly one
    // and a half tiles, which pins down the tie: it goes back by two tiles to -50, not by one to
    // 50.
    s->SetTileScale(1.0f);
    s->SetOffsetX(150.0f);
    Step();
    EXPECT_FLOAT_EQ(s->GetContainer()->LocalPosition().x, -50.0f);
}

TEST_F(ImageTileScrollerTest, EnableTwiceKeepsOneGridAndNoSpriteMakesNoTiles) {
    ImageTileScroller* s = Make({250, 100}, tile.get());
    s->GetSceneObject()->SetActive(true);
    s->SetEnabled(false);
    // Enabling again runs OnEnable a second time, which must park the 15 tiles before laying them
    // out.
    s->SetEnabled(true);
    Step();
    EXPECT_EQ(s->UsedTiles().size(), 15u);
    int active = 0;
    // Counting active objects shows that tiles taken back from the pool were switched on again,
    // not merely listed as used.
    for (const auto& t : s->UsedTiles()) active += t.sceneObject->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 15);

    // Setting a null sprite on a new scroller changes nothing, so this covers activation and a
    // late step with no sprite ever given.
    ImageTileScroller* empty = Make({250, 100}, nullptr);
    empty->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_TRUE(empty->UsedTiles().empty());
    EXPECT_EQ(empty->TileBounds().size(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(empty->TileBounds().center, (Engine::Vector3{0, 0, 0}));

    // A tile scale of 0 gives a zero pitch: no tiles, no wrap, and nothing
    // that is not a number in the container.
    s->SetTileScale(0.0f);
    // The inverse scale is infinite, so the stored offset is too, and multiplying it by the zero
    // scale gives NaN, which the scroller replaces with 0.
    s->SetOffsetX(10.0f);
    Step();
    EXPECT_TRUE(s->UsedTiles().empty());
    const Engine::Vector3 p = s->GetContainer()->LocalPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // Clears the sprite while all 15 tiles are parked and none is used, so the destroy path runs
    // on an empty grid.
    s->SetTileSprite(nullptr);
}

// Drawn and read back: a scroll by a whole tile shows the same picture.
class ImageTileScrollerDrawingTest : public Engine::Testing::DrawingFixture {};

TEST_F(ImageTileScrollerDrawingTest, AScrollByAWholeTileLooksTheSame) {
    auto tex = std::make_unique<Engine::Texture2D>(16, 16, Engine::TextureFormat::RGBA32, "stripes");
    for (int y = 0; y < 16; ++y) {
        // Red rises by 16 with each column, from 0 to 240, so a sideways shift shows in red; blue
        // is 255 throughout and marks any point a tile covers.
        for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, Engine::Color32(static_cast<std::uint8_t>(x * 16), 0, 255, 255));
    }
    tex->Apply();
    auto sprite = Engine::Sprite::Create(tex.get(), {0, 0, 16, 16}, {8, 8}, 100.0f);
    Engine::SceneObject* c = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    c->AddComponent<Engine::Canvas>();
    Engine::SceneObject* o = Engine::SceneObject::Create("Scroller", c->GetTransform(), false, true);
    PlaceLowerLeft(*o->GetRectTransform(), {0, 0}, {64, 64});
    auto* s = o->AddComponent<ImageTileScroller>();
    s->SetTileSprite(sprite.get());
    o->SetActive(true);
    Step();
    const auto before = PixelAt(21, 30);
    EXPECT_GT(before[2], 200) << "a tile covers the point";
    // Three whole tiles of 16, so the wrap brings the container back to where it started.
    s->SetOffsetX(16.0f * 3);
    Step();
    EXPECT_EQ(PixelAt(21, 30), before);
    // Three and a half tiles: the wrap removes only whole ones, which leaves the picture shifted
    // by 8 columns.
    s->SetOffsetX(16.0f * 3 + 8);
    Step();
    EXPECT_NE(PixelAt(21, 30)[0], before[0]) << "half a tile shows another column of the sprite";
    // Destroyed before the sprite and texture go out of scope, as the tiles still use them.
    Engine::DestroyImmediate(c);
}

}  // namespace
}  // namespace Framework::UGUI
