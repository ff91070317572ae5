// The headless arena as the simulation and the arena mode start it, over the
// assets the build writes beside the executable: the shipped skin catalogue
// reaches every snake of a started world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arena/snake/ISnake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/skins/SkinDef.h"
#include "shell/skins/SkinsDb.h"

namespace Arena {
namespace {

// build/<preset>/app/assets, found from the test binary in build/<preset>/tests.
std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

class ArenaHarnessTest : public Engine::Testing::EngineFixture {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    // The game mode keeps the last game for the process; later tests start clean.
    void TearDown() override {
        TestGameMode::PrevSessionState().Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(ArenaHarnessTest, AStartedWorldsBotsWearCatalogueSkinsAndThePlayerTheFirst) {
    {
        ArenaHarness arena;
        std::string error;
        ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
        ASSERT_NE(arena.skins, nullptr) << "no skin table or atlas in " << AssetsDir() << ": build the assets target";
        ASSERT_GT(arena.skins->GetSkinsNum(), 1);
        EXPECT_EQ(::ServiceLocator::ResolveForBase<ISkinsDb>(), arena.skins);
        arena.StartGame(true);
        for (int f = 0; f < 10; ++f) arena.Frame(1.0f / 60.0f);
        const auto& snakes = arena.world->Snakes();
        ASSERT_GT(snakes.size(), 2u);
        int bots = 0;
        for (ISnake* snake : snakes) {
            ASSERT_NE(snake->Skin(), nullptr);
            const Shell::SkinDef* skin = snake->Skin()->skinDef.Get();
            ASSERT_NE(skin, nullptr) << (snake->IsPlayer() ? "the player" : "a bot") << " without a skin";
            EXPECT_TRUE(arena.skins->IsSkinExist(skin->ID())) << skin->ID();
            if (snake->IsPlayer()) {
                EXPECT_EQ(skin, arena.skins->GetFirstSkin().Get());
            } else {
                ++bots;
            }
        }
        EXPECT_GT(bots, 1);
    }
    // Gone with the harness: a later world without a catalogue goes without skins.
    EXPECT_EQ(::ServiceLocator::ResolveForBase<ISkinsDb>(), nullptr);
}

}  // namespace
}  // namespace Arena
