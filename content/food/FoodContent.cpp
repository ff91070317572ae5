/*
 * Assembles the scene objects that show food and connects them to their art. DrawnFoods loads the
 * atlas, binds its sprites to the eatables and builds one view template. CreateFoodSystem then
 * gives such a template to a renderer, and that renderer to a controller, before it wakes either
 * of them. RegisterFoodTemplates offers the same template builder by name instead.
 */
#include "content/food/FoodContent.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/EatablesConfig.h"
#include "gameplay/food/FoodRenderer.h"

namespace Content {

namespace {
constexpr Engine::LogTag kTag{"[DrawnFoods] "};
}

// Only the item sprite hangs under the squeeze node, so scaling that node deforms the food and
// leaves its glow alone. The root is returned switched on; a caller that keeps it purely as a
// template has to switch it off.
Engine::SceneObject* BuildFoodViewTemplate(Engine::Sprite* glowSprite, Engine::Material* glowMaterial) {
    auto* root = Engine::SceneObject::Create("FoodView");
    auto* view = root->AddComponent<Gameplay::FoodView>();
    auto* squeeze = Engine::SceneObject::Create("Squeeze", root->GetTransform());
    auto* sprite = Engine::SceneObject::Create("Sprite", squeeze->GetTransform());
    auto* item = sprite->AddComponent<Engine::SpriteRenderer>();
    auto* light = Engine::SceneObject::Create("Light", root->GetTransform());
    auto* glow = light->AddComponent<Engine::SpriteRenderer>();
    glow->SetSprite(glowSprite);
    glow->SetSharedMaterial(glowMaterial);
    view->_spriteRenderer = Engine::Ref<Engine::SpriteRenderer>(item);
    view->_lightSpriteRenderer = Engine::Ref<Engine::SpriteRenderer>(glow);
    view->_squeezeTransform = Engine::Ref<Engine::Transform>(squeeze->GetTransform());
    return root;
}

void RegisterFoodTemplates(Engine::Sprite* glowSprite, Engine::Material* glowMaterial) {
    // The lambda copies the two pointers, not what they point to, so both objects must still exist
    // whenever the builder runs.
    Engine::Templates::Register(FoodViewTemplate, [glowSprite, glowMaterial] {
        return BuildFoodViewTemplate(glowSprite, glowMaterial);
    });
}

FoodSystemObjects CreateFoodSystem(Engine::Transform* parent, Engine::SceneObject* viewTemplate) {
    FoodSystemObjects out;
    // Made switched off so that the renderer wakes with its templates set.
    out.root = Engine::SceneObject::Create("Foods", parent, false);
    out.renderer = out.root->AddComponent<Gameplay::FoodRenderer>();
    // A null template is accepted and leaves both template fields null. Otherwise normal food and
    // snake-part food share the same view.
    Gameplay::FoodView* view = viewTemplate != nullptr ? viewTemplate->GetComponent<Gameplay::FoodView>() : nullptr;
    out.renderer->normalFoodTemplate = Engine::Ref<Gameplay::FoodView>(view);
    out.renderer->snakePartFoodTemplate = Engine::Ref<Gameplay::FoodView>(view);
    out.controller = out.root->AddComponent<Gameplay::EatTargetsController>();
    out.controller->_foodRenderer = Engine::Ref<Gameplay::FoodRenderer>(out.renderer);
    out.root->SetActive(true);
    return out;
}

DrawnFoods::DrawnFoods(Gameplay::EatablesConfig& eatables) {
    const std::string path = Engine::Application::StreamingAssetsPath() + "/" + FoodAtlasFile;
    _atlas = Engine::SpriteAtlas::Load(path);
    Engine::Sprite* glow = nullptr;
    if (_atlas) {
        eatables.BindSprites(*_atlas);
        // Without the atlas this stays null and the eatables are left unbound, yet the material
        // and template below are still built, so ViewTemplate() has an object to return.
        glow = _atlas->GetSprite(FoodGlowSprite);
    } else {
        kTag.Error("No food atlas " + path + ": food is drawn without its sprites and glows");
    }
    _glowMaterial = std::make_unique<Engine::Material>(FoodGlowShader, "FoodGlow");
    _viewTemplate = BuildFoodViewTemplate(glow, _glowMaterial.get());
    // A template, not a drawn food: only its copies are switched on.
    _viewTemplate->SetActive(false);
}

DrawnFoods::~DrawnFoods() {
    // Destroyed here, ahead of the members, because the template's glow renderer uses the material
    // and a sprite from the atlas.
    if (_viewTemplate != nullptr) Engine::DestroyImmediate(_viewTemplate);
}

}  // namespace Content
