#pragma once
// Numbers and records of the game flow: the gameplay constants asset, the
// record that describes a bot, the older world's static tables, debug
// switches, the platform flag and the older bot spawner. The live snake reads
// SnakeConfig instead (arena/snake/SnakeConfig.h).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/assets/Resources.h"
#include "framework/utils/RangedValues.h"
#include "framework/utils/RangedValuesJson.h"

namespace Shell {
class SkinDef;
class HatChallenge;
}  // namespace Shell
namespace SnakeAI {
class AIProfileData;
}  // namespace SnakeAI
namespace Framework::Utils {
class PseudoRandom;
}

namespace Game::Scripts::Data {

// Read from "assets/settings/GameplayConstants.json".
class GameplayConstants : public Engine::SettingsAsset {
    SA_SETTINGS(GameplayConstants, "Game.Scripts.Data.GameplayConstants", Engine::SettingsAsset)

public:
    static constexpr const char* AssetName = "GameplayConstants";

    GameplayConstants() = default;
    GameplayConstants(const GameplayConstants&) = default;

    float DefaultMoveSpeed() const { return _snakeDefaultSpeed; }

    int startBiggerWeightValue = 400;  // start weight of the bigger start (after a rewarded advert)
    float minWeightForRevive = 300.0f;
    int maxRevivesInARow = 2;
    int unlockSkinWatchAdsDelay = 180;
    int INITIAL_SNAKE_LEN = 6;
    float MIN_SNAKE_PART_SIZE = 40.0f;
    float MAX_SNAKE_PART_SIZE = 100.0f;
    float snakeRenderLengthFraction = 0.9f;
    float snakeParticlesIntervalFrac = 0.15f;
    float snakeLosePartTraveledDistance = 35.0f;
    float snakeAddTraceTraveledDistance = 40.0f;
    float snakeSwapPointsTraveledDistance = 25.0f;
    float snakePartsInterpolation = 3.0f;
    float _snakeDefaultSpeed = 160.0f;
    float boostSpeedMult = 3.0f;
    float MIN_SIZE_STEERING = 10.0f;
    float MAX_SIZE_STEERING = 1.5f;
    float BOOST_SPEED_STEERING_MIN_SIZE = 1.0f;
    float BOOST_SPEED_STEERING_MAX_SIZE = 2.0f;
    float MIN_ZOOM = 2.2f;
    float MAX_ZOOM = 0.75f;
    float minFoodSize = 15.0f;
    float maxFoodSize = 25.0f;

    SA_JSON_FIELDS(GameplayConstants, startBiggerWeightValue, minWeightForRevive, maxRevivesInARow,
                   unlockSkinWatchAdsDelay, INITIAL_SNAKE_LEN, MIN_SNAKE_PART_SIZE, MAX_SNAKE_PART_SIZE,
                   snakeRenderLengthFraction, snakeParticlesIntervalFrac, snakeLosePartTraveledDistance,
                   snakeAddTraceTraveledDistance, snakeSwapPointsTraveledDistance, snakePartsInterpolation,
                   _snakeDefaultSpeed, boostSpeedMult, MIN_SIZE_STEERING, MAX_SIZE_STEERING,
                   BOOST_SPEED_STEERING_MIN_SIZE, BOOST_SPEED_STEERING_MAX_SIZE, MIN_ZOOM, MAX_ZOOM, minFoodSize,
                   maxFoodSize)
};

// One bot, as the game mode draws it and the world snapshot stores it. The
// profile, skin and hat are references to catalogue objects; the snapshot
// stores the plain fields (the live-world snapshot resolves the rest).
class BotInfo {
public:
    BotInfo() = default;

    int id = 0;
    std::string name;
    Engine::Ref<SnakeAI::AIProfileData> aiProfile;
    Engine::Ref<Shell::SkinDef> skinDef;
    // Owned by the hat challenge set, which lives for the whole process.
    Shell::HatChallenge* hat = nullptr;
    int numPlays = 0;
    int maxPlays = 0;
    float playTime = 0.0f;
    float maxPlayTime = 0.0f;
    float weight = 0.0f;
    int length = 0;
    int boostersLevel = 0;

    SA_JSON_FIELDS(BotInfo, id, name, numPlays, maxPlays, playTime, maxPlayTime, weight, length, boostersLevel)
};

// The older world's constants and food tables.
class Consts {
public:
    static constexpr float FIELD_RADIUS = 4000.0f;
    static constexpr float SPATIAL_CELL_SIZE = 150.0f;
    static constexpr float SNAKES_SPATIAL_CELL_SIZE = 100.0f;
    static constexpr float FOODS_SPATIAL_CELL_SIZE = 80.0f;
    static constexpr int MAX_SNAKE_LEN = 411;
    static constexpr int INITIAL_SNAKE_LEN = 8;
    static constexpr float startupShieldTime = 3.0f;
    static constexpr float SNAKE_DEAD_ZONE_SIZE = 2300.0f;
    static constexpr float FOOD_DEAD_ZONE_SIZE = 1850.0f;
    static constexpr float FOOD_EATING_DISTANCE_SQR = 600.0f;
    static constexpr float INITIAL_FOOD_CREATION_AREA = 1200.0f;
    static constexpr float MAX_FOOD_SPAWN_DIST = 1600.0f;
    static constexpr float MIN_FOOD_SIZE = 15.0f;
    static constexpr float MAX_FOOD_SIZE = 25.0f;

    static inline int MAX_SNAKES = 0;
    static inline float spawnSnakeBoundsCheckExpand = 0.0f;
    static inline int INITIAL_SNAKES_NUM = 4;
    static inline std::vector<float> FOOD_VALUE_PER_SNAKE_PART;
    static inline std::vector<float> SNAKE_POINTS_TO_FOOD_VALUE;

    // MAX_SNAKES = 7 and both tables with MAX_SNAKE_LEN + 1 entries:
    // food value (1 - i / 411)^3 * 0.999 + 0.001, points-to-food 2i.
    static void init();
    // The tables' entries for n body points (n kept within 0 ... MAX_SNAKE_LEN),
    // filled on first use when the loading screen has not run init().
    static float FoodValuePerSnakePart(int n);
    static float SnakePointsToFoodValue(int n);
};

class DebugConstants {
public:
    static inline bool snakeHasShrink = false;
    static inline bool interpolateSnakes = false;
};

class Device {
public:
    static bool isMobile() { return true; }
};

// The older world's bot table: per player-length segment, how many bots and
// how long. Read from "assets/settings/BotsSpawner.json" where present.
class BotsSpawner : public Engine::SettingsAsset {
    SA_SETTINGS(BotsSpawner, "Game.Scripts.Data.BotsSpawner", Engine::SettingsAsset)

public:
    // Below this a sampled value does not count.
    static constexpr float MinSampleValue = 0.0001f;
    static constexpr int LastSampleAt = 410;
    static constexpr int DefaultMaximumBots = 6;
    static constexpr int DefaultBotLength = 8;

    struct Sample {
        float value = 0.0f;
        int position = 0;
        float sum = 0.0f;  // running sum up to and including this sample
    };

    struct Segment {
        float range = 0.0f;
        Engine::AnimationCurve curve;
        int maxSnakes = 0;
        std::vector<Sample> samples;
        float totalSum = 0.0f;
        bool sampled = false;

        void Reset() { sampled = false; }
        // Once per reset: the curve at 0, step, 2 step ... up to 410, values
        // below MinSampleValue skipped, in that order. A step below 1 is taken
        // as 1 with a warning.
        void DiscretizeCurve(int step);
        // The position of the first sample whose running sum reaches
        // random01 x the total; 0 without samples.
        int GetRandomIndex(float random01) const;
        // Orders the samples by value (CompareSamples); nothing calls it.
        void Sort() { SortSamples(samples); }

        SA_JSON_FIELDS(Segment, range, curve, maxSnakes)
    };

    // The older brain's three factors.
    struct AiControllerFactors {
        float aggression = 0.0f;
        float defence = 0.0f;
        float third = 0.0f;
    };

    BotsSpawner() = default;
    BotsSpawner(const BotsSpawner&) = default;

    void OnEnable() override;

    int GetMaximumBots(float playerLength);
    int GetBotLength(float playerLength);
    static AiControllerFactors GetAiController(int botLength, bool stupidBots);

    // The samples' order: (a - b) * 10000 truncated, so values closer than
    // 0.0001 compare equal. That is not a strict weak order, hence a stable
    // insertion sort rather than std::sort.
    static int CompareSamples(const Sample& a, const Sample& b);
    static void SortSamples(std::vector<Sample>& samples);

    int curveDiscretizationStep = 10;
    std::vector<Segment> _segments;

    SA_JSON_FIELDS(BotsSpawner, curveDiscretizationStep, _segments)
};

}  // namespace Game::Scripts::Data
