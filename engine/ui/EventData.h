#pragma once
// What the UI event system hands to handlers. Pointer data lives as long as
// its pointer (one record per pointer id, reused every frame); the objects it
// names are weak references, so a handler that destroys one leaves an empty
// field rather than a dangling one.
//   Pointer ids: the mouse's left, right and middle buttons are -1, -2, -3
//   (each drives its own press and drag); touches are 0..n.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace Engine {

class SceneObject;
class Graphic;
class Canvas;
class Camera;

enum class InputButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

inline constexpr int kMouseLeftId = -1;
inline constexpr int kMouseRightId = -2;
inline constexpr int kMouseMiddleId = -3;

// One graphic under a screen point.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    // The camera the canvas is seen through; empty for overlay canvases.
    Ref<Camera> camera;
    Vector2 screenPosition;
    // Place from the top among this raycast's hits (0 = topmost).
    int index = 0;

    bool IsValid() const { return gameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    // A handler that consumed the event (an input field that took the Enter
    // key): the system sends nothing further for it this frame.
    void Use() { _used = true; }
    bool Used() const { return _used; }
    void Reset() { _used = false; }
    // The selected object when the event was made.
    SceneObject* selectedObject() const { return selected.Get(); }

    Ref<SceneObject> selected;

private:
    bool _used = false;
};

enum class MoveDirection : std::uint8_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
public:
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = kMouseLeftId;
    InputButton button = InputButton::Left;
    // Screen pixels from the bottom-left.
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Wheel notches: y > 0 away from the user, x > 0 to the right.
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last press

    // The hovered object (the current raycast's hit); the press target (the
    // pointer-down or click handler above the pressed hit); the pressed hit
    // itself; the drag target (the drag handler above the pressed hit).
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    Ref<SceneObject> lastPress;
    // The objects the pointer is over: the hovered hit and its parents that
    // got pointer-enter, nearest first. Capacity is kept between frames.
    std::vector<Ref<SceneObject>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    SceneObject* enterObject() const { return pointerEnter.Get(); }
    SceneObject* pressObject() const { return pointerPress.Get(); }
    SceneObject* rawPressObject() const { return rawPointerPress.Get(); }
    SceneObject* dragObject() const { return pointerDrag.Get(); }
    // The camera of the press's canvas (null for overlays): screen-to-local
    // mapping of drag positions uses it.
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

}  // namespace Engine
