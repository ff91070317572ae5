#pragma once
// Network reachability as the game asks for it each frame. A stand-in: this
// machine has no carrier network, and the game must never ping to find out,
// so the value is set (tests, --reachability) and defaults to the local network.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class NetworkReachability : std::uint8_t {
    NotReachable = 0,
    ViaCarrier = 1,
    ViaLocalNetwork = 2,
};

const char* NetworkReachabilityName(NetworkReachability value);
// "none", "carrier", "lan" (also the enum names and 0, 1, 2).
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view text);

class Reachability {
public:
    static NetworkReachability Current();
    static void Set(NetworkReachability value);
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
    // Back to ViaLocalNetwork (tests).
    static void Reset();
};

}  // namespace Engine
