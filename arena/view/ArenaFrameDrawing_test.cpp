// A full arena frame drawn headless: the floor, and snakes with boost lights,
// shields and names from the pooled snake template. Every kind batches, so
// thirty snakes draw in as many calls as one; a warm frame allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena/snake/SnakeTestSupport.h"
#include "arena/view/ArenaFrameScene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Text.h"

namespace Arena {
namespace {

class ArenaFrameDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    ArenaFrameDrawingTest() {
        // The camera's 16:9 view at a quarter of a pixel per unit.
        screenWidth = 320;
        screenHeight = 180;
    }
    void BeforeEngine() override {
        std::string error;
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
        Engine::Render::FrameRenderer::DefaultUIMaterial();
    }

    // Frames of the views and the engine; the draw calls of the last.
    int Frames(Testing::ArenaFrameScene& scene, int frames) {
        for (int f = 0; f < frames; ++f) {
            scene.UpdateViews(kFrame);
            Step();
        }
        return Engine::Render::FrameRenderer::Instance().FrameStats().drawCalls;
    }

    static void ExpectEverythingShows(const Testing::ArenaFrameScene& scene) {
        for (std::size_t i = 0; i < scene.views.size(); ++i) {
            const SnakeView& view = *scene.views[i];
            ASSERT_TRUE(view.IsInView()) << i;
            EXPECT_GT(view.snakeRender->BodyMesh().mesh->VertexCount(), 0) << i;
            EXPECT_GT(view.snakeRender->LightsMesh().mesh->VertexCount(), 0) << i;
            EXPECT_TRUE(view.shieldSprite->GetSceneObject()->ActiveInHierarchy()) << i;
            EXPECT_TRUE(view.nameText->GetSceneObject()->ActiveInHierarchy()) << i;
            EXPECT_EQ(view.nameText->GetText(), "Bot " + std::to_string(i + 1));
        }
    }

    Testing::TestTuning tuning;
};

TEST_F(ArenaFrameDrawingTest, ThirtySnakesWithFloorLightsShieldsAndNamesDrawInAsManyCallsAsOne) {
    int one = 0;
    {
        Testing::ArenaFrameScene scene(tuning.config, tuning.viewConfig, 1);
        one = Frames(scene, 12);
        ExpectEverythingShows(scene);
    }
    Testing::ArenaFrameScene scene(tuning.config, tuning.viewConfig, 30);
    const int thirty = Frames(scene, 12);
    ExpectEverythingShows(scene);
    // Floor, lights, bodies, shields, names.
    EXPECT_GE(one, 5);
    EXPECT_EQ(thirty, one);
    EXPECT_LE(thirty, 8);
}

TEST_F(ArenaFrameDrawingTest, AWarmFullFrameAllocatesNothing) {
    Testing::ArenaFrameScene scene(tuning.config, tuning.viewConfig, 30);
    Frames(scene, 30);
    for (int f = 0; f < 10; ++f) {
        Engine::Testing::AllocationScope scope;
        scene.UpdateViews(kFrame);
        const auto views = scope.Allocations();
        Step();
        EXPECT_EQ(scope.Allocations(), 0u) << "frame " << f << ", views " << views;
        if (scope.Allocations() != 0u) break;
    }
}

}  // namespace
}  // namespace Arena
