/*
 * Moves bodies by a fixed-step integrator: callers set a velocity or add forces, and the fixed
 * update turns them into a new transform position. The bodies store no position or rotation of
 * their own, so a move made directly on the transform carries into the next step. RigidBody also
 * holds an acceleration that AddForce fills and Integrate spends, while RigidBody2D has only a
 * velocity. The extension functions act once on the current state, so a speed limit has to be
 * applied again after later pushes.
 */
#include "framework/view/RigidBody.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Framework::View {

Engine::Vector3 RigidBody::Position() const { return GetTransform()->Position(); }
void RigidBody::SetPosition(const Engine::Vector3& p) { GetTransform()->SetPosition(p); }
Engine::Quaternion RigidBody::Rotation() const { return GetTransform()->Rotation(); }
void RigidBody::SetRotation(const Engine::Quaternion& q) { GetTransform()->SetRotation(q); }

void RigidBody::AddForce(const Engine::Vector3& force, ForceMode mode) {
    // A mass of zero or less counts as 1, which keeps the divisions below defined.
    const float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        // Adds up, so several pushes before one step combine; with mass 2 a force of 4 contributes
        // 2.
        case ForceMode::Force: _acceleration += force / m; break;
        case ForceMode::Acceleration: _acceleration += force; break;
        case ForceMode::Impulse: _velocity += force / m; break;
        case ForceMode::VelocityChange: _velocity += force; break;
    }
}

void RigidBody::Integrate(float dt) {
    // Velocity comes first because the move below uses the new value: from rest, acceleration 2
    // and dt 0.5 give velocity 1 and a move of 0.5.
    _velocity += _acceleration * dt;
    // Without this reset a single push would go on accelerating the body in every later step.
    _acceleration = Engine::Vector3::Zero();
    SetPosition(Position() + _velocity * dt);
}

void RigidBody::FixedUpdate() { Integrate(Engine::Time::FixedDeltaTime()); }

void RigidBody2D::Integrate(float dt) {
    Engine::Transform* t = GetTransform();
    const Engine::Vector3 p = t->Position();
    // z is written back as read, so the depth of a 2D body survives the move.
    t->SetPosition({p.x + _velocity.x * dt, p.y + _velocity.y * dt, p.z});
}

void RigidBody2D::FixedUpdate() { Integrate(Engine::Time::FixedDeltaTime()); }

}  // namespace Framework::View

using Framework::View::ForceMode;
using Framework::View::RigidBody;
using Framework::View::RigidBody2D;

void RigidBodyExtensions::AddExplosionForceSimple(RigidBody& body, float explosionForce,
                                                  const Engine::Vector3& explosionPosition, float explosionRadius,
                                                  float upwardsModifier, ForceMode mode) {
    const Engine::SceneObject* o = body.GetSceneObject();
    if (o == nullptr || !o->ActiveSelf()) return;
    const Engine::Vector3 v = body.Position() - explosionPosition;
    const float dist = v.Magnitude();
    const Engine::Vector3 dir = v.Normalized();
    float force = explosionForce;
    if (explosionRadius > 0.0f) {
        // A body exactly at the radius passes: its falloff is zero, but it still gets the upward
        // part.
        if (dist > explosionRadius) return;
        force = explosionForce * (explosionRadius - dist) / explosionRadius;
    }
    // Both parts go through the mode, so Force and Impulse divide the upward part by the mass too.
    body.AddForce(dir * force + Engine::Vector3(0.0f, upwardsModifier, 0.0f), mode);
}

bool RigidBodyExtensions::LimitVelocity(RigidBody& body, float maxVelocity) {
    float factor = 0.0f;
    return LimitVelocity(body, maxVelocity, factor);
}

bool RigidBodyExtensions::LimitVelocity(RigidBody& body, float maxVelocity, float& velocityFactor) {
    const Engine::Vector3 v = body.Velocity();
    const float speed = v.Magnitude();
    if (speed > maxVelocity) {
        body.SetVelocity(v.Normalized() * maxVelocity);
        velocityFactor = 1.0f;
        return true;
    }
    // A speed equal to the limit also ends here, with factor 1 and a false result.
    velocityFactor = speed / maxVelocity;
    return false;
}

bool RigidBodyExtensions::LimitVelocity(RigidBody2D& body, float maxVelocity) {
    const Engine::Vector2 v = body.Velocity();
    if (v.Magnitude() > maxVelocity) {
        body.SetVelocity(v.Normalized() * maxVelocity);
        return true;
    }
    return false;
}

void RigidBodyExtensions::SetRotationZ(RigidBody& body, float zAxisDegrees) {
    const Engine::Vector3 e = body.Rotation().EulerAngles();
    body.SetRotation(Engine::Quaternion::Euler({e.x, e.y, zAxisDegrees}));
}

void RigidBodyExtensions::SetRotationY(RigidBody& body, float yAxisDegrees) {
    const Engine::Vector3 e = body.Rotation().EulerAngles();
    body.SetRotation(Engine::Quaternion::Euler({e.x, yAxisDegrees, e.z}));
}
