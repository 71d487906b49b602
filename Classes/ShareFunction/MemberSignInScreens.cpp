/*
 * Holds the two installed makers in one function-local static, built on first use, so install
 * works however early it runs. A second install replaces both.
 */
#include "Classes/ShareFunction/MemberSignInScreens.h"

#include "Platform/UIKit/ViewController.h"

namespace {

struct Makers {
    MemberSignInScreens::Maker memberLogin;
    MemberSignInScreens::Maker smsLogin;
};

Makers& makers() {
    static Makers m;
    return m;
}

}  // namespace

void MemberSignInScreens::install(Maker memberLogin, Maker smsLogin) {
    makers() = {std::move(memberLogin), std::move(smsLogin)};
}

std::shared_ptr<ui::ViewController> MemberSignInScreens::make(bool sms) {
    const Maker& maker = sms ? makers().smsLogin : makers().memberLogin;
    // Calling an empty std::function would throw, so an unset maker gives nullptr.
    return maker ? maker() : nullptr;
}
