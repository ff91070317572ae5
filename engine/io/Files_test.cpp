/*
 * Exercises reading, writing, deleting and moving files against real files in a temporary folder,
 * checking both the returned results and what is left on disk. The fixture supplies the folder, a
 * raw read and a sorted listing; the atomic-write tests lean on that listing to spot leftover
 * temporaries. Failures the file system will not produce on demand come from a FileFaults plan,
 * and a fixed time comes from FileClock. Both are set through static calls and outlast a test
 * body, so the fixture resets them afterwards.
 */
#include "engine/io/Files.h"

#include <gmock/gmock.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace Engine {
namespace {

using Testing::TempFolder;
using ::testing::HasSubstr;

class FilesTest : public Testing::EngineTest {
protected:
    // Runs even when an ASSERT ends a test early, so a plan or clock set half-way cannot reach the
    // next test. A plan's checkpoint hook may also hold references to locals of the finished test.
    void TearDown() override {
        FileFaults::Clear();
        FileClock::Set({});
        EngineTest::TearDown();
    }
    // Returns the raw bytes, byte-order mark included. A failed read is recorded but does not stop
    // the test.
    std::string Read(const std::string& path) {
        auto r = ReadFile(path);
        EXPECT_TRUE(r.Ok()) << r.Describe();
        return std::string(AsText(r.bytes));
    }
    // Directory iteration has no fixed order, so the names are sorted for ElementsAre. Subfolders
    // are listed by name, their contents are not.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempFolder dir;
};

TEST_F(FilesTest, MissingUnreadableAndOkAreToldApart) {
    const std::string missing = dir.File("nothing.json");
    auto r = ReadFile(missing);
    EXPECT_EQ(r.status, ReadStatus::Missing);
    EXPECT_EQ(r.Describe(), "Missing: No such file or directory (" + missing + ")");

    // A folder where the file should be: unreadable, with the system's text.
    ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0755), 0);
    r = ReadFile(dir.File("folder"));
    EXPECT_EQ(r.status, ReadStatus::Unreadable);
    EXPECT_EQ(r.Describe(), "Unreadable: Is a directory (" + dir.File("folder") + ")");

    // Over the cap is unreadable too, and returns no partial bytes.
    ASSERT_TRUE(WriteText(dir.File("big"), std::string(100, 'x')).Ok());
    r = ReadFile(dir.File("big"), 99);
    EXPECT_EQ(r.status, ReadStatus::Unreadable);
    EXPECT_TRUE(r.bytes.empty());
    // The cap is inclusive: 100 bytes fail against a cap of 99 and pass against 100.
    EXPECT_TRUE(ReadFile(dir.File("big"), 100).Ok());

    // A missing subfolder reads as missing; the reads log nothing.
    EXPECT_EQ(ReadFile(dir.File("no/such/file")).status, ReadStatus::Missing);
    EXPECT_TRUE(log.Entries().empty());
}

// Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader that
// opened it the plain way would hang the test instead of failing it.
TEST_F(FilesTest, FifoIsUnreadableInsteadOfBlocking) {
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
    auto r = ReadFile(dir.File("pipe"));
    EXPECT_EQ(r.status, ReadStatus::Unreadable);
    EXPECT_EQ(r.osMessage, "Not a regular file");
}

TEST_F(FilesTest, TextReadsHonourByteOrderMarksAndWritesNone) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // Literals holding zero bytes are given a length, since a std::string built from a plain
    // literal stops at the first zero. The split literals keep the "b" out of the hex escape,
    // which would otherwise take it as another digit. In the last case the cut-off two-byte tail
    // becomes one replacement character, not two.
    const Case cases[] = {
        {"plain", "h\xC3\xA9", "h\xC3\xA9"},
        {"utf8 bom", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
        {"utf16le", std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
        {"utf16be", std::string("\xFE\xFF\0h\0\xE9", 6), "h\xC3\xA9"},
        {"utf16 pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"lone surrogate", std::string("\xFF\xFE\x00\xD8", 4), "\xEF\xBF\xBD"},
        {"bad utf8", "a\xFF" "b\xE2\x82", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("t");
        ASSERT_TRUE(WriteFile(path, AsBytes(c.bytes)).Ok());
        auto r = ReadText(path);
        ASSERT_TRUE(r.Ok()) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;
    }
    ASSERT_TRUE(WriteText(dir.File("w"), "h\xC3\xA9").Ok());
    // Read is used rather than ReadText, which would strip a mark and hide it.
    EXPECT_EQ(Read(dir.File("w")), "h\xC3\xA9");  // no byte-order mark
}

TEST_F(FilesTest, WritesNeverCreateFolders) {
    const std::string path = dir.File("sub/data.txt");
    // The braced list makes all three calls before the loop body runs, so a folder created by one
    // would show in the status of the next.
    for (auto r : {WriteText(path, "x"), WriteTextAtomic(path, "x"), AppendText(path, "x")}) {
        EXPECT_EQ(r.status, WriteStatus::FolderMissing);
        EXPECT_EQ(r.Describe(), "Write failed: No such file or directory (" + path + ")");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("sub")));
}

TEST_F(FilesTest, ExistsDeleteAndAppend) {
    const std::string path = dir.File("events.log");
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(Delete(path).Ok());  // missing counts as deleted
    ASSERT_TRUE(AppendText(path, "a\n").Ok());
    ASSERT_TRUE(AppendText(path, "b\n").Ok());
    EXPECT_TRUE(Exists(path));
    EXPECT_EQ(Read(path), "a\nb\n");
    EXPECT_TRUE(Delete(path).Ok());
    EXPECT_FALSE(Exists(path));
    EXPECT_FALSE(Exists(dir.Path()));  // a folder is not a file
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporaryFiles) {
    const std::string path = dir.File("profile.dat");
    ASSERT_TRUE(WriteTextAtomic(path, "first").Ok());
    ASSERT_TRUE(WriteTextAtomic(path, "second, longer").Ok());
    EXPECT_EQ(Read(path), "second, longer");
    EXPECT_THAT(Names(), ::testing::ElementsAre("profile.dat"));
}

// Every way the write can fail leaves the old bytes and no temporary file.
TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
    using Stage = FileFaults::Stage;
    struct Case {
        const char* name;
        FileFaults::Plan plan;
        WriteStatus status;
    };
    const std::string path = dir.File("profile.dat");
    // A plan gives the path prefix it applies to, the byte count after which writing fails and the
    // error for that, then a stage to fail at and the error for that stage. SIZE_MAX keeps the
    // byte limit out of play.
    const Case cases[] = {
        {"disk full half-way", {path, 100000, 28, Stage::None, 5}, WriteStatus::NoSpace},
        {"nothing written", {path, 0, 28, Stage::None, 5}, WriteStatus::NoSpace},
        {"open refused", {path, SIZE_MAX, 28, Stage::Open, 13}, WriteStatus::PermissionDenied},
        {"fsync fails", {path, SIZE_MAX, 28, Stage::Sync, 5}, WriteStatus::IoError},
        {"close fails", {path, SIZE_MAX, 28, Stage::Close, 5}, WriteStatus::IoError},
        {"rename fails", {path, SIZE_MAX, 28, Stage::Rename, 30}, WriteStatus::PermissionDenied},
    };
    const std::string old(5000, 'o');
    // Long enough for the limit of 100000 to fall inside the data, with a third of it written.
    const std::string fresh(300000, 'n');
    for (const auto& c : cases) {
        // Writing the old bytes again each round keeps one case's outcome from affecting the next.
        ASSERT_TRUE(WriteTextAtomic(path, old).Ok());
        FileFaults::Set(c.plan);
        const auto r = WriteTextAtomic(path, fresh);
        FileFaults::Clear();
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(Read(path), old) << c.name;
        EXPECT_THAT(Names(), ::testing::ElementsAre("profile.dat")) << c.name;
    }
}

// The checkpoint hook sees an atomic write's steps in order, with the files
// as a crash at that point would leave them; a byte limit still counts from
// the start of the file across the two halves.
TEST_F(FilesTest, CheckpointsFollowTheAtomicWriteInOrder) {
    using Point = FileFaults::Checkpoint;
    const std::string path = dir.File("profile.dat");
    ASSERT_TRUE(WriteTextAtomic(path, "old").Ok());
    std::vector<std::string> seen;
    FileFaults::Plan plan;
    plan.pathPrefix = path;
    plan.onCheckpoint = [&](Point p) {
        // Indexed by the checkpoint's value, so the order must match the enum's.
        static const char* const names[] = {"temp created", "half written", "flushed", "renamed", "folder flushed"};
        // Reading the target from inside the hook shows what another reader would find at that
        // moment: old bytes up to the rename, new bytes after it.
        seen.push_back(std::string(names[static_cast<int>(p)]) + ": " + Read(path) + ", " +
                       std::to_string(Names().size()) + " files");
    };
    FileFaults::Set(plan);
    ASSERT_TRUE(WriteTextAtomic(path, "new bytes").Ok());
    EXPECT_THAT(seen, ::testing::ElementsAre("temp created: old, 2 files", "half written: old, 2 files",
                                             "flushed: old, 2 files", "renamed: new bytes, 1 files",
                                             "folder flushed: new bytes, 1 files"));
    EXPECT_EQ(Read(path), "new bytes");

    // Ten bytes go out as two halves of five. A limit counted per half would never reach 6 and the
    // write would pass; counted from the start of the file, it stops one byte into the second
    // half.
    plan.failAfterBytes = 6;
    FileFaults::Set(plan);
    EXPECT_EQ(WriteTextAtomic(path, "0123456789").status, WriteStatus::NoSpace);
    EXPECT_EQ(Read(path), "new bytes");
}

TEST_F(FilesTest, AtomicWriteOverAFolderFailsAndKeepsIt) {
    // Fails at the rename for real, without the hook (tests run as root, so
    // permissions cannot make a folder read-only).
    const std::string path = dir.File("taken");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    ASSERT_TRUE(WriteText(path + "/inner", "keep").Ok());
    // A file cannot be renamed onto a folder, so the error comes when the temporary is already
    // written; the listing below shows that it was removed.
    const auto r = WriteTextAtomic(path, "data");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(Read(path + "/inner"), "keep");
    EXPECT_THAT(Names(), ::testing::ElementsAre("taken"));
}

TEST_F(FilesTest, FaultPlanOnlyTouchesItsPaths) {
    // A limit of 0 bytes fails the first write at once. The prefix matches "a" and its temporary,
    // whose name starts the same way, but not "b".
    FileFaults::Set({dir.File("a"), 0, 28, FileFaults::Stage::None, 5});
    EXPECT_FALSE(WriteTextAtomic(dir.File("a"), "x").Ok());
    EXPECT_TRUE(WriteTextAtomic(dir.File("b"), "x").Ok());
}

TEST_F(FilesTest, StaleTemporaryFilesOfDeadWritersGoAtTheNextGoodWrite) {
    const std::string path = dir.File("settings.dat");
    // pid 0x7ffffffe is far above pid_max, so it cannot be running.
    ASSERT_TRUE(WriteText(path + ".tmp-2147483646-1", "half").Ok());
    // Our own pid and a fresh time mark this one as possibly still in use, so it has to stay.
    ASSERT_TRUE(WriteText(path + ".tmp-" + std::to_string(::getpid()) + "-99", "live").Ok());
    // Its writer is just as dead, but a write clears only the temporaries of its own target.
    ASSERT_TRUE(WriteText(dir.File("other.dat.tmp-2147483646-1"), "not ours").Ok());
    ASSERT_TRUE(WriteTextAtomic(path, "x").Ok());
    EXPECT_THAT(Names(), ::testing::ElementsAre("other.dat.tmp-2147483646-1", "settings.dat",
                                                "settings.dat.tmp-" + std::to_string(::getpid()) + "-99"));
}

// In a container every run gets the same pid, so a killed run leaves
// temporaries named with the pid of the run that finds them.
TEST_F(FilesTest, TemporariesOfKilledRunsWithOurPidAreClearedBeforeTheFirstWrite) {
    const std::string path = dir.File("prefs.json");
    const std::string pid = std::to_string(::getpid());
    const timespec lastRun[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};  // long before this run
    std::vector<std::string> left;
    for (int n = 1; n <= 300; ++n) left.push_back(path + ".tmp-" + pid + "-" + std::to_string(n));
    left.push_back(path + ".tmp-" + pid + "-3f2a9c0d11e4b765");
    left.push_back(path + ".tmp-1-1");  // pid 1 is alive, but the file is from before this run
    for (const std::string& temp : left) {
        ASSERT_TRUE(WriteText(temp, "half").Ok());
        // Done after the write, which would otherwise stamp the file with the present and make it
        // look live.
        ASSERT_EQ(::utimensat(AT_FDCWD, temp.c_str(), lastRun, 0), 0);
    }
    ASSERT_TRUE(WriteText(dir.File("other.json.tmp-" + pid + "-1"), "not ours").Ok());
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File("other.json.tmp-" + pid + "-1").c_str(), lastRun, 0), 0);

    // With 302 leftovers in the folder, including the low numbers a simple counter would try
    // first, none of the twenty writes may fail.
    for (int i = 0; i < 20; ++i) {
        const auto r = WriteTextAtomic(path, "v" + std::to_string(i));
        ASSERT_TRUE(r.Ok()) << i << ": " << r.Describe();
    }
    EXPECT_EQ(Read(path), "v19");
    EXPECT_THAT(Names(), ::testing::ElementsAre("other.json.tmp-" + pid + "-1", "prefs.json"));
}

TEST_F(FilesTest, ATakenTemporaryNameIsNeverAFailedWrite) {
    // Another writer's fresh temporary, with a name of the old form that our
    // next write could have picked: neither is touched nor in the way.
    const std::string path = dir.File("save.dat");
    const std::string pid = std::to_string(::getpid());
    // The same pid and name form as the leftovers in the test above, but fresh, so these have to
    // be kept.
    for (int n = 1; n <= 50; ++n) ASSERT_TRUE(WriteText(path + ".tmp-" + pid + "-" + std::to_string(n), "live").Ok());
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(WriteTextAtomic(path, "x").Ok()) << i;
    EXPECT_EQ(Names().size(), 51u);
    for (const std::string& name : Names()) {
        if (name == "save.dat") continue;
        EXPECT_EQ(Read(dir.File(name)), "live") << name;
    }
}

TEST_F(FilesTest, MoveAsideNamesTheFileByUtcTimeAndNeverOverwrites) {
    using namespace std::chrono;
    // 2024-02-29 23:59:58 UTC
    FileClock::Set([] { return system_clock::time_point(seconds(1709251198)); });
    const std::string path = dir.File("data.txt");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WriteText(path, "copy" + std::to_string(i)).Ok());
        const auto r = MoveAside(path);
        ASSERT_TRUE(r.ok);
        // The first move gets no number and counting then starts at 2: no suffix, "-2", "-3".
        const std::string expected =
            path + ".corrupt-20240229T235958Z" + (i == 0 ? "" : "-" + std::to_string(i + 1));
        EXPECT_EQ(r.newPath, expected);
        EXPECT_EQ(Read(expected), "copy" + std::to_string(i));
        EXPECT_TRUE(log.Has(LogLevel::Warning, "[Files] Moved " + path + " aside to " + expected));
    }
    EXPECT_FALSE(Exists(path));
}

TEST_F(FilesTest, MoveAsideOfAMissingFileFailsAndSaysSo) {
    const std::string path = dir.File("gone");
    ExpectError("[Files] Could not move " + path + " aside: No such file or directory");
    EXPECT_FALSE(MoveAside(path).ok);
}

}  // namespace
}  // namespace Engine
