// The HUD's per-frame work in play. The rank sort of 64 snakes whose lengths
// drift a little every frame, checked against a brute-force rank count in the
// same run; a warm in-play frame with the live minimap (7 bots) and the
// leaderboard on a canvas; and the whole built HUD in play (its input and
// update steps around the frame, the new minimap with 7 bots, the new board,
// the score, the controls, the toggles), each as a share of a 16.67 ms frame
// (the same frame without them is subtracted). All count allocations per
// warm frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <filesystem>

#include "content/hud/HudContent.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "shell/hud/Hud.h"
#include "shell/hud/LeaderboardNew.h"
#include "shell/profile/GameSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TestFont.h"
#include "engine/ui/Canvas.h"
#include "framework/utils/RandomHelper.h"
#include "shell/hud/HudTestSupport.h"
#include "shell/hud/LeaderboardNew.h"
#include "shell/hud/MinimapNew.h"
#include "shell/hud/ScoresNew.h"

namespace {

using Framework::Utils::RandomHelper;
using Shell::Testing::HudWorld;
using Shell::Testing::RankedSnake;

// Times the HUD's panels by difference. One function builds a scene with or without them from the
// same seed and returns the mean cost of a frame; the benchmark without panels leaves its result
// in a global, and the one with them subtracts it. The pairs therefore have to run in the order
// they are registered. Arena64 supplies the snakes to both pairs and to the rank sort, which is
// checked against a plain count after each pass.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kRankedSnakes = 64;
// The player comes on top of these, so the scenes hold eight snakes.
constexpr int kMinimapBots = 7;
constexpr int kBoardSlots = 10;

// Owns the snakes and lends raw pointers to the world. They are held by unique_ptr, so those
// pointers stay valid when the vector grows. The number of snakes is whatever Make is given.
struct Arena64 {
    HudWorld world;
    std::vector<std::unique_ptr<RankedSnake>> snakes;

    // Needs a count of at least one, since the first snake made becomes the player.
    void Make(int count, float maxLength) {
        for (int i = 0; i < count; ++i) {
            snakes.push_back(std::make_unique<RankedSnake>("snake" + std::to_string(i), RandomHelper::Float(maxLength),
                                                           i == 0));
            world.snakes.push_back(snakes.back().get());
        }
        world.playerSnake = snakes.front().get();
    }
    // Every length moves by less than one unit: the board is nearly sorted, as in play.
    void Drift() {
        // The shift is at most half a unit either way, and the absolute value keeps a length from
        // going below zero: 0.2 - 0.5 becomes 0.3.
        for (auto& s : snakes) s->weight = std::fabs(s->weight + RandomHelper::Float(1.0f) - 0.5f);
    }
    // 1 + longer snakes + snakes of the same whole length earlier in the list.
    bool RanksMatchBruteForce() const {
        for (std::size_t i = 0; i < snakes.size(); ++i) {
            const int key = static_cast<int>(std::trunc(snakes[i]->weight));
            int rank = 1;
            for (std::size_t j = 0; j < snakes.size(); ++j) {
                const int other = static_cast<int>(std::trunc(snakes[j]->weight));
                // Lengths of 12.7, 12.1 and 15.0 have the whole parts 12, 12 and 15 and so the
                // ranks 2, 3 and 1. The list position breaks the tie, so no two snakes share a
                // rank.
                if (other > key || (other == key && j < i)) ++rank;
            }
            if (snakes[i]->rank != rank) return false;
        }
        return true;
    }
};

void BM_RankSortOf64Snakes(benchmark::State& state) {
    Engine::Runtime runtime{Engine::RuntimeOptions{}};
    runtime.Start();
    RandomHelper::SetSeed(41);
    Arena64 arena;
    arena.Make(kRankedSnakes, 60.0f);
    auto* scores = Engine::SceneObject::Create("Scores")->AddComponent<Shell::ScoresNew>();
    scores->SetGameWorld(&arena.world);
    for (int i = 0; i < 10; ++i) {  // warm: the rows exist
        arena.Drift();
        scores->Sort();
    }
    double sortSeconds = 0.0;
    double bruteSeconds = 0.0;
    std::uint64_t allocations = 0;
    std::int64_t passes = 0;
    bool agree = true;
    for (auto _ : state) {
        // The drift stays outside both the clock and the allocation count, which cover the sort
        // alone.
        arena.Drift();
        const Engine::Testing::AllocationScope scope;
        const auto t0 = std::chrono::steady_clock::now();
        scores->Sort();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += scope.Allocations();
        // Runs after the allocations are read, and its time goes to the brute-force counter. After
        // a first mismatch the check is no longer evaluated and that time means little, but the
        // run is then reported as an error anyway.
        agree = agree && arena.RanksMatchBruteForce();
        const auto t2 = std::chrono::steady_clock::now();
        sortSeconds += std::chrono::duration<double>(t1 - t0).count();
        bruteSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++passes;
    }
    if (!agree) state.SkipWithError("the sort and the brute-force rank count disagree");
    const double n = passes > 0 ? static_cast<double>(passes) : 1.0;
    state.counters["sort_us"] = sortSeconds / n * 1e6;
    state.counters["brute_force_us"] = bruteSeconds / n * 1e6;
    state.counters["allocs_per_sort"] = static_cast<double>(allocations) / n;
    runtime.RequestQuit();
}
BENCHMARK(BM_RankSortOf64Snakes);

// Seconds per frame (and allocations per warm frame), with or without the panels.
struct FrameCost {
    double seconds = 0.0;
    double allocations = 0.0;
};

// The snakes, their movement, the canvas and the engine step are the same with and without panels,
// so the difference between two calls is the cost of the panels.
FrameCost MeasureFrame(benchmark::State& state, bool withPanels) {
    std::string error;
    if (Engine::Testing::UseBuildFont(&error) == nullptr) state.SkipWithError(error.c_str());
    Engine::Screen::SetSize(1280, 720);
    Engine::Runtime runtime{Engine::RuntimeOptions{}};
    runtime.Start();
    RandomHelper::SetSeed(7);
    Arena64 arena;
    arena.Make(kMinimapBots + 1, 200.0f);
    Shell::Testing::RadiusMode mode;
    arena.world.mode = &mode;
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("Canvas", nullptr, true, true);
    canvasObject->AddComponent<Engine::Canvas>();
    Shell::MinimapNew* minimap = nullptr;
    Shell::LeaderboardNew* board = nullptr;
    if (withPanels) {
        auto* scores = Engine::SceneObject::Create("Scores")->AddComponent<Shell::ScoresNew>();
        scores->SetGameWorld(&arena.world);
        arena.world.scoresData = scores;
        // Both panels are made inactive, given their world and parts, and switched on last, so
        // that they do not start running half wired.
        Engine::SceneObject* m = Engine::SceneObject::Create("Minimap", canvasObject->GetTransform(), false, true);
        minimap = m->AddComponent<Shell::MinimapNew>();
        minimap->SetGameWorld(&arena.world);
        minimap->minimapPlayer = Engine::SceneObject::Create("Player", m->GetTransform(), true, true)->GetRectTransform();
        m->SetActive(true);
        Engine::SceneObject* b = Engine::SceneObject::Create("Leaderboard", canvasObject->GetTransform(), false, true);
        board = b->AddComponent<Shell::LeaderboardNew>();
        board->SetGameWorld(&arena.world);
        // Ten slots for eight snakes: two rows have no snake to show.
        for (int i = 0; i < kBoardSlots; ++i) board->slots.emplace_back(Shell::Testing::MakeSlot(b->GetTransform(), i));
        b->SetActive(true);
    }
    auto frame = [&] {
        for (auto& s : arena.snakes) {
            // All heads move by the same step, so the snakes' positions change while the distances
            // between them stay as they were.
            s->Head().posX += 3.0f;
            s->Head().posY -= 2.0f;
        }
        arena.Drift();
        // The minimap has to be called by hand, before the engine step that runs the board.
        if (minimap != nullptr) minimap->MinimapUpdate(kFrameSeconds);
        runtime.Step(kFrameSeconds);  // the board runs itself
    };
    for (int i = 0; i < 600; ++i) frame();  // warm: ten refreshes of the board
    FrameCost cost;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const Engine::Testing::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        frame();
        // Sums up seconds here; the division after the loop turns the total into a mean per frame.
        cost.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Allocations();
        ++frames;
    }
    if (frames > 0) {
        cost.seconds /= static_cast<double>(frames);
        cost.allocations = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    (void)board;
    runtime.RequestQuit();
    return cost;
}

// Written by the benchmark below and read by the one after it. If the first is filtered out, this
// stays zero and the whole frame is charged to the panels. The library may call a benchmark
// several times while it looks for an iteration count; the last call's value is the one that
// stays.
FrameCost g_baseline;

void BM_FrameWithoutHudPanels(benchmark::State& state) {
    g_baseline = MeasureFrame(state, false);
    state.counters["allocs_per_frame"] = g_baseline.allocations;
}
BENCHMARK(BM_FrameWithoutHudPanels)->MinTime(1.0);

void BM_MinimapWith7BotsAndBoard(benchmark::State& state) {
    const FrameCost with = MeasureFrame(state, true);
    // Noise can make the frame with panels come out faster than the one without; the cost is then
    // given as zero, not as a negative number. With 40 us against a baseline of 25 us the panels
    // take 15 us, a share of 0.0009.
    const double panels = with.seconds > g_baseline.seconds ? with.seconds - g_baseline.seconds : 0.0;
    state.counters["panels_us_per_frame"] = panels * 1e6;
    state.counters["share_of_16_67ms_frame"] = panels / static_cast<double>(kFrameSeconds);
    // Not a difference like the time: this counts the allocations of the whole frame, panels
    // included.
    state.counters["allocs_per_frame"] = with.allocations;
}
BENCHMARK(BM_MinimapWith7BotsAndBoard)->MinTime(1.0);

// build/<preset>/app/assets beside build/<preset>/bench: the HUD's atlases and font.
std::string AssetsDir() {
    // Follows the link to the running program, so the result does not depend on the working
    // directory: build/x/bench/hud_bench gives build/x/app/assets. If the link cannot be read no
    // exception is thrown, and the path becomes the relative app/assets.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "app" / "assets").string();
}

// Works like MeasureFrame, but with the HUD built from the real content. The assets path is set in
// both cases, so that the baseline runs on the same engine setup.
FrameCost MeasureHudFrame(benchmark::State& state, bool withHud) {
    std::string error;
    if (Engine::Testing::UseBuildFont(&error) == nullptr) state.SkipWithError(error.c_str());
    Engine::Screen::SetSize(1280, 720);
    Engine::RuntimeOptions options;
    options.streamingAssetsPath = AssetsDir();
    Engine::Runtime runtime{std::move(options)};
    runtime.Start();
    RandomHelper::SetSeed(7);
    Arena64 arena;
    arena.Make(kMinimapBots + 1, 200.0f);
    Shell::Testing::RadiusMode mode;
    arena.world.mode = &mode;
    // The HUD is built on a raw pointer to these settings, so they must live until it is destroyed
    // near the end of this function.
    auto settings = std::make_unique<Shell::GameSettings>();
    Shell::Hud* hud = nullptr;
    if (withHud) {
        auto* scores = Engine::SceneObject::Create("Scores")->AddComponent<Shell::ScoresNew>();
        scores->SetGameWorld(&arena.world);
        arena.world.scoresData = scores;
        // Set before the HUD is built, so that it finds the control mode already chosen.
        settings->Data().controlMode = Shell::ControlMode::FloatingJoystick;
        hud = Content::BuildHud(settings.get(), nullptr);
        // The HUD, its board and its minimap are each given the world, and this is done before the
        // object is switched on and initialized.
        hud->SetGameWorld(&arena.world);
        hud->leaderboardNew->SetGameWorld(&arena.world);
        hud->minimapNew->SetGameWorld(&arena.world);
        hud->GetSceneObject()->SetActive(true);
        hud->Initialize();
    }
    // Every glyph the panels can show, resident before the count starts.
    if (Engine::Font* font = Engine::Font::GetDefault()) font->RequestCharacters("0123456789 snakeMe");
    // Three-digit lengths all along (the board's texts keep their size once
    // warm), and every snake going round the arena's centre inside the field.
    for (auto& s : arena.snakes) s->weight += 400.0f;
    float t = 0.0f;
    auto frame = [&] {
        t += kFrameSeconds;
        for (std::size_t i = 0; i < arena.snakes.size(); ++i) {
            RankedSnake& s = *arena.snakes[i];
            // Snake 0, the player, circles at radius 400 and snake 7 at 2,850, with angular speeds
            // from 0.2 to 0.55 radians per second. As the speeds differ, the marks on the minimap
            // keep moving relative to one another.
            const float r = 400.0f + 350.0f * static_cast<float>(i);
            const float a = t * (0.2f + 0.05f * static_cast<float>(i));
            s.Head().posX = r * std::cos(a);
            s.Head().posY = r * std::sin(a);
            // The lengths start between 400 and 600, and the clamp keeps them at three digits
            // however long the benchmark runs.
            s.weight = std::clamp(s.weight + RandomHelper::Float(1.0f) - 0.5f, 100.0f, 999.0f);
        }
        // Input goes before the engine step and the HUD's own update after it. Without a HUD just
        // the movement and the step remain, which is what gets subtracted.
        if (hud != nullptr) hud->UpdateInput(kFrameSeconds);
        runtime.Step(kFrameSeconds);  // the board, the score and the controls run themselves
        if (hud != nullptr) hud->HudUpdate(kFrameSeconds);
    };
    for (int i = 0; i < 600; ++i) frame();
    if (hud != nullptr) {
        // Warm means the player's marks have been shown in every row once.
        const std::size_t n = arena.snakes.size();
        std::vector<float> kept;
        for (auto& s : arena.snakes) kept.push_back(s->weight);
        for (std::size_t k = 0; k < n; ++k) {
            // Deals out the lengths 900, 800 and so on down to 200, shifted by one snake in each
            // round. The player has 900 in round 0, 800 in round 1 and 200 in round 7, and so
            // takes each of the eight ranks once.
            for (std::size_t i = 0; i < n; ++i) arena.snakes[i]->weight = 900.0f - 100.0f * static_cast<float>((i + k) % n);
            // Called directly, as the board's own timer refreshes it about once in 60 frames, and
            // each round needs a refresh of its own.
            hud->leaderboardNew->Refresh();
            runtime.Step(kFrameSeconds);
        }
        // Puts the drifting lengths back, so the timed frames go on from the state the warm-up had
        // reached.
        for (std::size_t i = 0; i < n; ++i) arena.snakes[i]->weight = kept[i];
    }
    FrameCost cost;
    std::int64_t frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const Engine::Testing::AllocationScope scope;
        const auto start = std::chrono::steady_clock::now();
        frame();
        cost.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += scope.Allocations();
        ++frames;
    }
    if (frames > 0) {
        cost.seconds /= static_cast<double>(frames);
        cost.allocations = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    // The HUD goes first, while the settings, the world and the runtime it points to are still
    // there.
    if (hud != nullptr) Engine::DestroyImmediate(hud->GetSceneObject());
    runtime.RequestQuit();
    return cost;
}

// The counterpart of g_baseline for the whole HUD, with the same dependence on the order of the
// two benchmarks.
FrameCost g_hudBaseline;

void BM_FrameWithoutHud(benchmark::State& state) {
    g_hudBaseline = MeasureHudFrame(state, false);
    state.counters["allocs_per_frame"] = g_hudBaseline.allocations;
}
BENCHMARK(BM_FrameWithoutHud)->MinTime(1.0);

void BM_HudWithNewMinimap7BotsAndNewBoard(benchmark::State& state) {
    const FrameCost with = MeasureHudFrame(state, true);
    const double hud = with.seconds > g_hudBaseline.seconds ? with.seconds - g_hudBaseline.seconds : 0.0;
    state.counters["hud_us_per_frame"] = hud * 1e6;
    state.counters["share_of_16_67ms_frame"] = hud / static_cast<double>(kFrameSeconds);
    state.counters["allocs_per_frame"] = with.allocations;
    // Turns the measurement into a pass or fail: 5 % of a frame is about 833 us. The limit applies
    // to the difference, so it means something only when the baseline has been measured in the
    // same run.
    if (hud / static_cast<double>(kFrameSeconds) >= 0.05) state.SkipWithError("the HUD takes 5 % of a frame or more");
}
BENCHMARK(BM_HudWithNewMinimap7BotsAndNewBoard)->MinTime(1.0);

}  // namespace
