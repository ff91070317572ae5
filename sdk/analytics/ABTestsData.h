#pragma once
// The A/B tests: "assets/settings/ABTestsData.json". Each new player is put
// once, at the first launch, by weighted chance into the control group or one
// available test; the choice is stored and reported as custom dimension 3.
// With n available tests the control group weighs controlGroupPercents and
// each test (100 - controlGroupPercents) / n, or every group 100 / (n + 1)
// when distributeEvenly: 3 tests give 75 / 8.33 / 8.33 / 8.33, or 25 each.
//
// A test that was rolled out ("applied") is on for every player of a later
// test cycle than the test's own, and for players of its cycle who were
// assigned to it.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/io/Json.h"
#include "framework/data/ResetableSettingsAsset.h"
#include "framework/utils/PlayerPrefs.h"

namespace ZentiqSDK {

class ABTestsData : public Framework::ResetableSettingsAsset {
    SA_SETTINGS(ABTestsData, "ZentiqSDK.ABTestsData", Framework::ResetableSettingsAsset)

public:
    static constexpr const char* AssetName = "ABTestsData";
    static constexpr int MAX_PER_DIMENSION = 20;
    static constexpr int ABTEST_MAX_CHARS = 32;
    static constexpr const char* CONTROL_TEST_NAME = "Control";
    static constexpr const char* kPlayerTestKey = "Zentiq.GaAbTests.PlayerTest";
    static constexpr const char* kFirstLaunchKey = "Zentiq.GaAbTests.IsPlayerFirstLaunch";
    static constexpr const char* kTestCycleKey = "Zentiq.GaAbTests.TestCycle";

    enum class AbTestPlatforms : int { NotActive = 0, Android = 1, IOS = 2 };
    enum class GaDimension : int { Dimension3 = 0 };

    struct AbTest {
        int platforms = 3;  // AbTestPlatforms flags; Android and IOS
        std::string id;
        int createdTestCycle = 0;
        std::string description;
        bool applied = false;
        int testCycle = 0;
        std::int64_t createdDate = 0;  // Unix seconds, UTC
        std::int64_t appliedDate = 0;
        bool OnAndroid() const { return (platforms & static_cast<int>(AbTestPlatforms::Android)) != 0; }
        SA_JSON_FIELDS(AbTest, platforms, id, createdTestCycle, description, applied, testCycle, createdDate,
                       appliedDate)
    };

    ABTestsData() = default;
    ABTestsData(const ABTestsData& other);

    // Authored fields.
    std::string constantsClassName = "ABTestID";
    int testCycle = 1;
    bool distributeEvenly = false;
    float controlGroupPercents = 75.0f;
    std::string debugTest = "None";
    std::vector<AbTest> tests;

    SA_JSON_FIELDS(ABTestsData, constantsClassName, testCycle, distributeEvenly, controlGroupPercents, debugTest,
                   tests)

    // Once per run, while the application plays.
    void InitializeTests();
    bool IsTestingFeature(const std::string& testId);
    void SetPlayerTest(const std::string& testId);
    void StopPlayerAsTester();
    const AbTest* GetTestByID(const std::string& testId);
    void SetCustomDimension(GaDimension dimension, const std::string& value);
    float PerTestPercents();
    int EnabledTestsCount();
    // Neither a development build nor the editor.
    static bool CanSendGAEvents();

    // The allowed values of dimension 3, "Control" first (after InitializeTests).
    const std::vector<std::string>& RunningTests() const { return _runningTests; }
    const std::vector<float>& TestsWeights() const { return _runningWeights; }
    // The stored assignment ("" when none).
    std::string PlayerTest() const;
    int PlayerTestCycle() const;

protected:
    void OnInit() override { _initialized = false; }

private:
    float PerTestPercentsUninitialized() const;
    int AvailableCount() const;
    const AbTest* FindTest(const std::string& testId) const;
    void Log(const std::string& message) const;

    bool _initialized = false;
    std::optional<Framework::Utils::PlayerPrefString> _playerTestPref;
    std::optional<Framework::Utils::PlayerPrefBool> _playerFirstLaunchPref;
    Framework::Utils::PlayerPrefInt _testCyclePref{kTestCycleKey, 0};
    std::unordered_map<std::string, const AbTest*> _testsLookup;  // "Control" maps to none
    std::unordered_set<std::string> _availableTests;
    std::vector<std::string> _runningTests;
    std::vector<float> _runningWeights;
    float _totalTestsWeight = 0.0f;
    int _playerCycle = 0;
};

// The generated names of the tested features.
struct ABTestID {
    static constexpr const char* G_Funk_music = "G_Funk_music";
    // Asks the registered ABTestsData; false, with an error, when none is registered.
    static bool IsTesting_G_Funk_music();
};

}  // namespace ZentiqSDK
