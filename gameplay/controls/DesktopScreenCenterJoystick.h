#pragma once
// The Free control mode: a held pointer steers towards itself from the centre
// of the screen. Every down and drag writes the unit direction from the
// screen centre to the pointer (zero at the centre exactly) to the control
// path. It adds its handlers to the touch zone beside the other controls'
// instead of replacing them.
#include <string>

#include "engine/core/Vector.h"
#include "gameplay/controls/VirtualControlBase.h"

namespace Framework::Input {

class DesktopScreenCenterJoystick : public VirtualControlBase {
    SA_COMPONENT(DesktopScreenCenterJoystick, "Framework.Input.DesktopScreenCenterJoystick", VirtualControlBase)

public:
    DesktopScreenCenterJoystick() = default;
    DesktopScreenCenterJoystick(const DesktopScreenCenterJoystick& other)
        : VirtualControlBase(other), _controlPath(other._controlPath), _doubleTapControlPath(other._doubleTapControlPath) {}

    std::string _controlPath;
    std::string _doubleTapControlPath;

    Engine::Vector2 Direction() const { return _direction; }
    bool DoubleTapMode() const { return _doubleTapMode; }
    // Only while neither held nor in double-tap mode.
    bool ShouldReactToRaycast() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AfterPostUpdate() override;
    void OnDownEventProcessor(const PointerRecord& e) override;
    void OnUpEventProcessor(const PointerRecord& e) override;
    void OnDragEventProcessor(const PointerRecord& e) override { OnDownEventProcessor(e); }
    void OnDoubleTapEventProcessor(const PointerRecord& e) override;

private:
    void ResetPaths();
    void AddHandlers();
    void RemoveHandlers();

    Engine::Vector2 _direction;
    bool _doubleTapMode = false;
    Engine::Vector2 _prevMousePosition;
    bool _handlersAdded = false;
};

}  // namespace Framework::Input
