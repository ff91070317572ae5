#pragma once
// The game's one concrete mode: a square arena of radius 3500 around the
// origin, bots in three size bands packed apart from the player at the start,
// and a snapshot of the arena kept between games.
//
// Initialize is the arena set-up routine; the world steps it once per frame:
//   first step   bounds shown; a held snapshot is restored two times in three
//                (then the routine ends in this step), else the initial food
//                routine starts
//   each step    the food routine, then the packing of the start places, is
//                stepped once; each begins in the step the one before ends
//   last step    the bots, then the player at the centre of the first packed
//                place, then the start-up camera
#include <memory>
#include <string>
#include <vector>

#include "arena/world/GameModeBase.h"
#include "arena/world/PackedCircle.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/WeightedRandomElement.h"

namespace Engine {
class SceneObject;
}

namespace SnakeAI {
class AIProfileData;
}

namespace Arena {

class SnakePoint;

class TestGameMode : public GameModeBase {
public:
    // Where one snake starts: its bot info (none for the player), its length
    // in body points and the circle the packing places it in.
    struct SnakePlacementInfo {
        BotInfo* botInfo = nullptr;
        int snakeLength = 0;
        std::unique_ptr<Packing::PackedCircle> packingCircle;
    };

    // A bot profile and its weight in a draw.
    class AIProfileWeighedRandomElement : public Framework::Utils::WeightedRandomElement {
    public:
        AIProfileWeighedRandomElement() = default;
        AIProfileWeighedRandomElement(float weight_, SnakeAI::AIProfileData* profile);
        Engine::Ref<SnakeAI::AIProfileData> aiProfile;
    };
    // The profile of an element drawn by weight; none from an empty list.
    static SnakeAI::AIProfileData* GetRandomAIProfile(const std::vector<AIProfileWeighedRandomElement>& profiles);

    // The packing zone is this share of the field radius; the packing has at most so many iterations.
    static constexpr float PackingZoneShare = 0.91f;
    static constexpr int PackingIterations = 20;
    // A held snapshot is restored when a draw of [0, 1) is at least this.
    static constexpr float RestoreDrawThreshold = 0.35f;
    // The editor hand-over key naming a snapshot file to load first.
    static constexpr const char* LoadStateFileKey = "LoadStateFile";

    float FieldRadius() const override { return fieldRadius; }
    Engine::Routine Initialize(float startPlayerWeight) override;
    // Queues one plain food on the food system.
    void GenerateFoodTarget(Engine::Vector2 foodRandomPoint, Gameplay::EatTargetsDomain* eatTargetsDomain,
                            float spawnDelay, bool smoothAppear) override;

    // The start places, the player's first; fills the circles in placement
    // order and the largest radius.
    virtual std::vector<SnakePlacementInfo> GenerateInitialSnakesPlacements(float playerWeight,
                                                                          std::vector<Packing::PackedCircle*>& circles,
                                                                          float& circleMaxRadius);
    // Rebuilds the arena from the held snapshot, the player included.
    virtual void LoadWorldFromPreviousStateData(float playerWeight, bool spawnPlayerFromSingularity);
    // The bots of every placement after the first, then the extra small bots.
    virtual void GenerateInitialSnakes(std::vector<SnakePlacementInfo>& placements);
    // Whether a snapshot of the last game is held, and loading one from a file into it.
    virtual bool HasPreviousSessionState() const;
    virtual void LoadPreviousSessionStateFile(const std::string& fileName);

    TestGameMode();
    ~TestGameMode() override;
    // The editor-set values of another test mode (a template's copy); a snake
    // template the other made for itself is not shared.
    void CopySettingsFrom(const TestGameMode& other);

    void CleanUp() override;
    WorldStateData* GetWorldStateData() override;
    void SaveState() override;
    // A brain from the registered factory, else the wanderer.
    std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(ISnake* snake, BotInfo* botInfo) override;
    // A pooled instance of the snake template under parent.
    ISnake* CreateSnake(Engine::Transform* parent) override;
    void ProcessCamera(Framework::View::CameraEx* camera, float dt) override;
    // Queues a dead bot's return, then the walls.
    void UpdateSnake(ISnake* snake, float dt, bool renderMode) override;
    // The respawn: one bot with a chance of 0.1 a frame while below the target count.
    void PostUpdateSnakes(float dt) override;
    void UpdateFood(Gameplay::EatTargetBase* food, bool playerAlive, Engine::Vector2 playerHeadPoint,
                    float dt) override;
    float GetTotalMass() override;

    Packing::PackedCircle* GetPackingCircleFromSnakeLength(int length);
    bool SpawnSnake(bool chooseRandomName, bool spawnSmall, float shieldTime, BotInfo* botInfo, int length,
                    bool spawnFromSingularity, Packing::PackedCircle* placeInsideCircle);
    // An extra bot: minimal length, a random name, the newest waiting bot info or a new one.
    bool SpawnExtraSnake(float shieldTime);
    void OnSnakeLoseParticle(ISnake* snake, SnakePoint* part);
    void OnSnakeLoseWeight(ISnake* snake, SnakePoint* part, float loseWeight);
    // The snapshot kept between games (process lifetime).
    static WorldStateData& PrevSessionState();

    // The next start restores a held snapshot without the draw (a snapshot named on the command line).
    void RestoreAtNextStart() { _restoreNextStart = true; }
    int NeedSnakesCount() const { return _needSnakesCount; }
    void SetNeedSnakesCount(int count) { _needSnakesCount = count; }
    float StartupCameraZoomVelocity() const { return _startupCameraZoomVelocity; }
    // The snake every CreateSnake instantiates; made on first use when none is set.
    void SetSnakeTemplate(Engine::SceneObject* snakeTemplate) { _snakeTemplate = snakeTemplate; }

    int initialLargeSnakesCount = 3;
    int initialMiddleSnakesCount = 5;
    int initialSmallSnakesCount = 5;
    Framework::RangedInt shortSnakeWeight{500, 500};
    Framework::RangedInt mediumSnakeWeight{1000, 1500};
    Framework::RangedInt largeSnakeWeight{2500, 2500};
    // Bot profiles: the start's large, medium and small bots draw from their
    // own list, every other bot (and the player's brain) from _aiProfiles.
    std::vector<AIProfileWeighedRandomElement> _aiProfiles;
    std::vector<AIProfileWeighedRandomElement> _hardAiProfiles;
    std::vector<AIProfileWeighedRandomElement> _mediumAiProfiles;
    std::vector<AIProfileWeighedRandomElement> _easyAiProfiles;
    // When set, the player's brain takes this profile instead of a draw (the headless autopilot).
    Engine::Ref<SnakeAI::AIProfileData> playerAiProfile;
    // Fills the four lists from the three difficulty profiles: the start's
    // large, medium and small bots hard, medium and easy, every other bot easy
    // 5, medium 3, hard 2. A missing or refused profile is replaced by the easy
    // one; when that is missing or refused too, the entries name none, and the
    // brains take their built-in easy profile.
    void UseAIProfiles(SnakeAI::AIProfileData* easy, SnakeAI::AIProfileData* medium, SnakeAI::AIProfileData* hard);
    // The shipped profiles from the settings store ("settings/AIProfileEasy.json",
    // "AIProfileMedium", "AIProfileHard"); Initialize takes them when no list is set.
    void UseShippedAIProfiles();
    bool HasAIProfiles() const {
        return !_aiProfiles.empty() || !_hardAiProfiles.empty() || !_mediumAiProfiles.empty() || !_easyAiProfiles.empty();
    }

    bool StartZoomFinished() const { return _startZoomFinished; }
    const std::vector<BotInfo*>& DeadSnakesToSpawn() const { return _deadSnakesToSpawn; }

    // Half the side of the square arena.
    float fieldRadius = 3500.0f;
    Framework::RangedInt snakesCount{30, 30};
    // Chance that a dead bot comes back later with its name, skin and profile (0: never).
    float returnDeadBotChance = 0.5f;
    // Factor of the first camera zoom.
    float zoomAtStart = 0.5f;
    // Camera zoom by the player's body size factor (0 to 1); editor content.
    Engine::AnimationCurve zoom;

protected:
    bool _startZoomFinished = false;
    // Velocity of the start-up zoom damping, carried from game to game.
    float _startupCameraZoomVelocity = 0.25f;
    // Bot infos of dead bots waiting to come back, newest last.
    std::vector<BotInfo*> _deadSnakesToSpawn;
    int _needSnakesCount = 0;

private:
    void SetStartupCamera();
    Engine::SceneObject* SnakeTemplate();
    Engine::SceneObject* _snakeTemplate = nullptr;
    bool _restoreNextStart = false;
    Engine::Ref<Engine::SceneObject> _ownTemplate;
};

}  // namespace Arena
