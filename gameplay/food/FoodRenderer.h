#pragma once
// Draws the visible eatables with a few reusable views instead of a scene
// object per item. Every frame each visible item borrows a view from a
// FoodTemplatesPool, the view is set from the item's model, and views nobody
// borrowed are switched off. The food system calls PreRender, Render per
// visible item, PostRender.
//
// A view's item sprite draws on the "Food" layer at the item's order; its
// glow on "FoodGlow", the layer just below, so no glow ever covers an item.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "gameplay/food/FoodTemplatesPool.h"

namespace Engine {
class Sprite;
class Transform;
}  // namespace Engine

namespace Gameplay {

class EatablesConfig;
class EatTargetBase;
class FoodModel;

// One drawn eatable: item sprite (under an optional squeeze node) and glow.
class FoodView : public Engine::Behaviour {
    SA_COMPONENT(FoodView, "Gameplay.FoodView", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 0;
    static constexpr const char* ItemLayer = "Food";
    static constexpr const char* GlowLayer = "FoodGlow";
    // The glow's order below its item's.
    static constexpr int GlowOrderOffset = 10000;
    // Views sit just in front of the floor.
    static constexpr float ViewZ = -1.0f;

    FoodView() = default;
    FoodView(const FoodView&) = default;

    void Awake() override;

    void SetTexture(Engine::Sprite* sprite, const Engine::Color& color);
    void SetRenderOrder(int order);
    void UpdateState(const FoodModel& model);

    // Set by the template's builder.
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> _lightSpriteRenderer;
    Engine::Ref<Engine::Transform> _squeezeTransform;

    Engine::SpriteRenderer* ItemSprite() const { return _spriteRenderer.Get(); }
    Engine::SpriteRenderer* GlowSprite() const { return _lightSpriteRenderer.Get(); }

private:
    Engine::Transform* _spriteTransform = nullptr;
    Engine::Transform* _lightsTransform = nullptr;
    Engine::Transform* _transform = nullptr;
};

class FoodRenderer : public Engine::Behaviour {
    SA_COMPONENT(FoodRenderer, "Gameplay.FoodRenderer", Engine::Behaviour)

public:
    static constexpr int ExecutionOrder = 0;

    FoodRenderer() = default;
    FoodRenderer(const FoodRenderer& other);

    void Awake() override;

    // Keeps the config when one is given.
    void Initialize(EatablesConfig* config);
    void PreRender();
    // Only a FoodModel is drawn.
    void Render(EatTargetBase* item);
    void PostRender();
    // Every view switched off.
    void Clear();

    // Set by the builder before the renderer wakes.
    Engine::Ref<FoodView> normalFoodTemplate;
    Engine::Ref<FoodView> snakePartFoodTemplate;

    const FoodTemplatesPool<FoodView>& NormalFoodsPool() const { return _normalFoodsPool; }
    // Views handed out in the current cycle.
    int NumRendered() const { return _numRendered; }

private:
    EatablesConfig* _eatablesConfig = nullptr;
    FoodTemplatesPool<FoodView> _normalFoodsPool;
    // Set up like the normal pool; nothing draws through it.
    FoodTemplatesPool<FoodView> _snakePartsFoodsPool;
    Engine::Transform* _transform = nullptr;
    int _numRendered = 0;
};

}  // namespace Gameplay
