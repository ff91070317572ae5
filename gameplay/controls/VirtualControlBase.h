#pragma once
// The base of the on-screen controls (joystick, button, screen-centre
// joystick). Pointer events from the control's touch zone are queued as they
// arrive during the UI dispatch and handled together once per frame, after
// it (LateUpdate), in arrival order; so a down, drags and an up of one frame
// are all handled in that frame. Downs and drags queue only while the control
// is enabled, ups and double taps always, so a control switched off while
// held still lets go. Output goes through CustomOnScreenButton into the
// virtual gamepad, which the actions read at the next input step.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "gameplay/controls/UITouchZone.h"

namespace Framework::Input {

// What a control keeps of a pointer event: all its processors read.
struct PointerRecord {
    int pointerId = -1;
    Engine::InputButton button = Engine::InputButton::Left;
    // Screen pixels from the bottom-left.
    Engine::Vector2 position;
    // The camera of the press's canvas; empty for overlay canvases.
    Engine::Ref<Engine::Camera> pressEventCamera;

    static PointerRecord From(const Engine::PointerEventData& e);
};

// Writes one value into the virtual gamepad control its path names.
class CustomOnScreenButton : public Engine::Behaviour {
    SA_COMPONENT(CustomOnScreenButton, "Framework.Input.CustomOnScreenButton", Engine::Behaviour)

public:
    CustomOnScreenButton() = default;
    CustomOnScreenButton(const CustomOnScreenButton& other)
        : Behaviour(other), _controlPath(other._controlPath) {}

    const std::string& controlPathInternal() const { return _controlPath; }
    void SetControlPathInternal(std::string path) { _controlPath = std::move(path); }

    // A value that is not finite is refused: the control keeps its last value
    // and one warning is logged per control.
    void InternalSendValueToControl(float value);
    void InternalSendValueToControl(Engine::Vector2 value);
    void InternalSendDefaultValueToControl();
    // One mouse press and release far off screen, when a mouse exists.
    static void EmulateMouseClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefuseOnce(const char* what);
    std::string _controlPath;
    bool _writing = false;
    bool _warned = false;
};

class VirtualControlBase : public Engine::Behaviour {
    SA_COMPONENT(VirtualControlBase, "Framework.Input.VirtualControlBase", Engine::Behaviour)

public:
    enum class InputEventType : std::uint8_t { Down = 0, Up = 1, DbTap = 2, Drag = 3 };
    struct InputEvent {
        InputEventType type = InputEventType::Down;
        PointerRecord data;
    };

    VirtualControlBase() = default;
    VirtualControlBase(const VirtualControlBase& other);

    bool _blockRaycastsIfActive = true;

    // The zone the control listens to (its events arrive through these).
    UITouchZone* TouchZone() const { return _touchZone.Get(); }
    void SetTouchZone(UITouchZone* zone) { _touchZone = zone; }

    // The touch zone's delegates. Down and drag queue only while enabled.
    void OnPointerDown(Engine::PointerEventData& e) { Queue(InputEventType::Down, PointerRecord::From(e)); }
    void OnDrag(Engine::PointerEventData& e) { Queue(InputEventType::Drag, PointerRecord::From(e)); }
    void OnPointerUp(Engine::PointerEventData& e) { Queue(InputEventType::Up, PointerRecord::From(e)); }
    void OnPointerDoubleTap(Engine::PointerEventData& e) { Queue(InputEventType::DbTap, PointerRecord::From(e)); }
    void Queue(InputEventType type, const PointerRecord& record);
    // Enabled and not (active and letting raycasts through while active).
    virtual bool ShouldReactToRaycast();

    // The queued events in order, then AfterPostUpdate; the frame does this in LateUpdate.
    void ProcessQueue();

    Engine::Canvas* ParentCanvas();
    Engine::RectTransform* GetRectTransform();
    bool IsActive() const { return _active; }

protected:
    void Awake() override;
    void LateUpdate() override;

    virtual void AfterPostUpdate() {}
    virtual void OnDoubleTapEventProcessor(const PointerRecord& /*e*/) {}
    virtual void OnDownEventProcessor(const PointerRecord& /*e*/) {}
    virtual void OnUpEventProcessor(const PointerRecord& /*e*/) {}
    virtual void OnDragEventProcessor(const PointerRecord& /*e*/) {}

    void CreateCustomOnScreenButtonsHolder();
    CustomOnScreenButton* GetCustomOnScreenButton();
    CustomOnScreenButton* GetCustomOnScreenButtonDoubleTap();
    // Control paths set, holder active, the zone's five delegates pointed
    // here (replacing what they held); Unwire clears all five.
    void WireTouchZone(const std::string& controlPath, const std::string& doubleTapControlPath);
    void UnwireTouchZone();
    void DeactivateHolder();

    bool _active = false;
    Engine::Ref<UITouchZone> _touchZone;

private:
    Engine::Ref<CustomOnScreenButton> _customOnScreenButton;
    Engine::Ref<CustomOnScreenButton> _customOnScreenButtonDoubleTap;
    Engine::Ref<Engine::SceneObject> _customOnscreenButtonsHolder;
    Engine::Ref<Engine::Canvas> _parentCanvas;
    std::vector<InputEvent> _inputEventQueue;
    std::vector<InputEvent> _processing;
};

}  // namespace Framework::Input
