// The food renderer's view reuse: views follow the visible items without a
// scene object per item, stay switched on while in use, and are made only
// when more items are visible than ever before.
#include "gameplay/food/FoodRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/food/FoodContent.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/FoodTestSupport.h"

namespace Gameplay {
namespace {

// Counts how often its view is switched on and off.
class ToggleCounter : public Engine::Behaviour {
    SA_COMPONENT(ToggleCounter, "Gameplay.Tests.ToggleCounter", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 0;
    ToggleCounter() = default;
    // Cloning the template copies the counts along with the component, so tests compare counts
    // before and after a frame instead of reading totals.
    ToggleCounter(const ToggleCounter&) = default;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

// An eatable of another kind than FoodModel.
class OtherEatable : public EatTargetBase {
public:
    bool ApplyEatCombo() const override { return true; }
    void ShowSmoothly(float) override {}
    void ShowFast() override {}
    void InternalUpdate(float) override {}
};

// Runs the real controller, renderer and pool on a small config, with the camera replaced by a
// rectangle that the tests can move. The tests add items through the controller and call
// UpdateFoods, then look at the pool's views. Sprites and texture are owned by the fixture, and
// the config merely refers to them.
class FoodRendererTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Framework::Utils::RandomHelper::SetSeed(3);
        Testing::FillSmallConfig(config);
        texture = std::make_unique<Engine::Texture2D>(8, 8);
        // Five separate sprites, so that a pointer comparison tells which config a view was drawn
        // from: 0 to 2 belong to food, 3 to remains and 4 to trace.
        for (int i = 0; i < 5; ++i) {
            sprites.push_back(Engine::Sprite::Create(texture.get(), Engine::Rect(0, 0, 8, 8), {4, 4}, 1.0f));
        }
        config.foodConfig.sprites[0].sprite = Engine::Ref<Engine::Sprite>(sprites[0].get());
        config.foodConfig.sprites[1].sprite = Engine::Ref<Engine::Sprite>(sprites[1].get());
        config.foodConfig.sprites[2].sprite = Engine::Ref<Engine::Sprite>(sprites[2].get());
        config.remainsConfig.sprites[0].sprite = Engine::Ref<Engine::Sprite>(sprites[3].get());
        config.traceConfig.sprites[0].sprite = Engine::Ref<Engine::Sprite>(sprites[4].get());
        config.Initialize();

        viewTemplate = Content::BuildFoodViewTemplate(nullptr, nullptr);
        // Added before the food system is built, so that the views cloned from the template carry
        // a counter too.
        viewTemplate->AddComponent<ToggleCounter>();
        objects = Content::CreateFoodSystem(nullptr, viewTemplate);
        foods = objects.controller;
        foods->Initialize(&foodConfig, &config);
        // The controller gets a pointer, so a test can change the rectangle or the camera flag
        // between frames and the next update sees it.
        foods->SetVisibleArea(&area);
    }
    void TearDown() override {
        // Users go before what they use: items, scene objects and template first, then the
        // sprites, then the texture they were cut from, and the engine last.
        foods->CleanUp();
        Engine::DestroyImmediate(objects.root);
        Engine::DestroyImmediate(viewTemplate);
        sprites.clear();
        texture.reset();
        EngineFixture::TearDown();
    }

    const FoodTemplatesPool<FoodView>& Pool() const { return objects.renderer->NormalFoodsPool(); }
    // Listed in the pool's item order, so an index names the same view before and after a frame as
    // long as new views are appended.
    std::vector<const ToggleCounter*> Counters() const {
        std::vector<const ToggleCounter*> out;
        for (const auto& item : Pool().Items()) out.push_back(item.sceneObject->GetComponent<ToggleCounter>());
        return out;
    }
    // Items whose value is below visibleCount sit in view, the others far outside it.
    void Frame(int visibleCount) {
        // The value doubles as the item's number here: Frame(2) brings items 0 and 1 into view and
        // moves the others to x = 5000.
        for (EatTargetBase* f : foods->Foods()) f->posX = static_cast<int>(f->value) < visibleCount ? 0.0f : 5000.0f;
        foods->UpdateFoods(1.0f / 60.0f, true, nullptr);
    }

    EatablesConfig config;
    FoodConfig foodConfig;
    Testing::FixedArea area;
    std::unique_ptr<Engine::Texture2D> texture;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    Engine::SceneObject* viewTemplate = nullptr;
    Content::FoodSystemObjects objects;
    EatTargetsController* foods = nullptr;
};

TEST_F(FoodRendererTest, ViewsFollowTheVisibleCountAndAreNeverToggledWhileInUse) {
    // value i marks item i; Frame(n) shows the items with value below n.
    for (int i = 0; i < 6; ++i) foods->AddCustomFood(20.0f, static_cast<float>(i), {0, 0}, 0, 0, FoodType::Food, nullptr, false);
    struct Step {
        int visible;
        int expectedInstances;
        int expectedActive;
    };
    // The instance count is the highest visible count so far, so it stays at 5 while 2, 4 and 0
    // items show and grows again at 6. The active count follows the visible one.
    const Step steps[] = {{3, 3, 3}, {3, 3, 3}, {5, 5, 5}, {2, 5, 2}, {4, 5, 4}, {0, 5, 0}, {6, 6, 6}};
    int previousVisible = 0;
    for (const Step& s : steps) {
        std::vector<int> before;
        // Taken before the frame, so views created during it are left out of the comparison below.
        for (const ToggleCounter* c : Counters()) before.push_back(c->enables + c->disables);
        Frame(s.visible);
        EXPECT_EQ(Pool().NumInstances(), s.expectedInstances) << "visible " << s.visible;
        EXPECT_EQ(Pool().NumActive(), s.expectedActive) << "visible " << s.visible;
        EXPECT_EQ(objects.renderer->NumRendered(), s.visible);
        // A view in use last frame and this frame kept its state.
        const std::vector<const ToggleCounter*> now = Counters();
        // Going from 5 visible to 2, two views must stay untouched; going from 2 to 4, again two.
        const int keptInUse = std::min(previousVisible, s.visible);
        int untouched = 0;
        for (std::size_t i = 0; i < before.size(); ++i) untouched += now[i]->enables + now[i]->disables == before[i] ? 1 : 0;
        // At least, not exactly, because idle views that stay off are untouched as well: from 2 to
        // 4 visible with 5 views, two stay on and one stays off, which makes three.
        EXPECT_GE(untouched, keptInUse) << "visible " << s.visible;
        previousVisible = s.visible;
    }
}

TEST_F(FoodRendererTest, AFrameWithNothingVisibleSwitchesEveryViewOff) {
    for (int i = 0; i < 4; ++i) foods->AddCustomFood(20.0f, 0.0f, {0, 0}, 0, 0, FoodType::Food, nullptr, false);
    foods->UpdateFoods(0.016f, true, nullptr);
    ASSERT_EQ(Pool().NumActive(), 4);
    // Moves the camera instead of the items, so all four drop out of view in the same frame.
    area.rect = Engine::Rect(9000, 9000, 10, 10);
    foods->UpdateFoods(0.016f, true, nullptr);
    EXPECT_EQ(Pool().NumActive(), 0);
    // The views are switched off but kept for later frames.
    EXPECT_EQ(Pool().NumInstances(), 4);
}

TEST_F(FoodRendererTest, EachKindDrawsWithItsOwnConfigsSpriteOnTheFoodLayers) {
    struct Case {
        const char* name;
        FoodType type;
        int texture;
        const Engine::Sprite* sprite;
    };
    const Case cases[] = {{"food 2", FoodType::Food, 2, sprites[2].get()},
                          {"remains", FoodType::Remains, 0, sprites[3].get()},
                          {"trace", FoodType::Trace, 0, sprites[4].get()}};
    for (const Case& c : cases) {
        // Starts over for each kind, so exactly one item is visible and one view is active.
        foods->CleanUp();
        foods->Initialize(&foodConfig, &config);
        EatTargetBase* f = foods->AddCustomFood(20.0f, 1.0f, {3, 4}, 30.0f, c.texture, c.type, nullptr, false);
        foods->UpdateFoods(0.016f, true, nullptr);
        ASSERT_EQ(Pool().NumActive(), 1) << c.name;
        const FoodView* view = Pool().Items()[0].component;
        EXPECT_EQ(view->ItemSprite()->GetSprite(), c.sprite) << c.name;
        // Compared with the item's own order, not a fixed number, so the test does not depend on
        // how the controller hands out orders.
        EXPECT_EQ(view->ItemSprite()->SortingOrder(), f->SortingOrder()) << c.name;
        EXPECT_EQ(view->ItemSprite()->SortingLayerName(), "Food") << c.name;
        EXPECT_EQ(view->GlowSprite()->SortingLayerName(), "FoodGlow") << c.name;
        EXPECT_EQ(view->GlowSprite()->SortingOrder(), f->SortingOrder() - 10000) << c.name;
        // In the small config food and remains have lights and trace has none, so the glow
        // renderer must be off for trace.
        EXPECT_EQ(view->GlowSprite()->IsEnabled(), c.type != FoodType::Trace) << c.name;
        const Engine::Vector3 p = view->GetTransform()->LocalPosition();
        EXPECT_FLOAT_EQ(p.z, -1.0f) << c.name;
        EXPECT_FLOAT_EQ(p.x, 3.0f) << c.name;
    }
    // The food glow layer sits directly below the food layer.
    EXPECT_EQ(Engine::SortingLayer::GetLayerValueFromID(Engine::SortingLayer::NameToID("FoodGlow")) + 1,
              Engine::SortingLayer::GetLayerValueFromID(Engine::SortingLayer::NameToID("Food")));
}

TEST_F(FoodRendererTest, OnlyFoodModelsAreDrawnAndWithoutACameraNothingIs) {
    OtherEatable other;
    // Drives the renderer directly, since the controller makes FoodModels. The item is turned away
    // before a view is borrowed, so the pool creates none.
    objects.renderer->PreRender();
    objects.renderer->Render(&other);
    objects.renderer->PostRender();
    EXPECT_EQ(Pool().NumInstances(), 0);

    foods->AddCustomFood(20.0f, 1.0f, {0, 0}, 0, 0, FoodType::Food, nullptr, false);
    // The item would be in view at the origin; without a camera it must not reach the pool.
    area.hasCamera = false;
    foods->UpdateFoods(0.016f, true, nullptr);
    EXPECT_EQ(Pool().NumInstances(), 0);
}

TEST_F(FoodRendererTest, TheSqueezeTurnsByPlusAAndTheSpriteByMinusA) {
    auto* f = dynamic_cast<FoodModel*>(foods->AddCustomFood(20.0f, 1.0f, {0, 0}, 0, 0, FoodType::Food, nullptr, false));
    foods->UpdateFoods(0.016f, true, nullptr);
    const FoodView* view = Pool().Items()[0].component;
    const Engine::Transform* squeeze = view->GetTransform()->Find("Squeeze");
    const Engine::Transform* sprite = view->ItemSprite()->GetTransform();
    ASSERT_NE(squeeze, nullptr);
    // The angle is random per item, so the test reads it from the model instead of expecting a
    // fixed value.
    const float a = f->SqueezeAxisRotationPositive();
    EXPECT_NEAR(squeeze->LocalEulerAngles().z, a, 1e-3f);
    const float back = sprite->LocalEulerAngles().z;
    // Euler angles may come back a whole turn away from the value that was set. For a = 30 the
    // sprite can read 330, and 330 + 30 + 720 = 1080 is three full turns; the 720 keeps the sum
    // positive for negative readings.
    EXPECT_NEAR(std::fmod(back + a + 720.0f, 360.0f), 0.0f, 1e-2f);
    // The bound sprite's 8 px (cached over the file's 100) drawn 20 units wide.
    EXPECT_NEAR(sprite->LocalScale().x, 2.5f, 1e-6f);
}

TEST_F(FoodRendererTest, WarmFramesOfDrawingAllocateNothing) {
    auto sin = std::make_shared<Animators::SinAnimator>();
    sin->enabled = true;
    // Set before the items are added, because each item clones its animators when it is made. All
    // three kinds can share this one source for the same reason.
    config.foodConfig.offsetAnimParams = sin;
    config.foodConfig.squeezeAnimParams = sin;
    config.foodConfig.lightAlphaAnimParams = sin;
    // A grid of 20 columns by 10 rows, 50 apart: x runs from -500 to 450 and y from 0 to 450.
    for (int i = 0; i < 200; ++i) {
        foods->AddFoodAtPos(static_cast<float>(i % 20) * 50.0f - 500.0f, static_cast<float>(i / 20) * 50.0f, true);
    }
    // The camera sweeps, so views come and go every frame.
    auto frame = [&](int i) {
        // One sweep takes 40 frames, from x = -1000 to -25 in steps of 25, and then jumps back to
        // the start.
        area.rect.x = -1000.0f + static_cast<float>(i % 40) * 25.0f;
        foods->UpdateFoods(1.0f / 60.0f, true, nullptr);
    };
    // Three full sweeps before counting starts, so the pool has already met the largest number of
    // visible items.
    for (int i = 0; i < 120; ++i) frame(i);
    Engine::Testing::AllocationScope scope;
    // Six more sweeps over the same positions. A view or an animator made anew in any of these
    // frames would show up as an allocation.
    for (int i = 120; i < 360; ++i) frame(i);
    EXPECT_EQ(scope.Allocations(), 0u);
}

}  // namespace
}  // namespace Gameplay
