#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/Shop/ShopCartListView.h"
#include "Classes/Shop/ShopScreens.h"
#include "Platform/SDK/AlipaySDK.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/Application.h"
#include "tests/support/ServiceScreenTest.h"

// The cart and order screens of the sample built app 100001 against the local platform server, for
// member 31: his cart holds products 4004 and 4020 (teas, sold by a seller that takes online
// payment and cash), his default delivery address is 8101, and he has orders 1101 to 1112.
class ShopTestBase : public testing_support::ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        ShopScreens::install();
        AlipaySDK::defaultService().reset();
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{
            {"id", "31"}, {"nickName", "茶友小林"}, {"phone", "13800138000"}, {"phoneState", 2}}));
        AppState::shared().userId = "31";
    }
    void TearDown() override {
        AlipaySDK::defaultService().reset();
        ServiceScreenTest::TearDown();
    }

    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
        return screen;
    }
    std::shared_ptr<ShopCartListView> openCart() {
        auto cart = std::make_shared<ShopCartListView>();
        cart->setPreViewController(page);
        return push(cart);
    }
    template <class Screen>
    std::shared_ptr<Screen> top() {
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }

    // Runs a statement on the platform's data.
    void sql(const std::string& statement, const std::vector<nlohmann::json>& params = {}) {
        server.database().run(statement, params);
    }
    nlohmann::json query(const std::string& statement, const std::vector<nlohmann::json>& params = {}) {
        return server.database().query(statement, params);
    }
    // Member 31's cart holds exactly these products, with these numbers of pieces and prices (cents).
    struct CartRow {
        long long productId, number, priceCents;
    };
    void fillCart(const std::vector<CartRow>& rows) {
        sql("DELETE FROM shopping_cart WHERE memberId = 31");
        for (const auto& row : rows) {
            sql("UPDATE products SET priceCents = ?, productSum = 500, onSale = 1 WHERE id = ?",
                {row.priceCents, row.productId});
            sql("INSERT INTO shopping_cart (appId, memberId, productId, number) VALUES (100001, 31, ?, ?)",
                {row.productId, row.number});
        }
    }

    // The cell of a row, scrolled into view first.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(const std::shared_ptr<ui::TableView>& table, ui::IndexPath indexPath) {
        const ui::Rect row = table->rectForRowAtIndexPath(indexPath);
        const double most = std::max(0.0, table->contentSize().height - table->bounds().height());
        table->setContentOffset({0, std::min(row.minY(), most)});
        loop().drain();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(indexPath));
    }

    bool tap(const std::string& text) {
        const bool tapped = ui::EventInjector(window).tapText(text);
        loop().drain();
        settle();
        return tapped;
    }
    bool tapView(const std::shared_ptr<ui::View>& view) {
        const bool tapped = ui::EventInjector(window).tapView(view);
        loop().drain();
        settle();
        return tapped;
    }
    std::string alertMessage() {
        auto alert = ui::Application::shared().visibleAlert();
        return alert ? alert->alertMessage() : std::string();
    }
    std::string alertTitle() {
        auto alert = ui::Application::shared().visibleAlert();
        return alert ? alert->alertTitle() : std::string();
    }
    void answerAlert(const std::string& button) {
        ASSERT_TRUE(ui::EventInjector(window).chooseAlertButton(button)) << button;
        loop().drain();
        settle();
    }

    // The payment application ends the payment in progress with that result and returns to the client.
    void finishPayment(int resultStatus) {
        auto url = AlipaySDK::defaultService().resultURL(resultStatus);
        ASSERT_TRUE(url);
        ASSERT_TRUE(AlipaySDK::defaultService().processOrderWithPaymentResult(*url, [](const ns::Value&) {}));
        loop().drain();
        settle();
    }
    long long orderStatus(long long id) {
        return query("SELECT status FROM shop_orders WHERE id = ?", {id})[0]["status"].get<long long>();
    }
};
