// The daily reward over the shipped popup, on the test's fake clock: the
// ladder's pay and its wrap, the two views and the timer, the cells' looks,
// the claim's save and reminder before its waits, and a refused ladder.
#include "shell/menu/DailyRewardPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "framework/utils/TimeUtils.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/io/Folders.h"
#include "engine/time/WallClock.h"
#include "shell/LocalNotificationManager.h"
#include "shell/menu/MenuEconomy.h"
#include "shell/menu/RewardPopupsTestSupport.h"

namespace Shell::Testing {
namespace {

constexpr std::int64_t kDay = PlayerData::DailyRewardDelaySeconds;

// Helpers that read the popup as a player would see it: the last trigger of each cell, the timer's
// text and visibility, and a click through the real Button, which also covers the wiring done in
// OnPreInit.
class DailyRewardPopupTest : public RewardPopupsTest {
protected:
    static std::vector<std::string> Looks(const DailyRewardPopup& popup) {
        std::vector<std::string> out;
        for (const auto& item : popup.daysItems) out.push_back(item.Get()->LastTrigger());
        return out;
    }
    static std::string TimerText(const DailyRewardPopup& popup) { return popup.timerText.Get()->GetText(); }
    static bool TimerShown(const DailyRewardPopup& popup) {
        return popup.timerText.Get()->GetSceneObject()->ActiveSelf();
    }
    void ClickClaim(DailyRewardPopup& popup) {
        popup.claimButton.Get()->GetComponent<Engine::Button>()->onClick.Invoke();
    }
};

// Each round waits a day, opens the popup, checks the view, claims twice and follows the close
// routine to the menu. The eighth round proves the wrap.
TEST_F(DailyRewardPopupTest, SevenDailyClaimsPayTheLadderAndTheEighthStartsItAgain) {
    const int expected[] = {5, 10, 15, 20, 25, 30, 50, 5};
    for (int claim = 0; claim < 8; ++claim) {
        SCOPED_TRACE(::testing::Message() << "claim " << claim + 1);
        // The extra second puts the clock past the due time instead of exactly on it.
        wallClock.AdvanceSeconds(static_cast<double>(kDay) + 1.0);
        DailyRewardPopup* popup = Open<DailyRewardPopup>();
        ASSERT_NE(popup, nullptr);
        // The eighth claim has claim = 7, and 7 % 7 is step 0 again.
        const int day = claim % 7;
        EXPECT_EQ(popup->CurrentDay(), day);
        EXPECT_TRUE(Shown(popup->claimButton));
        EXPECT_FALSE(Shown(popup->closeButton));
        EXPECT_FALSE(TimerShown(*popup));
        std::vector<std::string> looks;
        // On the third round day is 2: two cells Complete, one Active, four Disabled.
        for (int i = 0; i < 7; ++i) looks.push_back(i < day ? "Complete" : i == day ? "Active" : "Disabled");
        EXPECT_EQ(Looks(*popup), looks);
        EXPECT_EQ(popup->daysItems[6].Get()->rewardText.Get()->GetText(), "50");
        EXPECT_EQ(popup->daysItems[2].Get()->dayText.Get()->GetText(), "Day 3");

        const int before = profile->Data().NumHorns();
        // Emptied so that the check at the end of the round sees this claim's request alone.
        screens.shown.clear();
        ClickClaim(*popup);
        ClickClaim(*popup);  // a second click pays nothing
        EXPECT_EQ(profile->Data().NumHorns() - before, expected[claim]);
        EXPECT_FALSE(Shown(popup->claimButton));
        EXPECT_FALSE(profile->Data().HasDailyReward());
        // Saved at once: a new run reads the paid horns.
        EXPECT_EQ(HornsOnDisk(), before + expected[claim]);
        // The 0.05 s margin passes the mark at 0.35 s but stays well short of the return, so no
        // menu has been asked for yet.
        StepSeconds(DailyRewardPopup::kMarkCompletedAfter + 0.05f);
        EXPECT_EQ(popup->daysItems[static_cast<std::size_t>(day)].Get()->LastTrigger(), "Complete");
        EXPECT_TRUE(screens.shown.empty());
        // Brings the total to 2.40 s, just beyond the 2.35 s at which the routine asks for the
        // menu.
        StepSeconds(DailyRewardPopup::kReturnAfter);
        EXPECT_EQ(screens.shown, (std::vector<std::string>{"main claim"}));
        Close(popup);
    }
}

TEST_F(DailyRewardPopupTest, RightAfterAClaimThePopupWaitsADayAndCannotPayAgain) {
    wallClock.AdvanceSeconds(static_cast<double>(kDay) + 1.0);
    DailyRewardPopup* popup = Open<DailyRewardPopup>();
    ASSERT_NE(popup, nullptr);
    ClickClaim(*popup);
    // Three seconds outlast the whole close routine.
    StepSeconds(3.0f);
    Close(popup);
    const int horns = profile->Data().NumHorns();

    popup = Open<DailyRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->claimButton));
    EXPECT_TRUE(Shown(popup->closeButton));
    EXPECT_TRUE(TimerShown(*popup));
    // The full day is still left although three seconds were stepped: the wall clock moves only
    // when the test advances it.
    EXPECT_EQ(TimerText(*popup), "24:00:00");
    // The step is now 1 and nothing is due, so the first cell is done and the second is Disabled,
    // not Active.
    EXPECT_EQ(Looks(*popup), (std::vector<std::string>{"Complete", "Disabled", "Disabled", "Disabled", "Disabled",
                                                       "Disabled", "Disabled"}));
    // Called directly because the button is hidden; the check inside OnClaimClick has to refuse
    // it.
    popup->OnClaimClick();
    StepSeconds(3.0f);
    EXPECT_EQ(profile->Data().NumHorns(), horns);
    screens.shown.clear();
    popup->closeButton.Get()->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main no claim"}));
}

TEST_F(DailyRewardPopupTest, TheTimerCountsDownAndTurnsClaimableByItself) {
    // 3661 is one hour, one minute and one second, so each field of the timer shows a 1.
    profile->Data().nextDailyReward = Framework::Utils::TimeUtils::GetTotalSecondsNow() + 3661;
    DailyRewardPopup* popup = Open<DailyRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TimerText(*popup), "01:01:01");
    // Leaves 3661 - 3660 = 1 second.
    wallClock.AdvanceSeconds(3660.0);
    Step();
    EXPECT_EQ(TimerText(*popup), "00:00:01");
    EXPECT_TRUE(Shown(popup->closeButton));
    // Nothing has been claimed, so today's cell is the first one, and it stays Disabled while
    // waiting.
    EXPECT_EQ(Looks(*popup)[0], "Disabled");
    // Due once the reward time has passed: the view changes without reopening.
    wallClock.AdvanceSeconds(1.0);
    Step();
    EXPECT_EQ(TimerText(*popup), "00:00:00");
    wallClock.AdvanceSeconds(1.0);
    Step();
    EXPECT_TRUE(Shown(popup->claimButton));
    EXPECT_FALSE(Shown(popup->closeButton));
    EXPECT_FALSE(TimerShown(*popup));
    EXPECT_EQ(Looks(*popup)[0], "Active");
    // The claim must also work in a popup that was opened waiting: the first step pays 5.
    const int before = profile->Data().NumHorns();
    ClickClaim(*popup);
    EXPECT_EQ(profile->Data().NumHorns() - before, 5);
}

TEST_F(DailyRewardPopupTest, SkippedDaysKeepTheLadderStep) {
    profile->Data().playConsequentDays = 3;
    // The reward has been due for five days. Neither the step nor the pay may change for that:
    // step 3 pays the fourth reward, 20, and the next step is 4.
    profile->Data().nextDailyReward = Framework::Utils::TimeUtils::GetTotalSecondsNow() - 5 * kDay;
    DailyRewardPopup* popup = Open<DailyRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentDay(), 3);
    const int before = profile->Data().NumHorns();
    ClickClaim(*popup);
    EXPECT_EQ(profile->Data().NumHorns() - before, 20);
    EXPECT_EQ(profile->Data().playConsequentDays, 4);
}

TEST_F(DailyRewardPopupTest, AClaimPlansTheDailyReminderAgain) {
    using Notes = Engine::LocalNotifications;
    ASSERT_TRUE(Engine::Folders::CreateFolders(Engine::Folders::PersistentDataPath()).Ok());
    Notes::Reset();
    Notes::SetStorePath(Engine::Folders::PersistentDataPath() + "/notifications.json");
    // The countdown reads the profile through the fixture, so it is taken away again at the end of
    // the test, before the fixture is gone.
    LocalNotificationManager::SetDailyRewardCountdown(
        [this] { return static_cast<double>(profile->Data().GetNextDailyRewardSeconds()); });
    Engine::SceneObject::Create("LocalNotificationManager")->AddComponent<LocalNotificationManager>();
    wallClock.AdvanceSeconds(static_cast<double>(kDay) + 1.0);
    // Reads the plan back from the store file as pairs of id and delivery time in whole seconds.
    // Text that does not parse gives an empty list, which is also how a store not yet written
    // reads.
    auto planned = [] {
        std::vector<std::pair<int, std::int64_t>> out;
        const auto parsed = Engine::Json::Parse(Engine::ReadText(Notes::StorePath()).text);
        if (!parsed.ok) return out;
        for (const auto& n : parsed.value["pending"]) {
            out.emplace_back(n["id"].get<int>(), n["deliveryTicks"].get<std::int64_t>() / Engine::TimeSpan::TicksPerSecond);
        }
        return out;
    };
    DailyRewardPopup* popup = Open<DailyRewardPopup>();
    ASSERT_NE(popup, nullptr);
    // Opening the popup alone plans nothing.
    EXPECT_TRUE(planned().empty());
    ClickClaim(*popup);
    // Read with no step after the click, so the reminder must have been planned inside
    // OnClaimClick and not after one of the routine's waits.
    const auto after = planned();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].first, LocalNotificationManager::kDailyRewardNotificationId);
    // Delivery times are ticks on the DateTime scale, while the wall clock counts from the Unix
    // epoch. Adding the epoch's own position on that scale, in seconds, makes the two comparable.
    const std::int64_t now = Engine::DateTime::UnixEpochTicks / Engine::TimeSpan::TicksPerSecond +
                             Engine::WallClock::LocalUnixSeconds();
    EXPECT_EQ(after[0].second - now, kDay);
    StepSeconds(3.0f);
    LocalNotificationManager::SetDailyRewardCountdown(nullptr);
    Notes::Reset();
}

TEST_F(DailyRewardPopupTest, ALadderShorterThanItsDaysIsRefusedAndPaysNothing) {
    ExpectError("[DailyRewardPopup] rewardNum holds 3 rewards for 7 days; the daily reward cannot be claimed");
    // Registered before opening, so the popup is built with three rewards for its seven cells and
    // OnPreInit refuses the ladder.
    Engine::Templates::Register(Content::DailyRewardPopupTemplate, [] {
        Engine::SceneObject* root = Content::BuildDailyRewardPopupTemplate(nullptr);
        root->GetComponent<DailyRewardPopup>()->rewardNum = {5, 10, 15};
        return root;
    });
    // The reward is due by the clock, so the refused ladder is the only thing left to hide the
    // button and stop the claim.
    wallClock.AdvanceSeconds(static_cast<double>(kDay) + 1.0);
    DailyRewardPopup* popup = Open<DailyRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Shown(popup->claimButton));
    popup->OnClaimClick();
    EXPECT_EQ(profile->Data().NumHorns(), 0);
}

}  // namespace
}  // namespace Shell::Testing

namespace Shell::Testing {
namespace {

// Adds nothing to the base fixture; it gives the menu's test a suite name of its own.
class RewardPopupsMenuTest : public RewardPopupsTest {};

TEST_F(RewardPopupsMenuTest, TheMenuOpensBothPopupsAndKeepsItsMusicAfterTheWheelAndAClaim) {
    using Framework::States::GameStateManager;
    auto* side = ::ServiceLocator::ResolveAny<IDailyRewardMenu>();
    ASSERT_NE(side, nullptr) << "the shell registers the reward popups";
    ASSERT_TRUE(side->ShowDailyRewardPopup());
    Settle();
    EXPECT_EQ(GameStateManager::ActiveStateType(), &DailyRewardPopup::StaticType());
    // Asked for while the daily reward is still open; the wheel must become the active state.
    ASSERT_TRUE(side->ShowLuckyWheelPopup());
    Settle();
    EXPECT_EQ(GameStateManager::ActiveStateType(), &LuckyWheelPopup::StaticType());

    // One way back to the menu: the data returned, the state it comes from, and whether the music
    // should go on.
    struct Row {
        const char* name;
        std::shared_ptr<Framework::States::ReturnData> data;
        const Engine::TypeInfo* from;
        bool keeps;
    };
    // A daily reward return is decided by its claim flag, while empty data is decided by the state
    // it came from: the last two rows differ in nothing else.
    const Row rows[] = {
        {"claimed", std::make_shared<DailyRewardPopup::Return>(true), &DailyRewardPopup::StaticType(), true},
        {"closed unclaimed", std::make_shared<DailyRewardPopup::Return>(false), &DailyRewardPopup::StaticType(), false},
        {"from the wheel", std::make_shared<Framework::States::EmptyReturnData>(), &LuckyWheelPopup::StaticType(), true},
        {"from elsewhere", std::make_shared<Framework::States::EmptyReturnData>(), &DailyRewardPopup::StaticType(), false},
    };
    for (const Row& r : rows) {
        // The origin has to be set before either question is asked, since the answer can depend on
        // it. The service and the free function must agree on each row.
        r.data->SetReturnFromStateType(r.from);
        EXPECT_EQ(side->KeepsMenuMusic(*r.data), r.keeps) << r.name;
        EXPECT_EQ(MenuMusicContinuesAfter(r.data.get()), r.keeps) << r.name;
    }
}

}  // namespace
}  // namespace Shell::Testing
