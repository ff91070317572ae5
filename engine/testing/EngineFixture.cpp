/*
 * Gives each test its own temporary folder, clock and Runtime. SetUp lets Configure change the
 * options, builds the runtime, calls Register and starts it unless autoStart is off; tests then
 * advance it with Step or StepUntil. TearDown undoes this and compares the live-object count with
 * the one taken before the runtime existed.
 */
#include "engine/testing/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace Engine::Testing {

void EngineFixture::SetUp() {
    EngineTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "sa-engine-XXXXXX").string();
    // mkdtemp fills in the X's in place. FAIL returns from SetUp at once, so TearDown has to cope
    // with a null _runtime.
    if (mkdtemp(pattern.data()) == nullptr) FAIL() << "mkdtemp failed";
    _tempDir = pattern;
    std::filesystem::create_directories(_tempDir + "/data");
    std::filesystem::create_directories(_tempDir + "/cache");
    std::filesystem::create_directories(_tempDir + "/assets");

    RuntimeOptions options;
    options.persistentDataPath = _tempDir + "/data";
    options.temporaryCachePath = _tempDir + "/cache";
    options.streamingAssetsPath = _tempDir + "/assets";
    Configure(options);
    // Taken after Configure, so objects made there count as part of the baseline.
    _liveBefore = Object::LiveCount();
    WallClock::Set(&wallClock);
    // Headless: no keyboard or mouse until the test adds one.
    Input::Reset();
    _runtime = std::make_unique<Runtime>(std::move(options));
    // The null audio device: each frame mixes its delta, so tests hear exactly what was played.
    Audio::SetOutput(nullptr);
    Audio::Install(*_runtime);
    Register(*_runtime);
    if (autoStart) _runtime->Start();
}

void EngineFixture::StartRuntime() { _runtime->Start(); }

void EngineFixture::TearDown() {
    if (_runtime) {
        _runtime->RequestQuit();
        _runtime.reset();
    }
    // wallClock is a member of this fixture and must not stay installed after it.
    WallClock::Set(nullptr);
    Input::Reset();
    EXPECT_EQ(Object::LiveCount(), _liveBefore) << "engine objects left alive after teardown";
    std::error_code ec;
    if (!_tempDir.empty()) std::filesystem::remove_all(_tempDir, ec);
    // Last, so that errors logged during shutdown are checked too.
    EngineTest::TearDown();
}

void EngineFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) _runtime->Step(dt);
}

// With maxFrames 3, pred is tested up to four times: before each frame and once after the third.
bool EngineFixture::StepUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        _runtime->Step(dt);
    }
    if (pred()) return true;
    ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
    return false;
}

}  // namespace Engine::Testing
