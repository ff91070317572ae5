/*
 * Hands the binder's scene references to the service registry, skipping an unset HUD, shaker or
 * beat detector so the rest still register.
 */
#include "arena/world/GameWorldServicesBinder.h"

#include <optional>
#include <string>

#include "arena/world/GameWorldNew.h"
#include "arena/world/IGameWorld.h"
#include "audio_montage/krax/KraxBeatDetector.h"
#include "framework/view/CameraShaker.h"

namespace Arena {

void GameWorldServicesBinder::RegisterServices() {
    // Keyed by runtime class, as the field's type is only Behaviour: a StandInHud resolves as
    // StandInHud.
    if (Engine::Behaviour* h = hud.Get()) Register(h->GetType(), h);
    if (Framework::View::CameraShaker* shaker = cameraShaker.Get()) Register<Framework::View::CameraShaker>(shaker);
    std::optional<std::string> name;
    if (const Engine::SceneObject* older = gameWorldTemplate.Get()) name = older->Name();
    // A null template leaves IGameWorld unregistered without stopping the other services.
    RegisterTemplateInstance<IGameWorld>(gameWorldTemplateNew.Get(), nullptr, std::move(name));
    if (Krax::KraxBeatDetector* beats = kraxBeatDetector.Get()) Register<Krax::KraxBeatDetector>(beats);
}

}  // namespace Arena
