#pragma once
// The service registry: a map from an exact type to a stack of entries, each
// a service tagged with the binder layer that registered it. It holds
// references only; whoever registers a service removes it before it goes.
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SlotOrderedMap.h"
#include "engine/core/TypeInfo.h"

class ServicesHub {
public:
    class ServiceDataLayer {
    public:
        ServiceDataLayer(Engine::Typed* service, int layerIndex);

        // The service while it can be handed out: a destroyed engine object
        // reads as none.
        Engine::Typed* Service() const;
        Engine::Typed* service;
        int layerIndex;

    private:
        Engine::Ref<Engine::Object> _object;  // set when the service is an engine object
    };

    ServicesHub() = default;

    // Under the service's own runtime type.
    bool RegisterService(Engine::Object* service, int binderLayer);
    bool RegisterService(const Engine::TypeInfo& type, Engine::Typed* service, int binderLayer);

    bool UnregisterService(const Engine::TypeInfo& type, int binderLayer);
    template <typename T>
    bool UnregisterService(int binderLayer) {
        return UnregisterService(Engine::TypeOf<T>(), binderLayer);
    }

    // The newest service registered under exactly T.
    template <typename T>
    T* Resolve() {
        return static_cast<T*>(ResolveExact(Engine::TypeOf<T>(), &CastTo<T>));
    }
    // The newest service under the first key (in the map's order) that is,
    // derives from or implements T.
    template <typename T>
    T* ResolveForBase() {
        return static_cast<T*>(ResolveBase(Engine::TypeOf<T>(), &CastTo<T>));
    }

    static bool IsSubclass(const Engine::TypeInfo& typeToCheck, const Engine::TypeInfo& baseType);

    // For tests and diagnostics.
    std::size_t KeyCount() const { return _services.Count(); }
    const std::vector<ServiceDataLayer>* Entries(const Engine::TypeInfo& type) const;

private:
    using Caster = void* (*)(Engine::Typed*);
    template <typename T>
    static void* CastTo(Engine::Typed* service) {
        return dynamic_cast<T*>(service);
    }

    void* ResolveExact(const Engine::TypeInfo& type, Caster cast);
    void* ResolveBase(const Engine::TypeInfo& type, Caster cast);
    // Pops entries until the top is a live T; null when the list runs empty.
    static void* TopOfType(std::vector<ServiceDataLayer>& list, Caster cast);

    Engine::SlotOrderedMap<const Engine::TypeInfo*, std::vector<ServiceDataLayer>> _services;
};
