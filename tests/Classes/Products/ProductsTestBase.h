#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/DynamicProductListInfo.h"
#include "Classes/Products/ProductsScreens.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/TableView.h"
#include "tests/support/ServiceScreenTest.h"

// The product screens of the sample built app 100001 against the local platform server and its
// seeded shop: sorts 12 (teas, 60 products), 13 (teaware, 40) and 14 (gifts, 30).
class ProductsTestBase : public testing_support::ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        ProductsScreens::install();
    }

    // Member 31, who has bought, commented, kept favourites and filled his cart in the seed.
    void signIn() {
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{
            {"id", "31"}, {"nickName", "茶友小林"}, {"phone", "13800138000"}, {"phoneState", 2}}));
    }

    static std::shared_ptr<DynamicProductListInfo> listInfo(const std::string& sortId, bool sortBar) {
        auto info = std::make_shared<DynamicProductListInfo>();
        info->interfaces = sortId;
        info->pageSize = "20";
        info->hasMore = "1";
        info->showSearchBar = sortBar ? 1 : 0;
        info->rowLineHeight = 1;
        info->rowBgType = 1;
        info->rowBgColor = "FFFFFF";
        info->rowBgAlpha = 100;
        return info;
    }

    // Scrolls the table until its visible bottom lies the distance past the end of its rows.
    void scrollPastEnd(const std::shared_ptr<ui::TableView>& table, double distance = 5) {
        const double y = table->contentSize().height - table->bounds().height() + distance;
        table->setContentOffset({0, 0});
        table->setContentOffset({0, y});
        loop().drain();
    }

    // The value of a request member of every call of a method, oldest first.
    std::vector<std::string> sent(const std::string& method, const std::string& key) {
        std::vector<std::string> values;
        for (const auto& request : requestsOf(method))
            values.push_back(request.contains(key) ? request[key].dump() : "absent");
        return values;
    }

    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
        return screen;
    }
};
