#pragma once
// Scenes: registered by path with a builder; loaded additively or replacing
// the loaded ones, at once or in the background.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/AsyncOperation.h"

namespace Engine {

class SceneObject;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Path() const noexcept { return _path; }
    // The text after the last "/", cut at the first ".".
    const std::string& Name() const noexcept { return _name; }
    bool IsLoaded() const noexcept { return _loaded; }
    // The scene that holds objects surviving scene loads: never unloaded, not listed.
    bool IsPersistent() const noexcept { return _persistent; }

    std::size_t RootCount() const noexcept { return _roots.size(); }
    SceneObject* RootAt(std::size_t index) const noexcept;
    void GetRoots(std::vector<SceneObject*>& out) const;
    std::vector<SceneObject*> Roots() const;

    static std::string NameFromPath(std::string_view path);

private:
    friend class SceneSystem;
    friend class SceneObject;
    Scene(std::string path, bool persistent);

    std::string _path;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    bool _loaded = false;
    bool _persistent = false;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load: progress stops at 0.9 while activation is held back.
class SceneLoadOperation : public AsyncOperation {
public:
    bool AllowSceneActivation() const noexcept { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) noexcept { _allowActivation = allow; }
    bool Failed() const noexcept { return _failed; }
    const std::string& ScenePath() const noexcept { return _path; }
    // The scene once activated.
    Scene* GetScene() const noexcept { return _scene; }

private:
    friend class SceneSystem;
    std::string _path;
    Scene* _scene = nullptr;
    int _frames = 0;
    LoadSceneMode _mode = LoadSceneMode::Single;
    bool _allowActivation = true;
    bool _failed = false;
    bool _synchronous = false;
    bool _unload = false;
};

using SceneLoadOperationPtr = std::shared_ptr<SceneLoadOperation>;

// The scene API of the current runtime.
class SceneManager {
public:
    SceneManager() = delete;

    static void Register(std::string path, SceneBuilder builder);
    static bool IsRegistered(std::string_view pathOrName);

    // By path or unique name. Runs at once outside a frame and at the end of
    // the frame inside one. An unknown scene logs an error and returns false.
    static bool LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    // Progress advances at each end of frame; activation happens at the end of
    // the first frame in which it is allowed and progress has reached 0.9.
    static SceneLoadOperationPtr LoadSceneBg(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    // At the end of the frame: not loaded, roots destroyed, done. Unloading
    // the only loaded scene is refused with an error.
    static SceneLoadOperationPtr UnloadSceneBg(std::string_view pathOrName);

    static Scene* ActiveScene();
    static bool SetActiveScene(Scene* scene);
    static std::size_t LoadedCount();
    static Scene* LoadedAt(std::size_t index);
    static Scene* GetSceneByPath(std::string_view path);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* PersistentScene();

    // Moves a root object's subtree into the persistent scene; on a non-root
    // it logs a warning and does nothing.
    static void SurviveSceneLoads(SceneObject* root);
};

}  // namespace Engine
