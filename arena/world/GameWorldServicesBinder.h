#pragma once
// The play scene's binder for the arena: the HUD, the camera shaker and the
// montage's beat detector go into the service registry under the binder's
// layer, and the live world is made from its template and registered as
// IGameWorld once every binder of the same start-up wave has registered, so
// the world finds all of their services when it is created.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/ServiceBinderSceneContext.h"

namespace Framework::View {
class CameraShaker;
}
namespace Krax {
class KraxBeatDetector;
}

namespace Arena {

class GameWorldNew;

class GameWorldServicesBinder : public Framework::ServiceBinderSceneContext {
    SA_COMPONENT(GameWorldServicesBinder, "Arena.GameWorldServicesBinder", Framework::ServiceBinderSceneContext)

public:
    // The play screen's HUD, registered under its own class; none until the shell's HUD exists.
    Engine::Ref<Engine::Behaviour> hud;
    Engine::Ref<Framework::View::CameraShaker> cameraShaker;
    Engine::Ref<Krax::KraxBeatDetector> kraxBeatDetector;
    // The older world's template: only its object name is used, as the new world's.
    Engine::Ref<Engine::SceneObject> gameWorldTemplate;
    Engine::Ref<GameWorldNew> gameWorldTemplateNew;

protected:
    void RegisterServices() override;
};

}  // namespace Arena
