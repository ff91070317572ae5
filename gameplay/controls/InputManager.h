#pragma once
// A static registry of named virtual axes and buttons that code sets and
// reads per frame, plus the frame's touches, a touch movement in world space
// and whether UI covers a screen point. Frames are Time::FrameCount. Nothing
// in the game reads it; it stays a standalone utility.
//
//   SetButtonDown("fire") in frame 10: GetButtonDown and GetButton true in 10;
//   in 11 GetButtonDown false, GetButton true until SetButtonUp("fire").
#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/InputDevices.h"

namespace Engine {
class Camera;
}

namespace Framework::Input {

class InputManager {
public:
    InputManager() = delete;

    class VirtualAxis {
    public:
        explicit VirtualAxis(std::string name) : _name(std::move(name)) {}
        const std::string& name() const { return _name; }
        // The value, stamped as updated in the current frame plus `updatedInFrameAdd`.
        void Update(float value, int updatedInFrameAdd = 0);
        float GetValue() const { return _value; }
        float GetValueRaw() const { return _value; }
        bool UpdatedInTheCurrentFrame() const;
        void Remove();

    private:
        std::string _name;
        float _value = 0.0f;
        long long _updatedInFrame = -5;
    };

    class VirtualButton {
    public:
        explicit VirtualButton(std::string name) : _name(std::move(name)) {}
        const std::string& name() const { return _name; }
        void Pressed(int updatedInFrameAdd = 0);
        void Released(int updatedInFrameAdd = 0);
        bool GetButton() const { return _down; }
        bool GetButtonDown() const;
        bool GetButtonUp() const;
        bool PressedInThisFrame() const;
        bool ReleasedInThisFrame() const;
        bool StillDownInThisFrame() const;
        void Remove();

    private:
        std::string _name;
        bool _down = false;
        long long _lastPressedFrame = -5;
        long long _pressedFrame = -5;
        long long _releasedFrame = -5;
    };

    // The existing axis or a new registered one.
    static VirtualAxis& RegisterVirtualAxis(std::string_view name);
    // An absent name is ignored.
    static void UnRegisterVirtualAxis(std::string_view name);
    static bool AxisExists(std::string_view name);
    static VirtualAxis* VirtualAxisReference(std::string_view name);

    // Creates and registers a button (refused, logged, when the name exists).
    static VirtualButton* AddButton(std::string_view name);
    // Refuses a name that exists, logging "There is already a virtual button
    // named <name> registered."; the old one stays. False when refused.
    static bool RegisterVirtualButton(std::unique_ptr<VirtualButton> button);
    static void UnRegisterVirtualButton(std::string_view name);
    static bool ButtonExists(std::string_view name);

    static void SetAxis(std::string_view name, float value, int updatedInFrameAdd = 0);
    static void SetAxisPositive(std::string_view name) { SetAxis(name, 1.0f); }
    static void SetAxisNegative(std::string_view name) { SetAxis(name, -1.0f); }
    static void SetAxisZero(std::string_view name) { SetAxis(name, 0.0f); }
    // 0 for an axis not updated for the current frame (a missing one is registered).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static void SetButtonDown(std::string_view name, int updatedInFrameAdd = 0);
    static void SetButtonUp(std::string_view name, int updatedInFrameAdd = 0);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // This frame's touches of the current touchscreen (empty without one),
    // gathered once per frame into a shared list.
    static const std::vector<Engine::Touch>& GetTouches();
    // The first of them, or null.
    static const Engine::Touch* GetTouch();
    static Engine::Vector2 GetFixedTouchDeltaPosition(const Engine::Touch& touch) { return touch.delta; }
    // The pixel movement `delta` at the screen centre as a world movement on
    // the plane through `planePoint` facing the camera (the main camera when
    // null). Zero without a camera.
    static Engine::Vector2 GetWorldSpaceTouchDeltaPosition(Engine::Vector2 delta, Engine::Vector3 planePoint,
                                                          const Engine::Camera* camera = nullptr);
    // UI covers the point: the first UI hit with a raycast-target graphic, a
    // button or a UIInputBlocker. False without an event system.
    static bool IsInputBlocked(Engine::Vector2 screenPosition);

    // Forgets every axis and button (tests).
    static void Reset();
};

}  // namespace Framework::Input
