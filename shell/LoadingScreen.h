#pragma once
// The small start-up pieces around the loading state: the keeper that
// carries the loading screen across the scene load and its destroyer in the
// next scene, the spinner, and the component that hands application pause
// (minimising on the desktop, never a focus change) to App.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Shell {

class LoadingStateLoader : public Engine::Behaviour {
    SA_COMPONENT(LoadingStateLoader, "Shell.LoadingStateLoader", Engine::Behaviour)

public:
    LoadingStateLoader() = default;
    LoadingStateLoader(const LoadingStateLoader& other) : Engine::Behaviour(other) {}

    // Destroys the kept object, if any.
    static void DestroyLoader();
    static Engine::SceneObject* Instance() { return _instance.Get(); }
    static void ReInitStatic() { _instance = nullptr; }

protected:
    void Awake() override;

private:
    static inline Engine::Ref<Engine::SceneObject> _instance;
};

// Five frames after it starts: the kept loading screen goes, then this object.
class LoadingStateLoaderDestroyer : public Engine::Behaviour {
    SA_COMPONENT(LoadingStateLoaderDestroyer, "Shell.LoadingStateLoaderDestroyer", Engine::Behaviour)

public:
    static constexpr int kFrames = 5;

    LoadingStateLoaderDestroyer() = default;
    LoadingStateLoaderDestroyer(const LoadingStateLoaderDestroyer& other) : Engine::Behaviour(other) {}

protected:
    void Start() override;

private:
    Engine::Routine DestroyLater();
};

// Turns its object at a steady rate in unscaled time, so it turns while a
// loading step waits and while the game is paused.
class LoadingSpinner : public Engine::Behaviour {
    SA_COMPONENT(LoadingSpinner, "Shell.LoadingSpinner", Engine::Behaviour)

public:
    LoadingSpinner() = default;
    LoadingSpinner(const LoadingSpinner& other) = default;

    // Degrees a second, clockwise.
    float degreesPerSecond = 270.0f;
    float Angle() const { return _angle; }

protected:
    void Update() override;

private:
    float _angle = 0.0f;
};

class AppController : public Engine::Behaviour {
    SA_COMPONENT(AppController, "Shell.AppController", Engine::Behaviour)

public:
    AppController() = default;
    AppController(const AppController& other) : Engine::Behaviour(other) {}

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace Shell
