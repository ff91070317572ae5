#pragma once
// The credits screen: a list over the scrolling floor, put back at the top
// each time it opens; closing (or Escape) returns to the settings menu.
#include "engine/scene/RectTransform.h"
#include "shell/menu/MenuWithBackgroundBase.h"

namespace Shell {

class CreditsMenu : public MenuWithBackgroundBase {
    SA_COMPONENT(CreditsMenu, "Shell.CreditsMenu", MenuWithBackgroundBase)

public:
    CreditsMenu() = default;
    CreditsMenu(const CreditsMenu& other) = default;

    void OnCloseClick();

    Engine::Ref<Engine::RectTransform> items;

protected:
    // Only the list: the floor is shown by the settings menu below.
    void OnInit() override;
    void StateUpdateInput() override;
};

}  // namespace Shell
