/*
 * Keeps one process-wide slot for the analytics client and turns the advert enums into text. A
 * component claims the slot in Awake if it is empty and gives it up in its destructor, so the
 * first client to wake stays current until it is destroyed or the slot is reset.
 */
#include "sdk/analytics/AnalyticsSdk.h"

namespace ZentiqSDK {

namespace {
// The slot is a local static, built on first use, so it does not depend on the order in which
// globals are set up.
Engine::Ref<AnalyticsSdkComponent>& CurrentRef() {
    static Engine::Ref<AnalyticsSdkComponent> current;
    return current;
}
}  // namespace

AnalyticsSdkComponent::~AnalyticsSdkComponent() {
    // Only the holder clears the slot; a second component that never claimed it can be destroyed
    // without unseating the current client.
    if (CurrentRef().Get() == this) CurrentRef().Reset();
}

AnalyticsSdkComponent* AnalyticsSdkComponent::Current() { return CurrentRef().Get(); }

void AnalyticsSdkComponent::Awake() {
    if (!CurrentRef()) CurrentRef() = this;
}

const char* GAAdActionName(GAAdAction action) {
    switch (action) {
        case GAAdAction::Clicked: return "Clicked";
        case GAAdAction::Show: return "Show";
        case GAAdAction::FailedShow: return "FailedShow";
        case GAAdAction::RewardReceived: return "RewardReceived";
        case GAAdAction::Request: return "Request";
        case GAAdAction::Loaded: return "Loaded";
    }
    // GAAdAction has no Undefined member, so this is reached only by a number cast to the enum,
    // such as 9.
    return "Undefined";
}

const char* GAAdTypeName(GAAdType type) {
    switch (type) {
        case GAAdType::Video: return "Video";
        case GAAdType::RewardedVideo: return "RewardedVideo";
        case GAAdType::Playable: return "Playable";
        case GAAdType::Interstitial: return "Interstitial";
        case GAAdType::OfferWall: return "OfferWall";
        case GAAdType::Banner: return "Banner";
        case GAAdType::Undefined: break;
    }
    return "Undefined";
}

const char* GAAdErrorName(GAAdError error) {
    switch (error) {
        case GAAdError::Unknown: return "Unknown";
        case GAAdError::Offline: return "Offline";
        case GAAdError::NoFill: return "NoFill";
        case GAAdError::InternalError: return "InternalError";
        case GAAdError::InvalidRequest: return "InvalidRequest";
        case GAAdError::UnableToPrecache: return "UnableToPrecache";
        case GAAdError::Undefined: break;
    }
    return "Undefined";
}

}  // namespace ZentiqSDK
