#pragma once
// The frame loop as the engine's subsystems see it: the slots where they plug
// in per-frame work, and whether a frame is running. engine/runtime's Runtime
// implements it and is the current one while it exists, so folders below the
// runtime never include it.
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

// The stages of one frame, in order.
enum class FrameStage : std::uint8_t {
    None = 0,
    Begin = 1,       // frame counter and deltas, platform events, pause and focus
    Fixed = 2,       // start point, fixed steps
    Update = 3,      // start point, Update, UI pointer dispatch
    Routines = 4,    // posts, async completions, routines, tweens and animators
    LateUpdate = 5,
    PreRender = 6,   // canvas layout and mesh rebuilds
    Render = 7,
    EndOfFrame = 8,  // end-of-frame waits, deferred destroys, scene work, quit
};

// Places where other engine modules plug their per-frame work in.
enum class FrameSlot : std::uint8_t {
    Input = 0,             // stage 1, after the deltas
    PointerDispatch,       // stage 3, after Update
    AsyncCompletions,      // stage 4, after the posts, before the routines
    Animation,             // stage 4, after the routines
    CanvasPreRender,       // stage 6
    Render,                // stage 7
    Count,
};

class IFrameLoop {
public:
    // Hooks of a slot run in the order added; an exception is logged and the next runs.
    virtual void AddFrameHook(FrameSlot slot, std::string name, std::function<void()> fn) = 0;
    virtual bool InFrame() const = 0;

    // The loop of the running engine; null when there is none.
    static IFrameLoop* CurrentOrNull();

protected:
    IFrameLoop() = default;
    ~IFrameLoop() = default;
    static void SetCurrent(IFrameLoop* loop);
};

}  // namespace Engine
