#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/TiebaInfoJson.h"
#include "Classes/Forum/ForumScreens.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/UIKit/Alert.h"
#include "Platform/UIKit/TableView.h"
#include "tests/support/ServiceScreenTest.h"

// The forum of the sample built app 100001 (forum 52001) against the local platform server, the
// forum screens installed. Member 31 ("茶友小林") can be signed in with signIn().
class ForumTestBase : public testing_support::ServiceScreenTest {
protected:
    void SetUp() override {
        ServiceScreenTest::SetUp();
        auto& app = AppState::shared();
        app.mcNavBgColor.clear();
        // The app's folder in the sandbox, with the forum's banner and icon of the sample app.
        const auto appDir = ns::Sandbox::documents() / "100001";
        std::filesystem::create_directories(appDir);
        for (const char* picture : {"forum_head.png", "forum_icon.png"})
            std::filesystem::copy_file(testing_support::sourceDir() / "Resources" / "BuiltApp" / picture,
                                       appDir / picture, std::filesystem::copy_options::overwrite_existing);
        ForumScreens::install();
        forumPage = ns::Dictionary{{"sys_moduleType", "3010"},      {"tiebaId", "52001"},
                                   {"style_pic", "forum_head.png"}, {"data_text", "茶友论坛 Tea Friends"},
                                   {"data_pic", "forum_icon.png"},  {"style_navBgColor", "8B5E3C"}};
        info = TiebaInfoJson().parserJson(forumPage);
    }

    void signIn(const std::string& id = "31", const std::string& name = "茶友小林") {
        ASSERT_TRUE(PublicMethod::saveUserLoginInfo(ns::Dictionary{{"id", id}, {"nickName", name}}));
    }

    void push(const std::shared_ptr<ui::ViewController>& screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        settle();
    }
    bool tap(const std::shared_ptr<ui::View>& view) {
        bool done = ui::EventInjector(window).tapView(view);
        loop().drain();
        return done;
    }
    // The last alert shown, if any, and a press of one of its buttons.
    std::shared_ptr<ui::Alert> alert() {
        const auto& alerts = ui::Application::shared().shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    void press(const std::string& title) {
        auto shown = alert();
        ASSERT_TRUE(shown && shown->isVisible());
        ASSERT_TRUE(shown->chooseButton(title));
        loop().drain();
        settle();
    }
    // Shows the table's last row, which asks for the next page when there is one.
    void showLastRow(const std::shared_ptr<ui::TableView>& table) {
        table->setContentOffset({0, 0});  // from the top, so that the last row comes into view again
        table->layoutIfNeeded();
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - table->bounds().height())});
        table->layoutIfNeeded();
        loop().drain();
        settle();
    }
    // The server's data, for checks.
    nlohmann::json query(const std::string& sql, const std::vector<nlohmann::json>& params = {}) {
        return server.database().query(sql, params);
    }

    ns::Value forumPage;
    std::shared_ptr<TiebaInfo> info;
};
