/*
 * Validates typed texts and tests whether the network is usable, showing a toast when a check
 * fails. inputCheckFailure holds the rules and has no side effects, while checkInputText adds the
 * toast. The network test reads its flags through a replaceable source, which starts as the
 * platform's own reachability.
 */
#include <algorithm>
#include <regex>

#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/Reachability.h"

namespace {

constexpr uint32_t kTransientConnection = 1;
constexpr uint32_t kReachable = 2;
constexpr uint32_t kConnectionRequired = 4;

// The machine's reachability in the platform's flag bits. The stand-in reads the interfaces and
// resolves no name, so the probe host only names what is asked.
std::optional<uint32_t> resolveFlags(const std::string&) {
    std::optional<net::ReachabilityFlags> flags = net::Reachability::currentFlags();
    if (!flags) return std::nullopt;
    // Reachable with a connection still required gives 2 | 4 = 6.
    return (flags->transientConnection ? kTransientConnection : 0u) | (flags->reachable ? kReachable : 0u) |
           (flags->connectionRequired ? kConnectionRequired : 0u);
}

PublicMethod::ReachabilityFlagsSource& flagsSource() {
    // Created on first use and returned by reference, so the setter replaces the very object that
    // isNetworkEnabled calls.
    static PublicMethod::ReachabilityFlagsSource source = resolveFlags;
    return source;
}

bool present(const std::optional<std::string_view>& text) {
    return text && !text->empty();
}

}  // namespace

bool PublicMethod::validateTelephone(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // With digits alone left, the byte count is also the number of characters.
    const size_t length = text.size();
    // The lengths include the leading digit: 10 or 11 in all after a "1", 10 to 20 in all after a
    // "0".
    if (text.front() == '1') return length == 10 || length == 11;
    return text.front() == '0' && length >= 10 && length <= 20;
}

bool PublicMethod::validateEmail(std::string_view text) {
    static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}");
    // regex_match has to cover the whole text, so spaces around an address make it fail.
    return std::regex_match(text.begin(), text.end(), pattern);
}

std::optional<std::string> PublicMethod::inputCheckFailure(const std::optional<std::string_view>& text,
                                                           int checkType) {
    switch (checkType) {
        case CheckPhone:
            // An absent text fails like a wrong one. The digit test rejects non-ASCII characters,
            // whose bytes are not digits.
            if (text && ns::utf16Length(*text) == 11 &&
                std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) {
                return std::nullopt;
            }
            return "手机号码不正确!";
        case CheckPassword:
            return present(text) ? std::nullopt : std::optional<std::string>("密码不能为空!");
        case CheckVerificationCode:
            return present(text) ? std::nullopt : std::optional<std::string>("验证码不能为空!");
        case CheckNickname:
            return present(text) ? std::nullopt : std::optional<std::string>("昵称不能为空!");
        default:
            // An empty message is still a failure, unlike nullopt, so checkInputText returns false
            // for an unknown type.
            return std::string();
    }
}

bool PublicMethod::checkInputText(const std::optional<std::string_view>& text, int checkType) {
    std::optional<std::string> failure = inputCheckFailure(text, checkType);
    if (!failure) return true;
    iToast::showText(*failure, iToast::Center, 1000);
    return false;
}

void PublicMethod::setReachabilityFlagsSource(ReachabilityFlagsSource source) {
    // An empty source restores the platform one, so the stored function can always be called.
    flagsSource() = source ? std::move(source) : ReachabilityFlagsSource(resolveFlags);
}

bool PublicMethod::isNetworkEnabled() {
    std::optional<uint32_t> flags = flagsSource()(kProbeHost);
    // Flags 2 pass and 6 fail, but 7 passes because the transient bit is enough by itself.
    // Unreadable flags count as no network.
    if (flags &&
        (((*flags & kReachable) && !(*flags & kConnectionRequired)) || (*flags & kTransientConnection)))
        return true;
    // A result other than 0 selects the failure icon.
    popToastView(1, "网络不可用", 1500);
    return false;
}
