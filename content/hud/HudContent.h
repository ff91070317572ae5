#pragma once
// The in-play HUD as the play scene holds it, built into the current scene:
// one overlay canvas scaled from a 1280 x 720 reference, with (bottom to top)
// the montage's text container, the on-screen controls of both sets, the
// minimap (both generations), the heading arrow at the screen's centre,
// where the camera keeps the player's head, the board (both generations) at
// the top right, the score with its combo call-outs and the level
// challenge's progress at the top centre, the pause button and the two
// toggles at the top left, the no-internet notice, and the mission overlay.
// The minimap moves with the orientation (HudLayout). Art comes from the
// "hud" and "controls" atlases (generated stand-ins); without them the
// images draw as plain tinted squares.
namespace Engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace Shell {
class GameSettings;
class Hud;
}  // namespace Shell

namespace Content {

inline constexpr const char* HudAtlasName = "hud";
inline constexpr int HudBoardRows = 10;
inline constexpr int HudSortingOrder = 10;

// Builds the HUD hidden, as it starts. settings: the game settings the
// controls and toggles read (none: resolved from the services when shown);
// worldCamera: the camera the emoji pop-ups follow the snakes with.
Shell::Hud* BuildHud(Shell::GameSettings* settings, Engine::Camera* worldCamera);

}  // namespace Content
