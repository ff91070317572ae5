#pragma once
// Components and behaviours: the game's code runs as behaviours that the
// engine calls at creation, every frame, at the fixed step and on pause,
// focus and exit.
//
//   class Spinner : public Engine::Behaviour {
//       SA_COMPONENT(Spinner, "Game.Spinner", Engine::Behaviour)
//   public:
//       static constexpr int ExecutionOrder = 10;          // optional, inherited
//       using RequiredComponents = Engine::Requires<Foo>;   // optional, inherited
//       static constexpr bool DisallowMultiple = true;      // optional, inherited
//   protected:
//       void Update() override;
//   };
//
// Components are copied by their copy constructors when a template or an
// object is instantiated, so they must be copyable; SA_COMPONENT supplies the
// clone. Refs held directly in a component (also inside nested records and
// arrays kept by value) are re-pointed into the copy automatically; Refs kept
// in heap containers are re-pointed by overriding VisitRefs.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineRunner.h"

namespace Engine {

class SceneObject;
class Transform;
class SceneSystem;
class RefRemapper;

template <typename... T>
struct Requires {};

class Component : public Object {
    SA_TYPE(Component, "Engine.Component", Object)

public:
    static constexpr int ExecutionOrder = 0;
    using RequiredComponents = Requires<>;
    static constexpr bool DisallowMultiple = false;

    ~Component() override;

    // The scene object this component sits on (null once detached by destruction).
    SceneObject* GetSceneObject() const noexcept { return _owner; }
    Transform* GetTransform() const noexcept;

    // Shortcuts to the owner's searches.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The owner's path, for messages: "Root/Child".
    std::string Path() const;

    // The per-type execution order (SA_COMPONENT reads ExecutionOrder).
    virtual int GetExecutionOrder() const noexcept { return ExecutionOrder; }
    // A copy made with the copy constructor; null for types that can't be copied.
    virtual Component* CloneComponent_() const { return nullptr; }
    virtual std::size_t ComponentSize_() const noexcept { return sizeof(Component); }
    // Reports Refs held where a byte scan of the component can't see them
    // (heap containers). Overrides call the base first.
    virtual void VisitRefs(RefRemapper& /*remapper*/) {}

    // Creation sequence: the tie-break of the per-frame order.
    std::uint64_t Sequence() const noexcept { return _sequence; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}

private:
    friend class SceneObject;
    friend class SceneSystem;

    SceneObject* _owner = nullptr;
    std::uint64_t _sequence = 0;
    bool _inDestruction = false;
};

class Behaviour : public Component, public IRoutineOwner {
    SA_TYPE(Behaviour, "Engine.Behaviour", Component)

public:
    ~Behaviour() override;

    bool IsEnabled() const noexcept { return _enabled; }
    // On an active object: runs Awake when it has not run, then OnEnable.
    // Under an inactive ancestor it only sets the flag. Disabling runs OnDisable.
    void SetEnabled(bool enabled);
    // Enabled, active in hierarchy, and OnEnable has run.
    bool IsActiveAndEnabled() const noexcept;
    bool HasAwoken() const noexcept { return _awoken; }
    bool HasStarted() const noexcept { return _started; }

    // Runs the first step now. On an inactive object it runs nothing, logs a
    // warning and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    std::string_view RoutineOwnerType() const override;
    std::string RoutineOwnerPath() const override;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), IRoutineOwner(other), _enabled(other._enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class SceneSystem;
    friend class SceneObject;

    bool _enabled = true;
    bool _awoken = false;
    bool _enableRan = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _listed = false;     // in the per-frame list
    std::uint64_t _enabledAtPass = 0;
};

namespace Detail {

template <typename T>
Component* CloneComponentAs(const T& original) {
    if constexpr (std::is_abstract_v<T> || !std::is_copy_constructible_v<T>) {
        return nullptr;
    } else {
        return new T(original);
    }
}

}  // namespace Detail

}  // namespace Engine

// A component class: SA_COMPONENT(Class, "Full.Name", Base, Interface...).
#define SA_COMPONENT(SaClass_, FullName, ...)                                                        \
    SA_TYPE(SaClass_, FullName, __VA_ARGS__)                                                         \
public:                                                                                              \
    int GetExecutionOrder() const noexcept override { return SaClass_::ExecutionOrder; }             \
    ::Engine::Component* CloneComponent_() const override {                                          \
        return ::Engine::Detail::CloneComponentAs<SaClass_>(*this);                                  \
    }                                                                                                \
    std::size_t ComponentSize_() const noexcept override { return sizeof(SaClass_); }                \
                                                                                                     \
private:
