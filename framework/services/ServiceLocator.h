#pragma once
// The process-wide directory through which components and settings assets
// find the running game's services by type. Binders register and remove
// services (ServiceBinderSceneContext); everything else only resolves.
#include <memory>
#include <type_traits>

#include "engine/core/TypeInfo.h"
#include "framework/services/ServicesHub.h"

namespace Engine {
class Runtime;
class Behaviour;
}

class ServiceLocator {
    SA_STATIC_TYPE(ServiceLocator, "ServiceLocator")

public:
    // The newest service registered under exactly T; none before the
    // registry exists. Never waits for Ready.
    template <typename T>
    static T* Resolve() {
        if (_servicesHub == nullptr) return nullptr;
        T* r = _servicesHub->Resolve<T>();
        Revive(r);
        return r;
    }
    template <typename T>
    static T* ResolveForBase() {
        if (_servicesHub == nullptr) return nullptr;
        T* r = _servicesHub->ResolveForBase<T>();
        Revive(r);
        return r;
    }
    // A service registered under exactly T, else one whose own type derives
    // from T (ResolveForBase never matches a service registered under T itself).
    template <typename T>
    static T* ResolveAny() {
        if (T* r = Resolve<T>()) return r;
        return ResolveForBase<T>();
    }

    static bool Ready() { return _ready; }
    static int GetUniqueBinderLayer() { return ++_uniqueBinderLayer; }

    // Start-up hooks: the earliest stage and the before-first-scene stage.
    static void InitStatic();
    static void LoadGlobalServicesBinder();
    static void RegisterStartupHooks(Engine::Runtime& runtime);

    // The registry, absent until LoadGlobalServicesBinder; binders use it.
    static ServicesHub* Hub() { return _servicesHub.get(); }

    // Set by the first binder wave.
    static void MarkReady() { _ready = true; }

private:
    template <typename T>
    static void Revive(T* service) {
        if constexpr (std::is_base_of_v<Engine::Typed, T>) {
            ReviveComponent(service);
        } else {
            ReviveComponent(dynamic_cast<Engine::Typed*>(service));
        }
    }
    // A behaviour switched on, on an object switched on, that the engine does
    // not count as active and enabled is switched off and on again.
    static void ReviveComponent(Engine::Typed* service);

    static inline std::unique_ptr<ServicesHub> _servicesHub;
    static inline bool _ready = false;
    static inline int _uniqueBinderLayer = 0;
};
