/*
 * Turns the stored paths of the state records into live scene objects, templates and parents, and
 * loads the list of states. Lookups split by scene: some search just the active scene, while
 * FindGo searches the scene the reference names. A failed lookup gives null rather than an error,
 * so callers must check. StateDefinition builds on the references, choosing which one to consult
 * from its content type and parent type.
 */
#include "states/GameStateRecords.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/utils/SceneHelper.h"

namespace Framework::States {

using Utils::SceneHelper;

const char* ToString(StatePushMethod method) {
    switch (method) {
        case StatePushMethod::ReplaceAll: return "ReplaceAll";
        case StatePushMethod::AddOnTop: return "AddOnTop";
        case StatePushMethod::ReplaceLast: return "ReplaceLast";
    }
    // Reached by a number outside the enumerators, such as 3 cast to the enum.
    return "Unknown";
}

namespace {
// With no active scene the path is empty, so a reference that names a scene cannot match it.
std::string ActiveScenePath() {
    Engine::Scene* active = Engine::SceneManager::ActiveScene();
    return active != nullptr ? active->Path() : std::string();
}
}  // namespace

Engine::SceneObject* SceneObjectReference::SceneObject() const {
    if (objectPath.empty() || ActiveScenePath() != scenePath) return nullptr;
    return SceneHelper::FindSceneObjectInCurrentScene(objectPath);
}

Engine::SceneObject* SceneObjectReference::FindGo() const {
    if (IsEmpty()) return nullptr;
    Engine::Scene* scene = Engine::SceneManager::GetSceneByPath(scenePath);
    if (scene == nullptr) return nullptr;
    return SceneHelper::FindObjectInScene(*scene, objectPath);
}

void SceneObjectReference::Clear() {
    objectPath.clear();
    scenePath.clear();
    sceneGuid.clear();
}

// The scene path is taken from the active scene, not from the object, so pass an object of that
// scene. For null the scene path is still filled, yet IsEmpty() is true because the object path is
// empty.
SceneObjectReference SceneObjectReference::From(const Engine::SceneObject* object) {
    SceneObjectReference ref;
    ref.scenePath = ActiveScenePath();
    if (object != nullptr) ref.objectPath = SceneHelper::GetSceneObjectPath(*object);
    return ref;
}

Engine::SceneObject* SceneObjectPathReference::SceneObject() const {
    if (objectPath.empty()) return nullptr;
    return SceneHelper::FindSceneObjectInCurrentScene(objectPath);
}

SceneObjectPathReference SceneObjectPathReference::From(const Engine::SceneObject* object) {
    SceneObjectPathReference ref;
    if (object != nullptr) ref.objectPath = SceneHelper::GetSceneObjectPath(*object);
    return ref;
}

Engine::SceneObject* TemplateReference::Template() const {
    // A template already set wins over the path. The load below is kept in the mutable member; if
    // it yields null, the next call tries again.
    if (Engine::SceneObject* set = template_.Get()) return set;
    if (templatePath.empty()) return nullptr;
    template_ = Engine::Resources::Load<Engine::SceneObject>(templatePath);
    return template_.Get();
}

void GameStatesListSO::ReadSettings(GameStatesListSO& list, std::string_view text, const std::string& file) {
    // Reading into a separate list keeps a half-read result out of the caller's list, and fields
    // are moved over after success alone. Earlier values in list are replaced, not merged.
    GameStatesListSO fresh;
    const Engine::Json::ReadResult result = Engine::Json::ReadOver(text, fresh);
    if (!result.Ok()) {
        list.loadError = "Cannot read " + file + ": " + result.Describe();
        return;
    }
    list.states = std::move(fresh.states);
    list.newAnimations = fresh.newAnimations;
    list.animationsTemplates = std::move(fresh.animationsTemplates);
    list.loadError.clear();
}

std::string ScriptReference::TypeName() const {
    const Engine::TypeInfo* type = SystemType();
    return type != nullptr ? type->Name() : std::string("Empty");
}

std::string StateDefinition::GetScenePathWhereStateShouldPlaced() const {
    switch (contentType) {
        case StateContentType::Template:
        case StateContentType::ResourcesTemplate:
            if (templateParentType == TemplateParentType::SceneAndObjectPath) return templateParentSceneObjectRef.scenePath;
            if (templateParentType == TemplateParentType::Scene) return templateParentSceneRef.scenePath;
            // For example, a Template with AnySceneParentPath depends on no particular scene.
            return {};
        case StateContentType::SceneObject:
            return sceneObjectRef.scenePath;
    }
    return {};
}

Engine::SceneObject* StateDefinition::FindStateParent() const {
    if (contentType == StateContentType::SceneObject) return nullptr;
    switch (templateParentType) {
        // This parent may sit in a loaded scene that isn't active; the next case searches the
        // active scene only. Null from either means the parent wasn't found, which looks the same
        // as the scene root.
        case TemplateParentType::SceneAndObjectPath: return templateParentSceneObjectRef.FindGo();
        case TemplateParentType::AnySceneParentPath: return templateParentRef.SceneObject();
        default: return nullptr;
    }
}

}  // namespace Framework::States
