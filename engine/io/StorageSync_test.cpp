#include "engine/io/StorageSync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace Engine {
namespace {

// Copies run one at a time; requests while one runs fold into one more copy.
TEST(StorageSync, OneCopyAtATimeAndOneMoreForChangesMeanwhile) {
    int starts = 0;
    StorageSync sync([&] { ++starts; });
    sync.Request();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(sync.Running());
    sync.Request();
    sync.Request();
    EXPECT_EQ(starts, 1) << "no second copy while one runs";
    EXPECT_TRUE(sync.Pending());
    sync.Finished();
    EXPECT_EQ(starts, 2) << "the changes made meanwhile get one more copy";
    EXPECT_FALSE(sync.Pending());
    sync.Finished();
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(sync.Running());
    sync.Finished();  // a stray finish starts nothing
    EXPECT_EQ(starts, 2);
    sync.Request();
    EXPECT_EQ(starts, 3);
}

// A copy that fails is counted; it is tried again only on the next change,
// and a copy that finishes inside its own start still lets the next one run.
TEST(StorageSync, FailuresAndCopiesFinishingAtOnce) {
    std::vector<std::string> results{"quota exceeded", ""};
    std::size_t next = 0;
    StorageSync* self = nullptr;
    StorageSync sync([&] { self->Finished(results[next++ % results.size()]); });
    self = &sync;
    sync.Request();
    EXPECT_FALSE(sync.Running());
    EXPECT_EQ(sync.Failures(), 1);
    EXPECT_EQ(sync.LastError(), "quota exceeded");
    EXPECT_EQ(sync.CopiesStarted(), 1) << "a failure does not retry by itself";
    sync.Request();
    EXPECT_EQ(sync.CopiesStarted(), 2);
    EXPECT_EQ(sync.Failures(), 1);
}

class AtomicWriteListenerTest : public Testing::EngineTest {
protected:
    static void Heard(const std::string& path) { Paths().push_back(path); }
    static std::vector<std::string>& Paths() {
        static std::vector<std::string> paths;
        return paths;
    }
    void SetUp() override {
        EngineTest::SetUp();
        Paths().clear();
        SetAtomicWriteListener(&Heard);
    }
    void TearDown() override {
        SetAtomicWriteListener(nullptr);
        FileFaults::Clear();
        EngineTest::TearDown();
    }
    Testing::TempFolder dir;
};

// Good atomic writes and preference saves are heard; failed ones are not.
TEST_F(AtomicWriteListenerTest, HearsGoodWritesAndPreferenceSavesOnly) {
    ASSERT_TRUE(WriteTextAtomic(dir.File("save.dat"), "one").Ok());
    FileFaults::Plan plan;
    plan.pathPrefix = dir.File("broken.dat");
    plan.failStage = FileFaults::Stage::Rename;
    FileFaults::Set(plan);
    EXPECT_FALSE(WriteTextAtomic(dir.File("broken.dat"), "two").Ok());
    FileFaults::Clear();
    ASSERT_TRUE(WriteText(dir.File("plain.txt"), "not atomic").Ok());

    Preferences prefs(dir.File("prefs.json"));
    prefs.Load();
    prefs.SetInt("volume", 3);
    ASSERT_TRUE(prefs.Save().Ok());
    ASSERT_TRUE(prefs.Save().Ok());  // nothing changed: nothing written
    EXPECT_EQ(Paths(), (std::vector<std::string>{dir.File("save.dat"), dir.File("prefs.json")}));
}

}  // namespace
}  // namespace Engine
