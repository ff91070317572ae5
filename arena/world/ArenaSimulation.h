#pragma once
// The headless simulation of whole games: the live world at a fixed 60 Hz
// step with no window, a virtual 1280 x 720 screen for the camera, the
// player steered by an autopilot (a bot brain), bots as the game mode makes
// them, on past game over (a new game starts) until the given time. The end
// state is summed up in one JSON line with a hash of the world that repeats
// per seed.
#include <cstdint>
#include <memory>
#include <string>

#include "arena/world/SnakeBotBase.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakeViewConfig.h"
#include "gameplay/food/EatablesConfig.h"

namespace Engine {
class SceneObject;
}
namespace Framework::View {
class CameraEx;
}
namespace Gameplay {
class EatTargetsController;
}
namespace Shell {
class SkinsDb;
}
namespace Content {
class DrawnFloor;
class DrawnFoods;
class DrawnSnakes;
class KraxMontage;
}

namespace Arena {

class GameWorldNew;
class TestGameMode;

// The live world with everything it needs for a headless run, over the
// shipped settings: the pool manager, a main camera on the virtual
// 1280 x 720 screen (half a pixel per unit) with its shaker, the food system,
// the world's template with its test game mode, the scene's world binder that
// makes the world from it and registers it as IGameWorld, and the shipped
// skin catalogue registered as the arena's skins while the harness lives.
// Needs a started engine runtime.
class ArenaHarness {
public:
    ArenaHarness();
    ~ArenaHarness();
    ArenaHarness(const ArenaHarness&) = delete;
    ArenaHarness& operator=(const ArenaHarness&) = delete;

    // Set before Load. Drawn: the game mode's snakes carry the body mesh and
    // the snake view, whose smoothed drawn length the world then reads; the
    // world scrolls the floor under the camera and the food system draws the
    // visible food through its renderer, both with the shipped stand-in art.
    // Not drawn (the simulation, which renders nothing): a stand-in view
    // keeps the drawn length by the same rule and builds no points or meshes,
    // and there is no floor and no food renderer.
    bool drawSnakes = false;
    // Set before Load: the montage (music, beat, effects, meme texts) from the
    // shipped description, registered for the world and the food while the
    // harness lives.
    bool withMontage = false;

    // False, with the reason, when a settings file cannot be read.
    bool Load(const std::string& assetsFolder, std::string& error);
    // Initialize stepped to its end, then StartPlay; the player's autopilot as
    // asked, which drives with the hard profile.
    void StartGame(bool autopilot);
    void Frame(float dt);

    SnakeConfig snakeConfig;
    SnakeViewConfig viewConfig;
    Gameplay::FoodConfig foodConfig;
    Gameplay::EatablesConfig eatables;
    // The registered world and its own game mode; both go with the harness.
    TestGameMode* mode = nullptr;
    GameWorldNew* world = nullptr;
    Gameplay::EatTargetsController* foods = nullptr;
    Framework::View::CameraEx* camera = nullptr;
    // None when the shipped table or its atlas is missing: snakes go without skins.
    Shell::SkinsDb* skins = nullptr;
    // The bot profiles of the assets folder given to Load; a missing or
    // refused one is the built-in easy profile. Handed to the mode
    // (TestGameMode::UseAIProfiles), which draws bots' profiles from them.
    std::unique_ptr<SnakeAI::AIProfileData> easyProfile;
    std::unique_ptr<SnakeAI::AIProfileData> mediumProfile;
    std::unique_ptr<SnakeAI::AIProfileData> hardProfile;
    std::unique_ptr<Content::KraxMontage> montage;

private:
    Engine::SceneObject* _poolObject = nullptr;
    Engine::SceneObject* _templates = nullptr;
    Engine::SceneObject* _binderObject = nullptr;
    Engine::Ref<GameWorldNew> _world;
    Engine::SceneObject* _cameraObject = nullptr;
    Engine::SceneObject* _foodObject = nullptr;
    // The bots' brains, registered for the game mode while the harness lives.
    std::unique_ptr<SnakeAI::ISnakeBotFactory> _botFactory;
    int _botFactoryLayer = 0;
    int _skinsLayer = 0;
    std::unique_ptr<Content::DrawnSnakes> _drawnSnakes;
    std::unique_ptr<Content::DrawnFloor> _drawnFloor;
    std::unique_ptr<Content::DrawnFoods> _drawnFoods;
};


struct ArenaSimulationOptions {
    double seconds = 10.0;
    std::uint64_t seed = 0;
    // Bots besides the player; -1 keeps the mode's own count.
    int bots = -1;
    // The player's snake steered by a bot brain (the default headless: no input device).
    bool autopilot = true;
    // The food distribution in cells and domains instead of the simple one.
    bool domains = false;
    // A world snapshot file in the temporary cache folder to restore in the first game.
    std::string restoreFile;
    // Written at the end: the world's snapshot with the player, in the temporary cache folder.
    std::string saveFile;
    // The folder holding "settings/<Name>.json".
    std::string assetsFolder;
    // The montage layer plays along (its music drives the food's pulse).
    bool montage = true;
};

struct ArenaSimulationResult {
    long long frames = 0;
    double simSeconds = 0.0;
    int snakesAlive = 0;
    int kills = 0;
    int deaths = 0;
    int foodsEaten = 0;
    int playerScore = 0;
    bool gameOver = false;
    int games = 0;
    bool finite = true;
    std::uint64_t worldHash = 0;
    double frameUsMean = 0.0;
    double frameUsP99 = 0.0;
    std::string error;

    std::string ToJsonLine() const;
};

// Needs a started engine runtime (headless). Returns with error set when the settings cannot be read.
ArenaSimulationResult RunArenaSimulation(const ArenaSimulationOptions& options);

// Runs a headless runtime around RunArenaSimulation; for the executable.
int RunArenaSimulationMain(const ArenaSimulationOptions& options, const std::string& persistentDataPath,
                           const std::string& temporaryCachePath);

}  // namespace Arena
