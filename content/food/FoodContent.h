#pragma once
// What an editor would hold for the food: the food view template (item sprite
// under a squeeze node, and an additive glow), the food system's scene object
// (renderer with its view templates, and the controller that drives it), and
// the names of the stand-in art that tools/assetgen writes into one atlas
// ("atlases/food.json": food_0 .. food_5, remains, trace, food_glow, and the
// emoji faces emoji_0 .. emoji_7).
#include <memory>
#include <string>

namespace Engine {
class Material;
class SceneObject;
class Sprite;
class SpriteAtlas;
class Transform;
}  // namespace Engine
namespace Gameplay {
class EatTargetsController;
class EatablesConfig;
class FoodRenderer;
}  // namespace Gameplay

namespace Content {

inline constexpr const char* FoodAtlasFile = "atlases/food.json";
inline constexpr const char* FoodGlowSprite = "food_glow";
inline constexpr const char* FoodViewTemplate = "Food/FoodView";
// Glows add light rather than cover.
inline constexpr const char* FoodGlowShader = "Mobile/Particles/Additive";

// Root "FoodView" (FoodView) with "Squeeze" -> "Sprite" (item) and "Light" (glow).
// The glow sprite and material belong to the caller and must outlive the template.
Engine::SceneObject* BuildFoodViewTemplate(Engine::Sprite* glowSprite, Engine::Material* glowMaterial);
// Registers the builder under FoodViewTemplate.
void RegisterFoodTemplates(Engine::Sprite* glowSprite, Engine::Material* glowMaterial);

struct FoodSystemObjects {
    Engine::SceneObject* root = nullptr;
    Gameplay::EatTargetsController* controller = nullptr;
    Gameplay::FoodRenderer* renderer = nullptr;
};
// "Foods" under parent: the renderer (both view pools from viewTemplate,
// parented to it) and the controller with the renderer set, both awake.
FoodSystemObjects CreateFoodSystem(Engine::Transform* parent, Engine::SceneObject* viewTemplate);

// The drawn food's art and view template for one world's life: the food atlas
// from the streaming folder, bound to the eatables' variants, the glow's
// additive material and a switched-off view template. A missing atlas is
// logged: the food then goes undrawn. Going, it destroys the template.
class DrawnFoods {
public:
    // Binds the atlas's sprites to `eatables`, which must outlive this.
    explicit DrawnFoods(Gameplay::EatablesConfig& eatables);
    ~DrawnFoods();
    DrawnFoods(const DrawnFoods&) = delete;
    DrawnFoods& operator=(const DrawnFoods&) = delete;

    Engine::SceneObject* ViewTemplate() const { return _viewTemplate; }

private:
    std::unique_ptr<Engine::SpriteAtlas> _atlas;
    std::unique_ptr<Engine::Material> _glowMaterial;
    Engine::SceneObject* _viewTemplate = nullptr;
};

}  // namespace Content
