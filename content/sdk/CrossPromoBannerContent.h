#pragma once
// The SDK's cross-promotion banner as an editor would hold it, to be placed
// under a canvas: a dark panel (the button), the video view on its left, the
// app's name on its right and a play icon below the name.
namespace Engine {
class Font;
class SceneObject;
}  // namespace Engine

namespace Content {

inline constexpr const char* CrossPromoBannerTemplate = "Zentiq/CrossPromoBanner";
// In canvas units, the panel's centre at its anchored position.
inline constexpr float CrossPromoBannerWidth = 600.0f;
inline constexpr float CrossPromoBannerHeight = 200.0f;
inline constexpr float CrossPromoVideoWidth = 320.0f;
inline constexpr float CrossPromoVideoHeight = 180.0f;
inline constexpr float CrossPromoVideoX = -130.0f;  // the video view's centre from the panel's
inline constexpr float CrossPromoNameWidth = 240.0f;
inline constexpr float CrossPromoNameHeight = 110.0f;

// The font belongs to the caller; none draws the name in the default font.
Engine::SceneObject* BuildCrossPromoBannerTemplate(Engine::Font* font);
void RegisterCrossPromoBannerTemplate(Engine::Font* font);

}  // namespace Content
