/*
 * Stands in for the world around a game mode, so that a test can set what the code under test
 * reads and inspect what it asked for. Queries mostly return public fields or fixed neutral
 * values, and many commands do nothing, so state changes chiefly when the test writes it. The
 * world owns its food controller, scores and player snake and hands out pointers to them, which
 * stay valid only as long as the world does. Player creation and food requests are the calls that
 * leave records behind; nothing is simulated between them.
 */
#pragma once
// Test doubles for the game mode's neighbours: a snake with a settable body,
// its view, a food system that records what is queued, and a world that hands
// them out and records the player snake it is asked to create.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/data_structures/AABB.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeInterfaces.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/IGameWorld.h"
#include "arena/world/IScores.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena::Testing {

// A view that always reports itself visible but has no render points; the count of zero agrees
// with the null first and last point. Only the smoothed index can be varied by a test.
class FakeSnakeView : public ISnakeView {
public:
    int smoothedLastSnakePointIndex = 0;

    bool IsInView() const override { return true; }
    int SmoothedLastSnakePointIndex() const override { return smoothedLastSnakePointIndex; }
    int NumRenderPoints() const override { return 0; }
    const DataStructures::IPoint* FirstRenderPoint() const override { return nullptr; }
    const DataStructures::IPoint* LastRenderPoint() const override { return nullptr; }
    bool TextureGrowFromHead() const override { return false; }
    void OnSnakeSpawned() override {}
    void OnSnakeDespawned() override {}
    void SetSkin(RuntimeSnakeSkin* /*skin*/, ISnake* /*snake*/) override {}
    void UpdateName() override {}
};

// A snake whose body, view, death and size factor a test sets directly.
class FakeSnake : public ISnake {
public:
    // Starts with one point at the origin, because Head, HeadPoint and Tail dereference the body
    // without a check. With a single point, head and tail are the same object.
    FakeSnake() { SetBody({{0.0f, 0.0f, false}}); }

    struct PointSpec {
        float x, y;
        bool spawning;
    };
    // Replaces the whole body, first point as head and last as tail. The old points are destroyed,
    // so pointers taken from Body, Head or Tail before the call must not be used afterwards. Pass
    // at least one point, since an empty list leaves Head and Tail with nothing to refer to.
    void SetBody(const std::vector<PointSpec>& points) {
        owned.clear();
        body.clear();
        for (const PointSpec& p : points) {
            owned.push_back(std::make_unique<SnakePoint>());
            SnakePoint* sp = owned.back().get();
            sp->posX = p.x;
            sp->posY = p.y;
            sp->spawning = p.spawning;
            // Taken before the point is appended, so the size is the index it is about to get: 0
            // for the head, then 1, 2 and so on.
            sp->pointIndexInSnake = static_cast<int>(body.size());
            // Points back at this very object, so the snake has to stay at its address while its
            // points are in use.
            sp->OwnerSnake = this;
            body.push_back(sp);
        }
    }

    bool isPlayer = false;
    std::string name;
    float weight = 0.0f;
    float radius = 10.0f;
    float bodySizeFactor = 0.0f;
    bool isDead = false;
    // Not owned: a test that sets a view must keep it alive as long as the snake is used. It is
    // null by default.
    ISnakeView* view = nullptr;
    Game::Scripts::Data::BotInfo* botInfo = nullptr;
    // Holds the points' lifetime, while the list below gives the raw pointers that Body returns.
    // Both are in the same order and are rebuilt together by SetBody, so change neither on its
    // own.
    std::vector<std::unique_ptr<SnakePoint>> owned;
    std::vector<SnakePoint*> body;
    // Handed out by reference, so a caller's changes persist. SetBody does not recompute it; a
    // test that depends on the box has to fill it.
    mutable DataStructures::AABB aabb;

    bool IsPlayer() const override { return isPlayer; }
    void SetIsPlayer(bool value) override { isPlayer = value; }
    void SetSnakeName(const std::string& name_) override { name = name_; }
    const std::string& SnakeName() const override { return name; }
    int SnakeRank() const override { return 0; }
    void SetSnakeRank(int /*rank*/) override {  }
    float WeightScore() const override { return weight; }
    ISnakeView* View() const override { return view; }
    RuntimeSnakeSkin* Skin() const override { return nullptr; }
    void SetSkin(RuntimeSnakeSkin* /*skin*/) override {  }
    void SetSnakeConfig(SnakeConfig* /*config*/) override {  }
    SnakeConfig* GetSnakeConfig() const override { return nullptr; }
    SnakeViewConfig* GetSnakeViewConfig() const override { return nullptr; }
    void SetSnakeViewConfig(SnakeViewConfig* /*config*/) override {  }
    SnakePoint& Head() const override { return *body.front(); }
    const DataStructures::IPoint& HeadPoint() const override { return *body.front(); }
    float HeadTargetAngle() const override { return 0; }
    float TotalTraveledDistance() const override { return 0; }
    Engine::SceneObject* SceneObject() const override { return nullptr; }
    Engine::Transform* Transform() const override { return nullptr; }
    DataStructures::AABB& BodyAabb() override { return aabb; }
    bool InView() const override { return false; }
    void SetSpatialGrid(DataStructures::SpatialGrid* /*grid*/) override {  }
    float Radius() const override { return radius; }
    // Ignored on purpose of the fixed setup: Radius keeps returning the field, so a test changes
    // the radius by writing that field.
    void SetRadius(float /*radius*/) override {  }
    float Size() const override { return 0; }
    float EatRadius() const override { return 0; }
    void SetRadiusMultiplier(float /*value*/) override {  }
    int NumBodyPoints() const override { return static_cast<int>(body.size()); }
    const std::vector<SnakePoint*>& Body() const override { return body; }
    SnakePoint& Tail() const override { return *body.back(); }
    float HeadTraveledForNextSwap() const override { return 0; }
    void SetHeadTraveledForNextSwap(float /*distance*/) override {  }
    float HeadTraveledForNextSwapFactor() const override { return 0; }
    float BodySizeFactor() const override { return bodySizeFactor; }
    float ReduceSizeFactor() const override { return 0; }
    Game::Scripts::Data::BotInfo* GetBotInfo() const override { return botInfo; }
    void SetBotInfo(Game::Scripts::Data::BotInfo* info) override { botInfo = info; }
    bool IsDead() const override { return isDead; }
    // Stays false even after Kill, so this snake is never seen as having finished dying.
    bool IsDeadFinally() const override { return false; }
    float DeathTimeFactor() const override { return 0; }
    bool Invincible() const override { return false; }
    bool ShieldActive() const override { return false; }
    float ShieldTimer() const override { return 0; }
    float ShieldTimeNormalized() const override { return 0; }
    bool IsAccelerating() const override { return false; }
    bool IsMovingFast() const override { return false; }
    float SpeedFactor() const override { return 0; }
    // The return type is a reference, so there is no null to give back; throwing makes an
    // unexpected use show up at once.
    ComboManager& GetComboManager() override { throw std::logic_error("FakeSnake has no combo manager"); }
    void AddOnLoseParticle(LoseParticleEvent::Listener /*listener*/) override {  }
    void RemoveOnLoseParticle(const LoseParticleEvent::Listener& /*l*/) override {  }
    void AddOnLoseWeight(LoseWeightEvent::Listener /*listener*/) override {  }
    void RemoveOnLoseWeight(const LoseWeightEvent::Listener& /*l*/) override {  }
    void AddOnWeightChanged(WeightChangedEvent::Listener /*listener*/) override {  }
    void RemoveOnWeightChanged(const WeightChangedEvent::Listener& /*l*/) override {  }
    void EarlyInitialize() override {  }
    void Initialize(float /*shieldTime*/, RuntimeSnakeSkin* /*skin*/) override {  }
    void Dispose() override {  }
    // Sets the flag and nothing more: body, weight and view stay as they were. The field can also
    // be written directly, which allows a test to bring the snake back.
    void Kill() override { isDead = true; }
    void KillSomeone(ISnake* /*victim*/) override {  }
    void ResetSnake() override {  }
    void CalculateWeightBasedOnSize() override {  }
    void CalculateSizeBasedOnWeight() override {  }
    // Has no effect, so WeightScore reports the field exactly as the test last set it.
    void SetWeight(float /*weight*/) override {  }
    BoosterState* GetBoosterState(BoosterType /*type*/) override { return nullptr; }
    void ActivateBooster(BoosterType /*type*/) override {  }
    void AddNPoints(int /*numPoints*/) override {  }
    void AddTailPoint(SnakePoint* /*point*/) override {  }
    float Eat(const IEatTarget& /*food*/) override { return 0; }
    bool CheckEatFood(const IEatTarget& /*food*/, float /*eatRadius*/) const override { return false; }
    void Accelerate() override {  }
    void Steering(float /*dir*/) override {  }
    void SteerBy(float /*byAngle*/) override {  }
    void SnakeFixedUpdate(float /*dt*/, float /*time*/) override {  }
    void SnakeUpdate(float /*dt*/) override {  }
};

// Records every queued food and spawn request; the live count and clock are set by the test.
class RecordingEatTargetsController : public Gameplay::IEatTargetsController {
public:
    // The arguments of one EnqueueFoodForSpawn call, kept as they were passed. The domain is a
    // plain pointer and is not kept alive by the record.
    struct QueuedFood {
        float x, y, spawnDelay;
        bool snakeRemains;
        Gameplay::EatTargetsDomain* domain;
        bool smoothAppear;
    };

    std::vector<QueuedFood> queuedFoods;
    std::vector<Gameplay::EatTargetsSpawnData> spawnQueue;  // kept in the controller's order
    // Independent of both the foods list and the queues: FoodsCount returns this number, so a test
    // can pretend that many foods exist without making them.
    int foodsCount = 0;
    // Does not advance by itself, as UpdateFoods is empty; a test moves time by writing a new
    // value.
    float clock = 0.0f;
    std::vector<Gameplay::EatTargetBase*> foods;

    void Initialize(Gameplay::FoodConfig* /*foodConfig*/, Gameplay::EatablesConfig* /*config*/) override {}
    void CleanUp() override {}
    void UpdateFoods(float /*dt*/, bool /*render*/, GameModeBase* /*mode*/) override {}
    void SetFoodsSpatialGrid(DataStructures::SpatialGrid* /*grid*/) override {}
    void SetSnakesSpatialGrid(DataStructures::SpatialGrid* /*grid*/) override {}
    const std::vector<Gameplay::EatTargetBase*>& Foods() const override { return foods; }
    int FoodsCount() const override { return foodsCount; }
    float Clock() const override { return clock; }
    // Before the first queued request with a later time, else at the end.
    void EnqueueSpawnData(Gameplay::EatTargetsSpawnData& data, float spawnTime) override {
        // Written through the reference before the copy below is made, so both the caller's object
        // and the stored request carry the time.
        data.spawnTime = spawnTime;
        auto it = spawnQueue.begin();
        while (it != spawnQueue.end() && !(it->spawnTime > spawnTime)) ++it;
        // Requests stay sorted by time, and equal times keep the order of their calls. With 1, 3,
        // 3 queued, a new 2 lands between the 1 and the first 3, while a new 3 goes after both. An
        // empty queue just takes the request at its end.
        spawnQueue.insert(it, data);
    }
    void EnqueueFoodForSpawn(float x, float y, float spawnDelay, bool snakeRemains, Gameplay::EatTargetsDomain* domain,
                             bool smoothAppear) override {
        // Only noted here: the delay is stored as given rather than added to the clock, and
        // neither the live count nor the foods list changes.
        queuedFoods.push_back({x, y, spawnDelay, snakeRemains, domain, smoothAppear});
    }
    Gameplay::EatTargetBase* AddCustomFood(float /*size*/, float /*value*/, Engine::Vector2 /*position*/,
                                           float /*rotation*/, int /*textureIndex*/, Gameplay::FoodType /*foodType*/,
                                           Gameplay::EatTargetsDomain* /*domain*/, bool /*showSmoothly*/) override {
        // No food is made or recorded, so callers get null and a test cannot see from this double
        // that the call happened.
        return nullptr;
    }
    Gameplay::EatTargetBase* AddTrace(SnakePoint* /*point*/, bool /*inheritPointRotation*/) override { return nullptr; }
    float GetAllFoodsValue() const override { return 0.0f; }
    void ForgetEater(ISnake* /*eater*/) override {}
};

// Scores that a test fills by hand: adding a snake creates no entry and sorting changes nothing,
// while the rank, leader and entries are plain fields.
class FakeScores : public IScores {
public:
    int playerRank = 1000;
    // Puts back the rank's starting value only; the leader, the entries and the last reported
    // length survive a reset.
    void Reset() override { playerRank = 1000; }
    void AddSnake(ISnake* /*snake*/, bool /*isPlayer*/) override {}
    // The null check matters because leader is null by default: without it, asking about a null
    // snake would answer true when no leader is set.
    bool IsSnakeLeader(ISnake* snake) const override { return snake != nullptr && snake == leader; }
    void SetPlayerSnakeLength(float snakeLength) override { playerSnakeLength = snakeLength; }
    int PlayerRank() const override { return playerRank; }
    const std::vector<ScoreDataEntry*>& ScoreItems() const override { return items; }
    ScoreDataEntry* PlayerItem() const override { return nullptr; }
    void Sort() override {}
    std::vector<ScoreDataEntry*> items;
    ISnake* leader = nullptr;
    // Keeps the last length passed to SetPlayerSnakeLength; the negative start lets a test tell
    // that no length was reported yet.
    float playerSnakeLength = -1.0f;
};

// Hands out the doubles above; CreatePlayerSnake records its arguments and
// makes the player from `player`.
class FakeGameWorld : public IGameWorld {
public:
    // The arguments of one CreatePlayerSnake call, in the order of its parameters, so that the
    // record can be built directly from them. The circle pointer is only stored, not owned.
    struct PlayerRequest {
        float playerWeight;
        bool spawnFromSingularity;
        Engine::Vector2 position;
        float shieldTime;
        Packing::PackedCircle* placeInsideCircle;
    };

    RecordingEatTargetsController foods;
    FakeScores scores;
    // A member that exists from the start, so a test can prepare it before creation; PlayerSnake
    // hides it until playerCreated is set.
    FakeSnake player;
    bool playerCreated = false;
    bool gameOver = false;
    std::vector<PlayerRequest> playerRequests;
    // Filled by the test alone. CreatePlayerSnake does not add the player, so code that walks this
    // list finds the player only if the test puts it there.
    std::vector<ISnake*> snakes;

    Engine::Routine Initialize(Arena::GameModeType /*gameMode*/, PlayerSnakeStartMode /*mode*/) override { return {}; }
    void StartPlay() override {}
    void CleanUp() override {}
    // Null until a player has been created. The cast is needed because the const method must give
    // out a changeable pointer to a member; changing the player through it is valid as long as the
    // world object itself was not declared const.
    ISnake* PlayerSnake() const override { return playerCreated ? const_cast<FakeSnake*>(&player) : nullptr; }
    ISnake* LeaderSnake() const override { return nullptr; }
    // Follows the field alone: neither KillSnake nor the player's own death flag ends the game
    // here.
    bool IsGameOver() const override { return gameOver; }
    bool IsInitialized() const override { return true; }
    bool IsPlaying() const override { return true; }
    const std::vector<ISnake*>& Snakes() const override { return snakes; }
    DataStructures::SpatialGrid* SnakesSpatialGrid() const override { return nullptr; }
    DataStructures::SpatialGrid* FoodSpatialGrid() const override { return nullptr; }
    Gameplay::IEatTargetsController* EatTargetsController() const override {
        // The same object each time, so what the code under test queues through this pointer can
        // be read from the foods member.
        return const_cast<RecordingEatTargetsController*>(&foods);
    }
    IScores* ScoresData() const override { return const_cast<FakeScores*>(&scores); }
    bool KraxEnabled() const override { return false; }
    ::KraxManager* KraxManager() const override { return nullptr; }
    Arena::GameModeBase* GameMode() const override { return nullptr; }
    Arena::GameModeType GameModeType() const override { return GameModeType::NewMode; }
    int SessionDuration() const override { return 0; }
    bool PlayerAiActivated() const override { return false; }
    void SetPlayerAiActivated(bool /*value*/) override {}
    void CreatePlayerSnake(float playerWeight, bool spawnFromSingularity, Engine::Vector2 position, float shieldTime,
                           Packing::PackedCircle* placeInsideCircle) override {
        // Each call adds a record, so the list's size tells how often a player was asked for, and
        // its order is the order of the calls.
        playerRequests.push_back({playerWeight, spawnFromSingularity, position, shieldTime, placeInsideCircle});
        // The player is reduced to a single point at the requested position. A second call reuses
        // the same snake and destroys its earlier points. The requested weight and shield time are
        // found only in the record: the snake's own weight field is unchanged.
        player.SetBody({{position.x, position.y, false}});
        playerCreated = true;
    }
    ISnake* CreateSnakeAtPos(Engine::Vector2 /*pos*/, float /*angle*/, int /*length*/, bool /*chooseRandomName*/,
                             bool /*spawnFromSingularity*/, float /*shieldTime*/,
                             Game::Scripts::Data::BotInfo* /*botInfo*/,
                             Packing::PackedCircle* /*placeInsideCircle*/) override {
        // Creates nothing and keeps no record, so the caller has to cope with a null snake, and
        // the snakes list does not grow.
        return nullptr;
    }
    // Gives null for any record, so restoring a snapshot into this world adds no snakes.
    ISnake* CreateSnakeFromStateSnapshot(SnakeStateData& /*snakeStateData*/) override { return nullptr; }
    // Leaves the victim as it is: isDead is not set and the snake stays in the list.
    void KillSnake(ISnake* /*victim*/, ISnake* /*killer*/, bool /*spawnKnockoutEffect*/, bool /*inRenderMode*/,
                   bool /*spawnRemains*/) override {}
    void PlayerSnakeSteering(float /*dir*/) override {}
    void PlayerSnakeRotateBy(float /*byAngleRad*/) override {}
    void FixedUpdateWorld(float /*dt*/) override {}
    void UpdateWorld(float /*dt*/) override {}
    // Always null, even with entries in the snakes list, so code under test sees no neighbour.
    ISnake* GetNearestSnake(Engine::Vector2 /*fromPoint*/, ISnake* /*excludeSnake*/) const override { return nullptr; }
};

}  // namespace Arena::Testing
