/*
 * Registers a factory for each shop screen under its key, so that other modules can open the
 * screens through ScreenDirectory without including their headers, and each opening builds a new
 * screen.
 */
#include "Classes/Shop/ShopScreens.h"

#include <memory>

#include "Classes/ShareFunction/Screens.h"
#include "Classes/Shop/AddressListView.h"
#include "Classes/Shop/AddressListViewController.h"
#include "Classes/Shop/OrderListView.h"
#include "Classes/Shop/ShopCartListView.h"

void ShopScreens::install() {
    ScreenDirectory::install(screens::shop::cart, [](std::shared_ptr<ui::ViewController> returnTo) {
        auto cart = std::make_shared<ShopCartListView>();
        // The cart keeps this pointer weakly and pops back to it after an order.
        cart->setPreViewController(returnTo);
        return cart;
    });
    ScreenDirectory::install(screens::shop::orders, [] { return std::make_shared<OrderListView>(); });
    ScreenDirectory::install(screens::shop::addresses, [] { return std::make_shared<AddressListView>(); });
    ScreenDirectory::install(screens::shop::addressManager,
                             [] { return std::make_shared<AddressListViewController>(); });
    ScreenDirectory::install(screens::shop::pickAddress, [](std::function<void(const ns::Value&)> onPick) {
        auto list = AddressListViewController::initWIthIsSelect(true);
        // Set before the list is returned, so the callback is in place when the list is shown.
        list->setOnPick(std::move(onPick));
        return list;
    });
}
