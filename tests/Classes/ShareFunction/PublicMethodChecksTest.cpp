/*
 * Tables for two decisions of PublicMethod: whether an input text is acceptable for its type, and
 * whether the network counts as usable. The network answer is tested first with raw flags from a
 * replaced source, then through the machine's reachability with an override. Both replacements
 * outlive a test, so each test removes its own.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Net/Reachability.h"

namespace {

TEST(PublicMethodChecksTest, InputCheckTable) {
    struct Case {
        std::optional<std::string_view> text;
        int type;
        const char* failure;  // nullptr: passes
    };
    // Type 0 needs exactly eleven ASCII digits; types 1 to 3 only need some text. An absent text
    // fails like an empty one. An unknown type fails too, but with an empty message, so a failure
    // must be recognised by has_value() and not by its text.
    const Case cases[] = {
        {"13800138000", 0, nullptr},
        {"1380013800", 0, "手机号码不正确!"},
        {"138001380001", 0, "手机号码不正确!"},
        {"abcdefghijk", 0, "手机号码不正确!"},  // eleven characters, but not digits
        {"1380013800a", 0, "手机号码不正确!"},
        {"138 0013800", 0, "手机号码不正确!"},
        {"１３８００１３８０００", 0, "手机号码不正确!"},  // full-width digits
        {std::nullopt, 0, "手机号码不正确!"},
        {"", 0, "手机号码不正确!"},
        {"x", 1, nullptr},
        {"", 1, "密码不能为空!"},
        {std::nullopt, 1, "密码不能为空!"},
        {"1234", 2, nullptr},
        {"", 2, "验证码不能为空!"},
        {std::nullopt, 2, "验证码不能为空!"},
        {"小明", 3, nullptr},
        {"", 3, "昵称不能为空!"},
        {std::nullopt, 3, "昵称不能为空!"},
        {"anything", 4, ""},
        {std::nullopt, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.value_or("<absent>")) + " / " + std::to_string(c.type));
        auto failure = PublicMethod::inputCheckFailure(c.text, c.type);
        EXPECT_EQ(failure.has_value(), c.failure != nullptr);
        if (failure && c.failure) {
            EXPECT_EQ(*failure, c.failure);
        }
        EXPECT_EQ(PublicMethod::checkInputText(c.text, c.type), c.failure == nullptr);
    }
}

TEST(PublicMethodChecksTest, NetworkFlagRule) {
    // The table amounts to this: on when bit 1 is set, or when bit 2 is set without bit 4. So 2 |
    // 4 is off but 1 | 4 is on. Flags that cannot be read count as off.
    const std::pair<std::optional<uint32_t>, bool> cases[] = {
        {std::nullopt, false}, {0u, false},     {2u, true},      {2u | 4u, false}, {1u, true},
        {4u, false},           {1u | 4u, true}, {2u | 8u, true},
    };
    std::string asked;
    for (auto [flags, enabled] : cases) {
        // The copy `flags = flags` is needed because C++17 does not let a lambda capture a
        // structured binding directly.
        PublicMethod::setReachabilityFlagsSource([&, flags = flags](const std::string& host) {
            asked = host;
            return flags;
        });
        EXPECT_EQ(PublicMethod::isNetworkEnabled(), enabled)
            << (flags ? std::to_string(*flags) : "unreadable");
        EXPECT_EQ(asked, PublicMethod::kProbeHost);
    }
    // The source refers to the local `asked`, so it must not stay installed after the test.
    PublicMethod::setReachabilityFlagsSource(nullptr);
}

TEST(PublicMethodChecksTest, NetworkCheckReadsTheMachinesReachability) {
    net::Reachability::setOverride(net::ReachabilityFlags{true, true, false, false});
    EXPECT_FALSE(PublicMethod::isNetworkEnabled()) << "a connection is still required";
    net::Reachability::setOverride(net::ReachabilityFlags{false, false, true, false});
    EXPECT_TRUE(PublicMethod::isNetworkEnabled());
    net::Reachability::setOverride(net::ReachabilityFlags{});
    EXPECT_FALSE(PublicMethod::isNetworkEnabled());
    // Hands the answer back to the real machine for later tests.
    net::Reachability::setOverride(std::nullopt);
}

}  // namespace
