/*
 * Checks the tiling from the bare arithmetic up to whole scrollers. The TileGrid tests pin how
 * many tiles an area needs, where they sit and how an offset wraps; the fixture tests then expect
 * the same numbers from tile and container positions. Setters only mark work as pending, so the
 * tests call ManualUpdate themselves before they read a result. The last tests cover tile reuse
 * while scrolling and the measuring of object templates.
 */
#include "framework/graphics/TileScroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "framework/graphics/TileGrid.h"

namespace Framework::Graphics {
namespace {

// Count gives the last index, not the number of tiles: 4 means five columns, 0 to 4. The quotient
// is rounded up, raised to an even number and kept at 2 or more, so 121 / 30 goes from 4.03 to 5
// to 6. A quotient that is infinite or NaN yields 2, while a huge finite one such as 1e12 stops at
// MaxCount.
TEST(TileGridTest, ColumnsAreAtLeastTwoMadeEvenAndBadPitchesCountAsTheMinimum) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float area;
        float pitch;
        int count;
    } const cases[] = {
        {100, 30, 4}, {90, 30, 4}, {10, 30, 2}, {120, 30, 4}, {121, 30, 6}, {0, 30, 2},
        {100, 0, 2},     // 100 / 0 is infinite
        {0, 0, 2},       // 0 / 0 is NaN
        {inf, 30, 2},    {nan, 30, 2}, {100, nan, 2},
        {1e9f, 0.001f, TileGrid::MaxCount},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TileGrid::Count(c.area, c.pitch), c.count) << c.area << " / " << c.pitch;
    }
    // 5 columns of 30 with a middle pivot (centre 15).
    const float expected[] = {-60, -30, 0, 30, 60};
    for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(TileGrid::Position(i, 4, 30.0f, 15.0f), expected[i]) << i;
}

// With a middle pivot, where the centre is half the pitch, the result is p minus the nearest whole
// number of pitches. 45 / 30 is 1.5, which rounds to 2 and gives 45 - 60 = -15; 15 / 30 is 0.5,
// which rounds to 0 and leaves 15.
TEST(TileGridTest, WrapsByTheNearestWholeTileWithHalvesToEven) {
    struct Case {
        float p;
        float pitch;
        float centre;
        float expected;
    } const cases[] = {
        {40, 30, 15, 10},  {45, 30, 15, -15}, {15, 30, 15, 15}, {-40, 30, 15, -10}, {-45, 30, 15, 15},
        {75, 30, 15, 15},  // 2.5 tiles rounds to 2
        {16, 30, 15, -14}, {100, 0, 0, 100},  // a pitch of 0 does not wrap
        {100, std::numeric_limits<float>::quiet_NaN(), 0, 100},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(TileGrid::Wrap(c.p, c.pitch, c.centre), c.expected) << c.p << " pitch " << c.pitch;
    }
}

class TileScrollerTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sheet = std::make_unique<Engine::Texture2D>(30, 30, Engine::TextureFormat::RGBA32, "tile");
        // At one pixel per unit the tile is 30 units wide with its pivot in the middle, so the
        // expected positions are multiples of 30.
        tile = Engine::Sprite::Create(sheet.get(), {0, 0, 30, 30}, {15, 15}, 1.0f);
    }
    void TearDown() override {
        // Scrollers go first because they and their tiles refer to the sprite, and the sprite
        // refers to the texture.
        for (auto* o : objects) Engine::DestroyImmediate(o);
        tile.reset();
        sheet.reset();
        EngineFixture::TearDown();
    }

    TileScroller* Make(float width, Engine::Transform* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Scroller", parent, false);
        // Only roots are listed; a scroller under a parent is destroyed along with that parent.
        if (parent == nullptr) objects.push_back(o);
        auto* s = o->AddComponent<TileScroller>();
        s->SetTileType(TileScroller::TypeOfTheTile::Sprite);
        s->SetTileSprite(tile.get());
        s->SetWidth(width);
        s->SetHeight(10.0f);
        o->SetActive(true);
        s->Rebuild();
        s->ManualUpdate();
        return s;
    }

    // Collapses only neighbouring equal values, so it relies on the tiles being stored column by
    // column. Stored row by row, each column would be listed once per row.
    std::vector<float> ColumnXs(const TileScroller& s) {
        std::vector<float> xs;
        for (const auto& t : s.UsedTiles()) {
            const float x = t.transform->LocalPosition().x;
            if (xs.empty() || xs.back() != x) xs.push_back(x);
        }
        return xs;
    }

    std::unique_ptr<Engine::Texture2D> sheet;
    std::unique_ptr<Engine::Sprite> tile;
    std::vector<Engine::SceneObject*> objects;
};

TEST_F(TileScrollerTest, ColumnsCoverTheWidthWithOneSpare) {
    struct Case {
        float width;
        std::vector<float> xs;
    } const cases[] = {
        {100, {-60, -30, 0, 30, 60}},
        {10, {-30, 0, 30}},
        {90, {-60, -30, 0, 30, 60}},
    };
    for (const auto& c : cases) {
        TileScroller* s = Make(c.width);
        EXPECT_EQ(ColumnXs(*s), c.xs) << c.width;
        // 3 rows for the height of 10 in each column.
        EXPECT_EQ(static_cast<int>(s->UsedTiles().size()), static_cast<int>(c.xs.size()) * 3) << c.width;
    }
    TileScroller* single = Make(100);
    single->SetTileX(false);
    single->ManualUpdate();
    // With tiling off in x a single column remains in the middle; -0.0 compares equal to 0.0.
    EXPECT_EQ(ColumnXs(*single), std::vector<float>{-0.0f});
}

TEST_F(TileScrollerTest, OffsetsScaleWithTheTileAndTheContainerWraps) {
    TileScroller* s = Make(100);
    s->SetTileScale(2.0f);
    s->SetOffsetX(10.0f);
    s->ManualUpdate();
    EXPECT_FLOAT_EQ(s->OffsetX(), 10.0f);
    EXPECT_FLOAT_EQ(s->TileLossyScale().x, 2.0f);
    // Stored 5, the container moves 5 x tile scale.
    EXPECT_FLOAT_EQ(s->GetContainer()->LocalPosition().x, 10.0f);

    // Each case sets an absolute offset, so the order of the cases does not matter. An offset of
    // 40 is one 30-unit tile plus 10, and the container moves only the 10.
    TileScroller* w = Make(100);
    const struct {
        float offset;
        float container;
    } cases[] = {{40, 10}, {45, -15}, {15, 15}, {-40, -10}};
    for (const auto& c : cases) {
        w->SetOffsetX(c.offset);
        w->ManualUpdate();
        EXPECT_FLOAT_EQ(w->GetContainer()->LocalPosition().x, c.container) << c.offset;
    }
}

TEST_F(TileScrollerTest, KeepTilesScaleUnderAParentOfScaleTwo) {
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    objects.push_back(parent);
    parent->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    TileScroller* s = Make(100, parent->GetTransform());
    // The tile halves its own scale to cancel the parent's 2, so its pitch is 15 in local units
    // but still 30 in the world.
    EXPECT_FLOAT_EQ(s->TileLossyScale().x, 0.5f);
    // A 15-unit pitch: ceil(100 / 15) = 7, made even 8, so 9 columns.
    EXPECT_FLOAT_EQ(s->TilePitchX(), 15.0f);
    EXPECT_EQ(ColumnXs(*s).size(), 9u);
    // The plain factor of 2 holds because the scroller sits at the parent's origin and its offset
    // is 0.
    for (const auto& t : s->UsedTiles()) EXPECT_FLOAT_EQ(t.transform->Position().x, 2.0f * t.transform->LocalPosition().x);
}

TEST_F(TileScrollerTest, TintSetBeforeTilesExistReachesTilesMadeLater) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Scroller", nullptr, false);
    objects.push_back(o);
    auto* s = o->AddComponent<TileScroller>();
    s->SetTileType(TileScroller::TypeOfTheTile::Sprite);
    s->SetSpriteTileColor(Engine::Color::Green());
    s->SetTileSprite(tile.get());
    o->SetActive(true);
    s->Rebuild();
    s->ManualUpdate();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(s->UsedTiles().empty());
    for (const auto& t : s->UsedTiles()) EXPECT_EQ(t.spriteRenderer->GetColor(), Engine::Color::Green());
}

TEST_F(TileScrollerTest, ScrollingAThousandFramesMakesNoTileAndAllocatesNothing) {
    TileScroller* s = Make(1280);
    s->SetHeight(720.0f);
    s->ManualUpdate();
    const int made = s->TilesMade();
    // Ten warm-up frames run before counting starts, so that allocations made on first use are not
    // charged to the scroll.
    for (int f = 0; f < 10; ++f) {
        s->SetOffsetX(-3.7f * static_cast<float>(f));
        s->ManualUpdate();
    }
    Engine::Testing::AllocationScope scope;
    for (int f = 10; f < 1010; ++f) {
        s->SetOffsetX(-3.7f * static_cast<float>(f));
        s->SetOffsetY(2.1f * static_cast<float>(f));
        s->ManualUpdate();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(s->TilesMade(), made);
    // A re-layout reuses the pool.
    s->SetWidth(1000.0f);
    // The narrower area needs 35 columns instead of 45, with 25 rows in both cases, so the tiles
    // already made are enough.
    s->ManualUpdate();
    EXPECT_EQ(s->TilesMade(), made);
}

TEST_F(TileScrollerTest, TemplateBoundsMergeTheZeroBoxOfARendererlessChild) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Template");
    objects.push_back(root);
    Engine::SceneObject* a = Engine::SceneObject::Create("A", root->GetTransform());
    auto* r = a->AddComponent<Engine::SpriteRenderer>();
    // A 2 x 1 sprite with its pivot at the lower-left, placed at (1, 1).
    auto sprite = Engine::Sprite::Create(sheet.get(), {0, 0, 2, 1}, {0, 0}, 1.0f);
    r->SetSprite(sprite.get());
    a->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
    Engine::Bounds b = TileScrollerUtils::GetBounds(root);
    EXPECT_FLOAT_EQ(b.size().x, 2.0f);
    EXPECT_FLOAT_EQ(b.size().y, 1.0f);
    // The sprite covers (1, 1) to (3, 2) and the root's pivot is at (0, 0), so the pivot lies at
    // (-1, -1) from the box's lower-left corner.
    EXPECT_FLOAT_EQ(b.center.x, -1.0f);
    EXPECT_FLOAT_EQ(b.center.y, -1.0f);

    Engine::SceneObject::Create("Empty", root->GetTransform());
    a->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
    a->GetTransform()->SetLocalScale({1.5f, 1.0f, 1.0f});  // to (1, 1) .. (4, 2)
    b = TileScrollerUtils::GetBounds(root);
    // The empty child adds the point (0, 0), stretching the box to (0, 0) .. (4, 2); its corner
    // now meets the root's pivot, so the centre becomes 0.
    EXPECT_FLOAT_EQ(b.size().x, 4.0f);
    EXPECT_FLOAT_EQ(b.size().y, 2.0f);
    EXPECT_FLOAT_EQ(b.center.x, 0.0f);
    EXPECT_FLOAT_EQ(b.center.y, 0.0f);
    // The sprite is local to this test, so the renderer using it is destroyed first; clearing the
    // list keeps TearDown from destroying the root a second time.
    Engine::DestroyImmediate(root);
    objects.clear();
    sprite.reset();
}

}  // namespace
}  // namespace Framework::Graphics
