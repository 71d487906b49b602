#include "Classes/Member/MemberScreens.h"

#include <memory>

#include "Classes/Member/MemberLoginView.h"
#include "Classes/Member/SMSLoginViewController.h"
#include "Classes/ShareFunction/MemberSignInScreens.h"

void MemberScreens::installSignInScreens() {
    MemberSignInScreens::install([] { return std::make_shared<MemberLoginView>(); },
                                 [] { return std::make_shared<SMSLoginViewController>(); });
}
