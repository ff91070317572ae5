#pragma once
// Whether the device has a network connection (the engine's reachability),
// and a wait for a connection that has stayed up for a while.
#include "engine/platform/Reachability.h"
#include "engine/time/Routine.h"

namespace ZentiqSDK {

class InternetChecker {
public:
    static bool HasInternetConnection() { return Engine::Reachability::IsReachable(); }
    // Despite its name, ends once the device is connected and has stayed
    // connected for a random delay in [minDelay, maxDelay) of real time; a
    // drop does not end it, and each reconnection restarts the delay.
    static Engine::WaitUntil WaitUntilNoInetConnection(float minDelay, float maxDelay);
};

}  // namespace ZentiqSDK
