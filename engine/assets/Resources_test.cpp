/*
 * Exercises path-based asset loading, application values and JSON settings through a running test
 * runtime. The fixtures write real files into the streaming-assets folder, and the tests then load
 * them by paths without the folder prefix or extension. SpeedSettings reads its file through its
 * own ReadSettings and records its life-cycle calls in the shared list g_assetEvents, so tests can
 * compare the exact order of hooks. TuningSettings has no such reader and takes the JSON field
 * route instead. Step(1) drives a frame wherever a result is due only later, as with background
 * loads and destruction.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "engine/runtime/Application.h"

namespace Engine {
namespace {

// Shared by every SpeedSettings object and outlives a single test, so Register empties it and a
// test can compare the whole list.
std::vector<std::string> g_assetEvents;

// SA_SETTINGS ends in a private section, so the public: after it is needed: without it neither the
// tests nor the requires check in ReaderFor could reach the members.
class SpeedSettings : public SettingsAsset {
    SA_SETTINGS(SpeedSettings, "Engine.Tests.SpeedSettings", SettingsAsset)

public:
    float speed = 2.5f;  // the default a file without the field keeps
    int boosts = 3;
    // Copied along with the other fields by the copy constructor; only OnEnable brings it back to
    // 0 in a copy.
    int runtimeCounter = 0;
    std::vector<int> table{1, 2};

    // A tiny reader for the test's files: "speed=<f>".
    static void ReadSettings(SpeedSettings& s, std::string_view text, const std::string&) {
        // Drops the six characters of "speed=", so "speed=7.5" parses "7.5"; any other text leaves
        // the constructor default in place.
        if (text.starts_with("speed=")) s.speed = std::stof(std::string(text.substr(6)));
    }

    void OnEnable() override {
        runtimeCounter = 0;
        // A copy carries its original's path, so the " copy" suffix is what tells the two apart in
        // the list.
        g_assetEvents.push_back(AssetPath() + (IsCopy() ? " copy" : "") + ".OnEnable");
    }
    void OnDisable() override { g_assetEvents.push_back(AssetPath() + ".OnDisable"); }
    void OnDestroy() override { g_assetEvents.push_back(AssetPath() + ".OnDestroy"); }
};

// Shares only the base class with SpeedSettings, so the dynamic_cast in Resources::Load gives null
// when a path holds a SpeedSettings object.
class OtherSettings : public SettingsAsset {
    SA_SETTINGS(OtherSettings, "Engine.Tests.OtherSettings", SettingsAsset)
};

class ResourcesTest : public Testing::EngineFixture {
protected:
    void Register(Runtime&) override {
        g_assetEvents.clear();
        Resources::RegisterSettings("Config/Built", [] {
            auto s = std::make_unique<SpeedSettings>();
            // Differs from the default of 3, so reading 9 back proves that the builder made the
            // object.
            s->boosts = 9;
            return s;
        });
        Templates::Register("Prefabs/Ball", [] { return SceneObject::Create("Ball"); });
    }
    void Write(const std::string& rel, const std::string& text) {
        const std::filesystem::path file = Application::StreamingAssetsPath() + "/" + rel;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the bytes exactly as given, and the temporary stream closes at the end
        // of the statement, so the file is complete before a load reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, LoadsBuildersSettingsFilesAndTextOnceAndCachesThem) {
    Write("settings/Config/Speed.json", "speed=7.5");
    // The two escaped bytes are one UTF-8 character; comparing them after the load shows that text
    // passes through unchanged.
    Write("Texts/hello.txt", "h\xc3\xa9llo");

    auto* built = Resources::Load<SpeedSettings>("Config/Built");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->boosts, 9);
    EXPECT_EQ(Resources::Load<SpeedSettings>("Config/Built"), built);  // the same object each time

    auto* fromFile = Resources::Load<SpeedSettings>("Config/Speed");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_FLOAT_EQ(fromFile->speed, 7.5f);
    EXPECT_EQ(fromFile->boosts, 3);  // missing field: the constructor default
    // The name is the last part of the path, without folder or extension.
    EXPECT_EQ(fromFile->Name(), "Speed");

    auto* text = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "h\xc3\xa9llo");
    EXPECT_EQ(Resources::Load<SceneObject>("Prefabs/Ball"), Templates::Get("Prefabs/Ball"));

    // Missing, of another type, or outside the assets folder: none, and no log line.
    const std::size_t lines = log.Entries().size();
    EXPECT_EQ(Resources::Load<SpeedSettings>("Config/Missing"), nullptr);
    // The file exists and is already loaded as SpeedSettings, so this covers the wrong-type case
    // rather than the missing one.
    EXPECT_EQ(Resources::Load<OtherSettings>("Config/Speed"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../secrets"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("/etc/passwd"), nullptr);
    EXPECT_EQ(log.Entries().size(), lines);
    // Two entries only: the repeated load of Config/Built did not enable it again, and the failed
    // loads enabled nothing.
    EXPECT_EQ(g_assetEvents, (std::vector<std::string>{"Config/Built.OnEnable", "Config/Speed.OnEnable"}));
}

TEST_F(ResourcesTest, BackgroundLoadsFinishAtTheNextRoutineStageAndLoadAllIsSorted) {
    Write("settings/Levels/b.json", "speed=1");
    Write("settings/Levels/a.json", "speed=2");
    Write("settings/Levels/deep/c.json", "speed=3");
    // Lies outside the folder asked for below, so its speed of 4 must not turn up in the result.
    Write("settings/Other/x.json", "speed=4");
    ResourceRequestPtr r = Resources::LoadBg<SpeedSettings>("Levels/a");
    // The request stays open until a frame runs, even though the file is already on disk.
    EXPECT_FALSE(r->IsDone());
    Step(1);
    EXPECT_TRUE(r->IsDone());
    ASSERT_NE(r->AssetAs<SpeedSettings>(), nullptr);
    EXPECT_FLOAT_EQ(r->AssetAs<SpeedSettings>()->speed, 2.0f);

    std::vector<float> speeds;
    for (SpeedSettings* s : Resources::LoadAll<SpeedSettings>("Levels")) speeds.push_back(s->speed);
    // The speeds follow neither the order of writing (1, 2, 3) nor their own size, so only sorting
    // by path gives 2, 1, 3.
    EXPECT_EQ(speeds, (std::vector<float>{2.0f, 1.0f, 3.0f}));  // a, b, deep/c
}

TEST_F(ResourcesTest, CopiesAreIndependentAndDestroyRunsDisableAndDestroy) {
    auto* original = Resources::Load<SpeedSettings>("Config/Built");
    // Gives the original a state that differs from a fresh object: the counter must not survive in
    // the copy, while the longer table must.
    original->runtimeCounter = 5;
    original->table.push_back(3);
    SpeedSettings* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->runtimeCounter, 0);  // OnEnable reset it
    EXPECT_EQ(copy->table, (std::vector<int>{1, 2, 3}));
    copy->table.clear();
    EXPECT_EQ(original->table.size(), 3u);
    // The store visits loaded assets before copies, which fixes the order of this list.
    EXPECT_EQ(Resources::FindAssetsOfType<SpeedSettings>(), (std::vector<SpeedSettings*>{original, copy}));

    Ref<SpeedSettings> ref = copy;
    // Forgets the OnEnable calls of the load and the copy, leaving only what Destroy causes.
    g_assetEvents.clear();
    Destroy(copy);
    EXPECT_TRUE(ref);  // pending until the end of the frame
    Step(1);
    EXPECT_FALSE(ref);
    // These events come from the copy: it reports its original's path, and OnDisable runs before
    // OnDestroy.
    EXPECT_EQ(g_assetEvents, (std::vector<std::string>{"Config/Built.OnDisable", "Config/Built.OnDestroy"}));
}

TEST_F(ResourcesTest, ApplicationSettingsComeFromTheRuntimeOptions) {
    EXPECT_EQ(Application::Platform(), "Android");
    EXPECT_EQ(Application::ProductName(), "Snake Arena");
    EXPECT_EQ(Application::Version(), SA_VERSION);
    EXPECT_EQ(Application::PersistentDataPath(), TempDir() + "/data");
    EXPECT_EQ(Application::TemporaryCachePath(), TempDir() + "/cache");
    EXPECT_EQ(Application::StreamingAssetsPath(), TempDir() + "/assets");
    EXPECT_TRUE(Application::IsPlaying());
    EXPECT_TRUE(Application::AbsoluteUrl().empty());
    // Recorded URLs are static state, so they are cleared first for the count of 1 to mean this
    // call alone.
    UrlOpener::ClearRecorded();
    EXPECT_TRUE(Application::OpenUrl("https://example.org/privacy"));
    ASSERT_EQ(UrlOpener::Recorded().size(), 1u);
    EXPECT_EQ(UrlOpener::Recorded()[0].url, "https://example.org/privacy");
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);

    std::vector<std::string> events;
    // Both handlers capture the local list by reference, so they must not fire after the test body
    // ends.
    Application::PauseChanged().Add(Delegate::Of(this, [&](bool p) { events.push_back(p ? "pause" : "resume"); }));
    Application::Quitting().Add(Delegate::Of(this, [&] { events.push_back("quitting"); }));
    runtime().SetPaused(true);
    Step(1);
    runtime().SetPaused(false);
    Step(1);
    Application::Quit();
    Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "quitting"}));
    runtime().ResetStatics();
    // The 60 set above is gone: -1 is the value after a reset of the statics.
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_TRUE(Application::Quitting().IsEmpty());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

class TuningSettings : public SettingsAsset {
    SA_SETTINGS(TuningSettings, "Engine.Tests.TuningSettings", SettingsAsset)

public:
    float turnRate = 4.0f;
    int lives = 3;
    std::string title = "Default";
    // With these fields and no ReadSettings of its own, the type gets the ReaderFor branch that
    // calls Json::ReadOver.
    SA_JSON_FIELDS(TuningSettings, turnRate, lives, title)
};

class SettingsJsonTest : public Testing::EngineFixture {
protected:
    // Unlike the Write of ResourcesTest, this one adds the settings folder itself, so callers pass
    // only the file name.
    void Write(const std::string& rel, const std::string& text) {
        const std::filesystem::path file = Application::StreamingAssetsPath() + "/settings/" + rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST_F(SettingsJsonTest, FieldsFromTheFileDefaultsForTheRest) {
    Write("Good.json", R"({"turnRate": 6.5, "title": "Arena"})");
    Write("WrongType.json", R"({"turnRate": "fast", "lives": 5})");
    // Breaks off after a valid turnRate of 1.0; the expected 4.0 shows that a corrupt file changes
    // no field, not even those before the damage.
    Write("Corrupt.json", R"({"turnRate": 1.0, "lives": )");
    struct Case {
        const char* name;
        float turnRate;
        int lives;
        const char* title;
    };
    const Case cases[] = {
        {"Good", 6.5f, 3, "Arena"},
        {"WrongType", 4.0f, 5, "Default"},
        {"Corrupt", 4.0f, 3, "Default"},
    };
    // Corrupt.json logs an error on purpose, so errors are allowed before the loads start.
    AllowErrors();
    for (const Case& c : cases) {
        auto* s = Resources::Load<TuningSettings>(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_FLOAT_EQ(s->turnRate, c.turnRate) << c.name;
        EXPECT_EQ(s->lives, c.lives) << c.name;
        EXPECT_EQ(s->title, c.title) << c.name;
    }
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "[Resources] Settings file '"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "WrongType.json': turnRate"));
    // Exactly one error: the wrong type in WrongType.json counts as a warning, and its valid lives
    // value of 5 is still taken.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Corrupt.json' is corrupt, defaults kept"));
}

}  // namespace
}  // namespace Engine
