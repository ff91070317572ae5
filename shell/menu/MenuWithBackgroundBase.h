#pragma once
// The base of the menus drawn over the old floor (settings, credits): entering
// shows the floor and starts it, leaving hides it, and while the menu is on
// the stack the floor scrolls by _backgroundMovement units per second.
#include "engine/core/Vector.h"
#include "gameplay/floor/GroundNew.h"
#include "states/GameStateBase.h"

namespace Shell {

class MenuWithBackgroundBase : public Framework::States::GameStateMenuBase {
    SA_COMPONENT(MenuWithBackgroundBase, "Shell.MenuWithBackgroundBase", Framework::States::GameStateMenuBase)

public:
    MenuWithBackgroundBase() = default;
    MenuWithBackgroundBase(const MenuWithBackgroundBase& other) = default;

    Engine::Vector2 _backgroundMovement{-100.0f, 30.0f};
    Engine::Ref<Gameplay::Ground> _ground;

protected:
    void OnInit() override;
    void OnCleanUp() override;
    void StateUpdate() override;
};

}  // namespace Shell
