// The arena mode drawn headless: the snakes carry their body meshes, the
// camera sees them, the floor covers the screen behind them, and the frame
// shows them around the player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "arena/snake/ISnake.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "audio_montage/AudioMontageStartup.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/controls/ArenaPlay.h"

namespace Gameplay {
namespace {

std::string AssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

class ArenaPlayDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    ArenaPlayDrawingTest() {
        screenWidth = 1280;
        screenHeight = 720;
    }
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& runtime) override {
        DrawingFixture::Register(runtime);
        Framework::RegisterStartupHooks(runtime);
        ::AudioMontage::RegisterStartupHooks(runtime);
    }
    // The labels' font and process-wide material, made before the fixture counts the live objects.
    void BeforeEngine() override {
        std::string error;
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }
    void TearDown() override {
        Arena::TestGameMode::PrevSessionState().Clear();
        Arena::SnakeRender::InitStatic();
        DrawingFixture::TearDown();
    }

    // Pixels of the whole frame that are not the camera's clear colour.
    int CoveredPixels() const {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Engine::Render::FrameRenderer::Instance().ReadScreenPixels(0, 0, screenWidth, screenHeight, rgba));
        const Engine::Camera* camera = Engine::Camera::Main();
        const Engine::Color clear = camera != nullptr ? camera->BackgroundColor() : Engine::Color::Black();
        const auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
        int covered = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int d = std::abs(rgba[i] - channel(clear.r)) + std::abs(rgba[i + 1] - channel(clear.g)) +
                          std::abs(rgba[i + 2] - channel(clear.b));
            if (d > 24) ++covered;
        }
        return covered;
    }
};

TEST_F(ArenaPlayDrawingTest, TheArenaModeDrawsItsSnakes) {
    Framework::Utils::RandomHelper::SetSeed(31);
    // As the executable makes it: inactive, drawn, then switched on.
    Engine::SceneObject* object = Engine::SceneObject::Create("ArenaPlay", nullptr, false);
    auto* play = object->AddComponent<ArenaPlay>();
    play->buildControls = false;
    play->drawSnakes = true;
    object->SetActive(true);
    ASSERT_NE(play->Harness(), nullptr);
    Step(30);
    Arena::GameWorldNew* world = play->Harness()->world;
    int inView = 0;
    for (Arena::ISnake* snake : world->Snakes()) {
        auto* view = dynamic_cast<Arena::SnakeView*>(snake->View());
        ASSERT_NE(view, nullptr) << "the arena mode's snakes are the drawn ones";
        if (!view->IsInView()) continue;
        ++inView;
        EXPECT_GT(view->snakeRender->BodyMesh().mesh->VertexCount(), 0);
    }
    EXPECT_GE(inView, 1) << "the player at least is on screen";
    // The camera sees the arena's plane: the bodies and their lights are drawn.
    EXPECT_GE(Engine::Render::FrameRenderer::Instance().FrameStats().drawCalls, 2);
    // The floor covers the whole screen behind the snakes.
    ASSERT_NE(world->Ground(), nullptr);
    EXPECT_GE(CoveredPixels(), screenWidth * screenHeight * 99 / 100);

    // Without the floor, the snakes' share of the frame.
    world->Ground()->GetSceneObject()->SetActive(false);
    Step();
    const int withSnakes = CoveredPixels();

    // The same frame with every snake hidden covers far less.
    for (Arena::ISnake* snake : world->Snakes()) snake->SceneObject()->SetActive(false);
    Step();
    const int without = CoveredPixels();
    EXPECT_GE(withSnakes, 400) << "a snake on the design screen covers a few hundred pixels";
    EXPECT_GE(withSnakes - without, 400) << withSnakes << " vs " << without;
}

}  // namespace
}  // namespace Gameplay
