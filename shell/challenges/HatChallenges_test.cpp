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

TEST_F(HatChallengesTest, TheShippedHatsListenFromTheStart) {
    Launch();
    EXPECT_EQ(hatManager->GetTotalHatsNum(), 9) << "ten hats, the skin-change one disabled";
    EXPECT_EQ(hats->ChallengesList().size(), 10u);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 0);
    for (HatChallenge* h : hatManager->Challenges()) EXPECT_TRUE(h->Active()) << h->Name();
    EXPECT_EQ(hatManager->GetById(Ids::flower), nullptr) << "a disabled hat is not found";
    ASSERT_NE(hatManager->GetById(Ids::glassesAndNose), nullptr);
    EXPECT_EQ(hatManager->GetById(Ids::glassesAndNose)->type, ItemType::Glasses);
    EXPECT_EQ(hatManager->GetHat(Ids::rabbitEars), hatManager->GetById(Ids::rabbitEars));
    EXPECT_EQ(hatManager->LastAchievedHat(), nullptr);
    EXPECT_EQ(hatManager->PopQueuedLastAchievedHat(), nullptr);
    for (int n = 0; n < 20; ++n) {
        HatChallenge* r = hatManager->GetRandom();
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Enabled());
    }
}

TEST_F(HatChallengesTest, TwoHatsWonInOneGameAreServedLastWonFirst) {
    Launch();
    SharedVars::Persistent::NumNameChanges.SetValue(1);
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Ready);
    SharedVars::Session::CollectedDollars.SetValue(10);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 2);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 2);
    EXPECT_EQ(hatManager->LastAchievedHat()->UniqueId(), Ids::glassesAndNose);
    EXPECT_EQ(hatManager->PopQueuedLastAchievedHat()->UniqueId(), Ids::glassesAndNose);
    EXPECT_EQ(hatManager->PopQueuedLastAchievedHat()->UniqueId(), Ids::rabbitEars);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0);

    // Owned for good, the indicator saved; the queue is not kept.
    SharedVars::Session::KilledEnemies.SetValue(3);
    Launch();
    EXPECT_EQ(profile->Data().hatsMenuIndicator, PlayerData::IndicatorState::Ready);
    EXPECT_TRUE(hatManager->GetById(Ids::rabbitEars)->Achieved());
    EXPECT_TRUE(hatManager->GetById(Ids::glassesAndNose)->Achieved());
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0);
    EXPECT_EQ(hatManager->GetNumUnlocked(), 2);
}

TEST_F(HatChallengesTest, EachPlayStartClearsTheSessionCountersSilently) {
    Launch();
    SharedVars::Session::KilledEnemies.SetValue(4);
    SharedVars::Session::BestRank.SetValue(2);
    SharedVars::Persistent::KilledEnemies.SetValue(7);
    Arena::StartPlayGameSessionSignal::Get().Fire();
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 0);
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 10000);
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 7);
    EXPECT_EQ(hatManager->NumQueuedAchievedHats(), 0) << "a silent reset wins nothing";

    DestroyManagers();
    SharedVars::Session::KilledEnemies.SetValue(4);
    Arena::StartPlayGameSessionSignal::Get().Fire();
    EXPECT_EQ(SharedVars::Session::KilledEnemies.Value(), 4) << "a destroyed manager stopped listening";
}

TEST_F(HatChallengesTest, DescriptionAndUnclampedProgress) {
    Launch();
    HatChallenge* kills = hatManager->GetById(Ids::sultan);
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->FormattedDescription(), "Kill 5 snakes in one game");
    SharedVars::Session::KilledEnemies.SetValue(3);
    EXPECT_EQ(kills->GetFormattedProgress(), "3/5");
    SharedVars::Session::KilledEnemies.SetValue(8);
    EXPECT_EQ(kills->GetFormattedProgress(), "8/5");
}

}  // namespace
}  // namespace Shell::Testing
