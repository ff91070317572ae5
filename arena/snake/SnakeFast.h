#pragma once
// The live snake of the arena, for the player and every bot alike. It owns
// its body points (head first, from the shared point pool), moves the head at
// every fixed tick and shifts the body one place along the chain each time
// the head has covered one spacing; steers toward a target angle every frame;
// grows a point whenever its weight reaches the next step of the length table;
// burns weight while boosting, dropping a body point for every second's worth
// of burn; and counts a death animation down once killed. Nothing allocates in
// the ticks once the point list is made.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "arena/data_structures/AABB.h"
#include "arena/snake/ComboManager.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "engine/scene/Component.h"

namespace Arena {

class SnakeFast : public Engine::Behaviour, public ISnake {
    SA_COMPONENT(SnakeFast, "Arena.SnakeFast", Engine::Behaviour)

public:
    static constexpr int InitialSnakeRank = 10000000;
    // SpeedFactor moves this share of the way to its target every frame.
    static constexpr float SpeedFactorStep = 0.85f;
    // The player's head bend: share of the turn that bends the neck.
    static constexpr float HeadBendShare = 0.35f;
    // Far beyond any sane tick (a full boost covers about one spacing); keeps a
    // damaged tuning from shifting for ages. The excess distance is dropped.
    static constexpr int MaxShiftsPerTick = 64;
    static constexpr int BoosterStatesCount = 4;  // Magnet .. Speed; Coin has no state

    SnakeFast();
    SnakeFast(const SnakeFast& other);
    ~SnakeFast() override;

    // --- ISnake ---
    bool IsPlayer() const override { return _isPlayer; }
    void SetIsPlayer(bool value) override { _isPlayer = value; }
    void SetSnakeName(const std::string& name) override;
    const std::string& SnakeName() const override { return _snakeName; }
    int SnakeRank() const override { return _snakeRank; }
    void SetSnakeRank(int rank) override { _snakeRank = rank; }
    float WeightScore() const override { return _weightScore; }
    ISnakeView* View() const override { return _view; }
    RuntimeSnakeSkin* Skin() const override { return _skin; }
    void SetSkin(RuntimeSnakeSkin* skin) override { _skin = skin; }
    void SetSnakeConfig(SnakeConfig* config) override { _snakeConfig = config; }
    SnakeConfig* GetSnakeConfig() const override { return _snakeConfig; }
    SnakeViewConfig* GetSnakeViewConfig() const override { return _snakeViewConfig; }
    void SetSnakeViewConfig(SnakeViewConfig* config) override { _snakeViewConfig = config; }
    SnakePoint& Head() const override { return PointAt(0); }
    const DataStructures::IPoint& HeadPoint() const override;
    float HeadTargetAngle() const override { return _headTargetAngle; }
    float TotalTraveledDistance() const override { return _totalTraveledDistance; }
    Engine::SceneObject* SceneObject() const override { return GetSceneObject(); }
    Engine::Transform* Transform() const override { return GetTransform(); }
    DataStructures::AABB& BodyAabb() override { return _bodyAabb; }
    bool InView() const override;
    void SetSpatialGrid(DataStructures::SpatialGrid* grid) override;
    float Radius() const override { return _radius; }
    void SetRadius(float radius) override {
        _size = radius * 2.0f;
        _radius = radius;
    }
    float Size() const override { return _size; }
    float EatRadius() const override;
    void SetRadiusMultiplier(float value) override { _radiusMultiplier = value; }
    int NumBodyPoints() const override { return _numBodyPoints; }
    const std::vector<SnakePoint*>& Body() const override { return _bodyPoints; }
    SnakePoint& Tail() const override { return PointAt(_numBodyPoints - 1); }
    float HeadTraveledForNextSwap() const override { return _headTraveledDistanceAfterLastSwap; }
    void SetHeadTraveledForNextSwap(float distance) override { _headTraveledDistanceAfterLastSwap = distance; }
    float HeadTraveledForNextSwapFactor() const override;
    float BodySizeFactor() const override;
    float ReduceSizeFactor() const override;
    Game::Scripts::Data::BotInfo* GetBotInfo() const override { return _botInfo; }
    void SetBotInfo(Game::Scripts::Data::BotInfo* info) override { _botInfo = info; }
    bool IsDead() const override { return _isDead; }
    bool IsDeadFinally() const override { return _isDead && _deathAnimationTime <= 0.0f; }
    float DeathTimeFactor() const override;
    bool Invincible() const override { return ShieldActive(); }
    bool ShieldActive() const override { return _shieldTimer > 0.0f || _forceShieldActive; }
    float ShieldTimer() const override { return _forceShieldActive ? 1.0f : _shieldTimer; }
    float ShieldTimeNormalized() const override;
    bool IsAccelerating() const override { return _acceleration || _lastAcceleration; }
    bool IsMovingFast() const override { return IsAccelerating(); }
    float SpeedFactor() const override { return _speedFactor; }
    ComboManager& GetComboManager() override { return _comboManager; }
    void AddOnLoseParticle(LoseParticleEvent::Listener listener) override { OnLoseParticle.Add(std::move(listener)); }
    void RemoveOnLoseParticle(const LoseParticleEvent::Listener& l) override { OnLoseParticle.Remove(l); }
    void AddOnLoseWeight(LoseWeightEvent::Listener listener) override { OnLoseWeight.Add(std::move(listener)); }
    void RemoveOnLoseWeight(const LoseWeightEvent::Listener& l) override { OnLoseWeight.Remove(l); }
    void AddOnWeightChanged(WeightChangedEvent::Listener listener) override { OnWeightChanged.Add(std::move(listener)); }
    void RemoveOnWeightChanged(const WeightChangedEvent::Listener& l) override { OnWeightChanged.Remove(l); }
    void EarlyInitialize() override;
    void Initialize(float shieldTime, RuntimeSnakeSkin* skin) override;
    void Dispose() override;
    void Kill() override;
    void KillSomeone(ISnake* victim) override;
    void ResetSnake() override;
    void CalculateWeightBasedOnSize() override;
    void CalculateSizeBasedOnWeight() override;
    void SetWeight(float weight) override;
    BoosterState* GetBoosterState(BoosterType type) override;
    void ActivateBooster(BoosterType type) override;
    void AddNPoints(int numPoints) override;
    void AddTailPoint(SnakePoint* point) override;
    float Eat(const IEatTarget& food) override;
    bool CheckEatFood(const IEatTarget& food, float eatRadius) const override;
    void Accelerate() override;
    void Steering(float dir) override { _headTargetAngle = dir; }
    void SteerBy(float byAngle) override;
    void SnakeFixedUpdate(float dt, float time) override;
    void SnakeUpdate(float dt) override;

    // --- setters and getters the interface lacks ---
    void SetWeightScore(float weight) { _weightScore = weight; }
    void SetView(ISnakeView* view) { _view = view; }
    void SetHeadTargetAngle(float angle) { _headTargetAngle = angle; }
    void SetTotalTraveledDistance(float distance) { _totalTraveledDistance = distance; }
    void SetSize(float size) {
        _size = size;
        _radius = size / 2.0f;
    }
    void SetNumBodyPoints(int n) { _numBodyPoints = n; }
    void SetIsDead(bool dead) { _isDead = dead; }
    bool ForceShieldActive() const { return _forceShieldActive; }
    void SetForceShieldActive(bool value) { _forceShieldActive = value; }
    void SetSpeedFactor(float value) { _speedFactor = value; }
    SnakePoint& Neck() const { return PointAt(1); }
    DataStructures::SpatialGrid* SpatialGrid() const { return _spatialGrid; }
    float RadiusMultiplier() const { return _radiusMultiplier; }
    int NumBodyPointsWithoutDying() const { return _numBodyPoints; }
    float BodyLengthFactor() const;
    float MoveSpeed() const { return _moveSpeed; }

    // A new point on top of the tail, or none at maxSnakeLength points.
    SnakePoint* AddLastBodyPart(bool spawning);
    // The tail leaves its grid cell and goes back to the point pool.
    void DisposeLastBodyPart();
    // Editor scene view only: a line from the head toward the target angle, twice the radius long.
    void DrawGizmos() const;
    // Point i moves to point p plus (point i - point p) turned counter-clockwise by the angle.
    void RotatePointRelativePrevious(int pointIndex, int prevPoint, float angleDelta);

    LoseParticleEvent OnLoseParticle;
    LoseWeightEvent OnLoseWeight;
    WeightChangedEvent OnWeightChanged;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SnakePoint& PointAt(int index) const;
    float Spacing() const;
    void ShiftBody(float overshoot);
    void UpdateBoostRequest(float& target);
    void Steer(float dt);
    void BurnWhileBoosting(float dt);
    SnakePoint* DropPoint() const;
    void DisposeInternal(bool fromDestruction);

    std::array<BoosterState, BoosterStatesCount> _boostersStates{};
    bool _acceleration = false;
    bool _lastAcceleration = false;
    float _moveSpeed = 0.0f;
    float _headTraveledDistanceAfterLastSwap = 0.0f;
    float _spentSmallMassOnBoostAccumulator = 0.0f;
    float _spentParticleOnBoostAccumulator = 0.0f;
    float _size = 0.0f;
    float _radius = 0.0f;
    std::vector<SnakePoint*> _bodyPoints;
    bool _bodyPointsMade = false;
    float _shieldTimer = 0.0f;
    float _deathAnimationTime = 0.0f;
    std::string _snakeName;
    bool _isPlayer = false;
    int _snakeRank = 0;
    float _weightScore = 0.0f;
    ISnakeView* _view = nullptr;
    RuntimeSnakeSkin* _skin = nullptr;
    float _headTargetAngle = 0.0f;
    float _totalTraveledDistance = 0.0f;
    DataStructures::AABB _bodyAabb;
    DataStructures::SpatialGrid* _spatialGrid = nullptr;
    SnakeConfig* _snakeConfig = nullptr;
    SnakeViewConfig* _snakeViewConfig = nullptr;
    float _radiusMultiplier = 1.0f;
    int _numBodyPoints = 0;
    Game::Scripts::Data::BotInfo* _botInfo = nullptr;
    bool _isDead = false;
    bool _forceShieldActive = false;
    float _speedFactor = 0.0f;
    ComboManager _comboManager;
    bool _disposing = false;
};

}  // namespace Arena
