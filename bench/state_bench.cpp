// The state manager's per-frame cost with ten stacked states (one on top,
// nine paused below it getting their forced update), as a share of a
// 16.67 ms frame: the frame with the manager minus the same frame without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "states/GameStateManager.h"

namespace {

using namespace Framework::States;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Has to equal the number of AddState calls in MeasureFrame, because the stack depth is checked
// against it.
constexpr int kStates = 10;

// States are pushed by type, so ten stacked states need ten distinct classes; the macro pastes N
// into the class name and the registered name. The update hooks do next to nothing, which leaves
// the manager's own work as the main cost. The closing semicolon comes from each use.
#define SA_BENCH_STATE(N)                                                                  \
    class BenchState##N : public GameStateBase {                                           \
        SA_COMPONENT(BenchState##N, "Bench.States.BenchState" #N, GameStateBase)           \
    public:                                                                                \
        BenchState##N() = default;                                                         \
        BenchState##N(const BenchState##N& other) : GameStateBase(other) {}                \
    protected:                                                                             \
        void StateUpdate() override { benchmark::DoNotOptimize(this); }                    \
        void StateForcedUpdate() override { benchmark::DoNotOptimize(this); }              \
    }
SA_BENCH_STATE(0);
SA_BENCH_STATE(1);
SA_BENCH_STATE(2);
SA_BENCH_STATE(3);
SA_BENCH_STATE(4);
SA_BENCH_STATE(5);
SA_BENCH_STATE(6);
SA_BENCH_STATE(7);
SA_BENCH_STATE(8);
SA_BENCH_STATE(9);

// Creates the scene object that carries state T and appends the definition that points to it. Both
// use the type's name, so objectPath matches the object just created.
template <typename T>
void AddState(GameStatesListSO& list, StatePushMethod method) {
    Engine::SceneObject::Create(T::StaticType().Name())->template AddComponent<T>();
    StateDefinition def;
    def.stateScript.scriptType = Framework::Utils::SerializableType(&T::StaticType());
    def.pushMethod = method;
    // The same string as firstScene and the scene registered in MeasureFrame; all three have to
    // change together.
    def.sceneObjectRef.scenePath = "Bench/States";
    def.sceneObjectRef.objectPath = T::StaticType().Name();
    list.states.push_back(def);
}

// Seconds per frame, with or without the manager and its ten states.
double MeasureFrame(benchmark::State& state, bool withManager) {
    Engine::RuntimeOptions options;
    options.firstScene = "Bench/States";
    Engine::Runtime runtime(options);
    auto list = std::make_shared<GameStatesListSO*>(nullptr);
    // Registered before Start, since this is the first scene the runtime is told to open. Its
    // builder is empty because AddState creates the state objects.
    Engine::SceneManager::Register("Bench/States", [](Engine::Scene&) {});
    runtime.Start();
    // The manager keeps its stack in static state that outlives a run, so it is cleared here and
    // again at the end.
    GameStateManager::ReInitStatic();
    if (withManager) {
        // This factory also creates the ten scene objects, a side effect that needs a started
        // runtime; the list is loaded only after Start.
        Engine::Resources::RegisterSettings("Bench/StatesList", [] {
            auto asset = std::make_unique<GameStatesListSO>();
            // The first state replaces whatever is on the stack and the other nine pile on top,
            // which gives a depth of ten.
            AddState<BenchState0>(*asset, StatePushMethod::ReplaceAll);
            AddState<BenchState1>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState2>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState3>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState4>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState5>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState6>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState7>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState8>(*asset, StatePushMethod::AddOnTop);
            AddState<BenchState9>(*asset, StatePushMethod::AddOnTop);
            return std::unique_ptr<Engine::SettingsAsset>(asset.release());
        });
        Engine::SceneObject* object = Engine::SceneObject::Create("GameStateManager", nullptr, false);
        // The object is created inactive, so the component can be given its list before
        // SetActive(true) brings it to life.
        auto* manager = object->AddComponent<GameStateManagerEngine>();
        manager->SetStatesListAsset(Engine::Resources::Load<GameStatesListSO>("Bench/StatesList"));
        object->SetActive(true);
        // One frame is stepped after each push, so a transition can be carried out before the next
        // state is requested.
        for (const StateDefinition& def : manager->StatesListAsset()->states) {
            GameStateManager::PushState(def.StateType());
            runtime.Step(kFrameSeconds);
        }
        // After this error the loop below runs no iterations, frames stays 0 and the function
        // returns 0.
        if (GameStateManager::StackSize() != kStates) state.SkipWithError("the states did not stack");
    }
    for (int i = 0; i < 30; ++i) runtime.Step(kFrameSeconds);  // warm
    double total = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrameSeconds);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    GameStateManager::ReInitStatic();
    runtime.RequestQuit();
    (void)list;
    return frames > 0 ? total / static_cast<double>(frames) : 0.0;
}

// Carries the plain frame time from the first benchmark to the second. If a filter selects only
// the second, this stays 0 and the whole frame is charged to the manager.
double g_baseline = 0.0;

void BM_FrameWithoutStates(benchmark::State& state) { g_baseline = MeasureFrame(state, false); }
BENCHMARK(BM_FrameWithoutStates);

void BM_ManagerWithTenStackedStates(benchmark::State& state) {
    const double withStates = MeasureFrame(state, true);
    // Clamped at 0, since timing noise can make the frame with states the quicker one. For
    // example, 30 us against a baseline of 22 us gives 8 us, a share of 0.00048.
    const double managerCost = withStates > g_baseline ? withStates - g_baseline : 0.0;
    state.counters["manager_us_per_frame"] = managerCost * 1e6;
    state.counters["share_of_16_67ms_frame"] = managerCost / static_cast<double>(kFrameSeconds);
}
// Registered after the baseline benchmark, because it needs that result.
BENCHMARK(BM_ManagerWithTenStackedStates);

}  // namespace
