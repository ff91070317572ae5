// The live world's ranking and its leaderboard panel.
#include "shell/hud/ScoresNew.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/RandomHelper.h"
#include "shared_data/variables/SharedVars.h"
#include "shell/hud/HudTestSupport.h"
#include "shell/hud/LeaderboardNew.h"

namespace Shell {
namespace {

using SharedDataSystem::Variables::Generated::SharedVars;
using Testing::HudWorld;
using Testing::RankedSnake;

// The rank a snake must get: 1 + the snakes of a greater whole length + the
// snakes of the same whole length before it in the world's list.
int ExpectedRank(const std::vector<std::unique_ptr<RankedSnake>>& snakes, std::size_t index) {
    const int key = Engine::Mathf::TruncToInt(snakes[index]->weight);
    int rank = 1;
    for (std::size_t j = 0; j < snakes.size(); ++j) {
        const int other = Engine::Mathf::TruncToInt(snakes[j]->weight);
        // Counts instead of sorting, so it shares no ordering code with the board it checks. For
        // 10.2, 10.9, 11.3 the middle snake gets 1, plus 1 for the longer 11.3, plus 1 for the
        // equal key before it: rank 3.
        if (other > key || (other == key && j < index)) ++rank;
    }
    return rank;
}

class ScoresNewTest : public Engine::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The variables are static and outlive a test, so they are cleared before being registered
        // here and again in TearDown. Otherwise a BestRank from one test could show up in the
        // next.
        SharedVars::ResetStatics();
        SharedVars::_InitVars();
        scores = Engine::SceneObject::Create("Scores")->AddComponent<ScoresNew>();
        scores->SetGameWorld(&world);
        // The panel tests hand the panel nothing but the world, so the board has to be reachable
        // from it.
        world.scoresData = scores;
    }
    void TearDown() override {
        SharedVars::ResetStatics();
        EngineFixture::TearDown();
    }

    RankedSnake* Add(const std::string& name, float length, bool player = false) {
        // The fixture owns the snakes and the world's list only borrows them. Clearing snakes
        // therefore has to go with clearing world.snakes, while taking a snake out of the world's
        // list alone leaves the object alive.
        snakes.push_back(std::make_unique<RankedSnake>(name, length, player));
        world.snakes.push_back(snakes.back().get());
        return snakes.back().get();
    }
    std::string Order() const {
        std::string s;
        // A space follows every name, which is why the expected orders in the table end in one.
        for (ScoreDataEntry* e : scores->ScoreItems()) s += e->PlayerName() + " ";
        return s;
    }

    HudWorld world;
    ScoresNew* scores = nullptr;
    std::vector<std::unique_ptr<RankedSnake>> snakes;
};

TEST_F(ScoresNewTest, RanksByWholeLengthWithEqualLengthsInListOrder) {
    struct Case {
        const char* label;
        std::vector<float> lengths;  // snakes a, b, c, ... in the world's order
        const char* order;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"10.2 and 10.9 tie", {10.2f, 10.9f}, "a b "},
        {"tie kept the other way round", {10.9f, 10.2f}, "a b "},
        {"10.2 and 11.3 do not tie", {10.2f, 11.3f}, "b a "},
        // The difference rule would call a~b and b~c but not a~c: no consistent order.
        {"a chain of near lengths", {10.2f, 10.9f, 11.3f}, "c a b "},
        {"longest first", {5.0f, 50.0f, 20.0f, 35.5f}, "b d c a "},
        {"NaN ranks as 0", {nan, 0.5f, 3.0f}, "c a b "},
        {"all equal", {7.1f, 7.9f, 7.0f, 7.5f}, "a b c d "},
    };
    for (const Case& c : cases) {
        // Until the next Sort the board's rows still point to the snakes destroyed here. Sort
        // overwrites those pointers before it reads a length, so nothing may read the rows in
        // between.
        snakes.clear();
        world.snakes.clear();
        // Names follow list order, a for the first snake, so the resulting string shows directly
        // which ties kept their order.
        for (std::size_t i = 0; i < c.lengths.size(); ++i) Add(std::string(1, static_cast<char>('a' + i)), c.lengths[i]);
        scores->Sort();
        EXPECT_EQ(Order(), c.order) << c.label;
        for (std::size_t i = 0; i < snakes.size(); ++i) {
            EXPECT_EQ(snakes[i]->rank, ExpectedRank(snakes, i)) << c.label << " snake " << i;
        }
    }
}

TEST_F(ScoresNewTest, SeededBoardsMatchABruteForceRankCount) {
    // The fixed seed makes the same boards on each run, so a failing round can be repeated.
    Framework::Utils::RandomHelper::SetSeed(41);
    for (int round = 0; round < 20; ++round) {
        snakes.clear();
        world.snakes.clear();
        // Adding 1 keeps the board from being empty, so index count / 2 exists and names the
        // player: snake 0 of 1, snake 1 of 2.
        const int count = 1 + Framework::Utils::RandomHelper::Int(64);
        // Few distinct whole lengths, so ties are common.
        for (int i = 0; i < count; ++i) {
            Add("s" + std::to_string(i), Framework::Utils::RandomHelper::Float(12.0f), i == count / 2);
        }
        scores->Sort();
        for (int pass = 0; pass < 2; ++pass) {  // a second sort over sorted rows changes nothing
            for (std::size_t i = 0; i < snakes.size(); ++i) {
                ASSERT_EQ(snakes[i]->rank, ExpectedRank(snakes, i)) << "round " << round << " snake " << i;
            }
            // Sort starts again from the unchanged world list with rows that are now reused, and
            // the second pass checks that the ranks come out the same.
            scores->Sort();
        }
        EXPECT_EQ(scores->PlayerRank(), snakes[static_cast<std::size_t>(count / 2)]->rank) << "round " << round;
        // The rank must reach the shared variable as well as the board's own getter.
        EXPECT_EQ(SharedVars::Session::BestRank.Value(), scores->PlayerRank());
    }
}

TEST_F(ScoresNewTest, ThePlayersRowIsFoundAgainAtEverySortAndGoesWithThePlayer) {
    RankedSnake* bot = Add("bot", 40.0f);
    RankedSnake* me = Add("me", 20.0f, true);
    scores->Sort();
    ASSERT_NE(scores->PlayerItem(), nullptr);
    EXPECT_EQ(scores->PlayerItem()->realSnake, me);
    EXPECT_EQ(scores->PlayerRank(), 2);
    // The leader is whoever holds the first row after the sort: bot with 40 against 20, although
    // neither snake was marked as such.
    EXPECT_TRUE(scores->IsSnakeLeader(bot));
    EXPECT_FALSE(scores->IsSnakeLeader(me));

    // The player died and left the world's list: no row, the last rank stays.
    world.snakes = {bot};
    scores->Sort();
    EXPECT_EQ(scores->PlayerItem(), nullptr);
    // Rank 2 now stands beside a board of one row. Sort writes the rank when it meets a player in
    // the list, so without one the old value remains.
    EXPECT_EQ(scores->PlayerRank(), 2);
    EXPECT_EQ(scores->ScoreItems().size(), 1u);
}

TEST_F(ScoresNewTest, ResetEmptiesTheBoardAndAddSnakeAppendsWhiteRows) {
    RankedSnake* me = Add("me", 20.0f, true);
    RankedSnake* bot = Add("bot", 40.0f);
    scores->Sort();
    scores->Reset();
    EXPECT_TRUE(scores->ScoreItems().empty());
    EXPECT_EQ(scores->PlayerItem(), nullptr);
    EXPECT_EQ(scores->PlayerRank(), ScoresNew::ResetRank);
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 1000);
    // bot led before the reset, so a true result here would mean a row had survived it.
    EXPECT_FALSE(scores->IsSnakeLeader(bot));

    scores->AddSnake(me, true);
    scores->AddSnake(bot, false);
    ASSERT_EQ(scores->ScoreItems().size(), 2u);
    EXPECT_EQ(scores->PlayerItem(), scores->ScoreItems()[0]);
    EXPECT_TRUE(scores->IsSnakeLeader(me)) << "unsorted: the first added leads";
    // These rows were already used by the sort above. Taking a row again has to set its colour
    // back to white.
    for (ScoreDataEntry* e : scores->ScoreItems()) EXPECT_EQ(e->color, Engine::Color::White());
    // The row was given no length, so 40 can only come from the snake it points to.
    EXPECT_FLOAT_EQ(scores->ScoreItems()[1]->SnakeLength(), 40.0f);
}

TEST_F(ScoresNewTest, WithoutTheVariableRegisteredTheRankIsKeptByTheBoard) {
    // SetUp has already registered the variables, so they must be taken away again to reach the
    // fallback.
    SharedVars::ResetStatics();  // nothing registered, as before the start-up registers the variables
    ScoresNew* own = Engine::SceneObject::Create("Own")->AddComponent<ScoresNew>();
    own->SetGameWorld(&world);
    Add("bot", 40.0f);
    Add("me", 20.0f, true);
    own->Sort();
    // With no variable to read, the 2 has to come from the value the board stored itself.
    EXPECT_EQ(own->PlayerRank(), 2);
    own->Reset();
    EXPECT_EQ(own->PlayerRank(), 1000);
}

// --- the panel ---

class LeaderboardNewTest : public ScoresNewTest {
protected:
    void MakePanel(int slotCount) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Leaderboard", nullptr, false, true);
        panel = o->AddComponent<LeaderboardNew>();
        panel->SetGameWorld(&world);
        // The fade runs from 0.9 at the first slot to 0.3 at the last, different values at each
        // slot, so a slot using a neighbour's alpha is noticed.
        panel->itemsAlpha = Engine::AnimationCurve::Linear(0.0f, 0.9f, 1.0f, 0.3f);
        // Slots are appended in display order, because the index decides both the crown and the
        // fade.
        for (int i = 0; i < slotCount; ++i) panel->slots.emplace_back(Testing::MakeSlot(o->GetTransform(), i));
        // The panel is switched on once its world, curve and slots are in place, so enabling it
        // finds them set.
        o->SetActive(true);
    }
    // n snakes "b1".."bn" of lengths 1000 - 10 i, the player "Me" at the given place (0: none).
    void Board(int n, int playerPlace) {
        // The list is already longest first with gaps of 10, so i is also the rank and no two
        // snakes tie. Place 37 gives "Me" the length 1000 - 370 = 630; place 0 matches no i, so
        // there is no player.
        for (int i = 1; i <= n; ++i) {
            const bool player = i == playerPlace;
            Add(player ? "Me" : "b" + std::to_string(i), 1000.0f - 10.0f * static_cast<float>(i), player);
        }
    }
    LeaderboardSlot& Slot(int i) { return *panel->slots[static_cast<std::size_t>(i)].Get(); }
    static bool On(const Engine::Ref<Engine::SceneObject>& o) { return o.Get()->ActiveSelf(); }

    LeaderboardNew* panel = nullptr;
};

// Each case builds a panel of its own. A player ranked below the slots takes over the last one
// with the true rank, so at 37 of 50 slot 9 reads "37 Me" and b10 is not shown. A player within
// the slots stays at the ordinary place, and a dead one gives the last slot back to b10.
TEST_F(LeaderboardNewTest, RowsTheLastSlotAndTheMarks) {
    struct Row {
        int slot;
        const char* name;
        const char* score;
        bool player;
    };
    struct Case {
        const char* label;
        int slots, snakes, playerPlace;
        bool playerDead;  // left the world's list after one sort at its place
        std::vector<Row> rows;
        int shown;
    };
    const std::vector<Case> cases = {
        {"ranked 37 of 50", 10, 50, 37, false,
         {{0, "1 b1", "990", false}, {8, "9 b9", "910", false}, {9, "37 Me", "630", true}}, 10},
        {"ranked 10 of 50", 10, 50, 10, false, {{8, "9 b9", "910", false}, {9, "10 Me", "900", true}}, 10},
        {"ranked 3", 10, 50, 3, false, {{2, "3 Me", "970", true}, {9, "10 b10", "900", false}}, 10},
        {"dead at 37: no one is brought in", 10, 50, 37, true, {{9, "10 b10", "900", false}}, 10},
        {"fewer snakes than slots", 10, 4, 2, false, {{1, "2 Me", "980", true}, {3, "4 b4", "960", false}}, 4},
        {"one slot, player below", 1, 5, 4, false, {{0, "4 Me", "960", true}}, 1},
        {"one slot, player dead", 1, 5, 4, true, {{0, "1 b1", "990", false}}, 1},
        {"no snakes", 3, 0, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        snakes.clear();
        world.snakes.clear();
        MakePanel(c.slots);
        Board(c.snakes, c.playerPlace);
        if (c.playerDead) {
            // Sorting once with the player present leaves a row and a rank of 37 behind. The
            // refresh after the removal must not bring the player back from either.
            scores->Sort();
            // Only the world's list loses the player; the snake itself lives on in the fixture, so
            // its pointer stays valid.
            std::erase_if(world.snakes, [](Arena::ISnake* s) { return s->IsPlayer(); });
        }
        panel->Refresh();
        for (int j = 0; j < c.slots; ++j) {
            EXPECT_EQ(Slot(j).GO()->ActiveSelf(), j < c.shown) << c.label << " slot " << j;
            // Hidden slots are checked for being off and nothing more, since their texts and marks
            // are not visible.
            if (j >= c.shown) continue;
            // Crowns follow the slot, not the shown rank.
            EXPECT_EQ(On(Slot(j).crownGold), j == 0) << c.label << " slot " << j;
            EXPECT_EQ(On(Slot(j).crownSilver), j == 1) << c.label << " slot " << j;
            EXPECT_EQ(On(Slot(j).crownBronze), j == 2) << c.label << " slot " << j;
        }
        for (const Row& r : c.rows) {
            LeaderboardSlot& s = Slot(r.slot);
            EXPECT_EQ(s.name.Get()->GetText(), r.name) << c.label << " slot " << r.slot;
            EXPECT_EQ(s.score.Get()->GetText(), r.score) << c.label << " slot " << r.slot;
            EXPECT_EQ(On(s.playerArrow), r.player) << c.label << " slot " << r.slot;
            EXPECT_EQ(On(s.playerSlotBackground), r.player) << c.label << " slot " << r.slot;
            const Engine::Color colour = s.name.Get()->GetColor();
            if (r.player) {
                EXPECT_EQ(colour, panel->playerItemTextColor) << c.label << " slot " << r.slot;
            } else {
                // The fade position runs from 0 at the first slot to 1 at the last. Slot 8 of 10
                // gives t = 8 / 9 and an alpha of about 0.37. A single slot would divide by zero,
                // so it is expected fully opaque instead.
                const float t = c.slots > 1 ? static_cast<float>(r.slot) / static_cast<float>(c.slots - 1) : 0.0f;
                const float alpha = c.slots > 1 ? panel->itemsAlpha.Evaluate(t) : 1.0f;
                EXPECT_FLOAT_EQ(colour.a, alpha) << c.label << " slot " << r.slot;
                EXPECT_FLOAT_EQ(colour.r, 1.0f) << c.label << " slot " << r.slot;
            }
            // Name and score of a row share one colour, for the player's row as well as the faded
            // ones.
            EXPECT_EQ(s.score.Get()->GetColor(), colour) << c.label << " slot " << r.slot;
        }
        // The panel goes before the next round clears the snakes its board rows refer to. The
        // panel pointer is stale from here until MakePanel sets it again.
        Engine::DestroyImmediate(panel->GetSceneObject());
    }
}

TEST_F(LeaderboardNewTest, RefreshesOnceASecondStartingAtOnce) {
    MakePanel(3);
    Board(3, 2);
    panel->Tick(0.016f);
    EXPECT_EQ(Slot(0).name.Get()->GetText(), "1 b1") << "the first frame fills the rows";
    // b3 starts last with 970 and now passes b1 with 990. The weight changes at once, but the rows
    // may show it only at the next refresh.
    snakes[2]->weight = 2000.0f;  // b3 overtakes
    panel->Tick(0.5f);
    EXPECT_EQ(Slot(0).name.Get()->GetText(), "1 b1");
    // 0.5 + 0.49 is 0.99 s since the first refresh, just short of the second; the following 0.02
    // brings it to 1.01.
    panel->Tick(0.49f);
    EXPECT_EQ(Slot(0).name.Get()->GetText(), "1 b1");
    panel->Tick(0.02f);
    EXPECT_EQ(Slot(0).name.Get()->GetText(), "1 b3");
    // The refresh also sorted the board, so the new rank has reached the snake and not just the
    // text.
    EXPECT_EQ(snakes[2]->rank, 1);
}

}  // namespace
}  // namespace Shell
