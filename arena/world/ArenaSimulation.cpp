/*
 * Builds a whole arena in code, steps it at 60 frames a second and reports counters, frame times
 * and a hash of the final world. The harness's Load reads the settings, sets up pools, camera and
 * food, fills a world template and lets the services binder make the live world from it; the
 * destructor takes this apart again. StartGame and Frame use that world unchecked, so Load must
 * have succeeded first. RunArenaSimulation drives its own loop over a harness, with restarts after
 * game over, and the main function wraps it in a headless runtime and prints one JSON line.
 */
#include "arena/world/ArenaSimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "arena/data/GameplayConstants.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeViewConfig.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/GameWorldServicesBinder.h"
#include "arena/world/SnakeBotBase.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "audio_montage/AudioMontageStartup.h"
#include "content/arena/SnakeContent.h"
#include "content/floor/FloorContent.h"
#include "content/food/FoodContent.h"
#include "content/montage/KraxMontageContent.h"
#include "engine/core/Format.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/FrameworkStartup.h"
#include "framework/pooling/PoolManager.h"
#include "framework/utils/RandomHelper.h"
#include "framework/services/ServiceLocator.h"
#include "framework/view/CameraEx.h"
#include "framework/view/CameraShaker.h"
#include "gameplay/bots/AIProfileData.h"
#include "gameplay/bots/SnakeZorbAIController.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/EatTargetsController.h"
#include "gameplay/food/EatablesConfig.h"
#include "shell/skins/SkinsDb.h"

namespace Arena {

namespace {

constexpr float kStep = 1.0f / 60.0f;

// 64-bit FNV-1a over the values fed in. The result depends on their order, so two runs match only
// if they visit the same state in the same sequence.
class Fnv1a {
public:
    void Add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Takes the lowest byte first by shifting, so the hash does not depend on the
            // machine's byte order: 0x01020304 goes in as 04, 03, 02, 01.
            _h ^= (v >> (8 * i)) & 0xffu;
            _h *= 0x100000001b3ull;
        }
    }
    void Add(float f) {
        std::uint32_t bits = 0;
        // Hashes the exact bit pattern, so a difference in the last bit shows, and 0.0f and -0.0f
        // count as different.
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 0xcbf29ce484222325ull;
};

// Reads one settings file into a config the caller owns. On failure the error names the path, and
// for a parse failure the reason too.
template <typename T>
bool LoadSettings(const std::string& folder, const char* name, T& out, std::string& error) {
    const std::string path = folder + "/settings/" + name + ".json";
    const auto text = Engine::ReadText(path);
    if (!text.Ok()) {
        error = "cannot read " + path;
        return false;
    }
    const auto result = Engine::Json::ReadOver(text.text, out);
    if (!result.Ok()) {
        error = path + ": " + result.Describe();
        return false;
    }
    return true;
}

bool Finite(float v) { return std::isfinite(v); }

// A bot profile from the settings folder; a missing, corrupt or refused file
// logs an error naming it and gives the built-in easy profile.
std::unique_ptr<SnakeAI::AIProfileData> LoadBotProfile(const std::string& folder, const char* name) {
    const std::string path = folder + "/settings/" + name + ".json";
    auto profile = std::make_unique<SnakeAI::AIProfileData>();
    const auto text = Engine::ReadText(path);
    std::string error;
    if (!text.Ok()) {
        error = "Bot profile '" + path + "' cannot be read, bots take the easy profile instead";
    } else if (SnakeAI::AIProfileData::Read(*profile, text.text, path, error)) {
        return profile;
    }
    Engine::LogTag{"[ArenaHarness] "}.Error(error);
    // A fresh object, so nothing that a refused read may have written into the first profile
    // carries over.
    auto easy = std::make_unique<SnakeAI::AIProfileData>();
    SnakeAI::AIProfileData::SetEasyDefaults(*easy);
    return easy;
}

}  // namespace

// Doubled braces are literal braces in the format string. The hash is written as a string because
// many JSON readers keep numbers as doubles, which are exact only up to 2^53.
std::string ArenaSimulationResult::ToJsonLine() const {
    // Sixteen hex digits and the terminator; leading zeros are kept, so 255 becomes
    // 00000000000000ff.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(worldHash));
    return Engine::Format(
        "{{\"frames\":{0},\"sim_seconds\":{1},\"snakes_alive\":{2},\"kills\":{3},\"deaths\":{4},\"foods_eaten\":{5},"
        "\"player_score\":{6},\"game_over\":{7},\"games\":{8},\"finite\":{9},\"world_hash\":\"{10}\","
        "\"frame_us_mean\":{11},\"frame_us_p99\":{12}}}",
        frames, simSeconds, snakesAlive, kills, deaths, foodsEaten, playerScore, gameOver ? "true" : "false", games,
        finite ? "true" : "false", std::string(hash), frameUsMean, frameUsP99);
}

ArenaHarness::ArenaHarness() = default;

// Takes the world down first, while the food, templates, camera and pools it works with still
// exist, and those afterwards. Each step tolerates a member that was never set, so a Load that
// stopped halfway is cleaned up here too.
ArenaHarness::~ArenaHarness() {
    if (GameWorldNew* w = _world.Get()) {
        w->CleanUp();
        Engine::DestroyImmediate(w->GetSceneObject());
    }
    world = nullptr;
    mode = nullptr;
    // The binder takes the world's registration and the shaker's with it.
    if (_binderObject != nullptr) Engine::DestroyImmediate(_binderObject);
    if (_templates != nullptr) Engine::DestroyImmediate(_templates);
    montage.reset();
    _drawnSnakes.reset();
    if (_botFactory != nullptr) {
        // The hub was given a bare pointer to the factory, so the registration has to go before
        // the factory is freed.
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService<SnakeAI::SnakeZorbBotFactory>(_botFactoryLayer);
        _botFactory.reset();
    }
    // The layer is set only when the catalogue was registered, so zero means there is nothing to
    // remove.
    if (_skinsLayer != 0) {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) hub->UnregisterService<Shell::SkinsDb>(_skinsLayer);
        _skinsLayer = 0;
    }
    _drawnFloor.reset();
    // The drawn food system was built from the view template in _drawnFoods, so the food object
    // goes before its owner.
    if (_foodObject != nullptr) Engine::DestroyImmediate(_foodObject);
    _drawnFoods.reset();
    if (_cameraObject != nullptr) Engine::DestroyImmediate(_cameraObject);
    if (_poolObject != nullptr) Engine::DestroyImmediate(_poolObject);
    Framework::View::CameraEx::ReInitStatic();
}

// Unreadable settings or a world that was not made end the load with false and an error. Bot
// profiles and skins are softer: a bad profile is replaced by the easy one, and a missing
// catalogue leaves skins null. After a failure, whatever was already made stays for the
// destructor.
bool ArenaHarness::Load(const std::string& assetsFolder, std::string& error) {
    if (!LoadSettings(assetsFolder, "SnakeConfig", snakeConfig, error) ||
        !LoadSettings(assetsFolder, "SnakeViewConfig", viewConfig, error) ||
        !LoadSettings(assetsFolder, "FoodConfig", foodConfig, error) ||
        !LoadSettings(assetsFolder, "EatablesConfig", eatables, error)) {
        return false;
    }
    snakeConfig.OnInit();
    viewConfig.OnInit();

    // An existing pool manager is reused; _poolObject then stays unset and the destructor leaves
    // that manager alone.
    if (Framework::ObjectPooling::PoolManager::Instance() == nullptr) {
        _poolObject = Engine::SceneObject::Create("PoolManager");
        _poolObject->AddComponent<Framework::ObjectPooling::PoolManagerEngine>();
    }
    // The virtual screen: the design size, half a pixel per unit.
    Engine::Screen::SetSize(1280, 720);
    Framework::View::CameraEx::ReInitStatic();
    // Created switched off, so the tag, design size and position are in place before SetActive
    // brings the components to life.
    _cameraObject = Engine::SceneObject::Create("Camera", nullptr, false);
    _cameraObject->SetTag("MainCamera");
    _cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
    camera = _cameraObject->AddComponent<Framework::View::CameraEx>();
    camera->SetDesignSize({2560.0f, 1440.0f});
    camera->SetPixelsPerUnit(1);
    // In front of the arena's plane: at z 0 the near plane would clip everything drawn.
    _cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* shaker = _cameraObject->AddComponent<Framework::View::CameraShaker>();
    _cameraObject->SetActive(true);

    // Before the world and the food, which look the montage up.
    if (withMontage) montage = std::make_unique<Content::KraxMontage>(assetsFolder);

    if (drawSnakes) {
        // The food drawn through its renderer, with the shipped atlas bound to the eatables.
        _drawnFoods = std::make_unique<Content::DrawnFoods>(eatables);
        const Content::FoodSystemObjects objects = Content::CreateFoodSystem(nullptr, _drawnFoods->ViewTemplate());
        _foodObject = objects.root;
        foods = objects.controller;
    } else {
        // Without drawing, the controller alone is enough: food exists and can be eaten, but there
        // is no food renderer.
        _foodObject = Engine::SceneObject::Create("EatTargetsController");
        foods = _foodObject->AddComponent<Gameplay::EatTargetsController>();
    }
    // The world's template, as the editor keeps it: under a switched-off holder, so no hook runs on it.
    _templates = Engine::SceneObject::Create("ArenaTemplates", nullptr, false);
    auto* worldTemplate =
        Engine::SceneObject::Create("GameWorldNew", _templates->GetTransform())->AddComponent<GameWorldNew>();
    worldTemplate->eatTargetsController = Engine::Ref<Gameplay::EatTargetsController>(foods);
    // The live world is copied from this template when the binder is activated, so every setting
    // has to be made before then. The configs are passed by address and belong to the harness,
    // which must outlive the world.
    TestGameMode& settings = worldTemplate->TestMode();
    settings.SetConfigs(&snakeConfig, &viewConfig, &foodConfig, &eatables);
    easyProfile = LoadBotProfile(assetsFolder, SnakeAI::AIProfileData::EasyAssetName);
    mediumProfile = LoadBotProfile(assetsFolder, SnakeAI::AIProfileData::MediumAssetName);
    hardProfile = LoadBotProfile(assetsFolder, SnakeAI::AIProfileData::HardAssetName);
    settings.UseAIProfiles(easyProfile.get(), mediumProfile.get(), hardProfile.get());
    // Bots draw their skins from the catalogue and the player takes its first.
    skins = Shell::SkinsDb::LoadShipped();
    if (skins != nullptr) {
        if (ServicesHub* hub = ::ServiceLocator::Hub()) {
            // A layer of its own lets the destructor withdraw exactly this registration.
            _skinsLayer = ::ServiceLocator::GetUniqueBinderLayer();
            hub->RegisterService(skins, _skinsLayer);
        }
    }
    if (drawSnakes) {
        // Without a catalogue or atlas the shield sprite is null, and the snake template is still
        // built.
        const Engine::SpriteAtlas* atlas = skins != nullptr ? skins->ShippedAtlas() : nullptr;
        _drawnSnakes = std::make_unique<Content::DrawnSnakes>(
            atlas != nullptr ? atlas->GetSprite(Content::SnakeShieldSprite) : nullptr);
        settings.SetSnakeTemplate(_drawnSnakes->SnakeTemplate());
        // The floor the world sets up with each game and scrolls under the camera.
        _drawnFloor = std::make_unique<Content::DrawnFloor>();
        worldTemplate->SetGround(_drawnFloor->Ground());
    }

    // The scene's world binder: its wave registers the shaker, then makes the world and registers it.
    _binderObject = Engine::SceneObject::Create("GameWorldServicesBinder", nullptr, false);
    auto* binder = _binderObject->AddComponent<GameWorldServicesBinder>();
    binder->cameraShaker = Engine::Ref<Framework::View::CameraShaker>(shaker);
    binder->gameWorldTemplateNew = Engine::Ref<GameWorldNew>(worldTemplate);
    // The world is made inside this call; the next line already expects to find it registered.
    _binderObject->SetActive(true);
    world = dynamic_cast<GameWorldNew*>(::ServiceLocator::Resolve<IGameWorld>());
    // The cast gives null when no world of this type is registered. Finding the template itself
    // means no copy was made, and playing on it would fail because its holder is switched off.
    if (world == nullptr || world == worldTemplate) {
        world = nullptr;
        error = "the world was not made from its template";
        return false;
    }
    _world = Engine::Ref<GameWorldNew>(world);
    mode = &world->TestMode();
    foods->SetGameWorld(world);
    // The factory is tied to the live world, so it can be made only after the binder has run.
    auto factory = std::make_unique<SnakeAI::SnakeZorbBotFactory>(world);
    factory->eatablesConfig = &eatables;
    if (ServicesHub* hub = ::ServiceLocator::Hub()) {
        _botFactoryLayer = ::ServiceLocator::GetUniqueBinderLayer();
        hub->RegisterService(Engine::TypeOf<SnakeAI::SnakeZorbBotFactory>(), factory.get(), _botFactoryLayer);
    }
    _botFactory = std::move(factory);
    return true;
}

// Starts a game in a single call, where the simulation loop spreads the start over frames. Without
// the autopilot the player gets no AI profile.
void ArenaHarness::StartGame(bool autopilot) {
    mode->playerAiProfile = autopilot ? hardProfile.get() : nullptr;
    Engine::Routine init = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
    // Readiness is tested first, so the routine is not advanced past the point where the world is
    // ready. The loop also ends when the routine runs out, so an unfinished start cannot hang it.
    while (!world->IsInitialized() && init.MoveNext()) {
    }
    world->StartPlay();
    world->SetPlayerAiActivated(autopilot);
}

// Advances only the world, the fixed update before the regular one. The engine runtime is not
// stepped here; a caller that needs it steps it first, as the simulation loop does.
void ArenaHarness::Frame(float dt) {
    world->FixedUpdateWorld(dt);
    world->UpdateWorld(dt);
}

ArenaSimulationResult RunArenaSimulation(const ArenaSimulationOptions& options) {
    ArenaSimulationResult result;
    // Seeded before the harness is loaded, so random draws made while building the world repeat as
    // well.
    Framework::Utils::RandomHelper::SetSeed(options.seed);
    ArenaHarness arena;
    arena.withMontage = options.montage;
    if (!arena.Load(options.assetsFolder, result.error)) return result;
    TestGameMode* mode = arena.mode;
    GameWorldNew* world = arena.world;
    Gameplay::EatTargetsController* foods = arena.foods;
    // The autopilot plays with the hard profile (the game itself draws one).
    mode->playerAiProfile = options.autopilot ? arena.hardProfile.get() : nullptr;
    if (options.domains) mode->foodDistributionMode = GameModeBase::FoodDistributionMode::Domains;
    // The count includes the player, and equal ends fix the range: 5 bots give 6 to 6 snakes. A
    // negative value keeps the mode's own range.
    if (options.bots >= 0) mode->snakesCount = Framework::RangedInt(options.bots + 1, options.bots + 1);
    // Has to come before the loop, whose first frame calls Initialize.
    if (!options.restoreFile.empty()) {
        mode->LoadPreviousSessionStateFile(options.restoreFile);
        mode->RestoreAtNextStart();
    }

    // Rounds instead of truncating, so a product just below a whole number does not lose a frame;
    // 10 seconds give 600 frames.
    const long long totalFrames = static_cast<long long>(std::llround(options.seconds * 60.0));
    std::vector<float> frameUs;
    // A negative duration runs no frames; without the clamp it would turn into a huge size here.
    frameUs.reserve(static_cast<std::size_t>(std::max(0ll, totalFrames)));
    Engine::Routine init;
    bool needStart = true;
    // Counts up, not down: the simulated time since the current game ended.
    float restartIn = 0.0f;
    Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();

    for (long long f = 0; f < totalFrames; ++f) {
        if (runtime != nullptr) runtime->Step(kStep);
        // The frame that calls Initialize does not advance the routine; each later frame advances
        // it once until the world is ready.
        if (needStart) {
            init = world->Initialize(GameModeType::NewMode, PlayerSnakeStartMode::Normal);
            needStart = false;
            ++result.games;
        } else if (!world->IsInitialized()) {
            init.MoveNext();
        }
        if (world->IsInitialized() && !world->IsPlaying()) {
            world->StartPlay();
            world->SetPlayerAiActivated(options.autopilot);
        }
        // Only the two world updates are timed, not the runtime step or the start of a game.
        // Frames spent starting or waiting after game over are still counted.
        const auto t0 = std::chrono::steady_clock::now();
        world->FixedUpdateWorld(kStep);
        world->UpdateWorld(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        frameUs.push_back(std::chrono::duration<float, std::micro>(t1 - t0).count());
        ++result.frames;
        if (world->IsGameOver()) {
            restartIn += kStep;
            // A few seconds of the game-over view, then the next game.
            if (restartIn >= 3.0f && f + 1 < totalFrames) {
                result.kills += world->GetCounters().playerKills;
                result.deaths += world->GetCounters().deaths;
                result.foodsEaten += world->GetCounters().foodsEaten;
                world->CleanUp();
                restartIn = 0.0f;
                needStart = true;
            }
        }
    }
    result.simSeconds = static_cast<double>(result.frames) / 60.0;

    const auto& counters = world->GetCounters();
    // After at least one frame needStart is false here, since a restart is refused on the last
    // frame and the next frame clears the flag. The last game is therefore added exactly once, and
    // a run of no frames adds nothing.
    if (!needStart) {
        result.kills += counters.playerKills;
        result.deaths += counters.deaths;
        result.foodsEaten += counters.foodsEaten;
    }
    result.gameOver = world->IsGameOver();
    result.playerScore = GameWorldNew::TruncateSaturating(world->PlayerMaxWeightScore());
    // Covers the state after the last frame: body points, weight, death flag and length of each
    // snake, then position and type of each food, in the containers' own order. Reordering these
    // calls changes the hash of an unchanged world.
    Fnv1a hash;
    for (ISnake* snake : world->Snakes()) {
        if (!snake->IsDead()) ++result.snakesAlive;
        for (const SnakePoint* p : snake->Body()) {
            if (p == nullptr) continue;
            hash.Add(p->posX);
            hash.Add(p->posY);
            // Once false it stays false, so a single NaN or infinity anywhere marks the whole run.
            result.finite = result.finite && Finite(p->posX) && Finite(p->posY);
        }
        hash.Add(snake->WeightScore());
        hash.Add(static_cast<std::uint32_t>(snake->IsDead() ? 1u : 0u));
        hash.Add(static_cast<std::uint32_t>(snake->NumBodyPoints()));
        result.finite = result.finite && Finite(snake->WeightScore());
    }
    for (const Gameplay::EatTargetBase* food : foods->Foods()) {
        hash.Add(food->posX);
        hash.Add(food->posY);
        hash.Add(static_cast<std::uint32_t>(food->FoodType()));
        result.finite = result.finite && Finite(food->posX) && Finite(food->posY);
    }
    result.worldHash = hash.Value();
    if (!frameUs.empty()) {
        double sum = 0.0;
        for (float us : frameUs) sum += static_cast<double>(us);
        result.frameUsMean = sum / static_cast<double>(frameUs.size());
        std::vector<float> sorted = frameUs;
        std::sort(sorted.begin(), sorted.end());
        // The index rounds down: 600 samples give 594, with five entries after it, and a single
        // sample gives 0.
        result.frameUsP99 = static_cast<double>(sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)]);
    }
    // Comes after the hash, so saving cannot alter it. A failed save sets the error, and the main
    // function then prints that instead of the JSON line.
    if (!options.saveFile.empty()) {
        WorldStateData state;
        state.GrabStateFromWorld(*world, true, mode->FoodCells());
        if (!state.SaveToFile(options.saveFile)) result.error = "cannot save " + options.saveFile;
    }
    return result;
}

// Returns 0 with the JSON line on stdout, or 1 with the error on stderr, so a script can read
// stdout without filtering.
int RunArenaSimulationMain(const ArenaSimulationOptions& options, const std::string& persistentDataPath,
                           const std::string& temporaryCachePath) {
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.persistentDataPath = persistentDataPath;
    runtimeOptions.temporaryCachePath = temporaryCachePath;
    runtimeOptions.streamingAssetsPath = options.assetsFolder;
    runtimeOptions.headless = true;
    Engine::Runtime runtime(std::move(runtimeOptions));
    // Both sets of hooks are registered before Start, so they are in place when the runtime comes
    // up.
    Framework::RegisterStartupHooks(runtime);
    AudioMontage::RegisterStartupHooks(runtime);
    runtime.Start();
    // Gives the engine the same fixed step that the loop passes to the world.
    Engine::Time::SetFixedDeltaTime(kStep);
    // The harness lives inside this call, so the arena is already torn down when the runtime is
    // asked to quit.
    const ArenaSimulationResult result = RunArenaSimulation(options);
    runtime.RequestQuit();
    if (!result.error.empty()) {
        std::fprintf(stderr, "snake-arena: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("%s\n", result.ToJsonLine().c_str());
    return 0;
}

}  // namespace Arena
