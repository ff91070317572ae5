/*
 * Implements scene naming and root access, plus the static scene calls that game code uses. The
 * static methods hold no state: each goes through SceneSystem::Get(), which throws when no runtime
 * is current. Loads and unloads become requests to that system, while the lookups scan its list of
 * loaded scenes, which does not include the persistent scene.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

namespace Engine {

// _path is declared before _name in the class, so it is already initialised when NameFromPath
// reads it; swapping the two declarations would read an unset string.
Scene::Scene(std::string path, bool persistent)
    : _path(std::move(path)), _name(NameFromPath(_path)), _persistent(persistent) {}

Scene::~Scene() = default;

// "Scenes/Menu.scene" is cut after the slash to "Menu.scene" and then at the dot to "Menu".
// "Levels/Hud" has no dot and gives "Hud". The first dot counts, so "a/b.c.d" gives "b".
std::string Scene::NameFromPath(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

SceneObject* Scene::RootAt(std::size_t index) const noexcept {
    return index < _roots.size() ? _roots[index].get() : nullptr;
}

void Scene::GetRoots(std::vector<SceneObject*>& out) const {
    out.clear();
    for (const auto& r : _roots) out.push_back(r.get());
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    GetRoots(out);
    return out;
}

void SceneManager::Register(std::string path, SceneBuilder builder) {
    SceneSystem::Get().RegisterScene(std::move(path), std::move(builder));
}
bool SceneManager::IsRegistered(std::string_view pathOrName) {
    return SceneSystem::Get().FindScenePath(pathOrName) != nullptr;
}
bool SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode) {
    // True means the request was accepted, not that the scene is there yet: inside a frame the
    // load still waits for the frame's end.
    return !SceneSystem::Get().RequestLoad(pathOrName, mode, true)->Failed();
}
SceneLoadOperationPtr SceneManager::LoadSceneBg(std::string_view pathOrName, LoadSceneMode mode) {
    return SceneSystem::Get().RequestLoad(pathOrName, mode, false);
}
SceneLoadOperationPtr SceneManager::UnloadSceneBg(std::string_view pathOrName) {
    return SceneSystem::Get().RequestUnload(pathOrName);
}
Scene* SceneManager::ActiveScene() { return SceneSystem::Get().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return SceneSystem::Get().SetActiveScene(scene); }
std::size_t SceneManager::LoadedCount() { return SceneSystem::Get().Loaded().size(); }
Scene* SceneManager::LoadedAt(std::size_t index) {
    const auto& loaded = SceneSystem::Get().Loaded();
    return index < loaded.size() ? loaded[index] : nullptr;
}
Scene* SceneManager::GetSceneByPath(std::string_view path) {
    for (Scene* s : SceneSystem::Get().Loaded()) {
        if (s->Path() == path) return s;
    }
    return nullptr;
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* s : SceneSystem::Get().Loaded()) {
        if (s->Name() == name) return s;
    }
    return nullptr;
}
Scene* SceneManager::PersistentScene() { return &SceneSystem::Get().Persistent(); }
void SceneManager::SurviveSceneLoads(SceneObject* root) {
    if (root != nullptr && IsAlive(root)) SceneSystem::Get().SurviveSceneLoads(*root);
}

}  // namespace Engine
