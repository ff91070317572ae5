#pragma once
// The skins menu's look, as an editor would hold it: an overlay canvas scaled
// from 1280x720 with the title, the carousel of skin slots (each with its
// lock icon and a live preview snake drawn by the menu's snake renderer),
// the price, advert, use and hats buttons and a close button. The states
// list (content/settings/GameStatesList.json) names the template.
namespace Engine {
class Font;
class SceneObject;
}  // namespace Engine

namespace Content {

inline constexpr const char* SkinsMenuTemplate = "States/SkinsMenu2";

// The font belongs to the caller; none draws no text.
Engine::SceneObject* BuildSkinsMenuTemplate(Engine::Font* font);

}  // namespace Content
