#pragma once
// What the player sees of one live snake, on the same scene object as its
// model and its body mesh builder. Every rendered frame it turns the model's
// body points into evenly spaced render points, smooths the drawn length so
// growth and shrinking never jump, culls the snake against the camera,
// animates boost, shield and name, and asks SnakeRender for the meshes.
//
// The smoothed drawn length is gameplay too: the hit test, the bots' sensors
// and the remains read SmoothedLastSnakePointIndex, so body points past the
// drawn tail never kill or block. It is therefore kept current while the
// snake is culled, so that what happens off screen does not depend on the
// camera: only point and mesh work is skipped there.
#include <memory>
#include <vector>

#include "arena/data_structures/RenderPoint.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/world/IUpdatableSnakeView.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "framework/utils/RangedValues.h"

namespace Engine {
class Text;
class SceneObject;
class Transform;
class RectTransform;
}  // namespace Engine

namespace Arena {

class ISnake;
enum class BoosterType : int;
class SnakeRender;
class SnakeViewConfig;

class SnakeView : public Engine::Behaviour, public ISnakeView, public IUpdatableSnakeView {
    SA_COMPONENT(SnakeView, "Arena.SnakeView", Engine::Behaviour, ISnakeView)

public:
    static constexpr float ACCELERATION_SCALE_CHANGE_SPEED = 40.0f;
    static constexpr int InitialRenderPoints = 10;
    // Radians per second of the travelling boost lights.
    static constexpr float BoostLightPhaseSpeed = 14.0f;
    // Rate of the boost factor's smoothing.
    static constexpr float AccelerationEffectRate = 10.0f;
    // Squared distance under which two control points count as one.
    static constexpr float DuplicatePointSqDistance = 1e-6f;
    // Render points per period of the body's brightness wave, and its shape.
    static constexpr float BrightnessWavePoints = 30.0f;
    static constexpr float BrightnessWaveAmplitude = 0.22f;
    static constexpr float BrightnessWaveCentre = 0.8f;

    SnakeView();
    SnakeView(const SnakeView& other);
    ~SnakeView() override;

    // --- settings ---
    float snakeNameFontSizeMultiplier = 5.0f;
    Framework::RangedFloat nameTextOffset{-3.0f, -6.0f};
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<SnakeRender> snakeRender;
    Engine::Ref<Engine::SpriteRenderer> shieldSprite;
    Engine::AnimationCurve shieldAlphaCurve{Engine::Keyframe(0.0f, 1.0f), Engine::Keyframe(0.8f, 1.0f),
                                            Engine::Keyframe(1.0f, 0.0f)};
    int showShieldAtPointIndex = 3;
    // Looping effects shown, as children of the snake, while the speed or the magnet booster runs.
    Engine::Ref<Engine::SceneObject> speedBoosterEffectTemplate;
    Engine::Ref<Engine::SceneObject> magnetBoosterEffectTemplate;
    float boostLightAlpha = 0.2f;
    float growSpeed = 1.0f;

    // --- ISnakeView ---
    bool IsInView() const override { return _isInView; }
    int SmoothedLastSnakePointIndex() const override;
    int NumRenderPoints() const override { return _numRenderedPoints; }
    const DataStructures::IPoint* FirstRenderPoint() const override;
    const DataStructures::IPoint* LastRenderPoint() const override;
    bool TextureGrowFromHead() const override { return false; }
    void OnSnakeSpawned() override;
    void OnSnakeDespawned() override;
    void SetSkin(RuntimeSnakeSkin* skin, ISnake* snake) override;
    void UpdateName() override;

    // --- IUpdatableSnakeView ---
    void UpdateView(float dt) override;
    // Forwarded to the body mesh builder; the world gives each new snake its snake counter.
    void SetSortingOrder(int order) override;
    // Hiding takes the label off at once; showing brings it back with the next frame on screen.
    void SetNameShown(bool shown) override;
    bool NameShown() const { return _nameShown; }
    void EnablePreviewMode() { dontCull = true; }

    float SmoothedLastSnakePointIndexExact() const { return _smoothedLastSnakePointIndex; }
    float BoostLightPhase() const { return _boostLightPhase; }
    int TotalNumRenderPoints() const { return _numRenderedPoints; }
    float AccelerationEffectFactor() const { return _accelerationEffectFactor; }
    Engine::Vector2 AccelerationScale() const { return _accelerationScale; }
    float HeadVisualRotation() const { return headVisualRotation; }
    float SnakePointsSeparation() const { return _snakePointsSeparation; }
    bool PrevInView() const { return prevInView; }
    // The live booster effects; none while their booster is off.
    Engine::SceneObject* SpeedBoosterEffect() const { return _speedBoosterEffect.Get(); }
    Engine::SceneObject* MagnetBoosterEffect() const { return _magnetBoosterEffect.Get(); }
    void SetSortingLayer(int layerId);

    // The pool; only the first TotalNumRenderPoints are this frame's. Points never move in memory.
    const std::vector<std::unique_ptr<DataStructures::RenderPoint>>& RenderPoints() const { return renderPoints; }
    DataStructures::RenderPoint* RenderPointAt(int index) const;

    // Run-time state as the component keeps it.
    float headVisualRotation = 0.0f;
    float animationCounter = 0.0f;
    bool dontCull = false;

protected:
    void Awake() override;
    void Start() override;

private:
    float SpacingTarget() const;
    float SkinParticlesSeparation() const;
    void UpdateDrawnLength(float dt);
    bool IsCulled();
    void BecameVisible();
    void RegenerateRenderPointsCurve();
    void RegenerateRenderPoints();
    void BeginRegeneration(int& n, float& f);
    bool PointInView(float x, float y) const;
    DataStructures::RenderPoint* AddRenderPoint(float px, float py, float angle, int index);
    void DestroyEndedBoosterEffect(BoosterType type, Engine::Ref<Engine::SceneObject>& effect);
    void UpdateBoosterEffect(BoosterType type, const Engine::Ref<Engine::SceneObject>& effectTemplate,
                             Engine::Ref<Engine::SceneObject>& effect);
    static void DestroyBoosterEffect(Engine::Ref<Engine::SceneObject>& effect);
    void HideShieldAndName();
    void UpdateShield(float shieldAlpha);
    void UpdateNameLabel();

    std::vector<std::unique_ptr<DataStructures::RenderPoint>> renderPoints;
    int _numRenderedPoints = 0;
    int _lastFrameNumRenderedPoints = 0;
    bool _isInView = false;
    bool prevInView = false;
    float _boostLightPhase = 0.0f;
    ISnake* _snake = nullptr;
    const SnakeViewConfig* _snakeViewConfig = nullptr;
    float _accelerationEffectFactor = 0.0f;
    Engine::Vector2 _accelerationScale{1.0f, 1.0f};
    float _snakePartSqRadius = 0.0f;
    float _snakePointsSeparation = 1.0f;
    float _snakeRadius = 0.0f;
    float _smoothedLastSnakePointIndex = 0.0f;
    float _scaleAnimationTimeOffset = 0.0f;
    float _tempPhysSizeFactor = 0.0f;
    Engine::Ref<Engine::SceneObject> _magnetBoosterEffect;
    Engine::Ref<Engine::SceneObject> _speedBoosterEffect;
    Engine::SceneObject* _shieldSceneObject = nullptr;
    Engine::Transform* _shieldTransform = nullptr;
    Engine::SceneObject* _nameTextSceneObject = nullptr;
    Engine::Transform* _nameTextTransform = nullptr;
    bool _nameShown = true;
    // Curve scratch, kept between frames.
    std::vector<float> _samplesX;
    std::vector<float> _samplesY;
    // The visible rectangle of this frame, read once per update.
    bool _hasCamera = false;
    float _viewLeft = 0.0f;
    float _viewRight = 0.0f;
    float _viewBottom = 0.0f;
    float _viewTop = 0.0f;
};

}  // namespace Arena
