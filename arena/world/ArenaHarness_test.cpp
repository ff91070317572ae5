// The headless arena as the simulation and the arena mode start it, over the
// assets the build writes beside the executable: the shipped skin catalogue
// reaches every snake of a started world.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "arena/snake/ISnake.h"
#include "arena/snake/RuntimeSnakeSkin.h"
#include "arena/snake/SnakeFast.h"
#include "arena/view/SnakeRender.h"
#include "arena/view/SnakeView.h"
#include "arena/world/SnakeLengthView.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/IGameWorld.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/floor/GroundNew.h"
#include "gameplay/food/FoodRenderer.h"
#include "framework/graphics/TileScroller.h"
#include "framework/view/CameraEx.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestFont.h"
#include "engine/text/Text.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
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
    void SetUp() override {
        // The labels' font and process-wide material, made before the fixture counts the live objects.
        std::string error;
        ASSERT_NE(Engine::Testing::UseBuildFont(&error), nullptr) << error;
        Engine::Render::FrameRenderer::DefaultUIMaterial();
        EngineFixture::SetUp();
    }
    void Configure(Engine::RuntimeOptions& options) override { options.streamingAssetsPath = AssetsDir(); }
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    // The game mode keeps the last game for the process; later tests start clean.
    void TearDown() override {
        TestGameMode::PrevSessionState().Clear();
        SnakeRender::InitStatic();
        EngineFixture::TearDown();
    }
};

// The index of the first component of type T on the object, -1 when none.
template <typename T>
int ComponentIndex(const Engine::SceneObject& object) {
    const auto all = object.GetComponents<Engine::Component>();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (dynamic_cast<T*>(all[i]) != nullptr) return static_cast<int>(i);
    }
    return -1;
}

TEST_F(ArenaHarnessTest, AStartedWorldsBotsWearCatalogueSkinsAndThePlayerTheFirst) {
    Framework::Utils::RandomHelper::SetSeed(76);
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

// The harness makes its world the way the game does: the world binder's
// wave copies the template and registers the copy as IGameWorld, which the
// food system and the bots' brains then find; the registration goes with the
// harness.
TEST_F(ArenaHarnessTest, TheWorldIsTheBindersRegisteredCopyOfItsTemplate) {
    Framework::Utils::RandomHelper::SetSeed(79);
    {
        ArenaHarness arena;
        std::string error;
        ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
        ASSERT_NE(arena.world, nullptr);
        EXPECT_EQ(::ServiceLocator::Resolve<IGameWorld>(), arena.world);
        EXPECT_EQ(arena.mode, &arena.world->TestMode());
        EXPECT_EQ(arena.world->EatTargetsController(), static_cast<Gameplay::IEatTargetsController*>(arena.foods));
        EXPECT_NE(arena.world->CameraShakerAtCreation(), nullptr);
        EXPECT_FALSE(arena.world->GetSceneObject()->ActiveSelf());
        arena.StartGame(true);
        EXPECT_TRUE(arena.world->GetSceneObject()->ActiveSelf());
        for (int f = 0; f < 10; ++f) arena.Frame(kFrame);
        EXPECT_GE(arena.world->Snakes().size(), 27u);
        EXPECT_GT(arena.foods->FoodsCount(), 0);
    }
    EXPECT_EQ(::ServiceLocator::Resolve<IGameWorld>(), nullptr);
}

// Drawn, the game mode's snakes carry the body mesh and the view (in that
// order, before the model); the world reads the view's drawn length, the
// snakes on screen get points and meshes, and the labels their names.
TEST_F(ArenaHarnessTest, DrawnWorldsSnakesAreViewedAndMeshed) {
    Framework::Utils::RandomHelper::SetSeed(77);
    ArenaHarness arena;
    arena.drawSnakes = true;
    std::string error;
    ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
    arena.StartGame(true);
    for (int f = 0; f < 30; ++f) {
        Step();
        arena.Frame(kFrame);
    }
    int meshed = 0;
    std::set<int> orders;
    for (ISnake* snake : arena.world->Snakes()) {
        Engine::SceneObject& object = *snake->SceneObject();
        auto* view = dynamic_cast<SnakeView*>(snake->View());
        ASSERT_NE(view, nullptr) << object.Name();
        EXPECT_EQ(object.GetComponent<SnakeLengthView>(), nullptr);
        const int render = ComponentIndex<SnakeRender>(object);
        EXPECT_GE(render, 0);
        EXPECT_LT(render, ComponentIndex<SnakeView>(object));
        EXPECT_LT(ComponentIndex<SnakeView>(object), ComponentIndex<SnakeFast>(object));
        // Bodies draw in the order the snakes came.
        const int order = view->snakeRender->BodyMesh().renderer->SortingOrder();
        EXPECT_GT(order, 0);
        orders.insert(order);
        ASSERT_NE(view->nameText.Get(), nullptr);
        EXPECT_EQ(view->nameText->GetText(), snake->SnakeName());
        // The label and shield are the copy's own, not the template's.
        Engine::SceneObject* names = view->nameText->GetSceneObject()->Parent();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->Parent(), &object);
        // A box at the screen's edge may hold no point on it.
        bool onScreen = false;
        for (int i = 0; i < view->TotalNumRenderPoints(); ++i) onScreen = onScreen || view->RenderPoints()[i]->inView;
        if (!view->IsInView() || snake->IsDead() || !onScreen) continue;
        EXPECT_GT(view->TotalNumRenderPoints(), 1) << object.Name();
        EXPECT_GT(view->snakeRender->BodyMesh().mesh->VertexCount(), 0) << object.Name();
        ++meshed;
    }
    EXPECT_GE(meshed, 1) << "the player at least is on screen";
    EXPECT_EQ(orders.size(), arena.world->Snakes().size());
}

// A drawn world scrolls its floor under the camera and draws the visible food
// with the shipped food sprites; the simulation's world has neither.
TEST_F(ArenaHarnessTest, DrawnWorldsHaveAFloorUnderTheCameraAndDrawnFoodTheSimulationNeither) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        Framework::Utils::RandomHelper::SetSeed(79);
        {
            ArenaHarness arena;
            arena.drawSnakes = drawn;
            std::string error;
            ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
            arena.StartGame(true);
            for (int f = 0; f < 30; ++f) {
                Step();
                arena.Frame(kFrame);
            }
            Gameplay::GroundNew* ground = arena.world->Ground();
            Gameplay::FoodRenderer* renderer = arena.foods->GetFoodRenderer();
            if (!drawn) {
                EXPECT_EQ(ground, nullptr);
                EXPECT_EQ(renderer, nullptr);
                continue;
            }
            ASSERT_NE(ground, nullptr);
            Framework::Graphics::TileScroller* scroller = ground->Scroller();
            ASSERT_NE(scroller, nullptr);
            ASSERT_NE(scroller->TileSprite(), nullptr);
            EXPECT_NE(scroller->SpriteTileMaterial(), nullptr);
            EXPECT_EQ(scroller->Layer(), "Background");
            // As large as the camera's view (resized every frame, so at most a frame's zoom behind), and following it.
            const float w = arena.camera->ScreenWidthZoomed();
            const float h = arena.camera->ScreenHeightZoomed();
            EXPECT_NEAR(scroller->Width(), w, w * 0.02f);
            EXPECT_NEAR(scroller->Height(), h, h * 0.02f);
            const Engine::Vector3 at = arena.camera->GetTransform()->Position();
            const Engine::Vector3 floorAt = ground->GetTransform()->Position();
            EXPECT_FLOAT_EQ(floorAt.x, at.x);
            EXPECT_FLOAT_EQ(floorAt.y, at.y);

            ASSERT_NE(renderer, nullptr);
            EXPECT_GT(renderer->NumRendered(), 0);
            int shown = 0;
            for (const auto& item : renderer->NormalFoodsPool().Items()) {
                if (!item.sceneObject->ActiveSelf()) continue;
                ++shown;
                Engine::SpriteRenderer* sprite = item.component->ItemSprite();
                ASSERT_NE(sprite, nullptr);
                ASSERT_NE(sprite->GetSprite(), nullptr);
                EXPECT_EQ(sprite->GetSprite()->GetTexture(), arena.eatables.foodConfig.GetSprite(0)->GetTexture());
            }
            EXPECT_EQ(shown, renderer->NumRendered());
        }
    }
}

// Hidden names stay off the drawn snakes: those in the arena at once, those
// coming on screen later, bots made afterwards and the next game's snakes.
TEST_F(ArenaHarnessTest, HiddenSnakeNamesStayHiddenOnEveryDrawnSnake) {
    Framework::Utils::RandomHelper::SetSeed(78);
    ArenaHarness arena;
    arena.drawSnakes = true;
    std::string error;
    ASSERT_TRUE(arena.Load(AssetsDir(), error)) << error;
    arena.StartGame(true);
    const auto frames = [&](int n) {
        for (int f = 0; f < n; ++f) {
            Step();
            arena.Frame(kFrame);
        }
    };
    const auto labelsShown = [&] {
        int shown = 0;
        for (ISnake* snake : arena.world->Snakes()) {
            auto* view = dynamic_cast<SnakeView*>(snake->View());
            if (view != nullptr && view->nameText.Get() != nullptr &&
                view->nameText->GetSceneObject()->ActiveInHierarchy()) {
                ++shown;
            }
        }
        return shown;
    };
    frames(30);
    ASSERT_GE(labelsShown(), 1) << "names show by default";
    EXPECT_TRUE(arena.world->ShowSnakeNames());

    arena.world->HideSnakeNames();
    EXPECT_FALSE(arena.world->ShowSnakeNames());
    EXPECT_EQ(labelsShown(), 0);
    // A bot made beside the player, on screen from its first frame.
    const Engine::Vector2 head = arena.world->PlayerSnake()->Head().Position();
    ISnake* late = arena.world->CreateSnakeAtPos({head.x + 200.0f, head.y}, 0.0f, 20, true, false, 3.0f, nullptr,
                                                 nullptr);
    ASSERT_NE(late, nullptr);
    // The camera follows the player across the arena: snakes come into view and stay unnamed.
    for (int f = 0; f < 120; ++f) {
        frames(1);
        ASSERT_EQ(labelsShown(), 0) << "frame " << f;
    }
    EXPECT_TRUE(dynamic_cast<SnakeView*>(late->View())->IsInView());

    // The next game, on the pooled snakes of this one.
    arena.world->CleanUp();
    arena.StartGame(true);
    frames(30);
    EXPECT_EQ(labelsShown(), 0);
}

}  // namespace
}  // namespace Arena
