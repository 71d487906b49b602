#include <algorithm>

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
    return (flags->transientConnection ? kTransientConnection : 0u) | (flags->reachable ? kReachable : 0u) |
           (flags->connectionRequired ? kConnectionRequired : 0u);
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
    std::optional<std::string> failure = inputCheckFailure(text, checkType);
    if (!failure) return true;
    auto show = [message = *failure] {
        auto toast = iToast::makeToast(message);
        toast->setToastPosition(iToast::Center);
        toast->setToastDuration(1000);
        toast->show();
    };
    if (ns::RunLoop::main().isMainThread()) {
        show();
    } else {
        ns::RunLoop::main().post(show);
    }
    return false;
}

void PublicMethod::setReachabilityFlagsSource(ReachabilityFlagsSource source) {
    flagsSource() = source ? std::move(source) : ReachabilityFlagsSource(resolveFlags);
}

bool PublicMethod::isNetworkEnabled() {
    std::optional<uint32_t> flags = flagsSource()(kProbeHost);
    if (flags &&
        (((*flags & kReachable) && !(*flags & kConnectionRequired)) || (*flags & kTransientConnection)))
        return true;
    popToastView(1, "网络不可用", 1500);
    return false;
}
