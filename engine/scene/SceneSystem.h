#pragma once
// The scene side of the runtime: object lifecycles (waves, destruction), the
// per-frame behaviour list, scenes and their loads, templates. One per Runtime;
// game code uses SceneObject, Behaviour, SceneManager and World.h instead.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class SceneSystem {
public:
    SceneSystem();
    ~SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    // The current runtime's; throws when there is no runtime.
    static SceneSystem& Get();
    static SceneSystem* GetOrNull();
    // The runtime makes its scene system the current one.
    static void SetCurrent(SceneSystem* scenes);

    // Keeps freed objects' memory while engine code that may hold their
    // pointers is on the stack (hooks, waves, destruction passes).
    class Busy {
    public:
        explicit Busy(SceneSystem& s) : _s(s) { ++_s._busy; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        SceneSystem& _s;
    };

    // Runs a hook through the exception barrier.
    template <typename F>
    void CallHook(Behaviour& b, const char* hook, F&& fn) {
        Busy busy(*this);
        try {
            fn();
        } catch (...) {
            ReportHook(b, hook, std::current_exception());
        }
    }

    // --- lifecycle, called by SceneObject / Behaviour ---
    SceneObject* CreateObject(std::string name, SceneObject* parent, bool active, bool rect);
    Component* Attach(SceneObject& owner, std::unique_ptr<Component> component);
    void SetActive(SceneObject& o, bool active);
    void SetEnabled(Behaviour& b, bool enabled);
    void Reparent(SceneObject& o, SceneObject* parent, bool keepWorld);
    void SetSiblingIndex(SceneObject& o, std::size_t index);
    bool HooksHeld() const noexcept { return _holdHooks > 0; }
    RoutineHandle StartRoutine(Behaviour& b, Routine routine);

    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // --- frame passes ---
    void StartPoint();
    void FixedUpdatePass();
    void UpdatePass();
    void LateUpdatePass();
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    // Deferred destroys (looping until none are left), then scene loads and unloads.
    void EndOfFrame();
    // Destroys every scene (load order), the persistent scene, then late creations.
    void DestroyEverything();

    // --- scenes ---
    void RegisterScene(std::string path, SceneBuilder builder);
    const std::string* FindScenePath(std::string_view pathOrName) const;
    // The empty first scene, created active before the entry point; an empty
    // path gives an unnamed scene that no builder fills.
    Scene& CreateFirstScene(const std::string& path);
    // Builds the first scene's registered objects into it and runs its wave.
    void BuildFirstScene();
    SceneLoadOperationPtr RequestLoad(std::string_view pathOrName, LoadSceneMode mode, bool synchronous);
    SceneLoadOperationPtr RequestUnload(std::string_view pathOrName);
    Scene* ActiveScene() const noexcept { return _active; }
    bool SetActiveScene(Scene* scene);
    const std::vector<Scene*>& Loaded() const noexcept { return _loaded; }
    Scene& Persistent() { return *_persistent; }
    void SurviveSceneLoads(SceneObject& root);
    // Loaded scenes in load order, then the persistent scene.
    void ForEachSearchRoot(const std::function<bool(SceneObject&)>& visit) const;

    // --- templates and instantiation ---
    void RegisterTemplate(std::string name, std::function<SceneObject*()> builder);
    bool IsTemplateRegistered(std::string_view name) const;
    std::vector<std::string> TemplateNames() const;
    SceneObject* GetTemplate(std::string_view name);
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, bool hasParent, bool worldSpace,
                             const Vector3* position, const Quaternion* rotation);
    // Runs the builder with hooks held; objects it creates without a parent
    // become roots of the target (a scene, or the template store when null).
    void BuildInto(Scene* target, const std::function<void()>& build);

    // Destroy handlers for objects that are not scene objects or components
    // (settings assets); the first that accepts the object destroys it.
    using DestroyHandler = std::function<bool(Object&)>;
    void AddDestroyHandler(DestroyHandler handler) { _destroyHandlers.push_back(std::move(handler)); }


    std::size_t BehaviourListSize() const noexcept { return _list.size() + _pendingList.size(); }

private:
    friend class Busy;

    struct TemplateEntry {
        std::function<SceneObject*()> builder;
        Ref<SceneObject> built;
        bool building = false;
    };

    void ReportHook(Behaviour& b, const char* hook, const std::exception_ptr& e);
    void FlushGraveyard();
    void RunAwake(Behaviour& b);
    void RunEnable(Behaviour& b);
    void RunDisable(Behaviour& b);
    void Wave(std::vector<Ref<Behaviour>>& candidates);
    void CollectBehaviours(SceneObject& o, std::vector<Ref<Behaviour>>& out, bool onlyActive) const;
    // Recomputes active-in-hierarchy below o's parent and runs the hooks of the change.
    void RefreshActivation(SceneObject& o);
    bool ComputeActive(const SceneObject& o) const noexcept;
    void List(Behaviour& b);
    void MergePending();
    template <typename F>
    void RunPass(const char* hook, F&& call);
    template <typename Listens, typename F>
    void SendToListed(const char* hook, Listens&& listens, F&& call);

    void MarkPendingSubtree(SceneObject& o);
    void DestroyObjectNow(SceneObject& root);
    void DestroyComponentNow(Component& c);
    void DrainDestroyQueue();
    // Objects outside scenes (assets): their owner's destroy handler, else just marked.
    void DestroyOtherNow(Object& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& o);
    void AttachTo(std::unique_ptr<SceneObject> o, SceneObject* parent, Scene* scene);
    void SetSceneRecursive(SceneObject& o, Scene* scene);
    void SendChildrenChanged(SceneObject* parent);
    void SendParentChanged(SceneObject& o);

    std::unique_ptr<SceneObject> CloneTree(const SceneObject& src,
                                           std::vector<std::pair<const Component*, Component*>>& comps);
    void ExecuteSceneOp(SceneLoadOperation& op);
    void UnloadScene(Scene& scene);
    void LoadSceneNow(SceneLoadOperation& op);

    Scene* CreationTarget() const noexcept { return _creationTargetSet ? _creationTarget : _active; }

    // per-frame list
    // Scratch lists of (de)activation, one set per nesting depth (a hook may
    // activate other objects), so that a warm activation allocates nothing.
    struct ActivationScratch {
        std::vector<SceneObject*> changed;
        std::vector<SceneObject*> stack;
        std::vector<Ref<Behaviour>> behaviours;
    };
    std::vector<std::unique_ptr<ActivationScratch>> _activationScratch;
    std::size_t _activationDepth = 0;
    // Also serves the parent and children notifications of a reparent.
    struct ScratchLease {
        explicit ScratchLease(SceneSystem& s);
        ~ScratchLease();
        SceneSystem& system;
        ActivationScratch& scratch;
    };
    ActivationScratch& TakeScratch();

    std::vector<Ref<Behaviour>> _list;
    std::vector<Ref<Behaviour>> _pendingList;
    std::uint64_t _passSerial = 0;
    bool _inPass = false;
    std::uint64_t _nextSequence = 1;

    // destruction
    std::deque<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<SceneObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;
    int _busy = 0;
    int _holdHooks = 0;

    std::vector<DestroyHandler> _destroyHandlers;

    // scenes
    std::map<std::string, SceneBuilder, std::less<>> _sceneBuilders;
    std::vector<std::unique_ptr<Scene>> _scenes;  // every scene ever made, for stable pointers
    std::vector<Scene*> _loaded;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    Scene* _creationTarget = nullptr;
    bool _creationTargetSet = false;
    Scene* _firstScene = nullptr;
    bool _firstSceneNamed = false;
    std::vector<SceneLoadOperationPtr> _sceneOps;

    // templates: roots outside every scene
    std::map<std::string, TemplateEntry, std::less<>> _templates;
    std::vector<std::unique_ptr<SceneObject>> _templateRoots;
    std::vector<std::unique_ptr<SceneObject>> _detachedRoots;  // instantiation in progress

};

}  // namespace Engine
