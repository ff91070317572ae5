#pragma once
// The SDK's five-star rating dialog as an editor would hold it: its own
// overlay canvas scaled from 1280x720, a dim layer, a panel with the title,
// five star buttons in a row, the confirm button ("Rate", tinted grey while
// disabled) and a close button at the panel's corner.
namespace Engine {
class Font;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace Content {

inline constexpr const char* RateUsStarDialogTemplate = "Zentiq/RateUsStarDialog";
// On the 1280x720 reference canvas.
inline constexpr float RateUsPanelWidth = 640.0f;
inline constexpr float RateUsPanelHeight = 400.0f;
inline constexpr float RateUsConfirmWidth = 240.0f;
inline constexpr float RateUsConfirmHeight = 80.0f;
inline constexpr float RateUsConfirmY = -120.0f;  // from the panel's centre

// The sprites and the font belong to the caller; any may be none (a star
// then shows as a plain square, the texts draw nothing).
Engine::SceneObject* BuildRateUsStarDialogTemplate(Engine::Sprite* activeStar, Engine::Sprite* disabledStar,
                                                   Engine::Font* font);
void RegisterRateUsTemplates(Engine::Sprite* activeStar, Engine::Sprite* disabledStar, Engine::Font* font);

}  // namespace Content
