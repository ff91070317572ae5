/*
 * Drives the mode's start-up routine one step at a time against a fake world and checks what is
 * asked for, in which step and in what order. SetupMode replaces the heavy operations with
 * recorders that note their name and the current step, and Run advances the routine and counts the
 * steps. The tests then compare that record with the player requests and queued foods in the fake
 * world and with the camera. Bot profile loading and the zoom at the end of a game are covered as
 * well.
 */
#include "arena/world/TestGameMode.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeTestSupport.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/assets/Resources.h"
#include "engine/core/Mathf.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/runtime/Application.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/AIProfileData.h"
#include "framework/view/CameraEx.h"

namespace Arena {
namespace {

using Framework::Utils::RandomHelper;
using Packing::PackedCircle;

// Records, by step, what the set-up routine asks of the mode's operations.
class SetupMode : public TestGameMode {
public:
    // Set by Run: 1 during the first MoveNext, 2 during the second, and so on. A record such as
    // "placements@2" therefore means that the call came in the second step.
    int step = 0;
    // Answers HasPreviousSessionState in place of the real snapshot, which is static and would
    // carry state from one test to another.
    bool held = false;
    std::vector<std::string> calls;
    std::vector<float> placementRadii{30.0f, 1043.0f, 1043.0f, 1043.0f, 508.0f, 564.0f, 620.0f, 677.0f,
                                      717.0f, 278.0f, 278.0f,  278.0f,  278.0f,  278.0f};

    void Record(const std::string& what) { calls.push_back(what + "@" + std::to_string(step)); }

    std::vector<SnakePlacementInfo> GenerateInitialSnakesPlacements(float /*playerWeight*/,
                                                                  std::vector<PackedCircle*>& circles,
                                                                  float& circleMaxRadius) override {
        Record("placements");
        std::vector<SnakePlacementInfo> placements;
        circleMaxRadius = -FLT_MAX;
        for (float r : placementRadii) {
            SnakePlacementInfo p;
            p.packingCircle = std::make_unique<PackedCircle>(GetRandomPointInField((fieldRadius - r) * 0.92f), r);
            // Taken before p is moved into the vector, as p no longer holds the circle afterwards.
            // The pointer stays valid because the circle itself does not move.
            circles.push_back(p.packingCircle.get());
            circleMaxRadius = Engine::Mathf::Max(circleMaxRadius, r);
            placements.push_back(std::move(p));
        }
        return placements;
    }
    void LoadWorldFromPreviousStateData(float playerWeight, bool spawnPlayerFromSingularity) override {
        Record("restore");
        // A fixed place, so that the restore test can recognise it in the camera's position.
        GameWorld()->CreatePlayerSnake(playerWeight, spawnPlayerFromSingularity, {7.0f, 8.0f}, 3.0f, nullptr);
    }
    void GenerateInitialSnakes(std::vector<SnakePlacementInfo>& placements) override {
        Record("bots " + std::to_string(placements.size()));
        // The packing is over: no circle is left in its grid.
        for (const auto& p : placements) EXPECT_EQ(p.packingCircle->SpatialCell(), nullptr);
        // Kept to show that the player is placed where the packing left the first circle, not
        // where it began.
        firstCircleAfterPacking = placements.front().packingCircle->position;
    }
    bool HasPreviousSessionState() const override { return held; }
    void LoadPreviousSessionStateFile(const std::string& fileName) override { Record("load " + fileName); }
    std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(ISnake* /*snake*/, BotInfo* /*info*/) override {
        return nullptr;
    }
    ISnake* CreateSnake(Engine::Transform* /*parent*/) override { return nullptr; }

    Engine::Vector2 firstCircleAfterPacking;
};

class TestGameModeTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        // The camera class keeps static state, so it is reset before the fixture starts and again
        // in TearDown; otherwise a camera from an earlier test could still be known.
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::SetUp();
        RandomHelper::SetSeed(77);
        mode.SetGameWorld(&world);
        mode.SetConfigs(&snakeConfig, nullptr, nullptr, nullptr);
        // A straight line, zoom(t) = 2 + 2t, so expected values can be worked out by hand:
        // zoom(0.5) is 3.
        mode.zoom = Engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f);
        Engine::SceneObject* o = Engine::SceneObject::Create("Camera", nullptr, false);
        o->SetTag("MainCamera");
        o->AddComponent<Engine::Camera>()->SetOrthographic(true);
        camera = o->AddComponent<Framework::View::CameraEx>();
        o->SetActive(true);
    }
    void TearDown() override {
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::TearDown();
    }

    // Steps the routine to its end; returns the number of steps.
    int Run(float startWeight) {
        Engine::Routine routine = mode.Initialize(startWeight);
        mode.step = 1;
        while (routine.MoveNext()) ++mode.step;
        return mode.step;
    }

    // The mode holds pointers to the config and the world. Declared after them, it is destroyed
    // before them.
    SnakeConfig snakeConfig;
    Testing::FakeGameWorld world;
    SetupMode mode;
    Framework::View::CameraEx* camera = nullptr;
};

TEST_F(TestGameModeTest, FreshSimpleStart) {
    world.player.bodySizeFactor = 0.5f;
    const int steps = Run(0.0f);
    // Food in step 1, the packing from step 2 for at most 21 steps, the rest in its last step.
    EXPECT_LE(steps, 22);
    ASSERT_EQ(mode.calls.size(), 2u);
    EXPECT_EQ(mode.calls[0], "placements@2");
    EXPECT_EQ(mode.calls[1], "bots 14@" + std::to_string(steps));
    EXPECT_EQ(world.foods.queuedFoods.size(), 750u);
    ASSERT_EQ(world.playerRequests.size(), 1u);
    const auto& p = world.playerRequests[0];
    EXPECT_EQ(p.playerWeight, 0.0f);
    EXPECT_FALSE(p.spawnFromSingularity);
    EXPECT_EQ(p.position, mode.firstCircleAfterPacking);
    EXPECT_EQ(p.shieldTime, snakeConfig.startupShieldTime);
    EXPECT_EQ(p.placeInsideCircle, nullptr);
    // The camera last: zoom(0.5) x 0.5 at the player's head.
    EXPECT_FLOAT_EQ(camera->Zoom(), 3.0f * 0.5f);
    EXPECT_FLOAT_EQ(camera->PositionHorizontal(), p.position.x);
    EXPECT_FLOAT_EQ(camera->PositionVertical(), p.position.y);
    // The camera begins at half its target, 1.5 instead of 3, and ProcessCamera still has to ease
    // it the rest of the way.
    EXPECT_FALSE(mode.StartZoomFinished());
}

TEST_F(TestGameModeTest, BiggerStartUnfoldsFromAPoint) {
    Run(400.0f);
    ASSERT_EQ(world.playerRequests.size(), 1u);
    EXPECT_TRUE(world.playerRequests[0].spawnFromSingularity);
    EXPECT_EQ(world.playerRequests[0].playerWeight, 400.0f);
}

TEST_F(TestGameModeTest, EmptySnapshotIsNeverRestored) {
    // Restoring is a matter of chance, so one fresh start would prove little. If an empty snapshot
    // were restored two times in three, twenty fresh starts in a row would be next to impossible.
    for (int i = 0; i < 20; ++i) {
        mode.calls.clear();
        world.playerRequests.clear();
        Run(0.0f);
        ASSERT_FALSE(mode.calls.empty());
        EXPECT_EQ(mode.calls[0], "placements@2");
    }
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[TestGameMode] Generate new session"));
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "[TestGameMode] Restore session"));
}

TEST_F(TestGameModeTest, HeldSnapshotIsRestoredInItsFirstStepAboutTwoTimesInThree) {
    mode.held = true;
    int restored = 0;
    constexpr int kStarts = 1000;
    for (int i = 0; i < kStarts; ++i) {
        // A seed for each start makes the count the same on every run. Two thirds of 1000 is about
        // 667, inside the accepted 600 to 700.
        RandomHelper::SetSeed(static_cast<std::uint64_t>(i));
        mode.calls.clear();
        // A start that was not restored queues foods, which would otherwise still be there for the
        // emptiness check of the next restored one.
        world.foods.queuedFoods.clear();
        const int steps = Run(0.0f);
        if (mode.calls.front() != "restore@1") continue;
        ++restored;
        // A restore ends the routine in its first step, with the camera on the restored player.
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(mode.calls.size(), 1u);
        EXPECT_TRUE(world.foods.queuedFoods.empty());
        EXPECT_FLOAT_EQ(camera->PositionHorizontal(), 7.0f);
    }
    EXPECT_GE(restored, kStarts * 60 / 100);
    EXPECT_LE(restored, kStarts * 70 / 100);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[TestGameMode] Restore session"));
}

TEST_F(TestGameModeTest, DomainStartRunsTheFoodRoutineBeforeThePacking) {
    mode.foodDistributionMode = GameModeBase::FoodDistributionMode::Domains;
    const int steps = Run(0.0f);
    // 14 rows, then the step that ends the layout starts the packing.
    EXPECT_EQ(mode.calls.front(), "placements@15");
    // The packing has the same allowance as in the simple start, 21 steps: there steps 2 to 22,
    // here 15 to 35.
    EXPECT_LE(steps, 15 + 20);
    EXPECT_EQ(world.foods.queuedFoods.size(), 1568u);
    EXPECT_EQ(world.playerRequests.size(), 1u);
}

}  // namespace
}  // namespace Arena

namespace Arena {
namespace {

// A mode nobody gave bot profiles takes the shipped ones from the settings
// store at its start; lists set beforehand are kept.
TEST_F(TestGameModeTest, TheStartTakesTheShippedBotProfilesWhenNoListIsSet) {
    // The profiles are copied from the source tree to the folder the store reads, and this has to
    // happen before Run, which loads them.
    const std::string dir = Engine::Application::StreamingAssetsPath() + "/settings";
    std::filesystem::create_directories(dir);
    for (const char* name : {SnakeAI::AIProfileData::EasyAssetName, SnakeAI::AIProfileData::MediumAssetName,
                             SnakeAI::AIProfileData::HardAssetName}) {
        const auto text = Engine::ReadText(Testing::SourcePath(std::string("content/settings/") + name + ".json"));
        ASSERT_TRUE(text.Ok() && Engine::WriteText(dir + "/" + name + ".json", text.text).Ok()) << name;
    }
    Run(0.0f);
    // Loading again must give the very object the mode holds, so comparing pointers is enough.
    auto* hard = Engine::Resources::Load<SnakeAI::AIProfileData>(SnakeAI::AIProfileData::HardAssetName);
    ASSERT_NE(hard, nullptr);
    ASSERT_EQ(mode._hardAiProfiles.size(), 1u);
    EXPECT_EQ(mode._hardAiProfiles[0].aiProfile.Get(), hard);
    EXPECT_EQ(mode._aiProfiles.size(), 3u);

    SnakeAI::AIProfileData* easy = mode._easyAiProfiles[0].aiProfile.Get();
    // One entry instead of three makes a refill visible: if the second start took the shipped
    // profiles again, the size would be back at 3.
    mode._aiProfiles = {TestGameMode::AIProfileWeighedRandomElement(1.0f, easy)};
    Run(0.0f);
    ASSERT_EQ(mode._aiProfiles.size(), 1u);
    EXPECT_EQ(mode._aiProfiles[0].aiProfile.Get(), easy);
}

TEST_F(TestGameModeTest, GameOverZoomEasesTowardsItsTarget) {
    camera->SetZoom(2.0f);
    mode.OnGameOver();
    EXPECT_FLOAT_EQ(mode.GameOverTargetZoom(), 1.6f);
    mode.ProcessCamera(camera, 0.5f);  // not over yet: untouched
    EXPECT_FLOAT_EQ(camera->Zoom(), 2.0f);
    world.gameOver = true;
    mode.ProcessCamera(camera, 0.5f);  // 0.375 of the gap
    // The gap is 0.4, so the zoom goes from 2.0 to 1.85; the next call closes the remaining 0.25
    // at once.
    EXPECT_FLOAT_EQ(camera->Zoom(), 2.0f - 0.4f * 0.375f);
    mode.ProcessCamera(camera, 4.0f);  // the share is clamped to 1
    EXPECT_FLOAT_EQ(camera->Zoom(), 1.6f);
}

}  // namespace
}  // namespace Arena
