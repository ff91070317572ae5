/*
 * Both ways out, the Escape key and a close click, run through OnCloseClick, which asks the
 * registered IMenuScreens for the settings menu and logs a warning when there is none.
 */
#include "shell/menu/CreditsMenu.h"

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "framework/services/ServiceLocator.h"
#include "shell/menu/ButtonsCallbacks.h"

namespace Shell {

void CreditsMenu::OnInit() {
    if (Engine::RectTransform* list = items.Get()) {
        Engine::Vector3 p = list->Position();
        // Only y is cleared; x and z keep the values the list already had.
        p.y = 0.0f;
        list->SetPosition(p);
    }
}

void CreditsMenu::StateUpdateInput() {
    const Engine::Keyboard* keyboard = Engine::Keyboard::current();
    if (keyboard != nullptr && (*keyboard)[Engine::Key::Escape].wasPressedThisFrame()) OnCloseClick();
}

void CreditsMenu::OnCloseClick() {
    if (IMenuScreens* screens = ::ServiceLocator::ResolveAny<IMenuScreens>()) {
        screens->ShowSettings();
    } else {
        Engine::LogTag{"[CreditsMenu] "}.Warning("no menu screens registered; the settings menu is not shown");
    }
}

}  // namespace Shell
