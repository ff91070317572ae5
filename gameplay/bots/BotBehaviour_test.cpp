// How the bots play, over seeded minute-long headless games (20 seeds per
// case). Slow: the cases skip unless SA_BOT_BEHAVIOUR is set; CTest runs them
// as Bots.Behaviour (label "behaviour", the behaviour preset, .ci/run). Each
// case prints its measured figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "arena/snake/GameplaySignals.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeTestSupport.h"
#include "arena/world/ArenaSimulation.h"
#include "arena/world/GameWorldNew.h"
#include "arena/world/TestGameMode.h"
#include "arena/world/WorldStateData.h"
#include "engine/testing/EngineFixture.h"
#include "framework/FrameworkStartup.h"
#include "framework/math/GeomUtils.h"
#include "framework/utils/RandomHelper.h"
#include "gameplay/bots/AIProfileData.h"
#include "gameplay/bots/SnakeZorbAIController.h"

namespace SnakeAI {
namespace {

// All games advance at 60 frames per simulated second, so frame limits such as 30 * 60 read as
// seconds times 60.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSeeds = 20;
using Arena::ISnake;
using Engine::Vector2;
using Framework::Math::GeomUtils;

class BotBehaviour : public Engine::Testing::EngineFixture {
protected:
    // The skip returns before the engine is set up, so an ordinary test run does not pay for it.
    void SetUp() override {
        if (std::getenv("SA_BOT_BEHAVIOUR") == nullptr) GTEST_SKIP() << "set SA_BOT_BEHAVIOUR=1 (ctest -L behaviour)";
        EngineFixture::SetUp();
        AllowErrors();  // the source tree's settings have no skin table
    }
    void Register(Engine::Runtime& runtime) override { Framework::RegisterStartupHooks(runtime); }
    void TearDown() override {
        Arena::TestGameMode::PrevSessionState().Clear();
        // GoogleTest calls TearDown even after a skip in SetUp, so the same check keeps the base
        // class from tearing down an engine that was never set up.
        if (std::getenv("SA_BOT_BEHAVIOUR") != nullptr) EngineFixture::TearDown();
    }

    // A fresh game per seed: a harness going away saves its world as the
    // previous session, which the next game would otherwise restore by chance.
    std::unique_ptr<Arena::ArenaHarness> MakeArena(std::uint64_t seed) {
        Arena::TestGameMode::PrevSessionState().Clear();
        // Seeding comes before the harness is built and loaded, so random draws made from there on
        // repeat for the same seed.
        Framework::Utils::RandomHelper::SetSeed(seed);
        auto arena = std::make_unique<Arena::ArenaHarness>();
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. A failed load is reported, but the arena is still handed
        // back.
        EXPECT_TRUE(arena->Load(Arena::Testing::SourcePath("content"), error)) << error;
        return arena;
    }
    // Finds the controller that drives this snake. The result is null when no controller has the
    // snake or when its controller is of another type, so callers must check it.
    static SnakeZorbAIController* BrainOf(Arena::GameWorldNew& world, ISnake* snake) {
        for (const auto& b : world.BotsControllers()) {
            if (b->Snake() == snake) return dynamic_cast<SnakeZorbAIController*>(b.get());
        }
        return nullptr;
    }
    // A bot of its own: length, place, heading and profile.
    static ISnake* PlaceBot(Arena::ArenaHarness& arena, Vector2 at, float heading, int length, AIProfileData* profile) {
        auto* info = arena.mode->GenerateNewBotInfo(0.0f);
        // The profile goes into the bot's info before the snake is created from it.
        info->aiProfile = profile;
        return arena.world->CreateSnakeAtPos(at, heading, length, true, false, 0.0f, info, nullptr);
    }
};

// Only the player (the autopilot, far off) and one bot.
void StartEmpty(Arena::ArenaHarness& arena) {
    // The one snake allowed is the player, and the zeroed start groups add no bots. These counts
    // must be set before StartGame, which sets up the game from them.
    arena.mode->snakesCount = Framework::RangedInt(1, 1);
    arena.mode->initialLargeSnakesCount = arena.mode->initialMiddleSnakesCount = arena.mode->initialSmallSnakesCount = 0;
    arena.StartGame(true);
}

// Plays 20 seeds for each of two profiles, index 0 being easy and 1 hard. A bot counts as a
// survivor only if it is alive after 1,800 frames; the loop stops early at its death.
TEST_F(BotBehaviour, ALoneBotAimedAtAWallSurvivesHalfAMinute) {
    int survived[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto arena = MakeArena(static_cast<std::uint64_t>(1000 + seed));
            StartEmpty(*arena);
            AIProfileData* profile = p == 0 ? arena->easyProfile.get() : arena->hardProfile.get();
            // The bot starts on the negative y axis facing further down it. With a wall radius of
            // 2,000, for example, it would start at y = -1,700.
            const float wall = arena->mode->FieldRadiusForBots();
            // 300 units from the wall, heading straight at it, on a side the autopilot is not.
            ISnake* bot = PlaceBot(*arena, {0.0f, -(wall - 300.0f)}, -GeomUtils::TWO_PI / 4.0f, 45, profile);
            ASSERT_NE(bot, nullptr);
            for (int f = 0; f < 30 * 60 && !bot->IsDead(); ++f) arena->Frame(kDt);
            survived[p] += bot->IsDead() ? 0 : 1;
        }
    }
    std::printf("[behaviour] lone bot at a wall survives 30 s: easy %d/%d, hard %d/%d\n", survived[0], kSeeds,
                survived[1], kSeeds);
    EXPECT_EQ(survived[0], kSeeds);
    EXPECT_EQ(survived[1], kSeeds);
}

TEST_F(BotBehaviour, ABotBesideAFoodClusterGainsWeightWithinThreeSeconds) {
    int gained = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto arena = MakeArena(static_cast<std::uint64_t>(2000 + seed));
        StartEmpty(*arena);
        ISnake* bot = PlaceBot(*arena, {0.0f, 1500.0f}, 0.0f, 45, arena->hardProfile.get());
        ASSERT_NE(bot, nullptr);
        for (int f = 0; f < 30; ++f) arena->Frame(kDt);  // the food grid settles
        // A cluster 150 units to the bot's left.
        const Vector2 head = bot->Head().Position();
        // Twelve pieces, 30 degrees apart, on a ring of radius 30 around the cluster's centre.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * GeomUtils::TWO_PI / 12.0f;
            arena->mode->GenerateFoodTarget(head + Vector2{0.0f, 150.0f} + Vector2{std::cos(a), std::sin(a)} * 30.0f,
                                            nullptr, 0.0f, false);
        }
        // Within 3 s: boosting toward the food spends weight too, so the best weight counts.
        const float before = bot->WeightScore();
        float best = before;
        for (int f = 0; f < 3 * 60 && !bot->IsDead(); ++f) {
            arena->Frame(kDt);
            best = std::max(best, bot->WeightScore());
        }
        // One rise above the starting weight at some frame is enough, even if boosting has burned
        // it off again by the end.
        gained += best > before ? 1 : 0;
    }
    std::printf("[behaviour] bot beside food gains weight in 3 s: %d/%d\n", gained, kSeeds);
    EXPECT_EQ(gained, kSeeds);
}

// A long body that does not move (three snakes of speed 0 laid end to end,
// about 1,900 units) across the bot's way, 300 units ahead of it: the bot
// turns away before touching it.
TEST_F(BotBehaviour, ABotFacingALongStaticBodyTurnsBeforeContact) {
    int turned[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            auto arena = MakeArena(static_cast<std::uint64_t>(5000 + seed));
            StartEmpty(*arena);
            // A copy, so setting its speed to zero stops only the pieces given this config; the
            // bot under test keeps the arena's normal speed.
            Arena::SnakeConfig still = arena->snakeConfig;
            still.defaultSpeed = 0.0f;
            // Along y = 0: each piece's head at its right end, its body stretching left.
            std::vector<ISnake*> pieces;
            // Holds the x of the next piece's head. For a body 600 long with radius 20, a head at
            // 0 puts the next head at 0 + 600 + 40 + 5 = 645 and its tail at 45, so the rims are
            // 45 - 40 = 5 units apart.
            float right = 0.0f;
            for (int i = 0; i < 3; ++i) {
                ISnake* piece = PlaceBot(*arena, {right, 0.0f}, 0.0f, still.maxSnakeLength, arena->easyProfile.get());
                ASSERT_NE(piece, nullptr);
                piece->SetSnakeConfig(&still);
                pieces.push_back(piece);
                // The next piece's tail just clear of this head (5 units between the rims).
                right = piece->Head().Position().x + (piece->Head().Position().x - piece->Tail().Position().x) +
                        2.0f * piece->Radius() + 5.0f;
            }
            const ISnake& middle = *pieces[1];
            // Aiming at the centre of the middle piece puts the ends of the wall far off on both
            // sides, so the bot cannot just slip past one of them.
            const float midX = 0.5f * (middle.Head().Position().x + middle.Tail().Position().x);
            AIProfileData* profile = p == 0 ? arena->easyProfile.get() : arena->hardProfile.get();
            ISnake* bot = PlaceBot(*arena, {midX, -300.0f}, GeomUtils::TWO_PI / 4.0f, 45, profile);
            ASSERT_NE(bot, nullptr);
            const float heading = bot->Head().Angle();
            // The body lies along y = 0 and the bot comes from below, so the rims meet when its
            // head is at minus the sum of the radii: with radii 10 and 20, at y = -30.
            const float contactY = -bot->Radius() - middle.Radius();
            // Once set, this stays set, so a bot that turns away and later swings back still
            // counts as having turned.
            bool turnedAway = false;
            for (int f = 0; f < 8 * 60 && !bot->IsDead(); ++f) {
                arena->Frame(kDt);
                // An eighth of a turn or more while still short of the body.
                if (bot->Head().Position().y < contactY &&
                    std::fabs(GeomUtils::DeltaAngleRad(heading, bot->Head().Angle())) > GeomUtils::TWO_PI / 8.0f) {
                    turnedAway = true;
                }
            }
            // The pieces must outlast the run; a piece that died would have opened the way and
            // made the result meaningless.
            for (ISnake* piece : pieces) EXPECT_FALSE(piece->IsDead()) << seed;
            // Turning in time is not enough: the bot must also be alive when the eight seconds are
            // over.
            turned[p] += turnedAway && !bot->IsDead() ? 1 : 0;
        }
    }
    std::printf("[behaviour] bot facing a long static body turns before contact: easy %d/%d, hard %d/%d\n", turned[0],
                kSeeds, turned[1], kSeeds);
    EXPECT_EQ(turned[0], kSeeds);
    EXPECT_EQ(turned[1], kSeeds);
}

// One life of a bot in the standard arena.
struct Life {
    ISnake* snake = nullptr;
    AIProfileData* profile = nullptr;
    int startFrame = 0;
    // Negative while the life is still open; LifeTracker::Current relies on this to tell a running
    // life from a finished one.
    int endFrame = -1;
    float path = 0.0f;
    float turned = 0.0f;
    // Inferred from a rise in weight between two samples, not from an eating event.
    bool ate = false;
    bool wallDeath = false;
    // The last position, angle and weight are the previous sample's values, from which the next
    // sample works out its differences.
    Vector2 lastPos;
    float lastAngle = 0.0f;
    float lastWeight = 0.0f;
    // True for bots already alive at frame 0, which separates them from bots that join later.
    bool startBot = false;
};

// Follows every bot life of a game: moves, turns, meals and how it ended.
class LifeTracker {
public:
    explicit LifeTracker(Arena::GameWorldNew& world) : _world(world) {
        // The constructor body runs after the member initialisers, so _onKill is already filled
        // although it is declared last.
        Arena::SnakeKillSnakeSignal::Get().Subscribe(Engine::Delegate::Of(this, _onKill, 7), 0);
    }
    // The signal is global and outlives the tracker, so no listener pointing into this object may
    // remain. Declaring the tracker after the arena makes it go first.
    ~LifeTracker() { Arena::SnakeKillSnakeSignal::Get().RemoveAllListeners(); }

    // Call this once before each arena frame with that frame's number. The first sight of a living
    // bot only opens a life and stores its baseline; later calls add the movement, turning and
    // weight change since the previous sample.
    void Sample(int frame) {
        for (ISnake* s : _world.Snakes()) {
            if (s->IsPlayer()) continue;
            Life* life = Current(s);
            if (life == nullptr) {
                if (s->IsDead()) continue;
                _lives.push_back(Life{});
                // The pointer is taken again after push_back, which may move the whole vector, and
                // is not kept beyond this pass.
                life = &_lives.back();
                life->snake = s;
                life->profile = s->GetBotInfo() != nullptr ? s->GetBotInfo()->aiProfile.Get() : nullptr;
                life->startFrame = frame;
                life->startBot = frame == 0;
                life->lastPos = s->Head().Position();
                life->lastAngle = s->Head().Angle();
                life->lastWeight = s->WeightScore();
                continue;
            }
            if (s->IsDead()) continue;
            const Vector2 p = s->Head().Position();
            life->path += (p - life->lastPos).Magnitude();
            life->turned += std::fabs(GeomUtils::DeltaAngleRad(life->lastAngle, s->Head().Angle()));
            if (s->WeightScore() > life->lastWeight) life->ate = true;
            life->lastPos = p;
            life->lastAngle = s->Head().Angle();
            life->lastWeight = s->WeightScore();
        }
        // Kept for OnKill, which runs during the arena frame that follows this sample.
        _frame = frame;
    }
    std::vector<Life>& Lives() { return _lives; }
    int Kills() const { return _kills; }

private:
    // Searches from the newest life back, because one snake pointer can have several lives. If the
    // newest has ended the answer is null, and Sample opens a new life once that snake is alive
    // again.
    Life* Current(ISnake* s) {
        for (auto it = _lives.rbegin(); it != _lives.rend(); ++it) {
            if (it->snake == s) return it->endFrame < 0 ? &*it : nullptr;
        }
        return nullptr;
    }
    void OnKill(ISnake* killer, ISnake* victim) {
        if (victim == nullptr || victim->IsPlayer()) return;
        if (Life* life = Current(victim)) {
            // The kill happens in the frame after the last sample, hence the plus one: a bot last
            // sampled at frame 599 ends at 600, which is 10 s for a life begun at 0.
            life->endFrame = _frame + 1;
            // A death without a killer is taken as a wall death.
            life->wallDeath = killer == nullptr;
        }
        // Counts only bots killed by bots: deaths of the player returned above, and kills made by
        // the player are left out here.
        if (killer != nullptr && !killer->IsPlayer()) ++_kills;
    }

    Arena::GameWorldNew& _world;
    std::vector<Life> _lives;
    int _frame = 0;
    int _kills = 0;
    // The lambda holds this tracker's address, so a copied or moved tracker would still report to
    // the old one.
    std::function<void(ISnake*, ISnake*, int)> _onKill = [this](ISnake* k, ISnake* v, int) { OnKill(k, v); };
};

// Plays a full minute of the ordinary arena per seed, then checks totals over all seeds, since a
// single game varies too much to judge.
TEST_F(BotBehaviour, TheStandardArenaPlaysLikeAGame) {
    int aliveTen = 0, movedAndTurned = 0, aliveTwenty = 0, ateOnce = 0, botDeaths = 0, wallDeaths = 0;
    int seedsWithKill = 0, autopilotGrew = 0, wallYoung = 0;
    int wallByProfile[3] = {0, 0, 0};
    for (int seed = 1; seed <= kSeeds; ++seed) {
        auto arena = MakeArena(static_cast<std::uint64_t>(3000 + seed));
        arena->StartGame(true);
        ISnake* player = arena->world->PlayerSnake();
        ASSERT_NE(player, nullptr);
        const float startWeight = player->WeightScore();
        float bestWeight = startWeight;
        LifeTracker tracker(*arena->world);
        for (int f = 0; f < 60 * 60; ++f) {
            tracker.Sample(f);
            arena->Frame(kDt);
            if (!player->IsDead()) bestWeight = std::max(bestWeight, player->WeightScore());
        }
        // The loop samples before each frame, so this last call picks up what the final frame
        // changed.
        tracker.Sample(3600);
        for (const Life& life : tracker.Lives()) {
            // A life still open at the end is counted up to frame 3600.
            const int end = life.endFrame < 0 ? 3600 : life.endFrame;
            const float age = static_cast<float>(end - life.startFrame) * kDt;
            if (age >= 10.0f) {
                ++aliveTen;
                movedAndTurned += life.path > 100.0f && life.turned > 0.1f ? 1 : 0;
            }
            if (age >= 20.0f) {
                ++aliveTwenty;
                ateOnce += life.ate ? 1 : 0;
            }
            if (life.endFrame >= 0) {
                ++botDeaths;
                wallDeaths += life.wallDeath ? 1 : 0;
                if (life.wallDeath) {
                    // A profile that is neither the easy nor the medium one falls into slot 2.
                    const int kind = life.profile == arena->easyProfile.get()     ? 0
                                     : life.profile == arena->mediumProfile.get() ? 1
                                                                                   : 2;
                    wallByProfile[kind] += 1;
                    wallYoung += age < 5.0f ? 1 : 0;
                }
            }
        }
        seedsWithKill += tracker.Kills() > 0 ? 1 : 0;
        autopilotGrew += bestWeight > startWeight ? 1 : 0;
    }
    std::printf("[behaviour] standard arena, %d seeds: moved and turned %d/%d (alive >= 10 s), ate %d/%d (alive >= "
                "20 s), wall deaths %d of %d bot deaths, a kill in %d seeds, the autopilot grew in %d\n",
                kSeeds, movedAndTurned, aliveTen, ateOnce, aliveTwenty, wallDeaths, botDeaths, seedsWithKill,
                autopilotGrew);
    std::printf("[behaviour] wall deaths by profile: easy %d, medium %d, hard %d; %d within 5 s of spawning\n",
                wallByProfile[0], wallByProfile[1], wallByProfile[2], wallYoung);
    EXPECT_EQ(movedAndTurned, aliveTen);
    // At least nine in ten, kept in whole numbers: of 50 lives, 45 must have eaten. The next check
    // allows at most one wall death in ten bot deaths in the same way.
    EXPECT_GE(ateOnce * 10, aliveTwenty * 9);
    EXPECT_LE(wallDeaths * 10, botDeaths);
    EXPECT_GE(seedsWithKill, 15);
    EXPECT_GE(autopilotGrew, 15);
}

// Same seed, the start bots' profiles swapped: the hard bots outlive the easy ones.
TEST_F(BotBehaviour, HardBotsOutliveEasyBotsInPairedRuns) {
    double hardSum = 0.0, easySum = 0.0;
    int hardCount = 0, easyCount = 0, pairsCounted = 0, pairsHardWins = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        double pairHard = 0.0, pairEasy = 0.0;
        int pairHardN = 0, pairEasyN = 0, pairDeaths = 0;
        for (int swap = 0; swap < 2; ++swap) {
            auto arena = MakeArena(static_cast<std::uint64_t>(4000 + seed));
            Arena::TestGameMode& mode = *arena->mode;
            using Weighed = Arena::TestGameMode::AIProfileWeighedRandomElement;
            mode._aiProfiles = {Weighed(1.0f, arena->easyProfile.get()), Weighed(1.0f, arena->hardProfile.get())};
            mode.returnDeadBotChance = 0.0f;  // no dead bot comes back
            // Every start bot at one length: all 29 in the medium band, at its lower end, and no extra small bots.
            mode.initialLargeSnakesCount = mode.initialSmallSnakesCount = 0;
            // One less than the maximum leaves room for the player.
            mode.initialMiddleSnakesCount = mode.snakesCount.maxValue - 1;
            // Both ends of the range are set to the lower bound, so the random choice of length
            // has a single outcome.
            mode.mediumSnakeWeight = Framework::RangedInt(mode.mediumSnakeWeight.minValue, mode.mediumSnakeWeight.minValue);
            arena->StartGame(true);
            // Profiles by alternation over the start bots, swapped in the second run.
            int i = 0;
            for (ISnake* s : arena->world->Snakes()) {
                if (s->IsPlayer()) continue;
                // Bots are numbered without the player. In the first run bot 0 is easy and bot 1
                // hard; in the second they trade places, so each starting slot is played with both
                // profiles and a lucky position favours neither.
                AIProfileData* profile = (i + swap) % 2 == 0 ? arena->easyProfile.get() : arena->hardProfile.get();
                // LifeTracker reads the profile from the bot info, while the brain holds the one
                // it plays by, so both are changed. This must be done before the first sample,
                // which stores the profile in the life.
                if (s->GetBotInfo() != nullptr) s->GetBotInfo()->aiProfile = profile;
                if (SnakeZorbAIController* brain = BrainOf(*arena->world, s)) {
                    brain->SetDifficultyProfile(profile);
                    brain->SetSnake(s);
                }
                ++i;
            }
            // The first bot found sets the reference length, and the others must match it;
            // otherwise size, not profile, could decide who lives longer.
            int startLength = -1;
            for (ISnake* s : arena->world->Snakes()) {
                if (s->IsPlayer()) continue;
                if (startLength < 0) startLength = s->NumBodyPoints();
                EXPECT_EQ(s->NumBodyPoints(), startLength) << seed;
            }
            LifeTracker tracker(*arena->world);
            for (int f = 0; f < 60 * 60; ++f) {
                tracker.Sample(f);
                arena->Frame(kDt);
            }
            for (const Life& life : tracker.Lives()) {
                if (!life.startBot) continue;
                // Start bots begin at frame 0, so the end frame alone gives the lifetime: 1800 is
                // 30 s. Survivors count as the full 60 s.
                const double lifetime = life.endFrame < 0 ? 60.0 : static_cast<double>(life.endFrame) / 60.0;
                pairDeaths += life.endFrame >= 0 ? 1 : 0;
                if (life.profile == arena->hardProfile.get()) {
                    pairHard += lifetime;
                    ++pairHardN;
                } else {
                    pairEasy += lifetime;
                    ++pairEasyN;
                }
            }
        }
        // With fewer than four deaths over both runs nearly all lifetimes are 60 s and say little
        // about the profiles. Requiring bots of both kinds also keeps the divisions below from
        // dividing by zero.
        if (pairDeaths < 4 || pairHardN == 0 || pairEasyN == 0) continue;
        ++pairsCounted;
        hardSum += pairHard;
        easySum += pairEasy;
        hardCount += pairHardN;
        easyCount += pairEasyN;
        // Compares means, not sums, so the two profiles need not have the same number of bots.
        pairsHardWins += pairHard / pairHardN > pairEasy / pairEasyN ? 1 : 0;
    }
    // If no pair counted, both means are 0 and the strict comparison below fails instead of
    // passing on no data.
    const double hardMean = hardCount > 0 ? hardSum / hardCount : 0.0;
    const double easyMean = easyCount > 0 ? easySum / easyCount : 0.0;
    std::printf("[behaviour] paired runs: %d pairs counted, mean lifetime hard %.2f s, easy %.2f s, hard longer in %d\n",
                pairsCounted, hardMean, easyMean, pairsHardWins);
    EXPECT_GT(hardMean, easyMean);
    // The number is fixed, not a share of the pairs counted, so skipped pairs make it harder to
    // reach: with 15 pairs counted, 13 must still go to the hard bots.
    EXPECT_GE(pairsHardWins, 13);
}

}  // namespace
}  // namespace SnakeAI
