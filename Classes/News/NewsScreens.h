#pragma once

// The news screens in the screen directory (screens::news in Screens.h), installed at start-up.
class NewsScreens {
public:
    static void install();
};
