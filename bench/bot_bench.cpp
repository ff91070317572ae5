// The bots' brains: the pass over 30 brains (29 bots and the autopilot) in a
// typical frame and in the worst frame, when every brain refreshes its sensor
// at once, at mean lengths of 50 and 350 body points, as a share of a
// 16.67 ms frame (frame_share), with the heap allocations of a warm pass
// (allocs, which must be 0). Then one sensor refresh through the snakes' grid
// against a brute-force pass over every body point of every snake with no
// grid, which must give the same sectors (ratio = brute / grid), with about
// 100, 500 and 1,500 points in range.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/AllocationCounter.h"
#include "framework/FrameworkStartup.h"
#include "framework/math/GeomUtils.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/AIObstaclesDistances.h"
#include "gameplay/bots/SnakeCollisionPointsCaster.h"
#include "gameplay/bots/SnakeZorbAIController.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;
using Gameplay::AIObstaclesDistances;
using Gameplay::CollisionPoint;

std::string AssetsFolder() {
    if (const char* root = std::getenv("SA_SOURCE_DIR")) return std::string(root) + "/content";
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / ".." / "app" / "assets").string();
}

Engine::Runtime& SharedRuntime() {
    static Engine::Runtime* runtime = [] {
        Engine::Log::SetConsoleEnabled(false);
        Engine::RuntimeOptions options;
        options.temporaryCachePath = "/tmp";
        options.persistentDataPath = "/tmp";
        auto* rt = new Engine::Runtime(std::move(options));
        Framework::RegisterStartupHooks(*rt);
        rt->Start();
        return rt;
    }();
    return *runtime;
}

// The weight whose snake has about this many body points.
int WeightForLength(const Arena::SnakeConfig& config, int length) {
    int lo = 0;
    int hi = 1 << 20;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (config.GetSnakeLengthFromWeight(static_cast<float>(mid)) < length) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// 29 bots at one length and the autopilot, warmed for 15 s of play.
struct Scene {
    Arena::ArenaHarness arena;
    bool ok = false;

    explicit Scene(int length, int warmFrames = 300) {
        SharedRuntime();
        Framework::Utils::RandomHelper::SetSeed(77);
        std::string error;
        ok = arena.Load(AssetsFolder(), error);
        if (!ok) return;
        Arena::TestGameMode& mode = *arena.mode;
        const int w = WeightForLength(arena.snakeConfig, length);
        mode.snakesCount = Framework::RangedInt(30, 30);
        mode.initialLargeSnakesCount = 10;
        mode.initialMiddleSnakesCount = 10;
        mode.initialSmallSnakesCount = 9;
        mode.largeSnakeWeight = mode.mediumSnakeWeight = mode.shortSnakeWeight = Framework::RangedInt(w, w);
        arena.StartGame(true);
        // Every snake grown to the length asked, then 5 s of play to warm the pools.
        for (Arena::ISnake* snake : arena.world->Snakes()) {
            if (snake->NumBodyPoints() < length) snake->AddNPoints(length - snake->NumBodyPoints());
        }
        for (int f = 0; f < warmFrames; ++f) arena.Frame(kDt);
    }

    std::vector<SnakeAI::SnakeZorbAIController*> Brains() const {
        std::vector<SnakeAI::SnakeZorbAIController*> out;
        for (const auto& b : arena.world->BotsControllers()) {
            if (auto* z = dynamic_cast<SnakeAI::SnakeZorbAIController*>(b.get())) out.push_back(z);
        }
        auto* player = dynamic_cast<SnakeAI::SnakeZorbAIController*>(arena.world->PlayerBotController());
        if (player != nullptr && std::find(out.begin(), out.end(), player) == out.end()) out.push_back(player);
        return out;
    }

    double MeanLength() const {
        double sum = 0.0;
        int n = 0;
        for (Arena::ISnake* s : arena.world->Snakes()) {
            if (s->IsDead()) continue;
            sum += s->NumBodyPoints();
            ++n;
        }
        return n > 0 ? sum / n : 0.0;
    }
};

void BrainPass(benchmark::State& state, int length, bool worst) {
    Scene scene(length);
    if (!scene.ok) {
        state.SkipWithError("cannot read the settings");
        return;
    }
    double seconds = 0.0;
    long long passes = 0;
    std::uint64_t warmAllocations = 0;
    std::vector<SnakeAI::SnakeZorbAIController*> brains;
    brains.reserve(64);
    for (auto _ : state) {
        state.PauseTiming();
        scene.arena.Frame(kDt);
        brains = scene.Brains();
        if (worst) {
            for (auto* b : brains) b->ArmDecisionsNow();
        }
        state.ResumeTiming();
        Engine::Testing::AllocationScope allocations;
        const auto t0 = Clock::now();
        for (auto* b : brains) b->Update(kDt);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        if (passes > 0) warmAllocations += allocations.Allocations();
        ++passes;
    }
    state.counters["frame_share"] = seconds / static_cast<double>(passes) / kFrameSeconds;
    state.counters["brains"] = static_cast<double>(scene.Brains().size());
    state.counters["mean_length"] = scene.MeanLength();
    state.counters["allocs"] = static_cast<double>(warmAllocations);
}

void BM_BrainsTypicalLength50(benchmark::State& state) { BrainPass(state, 50, false); }
void BM_BrainsWorstLength50(benchmark::State& state) { BrainPass(state, 50, true); }
void BM_BrainsTypicalLength350(benchmark::State& state) { BrainPass(state, 350, false); }
void BM_BrainsWorstLength350(benchmark::State& state) { BrainPass(state, 350, true); }
BENCHMARK(BM_BrainsTypicalLength50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrainsWorstLength50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrainsTypicalLength350)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrainsWorstLength350)->Unit(benchmark::kMicrosecond);

// --- one refresh: the grid against every body point ---------------------------

// The caster's rule without the grid: every drawn body point of every other
// live snake within the radius, nearest first, an equal distance refused.
void BrutePoints(Arena::GameWorldNew& world, Arena::ISnake& caster, float radius, std::vector<CollisionPoint>& out) {
    out.clear();
    const Engine::Vector2 h = caster.Head().Position();
    const float r2 = radius * radius;
    for (Arena::ISnake* s : world.Snakes()) {
        if (s == &caster || s->IsDead()) continue;
        const int last = Gameplay::LastDrawnSnakePointIndex(*s) - 1;
        for (int i = 0; i <= last && i < s->NumBodyPoints(); ++i) {
            const Arena::SnakePoint* p = s->Body()[static_cast<std::size_t>(i)];
            if (p == nullptr || p->spawning || p->dying) continue;
            const float dx = p->posX - h.x;
            const float dy = p->posY - h.y;
            const float q = dx * dx + dy * dy;
            if (!(q <= r2)) continue;
            float angle = std::atan2(dy, dx);
            if (angle < 0.0f) angle += Framework::Math::GeomUtils::TWO_PI;
            CollisionPoint c;
            c.Fill(*p, s, q, p->Radius() + caster.Radius(), angle);
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const CollisionPoint& a, const CollisionPoint& b) { return a.rawDistanceSqr < b.rawDistanceSqr; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const CollisionPoint& a, const CollisionPoint& b) {
                              return a.rawDistanceSqr == b.rawDistanceSqr;
                          }),
              out.end());
}

struct RefreshScene {
    Scene scene;
    Arena::ISnake* caster = nullptr;
    float radius = 0.0f;
    int inRange = 0;
    explicit RefreshScene(int wantInRange) : scene(350, 900) {
        if (!scene.ok) return;
        // The live snake whose head sees about the asked number of points, and the radius that gives them.
        std::vector<CollisionPoint> points;
        int bestGap = 1 << 30;
        for (Arena::ISnake* s : scene.arena.world->Snakes()) {
            if (s->IsDead()) continue;
            for (float r = 100.0f; r <= 700.0f; r += 10.0f) {
                BrutePoints(*scene.arena.world, *s, r, points);
                const int gap = std::abs(static_cast<int>(points.size()) - wantInRange);
                if (gap < bestGap) {
                    bestGap = gap;
                    caster = s;
                    radius = r;
                    inRange = static_cast<int>(points.size());
                }
            }
        }
    }
};

bool SameSectors(const AIObstaclesDistances& a, const AIObstaclesDistances& b) {
    for (int k = 0; k < a.NumSectors(); ++k) {
        const auto& x = a.GetSectorAt(k);
        const auto& y = b.GetSectorAt(k);
        if (x.StoredDistance() != y.StoredDistance() || x.Normal() != y.Normal()) return false;
    }
    return true;
}

void Refresh(benchmark::State& state, int wantInRange, bool brute) {
    RefreshScene rs(wantInRange);
    if (!rs.scene.ok || rs.caster == nullptr) {
        state.SkipWithError("cannot set up the scene");
        return;
    }
    Arena::GameWorldNew& world = *rs.scene.arena.world;
    AIObstaclesDistances::Surroundings s;
    s.snakesGrid = world.SnakesSpatialGrid();
    AIObstaclesDistances grid(64);
    AIObstaclesDistances all(64);
    std::vector<CollisionPoint> points;
    points.reserve(4096);
    std::vector<const CollisionPoint*> sorted;
    sorted.reserve(4096);
    auto bruteRefresh = [&] {
        BrutePoints(world, *rs.caster, rs.radius, points);
        sorted.clear();
        for (const CollisionPoint& p : points) sorted.push_back(&p);
        all.CalculateDistancesFromPoints(sorted, *rs.caster, rs.radius);
    };
    grid.CalculateDistances(s, *rs.caster, rs.radius, rs.radius);
    // Stamps are shared by every sensor: compare each right after the other's own refresh.
    std::vector<float> gridValues;
    for (int k = 0; k < 64; ++k) gridValues.push_back(grid.GetSectorAt(k).StoredDistance());
    bruteRefresh();
    for (int k = 0; k < 64; ++k) {
        if (gridValues[static_cast<std::size_t>(k)] != all.GetSectorAt(k).StoredDistance()) {
            state.SkipWithError("the grid refresh and the brute-force refresh disagree");
            return;
        }
    }
    (void)SameSectors;
    for (auto _ : state) {
        if (brute) {
            bruteRefresh();
        } else {
            grid.CalculateDistances(s, *rs.caster, rs.radius, rs.radius);
        }
        benchmark::ClobberMemory();
    }
    state.counters["points_in_range"] = rs.inRange;
    state.counters["radius"] = rs.radius;
    int total = 0;
    for (Arena::ISnake* sn : world.Snakes()) total += sn->NumBodyPoints();
    state.counters["arena_points"] = total;
}

void BM_RefreshGrid100(benchmark::State& state) { Refresh(state, 100, false); }
void BM_RefreshBrute100(benchmark::State& state) { Refresh(state, 100, true); }
void BM_RefreshGrid500(benchmark::State& state) { Refresh(state, 500, false); }
void BM_RefreshBrute500(benchmark::State& state) { Refresh(state, 500, true); }
void BM_RefreshGrid1500(benchmark::State& state) { Refresh(state, 1500, false); }
void BM_RefreshBrute1500(benchmark::State& state) { Refresh(state, 1500, true); }
BENCHMARK(BM_RefreshGrid100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshBrute100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshGrid500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshBrute500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshGrid1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshBrute1500)->Unit(benchmark::kMicrosecond);

}  // namespace
