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

}  // namespace
}  // namespace Shell
