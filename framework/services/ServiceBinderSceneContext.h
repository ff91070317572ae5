#pragma once
// A scene component that puts its scene's services into the registry when
// the scene loads, under a binder layer of its own, and takes exactly those
// entries out again when it is destroyed. Subclasses fill RegisterServices.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "framework/services/ServiceLocator.h"

namespace Framework {

class ServiceBinderSceneContext : public Engine::Behaviour {
    SA_TYPE(ServiceBinderSceneContext, "Framework.ServiceBinderSceneContext", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = -9999999;
    int GetExecutionOrder() const noexcept override { return ExecutionOrder; }

    class TemplateEntry {
    public:
        const Engine::TypeInfo* templateType = nullptr;
        Engine::Ref<Engine::Object> template_;  // a scene-object template or a component of one
        Engine::Ref<Engine::Transform> parent;
        std::optional<std::string> instanceName;
    };

    int UniqueLayer() const { return _uniqueLayer; }
    bool IsInitialized() const { return _initialized; }
    const std::vector<Engine::Typed*>& RegisteredServices() const { return _registeredServices; }

    // Registration, normally from RegisterServices.
    bool Register(const Engine::TypeInfo& serviceType, Engine::Typed* service);
    template <typename T>
    bool Register(T* service) {
        return Register(Engine::TypeOf<T>(), AsTyped(service));
    }
    // Checks that the service is a T first.
    template <typename T>
    bool RegisterChecked(Engine::Typed* service) {
        if (dynamic_cast<T*>(service) == nullptr) {
            throw Engine::InvalidOperationError("Provided service can't be casted to " + Engine::TypeOf<T>().Name());
        }
        return Register(Engine::TypeOf<T>(), service);
    }
    // The instance of the template is registered under T after the wave's
    // registrations. A missing or destroyed template gives false.
    template <typename T>
    bool RegisterTemplateInstance(Engine::Object* serviceTemplate, Engine::Transform* parent = nullptr,
                                  std::optional<std::string> instanceName = std::nullopt) {
        return AddTemplateEntry(Engine::TypeOf<T>(), serviceTemplate, parent, std::move(instanceName));
    }

    template <typename T>
    bool Unregister() {
        return Unregister(Engine::TypeOf<T>());
    }
    bool Unregister(const Engine::TypeInfo& serviceType);
    bool UnregisterService(Engine::Typed* service);
    template <typename T>
    bool ReplaceOrRegister(T* service) {
        Unregister<T>();
        return Register<T>(service);
    }
    void ReplaceOrRegister(Engine::Object* service);
    void UnregisterAll();

protected:
    ServiceBinderSceneContext() = default;
    ServiceBinderSceneContext(const ServiceBinderSceneContext& other);

    void Awake() override;
    virtual void RegisterServices() = 0;
    virtual void OnServicesRegistered() {}

private:
    template <typename T>
    static Engine::Typed* AsTyped(T* service) {
        if constexpr (std::is_base_of_v<Engine::Typed, T>) {
            return service;
        } else {
            return dynamic_cast<Engine::Typed*>(service);
        }
    }
    bool AddTemplateEntry(const Engine::TypeInfo& type, Engine::Object* serviceTemplate, Engine::Transform* parent,
                          std::optional<std::string> instanceName);
    // The wave: every binder not yet initialised, inactive ones included.
    void InitializeOthers();
    void Initialize();
    void PostInitialize();
    void OnBinderDestroyed();
    static void RemoveAt(std::vector<Engine::Typed*>& services, std::vector<const Engine::TypeInfo*>& types,
                         std::size_t index);

    std::vector<Engine::Typed*> _registeredServices;
    std::vector<const Engine::TypeInfo*> _registeredServicesTypes;
    std::vector<TemplateEntry> _templateEntries;
    int _uniqueLayer = 0;
    bool _initialized = false;
    std::uint32_t _destroyedToken = 0;
};

// The plain binder: registers each of its editor-set services under its own
// runtime type.
class ServicesBinder : public ServiceBinderSceneContext {
    SA_COMPONENT(ServicesBinder, "Framework.ServicesBinder", ServiceBinderSceneContext)

public:
    std::vector<Engine::Ref<Engine::Object>> services;

protected:
    void RegisterServices() override;
    void VisitRefs(Engine::RefRemapper& remapper) override;
};

}  // namespace Framework
