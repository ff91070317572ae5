/*
 * Checks the profile through real files: most tests write or save a profile.dat, begin a new run
 * with Start() or StartLoaded(), and compare the record, the level asset and the shared variables
 * with what the file should give. Start() leaves the file unread until the first Data(), so tests
 * use the gap to set variables, subscribe to events or edit the containers. Each new run destroys
 * the previous profile, and references into it end there. The fake clock is moved by hand, which
 * makes day counts and reward times exact. A few tests use a bare record and need no file.
 */
#include "shell/profile/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <string>
#include <vector>

#include "arena/world/GameWorldNew.h"
#include "shell/profile/PlayerDataTestSupport.h"

namespace Shell::Testing {
namespace {

using Engine::LogLevel;

// The fake wall clock of the fixture: 1,700,000,000 s after 1970, UTC.
constexpr std::int64_t UnixNow = 1'700'000'000;
// 719,162 days of 86,400 seconds lie between 0001-01-01 and 1970-01-01, which gives the
// 62,135,596,800 added here.
constexpr std::int64_t YearOneNow = UnixNow + 62'135'596'800;
// Two hours ahead of UTC. With an offset of 0 a mix-up of local and UTC time would go unnoticed.
constexpr std::int32_t LocalOffset = 7'200;

constexpr const char* DefaultRecord =
    R"({"skin":0,"hatId":0,"numPlays":0,"bestScore":0,"lastPlayDate":0,)"
    R"("shouldReceiveRewardForLevelComplete":false,"level":0,"numHorns":0,"playConsequentDays":0,)"
    R"("nextDailyReward":0,"lastFreeHornsWatchedAdsTime":0,"skinsMenuOpenedAfterNewSkin":false,)"
    R"("hatsMenuIndicator":0,"unlockedSkins":[0,1],"_numWatchedAdsForSkin":[],"playerName":"",)"
    R"("lastAdForSkinWatchedTime":0})";

// Level 4 here and 6 in SharedBlock: the asset and the shared variable have the same id, and
// different values show which block each was read from.
constexpr const char* LevelBlock = R"({"items":[{"id":"PlayerLevel","value":"4"}]})";
// Holds two of the nine shared items. The others keep their values when absent, and no warning is
// logged.
constexpr const char* SharedBlock =
    R"({"items":[{"id":"PlayerLevel","value":"6"},{"id":"PlayedConsecutiveDays","value":"2"}]})";
// Every shared item the game's profile writes, in its order.
constexpr const char* FullSharedBlock =
    R"({"items":[{"id":"PlayerLevel","value":"6"},{"id":"PlayedConsecutiveDays","value":"2"},)"
    R"({"id":"CollectedFood","value":"130"},{"id":"KilledEnemies","value":"4"},)"
    R"({"id":"CollectedDollars","value":"12"},{"id":"NumNameChanges","value":"1"},)"
    R"({"id":"GamesPlayed","value":"9"},{"id":"NumSkinChanges","value":"2"},)"
    R"({"id":"GamesPlayedToday","value":"3"}]})";

// Fields that are left out keep their defaults, so a test names only those it is about.
std::string Record(std::string_view fields) { return "{" + std::string(fields) + "}"; }

// Runs with local time ahead of UTC, unlike the damage tests, where both clocks agree.
class PlayerDataFileTest : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        wallClock.SetLocalOffset(LocalOffset);
    }
};

// Fixes the format byte for byte. A renamed or reordered field, or a changed order of the saved
// totals, fails here, and files that players already have would be affected by the same change.
TEST_F(PlayerDataFileTest, GoldenBytesOfATinyProfile) {
    PlayerData& p = StartLoaded();
    PlayerData::PlayerInfoData& d = p.Data();
    // Loading made a first start with a random name and times from the clock. Starting again from
    // the defaults gives a record whose JSON is known in full.
    d = PlayerData::PlayerInfoData{};
    d.skin = 5;
    // Above the largest int32, 2,147,483,647, so the id must be written and read as unsigned.
    d.hatId = 3000000000u;
    d.AddHorns(12);
    d.hatsMenuIndicator = PlayerData::IndicatorState::Ready;
    d.UnlockSkin(9);
    d.RegisterDefaultSkinData(9).numWatchedAds = 2;
    d.playerName = "Zoë";
    // Two hours behind the local clock, which is less than a day, so the reload further down
    // neither moves this anchor nor resets the day's games.
    d.lastPlayDate = 1'700'000'000;
    levelAsset->SetValue(4);
    SharedVars::Persistent::PlayerLevel.SetValue(6);
    SharedVars::Persistent::PlayedConsecutiveDays.SetValue(2);
    SharedVars::Persistent::CollectedFood.SetValue(130);
    SharedVars::Persistent::KilledEnemies.SetValue(4);
    SharedVars::Persistent::CollectedDollars.SetValue(12);
    SharedVars::Persistent::NumNameChanges.SetValue(1);
    SharedVars::Persistent::GamesPlayed.SetValue(9);
    SharedVars::Persistent::NumSkinChanges.SetValue(2);
    SharedVars::PerDay::GamesPlayed.SetValue(3);
    ASSERT_TRUE(p.TrySave());

    const std::string block1 =
        R"({"skin":5,"hatId":3000000000,"numPlays":0,"bestScore":0,"lastPlayDate":1700000000,)"
        R"("shouldReceiveRewardForLevelComplete":false,"level":0,"numHorns":12,"playConsequentDays":0,)"
        R"("nextDailyReward":0,"lastFreeHornsWatchedAdsTime":0,"skinsMenuOpenedAfterNewSkin":false,)"
        R"("hatsMenuIndicator":1,"unlockedSkins":[0,1,9],"_numWatchedAdsForSkin":[{"skinId":9,"numWatchedAds":2}],)"
        R"("playerName":"Zoë","lastAdForSkinWatchedTime":0})";
    Engine::Bytes expected = {0x04, 0x00, 0x00, 0x00};
    AppendInt32(expected, static_cast<std::int32_t>(block1.size()));  // A counts bytes: "ë" is two
    AppendText(expected, block1);
    AppendInt32(expected, static_cast<std::int32_t>(std::string_view(LevelBlock).size()));
    AppendText(expected, LevelBlock);
    AppendInt32(expected, static_cast<std::int32_t>(std::string_view(FullSharedBlock).size()));
    AppendText(expected, FullSharedBlock);
    EXPECT_EQ(FileBytes(), expected);
    // The 16 is the version and three lengths, four bytes each.
    EXPECT_EQ(FileBytes().size(), 16 + block1.size() + std::string_view(LevelBlock).size() +
                                      std::string_view(FullSharedBlock).size());

    // And it reads back whole in the next run.
    PlayerData& again = StartLoaded();
    // From here `p` and `d` are gone; all that is checked came from the file.
    EXPECT_EQ(again.Data().hatId, 3000000000u);
    EXPECT_EQ(again.Data().NumHorns(), 12);
    EXPECT_EQ(again.Data().unlockedSkins, (std::vector<int>{0, 1, 9}));
    ASSERT_NE(again.Data().FindSkinData(9), nullptr);
    EXPECT_EQ(again.Data().FindSkinData(9)->numWatchedAds, 2);
    EXPECT_EQ(again.Data().playerName, "Zoë");
    // The asset stays at 4 beside a shared level of 6: loading does not bring the two together in
    // this direction.
    EXPECT_EQ(levelAsset->Value(), 4);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 6);
    EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), 2);
    EXPECT_EQ(SharedVars::Persistent::CollectedFood.Value(), 130);
    EXPECT_EQ(SharedVars::Persistent::NumSkinChanges.Value(), 2);
    EXPECT_EQ(SharedVars::PerDay::GamesPlayed.Value(), 3) << "the same day";
    EXPECT_FALSE(again.Notice().Pending());
}

// What the challenges count over many games reaches the next run: each total
// is saved with the profile and read back after a restart, and the day's
// games only until a day has passed.
TEST_F(PlayerDataFileTest, ChallengeTotalsSurviveARestart) {
    // Owns copies of the ids and outlives the first run, whose values the next Start() resets.
    std::vector<std::pair<std::string, int>> written;
    {
        PlayerData& p = StartLoaded();
        int value = 40;
        for (const auto& [item, variable] : PlayerData::SavedTotals()) {
            // The cast is unchecked and holds only while every variable in SavedTotals() is an
            // int. Values count up from 41, so two swapped items would show: CollectedFood gets
            // 41, KilledEnemies 42 and so on to 47 for the day's games.
            static_cast<SharedDataSystem::SharedGenericVar<int>*>(variable)->SetValue(++value);
            written.emplace_back(std::string(item), value);
        }
        ASSERT_TRUE(p.TrySave());
    }
    StartLoaded();
    for (const auto& [item, variable] : PlayerData::SavedTotals()) {
        // Looked up by id, so the check does not lean on the order of the list.
        const auto expected = std::ranges::find(written, std::string(item), &std::pair<std::string, int>::first);
        ASSERT_NE(expected, written.end());
        EXPECT_EQ(static_cast<SharedDataSystem::SharedGenericVar<int>*>(variable)->Value(), expected->second)
            << item;
    }
    // With eight persistent variables this is 8 - 2 + 1 = 7. A persistent counter added without a
    // place in SavedTotals() fails here instead of being lost at each restart.
    ASSERT_EQ(written.size(), SharedVars::Persistent::AllVariables.size() - 2 + 1)
        << "every persistent counter but the two named items, and the day's games";

    // A day later the day's games start again; the totals stay.
    wallClock.AdvanceSeconds(25 * 3600);
    // The anchor dates from the first start, 25 hours ago: one whole day.
    StartLoaded();
    EXPECT_EQ(SharedVars::PerDay::GamesPlayed.Value(), 0);
    // 42 and 45 are the second and fifth values handed out above.
    EXPECT_EQ(SharedVars::Persistent::KilledEnemies.Value(), 42);
    EXPECT_EQ(SharedVars::Persistent::GamesPlayed.Value(), 45);
}

TEST_F(PlayerDataFileTest, FirstStartGivesANewPlayerTheirSkinNameAndADayUntilTheReward) {
    int saves = 0;
    PlayerData& p = Start();
    // Subscribed before the first Data(), because that call loads the profile and makes the save
    // being counted.
    p.onDataSaved.Add(Engine::Delegate::Of(this, [&] { ++saves; }));
    const PlayerData::PlayerInfoData& d = p.Data();
    EXPECT_EQ(saves, 1) << "the first start is saved at once";
    EXPECT_EQ(d.skin, 32);
    EXPECT_EQ(d.unlockedSkins, (std::vector<int>{0, 1}));
    ASSERT_EQ(d.playerName.rfind("Player ", 0), 0u) << d.playerName;
    // Skips the seven characters of "Player ".
    const int number = std::stoi(d.playerName.substr(7));
    EXPECT_GE(number, 10);
    EXPECT_LE(number, 998);
    // Two clocks: the reward on UTC seconds since year one, the day anchor on local Unix seconds.
    EXPECT_EQ(d.nextDailyReward, YearOneNow + 86'400);
    // Local time, 1,700,007,200, and not the UTC value 1,700,000,000.
    EXPECT_EQ(d.lastPlayDate, UnixNow + LocalOffset);
    EXPECT_FALSE(p.Notice().Pending());

    const Engine::Bytes bytes = FileBytes();
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(Engine::Bytes(bytes.begin(), bytes.begin() + 4), (Engine::Bytes{4, 0, 0, 0}));

    EXPECT_FALSE(p.Data().HasDailyReward());
    EXPECT_EQ(p.Data().GetNextDailyRewardSeconds(), 86'400);
    // Lands exactly on nextDailyReward, where the wait is over but the reward is not yet due; one
    // more second makes it due.
    wallClock.AdvanceSeconds(86'400);
    EXPECT_FALSE(p.Data().HasDailyReward()) << "strictly after the time";
    wallClock.AdvanceSeconds(1);
    EXPECT_TRUE(p.Data().HasDailyReward());
    wallClock.AdvanceSeconds(500);
    // The time is 501 seconds past, and the result stops at 0 instead of giving -501.
    EXPECT_EQ(p.Data().GetNextDailyRewardSeconds(), 0) << "never negative";
}

TEST_F(PlayerDataFileTest, OlderAndNewerVersionsReadAsTheLayoutSays) {
    // Version 3: no block 3; the shared variables keep their values, and the
    // next save writes version 4 with all three blocks.
    const std::string today = "\"lastPlayDate\":" + std::to_string(UnixNow + LocalOffset);
    // Dated today, so the day count leaves PlayedConsecutiveDays at the 3 set before loading.
    WriteFile(ProfileBytes(3, {Record(R"("skin":7,"numHorns":40,)" + today), LevelBlock}));
    PlayerData& v3 = Start();
    SharedVars::Persistent::PlayedConsecutiveDays.SetValue(3);
    EXPECT_EQ(v3.Data().skin, 7);
    EXPECT_EQ(v3.Data().NumHorns(), 40);
    EXPECT_EQ(levelAsset->Value(), 4);
    // The file has no shared block, so this level can only have come from the asset, which block 2
    // set to 4.
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 4) << "raised to the asset's level";
    EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), 3);
    EXPECT_FALSE(v3.Notice().Pending());
    ASSERT_TRUE(v3.TrySave());
    const Engine::Bytes written = FileBytes();
    EXPECT_EQ(Engine::Bytes(written.begin(), written.begin() + 4), (Engine::Bytes{4, 0, 0, 0}));
    EXPECT_NE(std::string(written.begin(), written.end()).find(R"({"id":"PlayedConsecutiveDays","value":"3"})"),
              std::string::npos);

    // Version 5 reads as 4, and what follows block 3 is not looked at.
    Engine::Bytes v5 = ProfileBytes(5, {Record(R"("skin":8,)" + today), LevelBlock, SharedBlock});
    // The same tail after a version 4 file would log a warning and set a copy aside.
    AppendText(v5, "a later version's extra part");
    WriteFile(v5);
    PlayerData& five = Start();
    EXPECT_EQ(five.Data().skin, 8);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 6);
    EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), 2);
    EXPECT_FALSE(five.Notice().Pending());
    // The log is not cleared between the two parts, so this covers the version 3 load as well.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0u);
    ASSERT_TRUE(five.TrySave());
    // Saving writes the file back as version 4, without the extra part.
    EXPECT_EQ(FileBytes()[0], 4);
}

// A negative hoursAgo puts the anchor in the future.
struct DayGapCase {
    const char* name;
    std::int64_t hoursAgo;
    int consecutiveDays;  // after the load; 2 before it
    bool perDayReset;
    bool anchorMoved;
};

TEST_F(PlayerDataFileTest, WholeDaysSinceTheAnchorCountOrBreakTheRun) {
    const std::vector<DayGapCase> cases = {
        {"23 hours: less than a day", 23, 2, false, false},
        {"25 hours: one more day", 25, 3, true, true},
        {"49 hours: the run is broken", 49, 0, true, true},
        {"an anchor in the future changes nothing", -30, 2, false, false},
    };
    // lastPlayDate is on the local clock. Counting back from UnixNow would lengthen each gap by
    // two hours, and the 23-hour row would become 25 hours and count a day.
    const std::int64_t localNow = UnixNow + LocalOffset;
    for (const DayGapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 25 hours are 90,000 seconds, one whole day of 86,400 with the rest dropped; 49 hours are
        // 176,400, two days, which breaks the run; 23 hours are 82,800, none.
        const std::int64_t anchor = localNow - c.hoursAgo * 3600;
        WriteFile(ProfileBytes(4, {Record("\"lastPlayDate\":" + std::to_string(anchor)), LevelBlock, SharedBlock}));
        Start();
        // SharedBlock has no item for the day's games, so the 5 survives the load unless the day
        // step resets it.
        SharedVars::PerDay::GamesPlayed.SetValue(5);
        const PlayerData::PlayerInfoData& d = profile->Data();
        EXPECT_EQ(SharedVars::Persistent::PlayedConsecutiveDays.Value(), c.consecutiveDays);
        EXPECT_EQ(SharedVars::PerDay::GamesPlayed.Value(), c.perDayReset ? 0 : 5);
        // The anchor moves to the present moment, not forward by whole days: after 25 hours the
        // odd hour is dropped.
        EXPECT_EQ(d.lastPlayDate, c.anchorMoved ? localNow : anchor);
        EXPECT_EQ(d.nextDailyReward, 0) << "the other clock is not touched";
    }
}

TEST_F(PlayerDataFileTest, ReadingKeepsDefaultsForWrongFieldsAndClampsTheIndicator) {
    // One bad field does not spoil the record: bestScore, between two bad ones, is still read. The
    // unknown "volume" is ignored.
    WriteFile(ProfileBytes(4, {Record(R"("skin":"seven","hatsMenuIndicator":9,"bestScore":321,"unlockedSkins":null,)"
                                      R"("level":5,"volume":3)"),
                               LevelBlock, SharedBlock}));
    const PlayerData::PlayerInfoData& d = Start().Data();
    EXPECT_EQ(d.skin, 0);
    EXPECT_EQ(d.hatsMenuIndicator, PlayerData::IndicatorState::Consumed);
    EXPECT_EQ(d.unlockedSkins, (std::vector<int>{0, 1})) << "a list that is not a list keeps [0, 1]";
    EXPECT_EQ(d.bestScore, 321);
    EXPECT_EQ(Arena::GameSessionParams::score, 321) << "the session learns the best score";
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "skin: "));
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "hatsMenuIndicator: 9 is out of range 0..2, clamped to 2"));
    // The legacy level moves into both levels and is cleared.
    EXPECT_EQ(d.level, 0);
    // Replaces the 4 that block 2 had just put there.
    EXPECT_EQ(levelAsset->Value(), 5);
    EXPECT_EQ(SharedVars::Persistent::PlayerLevel.Value(), 5) << "the legacy level wins over the saved one";
    // Wrong fields cost only a warning; no copy is set aside for them.
    EXPECT_FALSE(profile->Notice().Pending());
}

TEST_F(PlayerDataFileTest, AnInvalidNameIsSavedWithReplacementsNotRefused) {
    PlayerData& p = StartLoaded();
    // The bytes FF and FE cannot occur in UTF-8. Each becomes U+FFFD, three bytes long, so the
    // name grows from 5 bytes to 9.
    p.Data().playerName = std::string("Bad\xff\xfe", 5);
    ASSERT_TRUE(p.TrySave());
    EXPECT_EQ(StartLoaded().Data().playerName, "Bad\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(PlayerDataFileTest, AnAssetWithoutTheNeededItemsSkipsOnlyTheLevelAndDaySteps) {
    ExpectError(
        "[PlayerData] The profile asset lacks the shared variable \"PlayedConsecutiveDays\"; the level carry-over "
        "and the day count are skipped");
    // 49 hours would break the run and move the anchor if the day step ran, so an unchanged anchor
    // shows that it was skipped.
    const std::int64_t anchor = UnixNow + LocalOffset - 49 * 3600;
    WriteFile(ProfileBytes(4, {Record(R"("level":5,"bestScore":77,"lastPlayDate":)" + std::to_string(anchor)),
                               LevelBlock, SharedBlock}));
    PlayerData& p = Start();
    // Done after Start() has filled the containers and before Data() loads. The file still holds
    // the item; what counts is that the asset lacks it.
    std::erase_if(p.SharedVariablesToSave().variables,
                  [](const auto& item) { return item.id == "PlayedConsecutiveDays"; });
    const PlayerData::PlayerInfoData& d = p.Data();
    EXPECT_EQ(d.level, 5) << "no carry-over";
    EXPECT_EQ(d.lastPlayDate, anchor) << "no day count";
    EXPECT_EQ(Arena::GameSessionParams::score, 77) << "the other steps run";
    EXPECT_EQ(d.unlockedSkins, (std::vector<int>{0, 1}));
}

// `result` is compared only in Spend rows, since AddHorns returns nothing; Add rows carry true as
// a filler.
struct CurrencyCase {
    const char* name;
    int start;
    enum Op { Add, Spend } op;
    int amount;
    bool result;  // of TrySpendHorns
    int horns;
};

TEST_F(PlayerDataFileTest, HornsSaturateAndAreNeverOverspent) {
    // One refusal of each kind is in the table, and both leave the horns as they were.
    ExpectError("[PlayerData] AddHorns(-3) refused: horns are taken only by TrySpendHorns");
    ExpectError("[PlayerData] TrySpendHorns(-1) refused: a cost is never negative");
    const std::vector<CurrencyCase> cases = {
        {"add", 10, CurrencyCase::Add, 5, true, 15},
        {"add near the maximum saturates", INT_MAX - 5, CurrencyCase::Add, 10, true, INT_MAX},
        {"add at the maximum stays", INT_MAX, CurrencyCase::Add, INT_MAX, true, INT_MAX},
        {"a negative add is refused", 10, CurrencyCase::Add, -3, true, 10},
        {"spend all", 10, CurrencyCase::Spend, 10, true, 0},
        {"an overspend is refused", 10, CurrencyCase::Spend, 11, false, 10},
        {"a negative cost is refused", 10, CurrencyCase::Spend, -1, false, 10},
    };
    for (const CurrencyCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerData::PlayerInfoData d;
        // The count is private, so the starting amount goes in through AddHorns, from 0.
        d.AddHorns(c.start);
        if (c.op == CurrencyCase::Add) d.AddHorns(c.amount);
        else EXPECT_EQ(d.TrySpendHorns(c.amount), c.result);
        EXPECT_EQ(d.NumHorns(), c.horns);
    }

    // AddHorns and TrySpendHorns refuse negative amounts, so a negative count is tested by writing
    // it into a file.
    WriteFile(ProfileBytes(4, {Record(R"("numHorns":-5)"), LevelBlock, SharedBlock}));
    EXPECT_EQ(Start().Data().NumHorns(), 0);
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "[PlayerData] The profile held -5 horns; it loads with 0"));
}

TEST_F(PlayerDataFileTest, TheRecordsSmallRules) {
    // A record by itself: these methods need the clock but no file and no loaded profile.
    PlayerData::PlayerInfoData d;
    d.playConsequentDays = 6;
    // Day 6 is the last of the week, so the next is 0; from 2 further down it is simply 3.
    d.RegisterDailyRewardReceived(25);
    EXPECT_EQ(d.playConsequentDays, 0);
    EXPECT_EQ(d.NumHorns(), 25);
    EXPECT_EQ(d.nextDailyReward, YearOneNow + 86'400);
    d.playConsequentDays = 2;
    d.RegisterDailyRewardReceived(5);
    EXPECT_EQ(d.playConsequentDays, 3);
    EXPECT_EQ(d.NumHorns(), 30);

    d.UnlockSkin(4);
    d.UnlockSkin(4);
    EXPECT_EQ(d.unlockedSkins, (std::vector<int>{0, 1, 4}));
    // Unlocking a skin does not create its advert entry; that takes RegisterDefaultSkinData.
    EXPECT_EQ(d.FindSkinData(4), nullptr);
    d.RegisterDefaultSkinData(4).numWatchedAds = 1;
    ASSERT_NE(d.FindSkinData(4), nullptr);
    EXPECT_EQ(d.FindSkinData(4)->numWatchedAds, 1);

    PlayerData& p = StartLoaded();
    p.SetHat(17);
    // No save is called here, so the 17 can reach the new run only through the one SetHat makes.
    EXPECT_EQ(StartLoaded().HatId(), 17u) << "SetHat saves";
}

}  // namespace
}  // namespace Shell::Testing
