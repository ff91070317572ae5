// The arena floor: styles and palette lookups, the light and tile offsets it
// writes as the camera moves, and a headless read of the lit floor shader.
#include "gameplay/floor/GroundNew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "engine/testing/EngineFixture.h"

namespace Gameplay {
namespace {

class GroundStylesTest : public Engine::Testing::EngineTest {};

// Checks both ends of the clamp and the empty list, comparing addresses so that the result must be
// the list's own element and not an equal copy.
TEST_F(GroundStylesTest, TheCurrentStyleIsClampedAndAnEmptyListDrawsNoFloor) {
    GroundStyles styles;
    ExpectError("[GroundStyles] No floor styles: the floor is not drawn");
    EXPECT_EQ(styles.GetCurrent(), nullptr);
    styles.styles.resize(2);
    struct Case {
        // With two styles the valid indices are 0 and 1: 2 is the first one too high, and 99 and
        // -3 lie well outside.
        int current;
        int used;
    } const cases[] = {{0, 0}, {1, 1}, {2, 1}, {-3, 0}, {99, 1}};
    for (const auto& c : cases) {
        styles.currentStyle = c.current;
        EXPECT_EQ(styles.GetCurrent(), &styles.styles[static_cast<std::size_t>(c.used)]) << c.current;
    }
}

TEST_F(GroundStylesTest, ThePaletteHasEightBrightColoursAndAnEmptyOneGivesWhite) {
    GameColorsDef colors;
    EXPECT_EQ(colors.colors.size(), 8u);
    EXPECT_EQ(colors.backgroundColors.NumColors(), 8);
    for (int i = 0; i < 20; ++i) {
        const Engine::Color c = colors.getNiceColor();
        // The dimmest palette entry still has a strongest channel of 0.95, so 0.9 holds whichever
        // colours the twenty draws give.
        EXPECT_GT(std::max(c.r, std::max(c.g, c.b)), 0.9f);
    }
    colors.colors.clear();
    EXPECT_EQ(colors.getNiceColor(), Engine::Color::White());
}

// Builds a small scene with one arena floor under an orthographic camera. The assets belong to the
// fixture through unique pointers, while the floor's fields only refer to them, so they have to
// outlive the scene objects.
class GroundDrawingTest : public Engine::Testing::DrawingFixture {
protected:
    void SetUp() override {
        DrawingFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the scene is built on top of it.
        if (HasFatalFailure()) return;
        // A flat 50 % grey tile 100 units wide.
        grey = std::make_unique<Engine::Texture2D>(16, 16, Engine::TextureFormat::RGBA32, "grey");
        std::vector<Engine::Color32> px(16 * 16, Engine::Color32{128, 128, 128, 255});
        grey->SetPixels32(px);
        grey->Apply();
        // 16 pixels at 0.16 pixels per unit make the tile 100 units wide, the pitch the scrolling
        // test relies on.
        tile = Engine::Sprite::Create(grey.get(), {0, 0, 16, 16}, {8, 8}, 0.16f);
        floorMaterial = std::make_unique<Engine::Material>("Arena/Floor", "floor");
        styles = std::make_unique<GroundStyles>();
        // An empty style fills index 0 because currentStyle defaults to 1, which then selects the
        // real style pushed next.
        styles->styles.push_back({});
        styles->styles.push_back({Engine::Ref<Engine::Material>(floorMaterial.get()), Engine::Ref<Engine::Sprite>(tile.get())});
        palette = std::make_unique<GameColorsDef>();

        cameraObject = Engine::SceneObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kHalfView);
        camera->SetBackgroundColor(Engine::Color::Black());

        // Created inactive so that the scroller, the styles and the palette are all in place
        // before activation lets Awake look for the scroller.
        floorObject = Engine::SceneObject::Create("Floor", nullptr, false);
        scroller = floorObject->AddComponent<Framework::Graphics::TileScroller>();
        scroller->SetTileType(Framework::Graphics::TileScroller::TypeOfTheTile::Sprite);
        scroller->SetWidth(2.0f * kHalfView);
        scroller->SetHeight(2.0f * kHalfView);
        scroller->SetLayer("Background");
        ground = floorObject->AddComponent<GroundNew>();
        ground->_groundStyles = Engine::Ref<GroundStyles>(styles.get());
        ground->gameColors = Engine::Ref<GameColorsDef>(palette.get());
        floorObject->SetActive(true);
    }
    void TearDown() override {
        // The scene objects go first, since they refer to the assets released below; the sprite
        // goes before the texture it was cut from.
        Engine::DestroyImmediate(floorObject);
        Engine::DestroyImmediate(cameraObject);
        palette.reset();
        styles.reset();
        floorMaterial.reset();
        tile.reset();
        grey.reset();
        DrawingFixture::TearDown();
    }

    // The screen pixel of a world point, with the camera at cx.
    std::array<int, 4> At(float x, float y, float cx = 0.0f, float cy = 0.0f) {
        // The view spans 800 units, centred on the camera: x = 300 with cx = 0 lands at 300 / 800
        // + 0.5 = 0.875 of the screen width.
        const int px = static_cast<int>((x - cx) / (2.0f * kHalfView) * kScreenWidth + kScreenWidth / 2.0f);
        const int py = static_cast<int>((y - cy) / (2.0f * kHalfView) * kScreenHeight + kScreenHeight / 2.0f);
        return PixelAt(px, py);
    }

    static constexpr float kHalfView = 400.0f;
    std::unique_ptr<Engine::Texture2D> grey;
    std::unique_ptr<Engine::Sprite> tile;
    std::unique_ptr<Engine::Material> floorMaterial;
    std::unique_ptr<GroundStyles> styles;
    std::unique_ptr<GameColorsDef> palette;
    Engine::SceneObject* cameraObject = nullptr;
    Engine::SceneObject* floorObject = nullptr;
    Framework::Graphics::TileScroller* scroller = nullptr;
    GroundNew* ground = nullptr;
};

// No beat has been set, so the blend is 0, and the surface values can be compared with the plain
// defaults.
TEST_F(GroundDrawingTest, InitPlacesTheFloorAndTheLightAtTheOrigin) {
    ground->InitGround();
    Engine::Material* m = ground->GroundMaterialInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, floorMaterial.get());  // a copy per floor
    const Engine::Vector4 light = m->GetVector("_LightPos");
    EXPECT_FLOAT_EQ(light.x, 0.0f);
    EXPECT_FLOAT_EQ(light.y, 0.0f);
    EXPECT_FLOAT_EQ(light.z, 300.0f);
    // No beat: the lower ends of the ranges.
    const Engine::Vector4 props = m->GetVector("_MaterialProperties");
    EXPECT_FLOAT_EQ(props.x, 3.0f);
    EXPECT_FLOAT_EQ(props.y, 1.0f);
    EXPECT_FLOAT_EQ(props.z, 0.5f);
    EXPECT_FLOAT_EQ(props.w, 0.3f);
    EXPECT_EQ(floorObject->GetTransform()->Position(), (Engine::Vector3{0, 0, 0}));
}

TEST_F(GroundDrawingTest, AFlatGreyTileReadsFullGreenUnderTheLightAndLessFarAway) {
    ground->InitGround();
    Step();
    const auto under = At(0.0f, 0.0f);
    EXPECT_NEAR(under[0], 64, 2);
    EXPECT_NEAR(under[1], 255, 2);
    EXPECT_NEAR(under[2], 64, 2);
    // This point lies as far to the side as the light is high, 300 units. Only green drops, from
    // 255 to 199; red and blue keep their value of 64.
    const auto far = At(300.0f, 0.0f);
    EXPECT_NEAR(far[0], 64, 3);
    EXPECT_NEAR(far[1], 199, 3);
    EXPECT_NEAR(far[2], 64, 3);
}

TEST_F(GroundDrawingTest, TheTilesStayFixedInTheWorldWhileTheFloorFollowsTheCamera) {
    ground->InitGround();
    Step();
    auto worldXs = [&] {
        std::vector<float> xs;
        for (const auto& t : scroller->UsedTiles()) {
            // fmod keeps the sign of its input, so 100 is added before the second fmod: -1234.5
            // gives -34.5, then 65.5.
            const float x = t.transform->Position().x;
            // Phase of the grid in the world, in [0, pitch).
            xs.push_back(std::fmod(std::fmod(x, 100.0f) + 100.0f, 100.0f));
        }
        return xs;
    };
    const std::vector<float> before = worldXs();
    // The steps cover part of a tile, several tiles, and a long way in the negative direction with
    // a fraction.
    for (float x : {37.0f, 250.0f, -1234.5f}) {
        ground->UpdateOffset(x, 0.5f * x, true);
        Step();
        EXPECT_FLOAT_EQ(floorObject->GetTransform()->Position().x, x);
        EXPECT_FLOAT_EQ(ground->GetOffset().x, x);
        const std::vector<float> now = worldXs();
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The tiles sit on one grid and share a phase, so a single earlier tile serves as
            // reference for all of them, even if the scroller has reassigned its tiles.
            const float d = std::fabs(now[i] - before[0]);
            // Phases wrap at 100: 99.999 and 0.001 differ by 99.998, but on the circle they are
            // only 0.002 apart.
            EXPECT_LT(std::min(d, 100.0f - d), 1e-2f) << x << " tile " << i;
        }
        const Engine::Vector4 light = ground->GroundMaterialInstance()->GetVector("_LightPos");
        EXPECT_FLOAT_EQ(light.x, x);
        EXPECT_FLOAT_EQ(light.y, 0.5f * x);
    }
}

// Runs the older floor with alsoFollow false and an animator attached, to show that the offsets
// build up while the object stays put, and that the driver's fields end up in the floor and its
// material.
TEST_F(GroundDrawingTest, TheMenuFloorScrollsWithoutMovingAndItsAnimatorWritesTheMaterial) {
    Engine::SceneObject* menu = Engine::SceneObject::Create("MenuFloor", nullptr, false);
    auto* scroller2 = menu->AddComponent<Framework::Graphics::TileScroller>();
    scroller2->SetTileType(Framework::Graphics::TileScroller::TypeOfTheTile::Sprite);
    auto* floor = menu->AddComponent<Ground>();
    floor->_groundStyles = Engine::Ref<GroundStyles>(styles.get());
    floor->gameColors = Engine::Ref<GameColorsDef>(palette.get());
    auto* animator = menu->AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->states = {{"Idle", nullptr, 1.0f, true}};
    controller->defaultState = "Idle";
    animator->SetController(controller);
    auto* driver = menu->AddComponent<GroundAnimator>();
    driver->ground = Engine::Ref<Ground>(floor);
    driver->animator = Engine::Ref<Engine::Animator>(animator);
    // Both values differ from the floor's defaults of 300 and 3, so finding them later proves that
    // the driver wrote them.
    driver->lightZ = 120.0f;
    driver->diffuse = 2.0f;
    menu->SetActive(true);
    // Comes after activation because Awake has to find the scroller before the material copy is
    // made and handed over.
    floor->InitGround();
    EXPECT_TRUE(animator->keepAnimatorStateOnDisable);

    const Engine::Vector2 movement{30.0f, -10.0f};
    for (int f = 0; f < 10; ++f) {
        // Each round reads the offset back and adds (3, -1), so ten rounds reach (30, -10). The
        // small tolerance below allows for rounding in the repeated sums.
        floor->UpdateOffset(floor->GetOffset() + movement * 0.1f, false);
        // Evaluating the animator calls the handler set in GroundAnimator's Awake, which writes
        // the driver's fields to the floor.
        animator->Update(0.1f);
    }
    EXPECT_NEAR(floor->GetOffset().x, 30.0f, 1e-3f);
    EXPECT_NEAR(floor->GetOffset().y, -10.0f, 1e-3f);
    EXPECT_EQ(menu->GetTransform()->Position(), (Engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(floor->LightZ(), 120.0f);
    const Engine::Vector4 props = floor->GroundMaterialInstance()->GetVector("_MaterialProperties");
    // x holds diffuse, changed to 2 by the driver, and w holds bump, left at its default of 0.3.
    EXPECT_FLOAT_EQ(props.x, 2.0f);
    EXPECT_FLOAT_EQ(props.w, 0.3f);
    // The menu floor is tinted from the colour cycle, not the arena's green.
    Step();
    ASSERT_FALSE(scroller2->UsedTiles().empty());
    // The cycle advances only inside MoveAndLight, so the palette still holds the colour that the
    // last UpdateOffset gave the tiles.
    EXPECT_EQ(scroller2->UsedTiles()[0].spriteRenderer->GetColor(), palette->backgroundColors.Color());
    // Destroyed here, before TearDown releases the styles and the palette this floor refers to.
    Engine::DestroyImmediate(menu);
}

}  // namespace
}  // namespace Gameplay
