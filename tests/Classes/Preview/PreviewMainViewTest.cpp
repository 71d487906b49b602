#include "Classes/Preview/PreviewMainView.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLoadingView.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyList.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

class PreviewMainViewTest : public PreviewTestBase {
protected:
    std::shared_ptr<PreviewMainView> showList(const std::string& userId) {
        auto list = std::make_shared<PreviewMainView>();
        list->setUserId(userId);
        nav->pushViewController(list, false);
        settle();
        return list;
    }
    void settle() {
        ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
        loop().drain();
    }
    static std::vector<std::string> ids(const PreviewMainView& list) {
        std::vector<std::string> out;
        for (const auto& app : list.totalArray()) out.push_back(app["id"].description());
        return out;
    }
    std::optional<ns::Value> cache(const PreviewMainView& list) {
        return ns::PropertyList::readFile(ns::Sandbox::documents() / list.cacheFileName());
    }
    void search(PreviewMainView& list, const std::string& text) {
        list.bar()->setText(text);
        list.searchBarSearchButtonClicked(*list.bar());
        settle();
    }
    void cancelSearch(PreviewMainView& list) {
        list.bar()->setText("");
        list.searchBarCancelButtonClicked(*list.bar());
        settle();
    }
};

TEST_F(PreviewMainViewTest, ListsTheUsersAppsSearchesThemAndCachesOnlyTheFullList) {
    auto list = showList("7");
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));
    EXPECT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->heightForRow(0), PreviewMainView::kRowHeight);
    EXPECT_EQ(list->heightForRow(1), PreviewMainView::kLastRowHeight);
    EXPECT_TRUE(list->noAppView()->isHidden());
    EXPECT_TRUE(shows("小小便笺 Notes"));
    EXPECT_TRUE(shows("(ID:100002)"));
    EXPECT_TRUE(shows("暂无浏览记录"));
    const auto full = cache(*list);
    ASSERT_TRUE(full);
    EXPECT_EQ((*full)["item"].count(), 2u);

    bool sentNumbers = false;
    for (const auto& r : server.lastRequests())
        if (r.body.find(R"({"userId":"7","currPage":1,"pageSize":1000,"userName":""})") != std::string::npos)
            sentNumbers = true;
    EXPECT_TRUE(sentNumbers);

    for (const auto& [text, expected] :
         std::vector<std::pair<std::string, std::string>>{{"Notes", "100002"}, {"100001", "100001"}}) {
        search(*list, text);
        EXPECT_EQ(ids(*list), std::vector<std::string>{expected}) << text;
        EXPECT_EQ(cache(*list), full);
    }
    // Cancelling with text left keeps the filtered list; with the text cleared the full list comes back.
    list->searchBarCancelButtonClicked(*list->bar());
    settle();
    EXPECT_EQ(ids(*list), std::vector<std::string>{"100001"});
    cancelSearch(*list);
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));

    // The next list of this user starts from the cache, before the platform answers.
    server.setFault("software.ws", "appList", {platform_server::Fault::Kind::Drop, 0});
    auto again = showList("7");
    EXPECT_EQ(ids(*again), (std::vector<std::string>{"100001", "100002"}));
}

TEST_F(PreviewMainViewTest, ErrorRepliesKeepTheListAndItsCache) {
    auto list = showList("7");
    const auto full = cache(*list);
    using Kind = platform_server::Fault::Kind;
    for (Kind fault : {Kind::Http500, Kind::Garbage, Kind::Drop, Kind::None}) {
        SCOPED_TRACE(static_cast<int>(fault));
        if (fault == Kind::None)
            server.registerMethod("software.ws", "appList",
                                  [](const nlohmann::json&, platform_server::MethodContext&) {
                                      return nlohmann::json{{"retFlag", false}, {"retMsg", "服务器忙"}};
                                  });
        else
            server.setFault("software.ws", "appList", {fault, 0});
        list->refreshData();
        settle();
        EXPECT_EQ(ids(*list), (std::vector<std::string>{"100001", "100002"}));
        EXPECT_EQ(cache(*list), full);
        EXPECT_FALSE(list->dicView()->isAnimating());
        server.clearFaults();
    }
}

TEST_F(PreviewMainViewTest, FirstStartWithoutNetworkShowsTheEmptyList) {
    server.setFault("software.ws", "appList", {platform_server::Fault::Kind::Drop, 0});
    auto list = showList("7");
    EXPECT_TRUE(list->totalArray().empty());
    EXPECT_FALSE(list->noAppView()->isHidden());
}

TEST_F(PreviewMainViewTest, PagesOfAThousandAppsLoadAsTheUserScrolls) {
    server.database().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
        "INSERT INTO built_apps (appId, userId, name, createTime, folder) "
        "SELECT 200000 + i, 8, 'App ' || i, '2026-01-01 00:00:00', 'no-such-folder' FROM n");
    auto list = showList("8");
    EXPECT_EQ(list->totalArray().size(), 1000u);
    EXPECT_EQ(list->totalNum(), 1001);
    EXPECT_FALSE(list->isLoading());

    auto table = list->myTableView();
    const double end = table->contentSize().height - table->bounds().height();
    table->setContentOffset({0, end + 10});
    list->scrollViewDidScroll(*table);
    settle();
    EXPECT_EQ(list->totalArray().size(), 1001u);
    EXPECT_EQ(list->index(), 2);
    EXPECT_TRUE(list->isLoading());
    EXPECT_EQ(list->totalArray().back()["id"].description(), "201001");

    // The list is complete: scrolling on asks for nothing more.
    server.clearRequests();
    list->scrollViewDidScroll(*table);
    settle();
    EXPECT_EQ(server.lastRequests().size(), 0u);
}

TEST_F(PreviewMainViewTest, AReplyToAnEarlierSearchIsDropped) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    int fullLists = 0;
    server.registerMethod(
        "software.ws", "appList", [&](const nlohmann::json& request, platform_server::MethodContext&) {
            auto app = [](const std::string& id) {
                return nlohmann::json{{"id", id},          {"name", id},
                                      {"iconUrl", ""},     {"isVip", false},
                                      {"isHandle", false}, {"updateTime", "2026-01-01 00:00:00"}};
            };
            std::unique_lock lock(m);
            if (request["userName"] == "slow") {
                cv.wait(lock, [&] { return release; });
                return nlohmann::json{{"retFlag", true}, {"count", 1}, {"item", {app("slow")}}};
            }
            const std::string n = std::to_string(++fullLists);
            return nlohmann::json{{"retFlag", true}, {"count", 2}, {"item", {app("a" + n), app("b" + n)}}};
        });
    auto list = showList("7");
    ASSERT_EQ(ids(*list), (std::vector<std::string>{"a1", "b1"}));

    // A search that the platform answers late, then a cancel that reloads the full list at once.
    list->bar()->setText("slow");
    list->searchBarSearchButtonClicked(*list->bar());
    list->bar()->setText("");
    list->searchBarCancelButtonClicked(*list->bar());
    ASSERT_TRUE(runUntil([&] { return ids(*list) == std::vector<std::string>{"a2", "b2"}; }));
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    settle();
    EXPECT_EQ(ids(*list), (std::vector<std::string>{"a2", "b2"}));
}

TEST_F(PreviewMainViewTest, RowTimeAndNewVersionMark) {
    struct Case {
        const char* stored;  // nullptr: never opened
        const char* text;
        bool isNew;
    };
    const Case cases[] = {
        {nullptr, "暂无浏览记录", true},
        {"2026-12-01 12:00:00", "2026/12/01 12:00", false},
        {"2026-11-30 08:05:00", "2026/11/30 08:05", true},
        {"yesterday", "", false},
    };
    const ns::Value app(ns::Dictionary{{"id", "100001"}, {"updateTime", "2026-12-01 12:00:00"}});
    for (const auto& c : cases) {
        if (c.stored)
            defaults().setObject(c.stored, PreviewKeys::updateTimeKey("100001"));
        else
            defaults().removeObjectForKey(PreviewKeys::updateTimeKey("100001"));
        const auto time = PreviewMainView::rowTime(app);
        EXPECT_EQ(time.text, c.text);
        EXPECT_EQ(time.isNew, c.isNew) << time.text;
    }
}

TEST_F(PreviewMainViewTest, OpeningARowMakesTheAppCurrentOnlyForAPlainId) {
    auto list = showList("7");
    auto open = std::dynamic_pointer_cast<CustomButton>(list->rows()[1]->viewWithTag(1));
    ASSERT_TRUE(open);
    ASSERT_TRUE(ui::EventInjector(window).tapView(open));
    loop().drain();
    const auto& app = LumoraAppDelegate::shared();
    EXPECT_EQ(app.myCilentFlag, "100002");
    EXPECT_EQ(app.clientResourcesDir, (ns::Sandbox::documents() / "100002").string());
    EXPECT_TRUE(ns::FileManager::fileExists(ns::Sandbox::documents() / "100002"));
    EXPECT_EQ(defaults().stringForKey("init_flag__100002"), "YES");
    auto loader = std::dynamic_pointer_cast<PreviewLoadingView>(nav->topViewController());
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->appDict()["name"].description(), "小小便笺 Notes");
    nav->popViewController(false);
    settle();
    advance(1);

    for (const char* id : {"..", "../x", "a/b", ""}) {
        auto button = CustomButton::buttonWithType();
        button->setObject(ns::Value(ns::Dictionary{{"id", id}, {"name", "bad"}}));
        list->viewBtn(*button);
        EXPECT_EQ(LumoraAppDelegate::shared().myCilentFlag, "100002") << id;
        EXPECT_EQ(nav->topViewController(), list);
        EXPECT_FALSE(defaults().stringForKey(std::string("init_flag__") + id));
    }
    EXPECT_EQ(*ns::FileManager::contentsOfDirectory(ns::Sandbox::documents()),
              (std::vector<std::string>{"100002", list->cacheFileName()}));
    settle();
}

}  // namespace
