#pragma once
// A minimal physics body: velocity, mass and forces integrated at the fixed
// step (semi-implicit Euler, no collisions). It stands in for a physics
// engine where the game only pushes and limits bodies.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace Framework::View {

enum class ForceMode : int { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

class RigidBody : public Engine::Behaviour {
    SA_COMPONENT(RigidBody, "Framework.View.RigidBody", Engine::Behaviour)

public:
    RigidBody() = default;
    RigidBody(const RigidBody&) = default;

    Engine::Vector3 Position() const;
    void SetPosition(const Engine::Vector3& p);
    Engine::Quaternion Rotation() const;
    void SetRotation(const Engine::Quaternion& q);
    Engine::Vector3 Velocity() const { return _velocity; }
    void SetVelocity(const Engine::Vector3& v) { _velocity = v; }
    // Force and Acceleration act over the next fixed step; Impulse and
    // VelocityChange change the velocity at once.
    void AddForce(const Engine::Vector3& force, ForceMode mode = ForceMode::Force);
    // One step of the integrator; the fixed update runs it.
    void Integrate(float dt);

    float mass = 1.0f;

protected:
    void FixedUpdate() override;

private:
    Engine::Vector3 _velocity;
    Engine::Vector3 _acceleration;
};

class RigidBody2D : public Engine::Behaviour {
    SA_COMPONENT(RigidBody2D, "Framework.View.RigidBody2D", Engine::Behaviour)

public:
    RigidBody2D() = default;
    RigidBody2D(const RigidBody2D&) = default;

    Engine::Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Engine::Vector2 v) { _velocity = v; }
    void Integrate(float dt);

protected:
    void FixedUpdate() override;

private:
    Engine::Vector2 _velocity;
};

}  // namespace Framework::View

// Pushes, speed limits and turns of bodies.
class RigidBodyExtensions {
public:
    // Falls off linearly to nothing at the radius (none with a radius of 0 or
    // less); the upward part is not attenuated. Only for a body whose object
    // is active itself.
    static void AddExplosionForceSimple(Framework::View::RigidBody& body, float explosionForce,
                                        const Engine::Vector3& explosionPosition, float explosionRadius,
                                        float upwardsModifier,
                                        Framework::View::ForceMode mode = Framework::View::ForceMode::Force);
    // True when the speed was above the limit and was cut to it.
    static bool LimitVelocity(Framework::View::RigidBody& body, float maxVelocity);
    // velocityFactor: 1 when limited, else speed / maxVelocity.
    static bool LimitVelocity(Framework::View::RigidBody& body, float maxVelocity, float& velocityFactor);
    static bool LimitVelocity(Framework::View::RigidBody2D& body, float maxVelocity);
    static void SetRotationZ(Framework::View::RigidBody& body, float zAxisDegrees);
    static void SetRotationY(Framework::View::RigidBody& body, float yAxisDegrees);
};
