/*
 * Answers the network check with an override shared by the whole process or, without one, with
 * flags worked out from the interface list. The system call stays in currentFlags; flagsFor only
 * folds plain records, so it can be fed made-up interfaces.
 */
#include "Platform/Net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <mutex>

namespace net {

namespace {
std::mutex mutex;
std::optional<ReachabilityFlags> overrideFlags;
}  // namespace

ReachabilityFlags Reachability::flagsFor(const std::vector<NetworkInterface>& interfaces) {
    ReachabilityFlags flags;
    for (const auto& i : interfaces) {
        if (!i.up || i.loopback) continue;
        flags.reachable = true;
        if (i.name.rfind("wl", 0) == 0) flags.wifi = true;
    }
    return flags;
}

std::optional<ReachabilityFlags> Reachability::currentFlags() {
    {
        std::lock_guard lock(mutex);
        if (overrideFlags) return overrideFlags;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::vector<NetworkInterface> interfaces;
    // The list has an entry for each address, so one interface may come up several times; flagsFor
    // only switches flags on, so repeats change nothing.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        interfaces.push_back({a->ifa_name, (a->ifa_flags & IFF_UP) != 0, (a->ifa_flags & IFF_LOOPBACK) != 0});
    }
    freeifaddrs(list);
    return flagsFor(interfaces);
}

void Reachability::setOverride(std::optional<ReachabilityFlags> flags) {
    std::lock_guard lock(mutex);
    overrideFlags = flags;
}

}  // namespace net
