#pragma once
// The looks of the challenge screens and widgets, as an editor would hold
// them (overlays scaled from 1280x720, halfway between width and height so
// both screen shapes keep the panels whole):
//   LevelUpPopup         the level, its goal, the reward and the claim button
//   SkinWardrobeMenu     the title, a skin preview, a grid of hat cells and a close button
//   NewHatUnlockedPopup  the new hat on the worn skin, its goal, "Use" and "OK"
// and, for the screens that place them, the HUD's challenge widget with the
// mission-passed overlay, and the main menu's challenges panel. The states
// list (content/settings/GameStatesList.json) names the three templates.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

namespace Engine {
class Font;
class Material;
class SceneObject;
}  // namespace Engine

namespace Shell {
class ChallengesPanel;
class HudChallengeProgress;
class MissionPassedText;
}  // namespace Shell

namespace Content {

inline constexpr const char* LevelUpPopupTemplate = "States/LevelUpPopup";
inline constexpr const char* SkinWardrobeMenuTemplate = "States/SkinWardrobeMenu";
inline constexpr const char* NewHatUnlockedPopupTemplate = "States/NewHatUnlockedPopup";

// The six looks of a wardrobe cell, one state per trigger of the same name.
Engine::AnimatorControllerPtr WardrobeCellController();

// Colours a wardrobe cell after its animator's state: frame, lock and texts.
class WardrobeCellLook : public Engine::Behaviour {
    SA_COMPONENT(WardrobeCellLook, "Content.WardrobeCellLook", Engine::Behaviour)

public:
    WardrobeCellLook() = default;
    WardrobeCellLook(const WardrobeCellLook& other) = default;

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::SceneObject> frame;
    Engine::Ref<Engine::SceneObject> lockIcon;
    Engine::Ref<Engine::SceneObject> hatImage;
    Engine::Ref<Engine::SceneObject> description;
    Engine::Ref<Engine::SceneObject> progress;

protected:
    void LateUpdate() override;
};

// Keeps the snake previews' shared body material alive with its object.
class PreviewMaterialHolder : public Engine::Behaviour {
    SA_COMPONENT(PreviewMaterialHolder, "Content.PreviewMaterialHolder", Engine::Behaviour)

public:
    PreviewMaterialHolder() = default;
    PreviewMaterialHolder(const PreviewMaterialHolder&) = default;
    std::shared_ptr<Engine::Material> material;
};

// The font belongs to the caller; none draws no text.
Engine::SceneObject* BuildLevelUpPopupTemplate(Engine::Font* font);
Engine::SceneObject* BuildSkinWardrobeMenuTemplate(Engine::Font* font);
Engine::SceneObject* BuildNewHatUnlockedPopupTemplate(Engine::Font* font);

struct ChallengeHudWidgets {
    Shell::HudChallengeProgress* progress = nullptr;
    Shell::MissionPassedText* missionPassed = nullptr;
};
// Under the HUD's challenges container: the progress widget at the top of
// it, the mission-passed overlay centred on the screen (hidden until a goal
// completes). Both find the managers and the world through the registry.
ChallengeHudWidgets BuildChallengeHudWidgets(Engine::SceneObject* container, Engine::Font* font);

// The main menu's challenges panel under `parent` (420 x 150 units).
Shell::ChallengesPanel* BuildChallengesPanel(Engine::SceneObject* parent, Engine::Font* font);

void RegisterChallengeScreenTemplates(Engine::Font* font);

}  // namespace Content
