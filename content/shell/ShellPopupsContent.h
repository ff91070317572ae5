#pragma once
// The looks of the shell's popups, as an editor would hold them: each its own
// overlay canvas scaled from 1280x720 with a dim layer over the screen.
//   NotificationPopup          a panel with the message, a turning loader and an OK button
//   PreloadingAdsPopup         a dark blocking overlay with a turning loader
//   RewardedConfirmationPopup  a panel with the question, "Watch" and a close button
//   ShopPopup                  a panel with the horns help, the free-horns button
//                              (its "+N" or its cool-down) and a close button
// The states list (content/settings/GameStatesList.json) names the templates.
// RegisterShellPopupTemplates also registers the reward popups
// (content/shell/RewardPopupsContent.h).
namespace Engine {
class Font;
class SceneObject;
}  // namespace Engine

namespace Content {

inline constexpr const char* NotificationPopupTemplate = "States/NotificationPopup";
inline constexpr const char* PreloadingAdsPopupTemplate = "States/PreloadingAdsPopup";
inline constexpr const char* RewardedConfirmationPopupTemplate = "States/RewardedConfirmationPopup";
inline constexpr const char* ShopPopupTemplate = "States/ShopPopup";

// The font belongs to the caller; none draws no text.
Engine::SceneObject* BuildNotificationPopupTemplate(Engine::Font* font);
Engine::SceneObject* BuildPreloadingAdsPopupTemplate();
Engine::SceneObject* BuildRewardedConfirmationPopupTemplate(Engine::Font* font);
Engine::SceneObject* BuildShopPopupTemplate(Engine::Font* font);
void RegisterShellPopupTemplates(Engine::Font* font);

}  // namespace Content
