/*
 * Runs the life of scene objects: creation, activation, reparenting, per-frame hooks, scene
 * operations and destruction. Behaviours are listed when they awake and join the ordered pass list
 * at the next merge, where Start comes before the update hooks. Hooks may change the tree at any
 * moment, so the code walks collected Refs and checks them again before each call. Destroyed
 * objects move to a graveyard, which is freed when the outermost Busy scope ends, so pointers on
 * the stack stay readable. EndOfFrame drains queued destroys, then performs scene operations, then
 * drains again.
 */
#include "engine/scene/SceneSystem.h"

#include "engine/core/Algorithms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/RoutineRunner.h"

namespace Engine {

namespace {

// Set through SetCurrent, not by the constructor: a new system is not reachable through Get until
// it has been made current.
SceneSystem* g_current = nullptr;

// A lower execution order goes first, and equal orders fall back to the order of attachment. Order
// 0 with sequence 9 precedes order 10 with sequence 1, while sequences 5 and 8 at the same order
// run as 5, 8.
bool IsOrderBefore(const Behaviour* a, const Behaviour* b) {
    const int oa = a->GetExecutionOrder();
    const int ob = b->GetExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->Sequence() < b->Sequence();
}

// Parent before children, children by index: the order in which destruction hooks run.
void PreOrder(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) PreOrder(*o.ChildAt(i), out);
}

// Templates are only built and copied, never destroyed, and a transform goes
// only with its object: such a destroy is refused with an error.
bool IsDestroyRefused(const SceneObject& o) {
    if (!o.IsTemplate()) return false;
    Log::Error(Format("Destroying the template '{0}' is not permitted", o.Path()));
    return true;
}

bool IsDestroyRefused(const Component& c) {
    // Slot 0 must stay a transform for the object's whole life, because GetTransform casts it
    // without a check.
    if (dynamic_cast<const Transform*>(&c) != nullptr) {
        Log::Error(
            Format("Destroying the transform of '{0}' is not permitted; destroy the object instead", c.Path()));
        return true;
    }
    if (c.GetSceneObject() != nullptr && c.GetSceneObject()->IsTemplate()) {
        Log::Error(Format("Destroying a component of the template '{0}' is not permitted", c.Path()));
        return true;
    }
    return false;
}

}  // namespace

SceneSystem::Busy::~Busy() {
    // Scopes nest, as a hook may call back into the system. Freeing waits for the count to reach
    // zero, when no caller further up still holds a raw pointer into the graveyard.
    if (--_s._busy == 0) _s.FlushGraveyard();
}

SceneSystem::SceneSystem() {
    // The persistent scene is flagged as loaded but kept out of _loaded, so code that walks the
    // loaded scenes has to handle it separately. Plain new is used because the constructor is
    // private and open to this class as a friend.
    _scenes.push_back(std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", true)));
    _persistent = _scenes.back().get();
    _persistent->_loaded = true;
}

SceneSystem::~SceneSystem() {
    // Teardown comes before g_current is cleared, so that OnDestroy hooks can still reach the
    // system through Get.
    DestroyEverything();
    FlushGraveyard();
    if (g_current == this) g_current = nullptr;
}

SceneSystem& SceneSystem::Get() {
    if (g_current == nullptr) throw InvalidOperationError("No engine runtime exists");
    return *g_current;
}

SceneSystem* SceneSystem::GetOrNull() { return g_current; }

void SceneSystem::SetCurrent(SceneSystem* scenes) { g_current = scenes; }

void SceneSystem::ReportHook(Behaviour& b, const char* hook, const std::exception_ptr& e) {
    ReportHookException(b.GetType().Name(), hook, b.Path(), e);
}

void SceneSystem::FlushGraveyard() {
    // Freeing may run destructors that destroy more; loop until quiet.
    while (!_graveyardObjects.empty() || !_graveyardComponents.empty()) {
        // Both lists are taken out first, so destructors that add to the graveyard don't touch a
        // vector being cleared. The explicit clears give the moved-from vectors a known empty
        // state.
        auto objects = std::move(_graveyardObjects);
        auto components = std::move(_graveyardComponents);
        _graveyardObjects.clear();
        _graveyardComponents.clear();
        // Raising the count by hand keeps Busy scopes opened in destructors from flushing
        // recursively; what they add is picked up by the next turn of the loop. A Busy object here
        // would call this method again from its own destructor.
        ++_busy;
        objects.clear();
        components.clear();
        --_busy;
    }
}

// ---------------------------------------------------------------- creation

bool SceneSystem::ComputeActive(const SceneObject& o) const noexcept {
    // Reads the parent's stored flag and does not climb further, so parents must be brought up to
    // date before their children. A root is active only when it belongs to a scene, which leaves
    // detached roots inactive.
    if (!o._activeSelf || o._isTemplate) return false;
    if (o._parent != nullptr) return o._parent->_activeInHierarchy;
    return o._scene != nullptr;
}

SceneObject* SceneSystem::CreateObject(std::string name, SceneObject* parent, bool active, bool rect) {
    std::unique_ptr<SceneObject> u(new SceneObject(std::move(name), rect));
    SceneObject* o = u.get();
    o->_activeSelf = active;
    if (parent != nullptr) {
        if (!IsAlive(parent)) throw ArgumentError("The parent of a new object is destroyed", "parent");
        // Being a template is inherited from the parent, so a tree never mixes template and scene
        // objects.
        o->_isTemplate = parent->_isTemplate;
        AttachTo(std::move(u), parent, parent->_scene);
    } else if (_creationTargetSet && _creationTarget == nullptr) {
        o->_isTemplate = true;
        _templateRoots.push_back(std::move(u));
    } else {
        Scene* scene = CreationTarget();
        if (scene == nullptr) throw InvalidOperationError("There is no scene to create '" + o->Name() + "' in");
        AttachTo(std::move(u), nullptr, scene);
    }
    // The flag is simply stored, with no wave of hooks: a new object has just its transform, and
    // later components get their hooks in Attach.
    o->_activeInHierarchy = ComputeActive(*o);
    return o;
}

Component* SceneSystem::Attach(SceneObject& owner, std::unique_ptr<Component> component) {
    Busy busy(*this);
    Component* c = component.get();
    c->_owner = &owner;
    // The sequence number grows with each attachment and settles ties between behaviours of equal
    // execution order.
    c->_sequence = _nextSequence++;
    owner._components.push_back(std::move(component));
    // A component added to an object that is already waiting for destruction shares its fate and
    // gets no Awake.
    if (owner.IsDestroyPending()) c->MarkDestroyPending();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b != nullptr && owner._activeInHierarchy && !HooksHeld() && !owner.IsDestroyPending()) {
        RunAwake(*b);
        RunEnable(*b);
    }
    // Awake or OnEnable may have destroyed the component. Reading it is still valid, because the
    // Busy scope above holds the memory until after this return value is computed.
    return IsAlive(c) ? c : nullptr;
}

// ---------------------------------------------------------------- hooks

void SceneSystem::List(Behaviour& b) {
    // One entry per behaviour. New entries go to the pending list and not to _list, so a running
    // pass never sees its list change under it.
    if (b._listed) return;
    b._listed = true;
    _pendingList.emplace_back(&b);
}

void SceneSystem::RunAwake(Behaviour& b) {
    if (b._awoken) return;
    // Set before the call, so a hook that leads back here can't run Awake twice. The flag also
    // decides later whether OnDestroy is due.
    b._awoken = true;
    List(b);
    CallHook(b, "Awake", [&] { b.Awake(); });
}

void SceneSystem::RunEnable(Behaviour& b) {
    SceneObject* o = b._owner;
    if (b._enableRan || !b._enabled || o == nullptr || !o->_activeInHierarchy) return;
    if (b.IsDestroyPending() || !IsAlive(&b)) return;
    b._enableRan = true;
    // Remembers the pass in which the behaviour was enabled, so that the same pass skips it and
    // its first call comes in a later one. Outside a pass 0 is stored.
    b._enabledAtPass = _inPass ? _passSerial : 0;
    CallHook(b, "OnEnable", [&] { b.OnEnable(); });
}

void SceneSystem::RunDisable(Behaviour& b) {
    // Pairs OnDisable with an OnEnable that ran. Callers can therefore call this without checking
    // the state first, and a second call does nothing.
    if (!b._enableRan) return;
    b._enableRan = false;
    CallHook(b, "OnDisable", [&] { b.OnDisable(); });
}

void SceneSystem::CollectBehaviours(SceneObject& o, std::vector<Ref<Behaviour>>& out, bool onlyActive) const {
    // An inactive object has no active descendants, so the whole subtree can be skipped.
    if (onlyActive && !o._activeInHierarchy) return;
    for (auto& c : o._components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.emplace_back(b);
    }
    for (auto& child : o._children) CollectBehaviours(*child, out, onlyActive);
}

void SceneSystem::Wave(std::vector<Ref<Behaviour>>& candidates) {
    Busy busy(*this);
    // Stable and allocation-free, unlike std::stable_sort.
    InsertionSort(candidates.begin(), candidates.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
        return a.RawPointer()->GetExecutionOrder() < b.RawPointer()->GetExecutionOrder();
    });
    for (auto& ref : candidates) {
        // A hook earlier in the wave may have destroyed or deactivated this one.
        Behaviour* b = ref.Get();
        if (b == nullptr || b->IsDestroyPending() || b->_owner == nullptr) continue;
        if (!b->_owner->_activeInHierarchy || b->_owner->IsDestroyPending()) continue;
        RunAwake(*b);
        // Fetched again because Awake itself may have destroyed the behaviour or switched its
        // object off; OnEnable must not follow then.
        b = ref.Get();
        if (b == nullptr || b->IsDestroyPending() || !b->_owner->_activeInHierarchy) continue;
        RunEnable(*b);
    }
}

RoutineHandle SceneSystem::StartRoutine(Behaviour& b, Routine routine) {
    SceneObject* o = b._owner;
    if (o == nullptr || !o->_activeInHierarchy || b.IsDestroyPending() || !IsAlive(&b)) {
        Log::Warning(Format("Routine couldn't be started because the object '{0}' is inactive", b.Path()));
        // The caller gets an empty handle, and the routine is dropped without running.
        return {};
    }
    Busy busy(*this);
    return RoutineRunner::Current().Start(&b, std::move(routine));
}

// ---------------------------------------------------------------- activation

SceneSystem::ScratchLease::ScratchLease(SceneSystem& s) : system(s), scratch(s.TakeScratch()) {}

SceneSystem::ScratchLease::~ScratchLease() {
    // Clearing keeps the capacity for the next lease. Leases must end in the reverse order of
    // their start, since the depth counter is the index of the next free scratch.
    scratch.changed.clear();
    scratch.stack.clear();
    scratch.behaviours.clear();
    --system._activationDepth;
}

SceneSystem::ActivationScratch& SceneSystem::TakeScratch() {
    // Hooks can start another activation while one is still walking its lists, so each depth has
    // its own scratch. At depth 1 with one scratch in the pool a second is added; later calls at
    // that depth reuse it. The unique_ptr keeps earlier references valid when the pool grows.
    if (_activationDepth == _activationScratch.size()) {
        _activationScratch.push_back(std::make_unique<ActivationScratch>());
    }
    return *_activationScratch[_activationDepth++];
}

void SceneSystem::SetActive(SceneObject& o, bool active) {
    if (o._activeSelf == active) return;
    o._activeSelf = active;
    RefreshActivation(o);
}

void SceneSystem::RefreshActivation(SceneObject& root) {
    Busy busy(*this);
    const bool now = ComputeActive(root);
    // Descendants take their state from this flag, so when it stays the same nothing below changes
    // either. Switching an object on under an inactive parent ends here.
    if (now == root._activeInHierarchy) return;
    ScratchLease lease(*this);
    ActivationScratch& scratch = lease.scratch;
    std::vector<SceneObject*>& changed = scratch.changed;
    std::vector<SceneObject*>& stack = scratch.stack;
    std::vector<Ref<Behaviour>>& behaviours = scratch.behaviours;

    // Walk the subtree: every object whose flag follows the new state changes.
    stack.push_back(&root);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        const bool value = ComputeActive(*o);
        // A child whose own flag is off stays inactive when its parent comes on, and its subtree
        // is left out along with it.
        if (value == o->_activeInHierarchy) continue;
        o->_activeInHierarchy = value;
        changed.push_back(o);
        // Pushed in reverse so that the stack yields children by rising index, which makes the
        // list pre-order.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    // Gathered after the walk is complete, so the first hook already sees the final flags of the
    // whole subtree.
    for (SceneObject* o : changed) {
        for (auto& c : o->_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
    }
    if (now) {
        // The flags are already updated at this point; while hooks are held, just the Awake and
        // OnEnable calls are left out.
        if (HooksHeld()) return;
        Wave(behaviours);
        return;
    }
    // Deactivation: routines stop, then OnDisable in pre-order.
    RoutineRunner& routines = RoutineRunner::Current();
    for (auto& ref : behaviours) {
        if (Behaviour* b = ref.Get()) routines.StopAll(b);
    }
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        // An earlier OnDisable may have switched this object on again, and then its behaviours are
        // not to be disabled.
        if (b == nullptr || b->_owner == nullptr || b->_owner->_activeInHierarchy) continue;
        RunDisable(*b);
    }
}

void SceneSystem::SetEnabled(Behaviour& b, bool enabled) {
    if (b._enabled == enabled) return;
    b._enabled = enabled;
    Busy busy(*this);
    if (enabled) {
        SceneObject* o = b._owner;
        if (o == nullptr || !o->_activeInHierarchy || HooksHeld() || b.IsDestroyPending()) return;
        RunAwake(b);
        // Awake may have destroyed the behaviour or turned it off again. RunAwake does nothing for
        // one that awoke earlier, so enabling again leads straight to OnEnable.
        if (IsAlive(&b) && b._enabled) RunEnable(b);
    } else {
        RunDisable(b);
    }
}

// ---------------------------------------------------------------- hierarchy

std::unique_ptr<SceneObject> SceneSystem::Detach(SceneObject& o) {
    // The choice of list must mirror AttachTo: parent, then template roots, then scene roots, then
    // detached roots. A mismatch would trip the assertion below. The object's _scene is left as it
    // was, for the caller to reuse or replace.
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (o._parent != nullptr) list = &o._parent->_children;
    else if (o._isTemplate) list = &_templateRoots;
    else if (o._scene != nullptr) list = &o._scene->_roots;
    else list = &_detachedRoots;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    SA_ASSERT(it != list->end(), "a scene object missing from its parent's list");
    std::unique_ptr<SceneObject> u = std::move(*it);
    list->erase(it);
    o._parent = nullptr;
    return u;
}

void SceneSystem::SetSceneRecursive(SceneObject& o, Scene* scene) {
    o._scene = scene;
    for (auto& c : o._children) SetSceneRecursive(*c, scene);
}

void SceneSystem::AttachTo(std::unique_ptr<SceneObject> u, SceneObject* parent, Scene* scene) {
    SceneObject& o = *u;
    if (parent != nullptr) {
        o._parent = parent;
        // With a parent given, its scene wins over the scene argument, and the whole subtree takes
        // it over.
        SetSceneRecursive(o, parent->_scene);
        parent->_children.push_back(std::move(u));
    } else if (o._isTemplate) {
        _templateRoots.push_back(std::move(u));
    } else if (scene != nullptr) {
        SetSceneRecursive(o, scene);
        scene->_roots.push_back(std::move(u));
    } else {
        _detachedRoots.push_back(std::move(u));
    }
}

void SceneSystem::SendChildrenChanged(SceneObject* parent) {
    if (parent == nullptr || parent->IsDestroyPending() || HooksHeld()) return;
    ScratchLease lease(*this);
    std::vector<Ref<Behaviour>>& list = lease.scratch.behaviours;
    for (auto& c : parent->_components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    }
    // The behaviours were collected as Refs beforehand because a hook may add or remove components
    // of the parent, which would break a loop over the live list.
    for (auto& ref : list) {
        Behaviour* b = ref.Get();
        if (b != nullptr && b->IsActiveAndEnabled() && !b->IsDestroyPending()) {
            CallHook(*b, "OnTransformChildrenChanged", [&] { b->OnTransformChildrenChanged(); });
        }
    }
}

void SceneSystem::SendParentChanged(SceneObject& o) {
    if (HooksHeld()) return;
    ScratchLease lease(*this);
    std::vector<Ref<Behaviour>>& list = lease.scratch.behaviours;
    CollectBehaviours(o, list, true);
    for (auto& ref : list) {
        Behaviour* b = ref.Get();
        if (b != nullptr && b->IsActiveAndEnabled() && !b->IsDestroyPending()) {
            CallHook(*b, "OnTransformParentChanged", [&] { b->OnTransformParentChanged(); });
        }
    }
}

void SceneSystem::Reparent(SceneObject& o, SceneObject* parent, bool keepWorld) {
    if (parent == o._parent) return;
    // Climbs from the new parent to its root. Moving "Arena0" under "Arena0/Child" meets Arena0 on
    // the second step and is refused before anything has changed.
    for (const SceneObject* p = parent; p != nullptr; p = p->_parent) {
        if (p == &o) {
            Log::Error(Format("Can't make '{0}' a child of its own subtree ('{1}')", o.Path(), parent->Path()));
            return;
        }
    }
    if (parent != nullptr && parent->_isTemplate != o._isTemplate) {
        Log::Error(Format("Can't move '{0}' between a template and a scene", o.Path()));
        return;
    }
    Busy busy(*this);
    Transform* t = o.GetTransform();
    // The world pose has to be read while the old parent is still linked, since it is derived from
    // that chain.
    const Vector3 worldPos = t->Position();
    const Quaternion worldRot = t->Rotation();
    const Vector3 lossy = t->LossyScale();
    SceneObject* oldParent = o._parent;
    Scene* ownScene = o._scene;
    std::unique_ptr<SceneObject> u = Detach(o);
    AttachTo(std::move(u), parent, ownScene);
    if (keepWorld) {
        if (parent != nullptr) {
            Transform* pt = parent->GetTransform();
            const Vector3 ps = pt->LossyScale();
            auto div = [](float a, float b) {
                // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of
                // 0 gives infinity or NaN, and 1 is used instead.
                const float r = a / b;
                return std::isfinite(r) ? r : 1.0f;
            };
            t->SetLocalPosition(pt->InverseTransformPoint(worldPos));
            t->SetLocalRotation(Quaternion::Inverse(pt->Rotation()) * worldRot);
            t->SetLocalScale(Vector3(div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)));
        } else {
            t->SetLocalPosition(worldPos);
            t->SetLocalRotation(worldRot);
            t->SetLocalScale(lossy);
        }
    }
    t->OnParentChanged();
    // The new parent may be active where the old one was not, or the reverse. This comes after the
    // links and the pose are final, so hooks see the object in its new place.
    RefreshActivation(o);
    // An activation hook may have destroyed the object, and nobody is told about the move in that
    // case.
    if (!IsAlive(&o)) return;
    SendParentChanged(o);
    SendChildrenChanged(oldParent);
    SendChildrenChanged(parent);
}

void SceneSystem::SetSiblingIndex(SceneObject& o, std::size_t index) {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (o._parent != nullptr) list = &o._parent->_children;
    else if (o._isTemplate) list = &_templateRoots;
    else if (o._scene != nullptr) list = &o._scene->_roots;
    else return;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list->end()) return;
    std::unique_ptr<SceneObject> u = std::move(*it);
    list->erase(it);
    // The index counts positions after removal. Moving A in A, B, C to index 1 gives B, A, C;
    // index 5 is cut to 2 and puts it last.
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(u));
    SendChildrenChanged(o._parent);
}

// ---------------------------------------------------------------- per-frame passes

void SceneSystem::MergePending() {
    const std::size_t before = _list.size();
    _list.erase(std::remove_if(_list.begin(), _list.end(), [](const Ref<Behaviour>& r) { return r.Get() == nullptr; }),
                _list.end());
    // Removing dead entries keeps the rest in order, so sorting is needed only when there is
    // something to add.
    if (_pendingList.empty()) return;
    (void)before;
    for (auto& r : _pendingList) {
        if (r.Get() != nullptr) _list.push_back(r);
    }
    _pendingList.clear();
    // Dead Refs were filtered from both lists above, so the comparison can use the pointers
    // without a null check.
    std::stable_sort(_list.begin(), _list.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) { return IsOrderBefore(a.Get(), b.Get()); });
}

template <typename F>
void SceneSystem::RunPass(const char* hook, F&& call) {
    MergePending();
    Busy busy(*this);
    ++_passSerial;
    _inPass = true;
    // Behaviours that awake during the pass go to the pending list and wait for the next merge.
    const std::size_t n = _list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _list[i].Get();
        // A behaviour gets no update hook before StartPoint has reached it.
        if (b == nullptr || !b->_started || b->IsDestroyPending()) continue;
        if (!b->IsActiveAndEnabled() || b->_enabledAtPass == _passSerial) continue;
        CallHook(*b, hook, [&] { call(*b); });
    }
    _inPass = false;
}

void SceneSystem::StartPoint() {
    MergePending();
    Busy busy(*this);
    ++_passSerial;
    _inPass = true;
    const std::size_t n = _list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _list[i].Get();
        if (b == nullptr || b->_started || b->IsDestroyPending()) continue;
        if (!b->IsActiveAndEnabled() || b->_enabledAtPass == _passSerial) continue;
        // Set before the call, so Start isn't attempted again on the next frame, whatever happens
        // inside it. One that is inactive now keeps the flag unset and is tried again at a later
        // start point.
        b->_started = true;
        CallHook(*b, "Start", [&] { b->Start(); });
    }
    _inPass = false;
}

void SceneSystem::FixedUpdatePass() {
    RunPass("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}
void SceneSystem::UpdatePass() {
    RunPass("Update", [](Behaviour& b) { b.Update(); });
}
void SceneSystem::LateUpdatePass() {
    RunPass("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

// The application events reach every listed behaviour that `listens`, started or not.
template <typename Listens, typename F>
void SceneSystem::SendToListed(const char* hook, Listens&& listens, F&& call) {
    MergePending();
    Busy busy(*this);
    const std::size_t n = _list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = _list[i].Get();
        if (b == nullptr || b->IsDestroyPending() || !listens(*b)) continue;
        CallHook(*b, hook, [&] { call(*b); });
    }
}

void SceneSystem::SendPause(bool paused) {
    SendToListed(
        "OnApplicationPause", [](const Behaviour& b) { return b.IsActiveAndEnabled(); },
        [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void SceneSystem::SendFocus(bool focused) {
    SendToListed(
        "OnApplicationFocus", [](const Behaviour& b) { return b.IsActiveAndEnabled(); },
        [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

// Quitting reaches disabled behaviours too, on objects active in the hierarchy.
void SceneSystem::SendQuit() {
    SendToListed(
        "OnApplicationQuit", [](const Behaviour& b) { return b._owner != nullptr && b._owner->_activeInHierarchy; },
        [](Behaviour& b) { b.OnApplicationQuit(); });
}

// ---------------------------------------------------------------- destruction

void SceneSystem::MarkPendingSubtree(SceneObject& o) {
    o.MarkDestroyPending();
    // Uses the variant that may return null, so marking also works when no routine runner is
    // current.
    RoutineRunner* routines = RoutineRunner::CurrentOrNull();
    for (auto& c : o._components) {
        c->MarkDestroyPending();
        if (routines != nullptr) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines->StopAll(b);
        }
    }
    for (auto& child : o._children) MarkPendingSubtree(*child);
}

void SceneSystem::Destroy(Object* object) {
    // An object already pending is ignored, so destroying it twice queues it once.
    if (object == nullptr || !object->IsAlive() || object->IsDestroyPending()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->_inDestruction || IsDestroyRefused(*o)) return;
        Busy busy(*this);
        MarkPendingSubtree(*o);
        // Just the top object is queued, because DestroyObjectNow takes the whole subtree with it.
        _destroyQueue.emplace_back(object);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (IsDestroyRefused(*c)) return;
        Busy busy(*this);
        c->MarkDestroyPending();
        if (auto* b = dynamic_cast<Behaviour*>(c)) RoutineRunner::Current().StopAll(b);
        _destroyQueue.emplace_back(object);
        return;
    }
    // Assets and other engine objects: pending until the end of the frame.
    object->MarkDestroyPending();
    _destroyQueue.emplace_back(object);
}

void SceneSystem::DestroyImmediate(Object* object) {
    // Unlike Destroy, this accepts an object that is already pending. Its queue entry is skipped
    // later, as the Ref is empty by then.
    if (object == nullptr || !object->IsAlive()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->_inDestruction || IsDestroyRefused(*o)) return;
        DestroyObjectNow(*o);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (IsDestroyRefused(*c)) return;
        DestroyComponentNow(*c);
        return;
    }
    DestroyOtherNow(*object);
}

void SceneSystem::DestroyObjectNow(SceneObject& root) {
    Busy busy(*this);
    std::vector<SceneObject*> objects;
    // The order is fixed before any hook runs, and steps 2 to 4 share it.
    PreOrder(root, objects);
    // 1. Mark every object, so nothing in the subtree gets other hooks.
    for (SceneObject* o : objects) o->_inDestruction = true;
    MarkPendingSubtree(root);
    std::vector<Ref<Behaviour>> behaviours;
    for (SceneObject* o : objects) {
        for (auto& c : o->_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        }
    }
    // 2. OnDisable where OnEnable ran, parent first.
    for (auto& ref : behaviours) {
        if (Behaviour* b = ref.Get()) RunDisable(*b);
    }
    // 3. OnDestroy where Awake ran, same order.
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (b != nullptr && b->_awoken) CallHook(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    // 4. Detach, empty the Refs (destruction listeners run), free once no hook is on the stack.
    SceneObject* oldParent = root._parent;
    // Comes after the hooks, so OnDestroy can still ask for the object's scene, parent and path.
    std::unique_ptr<SceneObject> u = Detach(root);
    for (SceneObject* o : objects) {
        for (auto& c : o->_components) c->MarkDestroyed();
        o->MarkDestroyed();
    }
    // Moving the one root pointer hands over the whole subtree, whose children and components it
    // owns.
    _graveyardObjects.push_back(std::move(u));
    // A parent that is itself being destroyed gets no children-changed hook.
    if (oldParent != nullptr && !oldParent->_inDestruction) SendChildrenChanged(oldParent);
}

void SceneSystem::DestroyComponentNow(Component& c) {
    // Stops a second entry when OnDisable or OnDestroy destroys the same component again.
    if (c._inDestruction) return;
    c._inDestruction = true;
    Busy busy(*this);
    SceneObject* owner = c._owner;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        c.MarkDestroyPending();
        RoutineRunner::Current().StopAll(b);
        RunDisable(*b);
        if (b->_awoken) CallHook(*b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    // Its OnDestroy may have destroyed the owner at once, which has already marked this component
    // as destroyed and put it in the graveyard.
    if (!IsAlive(&c)) return;
    if (owner != nullptr) {
        auto& list = owner->_components;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            _graveyardComponents.push_back(std::move(*it));
            list.erase(it);
        }
    }
    c.MarkDestroyed();
}

void SceneSystem::DrainDestroyQueue() {
    // Destroys requested from the hooks of this pass join it.
    while (!_destroyQueue.empty()) {
        // Copied and popped before the work, because hooks may append to the queue. An object that
        // went along with its parent comes back as null and is skipped.
        Ref<Object> ref = _destroyQueue.front();
        _destroyQueue.pop_front();
        Object* object = ref.Get();
        if (object == nullptr) continue;
        if (auto* o = dynamic_cast<SceneObject*>(object)) {
            if (!o->_inDestruction) DestroyObjectNow(*o);
        } else if (auto* c = dynamic_cast<Component*>(object)) {
            DestroyComponentNow(*c);
        } else {
            DestroyOtherNow(*object);
        }
    }
}

void SceneSystem::EndOfFrame() {
    Busy busy(*this);
    DrainDestroyQueue();
    // Scene work in request order; a held activation blocks the loads after it.
    for (auto& op : _sceneOps) {
        // Counts 1, 2 and 3 give a progress of 0.3, 0.6 and 0.9, after which the count stays at 3.
        // Synchronous loads and unloads take no part in this.
        if (!op->_unload && !op->_synchronous && op->_frames < 3) ++op->_frames;
        if (!op->_unload && !op->_synchronous) op->SetProgress(std::min(0.9f, 0.3f * static_cast<float>(op->_frames)));
    }
    bool loadBlocked = false;
    for (std::size_t i = 0; i < _sceneOps.size();) {
        SceneLoadOperationPtr op = _sceneOps[i];
        if (!op->_unload) {
            // A synchronous load skips the frame count but still waits behind a held load. Unloads
            // never block and are not blocked.
            const bool ready = op->_synchronous || (op->_allowActivation && op->_frames >= 3);
            if (loadBlocked || !ready) {
                loadBlocked = true;
                ++i;
                continue;
            }
        }
        // Taken out before it runs, so the list is consistent if the operation's hooks add
        // requests. The index stays put because the next operation slides into this slot.
        _sceneOps.erase(_sceneOps.begin() + static_cast<std::ptrdiff_t>(i));
        ExecuteSceneOp(*op);
    }
    // Picks up destroys that were requested while the scene operations ran.
    DrainDestroyQueue();
}

void SceneSystem::DestroyEverything() {
    Busy busy(*this);
    auto destroyRoots = [&](Scene& scene) {
        while (!scene._roots.empty()) DestroyObjectNow(*scene._roots.front());
    };
    // OnDestroy hooks may create roots in a list that was already emptied, so the sweep repeats
    // until nothing is left, for at most eight passes.
    for (int pass = 0; pass < 8; ++pass) {
        // A copy, since hooks could change the loaded list during the sweep.
        const std::vector<Scene*> loaded = _loaded;
        for (Scene* s : loaded) destroyRoots(*s);
        destroyRoots(*_persistent);
        while (!_detachedRoots.empty()) DestroyObjectNow(*_detachedRoots.front());
        bool any = !_persistent->_roots.empty() || !_detachedRoots.empty();
        for (Scene* s : _loaded) any = any || !s->_roots.empty();
        if (!any) break;
    }
    // Queued destroys and waiting scene operations are dropped without running once the sweep is
    // over.
    _destroyQueue.clear();
    _sceneOps.clear();
    // Templates last: no hooks ran on them, so only their Refs empty.
    for (auto& t : _templateRoots) {
        std::vector<SceneObject*> objects;
        PreOrder(*t, objects);
        for (SceneObject* o : objects) {
            for (auto& c : o->_components) c->MarkDestroyed();
            o->MarkDestroyed();
        }
    }
    // Moved to the graveyard like other objects, so their memory goes when the outermost Busy
    // scope ends.
    for (auto& t : _templateRoots) _graveyardObjects.push_back(std::move(t));
    _templateRoots.clear();
    _templates.clear();
}

}  // namespace Engine
