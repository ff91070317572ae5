#pragma once
namespace Engine {
class Runtime;
}

namespace SharedDataSystem {

// The shared data's start-up hooks: the shared variables reset at the
// earliest stage and register their ids once the first scene has loaded.
void RegisterStartupHooks(Engine::Runtime& runtime);

}  // namespace SharedDataSystem
