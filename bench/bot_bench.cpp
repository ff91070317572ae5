// The bots' brains: the pass over 30 brains (29 bots and the autopilot) in a
// typical frame and in the worst frame, when every brain refreshes its sensor
// at once, at mean lengths of 50 and 350 body points, as a share of a
// 16.67 ms frame (frame_share), with the heap allocations of a warm pass
// (allocs, which must be 0). Then one sensor refresh through the snakes' grid
// against a brute-force pass over every body point of every snake with no
// grid, which must give the same sectors, in an arena of about 10,000 body
// points with about 100, 500 and 1,500 of them in range (refresh_ratio =
// brute / grid; gather_ratio for finding the points alone).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena/data/SnakeAIDebug.h"
#include "arena/data_structures/SpatialGrid.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakePoint.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/PackedCircle.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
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

// 29 bots at one length and the autopilot, warmed for 2 s of play. Snakes
// pass through each other (the debug switch; walls still kill): 29 bots of
// the longest length do not fit the arena, and the pile-up at the start
// would leave short respawned bots instead of the length asked. A fresh game
// each time: a finished harness leaves its world as the previous session,
// which the next game would restore by chance.
struct Scene {
    Engine::SceneObject* debugObject = nullptr;
    Arena::ArenaHarness arena;
    bool ok = false;

    ~Scene() {
        if (debugObject != nullptr) Engine::DestroyImmediate(debugObject);
    }

    explicit Scene(int length, int warmFrames = 120) {
        SharedRuntime();
        Arena::TestGameMode::PrevSessionState().Clear();
        debugObject = Engine::SceneObject::Create("SnakeAIDebug");
        debugObject->AddComponent<SnakeAI::SnakeAIDebug>()->enableCollisions = false;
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
        // Every snake grown to the length asked, then 2 s of play to warm the pools.
        for (Arena::ISnake* snake : arena.world->Snakes()) {
            if (snake->NumBodyPoints() < length) snake->AddNPoints(length - snake->NumBodyPoints());
        }
        for (int f = 0; f < warmFrames; ++f) arena.Frame(kDt);
        // The shared pools of collision records and set nodes only grow, each
        // to the most points one refresh has seen: one cast over the whole
        // arena leaves a record and a node for every body point, so that no
        // later refresh needs a new one.
        Gameplay::SnakeCollisionPointsCaster whole;
        if (Arena::ISnake* any = arena.world->PlayerSnake()) {
            whole.CastCircleAndSortByDistance(arena.world->SnakesSpatialGrid(), any, 4.0f * arena.mode->fieldRadius);
            whole.DisposeCastResults();
        }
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
    double lengthSum = 0.0;
    long long passes = 0;
    std::uint64_t warmAllocations = 0;
    std::vector<SnakeAI::SnakeZorbAIController*> brains;
    brains.reserve(64);
    for (auto _ : state) {
        state.PauseTiming();
        scene.arena.Frame(kDt);
        brains = scene.Brains();
        lengthSum += scene.MeanLength();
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
    state.counters["mean_length"] = lengthSum / static_cast<double>(passes);
    state.counters["allocs"] = static_cast<double>(warmAllocations);
}

void BM_BrainsTypicalLength50(benchmark::State& state) { BrainPass(state, 50, false); }
void BM_BrainsWorstLength50(benchmark::State& state) { BrainPass(state, 50, true); }
void BM_BrainsTypicalLength350(benchmark::State& state) { BrainPass(state, 350, false); }
void BM_BrainsWorstLength350(benchmark::State& state) { BrainPass(state, 350, true); }
// Ten seconds of play each: long enough for every decision to fire many
// times, short enough for the lengths to stay near the ones asked.
BENCHMARK(BM_BrainsTypicalLength50)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BrainsWorstLength50)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BrainsTypicalLength350)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_BrainsWorstLength350)->Unit(benchmark::kMicrosecond)->Iterations(600);

// --- one refresh: the grid against every body point ---------------------------

// The caster's rule without the grid: every drawn body point of every other
// live snake within the radius of the head, nearest first, an equal distance
// refused (the first reached is kept, as the sorted set keeps it).
void BrutePoints(Arena::GameWorldNew& world, const Arena::ISnake* caster, Engine::Vector2 h, float casterRadius,
                 float radius, std::vector<CollisionPoint>& out) {
    out.clear();
    const float r2 = radius * radius;
    for (Arena::ISnake* s : world.Snakes()) {
        if (s == caster || s->IsDead()) continue;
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
            out.emplace_back();
            out.back().Fill(*p, s, q, p->Radius() + casterRadius, angle);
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

// The arena at full size, laid out by hand: the player and 29 bots of the
// longest length, each curled inside a circle of radius 300, `stacked` of
// them around one centre and the others apart on a grid far from it; and one
// more bot, the caster, at the distance from that centre that puts about the
// asked number of body points within its scan radius (its brain's: radius +
// max(search radius 350, front scan 100 x 1.5)). No frame runs: the scene is
// what the grid holds as the snakes are made.
struct RefreshScene {
    Arena::ArenaHarness arena;
    Arena::ISnake* caster = nullptr;
    float radius = 0.0f;
    int inRange = 0;
    int arenaPoints = 0;
    bool ok = false;

    RefreshScene(int wantInRange, int stacked) {
        SharedRuntime();
        Arena::TestGameMode::PrevSessionState().Clear();
        Framework::Utils::RandomHelper::SetSeed(77);
        std::string error;
        ok = arena.Load(AssetsFolder(), error);
        if (!ok) return;
        Arena::TestGameMode& mode = *arena.mode;
        mode.snakesCount = Framework::RangedInt(1, 1);
        mode.initialLargeSnakesCount = mode.initialMiddleSnakesCount = mode.initialSmallSnakesCount = 0;
        arena.StartGame(true);
        Arena::GameWorldNew& world = *arena.world;
        const int longest = arena.snakeConfig.maxSnakeLength;
        const Engine::Vector2 centre{-1500.0f, -1500.0f};
        int apart = 0;
        for (int i = 0; i < 29; ++i) {
            Engine::Vector2 at = centre;
            if (i >= stacked) {
                // A 6 x 5 grid of places 1,000 apart, right of and above the centre.
                at = {-500.0f + 1000.0f * static_cast<float>(apart % 4), -2500.0f + 1000.0f * static_cast<float>(apart / 4)};
                ++apart;
            }
            Packing::PackedCircle circle(at, 300.0f);
            auto* info = mode.GenerateNewBotInfo(0.0f);
            info->aiProfile = arena.hardProfile.get();
            world.CreateSnakeAtPos(at, 0.0f, longest, false, false, 0.0f, info, &circle);
        }
        // The caster's place: below the centre, as far down as gives the count asked.
        const float casterRadius = CasterRadius();
        radius = casterRadius + 350.0f;
        std::vector<CollisionPoint> points;
        float bestY = centre.y;
        int bestGap = 1 << 30;
        for (float y = centre.y; y > centre.y - 300.0f - radius; y -= 1.0f) {
            BrutePoints(world, nullptr, {centre.x, y}, casterRadius, radius, points);
            const int gap = std::abs(static_cast<int>(points.size()) - wantInRange);
            if (gap < bestGap) {
                bestGap = gap;
                bestY = y;
            }
        }
        auto* info = mode.GenerateNewBotInfo(0.0f);
        info->aiProfile = arena.hardProfile.get();
        caster = world.CreateSnakeAtPos({centre.x, bestY}, -Framework::Math::GeomUtils::TWO_PI / 4.0f, 45, false,
                                        false, 0.0f, info, nullptr);
        if (caster == nullptr) {
            ok = false;
            return;
        }
        radius = caster->Radius() + 350.0f;
        BrutePoints(world, caster, caster->Head().Position(), caster->Radius(), radius, points);
        inRange = static_cast<int>(points.size());
        for (Arena::ISnake* s : world.Snakes()) arenaPoints += s->NumBodyPoints();
    }

    // The radius of a 45-point bot, the caster's length (as the snake sizes itself).
    float CasterRadius() const {
        const Arena::SnakeConfig& c = arena.snakeConfig;
        const float t = static_cast<float>(45 - c.minSnakeLength) / static_cast<float>(c.maxSnakeLength - c.minSnakeLength);
        return arena.viewConfig.renderParticlesSize.Evaluate(t) / 2.0f;
    }
};

struct SectorValue {
    float distance;
    float normal;
    AIObstaclesDistances::ObstacleType type;
    bool operator==(const SectorValue&) const = default;
};

// Read right after the sensor's own refresh: the stamps are shared by every sensor.
std::vector<SectorValue> ValuesOf(const AIObstaclesDistances& sensor) {
    std::vector<SectorValue> out;
    for (int k = 0; k < sensor.NumSectors(); ++k) {
        const auto& s = sensor.GetSectorAt(k);
        out.push_back({s.Distance(), s.IsInfinityValue() ? 0.0f : s.Normal(), s.ObstacleType()});
    }
    return out;
}

// One sensor refresh through the snakes' grid against the brute-force pass
// over every body point of the arena, timed in the same iterations:
// refresh_ratio = brute / grid for the whole refresh (finding the points and
// filling the sectors from them, the same work in both), gather_ratio for
// finding the points alone (the grid query and its ordered set against the
// scan of every point and a sort).
void SensorRefresh(benchmark::State& state, int wantInRange, int stacked) {
    RefreshScene rs(wantInRange, stacked);
    if (!rs.ok || rs.caster == nullptr) {
        state.SkipWithError("cannot set up the scene");
        return;
    }
    Arena::GameWorldNew& world = *rs.arena.world;
    Arena::ISnake& caster = *rs.caster;
    AIObstaclesDistances::Surroundings s;  // no walls: the caster is far from them, and the brute pass has none
    s.snakesGrid = world.SnakesSpatialGrid();
    AIObstaclesDistances grid(64);
    AIObstaclesDistances brute(64);
    Gameplay::SnakeCollisionPointsCaster gatherer;
    std::vector<CollisionPoint> points;
    points.reserve(8192);
    std::vector<const CollisionPoint*> sorted;
    sorted.reserve(8192);
    auto bruteRefresh = [&] {
        BrutePoints(world, &caster, caster.Head().Position(), caster.Radius(), rs.radius, points);
        sorted.clear();
        for (const CollisionPoint& p : points) sorted.push_back(&p);
        brute.CalculateDistancesFromPoints(sorted, caster, rs.radius);
    };
    grid.CalculateDistances(s, caster, rs.radius, rs.radius);
    const std::vector<SectorValue> fromGrid = ValuesOf(grid);
    const int gridPoints = grid.NumOverlaps();
    bruteRefresh();
    if (ValuesOf(brute) != fromGrid || brute.NumOverlaps() != gridPoints) {
        state.SkipWithError("the grid refresh and the brute-force refresh disagree");
        return;
    }
    double gridSeconds = 0.0, bruteSeconds = 0.0, gridGather = 0.0, bruteGather = 0.0;
    long long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        grid.CalculateDistances(s, caster, rs.radius, rs.radius);
        auto t1 = Clock::now();
        bruteRefresh();
        auto t2 = Clock::now();
        gatherer.CastCircleAndSortByDistance(world.SnakesSpatialGrid(), &caster, rs.radius);
        benchmark::DoNotOptimize(gatherer.DistanceSortedResultPoints().Count());
        gatherer.DisposeCastResults();
        auto t3 = Clock::now();
        BrutePoints(world, &caster, caster.Head().Position(), caster.Radius(), rs.radius, points);
        benchmark::DoNotOptimize(points.data());
        auto t4 = Clock::now();
        gridSeconds += std::chrono::duration<double>(t1 - t0).count();
        bruteSeconds += std::chrono::duration<double>(t2 - t1).count();
        gridGather += std::chrono::duration<double>(t3 - t2).count();
        bruteGather += std::chrono::duration<double>(t4 - t3).count();
        ++n;
        benchmark::ClobberMemory();
    }
    const double perUs = 1e6 / static_cast<double>(n);
    state.counters["points_in_range"] = rs.inRange;
    state.counters["arena_points"] = rs.arenaPoints;
    state.counters["radius"] = rs.radius;
    state.counters["grid_us"] = gridSeconds * perUs;
    state.counters["brute_us"] = bruteSeconds * perUs;
    state.counters["refresh_ratio"] = bruteSeconds / gridSeconds;
    state.counters["grid_gather_us"] = gridGather * perUs;
    state.counters["brute_gather_us"] = bruteGather * perUs;
    state.counters["gather_ratio"] = bruteGather / gridGather;
}

void BM_SensorRefresh100(benchmark::State& state) { SensorRefresh(state, 100, 1); }
void BM_SensorRefresh500(benchmark::State& state) { SensorRefresh(state, 500, 2); }
void BM_SensorRefresh1500(benchmark::State& state) { SensorRefresh(state, 1500, 5); }
BENCHMARK(BM_SensorRefresh100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SensorRefresh500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SensorRefresh1500)->Unit(benchmark::kMicrosecond);

}  // namespace
