/*
 * Checks how the state of the network is worked out and announced. Flags are computed from plain
 * lists of interfaces, so the table does not depend on the machine, and an override can stand in
 * for the real flags. Network activity is counted by scopes, and an observer hears of changes in
 * visibility.
 */
#include "Platform/Net/Reachability.h"

#include <vector>

#include <gtest/gtest.h>

#include "Platform/Net/NetworkActivity.h"

namespace {

// Loopback alone never makes the network reachable, and interfaces that are down are ignored.
// Wi-Fi is reported when wlan0 or wlp2s0 is up, even beside a wired one.
TEST(Reachability, FlagsFollowTheInterfacesThatAreUp) {
    using I = net::NetworkInterface;
    struct Case {
        std::vector<I> interfaces;
        bool reachable;
        bool wifi;
    } cases[] = {
        {{}, false, false},
        {{{"lo", true, true}}, false, false},
        {{{"lo", true, true}, {"eth0", false, false}}, false, false},
        {{{"lo", true, true}, {"eth0", true, false}}, true, false},
        {{{"wlan0", true, false}}, true, true},
        {{{"wlp2s0", false, false}, {"enp3s0", true, false}}, true, false},
        {{{"enp3s0", true, false}, {"wlp2s0", true, false}}, true, true},
    };
    for (const auto& c : cases) {
        auto flags = net::Reachability::flagsFor(c.interfaces);
        EXPECT_EQ(flags.reachable, c.reachable);
        EXPECT_EQ(flags.wifi, c.wifi);
        EXPECT_FALSE(flags.connectionRequired);
        EXPECT_FALSE(flags.transientConnection);
    }
}

TEST(Reachability, AnOverrideReplacesTheMachineUntilCleared) {
    auto machine = net::Reachability::currentFlags();
    ASSERT_TRUE(machine);  // this machine's interfaces can be read

    net::ReachabilityFlags set{true, true, false, true};
    net::Reachability::setOverride(set);
    EXPECT_EQ(net::Reachability::currentFlags(), set);
    // Default flags are still an override; only nullopt goes back to the machine's own.
    net::Reachability::setOverride(net::ReachabilityFlags{});
    EXPECT_EQ(net::Reachability::currentFlags(), net::ReachabilityFlags{});
    net::Reachability::setOverride(std::nullopt);
    EXPECT_EQ(net::Reachability::currentFlags(), machine);
}

TEST(NetworkActivity, IsVisibleWhileAnyRequestRuns) {
    std::vector<bool> changes;
    net::NetworkActivity::setObserver([&](bool visible) { changes.push_back(visible); });
    {
        net::NetworkActivity::Scope first;
        EXPECT_TRUE(net::NetworkActivity::isVisible());
        { net::NetworkActivity::Scope second; }
        EXPECT_TRUE(net::NetworkActivity::isVisible());
    }
    EXPECT_FALSE(net::NetworkActivity::isVisible());
    // The observer refers to a local vector, so it must be removed before the test returns.
    net::NetworkActivity::setObserver(nullptr);
    // The second scope opens and closes inside the first and so causes no change: one true, one
    // false.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
