// Sprites, atlas files and the sliced/tiled layouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/testing/EngineTest.h"

namespace Engine {
namespace {

// The loader hands out textures of the same 256x128 size as `sheet`, so rects in the JSON cases
// are checked against those numbers.
class SpriteTest : public Testing::EngineTest {
protected:
    Texture2D sheet{256, 128};
    SpriteAtlas::TextureLoader loader = [](const std::string& file, std::string& error) -> std::unique_ptr<Texture2D> {
        if (file == "missing.png") {
            error = "missing.png: cannot open";
            return nullptr;
        }
        return std::make_unique<Texture2D>(256, 128);
    };
};

// Pivot (8, 4) at 2 pixels per unit puts the minimum at (-4, -2), and the 32x16 rect measures 16
// by 8 units.
TEST_F(SpriteTest, RectBoundsAndNormalisedRectFollowPivotPpuAndAtlasScale) {
    auto s = Sprite::Create(&sheet, {64, 32, 32, 16}, {8, 4}, 2.0f);
    const Bounds b = s->GetBounds();
    EXPECT_EQ(b.min(), Vector3(-4.0f, -2.0f, 0.0f));
    EXPECT_EQ(b.size(), Vector3(16.0f, 8.0f, 0.0f));
    EXPECT_EQ(s->NormalizedRect(), Vector4(0.25f, 0.25f, 0.125f, 0.125f));
    // A half-size sheet keeps full-size rects: k = 0.5.
    Texture2D reduced(128, 64);
    auto r = Sprite::Create(&reduced, {64, 32, 32, 16}, {8, 4}, 2.0f, {}, nullptr, 0.5f);
    EXPECT_EQ(r->NormalizedRect(), Vector4(0.25f, 0.25f, 0.125f, 0.125f));
}

// Each call breaks one rule: 250 + 16 passes the right edge at 256, then come zero pixels per
// unit, a NaN pivot, borders of 10 + 10 on a width of 16, and no texture.
TEST_F(SpriteTest, CreateRejectsBadValuesByName) {
    EXPECT_THROW(Sprite::Create(&sheet, {250, 0, 16, 16}, {0, 0}), ArgumentError);
    EXPECT_THROW(Sprite::Create(&sheet, {0, 0, 16, 16}, {0, 0}, 0.0f), ArgumentError);
    EXPECT_THROW(Sprite::Create(&sheet, {0, 0, 16, 16}, {Mathf::NaN, 0}), ArgumentError);
    EXPECT_THROW(Sprite::Create(&sheet, {0, 0, 16, 16}, {0, 0}, 1.0f, {10, 0, 10, 0}), ArgumentError);
    EXPECT_THROW(Sprite::Create(nullptr, {0, 0, 16, 16}, {0, 0}), ArgumentError);
}

// The apple sets each optional field and the pear none, so the pear shows the defaults: the centre
// of its 16x32 rect, (8, 16), and 100 pixels per unit.
TEST_F(SpriteTest, AtlasParsesSpritesWithDefaultsAndAnAlphaTexture) {
    const std::string json = R"({"tag": "food", "texture": "food.png", "alphaTexture": "food_alpha.png",
        "sprites": [{"name": "apple", "rect": [0, 0, 32, 32], "pivot": [16, 8], "border": [1, 2, 3, 4], "ppu": 1},
                    {"name": "pear", "rect": [32, 0, 16, 32]}]})";
    std::string error;
    auto atlas = SpriteAtlas::Parse(json, loader, error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->Tag(), "food");
    ASSERT_EQ(atlas->SpriteCount(), 2u);
    Sprite* apple = atlas->GetSprite("apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Pivot(), Vector2(16, 8));
    EXPECT_EQ(apple->Border(), Vector4(1, 2, 3, 4));
    EXPECT_EQ(apple->PixelsPerUnit(), 1.0f);
    // Compares pointers: the sprite must refer to the atlas's own alpha texture, not to another of
    // equal size.
    EXPECT_EQ(apple->AssociatedAlphaTexture(), atlas->AlphaTexture());
    Sprite* pear = atlas->GetSprite("pear");
    EXPECT_EQ(pear->Pivot(), Vector2(8, 16));
    EXPECT_EQ(pear->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(atlas->GetSprite("plum"), nullptr);
}

// Whole messages are compared, so a change of wording in Validate, Parse or the JSON reader shows
// up here.
TEST_F(SpriteTest, AtlasRejectsBadEntriesNamingTheSprite) {
    struct Case {
        // A std::string rather than a literal, because the deeply nested case is put together at
        // run time.
        std::string json;
        const char* error;
    };
    // The cut-off object fails at offset 10, the length of its text. The nested case hides 600
    // arrays under a key Parse does not read, which shows that the depth limit covers the whole
    // text.
    const Case cases[] = {
        {R"({"tag":"a","texture":"t.png","sprites":[{"name":"x","rect":[250,0,16,16]}]})",
         "sprite \"x\": rect (250, 0, 16, 16) lies outside the 256x128 texture"},
        {R"({"tag":"a","texture":"t.png","sprites":[{"name":"x","rect":[0,0,16,16],"ppu":0}]})",
         "sprite \"x\": pixels per unit 0 is not positive"},
        {R"({"tag":"a","texture":"t.png","sprites":[{"name":"x","rect":[0,0,16,16],"border":[9,0,9,0]}]})",
         "sprite \"x\": border (9, 0, 9, 0) does not fit the rect"},
        {R"({"tag":"a","texture":"t.png","sprites":[{"name":"x","rect":[0,0,16]}]})",
         "sprite \"x\": \"rect\" must be 4 numbers"},
        {R"({"tag":"a","texture":"t.png","sprites":[{"name":"x","rect":[0,0,1,1]},{"name":"x","rect":[0,0,1,1]}]})",
         "sprite \"x\" appears twice"},
        {R"({"tag":"a","texture":"missing.png","sprites":[]})", "missing.png: cannot open"},
        {R"({"texture":"t.png","sprites":[]})", "\"tag\" is missing or not a string"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"tag":"a")", "JSON syntax error at offset 10: syntax error while parsing object - unexpected end of input; expected '}'"},
        {R"({"tag":"a","texture":"t.png","sprites":[{"name":"x","rect":[0,0,1,1]}],"more":)" +
             std::string(600, '[') + std::string(600, ']') + "}",
         "The JSON nests deeper than 512 arrays and objects"},
        {R"({"tag":"a","texture":"t.png"})", "\"sprites\" is missing or not an array"},
    };
    for (const auto& c : cases) {
        // Fresh for each case: Parse adds its own texture message only when the string is still
        // empty.
        std::string error;
        EXPECT_EQ(SpriteAtlas::Parse(c.json, loader, error), nullptr) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

// The expected log line is declared before the call that writes it.
TEST_F(SpriteTest, AtlasLoadLogsThePathOfAMissingFile) {
    ExpectError("[SpriteAtlas] /nonexistent/atlas.json: cannot open");
    EXPECT_EQ(SpriteAtlas::Load("/nonexistent/atlas.json"), nullptr);
}

// A 40x40 sprite with a 10 px border at 10 ppu: 1 unit corners, 2 unit centre.
class SpriteLayoutTest : public SpriteTest {
protected:
    // The pivot is the centre, so a size of 6 runs from -3 to 3.
    std::unique_ptr<Sprite> boxed = Sprite::Create(&sheet, {0, 0, 40, 40}, {20, 20}, 10.0f, {10, 10, 10, 10});
    std::vector<SpriteQuad> quads;
};

// The size of 100x100 is ignored: 40 pixels at 10 per unit give 4 units, from -2 to 2.
TEST_F(SpriteLayoutTest, SimpleIsOneQuadAtTheSpritesSize) {
    SpriteGeometry::Build(*boxed, SpriteDrawMode::Simple, {100, 100}, false, false, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].min, Vector2(-2, -2));
    EXPECT_EQ(quads[0].max, Vector2(2, 2));
}

TEST_F(SpriteLayoutTest, SlicedKeepsCornersAndShrinksThemWhenTooSmall) {
    SpriteGeometry::Build(*boxed, SpriteDrawMode::Sliced, {6, 4}, false, false, quads);
    // Three columns by three rows, with index 0 at the lower left and 8 at the upper right.
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].min, Vector2(-3, -2));
    EXPECT_EQ(quads[0].max, Vector2(-2, -1));  // corner keeps 1 unit
    EXPECT_EQ(quads[8].max, Vector2(3, 2));
    EXPECT_FLOAT_EQ(quads[0].uvMax.x, 10.0f / 256.0f);
    // Build appends, so the nine quads above would otherwise be counted again.
    quads.clear();
    // 1 unit wide: borders of 1 + 1 shrink to 0.5 each; no centre column.
    SpriteGeometry::Build(*boxed, SpriteDrawMode::Sliced, {1, 4}, false, false, quads);
    // Two border columns by three rows, since the height of 4 still has room for its centre.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].max.x - quads[0].min.x, 0.5f);
}

TEST_F(SpriteLayoutTest, TiledRepeatsTheCentreFromTheLowerLeftAndCropsTheLast) {
    // 7 wide: 1 + 2 + 2 + 1 (cropped) + 1.
    SpriteGeometry::Build(*boxed, SpriteDrawMode::Tiled, {7, 4}, false, false, quads);
    // Five columns by three rows: the height of 4 is 1 + 2 + 1, which one whole tile fills.
    ASSERT_EQ(quads.size(), 5u * 3u);
    // The area starts at -3.5 and the left border takes 1 unit, so the first tile begins at -2.5.
    EXPECT_FLOAT_EQ(quads[1].min.x, -2.5f);
    EXPECT_FLOAT_EQ(quads[1].max.x, -0.5f);
    EXPECT_FLOAT_EQ(quads[3].max.x - quads[3].min.x, 1.0f);
    const float centreU0 = 10.0f / 256.0f;
    const float centreU1 = 30.0f / 256.0f;
    EXPECT_FLOAT_EQ(quads[1].uvMin.x, centreU0);
    EXPECT_FLOAT_EQ(quads[1].uvMax.x, centreU1);
    // The cropped tile shows 1 of its 2 units, hence half of the centre's uv range.
    EXPECT_FLOAT_EQ(quads[3].uvMax.x, centreU0 + (centreU1 - centreU0) * 0.5f);
}

// Pivot x 10 of 40 puts the sprite at -1..3, which the flip turns into -3..1. The height stays
// 0..2, as the pivot lies on the lower edge and y is not flipped.
TEST_F(SpriteLayoutTest, FlipMirrorsAboutThePivotAndTheBoundsFollow) {
    auto offCentre = Sprite::Create(&sheet, {0, 0, 40, 20}, {10, 0}, 10.0f);
    SpriteGeometry::Build(*offCentre, SpriteDrawMode::Simple, {}, true, false, quads);
    EXPECT_EQ(quads[0].min, Vector2(-3, 0));
    EXPECT_EQ(quads[0].max, Vector2(1, 2));
    // Reversed uvs on an ordered quad are what makes the picture appear mirrored.
    EXPECT_GT(quads[0].uvMin.x, quads[0].uvMax.x);
    const Bounds b = SpriteGeometry::LocalBounds(offCentre.get(), SpriteDrawMode::Simple, {}, true, false);
    EXPECT_EQ(b.min(), Vector3(-3, 0, 0));
    EXPECT_EQ(b.max(), Vector3(1, 2, 0));
    EXPECT_EQ(SpriteGeometry::LocalBounds(nullptr, SpriteDrawMode::Simple, {}, false, false).size(), Vector3());
}

}  // namespace
}  // namespace Engine
