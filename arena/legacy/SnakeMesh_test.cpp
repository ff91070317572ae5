// The preview mesh builder's lists: slots and joins, the path-length texture
// run, colours as given, the silhouette, the boost bulge, and the shared lists
// that UI previews copy.
#include "arena/legacy/SnakeMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "arena/view/ViewTestSupport.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/VertexHelper.h"
#include "shell/challenges/HatChallenge.h"

namespace Arena {
namespace {

class SnakeMeshTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        skin = std::make_unique<Testing::TestSkin>();
        skin->def->_useFullLengthGradient = true;
        mesh = std::make_unique<SnakeMesh>();
    }
    void TearDown() override {
        mesh.reset();
        SnakeMesh::InitStatic();
        SnakeRender::InitStatic();
        skin.reset();
        EngineTest::TearDown();
    }

    // n render points along -x, `spacing` apart, heading +x.
    SnakeMesh::InputData Straight(int n, float spacing, float size = 20.0f) {
        points.assign(static_cast<std::size_t>(n), SnakeRenderPoint());
        for (int i = 0; i < n; ++i) {
            SnakeRenderPoint& p = points[static_cast<std::size_t>(i)];
            p.pos = {-spacing * static_cast<float>(i), 0.0f};
            p.gradientedColor = {0.5f, 0.25f, 1.0f, 1.0f};
            p.baseColor = {0.0f, 1.0f, 0.0f, 1.0f};
        }
        SnakeMesh::InputData in;
        in.skin = skin->def.get();
        in.renderPoints = &points;
        in.numRenderPoints = n;
        in.size = size;
        in.radius = size / 2.0f;
        return in;
    }

    std::unique_ptr<Testing::TestSkin> skin;
    std::unique_ptr<SnakeMesh> mesh;
    std::vector<SnakeRenderPoint> points;
};

TEST_F(SnakeMeshTest, EveryPointIsEmittedAndEachPairJoinsTheOneTowardsTheTail) {
    const SnakeMesh::InputData in = Straight(5, 4.0f);
    mesh->GenerateMesh(in, false, 0.0f);
    // 5 body pairs and the head quad (no back, no hat).
    ASSERT_EQ(SnakeMesh::Vertices().size(), 5u * 2u + 4u);
    ASSERT_EQ(SnakeMesh::Triangles().size(), 4u * 6u + 6u);
    // The first pair emitted is the tail's (x = -16), the head's last.
    EXPECT_FLOAT_EQ(SnakeMesh::Vertices()[0].x, -16.0f);
    EXPECT_FLOAT_EQ(SnakeMesh::Vertices()[8].x, 0.0f);
    // The tail pair's quad is the one joining it to point 3.
    const std::vector<int> firstQuad(SnakeMesh::Triangles().begin(), SnakeMesh::Triangles().begin() + 6);
    EXPECT_EQ(firstQuad, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(in.renderPoints, &points);
    EXPECT_EQ(mesh->mesh()->VertexCount(), 14);
}

TEST_F(SnakeMeshTest, TheTextureRunsAlongThePathLength) {
    // Body sprite 64 x 32: one repeat every size x 2 units.
    struct Case {
        float spacing;
        float size;
    } cases[] = {{4.0f, 20.0f}, {3.0f, 10.0f}, {7.5f, 30.0f}};
    for (const Case& c : cases) {
        mesh->GenerateMesh(Straight(6, c.spacing, c.size), false, 0.25f);
        for (int i = 0; i < 6; ++i) {
            const std::size_t pair = static_cast<std::size_t>((5 - i) * 2);
            const float u = static_cast<float>(i) * c.spacing * 32.0f / (c.size * 64.0f);
            EXPECT_NEAR(SnakeMesh::UVs()[pair].x, u, 1e-5f) << "spacing " << c.spacing << " point " << i;
            EXPECT_FLOAT_EQ(SnakeMesh::UVs()[pair].y, 0.0f);
            EXPECT_FLOAT_EQ(SnakeMesh::UVs()[pair + 1].y, 1.0f);
            EXPECT_FLOAT_EQ(SnakeMesh::UVs()[pair].z, 0.25f);
        }
    }
    // A bent path counts its real length.
    SnakeMesh::InputData in = Straight(3, 4.0f);
    points[2].pos = {-4.0f, 3.0f};  // 3 units from point 1
    mesh->GenerateMesh(in, false, 0.0f);
    EXPECT_NEAR(SnakeMesh::UVs()[0].x, 7.0f * 32.0f / (20.0f * 64.0f), 1e-5f);
}

TEST_F(SnakeMeshTest, ColoursAreUsedAsGivenAndTheSilhouetteHasAlphaZero) {
    mesh->GenerateMesh(Straight(4, 4.0f), false, 0.0f);
    EXPECT_FLOAT_EQ(SnakeMesh::Colors()[0].r, 0.5f);   // gradient colour, no opacity
    EXPECT_FLOAT_EQ(SnakeMesh::Colors()[8].g, 1.0f);   // the head quad: render point 0's base colour
    mesh->GenerateMesh(Straight(4, 4.0f), true, 0.0f);
    for (const Engine::Color& c : SnakeMesh::Colors()) {
        EXPECT_FLOAT_EQ(c.r, 0.35f);
        EXPECT_FLOAT_EQ(c.a, 0.0f);
    }
}

TEST_F(SnakeMeshTest, TheBulgeUsesHalfTheSize) {
    SnakeMesh::InputData in = Straight(21, 4.0f);
    in.radius = 3.0f;  // the bulge ignores the radius: size 20 x 0.5
    in.speedFactor = 1.0f;
    mesh->GenerateMesh(in, false, 0.0f);
    // Point 10: half a wave, 10 x 1 x 1 x 0.3 wider than its radius.
    const std::size_t pair = static_cast<std::size_t>((20 - 10) * 2);
    EXPECT_NEAR(SnakeMesh::Vertices()[pair + 1].y - SnakeMesh::Vertices()[pair].y, 2.0f * (3.0f + 3.0f), 1e-4f);
    in.dead = true;
    mesh->GenerateMesh(in, false, 0.0f);
    EXPECT_NEAR(SnakeMesh::Vertices()[pair + 1].y - SnakeMesh::Vertices()[pair].y, 6.0f, 1e-4f);
}

TEST_F(SnakeMeshTest, NoRenderPointsEmptyTheMeshAndTheSharedLists) {
    mesh->GenerateMesh(Straight(4, 4.0f), false, 0.0f);
    Engine::VertexHelper ui;
    EXPECT_TRUE(SnakeMesh::FillVertexHelperWithBodyInfo(ui));
    ASSERT_FALSE(SnakeMesh::Vertices().empty());
    SnakeMesh other;
    struct Case {
        int count;
        bool emptyList;
    } cases[] = {{0, false}, {4, true}, {-3, false}};
    for (const Case& c : cases) {
        mesh->GenerateMesh(Straight(4, 4.0f), false, 0.0f);
        SnakeMesh::InputData in = Straight(4, 4.0f);
        in.numRenderPoints = c.count;
        if (c.emptyList) points.clear();
        other.GenerateMesh(in, false, 0.0f);
        EXPECT_EQ(other.mesh()->VertexCount(), 0) << c.count;
        EXPECT_TRUE(SnakeMesh::Vertices().empty()) << c.count;
        EXPECT_TRUE(SnakeMesh::Triangles().empty()) << c.count;
        Engine::VertexHelper copy;
        EXPECT_FALSE(SnakeMesh::FillVertexHelperWithBodyInfo(copy)) << c.count;
        EXPECT_EQ(copy.CurrentVertCount(), 0);
    }
}

TEST_F(SnakeMeshTest, TheUICopyCarriesPositionsColoursAndBothUvs) {
    mesh->GenerateMesh(Straight(3, 4.0f), false, 0.5f);
    Engine::VertexHelper ui;
    ASSERT_TRUE(SnakeMesh::FillVertexHelperWithBodyInfo(ui));
    ASSERT_EQ(ui.CurrentVertCount(), static_cast<int>(SnakeMesh::Vertices().size()));
    ASSERT_EQ(ui.CurrentIndexCount(), static_cast<int>(SnakeMesh::Triangles().size()));
    Engine::UIVertex v;
    ui.PopulateUIVertex(v, 0);
    EXPECT_FLOAT_EQ(v.position.x, SnakeMesh::Vertices()[0].x);
    EXPECT_FLOAT_EQ(v.position.z, 0.0f);  // the body's depth stays out of the UI
    EXPECT_EQ(v.color, Engine::Color32(SnakeMesh::Colors()[0]));
    EXPECT_FLOAT_EQ(v.uv0.z, 0.5f);
    // The body sprite's rect in the 128 x 64 sheet.
    EXPECT_FLOAT_EQ(v.uv1.z, 0.5f);
    EXPECT_FLOAT_EQ(v.uv1.w, 0.5f);
}

}  // namespace
}  // namespace Arena
