#include "Classes/Member/MemberScreens.h"

#include <memory>

#include "Classes/Member/MemberInfoView.h"
#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/ShareFunction/Screens.h"

void MemberScreens::install() {
    ScreenDirectory::install(screens::member::info, [] { return std::make_shared<MemberInfoView>(); });
    ScreenDirectory::install(screens::member::login, [] { return std::make_shared<MemberLoginView>(); });
    ScreenDirectory::install(screens::member::smsLogin,
                             [] { return std::make_shared<SMSLoginViewController>(); });
}
