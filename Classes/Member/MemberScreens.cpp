/*
 * Registers the factories through which other code can open the member screens by key, without
 * including their classes. Most factories take no argument, but the nickname screen needs a reply
 * value and the link screen an address, so whoever opens those has to supply it. The directory is
 * handed functions rather than finished screens, and each run of a factory makes a new one.
 */
#include "Classes/Member/MemberScreens.h"

#include <memory>

#include "Classes/Member/ChangeNickNameView.h"
#include "Classes/Member/MemberInfoView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/MemberMyCollectView.h"
#include "Classes/Member/MemberMyProductView.h"
#include "Classes/Member/MemberSettingView.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/Member/SystemInfoDetailView.h"
#include "Classes/Member/SystemInfoView.h"
#include "Classes/ShareFunction/Screens.h"

void MemberScreens::install() {
    ScreenDirectory::install(screens::member::info, [] { return std::make_shared<MemberInfoView>(); });
    ScreenDirectory::install(screens::member::login, [] { return std::make_shared<MemberLoginView>(); });
    ScreenDirectory::install(screens::member::smsLogin,
                             [] { return std::make_shared<SMSLoginViewController>(); });
    // The reply goes straight to the constructor, so this screen cannot be opened without one.
    ScreenDirectory::install(screens::member::changeNickName, [](const ns::Value& reply) {
        return std::make_shared<ChangeNickNameView>(reply);
    });
    ScreenDirectory::install(screens::member::shoppingHub,
                             [] { return std::make_shared<MemberMyProductView>(); });
    ScreenDirectory::install(screens::member::collections,
                             [] { return std::make_shared<MemberMyCollectView>(); });
    ScreenDirectory::install(screens::member::settings, [] { return std::make_shared<MemberSettingView>(); });
    ScreenDirectory::install(screens::member::notices, [] { return std::make_shared<SystemInfoView>(); });
    // A link touched in news or product content opens the plain web page screen as a link.
    auto linkDetail = [](const std::string& url) {
        auto screen = std::make_shared<SystemInfoDetailView>(url);
        screen->setIsPushDetail(true);
        return screen;
    };
    ScreenDirectory::install(screens::member::linkDetail, linkDetail);
    ScreenDirectory::install(screens::web::page, linkDetail);
}
