// Level challenges over the shipped content: harder copies, the list always
// reaching the current level, play start, completion and claim with their
// saves and events, and the progress texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared_data/challenges/GeneratedChallenges.h"
#include "shell/challenges/ShellChallengesTestSupport.h"

namespace Shell::Testing {
namespace {

using SharedDataSystem::SharedVariablesChallenges::Metric;
using SharedDataSystem::SharedVariablesChallenges::MetricCondition;
using Ids = SharedDataSystem::Challenges::Generated::Challenge2;

// One chain of copies: the values the source starts with, then the reward and target expected
// after each copy. A limit of -1 means no limit, while 0 is a real one.
struct CopyRow {
    const char* name;
    int reward;
    MetricCondition condition;
    int reference;
    int limit;
    std::vector<int> rewards;     // after 1, 2, 3 copies
    std::vector<int> references;  // the same
};

// Sets only what a row varies. The growth factors and the highest reward keep the defaults of
// Challenge, so the expected numbers below depend on those defaults.
Challenge Source(const CopyRow& row) {
    Challenge c;  // returned by copy
    c.numReward = row.reward;
    c.limitMetricValue = row.limit;
    c.AchieveConditions().push_back(
        Metric(std::make_shared<SharedDataSystem::SharedVarNumericRef>(SharedVars::Session::CollectedFood.ID()),
               row.condition, row.reference));
    return c;
}

// Rewards grow by 1.3 and are cut to whole numbers at each step: 10 gives 13, then 16 (from 16.9),
// then 20 (from 20.8). An "at least" target is multiplied by 1.4: 100, 140, 196, 274. An "at most"
// target gets harder by shrinking, so it is divided: 60, 42, 30, 21. The limit is a ceiling for
// the first kind and a floor for the second, so 196 becomes 150 and 30 becomes 35.
TEST(LevelChallengeCopies, RewardAndTargetGrowByTheirFactorsWithinTheirBounds) {
    const std::vector<CopyRow> rows = {
        {"reward 10 capped at 20", 10, MetricCondition::GreaterEqual, 100, -1, {13, 16, 20}, {140, 196, 274}},
        {"reward 20 stays capped", 20, MetricCondition::GreaterEqual, 10, -1, {20, 20, 20}, {14, 19, 26}},
        {"at least, limit 150", 5, MetricCondition::GreaterEqual, 100, 150, {6, 7, 9}, {140, 150, 150}},
        {"at most, no limit", 5, MetricCondition::LessEqual, 60, -1, {6, 7, 9}, {42, 30, 21}},
        {"at most, limit 35", 5, MetricCondition::LessEqual, 60, 35, {6, 7, 9}, {42, 35, 35}},
        {"at most, limit 0 is a floor", 0, MetricCondition::LessEqual, 3, 0, {0, 0, 0}, {2, 1, 0}},
    };
    for (const CopyRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::unique_ptr<Challenge>> chain;
        chain.push_back(std::make_unique<Challenge>(Source(row)));
        // Each copy is made from the one before it and not from the source, so the cut fractions
        // carry on: 5 gives 6, then 7 (from 7.8), then 9 (from 9.1).
        for (std::size_t n = 0; n < row.rewards.size(); ++n) {
            auto copy = std::make_unique<Challenge>();
            // Copy first, then make harder: MakeHarder changes the object it is called on, so
            // calling it on the source would alter an earlier level.
            chain.back()->Copy(*copy);
            copy->MakeHarder();
            EXPECT_EQ(copy->numReward, row.rewards[n]) << "copy " << n + 1;
            EXPECT_EQ(copy->AchieveConditions().at(0).referenceValue, row.references[n]) << "copy " << n + 1;
            // The first copy's source is the row's own challenge; after that it is the previous
            // copy, hence the index one back.
            EXPECT_EQ(chain.back()->AchieveConditions().at(0).referenceValue,
                      n == 0 ? row.reference : row.references[n - 1])
                << "the source keeps its target";
            chain.push_back(std::move(copy));
        }
    }
}

// A field left out of the copy would keep its default in b and fail its line here, so a new field
// of Challenge needs a value and a check in this test. The description is checked on top of the
// nine.
TEST(LevelChallengeCopies, ACopyTakesAllNineFields) {
    Challenge a;
    a.showIngameProgressBar = false;
    a.numReward = 7;
    a.maxReward = 9;
    a.rewardIncrease = 2.0f;
    a.metricIncrease = 3.0f;
    a.limitMetricValue = 11;
    a.showProgressInPercents = true;
    a.basedOnTime = true;
    a.inverseTime = true;
    a.SetDescription("D");
    Challenge b;
    a.Copy(b);
    EXPECT_FALSE(b.showIngameProgressBar);
    EXPECT_EQ(b.numReward, 7);
    EXPECT_EQ(b.maxReward, 9);
    EXPECT_EQ(b.rewardIncrease, 2.0f);
    EXPECT_EQ(b.metricIncrease, 3.0f);
    EXPECT_EQ(b.limitMetricValue, 11);
    EXPECT_TRUE(b.showProgressInPercents && b.basedOnTime && b.inverseTime);
    EXPECT_EQ(b.Description(), "D");
}

class LevelChallengesTest : public ChallengesWorldTest {};

// Rewards are listed in level order: level n is at index n - 1. The claim tests below count on
// these amounts, such as 5 for level 1 and 20 for levels 9 and 10.
TEST_F(LevelChallengesTest, TheShippedSetHasTenLevelsAndItsRewards) {
    Launch();
    EXPECT_EQ(levelManager->defaultChallengesCount, 10);
    std::vector<int> rewards;
    for (Challenge* c : levelManager->Challenges()) rewards.push_back(c->numReward);
    EXPECT_EQ(rewards, (std::vector<int>{5, 5, 10, 10, 10, 15, 15, 20, 20, 20}));
    EXPECT_EQ(levelManager->Challenges().front()->UniqueId(), Ids::ch1CollectNFoodsTotal);
    // Unlike the hats, which listen from launch, a level challenge listens only once play has
    // started.
    for (Challenge* c : levelManager->Challenges()) EXPECT_FALSE(c->Active()) << c->Name() << ": all off at start";
    EXPECT_EQ(levelManager->CurrentChallenge()->GetFormattedDescription(), "Collect 100 food in total");
}

// The lookup goes by the interface alone, so the play state need not know the manager's class.
TEST_F(LevelChallengesTest, ThePlayStateFindsTheManagerAsItsPlayStart) {
    Launch(3);
    ILevelChallengesPlay* play = ::ServiceLocator::ResolveAny<ILevelChallengesPlay>();
    // The cast gives the address of the manager's interface part, which need not equal the address
    // of the manager itself.
    ASSERT_EQ(play, static_cast<ILevelChallengesPlay*>(levelManager));
    play->StartPlay();
    EXPECT_TRUE(levelManager->CurrentChallenge()->Active());
}

// The list grows by whole sets of ten at start. Levels 1 to 9 fit the ten defaults, level 10
// already brings the next ten, and level 25 needs 30 entries.
TEST_F(LevelChallengesTest, StartCopiesWholeCyclesAndAlwaysReachesTheLevel) {
    struct Row {
        int level;
        std::size_t entries;
    };
    for (const Row& row : std::vector<Row>{{1, 10}, {9, 10}, {10, 20}, {19, 20}, {25, 30}}) {
        SCOPED_TRACE(row.level);
        // Every row launches afresh, so entries added for one level do not carry over to the next.
        Launch(row.level);
        EXPECT_EQ(levelManager->Challenges().size(), row.entries);
        EXPECT_EQ(levels->ChallengesList().size(), row.entries) << "both views agree";
        ASSERT_NE(levelManager->CurrentChallenge(), nullptr);
    }
    // A level that arrives after the start (a profile loaded late) is covered too.
    Launch(1);
    // A level that changes while running is filled only as far as needed: ten defaults and four
    // copies make 14, where a start at level 14 would give 20.
    SharedVars::Persistent::PlayerLevel.SetValue(14);
    EXPECT_EQ(levelManager->Challenges().size(), 14u);
    EXPECT_NE(levelManager->CurrentChallenge(), nullptr);
    // Level 11 copies level 1's challenge once: 100 food x 1.4, reward 5 x 1.3.
    Launch(11);
    Challenge* eleven = levelManager->CurrentChallenge();
    EXPECT_EQ(eleven->AchieveConditions().at(0).referenceValue, 140);
    // 5 x 1.3 is 6.5, cut to 6.
    EXPECT_EQ(eleven->numReward, 6);
    // The copy has an id of its own. With level 1's id, a lookup could return the wrong challenge,
    // and the two could not be told apart by id.
    EXPECT_NE(eleven->UniqueId(), Ids::ch1CollectNFoodsTotal);
    EXPECT_EQ(levelManager->GetChallenge(eleven->UniqueId()), eleven);
}

// Starts with ten entries, just enough for level 10, so the claims have to extend the list
// themselves before level 11 can have a challenge.
TEST_F(LevelChallengesTest, ClaimsFromLevelNineAfterARestartStillReachLevelEleven) {
    Launch(9);
    ASSERT_EQ(levelManager->Challenges().size(), 10u);
    int heard = 0;
    levelManager->onClaimReward.Add(Engine::Delegate::Of(this, [&] { ++heard; }));
    // Pays level 9's reward of 20 and moves to level 10; the second claim pays level 10's 20,
    // which makes 40. Neither challenge is completed first, as this test is about the list and the
    // payment.
    levelManager->ClaimReward();
    EXPECT_EQ(Level(), 10);
    EXPECT_EQ(profile->Data().NumHorns(), 20);
    levelManager->ClaimReward();
    EXPECT_EQ(Level(), 11);
    EXPECT_EQ(profile->Data().NumHorns(), 40);
    EXPECT_EQ(heard, 2);
    ASSERT_NE(levelManager->CurrentChallenge(), nullptr) << "level 11 has a challenge";
    // The lookup by level and the current challenge must give the same entry, here the first copy.
    EXPECT_EQ(levelManager->ChallengeForLevel(11), levelManager->CurrentChallenge());

    // In one run from level 8 the claim that makes level 9 adds a whole cycle.
    Launch(8);
    // A launch at level 9 leaves ten entries, but reaching 9 by a claim gives twenty: the claim
    // adds its cycle before the level needs it.
    levelManager->ClaimReward();
    EXPECT_EQ(Level(), 9);
    EXPECT_EQ(levelManager->Challenges().size(), 20u);
}

// With no defaults there is nothing to copy, whatever the level. Play start and claim must both
// get by without a current challenge, leaving the level at 5 and the horns at 0.
TEST_F(LevelChallengesTest, AnEmptySetMakesNoCopiesAndClaimsNothing) {
    Launch(5, R"({"challenges": []})");
    EXPECT_EQ(levelManager->defaultChallengesCount, 0);
    EXPECT_TRUE(levelManager->Challenges().empty());
    levelManager->StartPlay();
    levelManager->ClaimReward();
    EXPECT_EQ(Level(), 5);
    EXPECT_EQ(profile->Data().NumHorns(), 0);
}

// Follows one level through its whole life: play start, completion, restart, claim and another
// restart. Each launch in between checks that the step before it was saved.
TEST_F(LevelChallengesTest, CompletingLevelOneThenClaimingGivesLevelTwoAndBothEvents) {
    Launch();
    levelManager->StartPlay();
    Challenge* first = levelManager->CurrentChallenge();
    ASSERT_TRUE(first->Active());
    EXPECT_FALSE(levelManager->Challenges()[1]->Active()) << "only the current level listens";
    std::vector<std::string> completed;
    // The handler notes whether the reward flag was already set when it ran. Listeners may rely on
    // that order: the flag first, then the event.
    levelManager->onChallengeComplete.Add(Engine::Delegate::Of(this, [&](Challenge& c) {
        completed.push_back(c.Name() + (profile->Data().shouldReceiveRewardForLevelComplete ? " flagged" : ""));
    }));
    // One short of the target of 100 must not complete it; reaching 100 exactly must.
    SharedVars::Persistent::CollectedFood.SetValue(99);
    EXPECT_FALSE(first->Achieved());
    SharedVars::Persistent::CollectedFood.SetValue(100);
    EXPECT_TRUE(first->Achieved());
    EXPECT_EQ(completed, (std::vector<std::string>{"Ch1 Collect N foods total flagged"}));

    // The flag is on disk before anyone claims.
    Launch();
    EXPECT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete);
    EXPECT_TRUE(levelManager->CurrentChallenge()->Achieved()) << "the achieved file";
    // The claim comes in a later run than the completion, so it works from saved state alone.
    levelManager->ClaimReward();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(profile->Data().NumHorns(), 5);
    EXPECT_FALSE(profile->Data().shouldReceiveRewardForLevelComplete);
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 0) << "cleared after the challenge";
    // The completion reports the level just finished, 1, and the claim reports the level it leads
    // to, 2. The recorded list outlives a launch, so it still holds the event from the first run.
    EXPECT_EQ(RecordingChallengeEvents::events, (std::vector<std::string>{"CompleteChallenge=1", "ClaimReward=2"}));

    // Shows that the claim saved the level, the horns and the cleared flag: the reward is neither
    // lost nor offered again.
    Launch();
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(profile->Data().NumHorns(), 5);
    EXPECT_FALSE(profile->Data().shouldReceiveRewardForLevelComplete);
}

// The food total belongs to the profile and not to the session, so starting play in the second run
// must leave the 60 alone.
TEST_F(LevelChallengesTest, AFoodTotalGoesOnFromTheLastRun) {
    Launch();
    levelManager->StartPlay();
    SharedVars::Persistent::CollectedFood.SetValue(60);
    profile->Save();  // as the end of a play session does
    Launch();
    levelManager->StartPlay();
    EXPECT_EQ(levelManager->CurrentChallenge()->GetProgressAsText(), "60 / 100");
    // The 40 gathered in this run complete the challenge together with the 60 from the last.
    SharedVars::Persistent::CollectedFood.SetValue(100);
    EXPECT_TRUE(levelManager->CurrentChallenge()->Achieved());
    EXPECT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete);
}

// The counters are given values before play starts, so that a reset, or its absence, can be seen.
TEST_F(LevelChallengesTest, PlayStartResetsTheSessionCountersAndNarrowsToTheCurrentLevel) {
    Launch(5);
    SharedVars::Session::CollectedFood.SetValue(149);
    SharedVars::Persistent::KilledEnemies.SetValue(2);
    levelManager->StartPlay();
    EXPECT_EQ(SharedVars::Session::CollectedFood.Value(), 0);
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 2) << "not a session counter";
    int active = 0;
    // Counts the whole list, as checking the current challenge alone would miss another one left
    // listening.
    for (Challenge* c : levelManager->Challenges()) active += c->Active() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(levelManager->CurrentChallenge()->Active());

    // A challenge of another level that completes (activated by hand) earns nothing.
    Challenge* other = levelManager->Challenges()[2];
    other->SetActive(true);
    SharedVars::Persistent::KilledEnemies.SetValue(3);
    EXPECT_TRUE(other->Achieved());
    EXPECT_FALSE(profile->Data().shouldReceiveRewardForLevelComplete);
}

// The achieved file and the profile are saved separately, so one can be ahead of the other. An
// achieved current challenge without its flag would leave the player with nothing to claim.
TEST_F(LevelChallengesTest, TheMainMenuRepairsALostRewardFlag) {
    Launch();
    levelManager->StartPlay();
    SharedVars::Persistent::CollectedFood.SetValue(100);
    ASSERT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete);
    // A crash after the achieved file but before the profile: the flag is lost.
    profile->Data().shouldReceiveRewardForLevelComplete = false;
    profile->Save();
    Launch();
    // Launching does not repair the flag by itself; it takes the explicit call below.
    EXPECT_FALSE(profile->Data().shouldReceiveRewardForLevelComplete);
    // Returns true when it had to set the flag. The second call finds it set and returns false.
    EXPECT_TRUE(levelManager->RepairRewardFlag());
    EXPECT_FALSE(levelManager->RepairRewardFlag()) << "once";
    Launch();
    EXPECT_TRUE(profile->Data().shouldReceiveRewardForLevelComplete) << "saved";
}

// One challenge and the text it must give. The three switches go to basedOnTime, inverseTime and
// showProgressInPercents.
struct TextRow {
    const char* name;
    MetricCondition condition;
    int target;
    int value;
    bool time, inverse, percent;
    const char* text;
};

// Counts stop at the target for "at least" (130 shows as 100) but not for "at most". Time to go is
// target minus value: 90 - 75 = 15 seconds. Minutes wrap at the hour, so 3725 seconds, 62 minutes
// and 5 seconds, show as 02:05. Percentages are cut to whole numbers: 333 of 1000 gives 33%.
TEST_F(LevelChallengesTest, ProgressTexts) {
    Launch();
    const std::vector<TextRow> rows = {
        {"count", MetricCondition::GreaterEqual, 100, 42, false, false, false, "42 / 100"},
        {"count past the target", MetricCondition::GreaterEqual, 100, 130, false, false, false, "100 / 100"},
        {"at most, not clamped", MetricCondition::LessEqual, 3, 7, false, false, false, "7 / 3"},
        {"time", MetricCondition::GreaterEqual, 90, 75, true, false, false, "01:15/01:30"},
        {"time to go", MetricCondition::GreaterEqual, 90, 75, true, true, false, "00:15"},
        {"time, no hours", MetricCondition::GreaterEqual, 3725, 3725, true, false, false, "02:05/02:05"},
        {"percent", MetricCondition::GreaterEqual, 1000, 333, false, false, true, "33%"},
        {"percent done", MetricCondition::GreaterEqual, 10, 10, false, false, true, "100%"},
    };
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.name);
        Challenge c;
        c.AchieveConditions().push_back(
            Metric(std::make_shared<SharedDataSystem::SharedVarNumericRef>(SharedVars::Session::SurviveTime.ID()),
                   row.condition, row.target));
        c.basedOnTime = row.time;
        c.inverseTime = row.inverse;
        c.showProgressInPercents = row.percent;
        // Set after the condition was built: the condition refers to the variable by id and reads
        // its value when the text is made.
        SharedVars::Session::SurviveTime.SetValue(row.value);
        EXPECT_EQ(c.GetProgressAsText(), row.text);
    }
    // Two targets do not fit one "value / target" text, so the progress is averaged: 50% and 0%
    // give 25%, although the percent switch is not set.
    Challenge two;
    two.AchieveConditions().push_back(
        Metric(std::make_shared<SharedDataSystem::SharedVarNumericRef>(SharedVars::Session::SurviveTime.ID()),
               MetricCondition::GreaterEqual, 100));
    two.AchieveConditions().push_back(
        Metric(std::make_shared<SharedDataSystem::SharedVarNumericRef>(SharedVars::Session::CrawlDistance.ID()),
               MetricCondition::GreaterEqual, 100));
    SharedVars::Session::SurviveTime.SetValue(50);
    // Set explicitly, because the variables are shared and the average depends on this being 0.
    SharedVars::Session::CrawlDistance.SetValue(0);
    EXPECT_EQ(two.GetProgressAsText(), "25%") << "two conditions: a percentage";
}

}  // namespace
}  // namespace Shell::Testing
