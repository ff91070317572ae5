#pragma once
namespace Engine {
class Runtime;
}

namespace Framework {

// The framework's start-up hooks, in their stages: the statics of the
// registry, the pools and the generic singletons reset at the earliest stage;
// the bundle system's tables too; the registry and the project-wide binder
// before the first scene, then the game's entry point (App::Start with 60
// frames per second, not running in the background).
void RegisterStartupHooks(Engine::Runtime& runtime);

}  // namespace Framework
