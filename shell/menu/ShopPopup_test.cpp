// The shop over a real state stack and the profile file: the free-horns
// button and its cool-down text, what a rewarded, failed or missing advert
// pays, input while the advert runs, the way back to the opener, and a crash
// right after the reward was saved.
#include "shell/menu/ShopPopup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "framework/utils/TimeUtils.h"
#include "shell/skins/EconomyStatesSupport.h"

namespace Shell::Testing {
namespace {

using Framework::Utils::TimeUtils;

// Puts a shop and an opener on the state stack, with a profile in a file, an advert source the
// tests control and a clock they move by hand.
class ShopPopupTest : public EconomyStatesTest {
protected:
    void BuildScreens(Engine::SceneObject* canvas) override {
        Engine::SceneObject* root = Ui("Shop", canvas);
        auto* shop = root->AddComponent<ShopPopup>();
        Engine::SceneObject* o = Ui("FreeCoins", root);
        auto* free = o->AddComponent<FreeCoinsButton>();
        free->button = o->AddComponent<Engine::Button>();
        free->numHornsText = Ui("Horns", o)->AddComponent<Engine::Text>();
        free->timerBadge = Ui("TimerBadge", o);
        // The time sits under the timer badge, so it is hidden along with it.
        free->timerText = Ui("Timer", free->timerBadge.Get())->AddComponent<Engine::Text>();
        free->activeButtonBadge = Ui("Ready", o);
        shop->freeCoinsButton = free;
        shop->closeButton = Ui("Close", root)->AddComponent<Engine::Button>();
    }
    void AddDefinitions(Definitions& list) override {
        list.push_back(Definition(&ShopPopup::StaticType(), Framework::States::StatePushMethod::ReplaceAll, "Canvas/Shop"));
    }
    void SetUp() override {
        EconomyStatesTest::SetUp();
        StartPortal();
        StartRegistered();
    }
    // Opens the opener first and passes its data to the shop, the way a real screen would. The
    // data is kept in the fixture so a test can check that the very same object comes back.
    ShopPopup* OpenShop(int openerFlag = 1) {
        opener = OpenOpener(openerFlag);
        EXPECT_TRUE(ShopPopup::BuildStateData(opener)->Show());
        Settle();
        return TopAs<ShopPopup>();
    }
    // Looked up on each call, because StartRegistered puts a new profile in place of the old one.
    PlayerData& Profile() { return *::ServiceLocator::ResolveAny<PlayerData>(); }
    static bool Live(ShopPopup* shop) { return shop->freeCoinsButton->button->IsEnabled(); }
    static std::string Timer(ShopPopup* shop) { return shop->freeCoinsButton->timerText->GetText(); }

    std::shared_ptr<OpenerScreenData> opener;
};

TEST(ShopTimer, TextTable) {
    struct Row {
        std::int64_t seconds;
        const char* text;
    };
    // 61 is the first row past a full minute, 45 and below drop the minutes, and 3725 shows an
    // hour counted as 60 more minutes.
    for (const Row row : {Row{600, "10m 00s"}, Row{599, "09m 59s"}, Row{61, "01m 01s"}, Row{45, "45s"}, Row{5, "05s"},
                          Row{1, "01s"}, Row{3725, "62m 05s"}}) {
        EXPECT_EQ(ShopPopup::TimerText(row.seconds), row.text) << row.seconds;
    }
}

TEST_F(ShopPopupTest, ARewardedAdvertPaysTenSavesAndStartsTheCoolDownWhichEndsByItself) {
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->freeCoinsButton->numHornsText->GetText(), "+10");
    EXPECT_TRUE(Live(shop)) << "a new profile can have free horns at once";
    EXPECT_TRUE(shop->freeCoinsButton->activeButtonBadge->ActiveSelf());
    EXPECT_FALSE(shop->freeCoinsButton->timerBadge->ActiveSelf());

    // Goes through the button's event, so it also covers the wiring done in OnPreInit. The advert
    // answers at once by default, so the horns are already paid when this returns.
    shop->freeCoinsButton->button->onClick.Invoke();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Profile().Data().NumHorns(), 10);
    EXPECT_EQ(Start().Data().NumHorns(), 10) << "saved at once";
    // Swaps in a profile read back from the file while the shop stays open. The 20 horns at the
    // end are counted on this one, so the shop must have found it and the first ten must have been
    // loaded.
    PlayerData& profile = StartRegistered();
    Step();
    EXPECT_FALSE(Live(shop));
    EXPECT_EQ(Timer(shop), "10m 00s");
    EXPECT_TRUE(shop->freeCoinsButton->timerBadge->ActiveSelf());

    shop->OnFreeCoinsClick();  // while cooling down
    EXPECT_EQ(ads->shown, 1);
    // 600 - 595 leaves 5 seconds; the next 5 bring it to exactly 0, which already counts as over.
    wallClock.AdvanceSeconds(595);
    Step();
    EXPECT_EQ(Timer(shop), "05s");
    wallClock.AdvanceSeconds(5);
    Step();
    EXPECT_TRUE(Live(shop));
    shop->OnFreeCoinsClick();
    EXPECT_EQ(profile.Data().NumHorns(), 20);
}

TEST_F(ShopPopupTest, AFailedAdvertPaysNothingAndLeavesTheCoolDownAndAMissingOneIsTold) {
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ads->answer = false;
    shop->OnFreeCoinsClick();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Profile().Data().NumHorns(), 0);
    // Still 0, so no wait began and the button stays live after the step.
    EXPECT_EQ(Profile().Data().lastFreeHornsWatchedAdsTime, 0);
    Step();
    EXPECT_TRUE(Live(shop));

    ads->ready = false;
    shop->OnFreeCoinsClick();
    Settle();
    // Still one, from the failed advert before: with none ready, the player gets a notice instead.
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(Top(), "NotificationPopup");
    EXPECT_EQ(NoticeText(), "No video");
}

TEST_F(ShopPopupTest, TheShopTakesNoInputWhileTheAdvertRunsAndPaysOnceItEnds) {
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // Keeps the advert open until Finish. No time has been stored yet, so only the running flag
    // can turn the second click away.
    ads->answerAtOnce = false;
    shop->OnFreeCoinsClick();
    EXPECT_FALSE(shop->InputEnabled());
    shop->OnFreeCoinsClick();  // a second click that got through
    EXPECT_EQ(ads->shown, 1);
    ads->Finish(true);
    EXPECT_TRUE(shop->InputEnabled());
    EXPECT_EQ(Profile().Data().NumHorns(), 10);
}

TEST_F(ShopPopupTest, ClosingShowsTheOpenerAgainWithItsOwnData) {
    // A flag other than the default 1, so this opener's data differs from what the other tests
    // use.
    ShopPopup* shop = OpenShop(7);
    ASSERT_NE(shop, nullptr);
    shop->closeButton->onClick.Invoke();
    Settle();
    auto* back = TopAs<OpenerScreen>();
    ASSERT_NE(back, nullptr);
    // Compares addresses: the opener must get its own object back, not an equal copy.
    EXPECT_EQ(back->Framework::States::GameStateBase::InputData().get(), static_cast<Framework::States::IGameStateInputData*>(opener.get()));
    // Nothing recorded means the way back went through the opener's data and not through the main
    // menu fallback.
    EXPECT_TRUE(screens.shown.empty());

    // Opened without its opener's data: the main menu.
    ASSERT_TRUE(ShopPopup::BuildStateData(nullptr)->Show());
    Settle();
    // Announced before the click, since the error is logged during it.
    ExpectError("[ShopPopup] opened without the opener's input data; the main menu shows instead");
    TopAs<ShopPopup>()->OnCloseClick();
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"main"}));
}

TEST_F(ShopPopupTest, ACrashRightAfterTheRewardWasSavedKeepsItOnceAndItCannotBeHadAgain) {
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // The child gets its own copy of memory but writes to the same file, so it can die in the
    // middle of a save while the test goes on.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::FileFaults::Plan plan;
        plan.pathPrefix = File();
        plan.onCheckpoint = [](Engine::FileFaults::Checkpoint p) {
            // _exit ends the process on the spot, without destructors or exit handlers, much as a
            // crash would.
            if (p == Engine::FileFaults::Checkpoint::FolderFlushed) ::_exit(0);
        };
        Engine::FileFaults::Set(plan);
        shop->OnFreeCoinsClick();
        ::_exit(3);  // never saved
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child ended right after its save";

    PlayerData& next = StartRegistered();
    // The parent's memory never saw the reward, so these ten can only come from the file.
    EXPECT_EQ(next.Data().NumHorns(), 10);
    // The test clock has not moved since the fork, so both processes read the same time.
    EXPECT_EQ(next.Data().lastFreeHornsWatchedAdsTime, TimeUtils::GetTotalSecondsNow());
    shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(Live(shop));
    shop->OnFreeCoinsClick();
    // The child's advert was counted in the child's memory only, so 0 here means the parent showed
    // none.
    EXPECT_EQ(ads->shown, 0);
    EXPECT_EQ(next.Data().NumHorns(), 10);
}

}  // namespace
}  // namespace Shell::Testing
