#pragma once
// Transforms: position, rotation and scale of a scene object relative to its
// parent, and the hierarchy (parent, children in index order).
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace Engine {

class Transform : public Component {
    SA_COMPONENT(Transform, "Engine.Transform", Component)

public:
    Transform() = default;
    Transform(const Transform&) = default;

    Vector3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const Vector3& p) { _localPosition = p; OnLocalChanged(); }
    Quaternion LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) { _localRotation = q; OnLocalChanged(); }
    Vector3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const Vector3& s) { _localScale = s; OnLocalChanged(); }
    // Degrees, each read in [0, 360).
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The product of the local scales up the chain.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }
    // Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    // Parent-chain TRS products.
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    // Hierarchy.
    Transform* Parent() const noexcept;
    Transform* Root() const noexcept;
    std::size_t ChildCount() const noexcept;
    Transform* GetChild(std::size_t index) const noexcept;
    // With keepWorld the world placement stays and the local values are
    // recomputed (scale divided by the parent's lossy scale, 1 where that is
    // not finite); without it the local values stay. Null makes the object the
    // last root of its own scene. A parent inside the own subtree logs an error
    // and changes nothing.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t GetSiblingIndex() const noexcept;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The first direct child with that name; "a/b" walks down direct children.
    Transform* Find(std::string_view nameOrPath) const;
    Transform* FindChild(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const noexcept;
    // Every child becomes a root of this object's scene.
    void DetachChildren();

protected:
    friend class SceneSystem;
    // After a local value was set through a setter.
    virtual void OnLocalChanged() {}
    // After the parent changed (the locals may already have been recomputed).
    virtual void OnParentChanged() {}
    // Sets the position without OnLocalChanged (derived placement).
    void SetLocalPositionQuiet(const Vector3& p) { _localPosition = p; }

private:
    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
};

}  // namespace Engine
