// The old world's emulated board, its panel, and the old snake's score.
#include "shell/hud/Scores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arena/world/GameModeServices.h"
#include "arena/world/WorldServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/RandomHelper.h"
#include "shell/hud/HudTestSupport.h"
#include "shell/hud/Leaderboard.h"
#include "shell/terms/TermService.h"

namespace Shell {
namespace {

using Framework::Utils::RandomHelper;

// Hands out fake1, fake2 and so on, so no two fakes share a name. The tests read made as the
// number of fakes built so far, because a rebuild draws one name for each of its 50 fakes.
class CountingNames : public Arena::IBotNameGenerator {
public:
    int made = 0;
    std::string GetRandom() override { return "fake" + std::to_string(++made); }
};

// name is public so that a test can change the player's name between two resets and see when the
// board picks it up.
class NamedProfile : public Arena::IPlayerProfile {
public:
    std::string name = "Kim";
    int SkinId() const override { return 0; }
    std::uint32_t HatId() const override { return 0; }
    std::string PlayerName() const override { return name; }
    void AddPlay() override {}
    void Save() override {}
};

TEST(OldSnakeScore, FromTheConstantTablesWithThePartCountCapped) {
    // Worked rows: 0 parts with food 16.5 give 0.5 x 67 = 33.5, floored to 33; 5 parts give 10 -
    // 16, which is negative and becomes 0; 411 parts give (822 - 16) x 67 = 54002, and larger
    // counts stay there. A negative count scores like 0 parts.
    struct Case {
        int parts;
        float foodValue;
        int score;
    };
    // (2 n + foodValue / perPart[n] - 16) x 67, floored, never below 0; perPart[0] = 1, perPart[411] = 0.001.
    for (const Case& c : {Case{0, 0.0f, 0}, Case{0, 20.0f, 268}, Case{0, 16.5f, 33}, Case{5, 0.0f, 0},
                          Case{10, 0.0f, 268}, Case{411, 0.0f, 54002}, Case{412, 0.0f, 54002},
                          Case{100000, 0.0f, 54002}, Case{-3, 20.0f, 268}}) {
        EXPECT_EQ(Scores::getScore(c.parts, c.foodValue), c.score) << c.parts << " parts, food " << c.foodValue;
    }
    // Beyond 411 the growth reserve still counts at the last row's rate.
    EXPECT_EQ(Scores::getScore(500, 0.5f), Scores::getScore(411, 0.5f));
    // At the last row 0.5 food counts as 0.5 / 0.001 = 500, which lifts the score from 54002 to
    // about 87502.
    EXPECT_GT(Scores::getScore(411, 0.5f), Scores::getScore(411, 0.0f));
}

class OldScoresTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed makes the lengths, colours and drift the same on every run. Tests that need
        // other draws seed again.
        RandomHelper::SetSeed(7);
        colours = std::make_unique<Gameplay::GameColorsDef>();
        colours->colors = {Engine::Color::Red(), Engine::Color::Blue()};
        // The reference does not own the colours; the unique_ptr does, and TearDown releases it
        // while the engine is still up.
        palette = Engine::Ref<Gameplay::GameColorsDef>(colours.get());
        scores = Engine::SceneObject::Create("Scores")->AddComponent<Scores>();
        scores->SetNameGenerator(&names);
        scores->SetPlayerProfile(&profile);
        scores->colorsDef = palette;
        // The rank variable starts at 1000, beyond any board size the tests use, so a later 320
        // can only come from the board writing it.
        rank.SetValue(1000);
        scores->playerRank.SetVariable(&rank);
    }
    void TearDown() override {
        colours.reset();
        EngineFixture::TearDown();
    }
    ScoreDataEntry* Me() { return scores->PlayerItem(); }
    // The board's rows in their current order without the player's, picked out by pointer and not
    // by name.
    std::vector<ScoreDataEntry*> Fakes() {
        std::vector<ScoreDataEntry*> f;
        for (ScoreDataEntry* e : scores->ScoreItems()) {
            if (e != Me()) f.push_back(e);
        }
        return f;
    }
    // Only whole lengths are compared, so 200.9 may stand below 200.2, and equal neighbours pass.
    void ExpectOrdered(const char* when) {
        const auto& items = scores->ScoreItems();
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_GE(std::trunc(items[i - 1]->SnakeLength()), std::trunc(items[i]->SnakeLength())) << when << " row " << i;
        }
    }

    CountingNames names;
    NamedProfile profile;
    SharedDataSystem::IntVariable rank;
    std::unique_ptr<Gameplay::GameColorsDef> colours;
    Engine::Ref<Gameplay::GameColorsDef> palette;
    Scores* scores = nullptr;
};

TEST_F(OldScoresTest, ResetBuildsFiftyFakesAndThePlayerLastOnABoardOf484To515) {
    // The set is sorted, so its first and last elements are the smallest and largest size seen.
    // The size can take 32 values, and the 200 fixed seeds have to reach both ends.
    std::set<int> sizes;
    for (int seed = 0; seed < 200; ++seed) {
        RandomHelper::SetSeed(static_cast<std::uint64_t>(seed));
        scores->reset();
        sizes.insert(scores->NumSnakes());
    }
    EXPECT_EQ(*sizes.begin(), 484);
    EXPECT_EQ(*sizes.rbegin(), 515);

    ASSERT_EQ(scores->ScoreItems().size(), 51u);
    EXPECT_EQ(scores->ScoreItems().back(), Me());
    EXPECT_EQ(Me()->PlayerName(), "Kim");
    EXPECT_EQ(names.made, 50) << "made once: later resets inside 90 s only drift";
    for (ScoreDataEntry* f : Fakes()) {
        EXPECT_GE(f->SnakeLength(), 75.0f) << f->PlayerName();
        EXPECT_LE(f->SnakeLength(), 325.0f) << f->PlayerName();
        EXPECT_TRUE(f->color == Engine::Color::Red() || f->color == Engine::Color::Blue()) << f->PlayerName();
    }
}

TEST_F(OldScoresTest, TheFakesAreMadeAgainOnlyOnceTheRebuildIntervalHasPassed) {
    scores->globalRebuildLeaderboardInterval = 2.0f;
    // A newly made Scores shows the default of 90 s; the one under test was shortened to 2 s
    // above.
    EXPECT_FLOAT_EQ(Scores().globalRebuildLeaderboardInterval, 90.0f);
    scores->reset();
    EXPECT_EQ(names.made, 50);
    profile.name = "Lee";
    Step(60);  // 1 s
    scores->reset();
    EXPECT_EQ(names.made, 50);
    EXPECT_EQ(Me()->PlayerName(), "Lee") << "the player's name is taken at every reset";
    // 60 + 61 steps are 121 / 60, or about 2.02 s, after the first build. The reset in between
    // must not restart the interval: counted from there only 1.02 s would have passed and the
    // fakes would stay.
    Step(61);
    scores->reset();
    EXPECT_EQ(names.made, 100);
    EXPECT_EQ(scores->ScoreItems().size(), 51u);
}

TEST_F(OldScoresTest, DriftKeepsWholeLengthsInRangeAndRanksThePlayer) {
    scores->reset();
    scores->SetNumSnakes(500);
    // The player below every fake: the rank is estimated between the shown rows and the board's end.
    scores->SetPlayerSnakeLength(30.0f);
    std::vector<float> before;
    for (ScoreDataEntry* f : Fakes()) before.push_back(f->SnakeLength());
    scores->EmulateLeaderboardDynamic();
    ExpectOrdered("after a drift");
    EXPECT_EQ(scores->ScoreItems().back(), Me());
    // 449 is the 500 snakes less the 51 shown rows: 449 x 0.6 + 51 = 320.4. Length 0 would give
    // 500, the board's end, and length 75 would give 51, the last shown row.
    EXPECT_EQ(scores->PlayerRank(), 320) << "trunc(449 x (1 - 30 / 75) + 51)";
    EXPECT_EQ(rank.Value(), 320);
    for (ScoreDataEntry* f : Fakes()) {
        EXPECT_EQ(f->SnakeLength(), std::trunc(f->SnakeLength())) << f->PlayerName();
        EXPECT_GE(f->SnakeLength(), 75.0f);
        EXPECT_LE(f->SnakeLength(), 325.0f);
    }

    // Among the fakes: the rank is the row.
    scores->SetPlayerSnakeLength(200.0f);
    scores->EmulateLeaderboardDynamic();
    ExpectOrdered("with the player inside");
    const auto& items = scores->ScoreItems();
    // The search below has no end check; it relies on the player always having a row on the board.
    int row = 0;
    while (items[static_cast<std::size_t>(row)] != Me()) ++row;
    EXPECT_EQ(scores->PlayerRank(), row + 1);
    // 200 lies inside the fakes' range of 75 to 325, so at least one fake has to rank below the
    // player.
    EXPECT_LT(scores->PlayerRank(), 51);
}

TEST_F(OldScoresTest, TheBoardSizeWandersByOneEveryHalfSecondAndCapsTheRank) {
    scores->reset();
    // With length 0 the estimate is (size - 51) + 51, the board size itself, so the rank sits
    // right at its limit while the size moves.
    scores->SetPlayerSnakeLength(0.0f);
    int last = scores->NumSnakes();
    for (int i = 0; i < 400; ++i) {
        // Tick is called directly with half a second, so each call covers one change of the size.
        scores->Tick(0.5f);
        EXPECT_LE(std::abs(scores->NumSnakes() - last), 1) << "tick " << i;
        EXPECT_LE(scores->PlayerRank(), scores->NumSnakes()) << "tick " << i;
        last = scores->NumSnakes();
    }
    // Outside 470..530 it only walks back.
    scores->SetNumSnakes(300);
    // 100 ticks of at most one step each can bring 300 no further than 400.
    for (int i = 0; i < 100; ++i) scores->Tick(0.5f);
    EXPECT_GT(scores->NumSnakes(), 300);
    EXPECT_LE(scores->NumSnakes(), 400);
    scores->SetNumSnakes(700);
    scores->Tick(0.5f);
    // 700 lies above the band, so a single tick may lower the size or leave it, but not raise it.
    EXPECT_LE(scores->NumSnakes(), 700);
}

TEST_F(OldScoresTest, ThePanelShowsTheBoardInItsOwnOrderWithThePlayerGreen) {
    scores->reset();
    // 10 is below the shortest possible fake, 75, so the player takes the last row and the first
    // four rows are all fakes.
    scores->SetPlayerSnakeLength(10.0f);
    scores->EmulateLeaderboardDynamic();
    profile.name.clear();
    scores->reset();  // inside 90 s: a drift, and the player's name is now empty

    TermService::ResetStatic();
    ASSERT_TRUE(TermService::AddTable("en", R"({"HUD/LEADERBOARD_YOU": "You"})", "test"));
    Testing::HudWorld world;
    world.scoresData = scores;
    Engine::SceneObject* o = Engine::SceneObject::Create("Leaderboard", nullptr, false, true);
    auto* panel = o->AddComponent<Leaderboard>();
    panel->SetGameWorld(&world);
    // Five slots for 51 rows: four go to the top of the board and the fifth to the player.
    for (int i = 0; i < 5; ++i) panel->slots.emplace_back(Testing::MakeSlot(o->GetTransform(), i));
    o->SetActive(true);
    for (auto& s : panel->slots) EXPECT_FALSE(s.Get()->GO()->ActiveSelf()) << "hidden until the first refresh";
    panel->Tick(0.016f);
    const auto& items = scores->ScoreItems();
    for (int j = 0; j < 4; ++j) {
        LeaderboardSlot& s = *panel->slots[static_cast<std::size_t>(j)].Get();
        EXPECT_TRUE(s.GO()->ActiveSelf());
        EXPECT_EQ(s.name.Get()->GetText(), std::to_string(j + 1) + " " + items[static_cast<std::size_t>(j)]->PlayerName());
        // The rows fade with the square of their position: row 0 has alpha 0.6, row 3 has 0.6 -
        // 0.5 x 0.36 = 0.42.
        const float t = static_cast<float>(j) / 5.0f;
        EXPECT_FLOAT_EQ(s.name.Get()->GetColor().a, 0.6f - 0.5f * t * t) << "row " << j;
    }
    LeaderboardSlot& last = *panel->slots[4].Get();
    // The number is the player's estimated rank, not the slot's 5, and the translated word stands
    // in for the empty name.
    EXPECT_EQ(last.name.Get()->GetText(), std::to_string(scores->PlayerRank()) + " You");
    EXPECT_EQ(last.name.Get()->GetColor(), Engine::Color::Green());
    EXPECT_EQ(last.score.Get()->GetText(), "10");
    EXPECT_TRUE(last.playerArrow.Get()->ActiveSelf());
    TermService::ResetStatic();
}

}  // namespace
}  // namespace Shell
