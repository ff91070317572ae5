/*
 * Keeps the loading-screen object alive across a scene change through one static reference, which
 * the destroyer's routine later uses to remove it, while the spinner and the pause relay work on
 * their own.
 */
#include "shell/LoadingScreen.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/utils/App.h"

namespace Shell {

void LoadingStateLoader::Awake() {
    _instance = GetSceneObject();
    Engine::SceneManager::SurviveSceneLoads(GetSceneObject());
}

void LoadingStateLoader::DestroyLoader() {
    if (Engine::SceneObject* kept = _instance.Get()) Engine::Destroy(kept);
    _instance = nullptr;
}

void LoadingStateLoaderDestroyer::Start() { StartRoutine(DestroyLater()); }

Engine::Routine LoadingStateLoaderDestroyer::DestroyLater() {
    for (int i = 0; i < kFrames; ++i) co_yield Engine::Next{};
    LoadingStateLoader::DestroyLoader();
    Engine::Destroy(GetSceneObject());
}

void LoadingSpinner::Update() {
    // fmod keeps the angle within one turn, so precision holds over a long wait: from 0, a 0.1 s
    // frame at 270 gives -27.
    _angle = std::fmod(_angle - degreesPerSecond * Engine::Time::UnscaledDeltaTime(), 360.0f);
    GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, _angle});
}

void AppController::OnApplicationPause(bool paused) { Framework::App::SetPaused(paused); }

}  // namespace Shell
