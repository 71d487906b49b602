#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/Value.h"

namespace {

constexpr uint32_t kTransientConnection = 1;
constexpr uint32_t kReachable = 2;
constexpr uint32_t kConnectionRequired = 4;

// Reachable when the name resolves (the system's reachability by host name).
std::optional<uint32_t> resolveFlags(const std::string& host) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return 0u;
    freeaddrinfo(found);
    return kReachable;
}

PublicMethod::ReachabilityFlagsSource& flagsSource() {
    static PublicMethod::ReachabilityFlagsSource source = resolveFlags;
    return source;
}

bool present(const std::optional<std::string_view>& text) {
    return text && !text->empty();
}

}  // namespace

std::optional<std::string> PublicMethod::inputCheckFailure(const std::optional<std::string_view>& text,
                                                           int checkType) {
    switch (checkType) {
        case CheckPhone:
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
            return std::string();
    }
}

bool PublicMethod::checkInputText(const std::optional<std::string_view>& text, int checkType) {
    return !inputCheckFailure(text, checkType).has_value();
}

void PublicMethod::setReachabilityFlagsSource(ReachabilityFlagsSource source) {
    flagsSource() = source ? std::move(source) : ReachabilityFlagsSource(resolveFlags);
}

bool PublicMethod::isNetworkEnabled() {
    std::optional<uint32_t> flags = flagsSource()(kProbeHost);
    if (!flags) return false;
    return ((*flags & kReachable) && !(*flags & kConnectionRequired)) || (*flags & kTransientConnection);
}
