#include "framework/FrameworkStartup.h"

#include "engine/time/Runtime.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/StaticResets.h"

namespace Framework {

void RegisterStartupHooks(Engine::Runtime& runtime) {
    runtime.Startup().Add(Engine::StartupStage::ResetStatics, "Framework.StaticResets", &StaticResets::RunAll);
    ServiceLocator::RegisterStartupHooks(runtime);
    ObjectPooling::PoolManager::RegisterStartupHooks(runtime);
}

}  // namespace Framework
