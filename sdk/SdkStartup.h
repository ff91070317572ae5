#pragma once
// The SDK layer's start-up hooks: fresh SDK statics at application load.
namespace Engine {
class Runtime;
}

namespace Sdk {

void RegisterStartupHooks(Engine::Runtime& runtime);

}  // namespace Sdk
