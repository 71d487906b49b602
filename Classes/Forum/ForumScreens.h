#pragma once

// The forum's screens in the screen directory (screens::forum in Screens.h), installed at start-up.
class ForumScreens {
public:
    static void install();
};
