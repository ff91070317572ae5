#pragma once
// Finds scene objects in a loaded scene by component type or by a
// "/"-separated name path, and converts objects and scene paths to names.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Framework::Utils {

class SceneHelper {
public:
    // The scene object of the first component of the type under the first
    // root (in root order) that has one; null when none has.
    static Engine::SceneObject* FindComponentInScene(const Engine::Scene& scene, const Engine::TypeInfo& componentType,
                                                     bool includeInactive);
    template <typename T>
    static T* FindComponentInScene(const Engine::Scene& scene, bool includeInactive) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            if (T* found = scene.RootAt(i)->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    static Engine::SceneObject* FindSceneObjectInCurrentScene(std::string_view path);
    // Segments are matched exactly, empty ones included ("a//b" has three);
    // a root whose subtree does not match gives way to the next root.
    static Engine::SceneObject* FindObjectInScene(const Engine::Scene& scene, std::string_view path);
    static Engine::SceneObject* RecursiveFindChildObject(Engine::SceneObject* obj, const std::vector<std::string>& path,
                                                         std::size_t pathElementIndex);
    // "a/b/Arena.x.y" gives "Arena".
    static std::string ExtractSceneName(std::string_view scenePath);
    // Root first: "Root/Child/Leaf".
    static std::string GetSceneObjectPath(const Engine::SceneObject& obj);
};

}  // namespace Framework::Utils
