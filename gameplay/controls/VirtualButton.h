#pragma once
// The on-screen button (the boost button): writes 1 to its control path in
// every held frame and the default in the release frame, shows, hides and
// moves feedback objects at the touch, forwards the press to the UI buttons
// below it so they show their pressed look, and can refuse presses while none
// of a list of input actions is enabled (how a tutorial keeps boosting dead
// until it is taught). The gating follows single-action enable and disable
// notifications only; map-wide ones are ignored.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "gameplay/controls/VirtualControlBase.h"

namespace Framework::Input {

class VirtualButton : public VirtualControlBase {
    SA_COMPONENT(VirtualButton, "Framework.Input.VirtualButton", VirtualControlBase)

public:
    struct DoActionObjectData {
        Engine::Ref<Engine::SceneObject> objectRef;
        // Shown while pressed; false: hidden while pressed.
        bool activate = true;
        bool actionOnlyOnDbTap = false;
        bool spawnAtTouch = false;
        bool followTouch = false;
        Engine::Vector2 followTouchOffset;
    };

    VirtualButton() = default;
    VirtualButton(const VirtualButton& other);

    std::string _controlPath;
    std::string _doubleTapControlPath;
    // Gating list: action ids (every instance of an asset shares them).
    std::vector<std::string> _inputActions;
    bool _activateObjectOnPressed = false;
    bool _activateOnlyOnDbTap = false;
    Engine::Ref<Engine::SceneObject> _objectToActivate;
    bool _activeObjectSpawnAtTouch = false;
    bool _activeObjectFollowTouch = false;
    Engine::Vector2 _activeObjectFollowTouchOffset;
    std::vector<DoActionObjectData> _doActionObjectsData;

    bool Pressed() const { return _active; }
    bool Down() const;
    bool Up() const;
    bool JustDoubleTap() const;
    bool DoubleTapPressed() const { return _doubleTap; }

    void EmulatePressVisualState();
    void EmulateUnPressVisualState();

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

    virtual void OnInputDown(const PointerRecord& e);
    virtual void OnInputUp(const PointerRecord& e);
    virtual void OnInputDrag(const PointerRecord& e);

private:
    void ValidateInputActions();
    void StopGating();
    void OnActionChange(const Engine::InputActionChangeInfo& info);
    bool AnyGatingActionEnabled() const;
    void PlaceAtTouch(Engine::SceneObject& object, Engine::Vector2 offset);
    void PressLook(bool doubleTapOnly, bool atTouch);
    void EndDoubleTap();
    void Forward(const PointerRecord& e, std::initializer_list<Engine::EventKind> kinds);

    std::vector<Engine::Ref<Engine::Button>> _childrenButtons;
    bool _hasEnabledInputActions = false;
    std::vector<bool> _inputActionsEnableStates;
    std::unordered_map<std::string, std::size_t> _inputActionsMap;
    bool _listening = false;
    Engine::Vector2 _lastTouchPosition;
    long long _dbTapFrame = -1;
    long long _downFrame = -1;
    long long _upFrame = -1;
    bool _doubleTap = false;
    Engine::PointerEventData _forwardData;
};

}  // namespace Framework::Input
