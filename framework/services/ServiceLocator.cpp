/*
 * Sets up and tears down the static state behind the service lookup. The reset stage drops the
 * hub, the ready flag and the layer counter; the registry stage then creates a new hub and
 * instantiates the project's binder template, if there is one.
 */
#include "framework/services/ServiceLocator.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/runtime/Runtime.h"

void ServiceLocator::InitStatic() {
    _servicesHub.reset();
    _ready = false;
    _uniqueBinderLayer = 0;
}

void ServiceLocator::LoadGlobalServicesBinder() {
    // The hub must exist before the template is instantiated, because a binder waking there
    // registers into it at once.
    _servicesHub = std::make_unique<ServicesHub>();
    const Engine::SceneObject* project = Engine::Templates::Get("ProjectServicesBinder");
    if (project == nullptr) return;
    Engine::SceneObject* instance = Engine::Instantiate(project);
    // Project-wide services must outlive replacing scene loads, or the first
    // one would unregister them with the binder.
    if (instance != nullptr) Engine::SceneManager::SurviveSceneLoads(instance);
}

void ServiceLocator::RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "ServiceLocator.InitStatic", &InitStatic);
    runtime.Startup().Add(Engine::StartupStage::Registry, "ServiceLocator.LoadGlobalServicesBinder",
                          &LoadGlobalServicesBinder);
}

void ServiceLocator::ReviveComponent(Engine::Typed* service) {
    auto* behaviour = dynamic_cast<Engine::Behaviour*>(service);
    if (behaviour == nullptr || !behaviour->IsEnabled() || behaviour->IsActiveAndEnabled()) return;
    const Engine::SceneObject* owner = behaviour->GetSceneObject();
    if (owner == nullptr || !owner->ActiveSelf()) return;
    // Switching off first makes the second call a real change; setting an already enabled
    // behaviour to enabled might do nothing.
    behaviour->SetEnabled(false);
    behaviour->SetEnabled(true);
}
