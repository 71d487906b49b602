#pragma once

// The member centre's screens in the screen directory (screens::member in Screens.h), installed at
// start-up.
class MemberScreens {
public:
    static void install();
};
