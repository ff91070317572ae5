#pragma once
// The older snake model. The skins menu shows one per skin as its preview:
// the menu bends the body points, the snake turns them into evenly spaced
// render points with colours and a box, and SnakeRenderer draws them. The
// older world also runs it as a simulation: steering toward a target angle,
// speed and boost, growth from eaten food, shrinking and dropping traces while
// boosting, and death.
//
// The render point list only grows (411 made at creation) and a slot keeps
// the colours it got the first time it was used, until ResetSnake.
#include <memory>
#include <string>
#include <vector>

#include "arena/data_structures/AABB.h"
#include "arena/legacy/IFoodOld.h"
#include "arena/legacy/SnakeRenderPoint.h"
#include "arena/snake/ComboManager.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace Engine {
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace Engine
namespace Game::Scripts::Data {
class GameplayConstants;
}
namespace Shell {
class SkinDef;
}

namespace Arena {

class SnakeMesh;

class Snake : public Engine::Behaviour, public ISnake {
    SA_COMPONENT(Snake, "Arena.Snake", Engine::Behaviour)

public:
    // One shading wave every 30 render points.
    static constexpr float SHADING_PERIOD = 0.2094395f;
    static constexpr float DEATH_DELAY = 0.5f;
    static constexpr int MinLength = 7;
    static constexpr int MaxLength = 411;
    static constexpr int InitialBodyCapacity = 50;
    static constexpr int InitialRenderPoints = 411;
    static constexpr int InitialSnakeRank = 10000000;
    // Render generation: below this the distance left to the limit is nothing.
    static constexpr float MinLastStep = 0.001f;
    static constexpr float ShadeAmplitude = 0.22f;
    static constexpr float ShadeBase = 0.8f;
    // Existing render points turn this share of the way per generation; new ones fully.
    static constexpr float OldPointTurnShare = 0.3f;
    static constexpr float ScaleSmoothing = 0.2f;
    static constexpr float PhysicsLengthSmoothing = 0.2f;
    // A shortened layout (not full render size): spacing and physics length shares.
    static constexpr float ShortSpacingShare = 0.5f;
    static constexpr float ShortLengthShare = 0.1f;
    // Simulation.
    static constexpr float SteerByFactor = 0.2f;
    static constexpr float FineSteeringAngle = 0.1f;
    static constexpr float FineSteeringTime = 0.035f;
    static constexpr float SteeringExponent = 0.4f;
    static constexpr float BoostAmountStep = 0.5f;
    static constexpr float LightPhaseSpeed = 24.0f;
    static constexpr float SpeedSmoothing = 18.0f;
    static constexpr float NoBoostCountdown = 100000.0f;
    static constexpr float EatReachSqr = 600.0f;
    // Without a snake config the shield is measured against this many seconds.
    static constexpr float DefaultShieldTime = 3.0f;
    // The tail is never removed below this many points.
    static constexpr int MinPointsAfterLoss = 2;

    Snake();
    Snake(const Snake& other);
    ~Snake() override;

    // --- settings ---
    Engine::Ref<Engine::Material> snakeMaterial;
    // The name label's scene object (hidden on previews).
    Engine::Ref<Engine::SceneObject> nameText;

    // --- ISnake ---
    bool IsPlayer() const override { return _isPlayer; }
    void SetIsPlayer(bool value) override { _isPlayer = value; }
    void SetSnakeName(const std::string& name) override { _snakeName = name; }
    const std::string& SnakeName() const override { return _snakeName; }
    int SnakeRank() const override { return _snakeRank; }
    void SetSnakeRank(int rank) override { _snakeRank = rank; }
    float WeightScore() const override;
    ISnakeView* View() const override { return _view; }
    RuntimeSnakeSkin* Skin() const override { return _skin; }
    void SetSkin(RuntimeSnakeSkin* skin) override { _skin = skin; }
    void SetSnakeConfig(SnakeConfig* config) override { _snakeConfig = config; }
    SnakeConfig* GetSnakeConfig() const override { return _snakeConfig; }
    SnakeViewConfig* GetSnakeViewConfig() const override { return _snakeViewConfig; }
    void SetSnakeViewConfig(SnakeViewConfig* config) override { _snakeViewConfig = config; }
    SnakePoint& Head() const override { return PointAt(0); }
    const DataStructures::IPoint& HeadPoint() const override { return PointAt(0); }
    float HeadTargetAngle() const override { return _targetAngle; }
    float TotalTraveledDistance() const override { return _totalTraveledDistance; }
    Engine::SceneObject* SceneObject() const override { return GetSceneObject(); }
    Engine::Transform* Transform() const override { return GetTransform(); }
    DataStructures::AABB& BodyAabb() override { return _aabb; }
    bool InView() const override { return _snakeInView; }
    void SetSpatialGrid(DataStructures::SpatialGrid* grid) override { _spatialGrid = grid; }
    float Radius() const override { return _radius; }
    void SetRadius(float radius) override;
    float Size() const override { return _size; }
    float EatRadius() const override { return _eatRadius; }
    void SetRadiusMultiplier(float) override {}
    int NumBodyPoints() const override { return _numPhysParts; }
    const std::vector<SnakePoint*>& Body() const override { return _physBodyParts; }
    // The last body point (this class keeps no separate tail).
    SnakePoint& Tail() const override { return PointAt(_numPhysParts - 1); }
    float HeadTraveledForNextSwap() const override { return _headTraveledForNextSwap; }
    void SetHeadTraveledForNextSwap(float distance) override { _headTraveledForNextSwap = distance; }
    float HeadTraveledForNextSwapFactor() const override { return _headTraveledForNextSwapFactor; }
    float BodySizeFactor() const override { return _bodySizeFactor; }
    float ReduceSizeFactor() const override { return _reduceSizeFactor; }
    Game::Scripts::Data::BotInfo* GetBotInfo() const override { return _botInfo; }
    void SetBotInfo(Game::Scripts::Data::BotInfo* info) override { _botInfo = info; }
    bool IsDead() const override { return _dead; }
    // Dead and faded out (a living snake is not finally dead).
    bool IsDeadFinally() const override { return _dead && _deathTimeout <= 0.0f; }
    float DeathTimeFactor() const override { return _deathTimeout * 2.0f; }
    bool Invincible() const override { return ShieldActive(); }
    bool ShieldActive() const override { return _shieldTimer > 0.0f || ForceShieldActive; }
    float ShieldTimer() const override { return ForceShieldActive ? 1.0f : _shieldTimer; }
    float ShieldTimeNormalized() const override;
    bool IsAccelerating() const override { return _acceleration && _lastAcceleration; }
    bool IsMovingFast() const override { return _inBoostMode; }
    float SpeedFactor() const override { return _speedCoefficientFromNormalToBoost; }
    ComboManager& GetComboManager() override { return _comboManager; }
    void AddOnLoseParticle(LoseParticleEvent::Listener listener) override { OnLoseParticle.Add(std::move(listener)); }
    void RemoveOnLoseParticle(const LoseParticleEvent::Listener& l) override { OnLoseParticle.Remove(l); }
    void AddOnLoseWeight(LoseWeightEvent::Listener listener) override { OnLoseWeight.Add(std::move(listener)); }
    void RemoveOnLoseWeight(const LoseWeightEvent::Listener& l) override { OnLoseWeight.Remove(l); }
    void AddOnWeightChanged(WeightChangedEvent::Listener listener) override { OnWeightChanged.Add(std::move(listener)); }
    void RemoveOnWeightChanged(const WeightChangedEvent::Listener& l) override { OnWeightChanged.Remove(l); }
    void EarlyInitialize() override {}
    void Initialize(float shieldTime, RuntimeSnakeSkin* skin) override;
    void Dispose() override;
    void Kill() override;
    void KillSomeone(ISnake* victim) override;
    void ResetSnake() override;
    void CalculateWeightBasedOnSize() override {}
    void CalculateSizeBasedOnWeight() override {}
    void SetWeight(float) override {}
    BoosterState* GetBoosterState(BoosterType) override { return nullptr; }
    void ActivateBooster(BoosterType) override {}
    void AddNPoints(int) override {}
    void AddTailPoint(SnakePoint* point) override;
    // The older world eats through checkEatFood and the food's own eat call.
    float Eat(const IEatTarget&) override { return 0.0f; }
    bool CheckEatFood(const IEatTarget&, float) const override { return false; }
    void Accelerate() override;
    void Steering(float dir) override { _targetAngle = dir; }
    void SteerBy(float byAngle) override;
    void SnakeFixedUpdate(float dt, float time) override;
    void SnakeUpdate(float dt) override;

    // --- layout and drawing ---
    void makeWithLength(float shieldTime, int len, float posX, float posY, float angle, bool singularity,
                        bool makeFullRenderSize, float linkLengthScale);
    float CalcSnakePhysicsLength() const;
    void calcSize();
    void calcSizeSkinMenu(float scale);
    void GenerateRenderPoints();
    void addRenderPoint(float px, float py, float angle);
    void setPartSkin(SnakeRenderPoint& renderPoint, int index);
    int numRenderPoints() const { return _numRenderPoints; }
    const SnakeRenderPoint& renderHead() const { return _renderPoints.front(); }
    const SnakeRenderPoint& tailRender() const;
    void startRender() { _numRenderPoints = 0; }
    void clearRenderPoints();
    std::vector<SnakeRenderPoint>& getRenderPoints() { return _renderPoints; }
    const std::vector<SnakeRenderPoint>& RenderPoints() const { return _renderPoints; }
    void RefreshNameLabelPosition(float x, float y);
    const Shell::SkinDef* SkinDefinition() const;
    SnakeMesh* GetSnakeMesh() const { return _snakeMesh.get(); }
    Engine::MeshRenderer* MeshRendererComponent() const { return _meshRenderer.Get(); }
    void SetInView(bool value) { _snakeInView = value; }
    float PhysicsLength() const { return _physicsLength; }
    void SetPhysicsLength(float length) { _physicsLength = length; }
    // Tuning other than the registered constants (tests, tools); kept by reference.
    void UseConstants(const Game::Scripts::Data::GameplayConstants& constants) { _gameplayConstants = &constants; }
    const DataStructures::AABB& InitialAabb() const { return initialAABB; }

    // --- the older world's food calls ---
    void addFoodValue(float value);
    float foodValue() const { return _foodValue; }
    void SetFoodValue(float value) { _foodValue = value; }
    bool checkEatFood(const IFoodOld& food) const;
    SnakePoint* addBodyPart();
    SnakePoint& tailPhys() const { return PointAt(_numPhysParts - 1); }
    float BodyLengthFactor() const { return static_cast<float>(_numPhysParts) / static_cast<float>(MaxLength); }
    static float GetPhysSizeCoeff(int n) { return static_cast<float>(n) / static_cast<float>(MaxLength); }
    float LastHeadTraveledDistance() const;
    static float getAngleToPart(float fromX, float fromY, float toX, float toY);
    float MoveSpeed() const { return _moveSpeed; }
    float TargetAngle() const { return _targetAngle; }
    float ShieldTimeLeft() const { return _shieldTimer; }
    float NeedTravelForPartLose() const { return _needTravelForPartLose; }
    float NeedTravelForAddTrace() const { return _needTravelForAddTrace; }
    float HeadTraveledDistanceAfterLastSwap() const { return _headTraveledDistanceAfterLastSwap; }
    void SetHeadTraveledDistanceAfterLastSwap(float d) { _headTraveledDistanceAfterLastSwap = d; }
    const Game::Scripts::Data::GameplayConstants& Constants() const { return *_gameplayConstants; }
    // Editor scene view only: the box, each render point's circle, each body point.
    void DrawGizmos() const;

    // Raised with the last render point when a boosting snake drops a trace.
    Engine::Event<const SnakeRenderPoint&> onSnakeLosePart;
    LoseParticleEvent OnLoseParticle;
    LoseWeightEvent OnLoseWeight;
    WeightChangedEvent OnWeightChanged;

    float lightPhase = 0.0f;
    float headVisualRotation = 0.0f;
    float growSpeed = 0.01f;
    float partImageSize = 1.0f;
    bool ForceShieldActive = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SnakePoint& PointAt(int index) const;
    void ApplyMaterial();
    void RemoveTail();
    void Steer(float dt);
    void FollowHead(float dt, bool shifted);

    const Game::Scripts::Data::GameplayConstants* _gameplayConstants = nullptr;
    std::unique_ptr<Game::Scripts::Data::GameplayConstants> _ownConstants;
    bool _snakeInView = false;
    float _size = 0.0f;
    float _radiusSqr = 0.0f;
    float _radius = 0.0f;
    float _lastScale = 1.0f;
    std::vector<SnakePoint*> _physBodyParts;
    int _numPhysParts = 0;
    std::vector<SnakeRenderPoint> _renderPoints;
    int _numRenderPoints = 0;
    int _prevRenderPoints = 0;
    float _moveSpeed = 0.0f;
    float _targetAngle = 0.0f;
    float _totalTraveledDistance = 0.0f;
    float _needTravelForPartLose = 0.0f;
    float _needTravelForAddTrace = 0.0f;
    float _headTraveledDistanceAfterLastSwap = 0.0f;
    float _shieldTimer = 0.0f;
    float _speedCoefficientFromNormalToBoost = 0.0f;
    bool _inBoostMode = false;
    bool _acceleration = false;
    bool _lastAcceleration = false;
    RuntimeSnakeSkin* _skin = nullptr;
    float _foodValue = 0.0f;
    float _physicsLength = 0.0f;
    float _deathTimeout = 0.0f;
    bool _dead = false;
    float _t = 0.0f;
    DataStructures::AABB _aabb;
    DataStructures::AABB initialAABB;
    std::unique_ptr<SnakeMesh> _snakeMesh;
    Engine::Ref<Engine::MeshRenderer> _meshRenderer;
    Engine::Ref<Engine::MeshFilter> _meshFilter;
    bool _isPlayer = false;
    std::string _snakeName;
    int _snakeRank = 0;
    // Stored for the interface only; this class never sets them itself.
    DataStructures::SpatialGrid* _spatialGrid = nullptr;
    SnakeConfig* _snakeConfig = nullptr;
    SnakeViewConfig* _snakeViewConfig = nullptr;
    ISnakeView* _view = nullptr;
    Game::Scripts::Data::BotInfo* _botInfo = nullptr;
    float _headTraveledForNextSwap = 0.0f;
    float _headTraveledForNextSwapFactor = 0.0f;
    float _bodySizeFactor = 0.0f;
    float _reduceSizeFactor = 0.0f;
    float _eatRadius = 0.0f;
    bool _warnedInterval = false;
    ComboManager _comboManager;
};

}  // namespace Arena
