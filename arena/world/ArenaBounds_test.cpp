// The drawn border of the arena: the mode shows the stand-in outline of its
// map's shape scaled to the field, read back from a headless frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "arena/world/GameModeBase.h"
#include "content/arena/ArenaBounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"

namespace Arena {
namespace {

// The smallest mode that can be instantiated. The test uses only its field radius and its map
// shape; the other overrides do nothing, so no world, bots or food are needed.
class BoundsMode : public GameModeBase {
public:
    Arena::GameMapType map = GameMapType::Square;
    float FieldRadius() const override { return 3500.0f; }
    Arena::GameMapType GameMapType() const override { return map; }
    Engine::Routine Initialize(float /*startPlayerWeight*/) override { return {}; }
    std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(ISnake* /*snake*/, BotInfo* /*info*/) override {
        return nullptr;
    }
    ISnake* CreateSnake(Engine::Transform* /*parent*/) override { return nullptr; }
    void GenerateFoodTarget(Engine::Vector2 /*p*/, Gameplay::EatTargetsDomain* /*domain*/, float /*delay*/,
                            bool /*smooth*/) override {}
};

constexpr int kTarget = 512;
// Must equal BoundsMode::FieldRadius, because the sample points and the expected scale below are
// computed from it.
constexpr float kR = 3500.0f;
// The camera frames the whole arena with a small margin.
constexpr float kViewHalf = kR * 1.05f;

class ArenaBoundsTest : public Engine::Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before anything is built on the fixture.
        if (HasFatalFailure()) return;
        target = std::make_unique<Engine::RenderTexture>(kTarget, kTarget, "arena");
        Engine::SceneObject* o = Engine::SceneObject::Create("Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition({0, 0, -10});
        camera = o->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the view's height. The target is square, so the view
        // reaches 3675 units each way from the centre and one pixel covers about 14 units.
        camera->SetOrthographicSize(kViewHalf);
        camera->SetTargetTexture(target.get());
        camera->SetBackgroundColor(Engine::Color::Black());
        bounds = Content::CreateArenaBounds(nullptr, Engine::Color::White());
        mode.SetBoundsMeshes(bounds.circle, bounds.rect);
    }
    // The camera lets go of the target before it is freed, and the scene objects go before the
    // meshes they draw. The base fixture closes last.
    void TearDown() override {
        camera->SetTargetTexture(nullptr);
        Engine::DestroyImmediate(bounds.rect->GetSceneObject());
        Engine::DestroyImmediate(bounds.circle->GetSceneObject());
        bounds.rectMesh.reset();
        bounds.circleMesh.reset();
        target.reset();
        DrawingFixture::TearDown();
    }

    // Brightness (red channel) of the pixel under a world point.
    int At(float x, float y) {
        // Maps -kViewHalf..kViewHalf to 0..kTarget, with the camera at the origin: x = 3500 gives
        // 0.952, then 0.976 of 512, so pixel 499, while x = 0 gives 256.
        const int px = static_cast<int>((x / kViewHalf + 1.0f) * 0.5f * kTarget);
        const int py = static_cast<int>((y / kViewHalf + 1.0f) * 0.5f * kTarget);
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Engine::Graphics::ReadPixels(target.get(), px, py, 1, 1, rgba));
        // With no pixel read, -1 counts as dark; the expectation above has already recorded the
        // failure.
        return rgba.empty() ? -1 : rgba[0];
    }

    std::unique_ptr<Engine::RenderTexture> target;
    Engine::Camera* camera = nullptr;
    Content::ArenaBounds bounds;
    BoundsMode mode;
};

TEST_F(ArenaBoundsTest, BorderOfEachMapShapeAtTheFieldRadius) {
    struct Point {
        float x, y;
        bool border;
    };
    struct Case {
        std::string name;
        GameMapType map;
        std::vector<Point> points;
    };
    // The point (d, d) lies at distance kR from the centre, so it is on the circle but well inside
    // the square. The corner (kR, kR) is the reverse, which tells the two shapes apart.
    const float d = kR * 0.70710677f;
    const Case cases[] = {
        {"square",
         GameMapType::Square,
         {{kR, 0, true}, {-kR, 0, true}, {0, kR, true}, {0, -kR, true}, {kR, kR, true}, {-kR, 1000, true},
          {0, 0, false}, {0.95f * kR, 0, false}, {1.03f * kR, 0, false}, {d, d, false}}},
        {"round",
         GameMapType::Round,
         {{kR, 0, true}, {0, -kR, true}, {d, d, true}, {-d, d, true},
          {kR, kR, false}, {0, 0, false}, {0.95f * kR, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode.map = c.map;
        // The round case follows the square one on the same mode, so its dark corner also proves
        // that the square outline was taken away.
        mode.ShowBounds();
        Step(2);
        for (const Point& p : c.points) {
            // 128 is halfway between the black background and the white border.
            EXPECT_EQ(At(p.x, p.y) > 128, p.border) << p.x << "," << p.y;
        }
    }
    mode.HideBounds();
    Step(2);
    EXPECT_LT(At(kR, 0), 128) << "hidden";
    // The scale set in the square case outlasts the round case and the hiding; it is the field's
    // diameter, 7000.
    EXPECT_EQ(bounds.rect->LocalScale(), Engine::Vector3(2 * kR, 2 * kR, 1));
}

}  // namespace
}  // namespace Arena
