#pragma once
// Draws older-model snakes (the skins menu's preview): as a mesh through the
// snake's SnakeMesh, or as one sprite per render point with eyes on the head;
// plus the leader's crown, boost lights and the shield from pools of sprite
// objects. Every frame: PreRender (recycles every sprite), one render call
// per snake, postRender; Clear when the menu closes.
#include <vector>

#include "arena/legacy/SnakeMesh.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine
namespace Framework::View {
class CameraEx;
}

namespace Arena {

class Snake;

class SnakeRenderer : public Engine::Behaviour {
    SA_COMPONENT(SnakeRenderer, "Arena.SnakeRenderer", Engine::Behaviour)

public:
    static constexpr Engine::Color SilhouetteColor = SnakeMesh::SilhouetteColor;
    static constexpr int PlayerPartsOrder = 5;
    static constexpr int PlayerEyesOrder = 6;
    static constexpr int OthersPartsOrder = 10;
    static constexpr int OthersEyesOrder = 11;
    static constexpr int ShieldPoint = 8;
    static constexpr float FullShieldTime = 3.0f;
    static constexpr float LightExtraSize = 25.0f;
    static constexpr float PartDepthStep = 0.01f;
    static constexpr float PartDepthOffset = -5.0f;
    static constexpr float CrownWidthShare = 0.75f;
    static constexpr float MinBoostFactor = SnakeRender::LightsMinSpeedFactor;

    struct PoolItem {
        Engine::Transform* transform = nullptr;
        Engine::SceneObject* object = nullptr;
        Engine::SpriteRenderer* sprite = nullptr;
    };

    SnakeRenderer() = default;
    SnakeRenderer(const SnakeRenderer& other);

    // --- settings ---
    Engine::AnimationCurve shieldAlphaCurve{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(1.0f, 1.0f)};
    // Sprite objects; none: a plain sprite object with the matching sprite below.
    Engine::Ref<Engine::SceneObject> lightTemplate;
    Engine::Ref<Engine::SceneObject> snakePartTemplate;
    Engine::Ref<Engine::SceneObject> eyesTemplate;
    Engine::Ref<Engine::SceneObject> shieldTemplate;
    // The crown's sprite object (a child of the renderer, hidden until a leader is drawn).
    Engine::Ref<Engine::SceneObject> crownSprite;
    bool drawSilhouette = false;

    void PreRender();
    void Clear();
    void postRender() {}
    void RenderCrown(Snake& snake);
    void RenderAsMesh(Snake& snake, Framework::View::CameraEx* camera, bool isPlayer);
    void RenderAsSimple(Snake& snake, Framework::View::CameraEx* camera, bool isPlayer);

    const std::vector<PoolItem>& UsedLights() const { return _usedLights; }
    const std::vector<PoolItem>& UsedParts() const { return _usedParts; }
    const std::vector<PoolItem>& UsedEyes() const { return _usedEyes; }
    const std::vector<PoolItem>& UsedShields() const { return _usedShields; }
    const SnakeMesh::InputData& Input() const { return _input; }

protected:
    void Awake() override;

private:
    enum class Kind { Light, Part, Eyes, Shield };
    PoolItem& Get(Kind kind);
    void Recycle(std::vector<PoolItem>& used, std::vector<PoolItem>& free);
    bool BoxVisible(Snake& snake, Framework::View::CameraEx* camera) const;
    void AddLight(Snake& snake, int index, Engine::Color color, float alpha);
    // A body point in the world and a body length as a size under this
    // renderer: the snake's transform carries its body units (an arena snake
    // stands unscaled, a menu preview takes its slot's canvas scale, as its
    // mesh does).
    static Engine::Vector3 BodyPoint(const Snake& snake, Engine::Vector2 pos, float z);
    float BodyScale(const Snake& snake) const;
    static void SetSize(PoolItem& item, float width, float height);
    static void SetHeight(PoolItem& item, float height);

    std::vector<PoolItem> _usedLights, _usedParts, _usedEyes, _usedShields;
    std::vector<PoolItem> _freeLights, _freeParts, _freeEyes, _freeShields;
    int _layer = 0;
    SnakeMesh::InputData _input;
};

}  // namespace Arena
