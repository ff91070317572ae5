// The generated snake atlas and skin table, as the build's asset generator
// wrote them beside the executable: every skin loads with its sprites on the
// one sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/EngineTest.h"
#include "shell/skins/SkinsDb.h"

namespace Shell {
namespace {

// build/<preset>/app/assets, found from the test binary in build/<preset>/tests.
std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

class SnakeArtTest : public Engine::Testing::EngineTest {};

TEST_F(SnakeArtTest, TheElevenStandInSkinsLoadFromTheGeneratedAtlasAndTable) {
    const std::string dir = AssetsDir();
    auto atlas = Engine::SpriteAtlas::Load(dir + "/atlases/snake.json");
    ASSERT_NE(atlas, nullptr) << "no snake atlas in " << dir << ": build the assets target";
    const auto text = Engine::ReadText(dir + "/settings/SkinsDb.json");
    ASSERT_TRUE(text.Ok()) << "no skin table in " << dir;
    SkinsDb db;
    const auto read = Engine::Json::ReadOver(text.text, db);
    ASSERT_TRUE(read.Ok()) << read.Describe();
    EXPECT_EQ(db.atlas, "snake");
    db.OnInit();
    EXPECT_EQ(db.ResolveSprites(*atlas), 11);
    std::set<int> ids;
    int backs = 0;
    int gradients = 0;
    int untextured = 0;
    for (const auto& skin : db.Skins()) {
        ids.insert(skin->ID());
        ASSERT_NE(skin->SkinTexture(), nullptr);
        EXPECT_EQ(skin->SkinTexture()->GetTexture(), atlas->GetTexture()) << skin->ID();
        EXPECT_EQ(skin->HeadTexture()->GetTexture(), atlas->GetTexture()) << skin->ID();
        // Body tiles are twice as long as wide: the marker repeats every 2 sizes.
        EXPECT_FLOAT_EQ(skin->SkinTexture()->GetRect().width, 2.0f * skin->SkinTexture()->GetRect().height);
        backs += skin->HasBackTexture() ? 1 : 0;
        gradients += skin->colors.size() > 1 ? 1 : 0;
        untextured += skin->textured ? 0 : 1;
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 32}));
    EXPECT_GT(backs, 0);
    EXPECT_GT(gradients, 0);
    EXPECT_GT(untextured, 0);
    EXPECT_EQ(db.GetFirstSkin()->ID(), 0);
    for (const char* name : {"hat_0", "hat_1", "glasses_0", "shield"}) EXPECT_NE(atlas->GetSprite(name), nullptr) << name;

    // Heads face +x: the eyes (white) sit in the front half.
    const Engine::Sprite* head = db.GetSkin(1)->HeadTexture();
    const Engine::Texture2D* sheet = atlas->GetTexture();
    const Engine::Rect r = head->GetRect();
    auto white = [&](float u, float v) {
        const auto c = sheet->GetPixel(static_cast<int>(r.x + u * r.width), static_cast<int>(r.y + v * r.height));
        return c.r > 240 && c.g > 240 && c.b > 240;
    };
    EXPECT_TRUE(white(0.62f, 0.3f));
    EXPECT_FALSE(white(0.3f, 0.3f));
}

// The shipped catalogue: eleven skins in display order with the prices and
// ways to unlock that the skins menu offers, each with hat and glasses places.
TEST_F(SnakeArtTest, TheShippedCatalogueHoldsTheElevenSkinsInDisplayOrderWithTheirPrices) {
    const auto text = Engine::ReadText(AssetsDir() + "/settings/SkinsDb.json");
    ASSERT_TRUE(text.Ok());
    SkinsDb db;
    const auto read = Engine::Json::ReadOver(text.text, db);
    ASSERT_TRUE(read.Ok()) << read.Describe();
    EXPECT_TRUE(read.mismatches.empty()) << read.Describe();
    struct Row {
        int id;
        bool byDefault, coins, ads, textured;
        int cost, adverts;
    };
    const Row rows[] = {
        {0, true, true, true, true, 20, 3},      {1, true, true, true, true, 20, 3},
        {32, true, true, true, true, 20, 3},     {2, false, true, false, true, 20, 3},
        {3, false, true, false, true, 40, 3},    {4, false, false, true, true, 20, 3},
        {5, false, false, true, true, 20, 5},    {6, false, true, true, true, 60, 3},
        {7, false, true, true, true, 60, 3},     {8, false, true, true, false, 60, 3},
        {9, false, true, true, false, 60, 3},
    };
    ASSERT_EQ(db._skins.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const SkinDef& skin = db._skins[i];
        SCOPED_TRACE(testing::Message() << "skin " << row.id);
        EXPECT_EQ(skin.id, row.id);
        EXPECT_EQ(skin.unlockedByDefault, row.byDefault);
        EXPECT_EQ(skin.canUnlockByCoins, row.coins);
        EXPECT_EQ(skin.canUnlockByAds, row.ads);
        EXPECT_EQ(skin.textured, row.textured);
        EXPECT_EQ(skin.unlockCost, row.cost);
        EXPECT_EQ(skin.numWatchAds, row.adverts);
        EXPECT_TRUE(skin.android);
        EXPECT_TRUE(skin.hatParams.supported);
        EXPECT_TRUE(skin.glassesParams.supported);
        EXPECT_GT(skin.hatParams.scale, 0.0f);
        EXPECT_GT(skin.glassesParams.scale, 0.0f);
        EXPECT_EQ(db.Problem(i), "");
    }
    db.OnInit();
    EXPECT_NE(db.GetSkin(32), nullptr) << "the first start's skin";
    // 20 to 39 horns and nothing bought: the jump goes to skin 2, which horns buy.
    EXPECT_EQ(db.GetSkinIndexByID(2), 3);
}

}  // namespace
}  // namespace Shell
