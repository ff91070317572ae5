#pragma once
// The SDK layer's start-up hooks: fresh SDK statics at application load, and
// the templates of the stand-ins.
namespace Engine {
class Runtime;
}

namespace Sdk {

void RegisterStartupHooks(Engine::Runtime& runtime);

}  // namespace Sdk
