#pragma once
// The HUD's emoji templates as an editor would hold them: the popup (pop
// animation on the root, the picture under "Content") and the picker's button
// (picture, button and the hotkey label under "Hotkey").
namespace Engine {
class Font;
class SceneObject;
}  // namespace Engine

namespace Content {

inline constexpr const char* EmojiPopupTemplate = "Hud/EmojiPopup";
inline constexpr const char* EmojiButtonTemplate = "Hud/EmojiButton";
// Canvas units of the popup's picture and of a button.
inline constexpr float EmojiPopupSize = 64.0f;
inline constexpr float EmojiButtonSize = 56.0f;

Engine::SceneObject* BuildEmojiPopupTemplate();
// font may be none (the label then draws nothing).
Engine::SceneObject* BuildEmojiButtonTemplate(Engine::Font* font);
void RegisterEmojiTemplates(Engine::Font* font);

}  // namespace Content
