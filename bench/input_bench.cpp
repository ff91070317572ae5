// The frame's input step (Input::Update: the devices, then the actions) with
// four GameInput instances enabled, a gamepad whose stick turns and a key
// going up and down, and ten fingers moving every frame; as a share of a
// 16.67 ms frame, with the heap allocations of a warm frame (want 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/AllocationCounter.h"
#include "gameplay/controls/GameInput.h"

namespace {

using Engine::Input;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kPad = 1;
constexpr int kFingers = 10;

struct Scene {
    std::vector<std::unique_ptr<Gameplay::GameInput>> inputs;

    Scene() {
        Input::AddKeyboard();
        Input::AddGamepad(kPad);
        Input::AddTouchscreen();
        for (int i = 0; i < 4; ++i) {
            inputs.push_back(std::make_unique<Gameplay::GameInput>());
            inputs.back()->Enable();
        }
        for (int f = 0; f < kFingers; ++f) {
            Input::QueueTouch(f, Engine::TouchPhase::Began, {100.0f * static_cast<float>(f), 100.0f});
        }
        Input::Update();
    }
    ~Scene() {
        inputs.clear();
        Input::Reset();
    }

    void Frame(int i) {
        const float a = static_cast<float>(i) * 0.05f;
        Input::QueueGamepadAxis(kPad, Engine::GamepadAxis::LeftStickX, std::cos(a));
        Input::QueueGamepadAxis(kPad, Engine::GamepadAxis::LeftStickY, std::sin(a));
        if (i % 30 == 0) Input::QueueKey(Engine::Key::Space, (i / 30) % 2 == 0);
        for (int f = 0; f < kFingers; ++f) {
            Input::QueueTouch(f, Engine::TouchPhase::Moved,
                              {100.0f * static_cast<float>(f) + std::cos(a) * 50.0f, 100.0f + std::sin(a) * 50.0f});
        }
        Input::Update();
    }
};

void BM_InputStep(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 120; ++i) scene.Frame(i);
    int i = 120;
    const Engine::Testing::AllocationScope scope;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Frame(i++);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto n = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(scope.Allocations()) / n;
    state.counters["share_of_60fps_frame"] = seconds / n / kFrameSeconds;
    state.counters["boost_pressed"] = scene.inputs[0]->Player().Boost().IsPressed() ? 1.0 : 0.0;
}
BENCHMARK(BM_InputStep)->Unit(benchmark::kMicrosecond);

}  // namespace
