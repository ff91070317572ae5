// The menus' templates drawn at both screen shapes: the main menu's spline
// snake and the wardrobe's and new-hat popup's previews, wearing a skin of
// the fixture catalogue (a green body), are on the screen inside their own
// rectangles (the spline snake in each orientation's place).
#include "content/shell/MenuContent.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/SnakeTestSupport.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/DrawingFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "content/shell/ChallengeScreensContent.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/UISnakePreview.h"
#include "shell/menu/UISplineMovementSnake.h"
#include "shell/skins/SkinsDb.h"

namespace Content {
namespace {

// Draws menu templates at two screen sizes and compares the pixels under a snake's render points
// with an all-green sprite sheet. The fixture parses the atlas, loads the skin catalogue and
// resolves its sprites against that atlas before a test builds a menu, and the test then hands the
// skin to the snake or preview. Render points are in the local space of the object's rectangle, so
// points and corners go through the same TransformPoint before they are compared. A menu refers to
// the catalogue and the catalogue to the atlas, which fixes the order of teardown.
struct Shape {
    int width, height;
};

class MenuContentDrawTest : public Engine::Testing::DrawingFixture, public ::testing::WithParamInterface<Shape> {
protected:
    // The screen size is set here because gtest constructs the fixture before it calls SetUp,
    // where the base class starts up.
    MenuContentDrawTest() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
    }
    void Register(Engine::Runtime& rt) override {
        DrawingFixture::Register(rt);
        Framework::RegisterStartupHooks(rt);
    }
    void SetUp() override {
        DrawingFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function, so without this check the
        // rest would run on a half-made fixture.
        if (HasFatalFailure()) return;
        const auto atlasText = Engine::ReadText(Arena::Testing::SourcePath("shell/menu/testdata/snake_atlas.json"));
        ASSERT_TRUE(atlasText.Ok());
        std::string error;
        // Every sprite of the sheet green: the body shows green wherever it lies.
        atlas = Engine::SpriteAtlas::Parse(
            atlasText.text,
            [](const std::string&, std::string&) {
                // The loader ignores its arguments, so whichever sheet the atlas names, it gets
                // this one 128 by 64 texture.
                auto sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "snake");
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 128; ++x) sheet->SetPixel(x, y, {0, 255, 0, 255});
                }
                sheet->SetFilterMode(Engine::FilterMode::Point);
                sheet->Apply();
                return sheet;
            },
            error);
        ASSERT_NE(atlas, nullptr) << error;
        db = std::make_unique<Shell::SkinsDb>();
        ASSERT_TRUE(Arena::Testing::LoadTuning("shell/menu/testdata/SkinsDb.json", *db));
        // Needs both the atlas and the loaded catalogue, so it comes after them. A count other
        // than 3 means the two test data files no longer match.
        ASSERT_EQ(db->ResolveSprites(*atlas), 3);
        // A layer of its own lets TearDown take back this registration by type and layer without
        // touching another one of the same type.
        layer = ::ServiceLocator::GetUniqueBinderLayer();
        ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), &constants, layer);
    }
    // Users go before what they use: the menu, then the service, the catalogue and the atlas, and
    // the base fixture last. The menu is still set here after the spline snake test, or when an
    // ASSERT ended the preview test halfway through a pass.
    void TearDown() override {
        if (menu != nullptr) Engine::DestroyImmediate(menu);
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            hub->UnregisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), layer);
        }
        db.reset();
        atlas.reset();
        DrawingFixture::TearDown();
    }

    // Registered by address, so it has to stay alive until TearDown unregisters it.
    Game::Scripts::Data::GameplayConstants constants;
    std::unique_ptr<Engine::SpriteAtlas> atlas;
    std::unique_ptr<Shell::SkinsDb> db;
    // The menu now on show; null when there is nothing left for TearDown to destroy.
    Engine::SceneObject* menu = nullptr;
    int layer = 0;
};

TEST_P(MenuContentDrawTest, TheSplineSnakesPixelsLieInItsRectangle) {
    // No shipped catalogue here: the fixture's is handed to the snake.
    ExpectError("[SkinsDb] No skin table (settings/SkinsDb.json): snakes are drawn without skins");
    menu = BuildMainMenuTemplate(nullptr);
    ASSERT_NE(menu, nullptr);
    // A state's object waits inactive for its stack; shown here by hand.
    menu->SetActive(true);
    auto* snake = menu->GetComponentInChildren<Shell::UISplineMovementSnake>();
    ASSERT_NE(snake, nullptr);
    snake->_skinsDb = Engine::Ref<Shell::SkinsDb>(db.get());
    snake->skinId = 1;
    Step(3);
    // Stops the test when there is too little to check: with no points, outside would be 0 and
    // green 0 of 0, and both counts below would pass on an empty screen.
    ASSERT_GE(snake->NumRenderPoints(), 2);

    Engine::RectTransform* rect = snake->GetSceneObject()->GetRectTransform();
    // The rectangle's x and y are its lower left corner in local space, so adding width and height
    // gives the upper right one.
    const Engine::Rect local = rect->GetRect();
    const Engine::Vector3 lowerLeft = rect->TransformPoint({local.x, local.y, 0.0f});
    const Engine::Vector3 upperRight = rect->TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
    // The orientation's place: left of centre in landscape, above the middle in portrait.
    const bool portrait = GetParam().height > GetParam().width;
    // At 720x1280 the middle must be within 1 of x 360 and above y 640; at 1280x720 it must be
    // left of x 640.
    const float midX = (lowerLeft.x + upperRight.x) / 2.0f;
    const float midY = (lowerLeft.y + upperRight.y) / 2.0f;
    if (portrait) {
        EXPECT_NEAR(midX, GetParam().width / 2.0f, 1.0f);
        EXPECT_GT(midY, GetParam().height / 2.0f);
    } else {
        EXPECT_LT(midX, GetParam().width / 2.0f);
    }
    int green = 0;
    int outside = 0;
    for (int i = 0; i < snake->NumRenderPoints(); ++i) {
        const Engine::Vector2 p = snake->RenderPoints()[static_cast<std::size_t>(i)].pos;
        const Engine::Vector3 screen = rect->TransformPoint({p.x, p.y, 0.0f});
        if (screen.x < lowerLeft.x || screen.x > upperRight.x || screen.y < lowerLeft.y || screen.y > upperRight.y) ++outside;
        const auto px = PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The limits leave room for blending at edges: pure green (0, 255, 0) counts, white does
        // not because its red and blue are too high.
        if (px[1] > 200 && px[0] < 80 && px[2] < 80) ++green;
    }
    EXPECT_EQ(outside, 0);
    // Half is enough, in whole numbers: 41 points ask for 20 green ones.
    EXPECT_GE(green, snake->NumRenderPoints() / 2) << "of " << snake->NumRenderPoints() << " points";
}

TEST_P(MenuContentDrawTest, TheWardrobeAndNewHatPreviewsDrawTheSkinInTheirRectangles) {
    for (const bool popup : {false, true}) {
        SCOPED_TRACE(popup ? "new-hat popup" : "wardrobe");
        menu = popup ? BuildNewHatUnlockedPopupTemplate(nullptr) : BuildSkinWardrobeMenuTemplate(nullptr);
        ASSERT_NE(menu, nullptr);
        menu->SetActive(true);
        auto* preview = menu->GetComponentInChildren<Shell::UISnakePreview>();
        ASSERT_NE(preview, nullptr);
        // The preview is given the skin itself, where the spline snake gets a catalogue and an id.
        preview->SetSkin(db->GetSkin(1), nullptr);
        Step(3);
        ASSERT_GE(preview->NumRenderPoints(), 2);

        Engine::RectTransform* rect = preview->GetSceneObject()->GetRectTransform();
        const Engine::Rect local = rect->GetRect();
        const Engine::Vector3 lowerLeft = rect->TransformPoint({local.x, local.y, 0.0f});
        const Engine::Vector3 upperRight = rect->TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
        int green = 0;
        int outside = 0;
        for (int i = 0; i < preview->NumRenderPoints(); ++i) {
            const Engine::Vector2 p = preview->RenderPoints()[static_cast<std::size_t>(i)].pos;
            const Engine::Vector3 screen = rect->TransformPoint({p.x, p.y, 0.0f});
            if (screen.x < lowerLeft.x || screen.x > upperRight.x || screen.y < lowerLeft.y || screen.y > upperRight.y) {
                ++outside;
            }
            const auto px = PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y));
            if (px[1] > 200 && px[0] < 80 && px[2] < 80) ++green;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GE(green, preview->NumRenderPoints() / 2) << "of " << preview->NumRenderPoints() << " points";
        // Destroyed within the pass so that the wardrobe is gone before the popup is built and
        // drawn. Clearing the pointer keeps TearDown from destroying the same object again.
        Engine::DestroyImmediate(menu);
        menu = nullptr;
    }
}

// Each test runs once per shape. The names come out as 1280x720 and 720x1280, letters and digits
// alone, since gtest refuses other characters apart from the underscore.
INSTANTIATE_TEST_SUITE_P(Screens, MenuContentDrawTest, ::testing::Values(Shape{1280, 720}, Shape{720, 1280}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Content
