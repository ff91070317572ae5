#pragma once
// The canvas update registry: what must be recomputed before the canvases
// are drawn, run once per frame by the canvas pre-render stage after the
// root canvases are placed and before the meshes are laid out.
//   Layout queue, ancestors first: pre-layout, layout and post-layout
//   phases for every element, then LayoutComplete.
//   Graphic queue: pre-render and late pre-render phases, then
//   GraphicUpdateComplete.
// An element appears in a queue once. Registering for layout while the
// layout runs queues the element for the next frame (false is returned).
// Elements are held weakly through their owner object: one destroyed while
// queued is dropped.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Transform;

enum class CanvasUpdate : std::uint8_t {
    Prelayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
    MaxUpdateValue = 5,
};

class ICanvasElement {
    SA_INTERFACE(ICanvasElement, "Engine.UI.ICanvasElement")

public:
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate executing) = 0;
    // Orders the layout queue (fewer ancestors first); may be null.
    virtual Transform* transform() = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
};

class CanvasUpdateRegistry {
public:
    CanvasUpdateRegistry() = delete;

    // `owner` keeps the element alive as far as the registry knows: when it is
    // destroyed the entry is skipped. Null owner: the caller unregisters.
    static bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* element, Object* owner);
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element, Object* owner);
    static bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* element, Object* owner);
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);

    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    // Runs both queues now; a call from inside a running update does nothing,
    // so it is safe from pointer handlers and from the elements themselves.
    static void PerformUpdate();
    // Drops every queue (runtime start).
    static void Reset();
};

}  // namespace Engine
