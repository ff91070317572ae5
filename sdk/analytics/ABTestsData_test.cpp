// The A/B tests: the weights, a stable group, the spread over many fresh
// installs, the cycle rule of rolled-out tests, and what reaches dimension 3.
#include "sdk/analytics/ABTestsData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/io/Folders.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/testing/EngineFixture.h"
#include "framework/utils/RandomHelper.h"
#include "sdk/standins/AnalyticsSdkStandIn.h"

namespace ZentiqSDK {
namespace {

using AbTest = ABTestsData::AbTest;

// Platforms are flags: 3 is Android and iOS, 2 is iOS alone, and 0 is a test active nowhere. The
// cycle matters only for an applied test.
AbTest MakeTest(std::string id, int platforms = 3, bool applied = false, int cycle = 0) {
    AbTest t;
    t.id = std::move(id);
    t.platforms = platforms;
    t.applied = applied;
    t.testCycle = cycle;
    return t;
}

class ABTestsDataTest : public Engine::Testing::EngineFixture {
protected:
    // The preferences are shared by the whole process, so they are emptied before each test as
    // well as after it. The fixed seed makes the draws repeat from run to run.
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Engine::Folders::CreateFolders(Engine::Folders::PersistentDataPath()).Ok());
        Engine::Preferences::Shared().DeleteAll();
        Framework::Utils::RandomHelper::SetSeed(35);
    }
    void TearDown() override {
        Engine::Preferences::Shared().DeleteAll();
        EngineFixture::TearDown();
    }
    // A launch: the asset's run-time state reset, as the engine does at load.
    static void Relaunch(ABTestsData& data) { data.ResetInternalState(); }
    // The default tells a missing key from a stored empty text, which would otherwise look the
    // same.
    static std::string Stored() {
        return Engine::Preferences::Shared().GetString(ABTestsData::kPlayerTestKey, "<none>");
    }
};

TEST_F(ABTestsDataTest, WeightsFollowTheControlShareOrAnEvenSplit) {
    struct Case {
        const char* name;
        bool even;
        std::vector<AbTest> tests;
        std::vector<float> weights;  // Control first
    };
    const std::vector<Case> cases = {
        {"three tests", false, {MakeTest("A"), MakeTest("B"), MakeTest("C")}, {75.0f, 25.0f / 3, 25.0f / 3, 25.0f / 3}},
        {"three tests evenly", true, {MakeTest("A"), MakeTest("B"), MakeTest("C")}, {25.0f, 25.0f, 25.0f, 25.0f}},
        {"an iOS-only test is not available", false, {MakeTest("A"), MakeTest("I", 2)}, {75.0f, 25.0f}},
        {"no test", false, {}, {75.0f}},
        {"no test evenly", true, {}, {100.0f}},
    };
    for (const Case& c : cases) {
        // Each case needs its own object, because the tables are built only once per object.
        ABTestsData data;
        data.distributeEvenly = c.even;
        data.tests = c.tests;
        data.InitializeTests();
        ASSERT_EQ(data.TestsWeights().size(), c.weights.size()) << c.name;
        // The weights do not have to add up to 100: with no test and no even split the control
        // group stands alone with 75.
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            EXPECT_NEAR(data.TestsWeights()[i], c.weights[i], 1e-4f) << c.name << " #" << i;
        }
        EXPECT_EQ(data.RunningTests().front(), "Control") << c.name;
    }
}

TEST_F(ABTestsDataTest, TheGroupIsChosenAtTheFirstLaunchOnlyAndStaysPut) {
    ABTestsData data;
    data.tests = {MakeTest("A"), MakeTest("B"), MakeTest("C")};
    data.InitializeTests();
    const std::string group = Stored();
    ASSERT_NE(group, "<none>");
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Info, "[AbTestsManager] Player "));
    // If every launch drew again, even the control group would survive twenty launches with a
    // chance of only 0.75 to the power of 20, about 0.3 %.
    for (int launch = 0; launch < 20; ++launch) {
        Relaunch(data);
        data.InitializeTests();
        EXPECT_EQ(Stored(), group) << "launch " << launch;
    }
    // The flag is stored as a number. The default of 1 makes a flag that was never written fail
    // the check too.
    EXPECT_FALSE(Engine::Preferences::Shared().GetInt(ABTestsData::kFirstLaunchKey, 1) == 1);
}

TEST_F(ABTestsDataTest, AFirstLaunchWithoutTestsNeverAssignsLater) {
    ABTestsData data;
    data.InitializeTests();
    EXPECT_EQ(Stored(), "<none>");
    // The first run has already cleared the first-launch flag, so the player counts as an old one
    // when the test appears.
    data.tests = {MakeTest("A")};
    Relaunch(data);
    data.InitializeTests();
    EXPECT_EQ(Stored(), "<none>");
}

// Ten thousand installs save the store thirty thousand times: on a memory
// folder, where a sync costs nothing.
class ABTestsDataManyInstallsTest : public ABTestsDataTest {
protected:
    void Configure(Engine::RuntimeOptions& options) override {
        // mkdtemp writes the final name into this array, so it has to be writable. If there is no
        // such folder or the call fails, memoryFolder stays empty and the default path is kept.
        char pattern[] = "/dev/shm/sa-abtests-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && mkdtemp(pattern) != nullptr) {
            memoryFolder = pattern;
            options.persistentDataPath = memoryFolder;
        }
    }
    void TearDown() override {
        // The base class still empties the preferences stored in the folder, so the folder is
        // removed only afterwards. The error code keeps a failed removal from throwing.
        ABTestsDataTest::TearDown();
        std::error_code ec;
        if (!memoryFolder.empty()) std::filesystem::remove_all(memoryFolder, ec);
    }
    std::string memoryFolder;
};

TEST_F(ABTestsDataManyInstallsTest, TenThousandFreshInstallsSpreadNearTheWeights) {
    ABTestsData data;
    data.tests = {MakeTest("A"), MakeTest("B"), MakeTest("C")};
    std::map<std::string, int> counts;
    constexpr int kInstalls = 10000;
    for (int i = 0; i < kInstalls; ++i) {
        // Emptying the store brings back the first-launch default, and the relaunch lets
        // initialization run again. Without either of them no new group would be drawn.
        Engine::Preferences::Shared().DeleteAll();
        Relaunch(data);
        data.InitializeTests();
        ++counts[Stored()];
    }
    // Three tests and the control group make four entries. An install left without a group would
    // be counted under its own key and make a fifth.
    ASSERT_EQ(counts.size(), 4u);
    // Binomial spread at n = 10,000: about 0.43 points for 75 %, 0.28 for 8.3 %; four sigma.
    EXPECT_NEAR(counts["Control"] * 100.0 / kInstalls, 75.0, 1.8);
    for (const char* id : {"A", "B", "C"}) EXPECT_NEAR(counts[id] * 100.0 / kInstalls, 25.0 / 3, 1.2) << id;
}

TEST_F(ABTestsDataTest, ARolledOutTestIsOnForLaterCyclesAndItsOwnTesters) {
    struct Case {
        const char* name;
        int playerCycle;
        std::string assigned;  // "" for none
        bool on;
    };
    const std::vector<Case> cases = {
        {"cycle 2, not assigned", 2, "", true},
        {"cycle 3, in Control", 3, "Control", true},
        {"cycle 1, assigned", 1, "G_Funk_music", true},
        {"cycle 1, in Control", 1, "Control", false},
        {"cycle 1, not assigned", 1, "", false},
    };
    for (const Case& c : cases) {
        Engine::Preferences::Shared().DeleteAll();
        // The keys are written before the object is initialized, since that is when they are read.
        // With the first-launch flag at 0 no draw can replace the assignment under test.
        Engine::Preferences::Shared().SetInt(ABTestsData::kTestCycleKey, c.playerCycle);
        Engine::Preferences::Shared().SetInt(ABTestsData::kFirstLaunchKey, 0);
        if (!c.assigned.empty()) Engine::Preferences::Shared().SetString(ABTestsData::kPlayerTestKey, c.assigned);
        ABTestsData data;
        // The feature was rolled out in cycle 1, so players of cycles 2 and 3 have it whatever
        // their group, and a player of cycle 1 only when assigned to it.
        data.tests = {MakeTest(ABTestID::G_Funk_music, 3, true, 1), MakeTest("Other")};
        // No call to InitializeTests is needed, as the question itself triggers it.
        EXPECT_EQ(data.IsTestingFeature(ABTestID::G_Funk_music), c.on) << c.name;
    }
}

TEST_F(ABTestsDataTest, AFeatureUnderTestIsOnOnlyForItsGroup) {
    Engine::Preferences::Shared().SetInt(ABTestsData::kFirstLaunchKey, 0);
    Engine::Preferences::Shared().SetString(ABTestsData::kPlayerTestKey, "A");
    ABTestsData data;
    // None of these tests is applied, so the answer depends on the stored group and on the test
    // being available. The last one has no platform and never becomes available, even to a player
    // assigned to it.
    data.tests = {MakeTest("A"), MakeTest("B"), MakeTest("Gone", 0)};
    EXPECT_TRUE(data.IsTestingFeature("A"));
    EXPECT_FALSE(data.IsTestingFeature("B"));
    // A player from before the cycle was stored counts as cycle 0, and it is written back.
    EXPECT_EQ(data.PlayerTestCycle(), 0);
    EXPECT_EQ(Engine::Preferences::Shared().GetInt(ABTestsData::kTestCycleKey, -1), 0);

    Engine::Preferences::Shared().SetString(ABTestsData::kPlayerTestKey, "Gone");
    EXPECT_FALSE(data.IsTestingFeature("Gone")) << "a test no longer available";
    // Stopping removes the key itself, so the default comes back and not an empty text.
    data.StopPlayerAsTester();
    EXPECT_EQ(Stored(), "<none>");
}

TEST_F(ABTestsDataTest, SetPlayerTestStoresKnownIdsAndReportsThemAsDimension3) {
    Engine::SceneObject* o = Engine::SceneObject::Create("GameAnalytics");
    // The client must exist before initialization, because the list of allowed values is handed to
    // it at that time and not later.
    auto* sdk = o->AddComponent<StandIns::AnalyticsSdkStandIn>();
    ASSERT_EQ(AnalyticsSdkComponent::Current(), sdk);
    // Marking the player as an old one keeps the draw from running, so each value seen below comes
    // from the calls made here.
    Engine::Preferences::Shared().SetInt(ABTestsData::kFirstLaunchKey, 0);
    ABTestsData data;
    data.tests = {MakeTest("A"), MakeTest("B")};
    data.InitializeTests();
    EXPECT_EQ(sdk->SdkSettings().customDimensions03, (std::vector<std::string>{"Control", "A", "B"}));

    data.SetPlayerTest("B");
    EXPECT_EQ(Stored(), "B");
    EXPECT_EQ(sdk->CustomDimension03(), "B");
    data.SetPlayerTest("Unknown");
    EXPECT_EQ(Stored(), "B") << "an unknown id changes nothing";
    EXPECT_EQ(sdk->CustomDimension03(), "B");
    data.SetPlayerTest("Control");
    EXPECT_EQ(Stored(), "Control");
    data.SetPlayerTest("");
    EXPECT_EQ(Stored(), "<none>");
    EXPECT_EQ(sdk->CustomDimension03(), "");
    // The client refuses a value outside its list.
    sdk->SetCustomDimension03("Z");
    EXPECT_EQ(sdk->CustomDimension03(), "");
    EXPECT_TRUE(log.HasContaining(Engine::LogLevel::Warning, "Custom dimension 3 value 'Z' is not in the allowed list"));
    Engine::DestroyImmediate(o);
}

TEST_F(ABTestsDataTest, TheFeatureAccessorAsksTheRegisteredTestsOrSaysNo) {
    // Nothing is registered in this test, so the accessor has to answer false and log this error
    // instead of failing on a null pointer.
    ExpectError("[ABTestsData] AB tests data is not registered in the ServiceLocator!");
    EXPECT_FALSE(ABTestID::IsTesting_G_Funk_music());
}

// The debug assignment holds only in a development build.
class ABTestsDataDevelopmentBuildTest : public ABTestsDataTest {
protected:
    void Configure(Engine::RuntimeOptions& options) override { options.developmentBuild = true; }
};

TEST_F(ABTestsDataDevelopmentBuildTest, ADebugTestIsAssignedInADevelopmentBuild) {
    ABTestsData data;
    data.tests = {MakeTest("A"), MakeTest("B")};
    data.debugTest = "B";
    // This is also a first launch, so the test shows that the debug assignment comes before the
    // weighted draw.
    data.InitializeTests();
    EXPECT_EQ(Stored(), "B");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[AbTestsManager] Player is DEBUG tester. Test 'B'"));
    EXPECT_FALSE(ABTestsData::CanSendGAEvents());
}

TEST_F(ABTestsDataTest, ADebugTestIsIgnoredInAReleaseBuild) {
    ABTestsData data;
    data.tests = {MakeTest("A"), MakeTest("B")};
    data.debugTest = "B";
    // The draw may land on any group, the debug one included. For that reason the test checks that
    // the debug line is missing and that some group was stored, and not which one.
    Framework::Utils::RandomHelper::SetSeed(1);
    data.InitializeTests();
    EXPECT_FALSE(log.HasContaining(Engine::LogLevel::Info, "DEBUG tester"));
    EXPECT_NE(Stored(), "<none>") << "assigned by chance as any player";
}

}  // namespace
}  // namespace ZentiqSDK
