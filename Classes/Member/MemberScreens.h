#pragma once

// The member centre's screens that the shared services open. The shared services build below the
// member centre, so the start of the application installs the sign-in screens here.
class MemberScreens {
public:
    // Makes MemberLoginView and SMSLoginViewController the screens of the login check.
    static void installSignInScreens();
};
