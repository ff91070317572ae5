// A warm main-menu frame: the menu on the state stack with its fifteen
// falling decors, the turning spiral and the spline snake in a skin of the
// fixture catalogue, as a share of a 16.67 ms frame (the same frame with an
// empty stack is subtracted), with the allocations of a warm frame (goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "arena/data/GameplayConstants.h"
#include "content/shell/MenuContent.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TestFont.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/menu/MainMenu.h"
#include "shell/skins/SkinsDb.h"
#include "states/GameStateManager.h"

namespace {

using namespace Framework::States;

// One constant serves both as the step passed to the runtime and as the divisor of the reported
// share, so the two can't drift apart.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kScene = "Bench/Menu";
constexpr const char* kStatesList = "Bench/MenuStates";

// The first two fields are averages per measured frame, not totals. The two counts stay 0 in the
// run without a menu, and the benchmark checks them in the other run to prove that the menu was
// really there.
struct FrameCost {
    double seconds = 0.0;
    double allocations = 0.0;
    int decors = 0;
    int snakePoints = 0;
};

// The source tree: SA_SOURCE_DIR, else the one this file was built from.
std::string SourcePath(const std::string& relative) {
    if (const char* root = std::getenv("SA_SOURCE_DIR")) return std::string(root) + "/" + relative;
    // Goes up two levels from this file, from bench/menu_bench.cpp to bench and then to the root,
    // before the relative path is added.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / relative).string();
}

// The fixture catalogue of the menu tests (skins 0, 1 and 32) over one flat sheet.
struct Catalogue {
    // Declared before the database, so it is destroyed after it: the database resolves its sprites
    // against this atlas.
    std::unique_ptr<Engine::SpriteAtlas> atlas;
    std::unique_ptr<Shell::SkinsDb> db;
    bool Load(std::string& error) {
        const auto text = Engine::ReadText(SourcePath("shell/menu/testdata/snake_atlas.json"));
        if (!text.Ok()) {
            error = "no fixture atlas";
            return false;
        }
        // Parse asks the callback for the sheet. The callback ignores the name it is given and
        // paints 128x64 pixels in one colour, so no image file is needed.
        atlas = Engine::SpriteAtlas::Parse(
            text.text,
            [](const std::string&, std::string&) {
                auto sheet = std::make_unique<Engine::Texture2D>(128, 64, Engine::TextureFormat::RGBA32, "snake");
                for (int y = 0; y < 64; ++y) {
                    for (int x = 0; x < 128; ++x) sheet->SetPixel(x, y, {200, 120, 40, 255});
                }
                sheet->Apply();
                return sheet;
            },
            error);
        if (!atlas) return false;
        db = std::make_unique<Shell::SkinsDb>();
        const auto table = Engine::ReadText(SourcePath("shell/menu/testdata/SkinsDb.json"));
        // ReadOver fills the existing object, so the database must be created first; OnInit and
        // then the sprite lookup follow once the table is in.
        if (!table.Ok() || !Engine::Json::ReadOver(table.text, *db).Ok()) {
            error = "no fixture catalogue";
            return false;
        }
        db->OnInit();
        return db->ResolveSprites(*atlas) == 3;
    }
};

// Builds a whole runtime, warms it, then averages 300 steps. Both variants share this set-up and
// differ only in the pushed state, so subtracting one result from the other leaves the menu's own
// cost.
FrameCost MeasureFrame(benchmark::State& state, bool withMenu) {
    std::string error;
    Engine::Font* font = Engine::Testing::UseBuildFont(&error);
    if (font == nullptr) state.SkipWithError(error.c_str());
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions options;
    options.firstScene = kScene;
    Engine::Runtime runtime(options);
    Framework::RegisterStartupHooks(runtime);
    // The first scene is empty and has to be registered before Start, which is given its name
    // through the options.
    Engine::SceneManager::Register(kScene, [](Engine::Scene&) {});
    runtime.Start();
    // The state manager is reached through static calls and two runs follow each other in one
    // process, so it is reset here and again at the end.
    GameStateManager::ReInitStatic();
    Catalogue catalogue;
    if (!catalogue.Load(error)) state.SkipWithError(error.c_str());
    Game::Scripts::Data::GameplayConstants constants;
    // The constants live on this stack frame and are registered by address. They must therefore be
    // unregistered with the same layer before the function returns.
    const int layer = ::ServiceLocator::GetUniqueBinderLayer();
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), &constants, layer);
    // The state list holds a single entry, the main menu, built in code under the name that Load
    // asks for further down.
    Engine::Resources::RegisterSettings(kStatesList, [] {
        auto asset = std::make_unique<GameStatesListSO>();
        StateDefinition def;
        def.stateScript.scriptType = Framework::Utils::SerializableType(&Shell::MainMenu::StaticType());
        def.pushMethod = StatePushMethod::ReplaceAll;
        def.contentType = StateContentType::ResourcesTemplate;
        def.stateResourceTemplateRef.templatePath = Content::MainMenuTemplate;
        asset->states.push_back(def);
        return std::unique_ptr<Engine::SettingsAsset>(asset.release());
    });
    Content::RegisterMenuTemplates(font);
    // Created inactive, so that the manager already has its state list when SetActive(true) wakes
    // it.
    Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
    auto* manager = object->AddComponent<GameStateManagerEngine>();
    manager->SetStatesListAsset(Engine::Resources::Load<GameStatesListSO>(kStatesList));
    object->SetActive(true);
    FrameCost cost;
    if (withMenu) {
        GameStateManager::PushState(&Shell::MainMenu::StaticType());
        // The menu is looked up only after a few steps, which give the pushed state time to open.
        for (int i = 0; i < 10; ++i) runtime.Step(kFrameSeconds);
        auto* menu = Engine::FindObjectOfType<Shell::MainMenu>();
        if (menu == nullptr) {
            state.SkipWithError("the main menu did not open");
        } else {
            cost.decors = static_cast<int>(menu->Decor().Decors().size());
            if (auto* snake = menu->previewSnake.Get()) snake->_skinsDb = Engine::Ref<Shell::SkinsDb>(catalogue.db.get());
        }
    }
    // Sixty steps are one second of game time; they keep first-use work out of the measured
    // frames.
    for (int i = 0; i < 60; ++i) runtime.Step(kFrameSeconds);  // warm
    if (auto* menu = Engine::FindObjectOfType<Shell::MainMenu>(); menu != nullptr && menu->previewSnake.Get() != nullptr) {
        cost.snakePoints = menu->previewSnake->NumRenderPoints();
    }
    double total = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    constexpr int kMeasuredFrames = 300;
    for (int f = 0; f < kMeasuredFrames; ++f) {
        // A fresh scope for each frame, read straight after the step, keeps the loop's own
        // bookkeeping out of the count.
        Engine::Testing::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrameSeconds);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Allocations();
        ++frames;
    }
    GameStateManager::ReInitStatic();
    ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<Game::Scripts::Data::GameplayConstants>(), layer);
    runtime.RequestQuit();
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    cost.seconds = total / n;
    cost.allocations = static_cast<double>(allocations) / n;
    return cost;
}

void BM_WarmMainMenuFrame(benchmark::State& state) {
    FrameCost empty;
    FrameCost menu;
    for (auto _ : state) {
        empty = MeasureFrame(state, false);
        menu = MeasureFrame(state, true);
    }
    // If the empty frame took 20 us and the menu frame 120 us, menu_us is 100 and the share is
    // 0.0001 / 0.01667, about 0.006. Allocations are reported without this subtraction, so they
    // include those of the engine's frame.
    const double menuSeconds = menu.seconds - empty.seconds;
    state.counters["menu_us"] = menuSeconds * 1e6;
    state.counters["share_of_16_67ms_frame"] = menuSeconds / kFrameSeconds;
    state.counters["allocations_per_frame"] = menu.allocations;
    state.counters["decors"] = menu.decors;
    state.counters["snake_points"] = menu.snakePoints;
    // A menu with missing decors, or a snake with too few points to form a line, would give a
    // flatteringly low time, so the result is turned into an error.
    if (menu.decors != 15 || menu.snakePoints < 2) state.SkipWithError("the menu is not fully drawn");
}
// One iteration is enough, because each already averages 300 frames for both variants.
BENCHMARK(BM_WarmMainMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
