// What the player profile does with the variables at load and save.
#include "shared_data/variables/ProfileVariables.h"

#include <gtest/gtest.h>

#include "shared_data/variables/SharedVarsTestSupport.h"

namespace SharedDataSystem::Testing {
namespace {

// These have to equal the ids of the declared shared variables, or the container items built from
// them do not resolve.
constexpr std::uint32_t PlayerLevelId = 636716016u;
constexpr std::uint32_t PlayedConsecutiveDaysId = 777536029u;

class ProfileVariablesTest : public SharedVarsTest {
protected:
    void SetUp() override {
        SharedVarsTest::SetUp();
        // The shared variables are set up first, since the items added below refer to them by id.
        SharedVars::_InitVars();
        levelAsset = std::make_unique<IntVariable>(1);
        levelAsset->SetName("PlayerLevel");
        levelAsset->OnEnable();
        profile._variablesData.variables.emplace_back("PlayerLevel", levelAsset.get());
        profile._variablesData.OnAfterDeserialize();
        profile._sharedVariablesToSave.variables.emplace_back("PlayerLevel", PlayerLevelId);
        profile._sharedVariablesToSave.variables.emplace_back("PlayedConsecutiveDays", PlayedConsecutiveDaysId);
    }

    // The profile's container holds a plain pointer to this asset, which is declared first and so
    // outlives the profile.
    std::unique_ptr<IntVariable> levelAsset;
    ProfileVariables profile;
    const Engine::DateTime lastPlay{2025, 3, 10, 18, 0, 0};
};

TEST_F(ProfileVariablesTest, SaveThenLoadRestoresBothContainers) {
    // The asset and the shared variable have the same item id but get different values, 4 and 6,
    // so a mix-up between the two containers would show.
    levelAsset->SetValue(4);
    SharedVars::Persistent::PlayerLevel.SetValue(6);
    SharedVars::Persistent::PlayedConsecutiveDays.SetValue(2);
    ProfileVariables::Blocks blocks;
    profile.Save(blocks);
    EXPECT_EQ(blocks.variablesJson, R"({"items":[{"id":"PlayerLevel","value":"4"}]})");
    EXPECT_EQ(blocks.sharedVariablesJson,
              R"({"items":[{"id":"PlayerLevel","value":"6"},{"id":"PlayedConsecutiveDays","value":"2"}]})");

    // Both sides go back to their defaults, so the values checked after the load can only come
    // from the blocks.
    levelAsset->OnEnable();
    SharedVars::ResetStatics();
    SharedVars::_InitVars();
    profile.Load(4, blocks);
    EXPECT_EQ(levelAsset->Value(), 4);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 6);
    EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), 2);
}

TEST_F(ProfileVariablesTest, OlderVersionsReadOnlyWhatTheyHold) {
    ProfileVariables::Blocks blocks;
    blocks.variablesJson = R"({"items":[{"id":"PlayerLevel","value":"4"}]})";
    blocks.sharedVariablesJson = R"({"items":[{"id":"PlayerLevel","value":"9"}]})";
    // Version 3 is the first to read the JSON block and still one short of reading the shared
    // block, so the 9 is ignored.
    profile.Load(3, blocks);
    EXPECT_EQ(levelAsset->Value(), 4);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 1) << "no shared block before version 4";

    // Puts the asset back to 1; otherwise the 4 from the load above would hide whether the second
    // load read the JSON.
    levelAsset->OnEnable();
    // Bytes that do not read successfully. Load logs the warning and returns normally, with the
    // asset still at its default.
    blocks.variablesBytes = {1, 2, 3};
    profile.Load(2, blocks);
    EXPECT_EQ(levelAsset->Value(), 1) << "the JSON block is not read before version 3";
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "[PlayerData] Saved variables not fully read: "));
}

TEST_F(ProfileVariablesTest, ALegacyLevelMovesIntoBothLevelsAndIsCleared) {
    int legacy = 7;
    Engine::DateTime date = lastPlay;
    // The current time equals the last play date, which gives 0 whole days, so OnDataLoaded
    // returns right after the level steps.
    profile.OnDataLoaded(legacy, date, lastPlay);
    EXPECT_EQ(legacy, 0);
    EXPECT_EQ(levelAsset->Value(), 7);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 7);
    EXPECT_EQ(date.Ticks(), lastPlay.Ticks()) << "less than a day: nothing else changes";
}

TEST_F(ProfileVariablesTest, TheSharedLevelIsRaisedToTheAssetsButNeverLowered) {
    int legacy = 0;
    Engine::DateTime date = lastPlay;
    levelAsset->SetValue(5);
    SharedVars::Persistent::PlayerLevel.SetValue(3);
    profile.OnDataLoaded(legacy, date, lastPlay);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 5);

    // Now the shared level is the higher one, 8 against 5. It stays, and the asset is not raised
    // to match it.
    SharedVars::Persistent::PlayerLevel.SetValue(8);
    profile.OnDataLoaded(legacy, date, lastPlay);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 8);
    EXPECT_EQ(levelAsset->Value(), 5);
}

TEST_F(ProfileVariablesTest, WholeDaysSinceTheLastPlayCountTheConsecutiveDays) {
    struct Case {
        double hoursLater;
        int daysAfter;
        bool dateMoves;
    };
    // Each case starts from 4 consecutive days. One whole day gives 5, two or more give 0, and
    // less than one leaves the 4.
    const Case cases[] = {
        {23.9, 4, false},  // not a whole day yet
        {24.0, 5, true},   // exactly one day: one more
        {47.9, 5, true},   // still one whole day
        {48.0, 0, true},   // two: the run is broken
        {-30.0, 4, false}, // a clock set back
    };
    for (const Case& c : cases) {
        SharedVars::Persistent::PlayedConsecutiveDays.SetValue(4);
        SharedVars::PerDay::GamesPlayed.SetValue(3);
        Heard<int> perDay;
        // Added after the value is set to 3, so that only the reset inside OnDataLoaded could be
        // heard.
        SharedVars::PerDay::GamesPlayed.AddListener(perDay.Listener(), false);
        int legacy = 0;
        // A copy, because OnDataLoaded writes to the date it is given and the next case needs the
        // same start.
        Engine::DateTime date = lastPlay;
        const Engine::DateTime now = lastPlay.Add(Engine::TimeSpan::FromHours(c.hoursLater));
        profile.OnDataLoaded(legacy, date, now);
        SCOPED_TRACE(c.hoursLater);
        EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), c.daysAfter);
        EXPECT_EQ(date.Ticks(), c.dateMoves ? now.Ticks() : lastPlay.Ticks());
        EXPECT_EQ(SharedVars::PerDay::GamesPlayed.Value(), c.dateMoves ? 0 : 3);
        EXPECT_TRUE(perDay.values.empty()) << "the PerDay reset tells nobody";
        // The listener refers to a local of this loop pass, while the variable lives on, so the
        // binding has to go before the pass ends.
        SharedVars::PerDay::GamesPlayed.RemoveAllListeners();
    }
}

}  // namespace
}  // namespace SharedDataSystem::Testing
