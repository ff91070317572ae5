// A warm skins-menu frame: the menu from its shipped template on the state
// stack over the shipped catalogue, every skin a live preview snake (eleven,
// the one on screen swinging), its buttons, locks and previews redrawn each
// frame, as a share of a 16.67 ms frame; and the allocations of a warm frame
// (goal 0). The frame without the menu is measured first and taken off.
// Run from the source tree's top (or with SA_SOURCE_DIR set).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <memory>

#include "content/shell/SkinsMenuContent.h"
#include "engine/assets/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TestFont.h"
#include "framework/FrameworkStartup.h"
#include "framework/services/ServiceLocator.h"
#include "shell/skins/SkinsDb.h"
#include "shell/skins/SkinsMenu2.h"
#include "states/GameStateManager.h"


namespace {

// Measures the same runtime twice, without and with the skins menu, and reports the difference as
// the menu's cost. Measure does the whole job for both: it registers the template and state list,
// starts the runtime, publishes the skin catalogue, warms up, times single steps and takes
// everything down again. The bare result is kept in a global that the menu benchmark reads, so
// BM_EmptyFrame has to run first.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kWarmFrames = 60;

// Seconds and allocations are means per measured frame; previews is a plain count taken once after
// warming up.
struct FrameCost {
    double seconds = 0.0;
    double allocations = 0.0;
    double previews = 0.0;
};

// The library may call a benchmark several times while it settles on an iteration count; the last
// call's value stays. If a filter leaves BM_EmptyFrame out, this stays zero and the menu is
// charged with the full frame.
FrameCost g_baseline;

FrameCost Measure(benchmark::State& state, bool withMenu) {
    Engine::Screen::SetSize(1280, 720);
    Engine::Font* font = Engine::Testing::UseBuildFont();
    Engine::Runtime runtime{Engine::RuntimeOptions{}};
    Framework::RegisterStartupHooks(runtime);
    // The state manager keeps static state that outlives a runtime, so it is reset here and again
    // at the end.
    Framework::States::GameStateManager::ReInitStatic();
    Engine::Templates::Register(Content::SkinsMenuTemplate, [font] { return Content::BuildSkinsMenuTemplate(font); });
    Engine::Resources::RegisterSettings("GameStatesList", [] {
        auto list = std::make_unique<Framework::States::GameStatesListSO>();
        Framework::States::StateDefinition def;
        def.stateScript.scriptType = Framework::Utils::SerializableType(&Shell::SkinsMenu2::StaticType());
        def.pushMethod = Framework::States::StatePushMethod::ReplaceAll;
        def.contentType = Framework::States::StateContentType::ResourcesTemplate;
        // Has to be the name the template was registered under above, since the state finds its
        // content by this path.
        def.stateResourceTemplateRef.templatePath = Content::SkinsMenuTemplate;
        list->states.push_back(def);
        // Moves ownership into a pointer of the base type, which the settings registry expects.
        return std::unique_ptr<Engine::SettingsAsset>(list.release());
    });
    runtime.Start();
    // Created inactive so that the manager component is attached before the object wakes.
    Engine::SceneObject* managerObject = Engine::SceneObject::Create("GameStateManager", nullptr, false);
    managerObject->AddComponent<Framework::States::GameStateManagerEngine>();
    managerObject->SetActive(true);

    // Owned by this function while the service hub is given only the raw pointer, so it must be
    // unregistered before the function returns.
    auto catalogue = std::make_unique<Shell::SkinsDb>();
    // The source tree: SA_SOURCE_DIR, else the folder it runs in (make bench runs from the top).
    const char* root = std::getenv("SA_SOURCE_DIR");
    const auto text = Engine::ReadText(std::string(root != nullptr ? root : ".") + "/content/settings/SkinsDb.json");
    if (!text.Ok() || !Engine::Json::ReadOver(text.text, *catalogue).Ok()) state.SkipWithError("no skin catalogue");
    catalogue->OnInit();
    // Kept because the same layer is needed to unregister the catalogue.
    const int layer = ::ServiceLocator::GetUniqueBinderLayer();
    ::ServiceLocator::Hub()->RegisterService(Engine::TypeOf<Shell::SkinsDb>(), catalogue.get(), layer);
    if (withMenu) Shell::SkinsMenu2::BuildStateData(false, false)->Show();
    for (int i = 0; i < kWarmFrames; ++i) runtime.Step(kFrameSeconds);
    auto* menu = Framework::States::GameStateManager::GetFirstStateInstanceOfType<Shell::SkinsMenu2>();
    if (withMenu && menu == nullptr) state.SkipWithError("the skins menu did not open");
    double previews = 0.0;
    if (menu != nullptr) {
        // Counts only entries whose snake object exists, which shows that the previews were really
        // built.
        for (const auto& data : menu->SkinsData()) previews += data.snake.Get() != nullptr ? 1.0 : 0.0;
    }

    double seconds = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Opened afresh for each step, so the benchmark loop's own work is not counted; the count
        // is read after the clock has stopped.
        const Engine::Testing::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrameSeconds);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Allocations();
        ++frames;
    }
    // The states are reset while the catalogue is still registered; only then is it withdrawn, and
    // it is freed on return.
    Framework::States::GameStateManager::ReInitStatic();
    ::ServiceLocator::Hub()->UnregisterService(Engine::TypeOf<Shell::SkinsDb>(), layer);
    runtime.RequestQuit();
    // An error set before the loop stops it from running, leaving frames at 0; dividing by 1 then
    // gives zeros.
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    return {seconds / n, static_cast<double>(allocations) / n, previews};
}

void BM_EmptyFrame(benchmark::State& state) {
    g_baseline = Measure(state, false);
    state.counters["us_per_frame"] = g_baseline.seconds * 1e6;
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_SkinsMenuFrame(benchmark::State& state) {
    const FrameCost with = Measure(state, true);
    // Not clamped: when noise outweighs the menu's cost this can be slightly negative.
    const double menu = with.seconds - g_baseline.seconds;
    state.counters["us_per_frame"] = with.seconds * 1e6;
    state.counters["menu_us_per_frame"] = menu * 1e6;
    state.counters["share_of_16_67ms_frame"] = menu / static_cast<double>(kFrameSeconds);
    // The whole frame's allocations, with nothing taken off for the bare frame, unlike the time
    // above.
    state.counters["allocations_per_frame"] = with.allocations;
    state.counters["live_previews"] = with.previews;
}
BENCHMARK(BM_SkinsMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
