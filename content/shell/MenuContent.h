#pragma once
// The looks of the menus, as an editor would hold them: each its own overlay
// canvas scaled from 1280x720 (halfway between width and height, so both
// orientations keep one unit per pixel at the design sizes), its panels in
// the safe area. One layout for both orientations:
//   landscape  name and best on the left over the spline snake, the play
//              buttons right of centre, the row of buttons along the bottom
//   portrait   name, best, snake, play, then the row of shop, wheel, daily,
//              skins and settings buttons
// Stand-in art is drawn here at first use: flat panels, a horn icon, a
// spiral, three decor shapes and the loader spinner. The states list
// (content/settings/GameStatesList.json) names the templates.
namespace Engine {
class Font;
class SceneObject;
}  // namespace Engine

namespace Shell {
class MainMenu;
}

namespace Content {

inline constexpr const char* MainMenuTemplate = "States/MainMenu";
inline constexpr const char* SettingsMenuTemplate = "States/SettingsMenu";
inline constexpr const char* CreditsMenuTemplate = "States/CreditsMenu";
inline constexpr const char* AskEnableKraxEffectsTemplate = "States/AskEnableKraxEffects";

// The font belongs to the caller; none draws no text.
Engine::SceneObject* BuildMainMenuTemplate(Engine::Font* font);
Engine::SceneObject* BuildSettingsMenuTemplate(Engine::Font* font);
Engine::SceneObject* BuildCreditsMenuTemplate(Engine::Font* font);
Engine::SceneObject* BuildAskEnableKraxEffectsTemplate(Engine::Font* font);
void RegisterMenuTemplates(Engine::Font* font);

// The falling decor of a menu in the main menu's family: a "Decor" layer
// stretched over `parent` (drawn below what comes after it) as the menu's
// decor container, and the shared decor shapes; `root` keeps their art.
void AddMenuDecor(Shell::MainMenu* menu, Engine::SceneObject* root, Engine::SceneObject* parent);

}  // namespace Content
