/*
 * Tests the screen that lists an app's order groups, and the order list that opens from it. The
 * first fixture answers orderGroupList with a reply the test sets and records the requests, which
 * lets tests stage marks, failures and late answers. The handler runs beside the test's own
 * thread, so the data they share is guarded by one mutex. The second fixture leaves the server's
 * methods alone and walks from the app list through paging, filter and search on its own orders.
 */
#include "Classes/Preview/PreviewAPPCMSView.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewAPPCMSCell.h"
#include "Classes/Preview/PreviewGroupCMSView.h"
#include "Classes/Preview/PreviewMainCell.h"
#include "Classes/Preview/PreviewMainView.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Platform/Foundation/Bundle.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// A null count leaves notHandleCount out altogether, so a missing count can be told from 0. For
// example, group(3, "秒杀", nullptr) has just id 3, the name and the remark "r3".
nlohmann::json group(int id, const std::string& name, nlohmann::json notHandled) {
    nlohmann::json g{{"id", id}, {"name", name}, {"remark", "r" + std::to_string(id)}};
    if (!notHandled.is_null()) g["notHandleCount"] = notHandled;
    return g;
}

// The order groups screen of an app over a business.ws orderGroupList that answers `reply` and
// keeps the requests it was sent.
class PreviewAPPCMSViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        // The main bundle is shared by the whole process, so its path is kept here and put back in
        // TearDown; otherwise later tests would look for their resources in the source tree.
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        server.registerMethod("business.ws", "orderGroupList",
                              [this](const nlohmann::json& request, platform_server::MethodContext&) {
                                  // The lock covers both the recording and the copy of reply made
                                  // by the return, so setReply cannot change the reply halfway
                                  // through.
                                  std::lock_guard lock(m);
                                  requests.push_back(request);
                                  return reply;
                              });
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }
    void setReply(nlohmann::json r) {
        std::lock_guard lock(m);
        reply = std::move(r);
    }
    size_t requestCount() {
        std::lock_guard lock(m);
        return requests.size();
    }
    // Lets the toasts shown so far go.
    void clearToasts() { advance(2); }
    // The app is set before the push because loading the screen already sends the request with its
    // id. On return that first load is over, whether it worked or not.
    std::shared_ptr<PreviewAPPCMSView> showGroups(ns::Value app) {
        auto screen = std::make_shared<PreviewAPPCMSView>();
        screen->setAppDict(std::move(app));
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    static ns::Value app() { return ns::Value(ns::Dictionary{{"id", 100001}, {"name", "小小商城"}}); }
    static std::shared_ptr<PreviewAPPCMSCell> cell(const PreviewAPPCMSView& screen, int row) {
        return std::dynamic_pointer_cast<PreviewAPPCMSCell>(
            screen.appListTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    // Pulls the table down past the prompt's threshold and lets go.
    void pull(const PreviewAPPCMSView& screen) {
        // The swipe takes window coordinates, which a null target view stands for. It starts 40
        // below the table's top and moves 150 down; the clock is then advanced and the load that
        // the pull started is waited for.
        const ui::Point from = screen.appListTable()->convertPointToView({280, 40}, nullptr);
        ASSERT_TRUE(ui::EventInjector(window).swipe(from, {from.x, from.y + 150}));
        advance(1);
        settle();
    }

    // Guards requests and reply, and in the test of the late reply also its local release flag and
    // counter.
    std::mutex m;
    std::vector<nlohmann::json> requests;
    // The default answer covers four kinds of count: 2, 0, none at all and a text that is no
    // number. Just the first group is to be marked.
    nlohmann::json reply = {{"retFlag", 1},
                            {"retMsg", "成功"},
                            {"item",
                             {group(1, "默认分组", 2), group(2, "团购", 0), group(3, "秒杀", nullptr),
                              group(4, "预售", "很多")}}};
    std::filesystem::path savedBundle;
};

TEST_F(PreviewAPPCMSViewTest, ListsTheGroupsWithTheirMarksAndOpensAGroupsOrders) {
    auto screen = showGroups(app());
    ASSERT_EQ(requests.size(), 1u);
    // The app id goes as text though the app list gave a number.
    EXPECT_EQ(requests[0], (nlohmann::json{{"appId", "100001"}}));
    EXPECT_TRUE(shows("小小商城"));
    EXPECT_TRUE(shows("订单管理"));
    EXPECT_FALSE(screen->dicView()->isAnimating());
    ASSERT_EQ(screen->groupArray().size(), 4u);
    EXPECT_EQ(screen->appListTable()->rectForRowAtIndexPath(ui::IndexPath::forRow(3, 0)).height(), 40);

    const struct {
        const char* name;
        bool marked;
    } rows[] = {{"默认分组", true}, {"团购", false}, {"秒杀", false}, {"预售", false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto row = cell(*screen, i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->nameLabel()->text(), rows[i].name);
        EXPECT_EQ(row->newMark()->isHidden(), !rows[i].marked);
        // The last row, index 3 of 4, has no line below it.
        EXPECT_EQ(row->separatorLine()->isHidden(), i == 3);
    }

    ASSERT_TRUE(ui::EventInjector(window).tapText("团购"));
    loop().drain();
    auto orders = std::dynamic_pointer_cast<PreviewGroupCMSView>(nav->topViewController());
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->appId(), "100001");
    EXPECT_EQ(orders->groupDict()["id"].intValue(), 2);
    EXPECT_EQ(orders->groupDict()["remark"].description(), "r2");
    // Lets the work of the order screen end before going back.
    settle();

    // Back from the orders, the groups are as they were and nothing is asked again.
    orders->backBtn();
    settle();
    EXPECT_EQ(nav->topViewController(), screen);
    // The count is still the 1 of the first load, so coming back did not start another.
    EXPECT_EQ(requestCount(), 1u);
    EXPECT_EQ(screen->groupArray().size(), 4u);
}

TEST_F(PreviewAPPCMSViewTest, RowsReusedWhileScrollingKeepTheirOwnMarksAndSeparators) {
    nlohmann::json items = nlohmann::json::array();
    // Rows 0, 3, 6 and so on up to 27 are marked. The last row is not, since 29 % 3 is 2.
    for (int i = 0; i < 30; ++i) items.push_back(group(i, "G" + std::to_string(i), i % 3 == 0 ? 1 : 0));
    setReply({{"retFlag", 1}, {"item", items}});
    auto screen = showGroups(app());
    auto table = screen->appListTable();
    // Content height minus table height is the offset that brings the last row to the bottom edge.
    // Cells that served the first rows may be handed to these, so a mark or a hidden line left
    // over from before would show up below.
    table->setContentOffset({0, table->contentSize().height - table->bounds().height()});
    const auto shown = table->indexPathsForVisibleRows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().row, 29);
    for (const auto& path : shown) {
        auto row = cell(*screen, path.row);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->nameLabel()->text(), "G" + std::to_string(path.row));
        EXPECT_EQ(row->newMark()->isHidden(), path.row % 3 != 0) << path.row;
        EXPECT_EQ(row->separatorLine()->isHidden(), path.row == 29) << path.row;
    }
}

TEST_F(PreviewAPPCMSViewTest, FailedLoadsSayWhyAndLeaveThePullDownToTryAgain) {
    // One screen goes through these in turn. The platform's own message is shown as it stands, an
    // empty one gives way to the general text, and a null toast stands for the successful load
    // without groups.
    const struct {
        Kind fault;  // None: the platform answers `answer`
        nlohmann::json answer;
        const char* toast;
    } cases[] = {
        {Kind::Drop, {}, "网络连接失败！"},
        {Kind::None, {{"retFlag", 0}, {"retMsg", "应用不存在"}}, "应用不存在"},
        {Kind::None, {{"retFlag", 0}, {"retMsg", ""}}, "网络连接错误"},
        {Kind::Garbage, {}, "网络连接错误"},
        {Kind::Http500, {}, "网络连接错误"},
        {Kind::None, {{"retFlag", true}, {"item", nlohmann::json::array()}}, nullptr},
    };
    // Copied before the cases overwrite reply, for the later pulls that succeed.
    const auto good = reply;
    setReply(cases[0].answer);
    // The first fault has to be in place before the screen is shown, because showing it makes the
    // first load.
    server.setFault("business.ws", "orderGroupList", {cases[0].fault, 0});
    auto screen = showGroups(app());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast ? c.toast : "(no toast)");
        server.clearFaults();
        if (c.fault != Kind::None) server.setFault("business.ws", "orderGroupList", {c.fault, 0});
        setReply(c.answer);
        // The first case was already loaded by showGroups. The address tells it apart, which works
        // because c refers to the element in the array and is not a copy.
        if (&c != &cases[0]) pull(*screen);
        // The failed cases all come before the successful one, so a missing header shows that a
        // failure does not put it up.
        if (c.toast) {
            EXPECT_TRUE(shows(c.toast));
            EXPECT_FALSE(screen->appListTable()->tableHeaderView());
        } else {
            // Success with no groups: the header over an empty list.
            EXPECT_TRUE(shows("订单管理"));
        }
        EXPECT_TRUE(screen->groupArray().empty());
        EXPECT_FALSE(screen->dicView()->isAnimating());
        EXPECT_TRUE(screen->refreshView()->isActive());
        // Three cases in a row expect the same text, so a toast left over from one would satisfy
        // the check of the next.
        clearToasts();
    }

    // A later pull fills the list; the prompt stays, so the next pull brings the marks up to date.
    server.clearFaults();
    setReply(good);
    pull(*screen);
    ASSERT_EQ(screen->groupArray().size(), 4u);
    EXPECT_FALSE(cell(*screen, 0)->newMark()->isHidden());
    // The first group's count goes from 2 to 0. With retMsg gone as well, the reply has to count
    // as a success without any message.
    auto handled = good;
    handled["item"][0]["notHandleCount"] = 0;
    handled.erase("retMsg");
    setReply(handled);
    // Taken right before the pull, since the rounds above have already sent requests of their own.
    const size_t before = requestCount();
    pull(*screen);
    EXPECT_EQ(requestCount(), before + 1);
    EXPECT_TRUE(cell(*screen, 0)->newMark()->isHidden());

    // A successful reply whose item is no list keeps the rows.
    setReply({{"retFlag", 1}, {"item", "none"}});
    pull(*screen);
    EXPECT_EQ(screen->groupArray().size(), 4u);
}

TEST_F(PreviewAPPCMSViewTest, AReplyToAnEarlierLoadIsDropped) {
    std::condition_variable cv;
    bool release = false;
    int answered = 0;
    // Takes the place of the fixture's handler, so requests and reply play no part here. Each
    // answer holds one group named after the number of its call, "load 1" or "load 2".
    server.registerMethod(
        "business.ws", "orderGroupList", [&](const nlohmann::json&, platform_server::MethodContext&) {
            // A unique_lock, because waiting on the condition gives the mutex back; the second
            // call can then take it and answer while the first is held.
            std::unique_lock lock(m);
            // Kept as a copy, because answered has risen to 2 by the time the first call wakes up
            // and it must still answer as "load 1".
            const int n = ++answered;
            cv.notify_all();
            // The first load is answered late, after the second.
            if (n == 1) cv.wait(lock, [&] { return release; });
            return nlohmann::json{{"retFlag", 1}, {"item", {group(n, "load " + std::to_string(n), 0)}}};
        });
    // These are the steps of showGroups without its settle, as the first load has to stay open.
    auto screen = std::make_shared<PreviewAPPCMSView>();
    screen->setAppDict(app());
    nav->pushViewController(screen, false);
    {
        // The first request has reached the platform (the test waits off the run loop).
        std::unique_lock lock(m);
        // The predicate also covers a request that arrived before the wait began, and the time
        // limit turns a missing one into a failure instead of a hang.
        ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return answered == 1; }));
    }
    screen->refreshData();
    // The row can come from the second load alone, since the first is still held.
    ASSERT_TRUE(runUntil([&] { return screen->groupArray().size() == 1; }));
    EXPECT_FALSE(screen->dicView()->isAnimating());
    {
        // Set under the mutex, so that the handler cannot test the flag, miss the change and then
        // sleep through the notification.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Lets the late answer arrive, so that the checks below see whether it replaced the newer row.
    settle();
    ASSERT_EQ(screen->groupArray().size(), 1u);
    EXPECT_EQ(screen->groupArray()[0]["name"].description(), "load 2");
}

TEST_F(PreviewAPPCMSViewTest, TheAppListsManageButtonOpensTheAppsGroups) {
    auto list = std::make_shared<PreviewMainView>();
    list->setUserId("7");
    nav->pushViewController(list, false);
    settle();
    // Row 1 is the second app, so the new screen must get and send 100002 and not the id of the
    // first row.
    auto row = std::dynamic_pointer_cast<PreviewMainCell>(
        list->myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(row);
    ASSERT_TRUE(ui::EventInjector(window).tapView(row->manageButton()));
    loop().drain();
    auto groups = std::dynamic_pointer_cast<PreviewAPPCMSView>(nav->topViewController());
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->appDict()["id"].description(), "100002");
    settle();
    ASSERT_EQ(requestCount(), 1u);
    EXPECT_EQ(requests[0]["appId"], "100002");

    groups->backBtn();
    settle();
    EXPECT_EQ(nav->topViewController(), list);
}

TEST_F(PreviewAPPCMSViewTest, ThePackageHoldsTheGroupScreensPictures) {
    for (const auto& [name, size] : std::vector<std::pair<std::string, ui::Size>>{
             {"sys_pre_ordertopbg2.png", {304, 40}},
             {"sys_pre_orderitem2.png", {40, 40}},
             {"sys_pre_ordernew.png", {10, 10}},
             {"sys_pre_ordernext.png", {36, 36}},
             {"sys_pre_applineh.png", {304, 1}},
         }) {
        // A picture that is not found gives null, so this is checked before its size is read.
        auto image = ui::Image::imageNamed(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->size(), size) << name;
    }
}

}  // namespace

namespace {

// The order screens against the platform's own orders of app 100001.
class OrderScreensOnThePlatformTest : public PreviewTestBase {
protected:
    // The entries are pointers to the orders, hence the extra dereference. The numbers keep the
    // order of the screen's list.
    static std::vector<std::string> numbers(const PreviewGroupCMSView& screen) {
        std::vector<std::string> out;
        for (const auto& o : screen.totalArray()) out.push_back((*o)["number"].description());
        return out;
    }
};

TEST_F(OrderScreensOnThePlatformTest, FromTheAppListToAGroupsOrders) {
    auto list = std::make_shared<PreviewMainView>();
    list->setUserId("7");
    nav->pushViewController(list, false);
    settle();
    auto row = std::dynamic_pointer_cast<PreviewMainCell>(
        list->myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    ASSERT_TRUE(ui::EventInjector(window).tapView(row->manageButton()));
    settle();
    auto groups = std::dynamic_pointer_cast<PreviewAPPCMSView>(nav->topViewController());
    ASSERT_TRUE(groups);
    // Name and visible mark are gathered as pairs, so one comparison checks both along with the
    // order of the rows.
    std::vector<std::pair<std::string, bool>> shown;
    for (int i = 0; i < 3; ++i) {
        auto cell = std::dynamic_pointer_cast<PreviewAPPCMSCell>(
            groups->appListTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(i, 0)));
        ASSERT_TRUE(cell);
        shown.emplace_back(cell->nameLabel()->text(), !cell->newMark()->isHidden());
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                         {"茶叶订单", true}, {"茶具订单", true}, {"礼品卡订单", false}}));

    ASSERT_TRUE(ui::EventInjector(window).tapText("茶叶订单"));
    settle();
    auto orders = std::dynamic_pointer_cast<PreviewGroupCMSView>(nav->topViewController());
    ASSERT_TRUE(orders);
    // The first page holds 10 orders, while the label already counts all 14.
    EXPECT_EQ(orders->totalArray().size(), 10u);
    EXPECT_EQ(orders->orderNumLabel()->text(), "全部订单(14)");
    auto table = orders->myTableView();
    // Moves 10 past the end of the content and then calls the scroll callback by hand, which
    // brings in the remaining 4 orders.
    table->setContentOffset({0, table->contentSize().height - table->bounds().height() + 10});
    orders->scrollViewDidScroll(*table);
    settle();
    EXPECT_EQ(orders->totalArray().size(), 14u);
    EXPECT_EQ(numbers(*orders).back(), "202612010014");

    std::vector<std::string> filters;
    for (const auto& r : orders->pickData()) filters.push_back(r["title"].description());
    // The six states add up to the total in the first title: 2 + 3 + 3 + 2 + 2 + 2 = 14.
    EXPECT_EQ(filters, (std::vector<std::string>{"全部订单(14)", "已取消(2)", "未确认(3)", "待发货(3)",
                                                 "已发货(2)", "已完成(2)", "未付款(2)"}));
    orders->orderSelBtn();
    // Rows count from 0 with the total first, so row 4 is 已发货(2) and two orders must be left.
    orders->picker()->scrollToRow(4, 0);
    orders->pickerDoneBtn();
    settle();
    EXPECT_EQ(numbers(*orders), (std::vector<std::string>{"202612080007", "202612040011"}));

    // 0011 is the end of just one of the two numbers. The label goes on showing the filter's count
    // of 2, not the single hit.
    orders->bar()->setText("0011");
    orders->searchBarSearchButtonClicked(*orders->bar());
    settle();
    EXPECT_EQ(numbers(*orders), std::vector<std::string>{"202612040011"});
    EXPECT_EQ(orders->orderNumLabel()->text(), "已发货(2)");
}

}  // namespace
