/*
 * Runs the start-up handshake of a mediation service: Init stores its arguments and calls
 * InternalInit, and the service reports back through OnInitialized.
 */
#include "sdk/zentiq/MediationService.h"

#include "engine/core/Log.h"
#include "sdk/zentiq/ZentiqSettings.h"

namespace ZentiqSDK {

void MediationService::Init(ZentiqSettings* settings, std::function<void()> onComplete) {
    _settings = settings;
    _onInitComplete = std::move(onComplete);
    InternalInit();
}

void MediationService::OnInitialized() {
    // Set first, so the hook and the completion action both see Initialized() as true.
    _initialized = true;
    InternalOnInitialized();
    if (_onInitComplete) _onInitComplete();
}

void DisabledMediationService::InternalInit() {
    Engine::Log::Info("[DisabledMediationService] Init");
    OnInitialized();
}

AdsDisplaySettings DisabledMediationService::AdDisplaySettings() const {
    // Before Init there are no settings, and the record's built-in defaults serve.
    return Settings() != nullptr ? Settings()->defaultAndroidAdsSettings : AdsDisplaySettings{};
}

}  // namespace ZentiqSDK
