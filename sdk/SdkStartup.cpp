#include "sdk/SdkStartup.h"

#include "sdk/standins/AnalyticsSdkStandIn.h"
#include "sdk/zentiq/Zentiq.h"
#include "sdk/zentiq/ZentiqConsentDialog.h"

namespace Sdk {

void RegisterStartupHooks(Engine::Runtime& runtime) {
    ZentiqSDK::Zentiq::RegisterStartupHooks(runtime);
    // This machine has no analytics client: the stand-in serves as its template.
    ZentiqSDK::StandIns::RegisterAnalyticsTemplate();
    ZentiqSDK::ZentiqConsentDialog::RegisterTemplate();
}

}  // namespace Sdk
