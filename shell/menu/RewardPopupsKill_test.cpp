// A crash after a reward is saved: a child process claims the daily reward
// or spins the wheel and ends itself either at the last step of the
// profile's save or in the middle of the popup's animation. The next run
// finds the reward once, and it cannot be had again.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/io/Files.h"
#include "shell/menu/RewardPopupsTestSupport.h"

namespace Shell::Testing {
namespace {

using Point = Engine::FileFaults::Checkpoint;

struct KillCase {
    const char* name;
    bool atTheSave;     // else this long into the animation
    float afterSeconds;
};

const KillCase kCases[] = {
    {"at the save", true, 0.0f},
    {"mid animation", false, 1.0f},
};

class RewardPopupsKillTest : public RewardPopupsTest {
protected:
    void TearDown() override {
        Engine::FileFaults::Clear();
        RewardPopupsTest::TearDown();
    }
    // Runs act in a child that ends with the horns it holds, at the save or
    // after the given time; returns that exit code.
    int RunChild(const KillCase& c, const std::function<void()>& act) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (c.atTheSave) {
                Engine::FileFaults::Plan plan;
                plan.pathPrefix = ProfileFile();
                plan.onCheckpoint = [this](Point p) {
                    if (p == Point::FolderFlushed) ::_exit(profile->Data().NumHorns());
                };
                Engine::FileFaults::Set(plan);
            }
            act();
            if (c.atTheSave) ::_exit(200);  // the save never came
            StepSeconds(c.afterSeconds);
            ::_exit(profile->Data().NumHorns());
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(RewardPopupsKillTest, ADailyClaimCutShortIsPaidOnceAndCannotBeClaimedAgain) {
    for (const KillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ProfileFile());
        Restart();
        wallClock.AdvanceSeconds(static_cast<double>(PlayerData::DailyRewardDelaySeconds) + 1.0);
        DailyRewardPopup* popup = Open<DailyRewardPopup>();
        ASSERT_NE(popup, nullptr);
        const int code = RunChild(c, [popup] { popup->OnClaimClick(); });
        EXPECT_EQ(code, 5);
        Close(popup);

        PlayerData& next = Restart();
        EXPECT_EQ(next.Data().NumHorns(), 5);
        EXPECT_FALSE(next.Data().HasDailyReward());
        EXPECT_EQ(next.Data().playConsequentDays, 1);
        popup = Open<DailyRewardPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(Shown(popup->claimButton));
        popup->OnClaimClick();
        StepSeconds(3.0f);
        EXPECT_EQ(next.Data().NumHorns(), 5);
        Close(popup);
    }
}

TEST_F(RewardPopupsKillTest, AWheelSpinCutShortIsPaidOnce) {
    for (const KillCase& c : kCases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(ProfileFile());
        Restart();
        LuckyWheelPopup* popup = Open<LuckyWheelPopup>();
        ASSERT_NE(popup, nullptr);
        const int code = RunChild(c, [popup] { popup->spinButton.Get()->onClick.Invoke(); });
        EXPECT_GT(code, 0);
        EXPECT_LE(code, 100);
        Close(popup);

        PlayerData& next = Restart();
        EXPECT_EQ(next.Data().NumHorns(), code);
        // Nothing is owed: the popup pays only for a new advert.
        popup = Open<LuckyWheelPopup>();
        ASSERT_NE(popup, nullptr);
        StepSeconds(10.0f);
        EXPECT_EQ(next.Data().NumHorns(), code);
        EXPECT_EQ(ads->shown, 0);
        Close(popup);
    }
}

}  // namespace
}  // namespace Shell::Testing
