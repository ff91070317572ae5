/*
 * Checks the explosion falloff, the speed limit, the integrator and the z rotation on real scene
 * objects. The tests call Integrate directly instead of running frames, so the step length is
 * theirs to choose and the expected numbers can be worked out by hand.
 */
#include "framework/view/RigidBody.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Engine::Vector3;
using Framework::View::ForceMode;
using Framework::View::RigidBody;

class RigidBodyTest : public Engine::Testing::EngineFixture {
protected:
    // Makes a new object for each call, so no velocity carries over from one case to the next.
    RigidBody* Body(Vector3 at) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Body");
        o->GetTransform()->SetPosition(at);
        return o->AddComponent<RigidBody>();
    }
};

TEST_F(RigidBodyTest, ExplosionFallsOffToTheRadius) {
    struct Case {
        Vector3 at;
        float radius;
        Vector3 velocity;
    };
    const Case cases[] = {
        {{2.0f, 0.0f, 0.0f}, 4.0f, {5.0f, 1.0f, 0.0f}},   // half-way: half the force, full upward part
        {{4.0f, 0.0f, 0.0f}, 4.0f, {0.0f, 1.0f, 0.0f}},   // at the radius: only the upward part
        {{5.0f, 0.0f, 0.0f}, 4.0f, {0.0f, 0.0f, 0.0f}},   // beyond: nothing
        {{50.0f, 0.0f, 0.0f}, 0.0f, {10.0f, 1.0f, 0.0f}}, // no radius: full force anywhere
    };
    for (const Case& c : cases) {
        RigidBody* b = Body(c.at);
        // The explosion sits at the origin with force 10 and lift 1. VelocityChange puts the
        // result straight into the velocity, without a step and without the mass.
        RigidBodyExtensions::AddExplosionForceSimple(*b, 10.0f, Vector3::Zero(), c.radius, 1.0f,
                                                     ForceMode::VelocityChange);
        EXPECT_NEAR(Vector3::Distance(b->Velocity(), c.velocity), 0.0f, 1e-5f);
    }
    RigidBody* hidden = Body({1.0f, 0.0f, 0.0f});
    // The body is well inside the radius, so only the inactive object can account for its zero
    // velocity.
    hidden->GetSceneObject()->SetActive(false);
    RigidBodyExtensions::AddExplosionForceSimple(*hidden, 10.0f, Vector3::Zero(), 4.0f, 1.0f, ForceMode::Impulse);
    EXPECT_EQ(hidden->Velocity(), Vector3::Zero());
}

TEST_F(RigidBodyTest, LimitVelocityAndIntegration) {
    RigidBody* b = Body(Vector3::Zero());
    // This vector has length 5, half the limit of 10, hence the factor 0.5.
    b->SetVelocity({3.0f, 4.0f, 0.0f});
    float factor = 0.0f;
    EXPECT_FALSE(RigidBodyExtensions::LimitVelocity(*b, 10.0f, factor));
    EXPECT_EQ(factor, 0.5f);
    b->SetVelocity({0.0f, 20.0f, 0.0f});
    EXPECT_TRUE(RigidBodyExtensions::LimitVelocity(*b, 10.0f, factor));
    EXPECT_EQ(factor, 1.0f);
    EXPECT_EQ(b->Velocity(), Vector3(0.0f, 10.0f, 0.0f));

    b->SetVelocity(Vector3::Zero());
    b->mass = 2.0f;
    b->AddForce({4.0f, 0.0f, 0.0f});  // 2 units/s^2 for one step
    b->Integrate(0.5f);
    EXPECT_EQ(b->Velocity(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b->Position(), Vector3(0.5f, 0.0f, 0.0f));
    // No force is added this time. The velocity stays at 1, so the position goes from 0.5 to 1.0;
    // a leftover acceleration would carry it further.
    b->Integrate(0.5f);
    EXPECT_EQ(b->Position(), Vector3(1.0f, 0.0f, 0.0f));

    RigidBodyExtensions::SetRotationZ(*b, 30.0f);
    EXPECT_NEAR(b->Rotation().EulerAngles().z, 30.0f, 1e-3f);
}

}  // namespace
