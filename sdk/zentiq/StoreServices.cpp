#include "sdk/zentiq/StoreServices.h"

#include "sdk/standins/StoreStandIn.h"

namespace ZentiqSDK {

namespace {

struct StoreStatics {
    std::shared_ptr<StandIns::StoreStandIn> standIn;
    std::function<std::shared_ptr<IAppUpdateManager>()> updateMaker;
    std::shared_ptr<IReviewService> review;
    std::shared_ptr<INativeAlert> alert;
};

StoreStatics& S() {
    static auto* s = new StoreStatics();
    return *s;
}

StandIns::StoreStandIn& StandIn() {
    if (!S().standIn) S().standIn = std::make_shared<StandIns::StoreStandIn>(StandIns::StoreStandIn::ScriptFromSettings());
    return *S().standIn;
}

}  // namespace

std::shared_ptr<IAppUpdateManager> Store::CreateUpdateManager() {
    if (S().updateMaker) {
        if (std::shared_ptr<IAppUpdateManager> made = S().updateMaker()) return made;
    }
    StandIn();
    return S().standIn;
}

// The reference belongs to the slot and lasts only until the service is replaced or Reset runs, so
// fetch it anew for each use.
IReviewService& Store::Review() { return S().review ? *S().review : StandIn(); }
INativeAlert& Store::Alert() { return S().alert ? *S().alert : StandIn(); }

void Store::SetUpdateManagerMaker(std::function<std::shared_ptr<IAppUpdateManager>()> maker) {
    S().updateMaker = std::move(maker);
}
void Store::SetReview(std::shared_ptr<IReviewService> review) { S().review = std::move(review); }
void Store::SetAlert(std::shared_ptr<INativeAlert> alert) { S().alert = std::move(alert); }

void Store::Reset() {
    S().standIn.reset();
    S().updateMaker = nullptr;
    S().review.reset();
    S().alert.reset();
}

}  // namespace ZentiqSDK
