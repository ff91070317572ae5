/*
 * Hands the refs set on each binder to the service registry when the base class asks for them.
 */
#include "shell/ServicesBinders.h"

#include "arena/data/GameplayConstants.h"
#include "engine/scene/World.h"

namespace Shell {

void LoaderServiceBinder::RegisterServices() {
    for (const auto& ref : servicesToBind) {
        if (Engine::SettingsAsset* s = ref.Get()) Register(s->GetType(), s);
    }
}

void ServicesBinder::RegisterServices() {
    for (const auto& ref : servicesToBind) {
        if (Engine::SettingsAsset* s = ref.Get()) Register(s->GetType(), s);
    }
    for (const auto& ref : managersToBind) {
        if (Engine::Behaviour* m = ref.Get()) Register(m->GetType(), m);
    }
    // The type is named here instead of read from the object, so lookups by GameplayConstants work
    // whatever the object's run-time class.
    Register<Game::Scripts::Data::GameplayConstants>(defaultConstants.Get());
}

void ServicesBinder::VisitRefs(Engine::RefRemapper& remapper) {
    Framework::ServiceBinderSceneContext::VisitRefs(remapper);
    // Managers are scene components, so their refs go through the remapper after the base class's
    // own.
    remapper.Remap(managersToBind);
}

}  // namespace Shell
