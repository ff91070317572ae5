// The live world's frame cost: FixedUpdateWorld + UpdateWorld with the
// shipped settings at nominal scale (30 snakes, the simple food up to 1,000
// plus remains; the domain food) and at ten times the snakes (300), each also
// as a share of a 16.67 ms frame (frame_share). Then the collision and eating
// queries of one frame through the spatial grids against a brute-force pass
// over every point and food of the same world, which must find the same hits
// and meals (ratio = brute / grid).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "framework/FrameworkStartup.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/food/EatTargets.h"
#include "gameplay/food/EatTargetsController.h"

namespace {

// Times whole arena frames and, apart from them, the collision and eating queries of a world that
// stands still. Both kinds start from a Scene, which loads the settings, starts a game with a
// fixed seed and plays it until it is warm. Frames then advances that world in the timed loop,
// while Pass leaves it unchanged and repeats GridPass or BrutePass over it. The scenes share one
// process-wide runtime and random generator, so the seed is set again for each.
constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

// The settings copied beside the game's executable, or the sources' when SA_SOURCE_DIR names them.
std::string AssetsFolder() {
    // The variable wins over the folder beside the executable, so the benchmark can run from any
    // build location.
    if (const char* root = std::getenv("SA_SOURCE_DIR")) return std::string(root) + "/content";
    std::error_code ec;
    // The overload with an error code doesn't throw. On failure the path is empty, and the result
    // becomes a folder relative to the working directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / "app" / "assets").string();
}

// The query's rule: a candidate lies in a cell that the square around the head touches.
bool InQueryCells(const DataStructures::SpatialGrid& grid, float x, float y, Engine::Vector2 h, float r) {
    // Cells are compared, not distances, so a candidate outside the square still counts when it
    // shares a cell with the square's edge. The ranges include both end cells.
    const int col = grid.GetCol(x);
    const int row = grid.GetRow(y);
    return col >= grid.GetCol(h.x - r) && col <= grid.GetCol(h.x + r) && row >= grid.GetRow(h.y - r) &&
           row <= grid.GetRow(h.y + r);
}

Engine::Runtime& SharedRuntime() {
    // Built on the first call and kept for the life of the process; it is never deleted, so scenes
    // can come and go without starting it again.
    static Engine::Runtime* runtime = [] {
        // Switched off before the runtime starts, so that log lines don't mix with the benchmark's
        // results.
        Engine::Log::SetConsoleEnabled(false);
        Engine::RuntimeOptions options;
        options.temporaryCachePath = "/tmp";
        options.persistentDataPath = "/tmp";
        auto* rt = new Engine::Runtime(std::move(options));
        // The hooks have to be registered before Start, which runs them.
        Framework::RegisterStartupHooks(*rt);
        rt->Start();
        return rt;
    }();
    return *runtime;
}

struct Scene {
    Arena::ArenaHarness arena;
    bool ok = false;

    // On a failed load the constructor returns early with ok still false and no game started, so
    // callers must test ok before they touch the world.
    Scene(int snakes, bool domains) {
        SharedRuntime();
        // The same seed for each scene lets the grid and brute-force benchmarks of one size work
        // on equally built worlds.
        Framework::Utils::RandomHelper::SetSeed(2024);
        std::string error;
        ok = arena.Load(AssetsFolder(), error);
        if (!ok) return;
        // A range with equal ends leaves no choice, so the snake count is exact. The mode must be
        // changed before StartGame.
        arena.mode->snakesCount = Framework::RangedInt(snakes, snakes);
        if (domains) arena.mode->foodDistributionMode = Arena::GameModeBase::FoodDistributionMode::Domains;
        // The 900 frames that follow are 15 s of game time at 60 a second, none of it timed.
        arena.StartGame(true);
        // Warm: the food at its count, the respawn done, every list at its size.
        for (int f = 0; f < 900; ++f) arena.Frame(kDt);
    }
};

void Frames(benchmark::State& state, int snakes, bool domains) {
    Scene scene(snakes, domains);
    if (!scene.ok) {
        state.SkipWithError("cannot read the settings");
        return;
    }
    double seconds = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.arena.Frame(kDt);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    // Mean seconds per frame over the length of a 60 Hz frame: a mean of 1.667 ms gives 0.1.
    state.counters["frame_share"] = seconds / static_cast<double>(frames) / kFrameSeconds;
    // Both counts are read after the timed loop, so they describe the world at its end, not at its
    // start.
    state.counters["snakes"] = static_cast<double>(scene.arena.world->Snakes().size());
    state.counters["foods"] = static_cast<double>(scene.arena.foods->FoodsCount());
}

void BM_ArenaFrameNominal(benchmark::State& state) { Frames(state, 30, false); }
void BM_ArenaFrameDomains(benchmark::State& state) { Frames(state, 30, true); }
void BM_ArenaFrameTenTimesSnakes(benchmark::State& state) { Frames(state, 300, false); }
BENCHMARK(BM_ArenaFrameNominal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrameDomains)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArenaFrameTenTimesSnakes)->Unit(benchmark::kMicrosecond);

// Hits and meals of one frame's queries, through the grids or over everything.
struct PassCount {
    long long hits = 0;
    long long meals = 0;
};

PassCount GridPass(Arena::GameWorldNew& world, std::vector<Arena::SnakePoint*>& buffer) {
    PassCount c;
    for (Arena::ISnake* s : world.Snakes()) {
        // Dead snakes and those without body points make no queries; the check also comes before
        // HeadPoint, which needs a body. BrutePass must skip the same snakes.
        if (s->IsDead() || s->NumBodyPoints() == 0) continue;
        const float r = s->Radius();
        const Engine::Vector2 h = s->HeadPoint().Position();
        // The caller's buffer is used for each snake, so its capacity carries over from one query
        // to the next.
        world.SnakesSpatialGrid()->Retrieve<Arena::SnakePoint>(
            h.x - r, h.y - r, h.x + r, h.y + r,
            [](Arena::SnakePoint* p) { return Arena::GameWorldNew::SnakeToSnakeCollisionSpatialGridRetrieveCondition(p); },
            buffer);
        for (Arena::SnakePoint* p : buffer) {
            // The grid holds the snake's own points as well, so they are dropped here. Each
            // touching part counts, and one head can add several hits.
            if (p->OwnerSnake != s && Arena::SnakePoint::CollisionWithPart(h, r, *p)) ++c.hits;
        }
        const float e = s->EatRadius();
        // Meals need no list: the running count is handed to the callback, which adds to it
        // directly. The square is built from the eating radius, not the body radius used above.
        world.FoodSpatialGrid()->RetrieveInOut<Gameplay::EatTargetBase>(
            h.x - e, h.y - e, h.x + e, h.y + e, c, [&](PassCount& out, Gameplay::EatTargetBase* f) {
                if (f->alive && f->Eatable() && !f->Eaten() && s->CheckEatFood(*f, e)) ++out.meals;
            });
    }
    return c;
}

PassCount BrutePass(Arena::GameWorldNew& world, const Gameplay::EatTargetsController& foods) {
    PassCount c;
    for (Arena::ISnake* s : world.Snakes()) {
        if (s->IsDead() || s->NumBodyPoints() == 0) continue;
        const float r = s->Radius();
        const Engine::Vector2 h = s->HeadPoint().Position();
        for (Arena::ISnake* o : world.Snakes()) {
            if (o == s) continue;
            for (Arena::SnakePoint* p : o->Body()) {
                // A point without a cell is not in the grid, so the grid pass could not find it;
                // counting it here would make the two passes differ.
                if (p == nullptr || p->SpatialCell() == nullptr) continue;
                if (!Arena::GameWorldNew::SnakeToSnakeCollisionSpatialGridRetrieveCondition(p)) continue;
                // A part outside the queried cells could still pass the collision test below.
                // Leaving it out keeps this pass to the rule the grid follows, so the counts can
                // be compared for equality.
                if (!InQueryCells(*world.SnakesSpatialGrid(), p->posX, p->posY, h, r)) continue;
                if (Arena::SnakePoint::CollisionWithPart(h, r, *p)) ++c.hits;
            }
        }
        const float e = s->EatRadius();
        for (Gameplay::EatTargetBase* f : foods.Foods()) {
            // The same two conditions for food: it must be in the grid and within the cells around
            // the eating radius.
            if (f->SpatialCell() == nullptr || !InQueryCells(*world.FoodSpatialGrid(), f->posX, f->posY, h, e)) continue;
            if (f->alive && f->Eatable() && !f->Eaten() && s->CheckEatFood(*f, e)) ++c.meals;
        }
    }
    return c;
}

void Pass(benchmark::State& state, int snakes, bool brute) {
    Scene scene(snakes, false);
    if (!scene.ok) {
        state.SkipWithError("cannot read the settings");
        return;
    }
    std::vector<Arena::SnakePoint*> buffer;
    buffer.reserve(64);
    // Both passes run once before timing, on the same world, and only read it. A difference in
    // either count stops the benchmark, so a fast but incomplete query can't yield a figure.
    const PassCount grid = GridPass(*scene.arena.world, buffer);
    const PassCount all = BrutePass(*scene.arena.world, *scene.arena.foods);
    if (grid.hits != all.hits || grid.meals != all.meals) {
        state.SkipWithError("the grid pass and the brute-force pass disagree");
        return;
    }
    for (auto _ : state) {
        // No frame is played between iterations, so each one repeats identical queries.
        const PassCount c = brute ? BrutePass(*scene.arena.world, *scene.arena.foods) : GridPass(*scene.arena.world, buffer);
        benchmark::DoNotOptimize(c);
    }
    // The counts were found equal above, so the grid's numbers hold for the brute-force runs too.
    state.counters["hits"] = static_cast<double>(grid.hits);
    state.counters["meals"] = static_cast<double>(grid.meals);
}

// The ratio is not a counter: divide the time of the brute-force run by that of the grid run with
// the same number of snakes.
void BM_CollisionEatGridNominal(benchmark::State& state) { Pass(state, 30, false); }
void BM_CollisionEatBruteNominal(benchmark::State& state) { Pass(state, 30, true); }
void BM_CollisionEatGridTenTimes(benchmark::State& state) { Pass(state, 300, false); }
void BM_CollisionEatBruteTenTimes(benchmark::State& state) { Pass(state, 300, true); }
BENCHMARK(BM_CollisionEatGridNominal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionEatBruteNominal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionEatGridTenTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionEatBruteTenTimes)->Unit(benchmark::kMicrosecond);

}  // namespace
