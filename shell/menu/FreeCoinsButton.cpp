/*
 * One flag drives the button and both badges, the timer badge taking the opposite value;
 * references that are not set are skipped.
 */
#include "shell/menu/FreeCoinsButton.h"

namespace Shell {

namespace {
void Show(Engine::SceneObject* o, bool shown) {
    if (o != nullptr && o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void FreeCoinsButton::SetActive(bool active) {
    if (Engine::Button* b = button.Get()) b->SetEnabled(active);
    Show(activeButtonBadge.Get(), active);
    Show(timerBadge.Get(), !active);
}

}  // namespace Shell
