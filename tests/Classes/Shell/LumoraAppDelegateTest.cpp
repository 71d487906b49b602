/*
 * Checks two pieces of state logic in the application delegate: the stack of tab bar ids and the
 * orientation mask that follows AppState's canRotate. Each test calls resetShared first, because
 * the delegate is shared and would keep the ids pushed before.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"

namespace {

TEST(LumoraAppDelegateTest, TabBarStack) {
    LumoraAppDelegate::resetShared();
    auto& d = LumoraAppDelegate::shared();
    // An empty stack answers "0", not an empty string.
    EXPECT_EQ(d.tabbarLastObject(), "0");
    d.tabbarPush(nullptr);
    EXPECT_EQ(d.tabbarObjectsNum(), 0u) << "an absent id is ignored";
    d.tabbarPush("a");
    d.tabbarPopToRoot();
    EXPECT_EQ(d.tabbarObjectsNum(), 1u) << "one entry: nothing changes";
    d.tabbarPush("b");
    d.tabbarPush("c");
    EXPECT_EQ(d.tabbarLastObject(), "c");
    // With a, b and c on the stack, only the bottom entry a is left.
    d.tabbarPopToRoot();
    EXPECT_EQ(d.tabbarArray(), std::vector<std::string>{"a"});
    d.tabbarPop();
    d.tabbarPop();
    EXPECT_EQ(d.tabbarObjectsNum(), 0u);
}

TEST(LumoraAppDelegateTest, OrientationFollowsCanRotateWhenAsked) {
    LumoraAppDelegate::resetShared();
    auto& d = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    EXPECT_EQ(d.supportedInterfaceOrientations(), 2u);
    state.canRotate = true;
    // 30 is 2 + 4 + 8 + 16, so the mask keeps the bit it had before and gains three more.
    EXPECT_EQ(d.supportedInterfaceOrientations(), 30u);
}

}  // namespace
