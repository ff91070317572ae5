/*
 * Assigns the player to a test group and answers whether a feature is on for that player.
 * Initialization runs once, on the first call that needs it: it fixes the player's cycle, builds
 * the list of groups with their weights, and draws a group at the first launch. The stored
 * preference is the source of the assignment; the tables only say which tests exist on this
 * platform and which are applied. They hold pointers into the test list, so that list must not
 * change after initialization without a reset.
 */
#include "sdk/analytics/ABTestsData.h"

#include <span>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/RandomHelper.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace ZentiqSDK {

// The run-time tables point into `tests`: a copy rebuilds its own.
ABTestsData::ABTestsData(const ABTestsData& other)
    : ResetableSettingsAsset(other),
      constantsClassName(other.constantsClassName),
      testCycle(other.testCycle),
      distributeEvenly(other.distributeEvenly),
      controlGroupPercents(other.controlGroupPercents),
      debugTest(other.debugTest),
      tests(other.tests) {}

void ABTestsData::Log(const std::string& message) const { Engine::Log::Info("[AbTestsManager] " + message); }

bool ABTestsData::CanSendGAEvents() { return !Engine::Application::IsDevelopmentBuild(); }

int ABTestsData::AvailableCount() const {
    int n = 0;
    for (const AbTest& t : tests) n += t.OnAndroid() ? 1 : 0;
    return n;
}

// Reads only the authored fields, so initialization can use it before the tables exist. The even
// split counts the control group as one more share, which also keeps the divisor above zero; the
// other split needs the check for no tests.
float ABTestsData::PerTestPercentsUninitialized() const {
    const int n = AvailableCount();
    if (distributeEvenly) return 100.0f / static_cast<float>(n + 1);
    if (n == 0) return 0.0f;
    return (100.0f - controlGroupPercents) / static_cast<float>(n);
}

float ABTestsData::PerTestPercents() {
    InitializeTests();
    return PerTestPercentsUninitialized();
}

int ABTestsData::EnabledTestsCount() {
    InitializeTests();
    return AvailableCount();
}

// The result points into the test list and is no longer valid once that list changes.
const ABTestsData::AbTest* ABTestsData::FindTest(const std::string& testId) const {
    for (const AbTest& t : tests) {
        if (t.id == testId) return &t;
    }
    return nullptr;
}

const ABTestsData::AbTest* ABTestsData::GetTestByID(const std::string& testId) {
    InitializeTests();
    return FindTest(testId);
}

// Before initialization there is no preference object yet, so the same key is read straight from
// the store.
std::string ABTestsData::PlayerTest() const {
    return _playerTestPref ? _playerTestPref->Value() : Engine::Preferences::Shared().GetString(kPlayerTestKey, "");
}

int ABTestsData::PlayerTestCycle() const { return _playerCycle; }

void ABTestsData::InitializeTests() {
    if (_initialized || !Engine::Application::IsPlaying()) return;
    // Set before the work, because SetPlayerTest below comes back here through GetTestByID and
    // must return at once.
    _initialized = true;
    _playerTestPref.emplace(kPlayerTestKey, "");
    _playerFirstLaunchPref.emplace(kFirstLaunchKey, true);

    // A player from before the cycle was stored counts as cycle 0.
    const bool firstLaunch = _playerFirstLaunchPref->Value();
    _testCyclePref.SetDefault(testCycle);
    _playerCycle = _testCyclePref.HasKey() || firstLaunch ? _testCyclePref.Value() : 0;
    // Writing the cycle back pins the player to it. A player who started in cycle 1 stays there
    // when the asset moves to cycle 2, and so gets the tests rolled out in cycle 1.
    _testCyclePref.SetValue(_playerCycle);

    const float perTest = PerTestPercentsUninitialized();
    const float control = distributeEvenly ? perTest : controlGroupPercents;
    _testsLookup.clear();
    _availableTests.clear();
    _runningTests.clear();
    _runningWeights.clear();
    // Names and weights are filled in step, since the drawn index into the weights is used to pick
    // the name.
    _runningTests.emplace_back(CONTROL_TEST_NAME);
    _runningWeights.push_back(control);
    _availableTests.insert(CONTROL_TEST_NAME);
    _testsLookup.emplace(CONTROL_TEST_NAME, nullptr);
    for (const AbTest& t : tests) {
        if (!t.OnAndroid()) continue;
        _runningTests.push_back(t.id);
        _runningWeights.push_back(perTest);
        _availableTests.insert(t.id);
        if (t.applied) _testsLookup.emplace(t.id, &t);
    }
    _totalTestsWeight = 0.0f;
    for (const float w : _runningWeights) _totalTestsWeight += w;

    // With the control group alone nothing is drawn, yet the first-launch flag is cleared below,
    // so tests added later do not pick up this player.
    if (_runningTests.size() > 1) {
        if (CanSendGAEvents()) {
            // The list of allowed values goes to the client before any group is reported, because
            // a value outside the list is refused.
            if (AnalyticsSdkComponent* sdk = AnalyticsSdkComponent::Current()) {
                sdk->SdkSettings().customDimensions03 = _runningTests;
            }
        }
        const bool debugAssignment = Engine::Application::IsDevelopmentBuild() && !debugTest.empty() &&
                                     debugTest != "None";
        if (debugAssignment) {
            Log("Player is DEBUG tester. Test '" + debugTest + "'");
            SetPlayerTest(debugTest);
        } else if (firstLaunch) {
            const int index = Framework::Utils::RandomHelper::RandomIndexWeighted(
                std::span<const float>(_runningWeights), _totalTestsWeight);
            // A draw past the last sum (rounding) falls to the last group.
            const std::string& id =
                _runningTests[index >= 0 ? static_cast<std::size_t>(index) : _runningTests.size() - 1];
            Log(id == CONTROL_TEST_NAME ? std::string("Player is in Control group")
                                        : "Player is tester. Test '" + id + "'");
            SetPlayerTest(id);
            _playerFirstLaunchPref->SetValue(false);
            return;
        }
        const std::string stored = _playerTestPref->Value();
        if (!stored.empty()) Log("Player is tester. Test '" + stored + "'");
    }
    _playerFirstLaunchPref->SetValue(false);
}

// An empty id removes the assignment, and an unknown id returns before anything is stored or
// reported.
void ABTestsData::SetPlayerTest(const std::string& testId) {
    if (!_playerTestPref) _playerTestPref.emplace(kPlayerTestKey, "");
    if (testId.empty()) {
        _playerTestPref->DeleteKey();
    } else if (testId == CONTROL_TEST_NAME) {
        _playerTestPref->SetValue(CONTROL_TEST_NAME);
    } else if (GetTestByID(testId) == nullptr) {
        return;
    } else {
        _playerTestPref->SetValue(testId);
    }
    if (CanSendGAEvents()) SetCustomDimension(GaDimension::Dimension3, testId);
}

bool ABTestsData::IsTestingFeature(const std::string& testId) {
    InitializeTests();
    const std::string stored = PlayerTest();
    const auto found = _testsLookup.find(testId);
    // The control group is in the table with a null pointer, hence the null check. For a test
    // applied in cycle 1, a player of cycle 2 passes on 1 < 2 whatever their group, while a player
    // of cycle 1 needs the matching assignment.
    if (found != _testsLookup.end() && found->second != nullptr && found->second->applied) {
        return found->second->testCycle < _playerCycle || stored == testId;
    }
    return !stored.empty() && stored == testId && _availableTests.contains(testId);
}

void ABTestsData::StopPlayerAsTester() {
    InitializeTests();
    if (PlayerTest().empty()) return;
    // The first-launch flag stays cleared, so the next launch does not draw a new group.
    if (_playerTestPref) _playerTestPref->DeleteKey();
    if (CanSendGAEvents()) SetCustomDimension(GaDimension::Dimension3, "");
}

void ABTestsData::SetCustomDimension(GaDimension dimension, const std::string& value) {
    if (dimension != GaDimension::Dimension3) return;
    if (AnalyticsSdkComponent* sdk = AnalyticsSdkComponent::Current()) sdk->SetCustomDimension03(value);
}

bool ABTestID::IsTesting_G_Funk_music() {
    ABTestsData* data = ServiceLocator::Resolve<ABTestsData>();
    if (data == nullptr) {
        Engine::Log::Error("[ABTestsData] AB tests data is not registered in the ServiceLocator!");
        return false;
    }
    return data->IsTestingFeature(G_Funk_music);
}

}  // namespace ZentiqSDK
