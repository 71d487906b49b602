#pragma once

// The product screens in the screen directory (screens::products in Screens.h), installed at
// start-up.
class ProductsScreens {
public:
    static void install();
};
