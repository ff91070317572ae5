/*
 * Searches scene trees depth first, root by root, and returns the first match by component type or
 * by name path, or null. Path searches split the text once and then match one segment per tree
 * level, starting at a root. GetSceneObjectPath goes the other way and climbs from an object to
 * its root.
 */
#include "framework/utils/SceneHelper.h"

namespace Framework::Utils {

namespace {

// Tests the object before its children, so the match nearest the top of a branch wins. Stopping at
// an inactive object loses nothing, because nothing below it can be active in the hierarchy.
Engine::SceneObject* FindByType(Engine::SceneObject& o, const Engine::TypeInfo& type, bool includeInactive) {
    if (!includeInactive && !o.ActiveInHierarchy()) return nullptr;
    if (o.GetComponent(type) != nullptr) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        if (Engine::SceneObject* found = FindByType(*o.ChildAt(i), type, includeInactive)) return found;
    }
    return nullptr;
}

// The result has at least one element: "" gives one empty segment, and "a/" gives "a" and "".
std::vector<std::string> SplitKeepingEmpty(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            parts.emplace_back(path.substr(start));
            return parts;
        }
        parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

}  // namespace

Engine::SceneObject* SceneHelper::FindComponentInScene(const Engine::Scene& scene,
                                                       const Engine::TypeInfo& componentType, bool includeInactive) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (Engine::SceneObject* found = FindByType(*scene.RootAt(i), componentType, includeInactive)) return found;
    }
    return nullptr;
}

Engine::SceneObject* SceneHelper::FindSceneObjectInCurrentScene(std::string_view path) {
    const Engine::Scene* scene = Engine::SceneManager::ActiveScene();
    return scene != nullptr ? FindObjectInScene(*scene, path) : nullptr;
}

Engine::SceneObject* SceneHelper::FindObjectInScene(const Engine::Scene& scene, std::string_view path) {
    const std::vector<std::string> segments = SplitKeepingEmpty(path);
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (Engine::SceneObject* found = RecursiveFindChildObject(scene.RootAt(i), segments, 0)) return found;
    }
    return nullptr;
}

// The index names the segment that obj itself must match, so a search starts at 0 with a root. A
// failed branch falls back to the next sibling: for "a/b/c" with two children named "b", the
// second is tried when the first has no "c".
Engine::SceneObject* SceneHelper::RecursiveFindChildObject(Engine::SceneObject* obj,
                                                           const std::vector<std::string>& path,
                                                           std::size_t pathElementIndex) {
    if (obj == nullptr || pathElementIndex >= path.size() || obj->Name() != path[pathElementIndex]) return nullptr;
    if (pathElementIndex + 1 == path.size()) return obj;
    for (std::size_t i = 0; i < obj->ChildCount(); ++i) {
        if (Engine::SceneObject* found = RecursiveFindChildObject(obj->ChildAt(i), path, pathElementIndex + 1)) {
            return found;
        }
    }
    return nullptr;
}

std::string SceneHelper::ExtractSceneName(std::string_view scenePath) {
    const std::size_t slash = scenePath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
    // The first dot is sought only after the folders are cut off, so "v1.2/Arena.x" still gives
    // "Arena".
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

std::string SceneHelper::GetSceneObjectPath(const Engine::SceneObject& obj) {
    std::string path = obj.Name();
    // Each ancestor is put in front. FindObjectInScene accepts the result, but among siblings of
    // the same name it returns the first match, which need not be this object.
    for (const Engine::SceneObject* p = obj.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace Framework::Utils
