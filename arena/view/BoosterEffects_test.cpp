// The booster effects of the snake view, over the two particle templates the
// drawn snakes ship with: made when a booster runs, held at the head and
// turned with it, emitting as each effect should, and gone when the booster
// ends or the snake despawns. Boosters never start in play, so the test
// snakes switch one on themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

#include "arena/snake/ISnake.h"
#include "arena/view/SnakeView.h"
#include "arena/view/ViewTestSupport.h"
#include "content/arena/SnakeContent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/pooling/PoolManager.h"
#include "framework/view/CameraEx.h"

namespace Arena {
namespace {

using Testing::ViewedSnake;

// Holds what the booster tests share: a pool, two effect templates built over one spark sprite,
// and a list of snakes. A test adds a snake, switches a booster on or off and runs frames; the
// view notices the change in UpdateView, and the test then looks at the effect object the view
// hands out.
class BoosterEffectsTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        Framework::View::CameraEx::ReInitStatic();
        EngineFixture::SetUp();
        poolObject = Engine::SceneObject::Create("PoolManager");
        poolObject->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
        texture = std::make_unique<Engine::Texture2D>(8, 8, Engine::TextureFormat::RGBA32, "spark");
        sprite = Engine::Sprite::Create(texture.get(), {0, 0, 8, 8}, {4, 4}, 8.0f);
        additive = std::make_unique<Engine::Material>(Content::SnakeAdditiveShader);
        speedTemplate = Content::BuildSpeedBoosterEffectTemplate(sprite.get(), additive.get());
        magnetTemplate = Content::BuildMagnetBoosterEffectTemplate(sprite.get(), additive.get());
        skin = std::make_unique<Testing::TestSkin>();
    }
    // Snakes go first, because their views may hold effects made from the templates. The templates
    // go before the material, sprite and texture they were built with, and the base class ends the
    // engine last.
    void TearDown() override {
        for (auto& s : snakes) Engine::DestroyImmediate(s.object);
        snakes.clear();
        Engine::DestroyImmediate(poolObject);
        Engine::DestroyImmediate(speedTemplate);
        Engine::DestroyImmediate(magnetTemplate);
        skin.reset();
        additive.reset();
        sprite.reset();
        texture.reset();
        SnakeRender::InitStatic();
        EngineFixture::TearDown();
    }

    // The templates are set on the view before the snake is laid out. The 12 points belong to a
    // snake heading along the angle, in radians, with a shield time of 0.
    ViewedSnake& Add(Engine::Vector2 head, float angle) {
        snakes.push_back(ViewedSnake::Make());
        ViewedSnake& s = snakes.back();
        s.view->speedBoosterEffectTemplate = Engine::Ref<Engine::SceneObject>(speedTemplate);
        s.view->magnetBoosterEffectTemplate = Engine::Ref<Engine::SceneObject>(magnetTemplate);
        s.LayOut(tuning, 12, skin->def.get(), head, 0.0f, angle);
        return s;
    }
    static void Activate(ViewedSnake& s, BoosterType type, bool on) {
        BoosterState* state = s.snake->GetBoosterState(type);
        ASSERT_NE(state, nullptr);
        if (on) {
            state->Activate(5.0f);
        } else {
            state->Reset();
        }
    }
    // The effect's emitter: on the root, or on its one child.
    static Engine::ParticleSystem* Emitter(Engine::SceneObject* effect) {
        if (auto* ps = effect->GetComponent<Engine::ParticleSystem>()) return ps;
        return effect->GetComponentInChildren<Engine::ParticleSystem>();
    }
    // Frames of the view and the engine (particles move in the animation phase).
    void Run(ViewedSnake& s, int frames) {
        // The view goes first in each frame, so an effect it spawns is already there for the Step
        // that moves the particles.
        for (int f = 0; f < frames; ++f) {
            s.view->UpdateView(kFrame);
            Step();
        }
    }
    static void ExpectAtTheHead(const ViewedSnake& s, Engine::SceneObject* effect, float angle) {
        const Engine::Transform* t = effect->GetTransform();
        EXPECT_EQ(t->Parent(), s.object->GetTransform()) << "a child of the snake";
        const Engine::Vector2 head = s.snake->Head().Position();
        EXPECT_NEAR(t->Position().x, head.x, 1e-3f);
        EXPECT_NEAR(t->Position().y, head.y, 1e-3f);
        EXPECT_NEAR(t->Position().z, 0.0f, 1e-3f);
        // Local +x of the effect, taken into the world, has to match the snake's heading: at an
        // angle of 0 it is (1, 0), at a quarter turn (0, 1).
        const Engine::Vector3 forward = t->TransformDirection({1.0f, 0.0f, 0.0f});
        EXPECT_NEAR(forward.x, std::cos(angle), 1e-3f);
        EXPECT_NEAR(forward.y, std::sin(angle), 1e-3f);
        // The effect grows with the body: a size factor of 0 gives scale 1, 0.5 gives 1.5 and 1
        // gives 2.
        const float scale = Engine::Mathf::Lerp(1.0f, 2.0f, s.snake->BodySizeFactor());
        EXPECT_NEAR(t->LocalScale().x, scale, 1e-4f);
        EXPECT_NEAR(t->LocalScale().z, scale, 1e-4f);
    }

    Testing::TestTuning tuning;
    std::unique_ptr<Testing::TestSkin> skin;
    // A deque, because Add returns a reference to its last element and push_back on a deque leaves
    // earlier references valid.
    std::deque<ViewedSnake> snakes;
    Engine::SceneObject* poolObject = nullptr;
    std::unique_ptr<Engine::Texture2D> texture;
    std::unique_ptr<Engine::Sprite> sprite;
    std::unique_ptr<Engine::Material> additive;
    Engine::SceneObject* speedTemplate = nullptr;
    Engine::SceneObject* magnetTemplate = nullptr;
};

// The accessors return null both when no booster runs and when one runs without a template to
// copy.
TEST_F(BoosterEffectsTest, NoBoosterNoEffect) {
    ViewedSnake& s = Add({0.0f, 0.0f}, 0.0f);
    Run(s, 3);
    EXPECT_EQ(s.view->SpeedBoosterEffect(), nullptr);
    EXPECT_EQ(s.view->MagnetBoosterEffect(), nullptr);
    // A booster with no template shows nothing either.
    s.view->speedBoosterEffectTemplate = Engine::Ref<Engine::SceneObject>();
    Activate(s, BoosterType::Speed, true);
    Run(s, 2);
    EXPECT_EQ(s.view->SpeedBoosterEffect(), nullptr);
}

// Heading +x and +y: the sparks leave the head backwards and trail in the world.
TEST_F(BoosterEffectsTest, SpeedSparksStreamBackFromTheHeadWhileTheBoosterRuns) {
    // The third heading, 2.5 radians, points up and to the left, about (-0.80, 0.60), so a sign or
    // axis mix-up that happens to suit the two axis headings still shows.
    for (const float angle : {0.0f, Engine::Mathf::PI * 0.5f, 2.5f}) {
        ViewedSnake& s = Add({40.0f, -30.0f}, angle);
        Activate(s, BoosterType::Speed, true);
        Run(s, 12);
        Engine::SceneObject* effect = s.view->SpeedBoosterEffect();
        ASSERT_NE(effect, nullptr) << angle;
        EXPECT_TRUE(effect->ActiveInHierarchy());
        EXPECT_EQ(s.view->MagnetBoosterEffect(), nullptr) << "only the running booster's effect";
        ExpectAtTheHead(s, effect, angle);
        Engine::ParticleSystem* sparks = Emitter(effect);
        ASSERT_NE(sparks, nullptr);
        EXPECT_EQ(sparks->simulationSpace, Engine::ParticleSystemSimulationSpace::World);
        ASSERT_GT(sparks->ParticleCount(), 0) << angle;
        const Engine::Vector2 heading{std::cos(angle), std::sin(angle)};
        for (const Engine::Particle& p : sparks->Particles()) {
            // The velocity's part along the heading. Below -0.9 of the speed means within about 26
            // degrees of straight back: at speed 10 it has to be less than -9.
            const float along = p.velocity.x * heading.x + p.velocity.y * heading.y;
            EXPECT_LT(along, -0.9f * p.velocity.Magnitude()) << "angle " << angle;
        }

        // Off: the effect goes back to its pool at the next update.
        Activate(s, BoosterType::Speed, false);
        // No engine step is needed here: the view update alone drops the effect.
        s.view->UpdateView(kFrame);
        EXPECT_EQ(s.view->SpeedBoosterEffect(), nullptr);
        EXPECT_FALSE(effect->ActiveSelf()) << "despawned into the pool";
        // On again: the pooled copy comes back.
        Activate(s, BoosterType::Speed, true);
        s.view->UpdateView(kFrame);
        EXPECT_EQ(s.view->SpeedBoosterEffect(), effect);
        Activate(s, BoosterType::Speed, false);
        s.view->UpdateView(kFrame);
    }
}

TEST_F(BoosterEffectsTest, MagnetMotesFallInTowardsTheHeadAndRideWithIt) {
    ViewedSnake& s = Add({-20.0f, 10.0f}, 1.0f);
    Activate(s, BoosterType::Magnet, true);
    Run(s, 20);
    Engine::SceneObject* effect = s.view->MagnetBoosterEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(s.view->SpeedBoosterEffect(), nullptr);
    ExpectAtTheHead(s, effect, 1.0f);
    Engine::ParticleSystem* motes = Emitter(effect);
    ASSERT_NE(motes, nullptr);
    // Local space ties the motes to the moving effect and puts the disc's centre at (0, 0), which
    // the sums below count on.
    EXPECT_EQ(motes->simulationSpace, Engine::ParticleSystemSimulationSpace::Local);
    ASSERT_GT(motes->ParticleCount(), 0);
    for (const Engine::Particle& p : motes->Particles()) {
        // Born on the disc, each heads straight for its centre.
        const Engine::Vector3 birth = p.position - p.velocity * p.age;
        // The birth point is the position less velocity times age, which holds for a constant
        // velocity: (1, 0) with velocity (-2, 0) at age 0.5 began at (2, 0).
        EXPECT_LE(std::hypot(birth.x, birth.y), motes->shapeRadius + 1e-2f);
        // A dot product with the way back to the centre. For a birth at (2, 0) and velocity (-2,
        // 0) it is 4, above 0.99 * 2 * 2 = 3.96; the bound allows about 8 degrees off.
        const float inward = -(birth.x * p.velocity.x + birth.y * p.velocity.y);
        EXPECT_GT(inward, 0.99f * std::hypot(birth.x, birth.y) * p.velocity.Magnitude()) << "towards the centre";
    }
}

TEST_F(BoosterEffectsTest, DespawnTakesBothEffectsAway) {
    ViewedSnake& s = Add({0.0f, 0.0f}, 0.0f);
    Activate(s, BoosterType::Speed, true);
    Activate(s, BoosterType::Magnet, true);
    Run(s, 2);
    // Kept before the despawn, because the accessors return null after it, while the pooled
    // objects can still be checked for being inactive. Both boosters are still on, so it is the
    // despawn itself that removes the effects.
    Engine::SceneObject* speed = s.view->SpeedBoosterEffect();
    Engine::SceneObject* magnet = s.view->MagnetBoosterEffect();
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(magnet, nullptr);
    s.view->OnSnakeDespawned();
    EXPECT_EQ(s.view->SpeedBoosterEffect(), nullptr);
    EXPECT_EQ(s.view->MagnetBoosterEffect(), nullptr);
    EXPECT_FALSE(speed->ActiveSelf());
    EXPECT_FALSE(magnet->ActiveSelf());
}

}  // namespace
}  // namespace Arena
