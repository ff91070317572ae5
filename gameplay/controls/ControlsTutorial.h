#pragma once
// The tutorials of the first games. ControlsTutorial (the on-screen scheme)
// shows hint zones on both halves of the screen: first steering, for moveTime
// seconds of held steering in all, then boosting, once the player's snake has
// at least 7 body points, for boostTime seconds of held boost.
// DesktopControlsTutorial (the Free mode) shows the move hint for a while,
// then the boost hint once the snake has more than 6 points. Both keep
// boosting off (their own Boost action, which the boost button gates on)
// until that step, and mark the tutorial finished in the settings only when
// both steps are done.
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "gameplay/controls/TutorialTouchZone.h"
#include "gameplay/controls/VirtualButton.h"
#include "gameplay/controls/VirtualJoystick.h"

namespace Arena {
class IGameWorld;
}

namespace Gameplay {

class GameInput;
class IControlsSettings;

class ControlsTutorial : public Engine::Behaviour {
    SA_COMPONENT(ControlsTutorial, "Gameplay.ControlsTutorial", Engine::Behaviour)

public:
    static constexpr int kBoostMinBodyPoints = 7;

    ControlsTutorial();
    ControlsTutorial(const ControlsTutorial& other);
    ~ControlsTutorial() override;

    float moveTime = 1.0f;
    float boostTime = 1.0f;
    Engine::Ref<TutorialTouchZone> touchZoneMoveLeft;
    Engine::Ref<TutorialTouchZone> touchZoneMoveRight;
    Engine::Ref<Framework::Input::VirtualJoystick> mobileJoystick;
    Engine::Ref<Framework::Input::VirtualButton> mobileBoostButton;
    IControlsSettings* gameSettings = nullptr;

    // Resolved from the service registry at creation; tests may set another.
    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }
    Arena::IGameWorld* GameWorld() const { return _gameWorld; }
    GameInput& Input() { return *_gameInput; }
    bool MoveFinished() const { return _moveFinished; }
    bool BoostFinished() const { return _boostFinished; }
    float JoystickTouchTotalTime() const { return _joystickTouchTotalTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HideBoth();
    Arena::IGameWorld* _gameWorld = nullptr;
    float _joystickTouchTotalTime = 0.0f;
    float _boostTouchTime = 0.0f;
    bool _moveFinished = false;
    bool _boostFinished = false;
    bool _boostEnabled = false;
    std::unique_ptr<GameInput> _gameInput;
};

class DesktopControlsTutorial : public Engine::Behaviour {
    SA_COMPONENT(DesktopControlsTutorial, "Gameplay.DesktopControlsTutorial", Engine::Behaviour)

public:
    static constexpr int kBoostMinBodyPoints = 7;

    DesktopControlsTutorial();
    DesktopControlsTutorial(const DesktopControlsTutorial& other);
    ~DesktopControlsTutorial() override;

    IControlsSettings* gameSettings = nullptr;
    Engine::Ref<Engine::SceneObject> moveTutorial;
    Engine::Ref<Engine::SceneObject> boostTutorial;
    Engine::Ref<Framework::Input::VirtualButton> boostButton;
    float moveTutorialCompleteDelay = 3.0f;
    float boostTutorialCompleteDelay = 1.0f;

    void SetGameWorld(Arena::IGameWorld* world) { _gameWorld = world; }
    GameInput& Input() { return *_gameInput; }
    bool MoveFinished() const { return _moveFinished; }
    bool BoostFinished() const { return _boostFinished; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Arena::IGameWorld* _gameWorld = nullptr;
    float _moveTutorialActiveTimer = 0.0f;
    float _boostTouchTime = 0.0f;
    bool _moveFinished = false;
    bool _boostFinished = false;
    bool _boostTutorialActive = false;
    std::unique_ptr<GameInput> _gameInput;
};

}  // namespace Gameplay
