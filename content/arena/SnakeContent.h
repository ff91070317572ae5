#pragma once
// What an editor would hold for the drawn snakes: the pooled snake template
// (body mesh builder, view and model, in that order, with the shield sprite
// and the name label on a world canvas), the two booster effects the view
// shows while a booster runs (particle templates made here), and the art they
// share: the shield from the snake atlas and the radial boost light
// ("textures/boost_light.png") under the boost lights and the effects' sparks.
//
// Layers: the body mesh builder puts lights and bodies on "Snakes"; here the
// shields, the names and the booster effects go on "SnakeOver" with orders
// 0, 1 and 2, so each kind batches with its own kind.
#include <memory>

namespace Engine {
class Material;
class SceneObject;
class Sprite;
class Texture2D;
}  // namespace Engine

namespace Content {

inline constexpr const char* SnakeShieldSprite = "shield";
inline constexpr const char* BoostLightTextureFile = "textures/boost_light.png";
inline constexpr const char* SnakeOverLayer = "SnakeOver";
inline constexpr int SnakeShieldSortingOrder = 0;
inline constexpr int SnakeNameSortingOrder = 1;
inline constexpr int BoosterEffectSortingOrder = 2;
// World units per canvas unit of the name labels: the font size (radius x 5)
// makes letters one radius tall, and the label's one-unit rect turns the
// view's pivot (in radii) into world units below the head.
inline constexpr float SnakeNameCanvasScale = 0.2f;
// Lights and sparks add light rather than cover.
inline constexpr const char* SnakeAdditiveShader = "Mobile/Particles/Additive";

// Sparks streaming back from the head while the speed booster runs. The view
// turns the root with the head (+x forward); the sparks fly in world space,
// so they trail behind a moving snake.
Engine::SceneObject* BuildSpeedBoosterEffectTemplate(Engine::Sprite* spark, Engine::Material* additive);
// Motes drawn in from a ring towards the head while the magnet booster runs;
// simulated in the effect's own space, so the ring rides with the head.
Engine::SceneObject* BuildMagnetBoosterEffectTemplate(Engine::Sprite* mote, Engine::Material* additive);

// Root "SnakeFast" (inactive): PoolObject, SnakeRender, SnakeView, SnakeFast,
// with "Shield" (sprite, hidden until a shield runs) and "Names" (world
// canvas) -> "Name" (the label). Any argument may be none: that part is left out.
Engine::SceneObject* BuildSnakeTemplate(Engine::Sprite* shield, Engine::Material* lights,
                                        Engine::SceneObject* speedBoosterEffect,
                                        Engine::SceneObject* magnetBoosterEffect);

// The drawn snakes' art and templates for one world's life, loaded from the
// streaming folder; missing art is logged and its part left out. Going, it
// empties the templates' pools and destroys the templates.
class DrawnSnakes {
public:
    // shield: the sprite from the skins' atlas, kept by the caller; none draws no shield.
    explicit DrawnSnakes(Engine::Sprite* shield);
    // With the boost light given (tests, benches): nothing is read from the streaming folder.
    DrawnSnakes(Engine::Sprite* shield, std::unique_ptr<Engine::Texture2D> boostLight);
    ~DrawnSnakes();
    DrawnSnakes(const DrawnSnakes&) = delete;
    DrawnSnakes& operator=(const DrawnSnakes&) = delete;

    Engine::SceneObject* SnakeTemplate() const { return _snake; }
    Engine::SceneObject* SpeedBoosterTemplate() const { return _speed; }
    Engine::SceneObject* MagnetBoosterTemplate() const { return _magnet; }
    Engine::Material* LightsMaterial() const { return _lights.get(); }

private:
    void Build(Engine::Sprite* shield);

    std::unique_ptr<Engine::Texture2D> _boostLight;
    std::unique_ptr<Engine::Sprite> _spark;
    std::unique_ptr<Engine::Material> _lights;
    std::unique_ptr<Engine::Material> _additive;
    Engine::SceneObject* _speed = nullptr;
    Engine::SceneObject* _magnet = nullptr;
    Engine::SceneObject* _snake = nullptr;
};

}  // namespace Content
