/*
 * Checks which observers a post reaches, in what order, and what happens when observers change the
 * list while it is being delivered. Posts run their handlers before returning, so each test
 * collects tags in a vector and compares the whole sequence. Owners and senders are told apart by
 * address alone, which is why plain integers serve as both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"

using ns::Notification;
using ns::NotificationCenter;

namespace {

TEST(NotificationCenterTest, ObserversRunInRegistrationOrderAndFilterBySender) {
    NotificationCenter center;
    int player = 0, otherPlayer = 0;
    int ownerA = 0, ownerB = 0;
    std::vector<std::string> calls;
    // Builds a handler that keeps its own copy of the tag but shares the calls vector. A post
    // without user info has no count, which is written as (null).
    const auto record = [&](std::string tag) {
        return [&calls, tag](const Notification& n) {
            calls.push_back(tag + ":" + n.userInfo["count"].description());
        };
    };
    center.addObserver(&ownerA, "Tieba_NewMessage", nullptr, record("any1"));
    center.addObserver(&ownerB, "Tieba_NewMessage", &player, record("player"));
    center.addObserver(&ownerB, "MemberInfoUpdate", nullptr, record("other-name"));
    center.addObserver(&ownerA, "Tieba_NewMessage", nullptr, record("any2"));

    center.post("Tieba_NewMessage", &player, ns::Dictionary{{"count", "3"}});
    EXPECT_EQ(calls, (std::vector<std::string>{"any1:3", "player:3", "any2:3"}));

    calls.clear();
    center.post("Tieba_NewMessage", &otherPlayer, ns::Dictionary{{"count", "0"}});
    // A post without a sender reaches the observers registered for any sender, but not the one
    // bound to player.
    center.post("Tieba_NewMessage");
    EXPECT_EQ(calls, (std::vector<std::string>{"any1:0", "any2:0", "any1:(null)", "any2:(null)"}));

    calls.clear();
    center.removeObserver(&ownerB, "Tieba_NewMessage");  // owner B keeps its other name
    center.post("Tieba_NewMessage", &player);
    center.post("MemberInfoUpdate", &player);
    EXPECT_EQ(calls, (std::vector<std::string>{"any1:(null)", "any2:(null)", "other-name:(null)"}));

    calls.clear();
    center.removeObserver(&ownerA);
    center.removeObserver(&ownerB);
    center.post("Tieba_NewMessage", &player);
    center.post("MemberInfoUpdate");
    EXPECT_TRUE(calls.empty());
}

TEST(NotificationCenterTest, ChangesDuringAPostTakeEffectAtOnce) {
    NotificationCenter center;
    int owner1 = 0, owner2 = 0;
    std::vector<std::string> calls;
    // Declared ahead of the first observer, whose handler captures it by reference. It gets its
    // value below, before the post that uses it.
    NotificationCenter::Token second;

    center.addObserver(&owner1, "didEnterBackground", nullptr, [&](const Notification&) {
        calls.push_back("first");
        center.removeObserver(second);   // by token
        center.removeObserver(&owner2);  // by owner
        // Registered behind the self-removing observer, which takes it out again before its turn
        // comes.
        center.addObserver(&owner1, "didEnterBackground", nullptr,
                           [&](const Notification&) { calls.push_back("late"); });
        // Delivered in full before this handler goes on, so "nested" is recorded right after
        // "first".
        center.post("willEnterForeground");  // observers may post again
    });
    second = center.addObserver(&owner1, "didEnterBackground", nullptr,
                                [&](const Notification&) { calls.push_back("second"); });
    center.addObserver(&owner2, "didEnterBackground", nullptr,
                       [&](const Notification&) { calls.push_back("third"); });
    center.addObserver(&owner1, "willEnterForeground", nullptr,
                       [&](const Notification&) { calls.push_back("nested"); });
    center.addObserver(&owner1, "didEnterBackground", nullptr, [&](const Notification& n) {
        calls.push_back("self-removing");
        // Removes all of owner1's observers for this name, including the one now running, "first"
        // and "late". The observer for willEnterForeground stays, so it alone answers the second
        // round of posts.
        center.removeObserver(&owner1, n.name);
    });

    center.post("didEnterBackground");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "nested", "self-removing"}));

    calls.clear();
    center.post("didEnterBackground");
    center.post("willEnterForeground");
    EXPECT_EQ(calls, (std::vector<std::string>{"nested"}))
        << "every didEnterBackground observer of owner1 is gone";
}

}  // namespace
