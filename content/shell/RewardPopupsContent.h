#pragma once
// The looks of the two reward popups, as an editor would hold them, each its
// own overlay canvas scaled from 1280x720 halfway between width and height,
// so that both fit a 680-unit wide column on either screen shape.
//   DailyRewardPopup  a panel with the title, the seven days in two rows (4 + 3),
//                     the claim button, or the time left and a close button
//   LuckyWheelPopup   the disc of eight coloured sectors with their horns,
//                     an arrow at the top, the spin and close buttons
// Sector i of the disc sits under the arrow when the disc has turned to the
// wheel's stop orientation for i (LuckyWheel::FinalOrientation with no
// offset): its direction on the disc is 90 + a * (i - 1) degrees.
namespace Engine {
class Font;
class SceneObject;
}  // namespace Engine

namespace Content {

inline constexpr const char* DailyRewardPopupTemplate = "States/DailyRewardPopup";
inline constexpr const char* LuckyWheelPopupTemplate = "States/LuckyWheelPopup";

// The font belongs to the caller; none draws no text.
Engine::SceneObject* BuildDailyRewardPopupTemplate(Engine::Font* font);
Engine::SceneObject* BuildLuckyWheelPopupTemplate(Engine::Font* font);
void RegisterRewardPopupTemplates(Engine::Font* font);

}  // namespace Content
