#pragma once
// The on-screen stick. From the offset between the touch and an origin it
// computes an axis that it writes every held frame to its control path (the
// virtual gamepad's left stick), moves a knob and a background, and hides its
// graphics after delays. Positions are screen pixels on an overlay canvas,
// world points on a camera canvas; the knob and background follow their
// targets by 65 % per frame (not scaled by time).
//
// Behaviours: FixedAll (origin and graphics at the control), Floating (the
// origin and background jump to the touch-down), FixedGraphics (values from
// the touch-down, graphics stay), Dynamic (as Floating, and the origin is
// dragged along past the radius). An up keeps the last axis. A change of
// the control's rect on the screen puts the graphics back at the control.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "framework/utils/RangedValues.h"
#include "engine/ui/Canvas.h"
#include "gameplay/controls/VirtualControlBase.h"

namespace Framework::Input {

class VirtualJoystick : public VirtualControlBase {
    SA_COMPONENT(VirtualJoystick, "Framework.Input.VirtualJoystick", VirtualControlBase)

public:
    enum class MoveLimitType : int { LimitValues = 1, LimitGraphics = 2 };
    enum class KnobReturnType : int { Fast = 0, Smooth = 1, LeaveOnThePlace = 2 };
    enum class PositionBehaviour : int { FixedAll = 0, Floating = 1, FixedGraphics = 2, Dynamic = 3 };
    static constexpr float GRAPHICS_MOVEMENT_LOWPASS_FILTER_K = 0.65f;
    static constexpr float kAxisDeadZone = 0.001f;

    VirtualJoystick() = default;
    VirtualJoystick(const VirtualJoystick& other) = default;

    // Settings.
    bool _graphicsVisible = true;
    bool _graphicsAlwaysVisible = false;
    ToggleFloat _delayBeforeHide{1.0f, false};
    ToggleFloat _delayBeforeStartupHide{2.0f, false};
    ToggleFloat _smoothHide{0.1f, false};
    Engine::Ref<Engine::RectTransform> _background;
    Engine::Ref<Engine::RectTransform> _knob;
    bool _limitMovementRadius = true;
    MoveLimitType _moveLimitType = MoveLimitType::LimitValues;
    float _maxMovementRadius = 70.0f;
    bool _knobOnBorder = false;
    KnobReturnType _knobReturnMode = KnobReturnType::Fast;
    float _knobReturnSpeed = 10.0f;
    bool _keepAxisWhenActivate = false;
    PositionBehaviour _behaviour = PositionBehaviour::FixedAll;
    std::string _controlPath;
    std::string _doubleTapControlPath;
    bool _normalizeAxis = true;

    Engine::Vector2 Axis() const { return _axis; }
    float Distance() const { return _distanceValue; }
    float DistanceNormalized() const { return _distanceNormalized; }
    float Angle() const;
    float AngleRad() const;
    bool Active() const { return _active; }
    bool Activated() const;
    bool Deactivated() const;
    bool JustDoubleTap() const;
    bool DoubleTapPressed() const { return _doubleTap; }
    // The origin's x, y in touch space.
    Engine::Vector2 CanvasTouchPosition() const { return {_touchDownCanvas.x, _touchDownCanvas.y}; }
    Engine::Vector3 KnobTargetPosition() const { return _knobTargetPosition; }
    float MaxMovementCanvasSpace() const { return _maxMovementCanvasSpace; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    Engine::SceneObject* BackgroundSceneObject() const;
    Engine::SceneObject* KnobSceneObject() const;

    // The settings, for code that sets them after the stick woke.
    Engine::RectTransform* Background() const { return _background.Get(); }
    void SetBackground(Engine::RectTransform* background) { _background = background; }
    Engine::RectTransform* Knob() const { return _knob.Get(); }
    void SetKnob(Engine::RectTransform* knob) { _knob = knob; }
    bool LimitMovementRadius() const { return _limitMovementRadius; }
    void SetLimitMovementRadius(bool limit) { _limitMovementRadius = limit; }
    MoveLimitType MoveLimitMode() const { return _moveLimitType; }
    void SetMoveLimitMode(MoveLimitType mode) { _moveLimitType = mode; }
    float MaxMovementRadius() const { return _maxMovementRadius; }
    void SetMaxMovementRadius(float radius) { _maxMovementRadius = radius; }
    bool KnobOnBorder() const { return _knobOnBorder; }
    void SetKnobOnBorder(bool onBorder) { _knobOnBorder = onBorder; }
    KnobReturnType KnobReturnMode() const { return _knobReturnMode; }
    void SetKnobReturnMode(KnobReturnType mode) { _knobReturnMode = mode; }
    float KnobReturnSpeed() const { return _knobReturnSpeed; }
    void SetKnobReturnSpeed(float speed) { _knobReturnSpeed = speed; }
    PositionBehaviour Behaviour() const { return _behaviour; }
    void SetBehaviour(PositionBehaviour b) { _behaviour = b; }
    bool NormalizeAxis() const { return _normalizeAxis; }
    void SetNormalizeAxis(bool normalize) { _normalizeAxis = normalize; }
    bool KeepAxisValuesWhenActivate() const { return _keepAxisWhenActivate; }
    void SetKeepAxisValuesWhenActivate(bool keep) { _keepAxisWhenActivate = keep; }
    ToggleFloat DelayBeforeGraphicsHide() const { return _delayBeforeHide; }
    void SetDelayBeforeGraphicsHide(ToggleFloat delay) { _delayBeforeHide = delay; }
    ToggleFloat DelayBeforeStartupHide() const { return _delayBeforeStartupHide; }
    void SetDelayBeforeStartupHide(ToggleFloat delay) { _delayBeforeStartupHide = delay; }
    // Both refresh the graphics: shown when either is set, else hidden.
    bool GraphicsVisible() const { return _graphicsVisible; }
    void SetGraphicsVisible(bool visible);
    bool GraphicsAlwaysVisible() const { return _graphicsAlwaysVisible; }
    void SetGraphicsAlwaysVisible(bool always);
    // Switching the fade off puts the group's alpha back to 1.
    ToggleFloat SmoothGraphicsHide() const { return _smoothHide; }
    void SetSmoothGraphicsHide(ToggleFloat hide);

    // Lets go without a pointer up (only while active): as being disabled,
    // but the graphics go back only for FixedAll and FixedGraphics and the
    // touch zone stays wired.
    void Deactivate();

    // An offset in radius units (the HUD's knob at the snake's heading), only while active.
    void InstantSetKnobAndOffsetBackground(Engine::Vector2 offset);
    virtual void ProcessDrag(Engine::Vector3 touchPosition);

    // The touch's screen position in touch space (see the top).
    Engine::Vector3 TouchPosition(const PointerRecord& e);
    // The middle of the screen in the same space.
    Engine::Vector3 ScreenCentreInTouchSpace();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void AfterPostUpdate() override;
    void OnDownEventProcessor(const PointerRecord& e) override;
    void OnUpEventProcessor(const PointerRecord& e) override;
    void OnDragEventProcessor(const PointerRecord& e) override;
    void OnDoubleTapEventProcessor(const PointerRecord& e) override;

private:
    Engine::Vector3 ControlPosition();
    const Engine::Camera* TouchCamera();
    float CanvasScale();
    void GraphicsBack();
    void ShowGraphics();
    void HideGraphics();
    void AnimatedHide();
    void StartFade();
    void RefreshVisibility();
    void EndDoubleTap();
    void WriteAxis();
    void ReleaseOutput();
    // The rect changed on the screen since the last frame (its size, or where
    // the canvas put it): the graphics go back, so an idle knob never returns
    // to a place the control has left.
    void WatchRect();
    static void SetXY(Engine::RectTransform* t, Engine::Vector3 p);

    Engine::Vector2 _axis;
    float _distanceValue = 0.0f;
    float _distanceNormalized = 0.0f;
    float _maxMovementCanvasSpace = 0.0f;
    long long _activatedFrame = -1;
    long long _deactivatedFrame = -1;
    long long _dbTapFrame = -1;
    bool _doubleTap = false;
    int _activeTouchId = -1;
    Engine::Vector3 _touchDownCanvas;
    Engine::Vector3 _canvasDragPosition;
    Engine::Vector3 _knobTargetPosition;
    Engine::Ref<Engine::Camera> _pressEventCamera;
    float _delayBeforeHideGraphics = 0.0f;
    bool _graphicsHideState = false;
    bool _smoothHideState = false;
    float _smoothGraphicsHideTimer = 0.0f;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    bool _rectWatched = false;
    Engine::Vector3 _lastCornerLo;
    Engine::Vector3 _lastCornerHi;
};

}  // namespace Framework::Input
