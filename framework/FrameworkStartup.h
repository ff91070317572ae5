#pragma once
namespace Engine {
class Runtime;
}

namespace Framework {

// The framework's start-up hooks, in their stages: the statics of the
// registry, the pools and the generic singletons reset at the earliest stage;
// the bundle system's tables too; the registry and the project-wide binder
// before the first scene, then, with `startApp`, App::Start with 60 frames
// per second, not running in the background (the game's own entry point
// makes that call itself when it runs).
void RegisterStartupHooks(Engine::Runtime& runtime, bool startApp = true);

}  // namespace Framework
