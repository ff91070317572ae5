#include "sdk/standins/ConsentSdkStandIn.h"

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "sdk/zentiq/Zentiq.h"

namespace ZentiqSDK::StandIns {

namespace {

template <typename T>
T Next(std::deque<T>& queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

// At the next frame on the main thread; at once when no SDK object runs the queue.
void Deliver(std::function<void()> action) {
    if (Zentiq* z = Zentiq::Instance()) {
        z->InvokeFromThread(std::move(action));
    } else {
        action();
    }
}

}  // namespace

ConsentSdkStandIn::ConsentSdkStandIn(ConsentScript script) : _script(std::move(script)) {
    Engine::Log::Info("[ConsentSdkStandIn] Stands in for the ad platform's consent SDK");
}

void ConsentSdkStandIn::RequestConsentInfoUpdate(bool /*tagForUnderAgeOfConsent*/,
                                                 std::function<void(std::optional<ConsentError>)> onUpdated) {
    ++_updates;
    std::optional<ConsentError> error = Next(_script.updateErrors, std::optional<ConsentError>{});
    if (!error) {
        _status = Engine::Preferences::Shared().GetInt(kKeptAnswerKey, 0) == 1 ? ConsentStatus::Obtained
                                                                                 : _script.statusAfterUpdate;
    }
    Deliver([onUpdated = std::move(onUpdated), error] {
        if (onUpdated) onUpdated(error);
    });
}

void ConsentSdkStandIn::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<ConsentError>)> onDismissed) {
    ++_forms;
    std::optional<ConsentError> error = Next(_script.formErrors, std::optional<ConsentError>{});
    if (!error && Next(_script.formAnswers, false)) {
        _status = ConsentStatus::Obtained;
        Engine::Preferences::Shared().SetInt(kKeptAnswerKey, 1);
    }
    Deliver([onDismissed = std::move(onDismissed), error] {
        if (onDismissed) onDismissed(error);
    });
}

}  // namespace ZentiqSDK::StandIns
