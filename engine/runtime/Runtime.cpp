/*
 * Runs the life of one engine runtime: construction publishes it and its subsystems as current,
 * Start runs the start-up stages, and Step plays one frame. Within a frame the stages run in a
 * fixed order: input and pause or focus changes, fixed steps, updates, routines and async
 * completions, late updates, canvas pre-render, render, and end of frame. Named hooks added to a
 * slot run where that slot falls in the order. A quit asked for inside a frame waits until its
 * last stage, where DoQuit destroys scene objects before assets. The destructor quits if that has
 * not happened yet, then takes the subsystems down.
 */
#include "engine/runtime/Runtime.h"

#include "engine/core/Signal.h"

#include <cmath>

#include "engine/anim/AnimationFrame.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/ScreenChanges.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneSystem.h"
#include "engine/time/ExceptionBarrier.h"
#include "engine/time/MainThread.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
Runtime* g_current = nullptr;

const char* SlotName(FrameSlot slot) {
    switch (slot) {
        case FrameSlot::Input: return "Input";
        case FrameSlot::PointerDispatch: return "PointerDispatch";
        case FrameSlot::AsyncCompletions: return "AsyncCompletions";
        case FrameSlot::Animation: return "Animation";
        case FrameSlot::CanvasPreRender: return "CanvasPreRender";
        case FrameSlot::Render: return "Render";
        case FrameSlot::Count: break;
    }
    return "Unknown";
}

// Sets the frame stage for a scope and restores "no stage" on the way out.
struct StageScope {
    FrameStage& stage;
    StageScope(FrameStage& s, FrameStage value) : stage(s) { stage = value; }
    void Set(FrameStage value) { stage = value; }
    ~StageScope() { stage = FrameStage::None; }
};

// Folders the options name become the engine's folders for the runtime's life.
void ApplyFolders(const RuntimeOptions& options) {
    // An empty option leaves the folder as it was.
    if (!options.persistentDataPath.empty()) Folders::SetPersistentDataPath(options.persistentDataPath);
    if (!options.temporaryCachePath.empty()) Folders::SetTemporaryCachePath(options.temporaryCachePath);
    if (!options.streamingAssetsPath.empty()) Folders::SetStreamingAssetsPath(options.streamingAssetsPath);
}
}  // namespace

// The check comes before anything global is touched, so a refused second runtime leaves the first
// one's registrations intact.
Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (g_current != nullptr) throw InvalidOperationError("Only one Runtime can exist at a time");
    g_current = this;
    SetCurrent(this);
    RoutineRunner::SetCurrent(&_routines);
    // Taken before ApplyFolders, so the destructor puts back what was there before this runtime's
    // options.
    _foldersBefore = Folders::Overrides();
    ApplyFolders(_options);
    MainThread::Detail::MarkMainThread();
    Time::Reset();
    MainThread::Detail::Reset();
    Application::Reset();
    Input::ResetState();
    _scenes = std::make_unique<SceneSystem>();
    SceneSystem::SetCurrent(_scenes.get());
    // The asset store outlives every scene object, and destroys its assets last.
    _resources = std::make_unique<ResourceStore>();
    ResourceStore::SetCurrent(_resources.get());
    // Lets the scene system's destroy path reach assets, which live in the store and not in a
    // scene.
    _scenes->AddDestroyHandler([this](Object& o) { return _resources->DestroyAsset(o); });
    // Platform events become input state first, so every hook after sees this frame's keys.
    AddFrameHook(FrameSlot::Input, "Input", [] { Input::Update(); });
    AddFrameHook(FrameSlot::Input, "Screen", [] { ScreenChanges::Poll(); });
    AddFrameHook(FrameSlot::AsyncCompletions, "WebRequests", [] { WebRequests::PollCompletions(); });
    UI::InstallCanvasStage(*this);
}

Runtime::~Runtime() {
    if (!_hasQuit) DoQuit();
    _routines.StopEverything();
    // Tween captures may point into the scenes: drop them first.
    AnimationPhase::Reset();
    SignalHub::Reset();
    // Freeing behaviours calls RoutineRunner::CurrentOrNull from their destructors, so the runner
    // stays current until the scenes are gone.
    _scenes.reset();
    SceneSystem::SetCurrent(nullptr);
    _resources.reset();
    ResourceStore::SetCurrent(nullptr);
    MainThread::Detail::Reset();
    Task::DestroyPending();
    RoutineRunner::SetCurrent(nullptr);
    Folders::RestoreOverrides(_foldersBefore);
    SetCurrent(nullptr);
    g_current = nullptr;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

Runtime& Runtime::Current() {
    if (g_current == nullptr) throw InvalidOperationError("No engine runtime exists");
    return *g_current;
}

// The engine's own state is cleared before the registered resets run, so those hooks already see
// fresh clocks and queues. Frame hooks stay in place.
void Runtime::ResetStatics() {
    Time::Reset();
    MainThread::Detail::Reset();
    Application::Reset();
    Input::ResetState();
    AnimationPhase::Reset();
    SignalHub::Reset();
    _startup.Run(StartupStage::ResetStatics);
}

void Runtime::Start() {
    if (_started) throw InvalidOperationError("The runtime has already started");
    // Set before any stage runs: a Start call from a start-up hook throws, and IsStarted is
    // already true in the entry point.
    _started = true;
    ResetStatics();
    // The first scene exists, empty and active, before the entry point, and
    // receives what the entry point creates.
    _scenes->CreateFirstScene(_options.firstScene);
    _startup.Run(StartupStage::Registry);
    _startup.Run(StartupStage::EntryPoint);
    _scenes->BuildFirstScene();
    _startup.Run(StartupStage::AfterFirstScene);
}

void Runtime::AddFrameHook(FrameSlot slot, std::string name, std::function<void()> fn) {
    // Count is the length of the slot array, so using it as an index would land one past the end.
    // An empty function is dropped too, because calling it would throw every frame.
    if (!fn || slot == FrameSlot::Count) return;
    _slots[static_cast<std::size_t>(slot)].push_back({std::move(name), std::move(fn)});
}

void Runtime::RunSlot(FrameSlot slot) {
    auto& hooks = _slots[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        const auto& h = hooks[i];
        // Each hook has its own try block: one that throws is reported by slot and name, and the
        // hooks after it still run.
        try {
            h.fn();
        } catch (...) {
            ReportException(std::string(SlotName(slot)) + " '" + h.name + "'", std::current_exception());
        }
    }
}

void Runtime::RequestQuit() {
    if (_hasQuit) return;
    _quitRequested = true;
    // Inside a frame only the flag is set, and EndOfFrameStage acts on it, so objects are not
    // destroyed under a running pass.
    if (!InFrame()) DoQuit();
}

// Argument and nesting errors are thrown even after a quit, since those checks come first. A delta
// of zero is valid and still runs every stage.
void Runtime::Step(float dt) {
    if (InFrame()) throw InvalidOperationError("Runtime.Step can't be called from inside a frame");
    if (std::isnan(dt) || dt < 0.0f) throw ArgumentOutOfRangeError("The frame delta must be zero or more", "dt");
    if (_hasQuit) return;
    // The scope's destructor clears the stage even when a stage throws; otherwise InFrame would
    // stay true and every later Step would be refused.
    StageScope scope(_stage, FrameStage::Begin);
    Time::BeginFrame(dt);
    WallClock::Current().OnFrame(dt);
    BeginStage();
    scope.Set(FrameStage::Fixed);
    FixedStage();
    scope.Set(FrameStage::Update);
    UpdateStage();
    scope.Set(FrameStage::Routines);
    RoutineStage();
    scope.Set(FrameStage::LateUpdate);
    LateUpdateStage();
    scope.Set(FrameStage::PreRender);
    RunSlot(FrameSlot::CanvasPreRender);
    scope.Set(FrameStage::Render);
    RunSlot(FrameSlot::Render);
    scope.Set(FrameStage::EndOfFrame);
    EndOfFrameStage();
}

// Wanted and current values are compared once a frame, after the input hooks, so a pause and
// resume between two frames cancel out and send nothing. The current value is stored before the
// callbacks, which therefore read the new state. Pausing skips no stage here.
void Runtime::BeginStage() {
    RunSlot(FrameSlot::Input);
    if (_wantPaused != _paused) {
        _paused = _wantPaused;
        _scenes->SendPause(_paused);
        Application::PauseChanged().Invoke(_paused);
    }
    if (_wantFocused != _focused) {
        _focused = _wantFocused;
        _scenes->SendFocus(_focused);
        Application::FocusChanged().Invoke(_focused);
    }
}

void Runtime::FixedStage() {
    _scenes->StartPoint();
    // Runs zero, one or several fixed passes, depending on how much time the frame has gathered.
    while (Time::NextFixedStep()) {
        Time::SetInFixedStep(true);
        _scenes->FixedUpdatePass();
        Time::SetInFixedStep(false);
    }
}

void Runtime::UpdateStage() {
    _scenes->StartPoint();
    _scenes->UpdatePass();
    RunSlot(FrameSlot::PointerDispatch);
}

void Runtime::LateUpdateStage() { _scenes->LateUpdatePass(); }

// Posts, web requests and asset requests complete before waits are polled and routines advance, so
// work finished here can be picked up in the same frame. Animation comes after the routines and so
// includes what they changed.
void Runtime::RoutineStage() {
    MainThread::Detail::DrainPosts();
    RunSlot(FrameSlot::AsyncCompletions);
    _resources->CompleteRequests();
    MainThread::Detail::PollWaits();
    _routines.RunRoutineStage();
    Guarded("the animation phase", [] { AnimationPhase::Advance(); });
    RunSlot(FrameSlot::Animation);
}

void Runtime::EndOfFrameStage() {
    _routines.RunEndOfFrame();
    _scenes->EndOfFrame();
    if (_quitRequested) DoQuit();
}

void Runtime::DoQuit() {
    if (_hasQuit) return;
    // Set first, so a quit callback that calls RequestQuit returns at once instead of entering
    // this again.
    _hasQuit = true;
    _quitRequested = false;
    // A runtime that never started sends no quit messages but still frees its objects and assets.
    if (_started) {
        _scenes->SendQuit();
        Application::Quitting().Invoke();
    }
    _scenes->DestroyEverything();
    _resources->DestroyAll();
    _routines.StopEverything();
    // No request may call back into a game that has gone.
    WebRequests::Shutdown();
}

}  // namespace Engine
