#pragma once
// The HUD's controls as the arena mode shows them, on an overlay canvas that
// scales from a 1280 x 720 reference: the on-screen scheme (a floating stick
// in the left 60 % of the screen, radius 70, and a 160-unit boost button at
// the lower right) and the Free mode's screen-centre stick over the whole
// screen. The control mode picks one. The ring, the knob and the button draw
// with the controls' atlas, or as plain tinted discs when it is missing.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "gameplay/controls/ControlsSettings.h"
#include "gameplay/controls/InputControls.h"

namespace Gameplay {

struct ArenaControls {
    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<MobileInputControls> mobile;
    Engine::Ref<DesktopMoveControls> desktop;
    // Owns the sprites the images draw; outlives them (destroy root first).
    std::shared_ptr<Engine::SpriteAtlas> atlas;

    // Adds an event system when there is none.
    static ArenaControls Build(IControlsSettings& settings);
};

}  // namespace Gameplay
