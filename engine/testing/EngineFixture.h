#pragma once
// The headless engine fixture: a fresh Runtime per test (no window, the null
// audio device), started through the real start-up stages, stepped frame by frame
// with a given delta. Teardown quits and checks that no engine object is left.
//
//   class MyTest : public Engine::Testing::EngineFixture {
//   protected:
//       void Register(Engine::Runtime& rt) override {
//           Engine::SceneManager::Register("Scenes/Arena", [](Engine::Scene&) { ... });
//       }
//   };
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/testing/EngineTest.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/WallClock.h"

namespace Engine::Testing {

class EngineFixture : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Before the runtime exists: options such as the first scene.
    virtual void Configure(RuntimeOptions& /*options*/) {}
    // After the runtime exists, before Start: scenes, templates, start-up hooks.
    virtual void Register(Runtime& /*runtime*/) {}
    // Set to false in a constructor to start the runtime by hand (StartRuntime).
    bool autoStart = true;
    void StartRuntime();

    void Step(int frames = 1, float dt = kFrame);
    // Steps until pred holds (checked before each frame); fails the test after maxFrames.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames, float dt = kFrame);

    Runtime& runtime() { return *_runtime; }
    // A unique folder for this test (persistent data, cache and assets below it).
    const std::string& TempDir() const { return _tempDir; }

    // The wall clock of the test: fixed at a known date unless a test moves it.
    FakeWallClock wallClock{1'700'000'000'000, 0};

private:
    std::unique_ptr<Runtime> _runtime;
    std::string _tempDir;
    std::uint32_t _liveBefore = 0;
};

}  // namespace Engine::Testing
