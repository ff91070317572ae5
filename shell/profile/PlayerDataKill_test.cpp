// A crash while the profile is written: a child process saves a changed
// profile and ends itself at one step of the atomic write; the next run
// finds exactly the old or the new profile, and saves again as usual.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/profile/PlayerDataTestSupport.h"

namespace Shell::Testing {
namespace {

using Point = Engine::FileFaults::Checkpoint;

struct KillCase {
    const char* name;
    Point point;
    bool newProfile;  // what the next run finds
};

class PlayerDataKillTest : public PlayerDataTest {
protected:
    void TearDown() override {
        Engine::FileFaults::Clear();
        PlayerDataTest::TearDown();
    }
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(TempDir() + "/data")) {
            const std::string name = e.path().filename();
            if (name.rfind("profile.dat.tmp-", 0) == 0) found.push_back(name);
        }
        return found;
    }
};

TEST_F(PlayerDataKillTest, ACrashAtAnyStepLeavesTheOldOrTheNewProfile) {
    const std::vector<KillCase> cases = {
        {"temporary created", Point::TempCreated, false},
        {"half written", Point::HalfWritten, false},
        {"flushed", Point::Flushed, false},
        {"renamed", Point::Renamed, true},
        {"folder flushed", Point::FolderFlushed, true},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        PlayerData& old = StartLoaded();
        old.Data().skin = 3;
        old.Data().playerName = "Old";
        ASSERT_TRUE(old.TrySave());
        const Engine::Bytes oldBytes = FileBytes();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child: a long name, so that half the file is a real half.
            old.Data().skin = 4;
            old.Data().playerName = std::string(3000, 'N');
            Engine::FileFaults::Plan plan;
            plan.pathPrefix = File();
            const Point at = c.point;
            plan.onCheckpoint = [at](Point p) {
                if (p == at) ::_exit(0);
            };
            Engine::FileFaults::Set(plan);
            old.TrySave();
            ::_exit(3);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the child ended at the step";
        EXPECT_EQ(Temporaries().size(), c.newProfile ? 0u : 1u) << "a crash before the rename leaves its temporary";

        PlayerData& next = Start();
        EXPECT_EQ(next.Data().skin, c.newProfile ? 4 : 3);
        EXPECT_EQ(next.Data().playerName, c.newProfile ? std::string(3000, 'N') : "Old");
        EXPECT_FALSE(next.Notice().Pending()) << "either file reads cleanly";
        if (!c.newProfile) {
            EXPECT_EQ(FileBytes(), oldBytes);
        }

        // The temporary of the dead writer does not block the next save, and goes.
        next.Data().skin = 5;
        ASSERT_TRUE(next.TrySave());
        EXPECT_TRUE(Temporaries().empty());
        EXPECT_EQ(Start().Data().skin, 5);
    }
}

}  // namespace
}  // namespace Shell::Testing
