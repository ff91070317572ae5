// The live body mesh builder: what the shared lists hold for a body in view,
// partly in view, boosting and dying; sprite clipping in reduced atlases; the
// material cache; and the upload of a snake with nothing to draw.
#include "arena/view/SnakeRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "arena/data_structures/RenderPoint.h"
#include "arena/view/ViewTestSupport.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "gameplay/food/FoodServices.h"
#include "shell/challenges/HatChallenge.h"

namespace Arena {
namespace {

using DataStructures::RenderPoint;
using Testing::TestSkin;

class SnakeRenderTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        skin = std::make_unique<TestSkin>();
        input.skin = skin->def.get();
        input.renderPoints = &points;
        input.radius = 10.0f;
        savedEveryN = Gameplay::QualitySettings::drawBoostLightEveryNPart;
    }
    void TearDown() override {
        Gameplay::QualitySettings::drawBoostLightEveryNPart = savedEveryN;
        for (auto& s : snakes) Engine::DestroyImmediate(s.object);
        snakes.clear();
        skin.reset();
        SnakeRender::InitStatic();
        EngineFixture::TearDown();
    }

    // n points along -x from the origin, 10 apart, every one in view unless listed.
    void Points(int n, std::vector<int> outOfView = {}) {
        points.clear();
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<RenderPoint>();
            p->currentPos = {-10.0f * static_cast<float>(i), 0.0f};
            p->renderRadius = 10.0f;
            p->textureU = 0.2f * static_cast<float>(i);
            p->inView = true;
            points.push_back(std::move(p));
        }
        for (int i : outOfView) points[static_cast<std::size_t>(i)]->inView = false;
        input.numRenderPoints = n;
    }

    bool Build() {
        SnakeRender::GeneratedMeshDataOutput out;
        return SnakeRender::GenerateMeshLists(nullptr, input, out);
    }

    std::unique_ptr<TestSkin> skin;
    std::vector<std::unique_ptr<RenderPoint>> points;
    SnakeRender::GeneratedMeshDataInput input;
    std::deque<Testing::ViewedSnake> snakes;
    Testing::TestTuning tuning;
    int savedEveryN = 0;
};

struct CountCase {
    const char* name;
    int points;
    std::vector<int> outOfView;
    bool back;
    int vertices;
    int triangles;
};

TEST_F(SnakeRenderTest, VertexAndTriangleCountsForVisibleRunsOfTheBody) {
    const CountCase cases[] = {
        // strip 2 per point, 2 triangles per joined pair; head quad 4 / 2.
        {"all in view", 10, {}, false, 20 + 4, 18 + 2},
        {"with a back sprite", 10, {}, true, 4 + 20 + 4, 2 + 18 + 2},
        // tail 7..9 out (and with it the back): the strip starts at 6.
        {"tail off screen", 10, {7, 8, 9}, true, 14 + 4, 12 + 2},
        // head side 0..2 out: the run 9..3 closed by a pair at 2, no head quad.
        {"head off screen", 10, {0, 1, 2}, false, 16, 14},
        // two runs: 9..6 closed at 5, then 2..0 (2 is first in view again).
        {"two visible runs", 10, {5, 4, 3}, false, 10 + 6 + 4, 8 + 4 + 2},
        {"one point", 1, {}, false, 2 + 4, 0 + 2},
    };
    for (const auto& c : cases) {
        Points(c.points, c.outOfView);
        skin->def->_hasBackTexture = c.back;
        EXPECT_TRUE(Build()) << c.name;
        EXPECT_EQ(static_cast<int>(SnakeRender::BodyVertices().size()), c.vertices) << c.name;
        EXPECT_EQ(static_cast<int>(SnakeRender::BodyTriangles().size()), c.triangles * 3) << c.name;
        EXPECT_EQ(SnakeRender::BodyColors().size(), SnakeRender::BodyVertices().size()) << c.name;
        EXPECT_EQ(SnakeRender::BodyUVs().size(), SnakeRender::BodyVertices().size()) << c.name;
        EXPECT_EQ(SnakeRender::BodyClipping().size(), SnakeRender::BodyVertices().size()) << c.name;
        for (int t : SnakeRender::BodyTriangles()) {
            ASSERT_LT(t, static_cast<int>(SnakeRender::BodyVertices().size())) << c.name;
        }
    }
}

TEST_F(SnakeRenderTest, StripVerticesRightSideFirstWithTheTextureRunningAlongU) {
    Points(3);
    points[1]->currentAngle = Engine::Mathf::HalfPI;  // pointing up
    Build();
    const auto& v = SnakeRender::BodyVertices();
    const auto& uv = SnakeRender::BodyUVs();
    // Tail (i = 2) first, angle 0: right side is -y.
    EXPECT_FLOAT_EQ(v[0].x, -20.0f);
    EXPECT_FLOAT_EQ(v[0].y, -10.0f);
    EXPECT_FLOAT_EQ(v[1].y, 10.0f);
    EXPECT_FLOAT_EQ(v[0].z, -2.0f / 3.0f);
    // i = 1 points up: right side is +x.
    EXPECT_NEAR(v[2].x, -10.0f + 10.0f, 1e-5f);
    EXPECT_NEAR(v[3].x, -10.0f - 10.0f, 1e-5f);
    // u = aspect (32 / 64) x textureU; v = 0 on the right, 1 on the left.
    EXPECT_FLOAT_EQ(uv[0].x, 0.5f * 0.4f);
    EXPECT_FLOAT_EQ(uv[0].y, 0.0f);
    EXPECT_FLOAT_EQ(uv[1].y, 1.0f);
    // Triangles (A, B, A') and (A', B, B').
    const auto& t = SnakeRender::BodyTriangles();
    const int expected[] = {0, 1, 2, 2, 1, 3};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(t[static_cast<std::size_t>(k)], expected[k]) << k;
}

TEST_F(SnakeRenderTest, LightsOnlyAboveTheThresholdOnEveryNthPointAndNeverWhenDead) {
    struct Case {
        const char* name;
        float speedFactor;
        int everyN;
        bool dead;
        int lights;
    } const cases[] = {
        {"below threshold", 0.1f, 1, false, 0},
        {"every point", 0.5f, 1, false, 10},
        {"every second point", 0.5f, 2, false, 5},
        {"n = 0: the head only", 0.5f, 0, false, 1},
        {"dead", 1.0f, 1, true, 0},
    };
    for (const auto& c : cases) {
        Points(10);
        input.speedFactor = c.speedFactor;
        input.dead = c.dead;
        input.lightsAlpha = 0.2f;
        Gameplay::QualitySettings::drawBoostLightEveryNPart = c.everyN;
        Build();
        EXPECT_EQ(static_cast<int>(SnakeRender::LightsVertices().size()), 4 * c.lights) << c.name;
        EXPECT_EQ(static_cast<int>(SnakeRender::LightsTriangles().size()), 6 * c.lights) << c.name;
    }
    // A light's quad: half-size radius + 25 around the point.
    Points(1);
    input.speedFactor = 1.0f;
    input.dead = false;
    Gameplay::QualitySettings::drawBoostLightEveryNPart = 1;
    Build();
    ASSERT_EQ(SnakeRender::LightsVertices().size(), 4u);
    EXPECT_FLOAT_EQ(SnakeRender::LightsVertices()[0].x, -35.0f);
    EXPECT_FLOAT_EQ(SnakeRender::LightsVertices()[3].y, 35.0f);
    // e = cos(0 - 0) = 1: alpha = speed x (a + a).
    EXPECT_FLOAT_EQ(SnakeRender::LightsColors()[0].a, 0.4f);
}

TEST_F(SnakeRenderTest, TheBulgeShowsWhileBoostingAliveAndADeadSnakeFadesWithoutIt) {
    Points(5);
    input.lightPhase = 0.0f;
    auto halfWidthAt = [](int vertexPair) {
        const auto& v = SnakeRender::BodyVertices();
        return std::fabs(v[static_cast<std::size_t>(2 * vertexPair)].y);
    };
    input.speedFactor = 1.0f;
    Build();
    // Point 4 (pair 0): 10 + 10 x 1 x (0.5 - 0.5 cos(4/20 2pi)) x 0.3.
    const float bulge = 10.0f * (0.5f - 0.5f * std::cos(4.0f / 20.0f * Engine::Mathf::TwoPI)) * 0.3f;
    EXPECT_NEAR(halfWidthAt(0), 10.0f + bulge, 1e-4f);

    input.dead = true;
    input.deathAlpha = 0.25f;
    input.opacity = 0.8f;
    Build();
    EXPECT_NEAR(halfWidthAt(0), 10.0f, 1e-5f);
    for (const auto& col : SnakeRender::BodyColors()) EXPECT_FLOAT_EQ(col.a, 0.2f);
    EXPECT_TRUE(SnakeRender::LightsVertices().empty());
}

TEST_F(SnakeRenderTest, HeadHatAndPivotFollowTheirSigns) {
    Points(2);
    Shell::HatChallenge hat;
    auto hatSprite = Engine::Sprite::Create(skin->sheet.get(), {0, 32, 32, 16}, {8, 4}, 1.0f);
    hat.sprite = Engine::Ref<Engine::Sprite>(hatSprite.get());
    input.hat = &hat;
    Build();
    // back-less: strip 4, head 4, hat 4.
    ASSERT_EQ(SnakeRender::BodyVertices().size(), 12u);
    const auto* v = &SnakeRender::BodyVertices()[4];
    // Head quad of a 32 x 32 sprite, radius 10, angle 0: from -10 to 10 along x, right side -y.
    EXPECT_FLOAT_EQ(v[0].x, -10.0f);
    EXPECT_FLOAT_EQ(v[0].y, -10.0f);
    EXPECT_FLOAT_EQ(v[1].x, 10.0f);
    EXPECT_FLOAT_EQ(v[2].y, 10.0f);
    // Pivot (8, 4) of 32 x 16: (-(0.25 - 0.5), 0.25 - 0.5) = (0.25, -0.25).
    const auto clip = SnakeRender::GetSpriteClipping(hatSprite.get());
    EXPECT_FLOAT_EQ(clip.normalizedPivot.x, 0.25f);
    EXPECT_FLOAT_EQ(clip.normalizedPivot.y, -0.25f);
    // Hat: s = 10, e = pi/2. v = 2s pivot = (5, -5), turned by -(pi/2): (-5, -5);
    // centre = (P.x + v.x, P.y - v.y) = (-5, 5). Width 2s, height s, across (1, 0).
    const auto* h = &SnakeRender::BodyVertices()[8];
    const float cx = (h[0].x + h[3].x) * 0.5f;
    const float cy = (h[0].y + h[3].y) * 0.5f;
    EXPECT_NEAR(cx, -5.0f, 1e-4f);
    EXPECT_NEAR(cy, 5.0f, 1e-4f);
    EXPECT_NEAR(h[1].y - h[0].y, 40.0f, 1e-4f);  // along the rotated axis: 2w = 4s
    EXPECT_NEAR(h[0].x - h[2].x, 20.0f, 1e-4f);  // across: 2s
    input.hat = nullptr;
    hat.sprite = nullptr;
}

TEST_F(SnakeRenderTest, ClippingInAReducedAtlasScalesByItsFactor) {
    // Full-size rects on a sheet reduced to half: k = 0.5.
    auto sheet = std::make_unique<Engine::Texture2D>(64, 32, Engine::TextureFormat::RGBA32, "half");
    auto sprite = Engine::Sprite::Create(sheet.get(), {64, 32, 32, 16}, {16, 8}, 1.0f, {}, nullptr, 0.5f);
    ASSERT_NE(sprite, nullptr);
    const auto clip = SnakeRender::GetSpriteClipping(sprite.get());
    EXPECT_FLOAT_EQ(clip.textureRect.x, 0.5f * 64.0f / 64.0f);
    EXPECT_FLOAT_EQ(clip.textureRect.y, 0.5f * 32.0f / 32.0f);
    EXPECT_FLOAT_EQ(clip.textureRect.z, 0.5f * 32.0f / 64.0f);
    EXPECT_FLOAT_EQ(clip.textureRect.w, 0.5f * 16.0f / 32.0f);
    EXPECT_FLOAT_EQ(clip.normalizedPivot.x, 0.0f);
    EXPECT_FLOAT_EQ(clip.normalizedPivot.y, 0.0f);
    SnakeRender::InitStatic();
    sprite.reset();
    sheet.reset();
}

TEST_F(SnakeRenderTest, OneMaterialPerTextureAndTheAlphaSplitOneGetsItsKeyword) {
    snakes.push_back(Testing::ViewedSnake::Make("A"));
    snakes.push_back(Testing::ViewedSnake::Make("B"));
    snakes[0].LayOut(tuning, 6, skin->def.get());
    snakes[1].LayOut(tuning, 6, skin->def.get(), {0.0f, 100.0f});
    Engine::Material* a = snakes[0].BodyRenderer().SharedMaterial();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, snakes[1].BodyRenderer().SharedMaterial());
    EXPECT_EQ(a->MainTexture(), skin->sheet.get());
    EXPECT_FALSE(a->IsKeywordEnabled("ETC1_EXTERNAL_ALPHA"));
    EXPECT_EQ(a->ShaderName(), "Snake/Body");

    auto alpha = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "alpha");
    Engine::Material* split = SnakeRender::GetMaterialForTexture(nullptr, skin->sheet.get(), alpha.get());
    ASSERT_NE(split, nullptr);
    EXPECT_NE(split, a);
    EXPECT_TRUE(split->IsKeywordEnabled("ETC1_EXTERNAL_ALPHA"));
    EXPECT_EQ(split->GetTexture("_AlphaTex"), alpha.get());
    EXPECT_FLOAT_EQ(split->GetFloat("_EnableExternalAlpha"), 1.0f);
    EXPECT_EQ(SnakeRender::GetMaterialForTexture(nullptr, skin->sheet.get(), alpha.get()), split);
    EXPECT_EQ(SnakeRender::GetMaterialForTexture(nullptr, nullptr, nullptr), nullptr);
    SnakeRender::InitStatic();
    alpha.reset();
}

TEST_F(SnakeRenderTest, ASnakeWithNothingToDrawNeverUploadsThePreviousSnakesBody) {
    snakes.push_back(Testing::ViewedSnake::Make("A"));
    snakes.push_back(Testing::ViewedSnake::Make("B"));
    Testing::ViewedSnake& a = snakes[0];
    Testing::ViewedSnake& b = snakes[1];
    a.LayOut(tuning, 12, skin->def.get());
    b.LayOut(tuning, 1, skin->def.get(), {0.0f, 100.0f});
    b.snake->SetHeadTraveledForNextSwap(5.0f);  // no whole point: no render points
    a.view->UpdateView(0.016f);
    ASSERT_GT(a.BodyMesh().VertexCount(), 0);
    b.view->UpdateView(0.016f);
    EXPECT_EQ(b.view->TotalNumRenderPoints(), 0);
    EXPECT_EQ(b.BodyMesh().VertexCount(), 0);
    EXPECT_EQ(b.LightsMesh().VertexCount(), 0);
    EXPECT_FALSE(b.BodyRenderer().IsEnabled());
    EXPECT_TRUE(SnakeRender::BodyVertices().empty());
    EXPECT_GT(a.BodyMesh().VertexCount(), 0);  // A's own mesh is untouched
}

}  // namespace
}  // namespace Arena
