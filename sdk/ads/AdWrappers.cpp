#include "sdk/ads/AdWrappers.h"

#include "engine/core/Log.h"
#include "framework/utils/RandomHelper.h"
#include "sdk/zentiq/InternetChecker.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK::AdWrapperDetail {

namespace {

Engine::Routine ConnectedThen(float delay, std::function<void()> action) {
    while (!InternetChecker::HasInternetConnection()) co_yield Engine::Next{};
    co_yield Engine::WaitRealSeconds{delay};
    if (action) action();
}

}  // namespace

bool HasInternet() { return InternetChecker::HasInternetConnection(); }
bool LogEnabled() { return Zentiq::LogEnabled(); }
void Info(const std::string& line) { Engine::Log::Info(line); }
void Error(const std::string& line) { Engine::Log::Error(line); }

Engine::RoutineHandle After(float delay, std::function<void()> action) {
    Zentiq* sdk = Zentiq::Instance();
    if (sdk == nullptr) {
        Engine::Log::Warning("[ZentiqAdvert] No SDK object: a delayed advert call is dropped");
        return {};
    }
    return sdk->InvokeAfterSeconds(std::move(action), delay);
}

void Stop(Engine::RoutineHandle& handle) {
    if (handle.IsEmpty()) return;
    if (Zentiq* sdk = Zentiq::Instance()) sdk->StopRoutine(handle);
    handle = {};
}

// The SDK's own queue of calls after a reconnection looks once a second; a
// fetch waits on its own routine so that it starts the stated time after the
// connection is back.
void WhenConnected(float delay, std::function<void()> action) {
    Zentiq* sdk = Zentiq::Instance();
    if (sdk == nullptr) {
        Engine::Log::Warning("[ZentiqAdvert] No SDK object: a call after the reconnection is dropped");
        return;
    }
    sdk->StartRoutine(ConnectedThen(delay, std::move(action)));
}

float ReconnectDelay() {
    const float d = Framework::Utils::RandomHelper::Range(0.5f, 1.5f);
    return d < 1.5f ? d : 1.4999f;
}

}  // namespace ZentiqSDK::AdWrapperDetail
