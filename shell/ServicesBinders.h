#pragma once
// The shell's two scene binders: the loader's (settings assets only) and the
// game's (settings assets, scene managers, then the gameplay constants under
// their own type). Entries register under their own run-time class in array
// order; a null entry is skipped by the registry.
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "framework/services/ServiceBinderSceneContext.h"

namespace Game::Scripts::Data {
class GameplayConstants;
}

namespace Shell {

class LoaderServiceBinder : public Framework::ServiceBinderSceneContext {
    SA_COMPONENT(LoaderServiceBinder, "Shell.LoaderServiceBinder", Framework::ServiceBinderSceneContext)

public:
    LoaderServiceBinder() = default;
    LoaderServiceBinder(const LoaderServiceBinder& other)
        : Framework::ServiceBinderSceneContext(other), servicesToBind(other.servicesToBind) {}

    std::vector<Engine::Ref<Engine::SettingsAsset>> servicesToBind;

protected:
    void RegisterServices() override;
};

class ServicesBinder : public Framework::ServiceBinderSceneContext {
    SA_COMPONENT(ServicesBinder, "Shell.ServicesBinder", Framework::ServiceBinderSceneContext)

public:
    ServicesBinder() = default;
    ServicesBinder(const ServicesBinder& other)
        : Framework::ServiceBinderSceneContext(other),
          servicesToBind(other.servicesToBind),
          managersToBind(other.managersToBind),
          defaultConstants(other.defaultConstants) {}

    std::vector<Engine::Ref<Engine::SettingsAsset>> servicesToBind;
    std::vector<Engine::Ref<Engine::Behaviour>> managersToBind;
    Engine::Ref<Game::Scripts::Data::GameplayConstants> defaultConstants;

protected:
    void RegisterServices() override;
    void VisitRefs(Engine::RefRemapper& remapper) override;
};

}  // namespace Shell
