#pragma once

// The preview client's screens in the screen directory (screens::preview in Screens.h): the
// sign-in screen that the application starts on. Installed before the application launches.
class PreviewScreens {
public:
    static void install();
};
