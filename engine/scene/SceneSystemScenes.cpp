// Scenes, templates and instantiation of the scene system.
#include <algorithm>
#include <cstring>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/FrameLoop.h"

namespace Engine {

namespace {

// Packs a slot's index and generation into one map key, index in the high 32 bits. A slot reused
// under a new generation gives a different key, so a stale handle doesn't match. Index 2 with
// generation 5 gives 0x200000005.
std::uint64_t SlotKey(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(index) << 32) | generation;
}

// Where one original of the copied tree lies in memory and which object is its copy. The size
// bounds the original's address range; the copy's index and generation are what a rewritten handle
// receives.
struct CopyEntry {
    const char* original;
    std::size_t size;
    char* copy;
    std::uint32_t copyIndex;
    std::uint32_t copyGeneration;
};

using CopyMap = std::unordered_map<std::uint64_t, CopyEntry>;

// Ref<T> is {T*, slot index, generation}; a handle inside a copied component
// that names an original object of the copied tree is rewritten to name the
// counterpart. The copy has the same dynamic type, so the pointer keeps its
// offset within the object (bases and interfaces included).
struct RefBytes {
    std::uintptr_t pointer;
    std::uint32_t index;
    std::uint32_t generation;
};
static_assert(sizeof(RefBytes) == sizeof(Ref<Object>), "the handle layout changed");

// Needs both a slot match and a pointer inside the original's bytes, so that unrelated data
// resembling a slot is not taken for a handle. With an original at 1000 of size 80, pointers 1000
// to 1079 pass and 1080 gives null.
const CopyEntry* Lookup(const CopyMap& map, std::uint32_t index, std::uint32_t generation, std::uintptr_t pointer) {
    auto it = map.find(SlotKey(index, generation));
    if (it == map.end()) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(it->second.original);
    if (pointer < begin || pointer >= begin + it->second.size) return nullptr;
    return &it->second;
}

// Finds handles by scanning the component's own memory, so plain handle fields need no declaration
// by the component. Handles in heap storage that the component merely points to are out of reach
// here.
void RemapBytes(Component& copy, const CopyMap& map) {
    char* bytes = reinterpret_cast<char*>(&copy);
    const std::size_t size = copy.ComponentSize_();
    // Steps by alignment, not by handle size, because a handle may start at any aligned offset.
    // With 16-byte handles aligned to 8, a 40-byte component is tested at 0, 8, 16 and 24; a
    // window at 32 would run past the end.
    for (std::size_t off = 0; off + sizeof(RefBytes) <= size; off += alignof(RefBytes)) {
        RefBytes r;
        std::memcpy(&r, bytes + off, sizeof r);
        if (r.pointer == 0 || r.generation == 0) continue;
        const CopyEntry* e = Lookup(map, r.index, r.generation, r.pointer);
        if (e == nullptr) continue;
        // Keeps the offset inside the object: original at 1000, copy at 5000, pointer 1016 becomes
        // 5016.
        r.pointer = reinterpret_cast<std::uintptr_t>(e->copy) + (r.pointer - reinterpret_cast<std::uintptr_t>(e->original));
        r.index = e->copyIndex;
        r.generation = e->copyGeneration;
        std::memcpy(bytes + off, &r, sizeof r);
        // Together with the loop's own step this skips the whole rewritten handle, so its second
        // half is not read as the start of another one.
        off += sizeof(RefBytes) - alignof(RefBytes);
    }
}

// Applies the same lookup to the handles a component presents through VisitRefs. It holds the map
// by reference, so the map must outlive it.
class MapRemapper final : public RefRemapper {
public:
    explicit MapRemapper(const CopyMap& map) : _map(map) {}

protected:
    void* Counterpart(std::uint32_t index, std::uint32_t generation, const void* pointer) override {
        const auto p = reinterpret_cast<std::uintptr_t>(pointer);
        const CopyEntry* e = Lookup(_map, index, generation, p);
        // Null means the handle names nothing in the copied tree, for example an object elsewhere
        // in the scene.
        if (e == nullptr) return nullptr;
        return e->copy + (p - reinterpret_cast<std::uintptr_t>(e->original));
    }

private:
    const CopyMap& _map;
};

}  // namespace

// ---------------------------------------------------------------- scenes

void SceneSystem::RegisterScene(std::string path, SceneBuilder builder) {
    // Registering a path again replaces its builder.
    _sceneBuilders[std::move(path)] = std::move(builder);
}

// An exact path wins over a scene name. A name shared by two registered paths yields null, just as
// an unknown one does. The result points at the map's own key, not at a copy.
const std::string* SceneSystem::FindScenePath(std::string_view pathOrName) const {
    auto it = _sceneBuilders.find(pathOrName);
    if (it != _sceneBuilders.end()) return &it->first;
    const std::string* found = nullptr;
    for (const auto& [path, builder] : _sceneBuilders) {
        if (Scene::NameFromPath(path) != pathOrName) continue;
        if (found != nullptr) return nullptr;  // not unique
        found = &path;
    }
    return found;
}

Scene& SceneSystem::CreateFirstScene(const std::string& path) {
    // Remembered because the path is replaced by "Untitled" below; BuildFirstScene reports a
    // missing builder only if a path was really given.
    _firstSceneNamed = !path.empty();
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(path.empty() ? std::string("Untitled") : path, false)));
    Scene* s = _scenes.back().get();
    // Marked loaded and made active while still empty, so parentless objects created before
    // BuildFirstScene already have a scene to go to.
    s->_loaded = true;
    _loaded.push_back(s);
    _active = s;
    _firstScene = s;
    return *s;
}

void SceneSystem::BuildFirstScene() {
    if (_firstScene == nullptr) return;
    Busy busy(*this);
    auto it = _sceneBuilders.find(_firstScene->Path());
    if (it != _sceneBuilders.end()) {
        Scene* s = _firstScene;
        // A copy, because the builder may register the same path again and so overwrite the stored
        // function while it runs.
        SceneBuilder builder = it->second;
        BuildInto(s, [&] { builder(*s); });
    } else if (_firstSceneNamed) {
        Log::Error(Format("Scene '{0}' is not registered", _firstScene->Path()));
    }
    std::vector<Ref<Behaviour>> wave;
    // Collected only after the whole build, so the wave's hooks see a complete scene. Roots placed
    // in it before the build are included.
    for (std::size_t i = 0; i < _firstScene->_roots.size(); ++i) {
        CollectBehaviours(*_firstScene->_roots[i], wave, true);
    }
    Wave(wave);
}

// Calls nest: a scene builder may ask for a template, which enters here again with a null target.
// Restoring the saved values sends later creations back to the outer scene.
void SceneSystem::BuildInto(Scene* target, const std::function<void()>& build) {
    const bool savedSet = _creationTargetSet;
    Scene* savedTarget = _creationTarget;
    // A separate flag is needed because a null target is meaningful: it selects the template
    // store, while an unset one falls back to the active scene.
    _creationTargetSet = true;
    _creationTarget = target;
    ++_holdHooks;
    try {
        build();
    } catch (...) {
        // The exception ends here, so the state below is restored and callers carry on with
        // whatever was built before the throw.
        ReportException(target != nullptr ? "SceneBuilder '" + target->Path() + "'" : std::string("TemplateBuilder"),
                        std::current_exception());
    }
    --_holdHooks;
    _creationTargetSet = savedSet;
    _creationTarget = savedTarget;
}

// An unknown scene gives an operation that is already completed and failed, never a null pointer.
// Otherwise the load runs before returning or is queued.
SceneLoadOperationPtr SceneSystem::RequestLoad(std::string_view pathOrName, LoadSceneMode mode, bool synchronous) {
    auto op = std::make_shared<SceneLoadOperation>();
    const std::string* path = FindScenePath(pathOrName);
    if (path == nullptr) {
        Log::Error(Format("Scene '{0}' is not registered", pathOrName));
        op->_path = std::string(pathOrName);
        op->_failed = true;
        op->Complete();
        return op;
    }
    op->_path = *path;
    op->_mode = mode;
    op->_synchronous = synchronous;
    const IFrameLoop* loop = IFrameLoop::CurrentOrNull();
    // Within a frame even a synchronous request is queued, since loading here could destroy scenes
    // whose code is still on the stack.
    if (synchronous && (loop == nullptr || !loop->InFrame())) {
        LoadSceneNow(*op);
        return op;
    }
    _sceneOps.push_back(op);
    return op;
}

SceneLoadOperationPtr SceneSystem::RequestUnload(std::string_view pathOrName) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->_unload = true;
    op->_path = std::string(pathOrName);
    Scene* scene = nullptr;
    // Takes the first match in load order when several loaded scenes share the path or name.
    for (Scene* s : _loaded) {
        if (s->Path() == pathOrName || s->Name() == pathOrName) {
            scene = s;
            break;
        }
    }
    if (scene == nullptr) {
        Log::Error(Format("Scene '{0}' can't be unloaded because it is not loaded", pathOrName));
        op->_failed = true;
        op->Complete();
        return op;
    }
    if (_loaded.size() == 1) {
        Log::Error(Format("Unloading the last loaded scene '{0}' is not supported", scene->Path()));
        op->_failed = true;
        op->Complete();
        return op;
    }
    // Replaces a bare name by the full path, because ExecuteSceneOp compares paths only.
    op->_path = scene->Path();
    _sceneOps.push_back(op);
    return op;
}

void SceneSystem::ExecuteSceneOp(SceneLoadOperation& op) {
    if (!op._unload) {
        LoadSceneNow(op);
        return;
    }
    auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](Scene* s) { return s->Path() == op._path; });
    // Checked again because operations queued earlier may have changed the list. With A and B
    // loaded and both unloads queued, the first succeeds and the second finds one scene left and
    // fails. A scene already gone fails without a log line.
    if (it == _loaded.end() || _loaded.size() == 1) {
        if (it != _loaded.end()) Log::Error(Format("Unloading the last loaded scene '{0}' is not supported", op._path));
        op._failed = true;
        op.Complete();
        return;
    }
    UnloadScene(**it);
    op.Complete();
}

void SceneSystem::UnloadScene(Scene& scene) {
    Busy busy(*this);
    // Not loaded and unlisted before the first hook of its objects runs.
    scene._loaded = false;
    _loaded.erase(std::remove(_loaded.begin(), _loaded.end(), &scene), _loaded.end());
    // The oldest remaining scene takes over. During a Single load the last unload leaves null here
    // until the new scene is set.
    if (_active == &scene) _active = _loaded.empty() ? nullptr : _loaded.front();
    while (!scene._roots.empty()) DestroyObjectNow(*scene._roots.front());
}

// The builder is looked up before anything is unloaded, so an unregistered path leaves the current
// scenes untouched.
void SceneSystem::LoadSceneNow(SceneLoadOperation& op) {
    Busy busy(*this);
    auto it = _sceneBuilders.find(op._path);
    if (it == _sceneBuilders.end()) {
        Log::Error(Format("Scene '{0}' is not registered", op._path));
        op._failed = true;
        op.Complete();
        return;
    }
    SceneBuilder builder = it->second;
    if (op._mode == LoadSceneMode::Single) {
        // Iterates over a copy because UnloadScene erases from _loaded.
        const std::vector<Scene*> old = _loaded;
        for (Scene* s : old) UnloadScene(*s);
    }
    _scenes.push_back(std::unique_ptr<Scene>(new Scene(op._path, false)));
    Scene* scene = _scenes.back().get();
    // The scene is not in _loaded yet, so ForEachSearchRoot does not reach its half-built objects.
    // A builder that throws is reported in BuildInto, and the load still completes with what
    // exists.
    BuildInto(scene, [&] { builder(*scene); });
    scene->_loaded = true;
    _loaded.push_back(scene);
    // An additive load leaves the active scene alone unless there is none.
    if (op._mode == LoadSceneMode::Single || _active == nullptr) _active = scene;
    std::vector<Ref<Behaviour>> wave;
    for (std::size_t i = 0; i < scene->_roots.size(); ++i) CollectBehaviours(*scene->_roots[i], wave, true);
    Wave(wave);
    // Set after the wave, so hooks running in it see the operation still unfinished.
    op._scene = scene;
    op.Complete();
}

bool SceneSystem::SetActiveScene(Scene* scene) {
    // A scene still being built is refused too, as it is marked loaded only afterwards.
    if (scene == nullptr || !scene->_loaded || scene->_persistent) return false;
    _active = scene;
    return true;
}

void SceneSystem::SurviveSceneLoads(SceneObject& root) {
    if (root._parent != nullptr || root._isTemplate) {
        Log::Warning(Format("SurviveSceneLoads only works for root objects: '{0}'", root.Path()));
        return;
    }
    // Already persistent, or in no scene: nothing to move.
    if (root._scene == _persistent || root._scene == nullptr) return;
    // Detach hands over ownership of the whole subtree, which AttachTo then makes a root of the
    // persistent scene.
    std::unique_ptr<SceneObject> u = Detach(root);
    AttachTo(std::move(u), nullptr, _persistent);
}

void SceneSystem::ForEachSearchRoot(const std::function<bool(SceneObject&)>& visit) const {
    for (std::size_t s = 0; s < _loaded.size(); ++s) {
        Scene* scene = _loaded[s];
        for (std::size_t i = 0; i < scene->_roots.size(); ++i) {
            // A false from the visitor ends the entire search, the persistent scene included.
            if (!visit(*scene->_roots[i])) return;
        }
    }
    for (std::size_t i = 0; i < _persistent->_roots.size(); ++i) {
        if (!visit(*_persistent->_roots[i])) return;
    }
}

// ---------------------------------------------------------------- templates

void SceneSystem::RegisterTemplate(std::string name, std::function<SceneObject*()> builder) {
    TemplateEntry& e = _templates[std::move(name)];
    e.builder = std::move(builder);
    // Drops the cached root so that the next GetTemplate runs the new builder.
    e.built = nullptr;
}

bool SceneSystem::IsTemplateRegistered(std::string_view name) const { return _templates.find(name) != _templates.end(); }

std::vector<std::string> SceneSystem::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : _templates) names.push_back(name);
    return names;
}

// Builds a template on first request and reuses it while its handle still yields an object; after
// that the builder runs again.
SceneObject* SceneSystem::GetTemplate(std::string_view name) {
    auto it = _templates.find(name);
    if (it == _templates.end()) return nullptr;
    TemplateEntry& e = it->second;
    if (SceneObject* built = e.built.Get()) return built;
    // A builder that asks for its own template, directly or through another one, gets null instead
    // of endless recursion.
    if (e.building || !e.builder) return nullptr;
    e.building = true;
    SceneObject* root = nullptr;
    auto builder = e.builder;
    BuildInto(nullptr, [&] { root = builder(); });
    e.building = false;
    // Also the result of a builder that threw. Nothing is cached, so the next request tries again.
    if (root == nullptr) return nullptr;
    if (!root->_isTemplate || root->_parent != nullptr) {
        Log::Error(Format("The builder of template '{0}' must return the root it created", name));
        return nullptr;
    }
    e.built = root;
    return root;
}

// ---------------------------------------------------------------- instantiation

std::unique_ptr<SceneObject> SceneSystem::CloneTree(const SceneObject& src,
                                                    std::vector<std::pair<const Component*, Component*>>& comps) {
    // Copies the object, then its components, then its children recursively, each in order. The
    // result belongs to no scene and has run no hooks; if a component can't be copied, the
    // exception frees the partial tree.
    std::unique_ptr<SceneObject> u(new SceneObject(src));
    for (const auto& c : src._components) {
        Component* copy = c->CloneComponent_();
        if (copy == nullptr) {
            throw NotSupportedError(
                Format("The component {0} on '{1}' can't be copied", c->GetType().FullName(), src.Path()));
        }
        copy->_owner = u.get();
        // Copies get fresh sequence numbers in cloning order: an object's components come before
        // those of its children.
        copy->_sequence = _nextSequence++;
        u->_components.push_back(std::unique_ptr<Component>(copy));
        comps.emplace_back(c.get(), copy);
    }
    for (const auto& child : src._children) {
        std::unique_ptr<SceneObject> cu = CloneTree(*child, comps);
        cu->_parent = u.get();
        u->_children.push_back(std::move(cu));
    }
    return u;
}

// Clones the tree, redirects its internal handles, places it and only then activates it, so hooks
// see final references and position.
SceneObject* SceneSystem::Instantiate(const SceneObject& original, SceneObject* parent, bool hasParent,
                                      bool worldSpace, const Vector3* position, const Quaternion* rotation) {
    if (!IsAlive(&original)) throw ArgumentNullError("The object to instantiate is null or destroyed", "original");
    if (parent != nullptr && !IsAlive(parent)) throw ArgumentError("The parent is destroyed", "parent");
    Busy busy(*this);
    std::vector<std::pair<const Component*, Component*>> comps;
    std::unique_ptr<SceneObject> u = CloneTree(original, comps);
    SceneObject* root = u.get();

    // Every original object of the tree maps to its copy.
    CopyMap map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
    // The two stacks move in lockstep, which relies on CloneTree keeping the same children in the
    // same order.
    std::vector<const SceneObject*> srcStack{&original};
    std::vector<SceneObject*> dstStack{root};
    while (!srcStack.empty()) {
        const SceneObject* s = srcStack.back();
        SceneObject* d = dstStack.back();
        srcStack.pop_back();
        dstStack.pop_back();
        map[SlotKey(s->SlotIndex(), s->SlotGeneration())] = {reinterpret_cast<const char*>(s), sizeof(SceneObject),
                                                              reinterpret_cast<char*>(d), d->SlotIndex(),
                                                              d->SlotGeneration()};
        for (std::size_t i = 0; i < s->_children.size(); ++i) {
            srcStack.push_back(s->_children[i].get());
            dstStack.push_back(d->_children[i].get());
        }
    }
    for (const auto& [s, d] : comps) {
        // Uses the component's own reported size, since sizeof(Component) would cut off the fields
        // of derived types.
        map[SlotKey(s->SlotIndex(), s->SlotGeneration())] = {reinterpret_cast<const char*>(s), s->ComponentSize_(),
                                                              reinterpret_cast<char*>(d), d->SlotIndex(),
                                                              d->SlotGeneration()};
    }
    MapRemapper remapper(map);
    // Runs once the map is complete, because a component may refer to one cloned later. A handle
    // fixed by the byte scan now names a copy, which is no key in the map, so the second step
    // leaves it alone.
    for (const auto& [s, d] : comps) {
        RemapBytes(*d, map);
        d->VisitRefs(remapper);
    }

    // Place it.
    Transform* t = root->GetTransform();
    const Transform* ot = original.GetTransform();
    if (hasParent && parent != nullptr) {
        AttachTo(std::move(u), parent, parent->_scene);
        t->OnParentChanged();
        // Gives the copy the original's world position and rotation under the new parent;
        // otherwise the copied local values stand.
        if (worldSpace) {
            t->SetPosition(ot->Position());
            t->SetRotation(ot->Rotation());
        }
        // Explicit values are local to the parent and override the above, each on its own: a
        // position without a rotation keeps the rotation already set.
        if (position != nullptr) t->SetLocalPosition(*position);
        if (rotation != nullptr) t->SetLocalRotation(*rotation);
    } else {
        // A template builder is running, so the copy joins the template store and each object in
        // it is marked as template.
        if (_creationTargetSet && _creationTarget == nullptr) {
            root->_isTemplate = true;
            std::vector<SceneObject*> all{root};
            while (!all.empty()) {
                SceneObject* o = all.back();
                all.pop_back();
                o->_isTemplate = true;
                for (auto& c : o->_children) all.push_back(c.get());
            }
            _templateRoots.push_back(std::move(u));
        } else {
            Scene* scene = CreationTarget();
            // The copy is still owned by u here, so throwing frees it.
            if (scene == nullptr) throw InvalidOperationError("There is no scene to instantiate into");
            AttachTo(std::move(u), nullptr, scene);
        }
        if (position != nullptr) t->SetLocalPosition(*position);
        if (rotation != nullptr) t->SetLocalRotation(*rotation);
    }
    // Hooks run in here and may destroy the new object, hence the check below. Busy keeps its
    // memory readable until then.
    RefreshActivation(*root);
    return IsAlive(root) ? root : nullptr;
}

// Handlers are asked in the order they were added. One that returns true has done the destroying
// itself; the object is merely marked when none accepts it.
void SceneSystem::DestroyOtherNow(Object& object) {
    for (std::size_t i = 0; i < _destroyHandlers.size(); ++i) {
        if (_destroyHandlers[i](object)) return;
    }
    object.MarkDestroyed();
}

}  // namespace Engine
