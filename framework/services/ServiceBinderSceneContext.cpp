/*
 * Puts the services of a group of binders into the hub in three passes, and removes them when a
 * binder is destroyed. The first binder to wake gathers the uninitialised ones it can find; they
 * register their services, then instantiate their queued templates, then get their callbacks. Each
 * binder works under a layer number of its own and records what it registered in two parallel
 * lists, one of services and one of types, so that removal touches its own layer and not entries
 * of others.
 */
#include "framework/services/ServiceBinderSceneContext.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"

namespace Framework {

// Copies the template entries but not the registration state. The copy starts uninitialised, with
// empty lists and layer 0, and takes its own layer later; sharing the source's layer would let one
// binder's destruction remove the other's services.
ServiceBinderSceneContext::ServiceBinderSceneContext(const ServiceBinderSceneContext& other)
    : Engine::Behaviour(other), _templateEntries(other._templateEntries) {}

// A binder already handled by another's wave has nothing left to do here. The locator is marked
// ready only after the whole wave has finished, callbacks included.
void ServiceBinderSceneContext::Awake() {
    if (_initialized) return;
    InitializeOthers();
    ServiceLocator::MarkReady();
}

void ServiceBinderSceneContext::InitializeOthers() {
    std::vector<ServiceBinderSceneContext*> binders;
    Engine::FindObjectsOfType(binders, true);
    // The binder that woke may sit outside every scene's search (a template
    // instance being built): make sure it is part of its own wave.
    if (std::find(binders.begin(), binders.end(), this) == binders.end()) binders.insert(binders.begin(), this);
    // The members are fixed before any pass runs, so the three loops go over the same binders in
    // the same order.
    std::vector<ServiceBinderSceneContext*> wave;
    for (auto* b : binders) {
        if (!b->_initialized && b->IsAlive()) wave.push_back(b);
    }
    // Every binder registers before any template is instantiated. A component that wakes during
    // PostInitialize can then resolve a service from any binder of the wave, even one that comes
    // later in the list.
    for (auto* b : wave) b->Initialize();
    for (auto* b : wave) b->PostInitialize();
    for (auto* b : wave) {
        // Set before the callback, so OnServicesRegistered already sees its own binder as
        // initialised. The mark also keeps a later Awake from starting over.
        b->_initialized = true;
        b->OnServicesRegistered();
    }
}

// The layer must be taken before RegisterServices, because Register tags its entries with it and
// removal searches by it.
void ServiceBinderSceneContext::Initialize() {
    _uniqueLayer = ServiceLocator::GetUniqueBinderLayer();
    // A destruction listener rather than OnDestroy: a binder that the wave
    // initialised while inactive never wakes, yet must still unregister.
    _destroyedToken = AddDestroyedListener([this](Engine::Object&) { OnBinderDestroyed(); });
    RegisterServices();
}

// Instantiates the queued templates and registers the results in the order they were queued.
void ServiceBinderSceneContext::PostInitialize() {
    for (const TemplateEntry& entry : _templateEntries) {
        Engine::Object* original = entry.template_.Get();
        // The template was alive when it was queued but may have been destroyed since; such an
        // entry is skipped.
        if (original == nullptr) continue;
        Engine::Typed* copy = nullptr;
        Engine::SceneObject* object = nullptr;
        // A scene-object template registers the new object itself. A component template registers
        // the matching component of the copy, while name and parent are applied to the object that
        // owns it.
        if (auto* so = dynamic_cast<Engine::SceneObject*>(original)) {
            object = Engine::Instantiate(so);
            copy = object;
        } else if (auto* component = dynamic_cast<Engine::Component*>(original)) {
            Engine::Component* c = Engine::Instantiate(component);
            copy = c;
            object = c != nullptr ? c->GetSceneObject() : nullptr;
        }
        if (object != nullptr) {
            if (entry.instanceName) object->SetName(*entry.instanceName);
            if (Engine::Transform* parent = entry.parent.Get()) object->GetTransform()->SetParent(parent, true);
        }
        // If the original was of neither kind, or the copy failed, copy is null and Register turns
        // it down.
        Register(*entry.templateType, copy);
    }
}

void ServiceBinderSceneContext::OnBinderDestroyed() {
    if (!Engine::Application::IsPlaying()) return;  // teardown outside play
    UnregisterAll();
}

// The lists are extended only once the hub has accepted the service, so they hold nothing the hub
// refused, and both always grow together. Null and an absent hub give false.
bool ServiceBinderSceneContext::Register(const Engine::TypeInfo& serviceType, Engine::Typed* service) {
    if (service == nullptr) return false;
    ServicesHub* hub = ServiceLocator::Hub();
    if (hub == nullptr || !hub->RegisterService(serviceType, service, _uniqueLayer)) return false;
    _registeredServices.push_back(service);
    _registeredServicesTypes.push_back(&serviceType);
    return true;
}

// Only queues the request; the copy is made in PostInitialize. That is why it belongs in
// RegisterServices, which runs one pass earlier.
bool ServiceBinderSceneContext::AddTemplateEntry(const Engine::TypeInfo& type, Engine::Object* serviceTemplate,
                                                 Engine::Transform* parent, std::optional<std::string> instanceName) {
    if (!Engine::IsAlive(serviceTemplate)) return false;
    TemplateEntry entry;
    entry.templateType = &type;
    entry.template_ = serviceTemplate;
    entry.parent = parent;
    entry.instanceName = std::move(instanceName);
    _templateEntries.push_back(std::move(entry));
    return true;
}

// Moves the last element into the gap, so removing index 0 from a, b, c leaves c, b. Index must be
// within both lists, which have equal length.
void ServiceBinderSceneContext::RemoveAt(std::vector<Engine::Typed*>& services,
                                         std::vector<const Engine::TypeInfo*>& types, std::size_t index) {
    // Order-free removal from both parallel lists.
    services[index] = services.back();
    services.pop_back();
    types[index] = types.back();
    types.pop_back();
}

// Drops at most one local record and one hub entry of this binder's layer. The result is the hub's
// answer, so it is false when the hub is absent or holds no such entry.
bool ServiceBinderSceneContext::Unregister(const Engine::TypeInfo& serviceType) {
    for (std::size_t i = 0; i < _registeredServicesTypes.size(); ++i) {
        if (_registeredServicesTypes[i] == &serviceType) {
            RemoveAt(_registeredServices, _registeredServicesTypes, i);
            break;
        }
    }
    ServicesHub* hub = ServiceLocator::Hub();
    return hub != nullptr && hub->UnregisterService(serviceType, _uniqueLayer);
}

bool ServiceBinderSceneContext::UnregisterService(Engine::Typed* service) {
    if (service == nullptr) return false;
    const Engine::TypeInfo* type = &service->GetType();
    for (std::size_t i = 0; i < _registeredServices.size(); ++i) {
        if (_registeredServices[i] == service) {
            // The type recorded at registration wins over the runtime type, since a service may be
            // registered under an interface. A World listed under IWorld has to be removed by
            // IWorld.
            type = _registeredServicesTypes[i];
            RemoveAt(_registeredServices, _registeredServicesTypes, i);
            break;
        }
    }
    ServicesHub* hub = ServiceLocator::Hub();
    return hub != nullptr && hub->UnregisterService(*type, _uniqueLayer);
}

void ServiceBinderSceneContext::ReplaceOrRegister(Engine::Object* service) {
    // Returning here leaves an existing registration in place when the new service is null.
    if (service == nullptr) return;
    const Engine::TypeInfo& type = service->GetType();
    Unregister(type);
    Register(type, service);
}

// Makes one hub call per record, so a type registered twice is removed twice. The lists are
// cleared even when there is no hub left to tell.
void ServiceBinderSceneContext::UnregisterAll() {
    if (ServicesHub* hub = ServiceLocator::Hub()) {
        for (const Engine::TypeInfo* type : _registeredServicesTypes) hub->UnregisterService(*type, _uniqueLayer);
    }
    _registeredServices.clear();
    _registeredServicesTypes.clear();
}

void ServicesBinder::RegisterServices() {
    for (const auto& ref : services) {
        // Empty references and destroyed objects read as null and are passed over.
        if (Engine::Object* s = ref.Get()) Register(s->GetType(), s);
    }
}

void ServicesBinder::VisitRefs(Engine::RefRemapper& remapper) {
    ServiceBinderSceneContext::VisitRefs(remapper);
    remapper.Remap(services);
}

}  // namespace Framework
