#include "sdk/analytics/AnalyticsSdk.h"

namespace ZentiqSDK {

namespace {
Engine::Ref<AnalyticsSdkComponent>& CurrentRef() {
    static Engine::Ref<AnalyticsSdkComponent> current;
    return current;
}
}  // namespace

AnalyticsSdkComponent::~AnalyticsSdkComponent() {
    if (CurrentRef().Get() == this) CurrentRef().Reset();
}

AnalyticsSdkComponent* AnalyticsSdkComponent::Current() { return CurrentRef().Get(); }

void AnalyticsSdkComponent::Awake() {
    if (!CurrentRef()) CurrentRef() = this;
}

}  // namespace ZentiqSDK
