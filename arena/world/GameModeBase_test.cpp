/*
 * Tests the mode's food layout, bot records, snake remains, grids and game-over check through a
 * minimal concrete mode set in a fake world. The mode under test queues food into the world's
 * recording food system, and the tests read back from there how much was queued, where and for
 * which domain. Layout runs as a routine that spreads its work over steps, so the tests resume it
 * by hand and the sound double notes the step of each play. The fixture seeds the shared random
 * source before each test. Exact counts therefore come from settings, while positions and delays
 * are checked against ranges.
 */
#include "arena/world/GameModeBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "arena/snake/SnakeViewConfig.h"
#include "arena/world/GameModeServices.h"
#include "arena/world/WorldTestDoubles.h"
#include "engine/testing/EngineTest.h"
#include "framework/utils/RandomHelper.h"

namespace Arena {
namespace {

using Engine::LogLevel;
using Framework::Utils::RandomHelper;
using Gameplay::EatTargetsDomain;

// The base with the least a concrete mode must add: food goes to the world's food system.
class BaseMode : public GameModeBase {
public:
    // The half-width of the field: 3500 / 500 gives 7 cells on each side of the centre. Tests
    // lower it to get few cells or none.
    float radius = 3500.0f;
    float FieldRadius() const override { return radius; }
    Engine::Routine Initialize(float /*startPlayerWeight*/) override { return {}; }
    std::shared_ptr<SnakeAI::SnakeBotBase> CreateSnakeAIController(ISnake* /*snake*/, BotInfo* /*info*/) override {
        return nullptr;
    }
    ISnake* CreateSnake(Engine::Transform* /*parent*/) override { return nullptr; }
    void GenerateFoodTarget(Engine::Vector2 p, EatTargetsDomain* domain, float spawnDelay, bool smooth) override {
        // The delay, domain and smooth flag go on as received, so what the tests find in
        // queuedFoods is what the mode itself asked for.
        GameWorld()->EatTargetsController()->EnqueueFoodForSpawn(p.x, p.y, spawnDelay, false, domain, smooth);
    }
};

// Counts plays and remembers the step of each.
class StepSound : public IGameModeSound {
public:
    // Set by whoever steps the routine, before each resume. A play made during that resume is then
    // filed under the right step number.
    int step = 0;
    std::vector<int> playedAtStep;
    std::vector<bool> ignoredInterval;
    void Play(bool ignorePlayInterval) override {
        playedAtStep.push_back(step);
        ignoredInterval.push_back(ignorePlayInterval);
    }
};

// Holds a mode wired to the fake world and the step-counting sound. The world is declared before
// the mode, so it is destroyed after it.
class GameModeBaseTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        // The random source is shared by the whole program, so without a fixed seed the drawn
        // positions would depend on which tests ran earlier.
        RandomHelper::SetSeed(2024);
        mode.SetGameWorld(&world);
        mode.spawnPlayerAudioEvent = &sound;
    }

    // Steps the routine to its end; returns the number of steps.
    int Run(Engine::Routine routine) {
        sound.step = 0;
        for (;;) {
            // The count goes up before MoveNext, so the final resume, which returns false, is
            // counted too. A routine that never yields gives 1, and one that yields four times
            // gives 5.
            ++sound.step;
            if (!routine.MoveNext()) return sound.step;
        }
    }

    Testing::FakeGameWorld world;
    BaseMode mode;
    StepSound sound;
};

// Checks a domain layout from both sides: the domains must lie inside their cells and hold 8 foods
// per cell in all, and each queued food must lie inside a domain that belongs to one of these
// cells.
void ExpectCellsHoldTheirDomainsAndFoods(const Gameplay::EatTargetsCells& cells,
                                         const std::vector<Testing::RecordingEatTargetsController::QueuedFood>& foods) {
    std::set<const EatTargetsDomain*> domains;
    for (const auto& cell : cells) {
        // With two domains the 8 foods may split as 3 + 5, with three as 1 + 2 + 5. The split is
        // random, but the sum per cell is not, and no domain may go empty.
        int total = 0;
        for (const auto& d : cell->domains) {
            domains.insert(d.get());
            total += d->numFoods;
            EXPECT_GE(d->numFoods, 1) << cell->row << "," << cell->col;
            EXPECT_GE(d->rect.x, cell->rect.x);
            EXPECT_LE(d->rect.x + d->rect.width, cell->rect.x + cell->rect.width);
            EXPECT_GE(d->rect.y, cell->rect.y);
            EXPECT_LE(d->rect.y + d->rect.height, cell->rect.y + cell->rect.height);
        }
        EXPECT_EQ(total, 8) << cell->row << "," << cell->col;
        EXPECT_TRUE(cell->domains.size() == 2 || cell->domains.size() == 3) << cell->row << "," << cell->col;
    }
    for (const auto& f : foods) {
        // This has to be an assertion that ends the helper: the next lines read through f.domain,
        // which would be a null or unknown pointer if the lookup failed.
        ASSERT_EQ(domains.count(f.domain), 1u) << "food at " << f.x << "," << f.y << " outside every cell's domains";
        EXPECT_TRUE(f.x >= f.domain->rect.x && f.x <= f.domain->rect.x + f.domain->rect.width) << f.x;
        EXPECT_TRUE(f.y >= f.domain->rect.y && f.y <= f.domain->rect.y + f.domain->rect.height) << f.y;
        EXPECT_EQ(f.spawnDelay, 0.0f);
        EXPECT_FALSE(f.smoothAppear);
        EXPECT_FALSE(f.snakeRemains);
    }
}

TEST_F(GameModeBaseTest, DomainsLayoutThenRefillOfTheSameCells) {
    mode.foodDistributionMode = GameModeBase::FoodDistributionMode::Domains;
    ASSERT_EQ(mode.FoodCells(), nullptr);

    // 3500 / 500 = 7: rows -7 .. 6, one per step, and the step that finds row 7 ends it.
    Engine::Routine routine = mode.GenerateInitialFood(mode.FieldRadius());
    // Steps are counted here only when MoveNext returns true, so the closing resume is left out:
    // 14 rows give 14, where Run would return 15.
    int steps = 0;
    sound.step = 1;
    while (routine.MoveNext()) {
        ++steps;
        // Each step adds one full row of 14 cells, so after step 3 there are 42. This shows that
        // the work is really spread out and not done in the first step.
        EXPECT_EQ(mode.FoodCells()->size(), static_cast<std::size_t>(14 * steps));
        // Set ahead of the next resume, because the sound is played while the routine runs and not
        // between steps.
        sound.step = steps + 1;
    }
    EXPECT_EQ(steps, 14);
    ASSERT_NE(mode.FoodCells(), nullptr);
    EXPECT_EQ(mode.FoodCells()->size(), 196u);
    // 14 x 14 cells = 196, and 196 x 8 foods = 1568.
    EXPECT_EQ(world.foods.queuedFoods.size(), 1568u);
    // Once the row passes 7 x 0.65 = 4.55: row 5 is the 13th row.
    EXPECT_EQ(sound.playedAtStep, std::vector<int>{13});
    EXPECT_EQ(sound.ignoredInterval, std::vector<bool>{false});
    ExpectCellsHoldTheirDomainsAndFoods(*mode.FoodCells(), world.foods.queuedFoods);
    const auto& first = *mode.FoodCells()->front();
    EXPECT_EQ(first.row, -7);
    EXPECT_EQ(first.col, -7);
    EXPECT_EQ(first.rect.x, -3500.0f);
    EXPECT_EQ(first.rect.width, 500.0f);

    // A later fresh game refills the same cells and domains.
    const Gameplay::EatTargetsCells* cells = mode.FoodCells();
    // Addresses are kept, not copies: equal values would not show that the second game reused the
    // cells and domains instead of building new ones.
    const EatTargetsDomain* firstDomain = first.domains.front().get();
    world.foods.queuedFoods.clear();
    sound.playedAtStep.clear();
    // It yields after cells 0, 50, 100 and 150; the sound once the cell index passes 196 x 0.9.
    EXPECT_EQ(Run(mode.GenerateInitialFood(mode.FieldRadius())), 5);
    EXPECT_EQ(mode.FoodCells(), cells);
    EXPECT_EQ(mode.FoodCells()->size(), 196u);
    EXPECT_EQ(mode.FoodCells()->front()->domains.front().get(), firstDomain);
    EXPECT_EQ(world.foods.queuedFoods.size(), 1568u);
    EXPECT_EQ(sound.playedAtStep, std::vector<int>{5});
    ExpectCellsHoldTheirDomainsAndFoods(*mode.FoodCells(), world.foods.queuedFoods);
}

TEST_F(GameModeBaseTest, FieldSmallerThanACellMakesNoCells) {
    mode.foodDistributionMode = GameModeBase::FoodDistributionMode::Domains;
    mode.radius = 400.0f;
    // 400 / 500 leaves no whole cell on either side of the centre, so the routine ends in its
    // first resume. The cell list exists but is empty, and the sound is still played once.
    EXPECT_EQ(Run(mode.GenerateInitialFood(mode.FieldRadius())), 1);
    ASSERT_NE(mode.FoodCells(), nullptr);
    EXPECT_TRUE(mode.FoodCells()->empty());
    EXPECT_TRUE(world.foods.queuedFoods.empty());
    EXPECT_EQ(sound.playedAtStep, std::vector<int>{1});

    // No sound event set: nothing to play, nothing breaks.
    mode.spawnPlayerAudioEvent = nullptr;
    EXPECT_EQ(Run(mode.GenerateInitialFood(mode.FieldRadius())), 1);
}

TEST_F(GameModeBaseTest, SimpleLayoutQueuesInItsFirstStepAndDropsTheCells) {
    mode.foodDistributionMode = GameModeBase::FoodDistributionMode::Domains;
    // 600 / 500 gives 1, so rows and columns run from -1 to 0: four cells. That is enough to show
    // below that the simple layout drops them.
    mode.radius = 600.0f;
    Run(mode.GenerateInitialFood(mode.FieldRadius()));
    ASSERT_NE(mode.FoodCells(), nullptr);
    world.foods.queuedFoods.clear();

    mode.foodDistributionMode = GameModeBase::FoodDistributionMode::Simple;
    Engine::Routine routine = mode.GenerateInitialFood(mode.FieldRadius());
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(mode.FoodCells(), nullptr);
    // 1000 foods at most x 0.75 at the start = 750. They are all there after the first resume, and
    // the second one adds nothing.
    ASSERT_EQ(world.foods.queuedFoods.size(), 750u);
    for (const auto& f : world.foods.queuedFoods) {
        // 570 is 600 x 0.95: the simple layout keeps its foods a little inside the border.
        EXPECT_TRUE(std::abs(f.x) <= 570.0f && std::abs(f.y) <= 570.0f) << f.x << "," << f.y;
        EXPECT_EQ(f.domain, nullptr);
        EXPECT_FALSE(f.smoothAppear);
    }
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(world.foods.queuedFoods.size(), 750u);
}

TEST_F(GameModeBaseTest, SimpleRespawnNeverPassesMaxFoods) {
    // Bounds and not exact counts, since the number of foods added per frame is drawn at random: 1
    // to 3 while there is room, cut down to the room left. With 998 live of 1000, at most 2 may
    // come.
    struct Case {
        GameModeBase::FoodDistributionMode mode;
        int liveFoods;
        int least, most;
    };
    const Case cases[] = {
        {GameModeBase::FoodDistributionMode::Simple, 0, 1, 3},
        {GameModeBase::FoodDistributionMode::Simple, 998, 1, 2},
        {GameModeBase::FoodDistributionMode::Simple, 999, 1, 1},
        {GameModeBase::FoodDistributionMode::Simple, 1000, 0, 0},
        // Remains can push the count past the maximum: nothing then, not a negative count.
        {GameModeBase::FoodDistributionMode::Simple, 1200, 0, 0},
        {GameModeBase::FoodDistributionMode::Domains, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mode.foodDistributionMode = c.mode;
        // Many frames per case, so that the random count has a good chance to show each of its
        // values, the ones next to the limit included.
        for (int frame = 0; frame < 50; ++frame) {
            world.foods.queuedFoods.clear();
            // The queue is cleared and the live count set again each frame, so every frame is
            // judged alone against the case's starting count.
            world.foods.foodsCount = c.liveFoods;
            mode.PostUpdateFoods(0.016f);
            const int n = static_cast<int>(world.foods.queuedFoods.size());
            EXPECT_TRUE(n >= c.least && n <= c.most) << c.liveFoods << " live: " << n << " queued";
            for (const auto& f : world.foods.queuedFoods) {
                EXPECT_TRUE(f.smoothAppear);
                EXPECT_EQ(f.domain, nullptr);
                // 3325 is 3500 x 0.95, the same inset as in the start layout.
                EXPECT_TRUE(std::abs(f.x) <= 3325.0f && std::abs(f.y) <= 3325.0f) << f.x << "," << f.y;
            }
        }
    }
}

TEST_F(GameModeBaseTest, DistributionSettingsAreCheckedOnce) {
    // One row per setting that is out of range, with the log level it must cause and what the
    // layout still makes of it. At radius 1000 and cell size 500 there are 4 x 4 = 16 cells and 16
    // x 8 = 128 foods. A cell size of zero or less leaves no cells, while a missing domain count
    // leaves the cells but no foods.
    struct Case {
        std::string name;
        int cellSize;
        Framework::RangedInt domains;
        Engine::Vector2 domainSize;
        int maxFoods;
        float percentAtStart;
        std::size_t errors, warnings;
        std::string field;  // named by the message
        std::size_t cells;  // at radius 1000
        std::size_t foods;
    };
    const Case cases[] = {
        {"defaults", 500, {2, 3}, {130, 60}, 1000, 0.75f, 0, 0, "", 16, 128},
        {"zero cell size", 0, {2, 3}, {130, 60}, 1000, 0.75f, 1, 0, "foodCellSize", 0, 0},
        {"negative cell size", -10, {2, 3}, {130, 60}, 1000, 0.75f, 1, 0, "foodCellSize", 0, 0},
        {"no domains", 500, {0, 0}, {130, 60}, 1000, 0.75f, 1, 0, "numDomainsPerCell", 16, 0},
        {"negative domains", 500, {-2, -1}, {130, 60}, 1000, 0.75f, 1, 0, "numDomainsPerCell", 16, 0},
        {"domain wider than its cell", 500, {1, 1}, {600, 60}, 1000, 0.75f, 0, 1, "foodDomainSize", 16, 128},
        {"negative max foods", 500, {2, 3}, {130, 60}, -5, 0.75f, 0, 1, "maxFoods", 16, 128},
        {"start share above 1", 500, {2, 3}, {130, 60}, 1000, 1.5f, 0, 1, "percentOfMaxFoodsAtStart", 16, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mode for each case: the settings are reported once per mode, so a shared one would
        // stay silent after the first bad row.
        BaseMode m;
        m.SetGameWorld(&world);
        m.radius = 1000.0f;
        m.foodDistributionMode = GameModeBase::FoodDistributionMode::Domains;
        // A reference into the mode, so the assignments below change the settings that the layout
        // reads.
        auto& d = m.FoodDistributionDomains();
        d.foodCellSize = c.cellSize;
        d.numDomainsPerCell = c.domains;
        d.foodDomainSize = c.domainSize;
        // The simple layout's settings are filled in although the domain layout is chosen, because
        // the check covers both groups.
        m.FoodDistributionSimple().maxFoods = c.maxFoods;
        m.FoodDistributionSimple().percentOfMaxFoodsAtStart = c.percentAtStart;
        log.Clear();
        world.foods.queuedFoods.clear();
        AllowErrors();
        Run(m.GenerateInitialFood(m.FieldRadius()));
        Run(m.GenerateInitialFood(m.FieldRadius()));  // a second game: no second report
        EXPECT_EQ(log.CountLevel(LogLevel::Error), c.errors);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warnings);
        if (!c.field.empty()) {
            EXPECT_TRUE(log.HasContaining(c.errors > 0 ? LogLevel::Error : LogLevel::Warning, c.field));
        }
        ASSERT_NE(m.FoodCells(), nullptr);
        EXPECT_EQ(m.FoodCells()->size(), c.cells);
        // Two games ran without clearing the queue between them, so the foods count twice: 256 for
        // the default row.
        EXPECT_EQ(world.foods.queuedFoods.size(), 2 * c.foods);
    }
}

TEST_F(GameModeBaseTest, FoodsPerDomainSumToTheTotal) {
    struct Case {
        int numDomains, min, total;
        int sum;
    };
    const Case cases[] = {
        {2, 1, 8, 8}, {3, 1, 8, 8}, {1, 1, 8, 8},
        {7, 1, 8, 8},  // rest = 1: Range(1, 1) gives 1
        {8, 1, 8, 8},  // no rest
        {3, 4, 8, 12},  // a total below k x min: every domain keeps min
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 200; ++seed) {
            RandomHelper::SetSeed(static_cast<std::uint64_t>(seed));
            // Filled with -1 so that an entry the function failed to write would fall below the
            // minimum and show up in the check.
            std::vector<int> counts(static_cast<std::size_t>(c.numDomains), -1);
            // Each domain first needs min foods, and what is left over is shared out at random.
            // For 3 domains, min 1 and total 8 the sum must be 8. For 3 domains with min 4 the
            // minimum wins and the sum is 3 x 4 = 12.
            GameModeBase::RandomDistributeFoodsCountPerDomain(counts, c.numDomains, c.min, c.total);
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), c.sum) << c.numDomains << " seed " << seed;
            EXPECT_GE(*std::min_element(counts.begin(), counts.end()), c.min) << c.numDomains << " seed " << seed;
        }
    }
    // No domains: nothing to index, nothing written.
    std::vector<int> none;
    GameModeBase::RandomDistributeFoodsCountPerDomain(none, 0, 1, 8);
    EXPECT_TRUE(none.empty());
}

TEST_F(GameModeBaseTest, RemainsLieAlongTheDrawnPartInQueueOrder) {
    SnakeViewConfig viewConfig;  // remains: 0.15 s + 0.25 .. 0.6 s
    // Remains need only the view configuration, so the other three are left null.
    mode.SetConfigs(nullptr, &viewConfig, nullptr, nullptr);
    Testing::FakeSnakeView view;
    Testing::FakeSnake snake;
    snake.view = &view;
    // Ten points; the third is still unfolding.
    std::vector<Testing::FakeSnake::PointSpec> points;
    // Each x is the point's index times ten, so the x values found in the queue tell which points
    // left remains.
    for (int i = 0; i < 10; ++i) points.push_back({static_cast<float>(i) * 10.0f, 5.0f, i == 2});
    snake.SetBody(points);
    world.foods.clock = 100.0f;

    struct Case {
        int drawnIndex;
        std::vector<float> xs;  // the points that leave remains, sorted
    };
    const Case cases[] = {
        {6, {0, 10, 30, 40, 50}},                      // only the drawn part
        {25, {0, 10, 30, 40, 50, 60, 70, 80, 90}},     // never past the body
        {0, {}},
    };
    for (const Case& c : cases) {
        // The drawn index is an exclusive end: 6 allows points 0 to 5, and point 2 drops out
        // because it is still unfolding, which leaves 0, 10, 30, 40 and 50.
        view.smoothedLastSnakePointIndex = c.drawnIndex;
        world.foods.spawnQueue.clear();
        mode.GenerateSnakeRemains(&snake);
        std::vector<float> xs;
        float last = 0.0f;
        for (const auto& r : world.foods.spawnQueue) {
            xs.push_back(r.posX);
            EXPECT_EQ(r.foodType, Gameplay::FoodType::Remains);
            EXPECT_TRUE(r.smoothAppear);
            EXPECT_EQ(r.posY, 5.0f);
            EXPECT_EQ(r.domain, nullptr);
            // Clock 100 + 0.15 + 0.25 gives the earliest time, 100.4, and 100 + 0.15 + 0.6 the
            // latest, 100.75. The small margin takes up float rounding.
            EXPECT_TRUE(r.spawnTime >= 100.4f - 1e-3f && r.spawnTime <= 100.75f + 1e-3f) << r.spawnTime;
            // Delays are random per point, so the queue has to be ordered by time and not by
            // position along the body. That is also why xs is sorted before it is compared.
            EXPECT_GE(r.spawnTime, last) << "queue out of time order";
            last = r.spawnTime;
        }
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, c.xs) << "drawn index " << c.drawnIndex;
    }

    // A snake with no points leaves nothing.
    snake.SetBody({});
    view.smoothedLastSnakePointIndex = 5;
    world.foods.spawnQueue.clear();
    mode.GenerateSnakeRemains(&snake);
    EXPECT_TRUE(world.foods.spawnQueue.empty());
}

TEST_F(GameModeBaseTest, RandomPointInFieldIncludesTheBorder) {
    // Found by search: the first draw of this seed is one of the 64 that give the top of the inclusive range.
    constexpr std::uint64_t kBorderSeed = 43595350;
    RandomHelper::SetSeed(kBorderSeed);
    const Engine::Vector2 p = mode.GetRandomPointInField(100.0f);
    // Exact equality is intended: the border value itself must be reachable, not just values close
    // to it.
    EXPECT_TRUE(std::abs(p.x) == 100.0f) << p.x;

    RandomHelper::SetSeed(5);
    for (int i = 0; i < 2000; ++i) {
        const Engine::Vector2 q = mode.GetRandomPointInField(100.0f);
        ASSERT_TRUE(std::abs(q.x) <= 100.0f && std::abs(q.y) <= 100.0f) << q.x << "," << q.y;
    }
}

TEST_F(GameModeBaseTest, BotInfosWithoutServices) {
    mode.ResolveServices();  // nothing registered
    std::set<std::string> names;
    // Wider than int, so that the comparison below, which adds about 43 million to INT_MIN, is
    // worked out in 64 bits.
    long long lowest = INT_MAX;
    // With 20000 even draws, the chance that none falls into the lowest hundredth of the range is
    // 0.99 to the power of 20000, which is practically zero.
    for (int i = 0; i < 20000; ++i) {
        BotInfo* info = mode.GenerateNewBotInfo(1.0f);
        ASSERT_NE(info, nullptr);
        lowest = std::min<long long>(lowest, info->id);
        EXPECT_TRUE(info->maxPlayTime >= 60.0f && info->maxPlayTime <= 400.0f) << info->maxPlayTime;
        EXPECT_TRUE(info->maxPlays >= 1 && info->maxPlays <= 4) << info->maxPlays;
        EXPECT_EQ(info->numPlays, 0);
        EXPECT_EQ(info->hat, nullptr);
        if (i < 3) names.insert(info->name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Bot 1", "Bot 2", "Bot 3"}));
    // Ids span the whole int range: the 64-bit span reaches the bottom percentile.
    EXPECT_LT(lowest, static_cast<long long>(INT_MIN) + (1ll << 32) / 100);
    mode.EnableInputs();  // no input actions registered: nothing happens
}

TEST_F(GameModeBaseTest, GridsCameraAndGameOver) {
    auto food = mode.CreateFoodsSpatialGrid();
    auto snakes = mode.CreateSnakesSpatialGrid();
    EXPECT_EQ(food->CellWidth(), 80.0f);
    // 7000 / 80 = 87.5, so 88 columns are needed to cover the far edge. At 100 the division is
    // exact and 70 rows do.
    EXPECT_EQ(food->NumCols(), 88);  // 7000 / 80, rounded up
    EXPECT_EQ(snakes->CellWidth(), 100.0f);
    EXPECT_EQ(snakes->NumRows(), 70);

    // Three states in turn: no player yet, a living player and a dead one. Just the last may end
    // the game.
    EXPECT_FALSE(mode.CheckGameOverConditions());
    world.CreatePlayerSnake(0.0f, false, {1.0f, 2.0f}, 3.0f, nullptr);
    EXPECT_FALSE(mode.CheckGameOverConditions());
    world.player.isDead = true;
    EXPECT_TRUE(mode.CheckGameOverConditions());

    world.scores.playerRank = 4;
    EXPECT_EQ(mode.GetPlayerRank(), 4);
    // The two calls stand on either side of the limit: with 10 as the second argument, 9 passes
    // and 8 does not.
    EXPECT_TRUE(mode.SpawnCoinOrFoodWhenSnakeDeath(9, 10));
    EXPECT_FALSE(mode.SpawnCoinOrFoodWhenSnakeDeath(8, 10));
    mode.SnakeDie(&world.player);
    EXPECT_EQ(mode.SnakeDeathPerSession(), 1);
}

}  // namespace
}  // namespace Arena
