#pragma once

#include <memory>
#include <string>

#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/News/NewsScreens.h"
#include "tests/support/ServiceScreenTest.h"

// The news screens of the sample built app 100001 against the local platform server with its
// seeded news, the news screens installed.
class NewsTestBase : public testing_support::ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        NewsScreens::install();
    }

    // The member 31 (茶友小林) of the seed, signed in.
    void signIn(const std::string& id = "31", const std::string& name = "茶友小林") {
        ns::UserDefaults::standardUserDefaults().setObject(
            ns::Value(ns::Dictionary{{"userId", id}, {"nickName", name}, {"phoneState", "2"}}),
            "userInfoDefaults");
        AppState::shared().userId = id;
        AppState::shared().userName = name;
    }

    // A list record as a page item of that module type gives it.
    static std::shared_ptr<DynamicInfoListInfo> listInfo(int moduleType, const std::string& interfaces,
                                                         ns::Dictionary extra = {}) {
        ns::Dictionary item{{"sys_x", "0"},
                            {"sys_y", "0"},
                            {"sys_w", "320"},
                            {"sys_h", "500"},
                            {"sys_moduleType", std::to_string(moduleType)},
                            {"interfaces", interfaces},
                            {"style_rowLineHeight", "1"},
                            {"style_rowLineBgType", "1"},
                            {"style_rowLineColor", "E0D8C8"}};
        for (const auto& [key, value] : extra) item.set(key, value);
        return DynamicInfoListInfoJson().parserJson(ns::Value(item));
    }

    // Adds a column of n items with pictures of 640 x 480 to the seed; its id.
    std::string addColumn(int id, int n) {
        server.database().run("INSERT INTO news_columns (id, appId, name) VALUES (?, 100001, 'test')", {id});
        server.database().run(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO news (id, columnId, title, note, picture, picWidth, picHeight, badge, createTime) "
            "SELECT ? * 10000 + i, ?, 'item ' || i, 'note ' || i, 'news/n1.png', 640, 480, i % 4, "
            "'2026-12-01 10:00:00' FROM n",
            {n, id, id});
        return std::to_string(id);
    }

    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
        return screen;
    }
    std::shared_ptr<ui::ViewController> top() { return nav->topViewController(); }
};
