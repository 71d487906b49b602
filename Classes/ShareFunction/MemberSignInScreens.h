#pragma once

#include <functional>
#include <memory>

namespace ui {
class ViewController;
}

// The makers of the member sign-in screens that the login check presents. The screens belong to
// the member centre, which builds on these shared services, so it installs them at start-up
// (MemberScreens::installSignInScreens).
class MemberSignInScreens {
public:
    using Maker = std::function<std::shared_ptr<ui::ViewController>()>;

    static void install(Maker memberLogin, Maker smsLogin);
    // A new sign-in screen (the SMS one when sms is set); nullptr when none is installed.
    static std::shared_ptr<ui::ViewController> make(bool sms);
};
