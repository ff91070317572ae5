// Hat challenges over the shipped content: always listening, the won queue
// served last won first, the indicator saved, the session counters cleared
// at each play start, and the counts and texts the menus show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/world/GameWorldSignals.h"
#include "shared_data/challenges/GeneratedChallenges.h"
#include "shell/challenges/ShellChallengesTestSupport.h"

namespace Shell::Testing {
namespace {

using Ids = SharedDataSystem::Challenges::Generated::HatChallenge;

class HatChallengesTest : public ChallengesWorldTest {};

// Covers the state before any win: ten hats, none unlocked, and both queue readers returning null
// instead of failing on the empty queue.
TEST_F(HatChallengesTest, TheShippedHatsListenFromTheStart) {
    Launch();
    EXPECT_EQ(hatManager->GetTotalHatsNum(), 10);
    EXPECT_EQ(hats->ChallengesList().size(), 10u);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 0);
    for (HatChallenge* h : hatManager->Challenges()) EXPECT_TRUE(h->Active()) << h->Name();
    ASSERT_NE(hatManager->GetById(Ids::flower), nullptr);
    EXPECT_EQ(hatManager->GetById(Ids::flower)->FormattedDescription(), "Change your skin");
    ASSERT_NE(hatManager->GetById(Ids::glassesAndNose), nullptr);
    EXPECT_EQ(hatManager->GetById(Ids::glassesAndNose)->type, ItemType::Glasses);
    EXPECT_EQ(hatManager->GetHat(Ids::rabbitEars), hatManager->GetById(Ids::rabbitEars));
    EXPECT_EQ(hatManager->LastAchievedHat(), nullptr);
    EXPECT_EQ(hatManager->PopQueuedLastAchievedHat(), nullptr);
    // The draw is random, so it is repeated to make a null or disabled result likely to show.
    for (int n = 0; n < 20; ++n) {
        HatChallenge* r = hatManager->GetRandom();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Enabled());
    }
}

TEST_F(HatChallengesTest, TwoHatsWonInOneGameAreServedLastWonFirst) {
    Launch();
    // One name change wins the rabbit ears, and the indicator is ready as soon as SetValue
    // returns.
    SharedVars::Persistent::NumNameChanges.SetValue(1);
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Ready);
    // Ten dollars win the second hat before the first is popped, so both wait in the queue.
    SharedVars::Session::CollectedDollars.SetValue(10);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 2);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 2);
    // Reading the last hat must not remove it: the pop on the next line returns the same one.
    EXPECT_EQ(hatManager->LastAchievedHat()->UniqueId(), Ids::glassesAndNose);
    EXPECT_EQ(hatManager->PopQueuedLastAchievedHat()->UniqueId(), Ids::glassesAndNose);
    EXPECT_EQ(hatManager->PopQueuedLastAchievedHat()->UniqueId(), Ids::rabbitEars);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0);

    // Owned for good, the indicator saved; the queue is not kept.
    SharedVars::Session::KilledEnemies.SetValue(3);
    // Launching again stands for a restart. The achieved hats and the indicator come back from
    // what the wins saved, while the queue lived in the old manager and starts empty.
    Launch();
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Ready);
    EXPECT_TRUE(hatManager->GetById(Ids::rabbitEars)->Achieved());
    EXPECT_TRUE(hatManager->GetById(Ids::glassesAndNose)->Achieved());
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 2);
}

// Edits the shipped content as text, so that the flower hat is loaded as disabled while the other
// nine stay as they are.
TEST_F(HatChallengesTest, ADisabledHatIsNeitherCountedNorFound) {
    std::string text = ShippedContent("HatChallenges");
    const std::size_t flower = text.find("\"name\": \"Flower\"");
    ASSERT_NE(flower, std::string::npos);
    // Searching from the hat's name finds the first enabled key after it, so this relies on that
    // key following the name within the same entry. The asserts stop the test if either text is
    // not found.
    const std::size_t enabled = text.find("\"enabled\": true", flower);
    ASSERT_NE(enabled, std::string::npos);
    text.replace(enabled, std::string_view("\"enabled\": true").size(), "\"enabled\": false");
    Launch(0, ShippedContent("LevelChallenges"), text);
    EXPECT_EQ(hatManager->GetTotalHatsNum(), 9);
    EXPECT_EQ(hatManager->GetById(Ids::flower), nullptr);
    // The flower hat asks for a skin change, but a disabled hat does not react: nothing is
    // unlocked and nothing is queued.
    SharedVars::Persistent::NumSkinChanges.SetValue(1);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 0);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0);
}

// Progress over totals is kept by the profile: a restart goes on from it.
TEST_F(HatChallengesTest, ProgressOnATotalGoesOnAfterARestart) {
    Launch();
    // Both totals stop one short of their targets, 49 of 50 and 99 of 100, so neither hat is won
    // before the restart.
    SharedVars::Persistent::KilledEnemies.SetValue(49);
    SharedVars::Persistent::CollectedDollars.SetValue(99);
    profile->Save();  // as the end of a play session does
    Launch();
    HatChallenge* helmet = hatManager->GetById(Ids::sportHelmet);
    ASSERT_NE(helmet, nullptr);
    // The progress text reads the restored total, so it shows 49 before anything is counted in the
    // new run.
    EXPECT_EQ(helmet->GetFormattedProgress(), "49/50");
    EXPECT_EQ(hatManager->GetById(Ids::chinaHat)->GetFormattedProgress(), "99/100");
    SharedVars::Persistent::KilledEnemies.SetValue(50);
    EXPECT_TRUE(helmet->Achieved()) << "the 50th kill wins it, one game after the 49th";
    EXPECT_EQ(hatManager->LastAchievedHat(), helmet);
}

TEST_F(HatChallengesTest, EachPlayStartClearsTheSessionCountersSilently) {
    Launch();
    // Four kills stay below the five that the sultan hat needs, so the queue is still empty when
    // the signal fires.
    SharedVars::Session::KilledEnemies.SetValue(4);
    SharedVars::Session::BestRank.SetValue(2);
    SharedVars::Persistent::KilledEnemies.SetValue(7);
    Arena::StartPlayGameSessionSignal::Get().Fire();
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 0);
    // This counter clears to 10000 and not to 0: a session counter goes back to its own start
    // value.
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 10000);
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 7);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0) << "a silent reset wins nothing";

    // With the managers gone, the same signal must leave the counter at 4, which shows that
    // OnDestroy removed the subscription.
    DestroyManagers();
    SharedVars::Session::KilledEnemies.SetValue(4);
    Arena::StartPlayGameSessionSignal::Get().Fire();
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 4) << "a destroyed manager stopped listening";
}

TEST_F(HatChallengesTest, DescriptionAndUnclampedProgress) {
    Launch();
    HatChallenge* kills = hatManager->GetById(Ids::sultan);
    ASSERT_NE(kills, nullptr);
    // The 5 in the text is the first condition's target, put into the translated term.
    EXPECT_EQ(kills->FormattedDescription(), "Kill 5 snakes in one game");
    SharedVars::Session::KilledEnemies.SetValue(3);
    EXPECT_EQ(kills->GetFormattedProgress(), "3/5");
    // Eight kills pass the target of five and the text shows them as they are. The level
    // challenges' count text stops at the target instead.
    SharedVars::Session::KilledEnemies.SetValue(8);
    EXPECT_EQ(kills->GetFormattedProgress(), "8/5");
}

}  // namespace
}  // namespace Shell::Testing
