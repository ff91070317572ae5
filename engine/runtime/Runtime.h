#pragma once
// The engine runtime: start-up stages and the frame. Runtime::Step(dt) runs
// exactly one frame with a given unscaled delta; tests, the headless runner
// and the desktop loop all drive the game through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Folders.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Startup.h"

namespace Engine {

class ResourceStore;
class SceneSystem;

struct RuntimeOptions {
    // The scene built at start-up (a registered path); empty: an empty scene.
    std::string firstScene;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string streamingAssetsPath;
    std::string productName = "Snake Arena";
    std::string version = SA_VERSION;
    // Desktop and headless runs present themselves as the phone build.
    std::string platform = "Android";
    // The page the web build runs in (Application::AbsoluteUrl); empty elsewhere.
    std::string absoluteUrl;
    bool developmentBuild = false;
    bool headless = true;
};

class Runtime final : public IFrameLoop {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The one runtime of the process; Current() throws when there is none.
    static Runtime* CurrentOrNull();
    static Runtime& Current();

    const RuntimeOptions& Options() const { return _options; }
    StartupHooks& Startup() { return _startup; }

    // Runs the start-up stages: reset statics, registry hooks and the entry
    // point, the first scene, then the after-first-scene hooks.
    void Start();
    bool IsStarted() const { return _started; }
    // The earliest stage again: engine clocks and queues, then the registered resets.
    void ResetStatics();

    // One frame. Refused (InvalidOperationError) from inside a frame; a
    // negative or NaN delta is an ArgumentOutOfRangeError. Does nothing after quit.
    void Step(float dt);
    bool InFrame() const override { return _stage != FrameStage::None; }
    FrameStage Stage() const { return _stage; }

    void AddFrameHook(FrameSlot slot, std::string name, std::function<void()> fn) override;

    RoutineRunner& Routines() { return _routines; }
    SceneSystem& Scenes() { return *_scenes; }
    ResourceStore& Resources() { return *_resources; }

    // Platform state; the hooks and events fire at the next frame start, only on a change.
    void SetPaused(bool paused) { _wantPaused = paused; }
    void SetFocused(bool focused) { _wantFocused = focused; }
    bool IsPaused() const { return _paused; }
    bool IsFocused() const { return _focused; }

    // Asks for a quit at the end of the frame (at once outside a frame).
    void RequestQuit();
    bool IsQuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _hasQuit; }

private:
    struct FrameHook {
        std::string name;
        std::function<void()> fn;
    };

    void RunSlot(FrameSlot slot);
    void BeginStage();
    void FixedStage();
    void UpdateStage();
    void RoutineStage();
    void EndOfFrameStage();
    void DoQuit();
    void LateUpdateStage();

    RuntimeOptions _options;
    StartupHooks _startup;
    RoutineRunner _routines;
    std::unique_ptr<SceneSystem> _scenes;
    std::unique_ptr<ResourceStore> _resources;
    FolderOverrides _foldersBefore;
    std::vector<FrameHook> _slots[static_cast<std::size_t>(FrameSlot::Count)];
    FrameStage _stage = FrameStage::None;
    bool _started = false;
    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _paused = false;
    bool _wantPaused = false;
    bool _focused = true;
    bool _wantFocused = true;
};

}  // namespace Engine
