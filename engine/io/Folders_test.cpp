/*
 * Checks how the root folders follow the environment and hand-set paths, how folders are created,
 * and which paths count as inside a root. The folder settings are process-wide and computed once,
 * so the fixture resets them after a test, and a test that changes the environment resets them
 * itself before reading.
 */
#include "engine/io/Folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace Engine {
namespace {

class FoldersTest : public Testing::EngineTest {
protected:
    void TearDown() override {
        Folders::ResetForTests();
        EngineTest::TearDown();
    }
    Testing::TempFolder dir;
};

TEST_F(FoldersTest, DefaultsFollowXdgAndOverridesWin) {
    ::setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", dir.File("cache/").c_str(), 1);
    Folders::ResetForTests();
    EXPECT_EQ(Folders::PersistentDataPath(), dir.File("data/snake-arena"));
    EXPECT_EQ(Folders::TemporaryCachePath(), dir.File("cache/snake-arena"));
    // Only the ending is fixed, since the front depends on where the test program lies.
    EXPECT_TRUE(Folders::StreamingAssetsPath().ends_with("/assets"));

    // A relative XDG value is not allowed by the XDG rules: the home folder is used.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", dir.Path().c_str(), 1);
    // Without this the path computed above would be returned again and the new environment never
    // read.
    Folders::ResetForTests();
    EXPECT_EQ(Folders::PersistentDataPath(), dir.File(".local/share/snake-arena"));

    Folders::SetPersistentDataPath(dir.File("custom/"));
    EXPECT_EQ(Folders::PersistentDataPath(), dir.File("custom"));
    // An empty path drops the override, and the default is computed anew.
    Folders::SetPersistentDataPath("");
    EXPECT_EQ(Folders::PersistentDataPath(), dir.File(".local/share/snake-arena"));
}

TEST_F(FoldersTest, EngineCreatesOnlyItsOwnFolders) {
    Folders::SetPersistentDataPath(dir.File("a/b/data"));
    Folders::SetTemporaryCachePath(dir.File("c/cache"));
    ASSERT_TRUE(Folders::CreateEngineFolders().Ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b/data")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("c/cache")));
    EXPECT_TRUE(Folders::CreateEngineFolders().Ok());  // again: nothing to do

    // A file in the way fails with a message.
    ASSERT_TRUE(WriteText(dir.File("file"), "x").Ok());
    // mkdir reports that "file" exists, and the check of its kind turns that into "Not a
    // directory" before "sub" is tried.
    const auto r = Folders::CreateFolders(dir.File("file/sub"));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.osMessage, "Not a directory");

    EXPECT_EQ(Folders::Join("/data", "Zentiq/feed.json"), "/data/Zentiq/feed.json");
}

TEST_F(FoldersTest, IsUnderRefusesEscapes) {
    struct Case {
        std::string_view root;
        std::string_view path;
        bool under;
    };
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte inside the path; a plain literal would end at "a", which
    // is allowed. Root "/" is trimmed to nothing and so contains "/etc", whereas a root that is
    // empty from the start contains nothing.
    const Case cases[] = {
        {"/d", "a.json", true},
        {"/d", "Zentiq/img.png", true},
        {"/d", "/d/a/b", true},
        {"/d/", "/d/a", true},
        {"/", "/etc", true},
        {"/d", "/d", false},
        {"/d", "/d/", false},
        {"/d", "/dx/a", false},
        {"/d", "/e/a", false},
        {"/d", "/d//a", false},
        {"/d", "../a", false},
        {"/d", "a/../../b", false},
        {"/d", "a/./b", false},
        {"/d", "a\\b", false},
        {"/d", "a\0b"sv, false},
        {"/d", "", false},
        {"/d", "a/", false},
        {"", "/a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Folders::IsUnder(c.root, c.path), c.under) << c.root << " | " << c.path;
    }
}

}  // namespace
}  // namespace Engine
