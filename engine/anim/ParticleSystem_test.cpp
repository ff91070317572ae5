/*
 * Steps small burst effects through fixed time steps and checks particle counts, play state, world
 * positions and seeded repeatability. The fixture helper builds an effect, and the tests then
 * start it with Play and advance it with Step. The expected counts rely on a step ageing old
 * particles before it emits new ones.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace Engine {
namespace {

class ParticleSystemTest : public Testing::EngineFixture {
protected:
    // A one-shot effect: a burst of 20 at the start, nothing else.
    ParticleSystem* MakeBurst(const char* name, Transform* parent = nullptr) {
        // Created inactive so that the settings are in place before OnEnable runs; playOnAwake is
        // true by default and would start the effect early.
        SceneObject* o = SceneObject::Create(name, parent, false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 1.0f;
        ps->rateOverTime = 0.0f;
        ps->startLifetime = 0.5f;
        ps->startSpeed = MinMaxCurve(1.0f, 3.0f);
        ps->bursts = {ParticleBurst{0.0f, 20.0f, 1, 0.01f}};
        o->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstCountAndLifetime) {
    ParticleSystem* ps = MakeBurst("Confetti");
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    // The burst goes off at the end of this step, so its particles are still at age 0 afterwards.
    Step(1, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 20);
    for (const Particle& p : ps->Particles()) {
        EXPECT_EQ(p.lifetime, 0.5f);
        const float speed = p.velocity.Magnitude();
        EXPECT_GE(speed, 1.0f - 1e-5f);
        EXPECT_LE(speed, 3.0f + 1e-5f);
    }
    Step(4, 0.1f);  // 0.4 s old: still there
    EXPECT_EQ(ps->ParticleCount(), 20);
    Step(1, 0.1f);  // 0.5 s: gone; the duration runs on
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // These steps take the clock past the one-second duration. With no particles left, that ends
    // the play.
    Step(5, 0.1f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, RateMaxCountAndStopClear) {
    ParticleSystem* ps = MakeBurst("Sparks");
    ps->bursts.clear();
    ps->rateOverTime = 10.0f;
    ps->startLifetime = 10.0f;
    ps->Play();
    Step(10, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 10);  // ten a second over the one-second duration
    Step(5, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 10);  // not looping: emission ended
    ps->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_TRUE(ps->IsAlive());  // particles live on
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Clear leaves the playing flag set; the next step finds no emission and no particles and
    // drops it.
    Step(1, 0.1f);
    EXPECT_FALSE(ps->IsAlive());

    ps->SetMaxParticles(5);
    // Emit works on a stopped system, and the limit cuts the 50 to 5.
    ps->Emit(50);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, PlayWithChildrenAndSimulationSpace) {
    ParticleSystem* parent = MakeBurst("Effect");
    ParticleSystem* child = MakeBurst("Glow", parent->GetTransform());
    child->simulationSpace = ParticleSystemSimulationSpace::World;
    // No speed and a point shape leave the parent's move as the one thing that could shift these
    // particles.
    child->startSpeed = 0.0f;
    child->shape = ParticleSystemShapeType::Point;
    parent->Play(true);
    EXPECT_TRUE(child->IsPlaying());
    Step(1, 0.1f);
    ASSERT_EQ(child->ParticleCount(), 20);
    parent->GetTransform()->SetPosition({5.0f, 0.0f, 0.0f});
    Step(1, 0.1f);
    // World particles stay where they were born.
    EXPECT_EQ(child->Particles()[0].position, Vector3::Zero());
    EXPECT_TRUE(parent->IsAlive(true));
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // No step is needed here, as this kind of stop clears particles and playing flag at once.
    EXPECT_FALSE(parent->IsAlive(true));
    EXPECT_FALSE(child->IsAlive());
}

TEST_F(ParticleSystemTest, SeededRunsRepeat) {
    const auto run = [this] {
        // Seeding again also restarts the system counter, so the second system gets the same
        // generator state as the first and exact equality can be expected.
        ParticleSystem::SetGlobalSeed(42);
        ParticleSystem* ps = MakeBurst("Seeded");
        ps->Play();
        Step(1, 0.1f);
        std::vector<float> xs;
        for (const Particle& p : ps->Particles()) xs.push_back(p.velocity.x);
        return xs;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace Engine
