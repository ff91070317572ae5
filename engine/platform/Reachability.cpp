/*
 * Keeps the current reachability in one process-wide atomic, so a value stored on one thread is
 * read whole on another, and converts values to and from text. The three enumerator names survive
 * a round trip through both converters.
 */
#include "engine/platform/Reachability.h"

#include <atomic>

namespace Engine {

namespace {
// Read by the SDK from routines and by tests from helper threads.
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalNetwork};
}  // namespace

const char* NetworkReachabilityName(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ViaCarrier: return "ViaCarrier";
        case NetworkReachability::ViaLocalNetwork: return "ViaLocalNetwork";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer;
    // ParseNetworkReachability rejects this text.
    return "Unknown";
}

std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text) {
    // Matching is exact and case-sensitive: "lan" parses, but "LAN", " lan" and empty text give
    // nullopt.
    if (text == "none" || text == "0" || text == "NotReachable") return NetworkReachability::NotReachable;
    if (text == "carrier" || text == "1" || text == "ViaCarrier") return NetworkReachability::ViaCarrier;
    if (text == "lan" || text == "2" || text == "ViaLocalNetwork") return NetworkReachability::ViaLocalNetwork;
    return std::nullopt;
}

NetworkReachability Reachability::Current() { return g_reachability.load(); }
void Reachability::Set(NetworkReachability value) { g_reachability.store(value); }
void Reachability::Reset() { g_reachability.store(NetworkReachability::ViaLocalNetwork); }

}  // namespace Engine
