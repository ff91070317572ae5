#include "sdk/SdkStartup.h"

#include "sdk/zentiq/Zentiq.h"

namespace Sdk {

void RegisterStartupHooks(Engine::Runtime& runtime) { ZentiqSDK::Zentiq::RegisterStartupHooks(runtime); }

}  // namespace Sdk
