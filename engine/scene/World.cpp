/*
 * Forwards the public object operations to the SceneSystem singleton, which does the work. The
 * object overloads of Instantiate differ only in what they fix for one shared call: whether a
 * parent was asked for, whether world placement is kept, and a position and rotation passed by
 * address, null meaning not given. Copying a component runs that same call on its owner, then
 * finds the matching component in the copy.
 */
#include "engine/scene/World.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Destroy(Object* object) {
    if (object == nullptr) return;
    SceneSystem::Get().Destroy(object);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    SceneSystem::Get().DestroyImmediate(object);
}

namespace {
const SceneObject& Require(const SceneObject* original) {
    if (original == nullptr) throw ArgumentNullError("The object to instantiate is null", "original");
    return *original;
}
}  // namespace

SceneObject* Instantiate(const SceneObject* original) {
    return SceneSystem::Get().Instantiate(Require(original), nullptr, false, false, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldSpace) {
    // The `true` records that the caller used a parent overload. It stays true for a null parent,
    // so this call is not the same request as the overload without one.
    return SceneSystem::Get().Instantiate(Require(original), parent != nullptr ? parent->GetSceneObject() : nullptr, true,
                                          worldSpace, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation) {
    return SceneSystem::Get().Instantiate(Require(original), nullptr, false, false, &position, &rotation);
}

SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                         Transform* parent) {
    return SceneSystem::Get().Instantiate(Require(original), parent != nullptr ? parent->GetSceneObject() : nullptr, true,
                                          false, &position, &rotation);
}

Component* Detail::InstantiateComponent(const Component* original, Transform* parent, bool worldSpace,
                                        bool hasParent, const Vector3* position, const Quaternion* rotation) {
    // The tests run left to right, so the owner is only asked for on a component that is non-null
    // and alive.
    if (original == nullptr || !IsAlive(original) || original->GetSceneObject() == nullptr) {
        throw ArgumentNullError("The component to instantiate is null or destroyed", "original");
    }
    const SceneObject* owner = original->GetSceneObject();
    // Read before the copy is made, so it describes the list being copied: a component at index 2
    // is looked for at index 2 of the copy.
    const int index = owner->IndexOfComponent(original);
    SceneObject* copy = SceneSystem::Get().Instantiate(
        *owner, parent != nullptr ? parent->GetSceneObject() : nullptr, hasParent, worldSpace, position, rotation);
    if (copy == nullptr) return nullptr;
    Component* at = copy->ComponentAt(static_cast<std::size_t>(index));
    // Type objects are compared by address, so only the exact type matches, not a base or derived
    // one. The templates in the header rely on this when they static_cast the result to T.
    if (at != nullptr && &at->GetType() == &original->GetType()) return at;
    // A hook of the copy changed its components: the first of the same type.
    for (std::size_t i = 0; i < copy->ComponentCount(); ++i) {
        if (&copy->ComponentAt(i)->GetType() == &original->GetType()) return copy->ComponentAt(i);
    }
    // The copied object still exists here; the caller just gets no component to reach it by.
    return nullptr;
}

void Templates::Register(std::string name, std::function<SceneObject*()> builder) {
    SceneSystem::Get().RegisterTemplate(std::move(name), std::move(builder));
}
bool Templates::IsRegistered(std::string_view name) { return SceneSystem::Get().IsTemplateRegistered(name); }
SceneObject* Templates::Get(std::string_view name) { return SceneSystem::Get().GetTemplate(name); }

void Detail::ForEachSearchRoot(const std::function<bool(SceneObject&)>& visit) {
    SceneSystem::Get().ForEachSearchRoot(visit);
}

}  // namespace Engine
