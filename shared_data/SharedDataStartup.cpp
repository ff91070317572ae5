/*
 * Passes the runtime's start-up object to the shared variables, which register their own hooks on
 * it.
 */
#include "shared_data/SharedDataStartup.h"

#include "engine/runtime/Runtime.h"
#include "shared_data/variables/SharedVars.h"

namespace SharedDataSystem {

void RegisterStartupHooks(Engine::Runtime& runtime) {
    Variables::Generated::SharedVars::RegisterStartupHooks(runtime.Startup());
}

}  // namespace SharedDataSystem
