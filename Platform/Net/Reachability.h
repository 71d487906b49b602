#pragma once

#include <optional>
#include <string>
#include <vector>

namespace net {

struct ReachabilityFlags {
    bool reachable = false;
    bool connectionRequired = false;
    bool transientConnection = false;
    bool wifi = false;

    bool operator==(const ReachabilityFlags&) const = default;
};

struct NetworkInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
};

// The machine's network state as the client's network check reads it.
class Reachability {
public:
    // The override when one is set, else the flags read from the machine's interfaces;
    // absent when the interfaces cannot be read.
    static std::optional<ReachabilityFlags> currentFlags();
    // Replaces the machine's state (tests, command line); std::nullopt goes back to the machine.
    static void setOverride(std::optional<ReachabilityFlags> flags);

    // Some non-loopback interface up makes the network reachable; it is Wi-Fi when such an
    // interface's name begins with "wl".
    static ReachabilityFlags flagsFor(const std::vector<NetworkInterface>& interfaces);
};

}  // namespace net
