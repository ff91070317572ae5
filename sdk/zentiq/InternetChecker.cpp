/*
 * Builds a wait whose predicate, polled by the engine, remembers the last connection state and the
 * earliest time it may end.
 */
#include "sdk/zentiq/InternetChecker.h"

#include <memory>

#include "engine/time/Time.h"
#include "framework/utils/RandomHelper.h"

namespace ZentiqSDK {

Engine::WaitUntil InternetChecker::WaitUntilNoInetConnection(float minDelay, float maxDelay) {
    struct State {
        float delay = 0.0f;
        double returnAt = 0.0;
        bool previous = false;
    };
    // Shared, so copies of the predicate work on the same state.
    auto state = std::make_shared<State>();
    // Equal or reversed bounds give exactly minDelay.
    state->delay = maxDelay > minDelay ? Framework::Utils::RandomHelper::Range(minDelay, maxDelay) : minDelay;
    state->returnAt = Engine::Time::RealTimeSinceStartAsDouble() + static_cast<double>(state->delay);
    state->previous = HasInternetConnection();
    return Engine::WaitUntil{[state] {
        const bool connected = HasInternetConnection();
        const double now = Engine::Time::RealTimeSinceStartAsDouble();
        if (connected != state->previous) {
            state->previous = connected;
            // With a delay of 5 s, a reconnection seen at 20 s moves the end to 25 s.
            if (connected) state->returnAt = now + static_cast<double>(state->delay);
        }
        return connected && now >= state->returnAt;
    }};
}

}  // namespace ZentiqSDK
