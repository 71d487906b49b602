#pragma once

// The shop's screens in the screen directory (screens::shop in Screens.h), installed at start-up.
class ShopScreens {
public:
    static void install();
};
