// The shell's writes to the shared variables.
#include "shared_data/variables/ShellVariables.h"

#include <gtest/gtest.h>

#include <limits>

#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

class ShellVariablesTest : public SharedVarsTest {};

TEST_F(ShellVariablesTest, APlayStartResetsTheSessionSilentlyThenTheCountersRise) {
    Heard<int> food, perDay;
    SharedVars::Session::CollectedFood.SetValue(12);
    SharedVars::Session::BestRank.SetValue(2);
    SharedVars::Persistent::CollectedFood.SetValue(40);
    // Both listeners join after the starting values are written, so food can hear only the reset.
    SharedVars::Session::CollectedFood.AddListener(food.Listener(), false);
    SharedVars::PerDay::GamesPlayed.AddListener(perDay.Listener(), false);

    ShellVariables::OnPlaySessionStarted();
    EXPECT_EQ(SharedVars::Session::CollectedFood.Value(), 0);
    // BestRank's default is 10000, so a reset that merely zeroed the group would fail here.
    EXPECT_EQ(SharedVars::Session::BestRank.Value(), 10000);
    // The Persistent variable of the same name must survive a reset of the Session group.
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 40);
    EXPECT_TRUE(food.values.empty());

    int persistentWhenPerDayRose = -1;
    // Runs while PerDay is announcing its new value and samples Persistent at that moment: 1 means
    // Persistent rose first, 0 would mean the reverse order, and -1 that the listener never ran.
    perDay.then = [&](int) { persistentWhenPerDayRose = SharedVars::Persistent::GamesPlayed.Value(); };
    ShellVariables::OnEnterAnimationsFinished();
    EXPECT_EQ(SharedVars::Persistent::GamesPlayed.Value(), 1);
    EXPECT_EQ(perDay.values, std::vector<int>{1});
    EXPECT_EQ(persistentWhenPerDayRose, 1) << "Persistent first, then PerDay";
}

TEST_F(ShellVariablesTest, LevelRewardsAndNameChangesCountUpAndACounterStopsAtTheMaximum) {
    ShellVariables::OnLevelRewardClaimed();
    ShellVariables::OnLevelRewardClaimed();
    // PlayerLevel starts at 1, so two claims give 3.
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 3);
    ShellVariables::OnPlayerNameChanged();
    EXPECT_EQ(SharedVars::Persistent::NumNameChanges.Value(), 1);

    // Set straight to the limit, so the next call must leave the value alone.
    SharedVars::Persistent::NumNameChanges.SetValue(std::numeric_limits<int>::max());
    ShellVariables::OnPlayerNameChanged();
    EXPECT_EQ(SharedVars::Persistent::NumNameChanges.Value(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace SharedDataSystem::Testing
