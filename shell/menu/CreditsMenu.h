#pragma once
// The credits screen: a list over the scrolling floor, put back at the top
// each time it opens; closing (or Escape) returns to the settings menu.
#include <memory>

#include "engine/scene/RectTransform.h"
#include "shell/ShellState.h"
#include "shell/menu/MenuWithBackgroundBase.h"

namespace Shell {

class CreditsMenu;

struct CreditsMenuData : ShellStateData<CreditsMenu> {};

class CreditsMenu : public MenuWithBackgroundBase, public ShellStateMembers<CreditsMenu, CreditsMenuData> {
    SA_COMPONENT(CreditsMenu, "Shell.CreditsMenu", MenuWithBackgroundBase)

public:
    using StateInputData = CreditsMenuData;
    // The typed input data (the base keeps the same record untyped).
    using ShellStateMembers<CreditsMenu, CreditsMenuData>::InputData;

    CreditsMenu() = default;
    CreditsMenu(const CreditsMenu& other) = default;

    static std::shared_ptr<StateInputData> BuildStateData() { return std::make_shared<StateInputData>(); }

    void OnCloseClick();

    Engine::Ref<Engine::RectTransform> items;

protected:
    // Only the list: the floor is shown by the settings menu below.
    void OnInit() override;
    void StateUpdateInput() override;
};

}  // namespace Shell
