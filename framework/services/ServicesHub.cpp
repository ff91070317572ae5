/*
 * Keeps a stack of services for each exact type, with the newest at the back. Registration pushes,
 * lookup reads from the back and discards entries that are dead or of the wrong type, and removal
 * searches for a binder's layer from the front. Because lookups discard entries, resolving can
 * change the registry.
 */
#include "framework/services/ServicesHub.h"

#include "engine/core/Log.h"

// For a service that is not an engine object the cast gives null, and its lifetime is then not
// tracked.
ServicesHub::ServiceDataLayer::ServiceDataLayer(Engine::Typed* s, int layer)
    : service(s), layerIndex(layer), _object(dynamic_cast<Engine::Object*>(s)) {}

Engine::Typed* ServicesHub::ServiceDataLayer::Service() const {
    // A raw pointer that is set while the reference reads empty means the object was destroyed.
    // Without a raw pointer there was no engine object to track, and the service is handed out as
    // it is.
    if (_object.RawPointer() != nullptr && !_object) return nullptr;
    return service;
}

bool ServicesHub::RegisterService(Engine::Object* service, int binderLayer) {
    if (!Engine::IsAlive(service)) {
        Engine::Log::Error("Couldn't register NULL service");
        return false;
    }
    return RegisterService(service->GetType(), service, binderLayer);
}

bool ServicesHub::RegisterService(const Engine::TypeInfo& type, Engine::Typed* service, int binderLayer) {
    auto* object = dynamic_cast<Engine::Object*>(service);
    if (service == nullptr || (object != nullptr && !object->IsAlive())) {
        Engine::Log::Error("Couldn't register NULL service");
        return false;
    }
    // An existing entry is covered, not replaced: it becomes the newest again once the one above
    // it is removed.
    if (auto* list = _services.Find(&type)) {
        Engine::Log::Warning("[ServiceLocator] Service '" + type.Name() +
                             "' already registered. New service will be push to the top.");
        list->emplace_back(service, binderLayer);
    } else {
        std::vector<ServiceDataLayer> entries;
        entries.emplace_back(service, binderLayer);
        _services.Set(&type, std::move(entries));
    }
    return true;
}

bool ServicesHub::UnregisterService(const Engine::TypeInfo& type, int binderLayer) {
    auto* list = _services.Find(&type);
    if (list == nullptr) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].layerIndex != binderLayer) continue;
        // Scanning from the front takes the oldest entry of the layer, and one call removes one
        // entry. With layers 5, 5 it takes two calls.
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        // Removing the key ends the life of the list, so nothing may use it after this line.
        if (list->empty()) _services.Remove(&type);
        return true;
    }
    return false;
}

void* ServicesHub::TopOfType(std::vector<ServiceDataLayer>& list, Caster cast) {
    while (!list.empty()) {
        // A destroyed engine object counts as a wrong-typed entry: popped.
        if (Engine::Typed* s = list.back().Service()) {
            // The caster's result is returned, not s, because a T that is an interface can lie at
            // a different address within the object.
            if (void* typed = cast(s)) return typed;
        }
        list.pop_back();
    }
    return nullptr;
}

void* ServicesHub::ResolveExact(const Engine::TypeInfo& type, Caster cast) {
    auto* list = _services.Find(&type);
    if (list == nullptr) return nullptr;
    if (list->empty()) {
        _services.Remove(&type);
        return nullptr;
    }
    return TopOfType(*list, cast);  // an emptied list stays until the next resolve
}

// The first matching key with a non-empty stack decides the result; later keys are not consulted.
void* ServicesHub::ResolveBase(const Engine::TypeInfo& type, Caster cast) {
    for (auto it = _services.begin(); it != _services.end(); ++it) {
        if (!IsSubclass(*it->first, type)) continue;
        if (it->second.empty()) {
            _services.Erase(it);  // removal while walking is allowed
            continue;
        }
        return TopOfType(it->second, cast);
    }
    return nullptr;
}

bool ServicesHub::IsSubclass(const Engine::TypeInfo& typeToCheck, const Engine::TypeInfo& baseType) {
    return Engine::IsSubclass(typeToCheck, baseType);
}

const std::vector<ServicesHub::ServiceDataLayer>* ServicesHub::Entries(const Engine::TypeInfo& type) const {
    return _services.Find(&type);
}
