/*
 * Tests the order list of a group, first against a scripted ordersList method and then against the
 * platform's own orders. The scripted handler records each request and answers from the fixture's
 * orders or from a fixed reply; it shares that state with the test under one mutex, and a
 * condition variable lets a test hold back a page and release it later. Most tests open the
 * screen, settle, act through the picker, the search bar or scrolling, and then compare the last
 * request with the rows shown. The final test follows one order to its detail screen and back.
 */
#include "Classes/Preview/PreviewGroupCMSView.h"

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "Classes/Preview/PreviewGroupCMSCell.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewOrderDetailView.h"
#include "Platform/Foundation/Bundle.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

using Kind = platform_server::Fault::Kind;

// The picture's name as the screens ask for it ("x.png" for the file "x@2x.png"); "(none)".
std::string pictureName(const std::shared_ptr<const ui::Image>& image) {
    if (!image) return "(none)";
    std::string name = std::filesystem::path(image->path()).filename().string();
    if (auto at = name.find("@2x"); at != std::string::npos) name.erase(at, 3);
    return name;
}

// Builds one order from its running number: i = 3 gives id 9003, number 20260003, type 1 and
// memberId m3. Searches and the expected row lists rely on this numbering.
nlohmann::json order(int i, int status) {
    char number[16];
    std::snprintf(number, sizeof number, "2026%04d", i);
    return {{"id", 9000 + i},        {"number", number},      {"status", status},
            {"contactName", "张三"}, {"contactPhone", "138"}, {"create", "2026-03-01 10:00"},
            {"totalPrice", "25.50"}, {"type", i % 2},         {"memberId", "m" + std::to_string(i)}};
}

// The orders of one group as the platform keeps them: business.ws ordersList filters them by
// status and by a part of the order number, pages them and counts them by status. An `answer`
// replaces the reply; `holdPage` makes the requests of that page wait for `release`.
class PreviewGroupCMSViewTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        // The main bundle is shared by the whole process, so its path is saved here and put back
        // in TearDown; otherwise later tests would look for pictures in this folder.
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        server.registerMethod("business.ws", "ordersList",
                              [this](const nlohmann::json& request, platform_server::MethodContext&) {
                                  // The lock covers the request log and the reply, because the
                                  // test changes both the orders and the switches while requests
                                  // may be under way.
                                  std::unique_lock lock(m);
                                  requests.push_back(request);
                                  // Wakes a test that waits for a certain request to arrive; the
                                  // same condition variable later wakes a held handler.
                                  cv.notify_all();
                                  // holdPage is compared once, when the request comes in. Changing
                                  // it afterwards does not free a handler that already waits;
                                  // setting release and notifying does. The wait gives up the
                                  // mutex, so other requests are answered meanwhile.
                                  if (request["currPage"] == holdPage) cv.wait(lock, [&] { return release; });
                                  return answer.is_null() ? list(request) : answer;
                              });
    }
    void TearDown() override {
        {
            // A handler that is still held must be let go before the base class tears down, even
            // when the test stopped early at a failed ASSERT; it would otherwise wait without end.
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }

    // Expects m to be held by the caller and must not lock it itself, since std::mutex cannot be
    // locked twice by one thread. The request's status has to be a number in text form, because
    // std::stoi throws on other text.
    nlohmann::json list(const nlohmann::json& request) const {
        const int status = std::stoi(request["status"].get<std::string>());
        const std::string number = request["number"];
        std::vector<nlohmann::json> matching;
        std::map<int, int> counts;
        for (const auto& o : orders) {
            // Counted before the filter is applied, so numItem covers all orders of the group,
            // while count in the reply covers the matching ones.
            ++counts[o["status"].get<int>()];
            // Status -2 stands for all orders, and an empty number is found in every order number,
            // so neither restricts the result then.
            if ((status == -2 || o["status"] == status) &&
                o["number"].get<std::string>().find(number) != std::string::npos)
                matching.push_back(o);
        }
        const size_t size = request["pageSize"], page = request["currPage"];
        nlohmann::json items = nlohmann::json::array();
        // Pages start at 1. With 25 matches and a size of 10, page 3 runs from 20 up to 25 and
        // yields five orders; a page past the end yields an empty list.
        for (size_t i = (page - 1) * size; i < std::min(matching.size(), page * size); ++i)
            items.push_back(matching[i]);
        // The counts come in no particular order; the all-orders count last.
        nlohmann::json numItem = nlohmann::json::array();
        for (auto it = counts.rbegin(); it != counts.rend(); ++it)
            numItem.push_back({{"status", it->first}, {"number", it->second}});
        // Status and number are texts in this row but numbers in the others, so the screen has to
        // read both forms.
        if (countAll) numItem.push_back({{"status", "-2"}, {"number", std::to_string(orders.size())}});
        return {{"retFlag", 1}, {"count", matching.size()}, {"item", items}, {"numItem", numItem}};
    }
    // Order numbers start at 1: statuses[0] belongs to 20260001, statuses[3] to 20260004.
    void setOrders(const std::vector<int>& statuses) {
        std::lock_guard lock(m);
        orders.clear();
        for (size_t i = 0; i < statuses.size(); ++i)
            orders.push_back(order(static_cast<int>(i) + 1, statuses[i]));
    }
    void setHoldPage(int page) {
        std::lock_guard lock(m);
        holdPage = page;
    }
    // A null value switches back to replies built from the orders.
    void setAnswer(nlohmann::json a) {
        std::lock_guard lock(m);
        answer = std::move(a);
    }
    // Returns a copy, so callers can walk through it while further requests are being logged.
    std::vector<nlohmann::json> sent() {
        std::lock_guard lock(m);
        return requests;
    }
    // Needs at least one logged request, as back() on an empty vector is undefined.
    nlohmann::json lastSent() { return sent().back(); }
    // Pass false to look at the screen before its first reply has been handled.
    std::shared_ptr<PreviewGroupCMSView> open(bool wait = true) {
        auto screen = std::make_shared<PreviewGroupCMSView>();
        screen->setGroupDict(ns::Value(ns::Dictionary{{"id", 5}, {"name", "团购"}, {"notHandleCount", 1}}));
        screen->setAppId("100001");
        nav->pushViewController(screen, false);
        if (wait) settle();
        return screen;
    }
    // Scrolls the list 10 points past its end, as a person does to see more.
    void scrollPastEnd(PreviewGroupCMSView& screen) {
        auto table = screen.myTableView();
        // Content height minus visible height is the offset at which the last row touches the
        // bottom edge; 10 more lies past the end. The scroll callback is then called directly.
        table->setContentOffset({0, table->contentSize().height - table->bounds().height() + 10});
        screen.scrollViewDidScroll(*table);
    }
    // Turns the filter picker to the row of a title and confirms it.
    void chooseFilter(PreviewGroupCMSView& screen, const std::string& title) {
        // Opening the panel is part of the choice, and with an empty search field that alone
        // already sends a reload.
        screen.orderSelBtn();
        for (size_t row = 0; row < screen.pickData().size(); ++row) {
            if (screen.pickData()[row]["title"].description() == title) {
                screen.picker()->scrollToRow(static_cast<int>(row), 0);
            }
        }
        // If no row has the title, nothing is turned, and this passes only when the label already
        // shows it. The test with an empty picker relies on that.
        ASSERT_EQ(screen.orderNumLabel()->text(), title);
        ASSERT_TRUE(ui::EventInjector(window).tapText("完成"));
        settle();
    }
    static std::vector<std::string> numbers(const PreviewGroupCMSView& screen) {
        std::vector<std::string> out;
        for (const auto& o : screen.totalArray()) out.push_back((*o)["number"].description());
        return out;
    }
    // Joins title and status, as in 已发货(2)/2, so one comparison covers the text, the filter value
    // and the order of the rows.
    static std::vector<std::string> titles(const ns::Array& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r["title"].description() + "/" + r["status"].description());
        return out;
    }

    // Guards orders, requests, answer, holdPage and release, which both the test and the request
    // handler use.
    std::mutex m;
    std::condition_variable cv;
    std::vector<nlohmann::json> orders;
    std::vector<nlohmann::json> requests;
    nlohmann::json answer;
    // Requests start at page 1, so 0 holds none of them back.
    int holdPage = 0;
    bool release = false;
    // Read by the handler but set without the lock, so it has to be changed before a screen starts
    // asking.
    bool countAll = true;
    std::filesystem::path savedBundle;
};

TEST_F(PreviewGroupCMSViewTest, RequestsCarryTheirKeysAndThePickerFiltersByTheCountedStatuses) {
    setOrders({0, 2, 2});
    // The label is checked before the reply is handled: it has no count yet, and gets (3) once the
    // numbers are in.
    auto screen = open(false);
    EXPECT_EQ(screen->orderNumLabel()->text(), "全部订单");
    settle();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(lastSent(),
              (nlohmann::json{
                  {"currPage", 1}, {"pageSize", 10}, {"groupId", "5"}, {"status", "-2"}, {"number", ""}}));
    // Comparing json objects ignores the order of the keys, so the raw request bodies are searched
    // to check the order in which they were sent.
    bool inOrder = false;
    for (const auto& r : server.lastRequests())
        if (r.body.find(R"({"currPage":1,"pageSize":10,"groupId":"5","status":"-2","number":""})") !=
            std::string::npos)
            inOrder = true;
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(shows("团购"));
    EXPECT_EQ(screen->orderNumLabel()->text(), "全部订单(3)");
    EXPECT_EQ(titles(screen->pickData()),
              (std::vector<std::string>{"全部订单(3)/-2", "未确认(1)/0", "已发货(2)/2"}));

    // The panel rises with the current filter selected; turning shows the row's title at once.
    const double h = screen->sView()->bounds().height();
    EXPECT_EQ(screen->pickerView()->frame().y(), h);
    // Opening the panel ends a search, which with an empty field reloads page 1.
    screen->orderSelBtn();
    settle();
    EXPECT_EQ(lastSent()["status"], "-2");
    // The closed panel has its top at h and its centre at h + 130, so it is 260 high; open, with
    // the centre at h - 130, it fills the lowest 260 points of sView.
    EXPECT_EQ(screen->pickerView()->center(), (ui::Point{160, h - 130}));
    EXPECT_EQ(screen->picker()->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(screen->picker()->selectedRowInComponent(0), 0);
    screen->picker()->scrollToRow(2, 0);
    // Turning changes the label alone; selType and the request follow when 完成 is tapped.
    EXPECT_EQ(screen->orderNumLabel()->text(), "已发货(2)");
    ASSERT_TRUE(ui::EventInjector(window).tapText("完成"));
    settle();
    EXPECT_EQ(screen->pickerView()->center(), (ui::Point{160, h + 130}));
    EXPECT_EQ(screen->selType(), 2);
    EXPECT_EQ(lastSent()["status"], "2");
    EXPECT_EQ(numbers(*screen), (std::vector<std::string>{"20260002", "20260003"}));
    EXPECT_EQ(screen->orderNumLabel()->text(), "已发货(2)");

    // Cancelling a turn shows the filter's own title again and asks for nothing more.
    screen->orderSelBtn();
    settle();
    // Counted after settling, because opening the panel has just sent a reload of its own.
    const size_t asked = sent().size();
    EXPECT_EQ(screen->picker()->selectedRowInComponent(0), 2);
    screen->picker()->scrollToRow(1, 0);
    ASSERT_TRUE(ui::EventInjector(window).tapText("取消"));
    settle();
    EXPECT_EQ(screen->orderNumLabel()->text(), "已发货(2)");
    EXPECT_EQ(screen->selType(), 2);
    EXPECT_EQ(sent().size(), asked);
}

TEST_F(PreviewGroupCMSViewTest, FilterRowsComeInTheFixedStatusOrder) {
    // The input mixes numbers and texts and is out of order. Status 7 has no row in the result,
    // the two entries for status 1 both stay in the order given, and a count of 0 still makes a
    // row.
    const ns::Value numItem(ns::Array{
        ns::Dictionary{{"status", 4}, {"number", 1}},
        ns::Dictionary{{"status", "3"}, {"number", "2"}},
        ns::Dictionary{{"status", 7}, {"number", 9}},
        ns::Dictionary{{"status", -2}, {"number", 12}},
        ns::Dictionary{{"status", -1}, {"number", 0}},
        ns::Dictionary{{"status", 1}, {"number", 5}},
        ns::Dictionary{{"status", 1}, {"number", 6}},
        ns::Dictionary{{"status", 0}, {"number", 3}},
        ns::Dictionary{{"status", "2"}, {"number", "4"}},
    });
    EXPECT_EQ(titles(PreviewGroupCMSView::filterRows(numItem)),
              (std::vector<std::string>{"全部订单(12)/-2", "已取消(0)/-1", "未确认(3)/0", "待发货(5)/1",
                                        "待发货(6)/1", "已发货(4)/2", "已完成(2)/3", "未付款(1)/4"}));
    // A value that is not an array gives no rows.
    EXPECT_TRUE(PreviewGroupCMSView::filterRows(ns::Value("none")).empty());

    // Without an all-orders count the label keeps its text and the filter stays on all orders.
    countAll = false;
    setOrders({3, 3});
    auto screen = open();
    EXPECT_EQ(titles(screen->pickData()), std::vector<std::string>{"已完成(2)/3"});
    EXPECT_EQ(screen->orderNumLabel()->text(), "全部订单");
    EXPECT_EQ(screen->selType(), -2);
    screen->orderSelBtn();
    // Turning to 已完成 shows its title for the moment; cancelling has to bring back the plain 全部订单,
    // although no row carries that title.
    screen->picker()->scrollToRow(0, 0);
    ASSERT_TRUE(ui::EventInjector(window).tapText("取消"));
    EXPECT_EQ(screen->orderNumLabel()->text(), "全部订单");

    // A reply without counts leaves an empty picker; "完成" then reloads the same filter.
    setAnswer({{"retFlag", 1}, {"count", 1}, {"item", {order(1, 3)}}});
    screen->refreshData();
    settle();
    EXPECT_TRUE(screen->pickData().empty());
    chooseFilter(*screen, "全部订单");
    EXPECT_EQ(lastSent()["status"], "-2");
    EXPECT_EQ(lastSent()["currPage"], 1);
}

TEST_F(PreviewGroupCMSViewTest, PagesOfTenLoadWhileTheListIsScrolledPastItsEnd) {
    const struct {
        int total;
        std::vector<int> pages;  // the pages asked for
    } cases[] = {{0, {1}}, {10, {1}}, {11, {1, 2}}, {25, {1, 2, 3}}};
    // The reply's count decides whether another page is needed: 10 of 10 orders are complete after
    // page 1, while 11 lead to a second page. Four scrolls are more than any case needs, so the
    // surplus ones show that a complete list asks for nothing more.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        setOrders(std::vector<int>(static_cast<size_t>(c.total), 1));
        {
            // The log keeps growing for the whole test, so it is emptied before each case.
            std::lock_guard lock(m);
            requests.clear();
        }
        auto screen = open();
        for (int i = 0; i < 4; ++i) {
            scrollPastEnd(*screen);
            settle();
        }
        std::vector<int> pages;
        for (const auto& r : sent()) pages.push_back(r["currPage"]);
        EXPECT_EQ(pages, c.pages);
        ASSERT_EQ(screen->totalArray().size(), static_cast<size_t>(c.total));
        // isLoading is true here although nothing is under way: it stays set once the list is
        // complete. A caller cannot take it as a sign of a running request.
        EXPECT_TRUE(screen->isLoading());
        EXPECT_FALSE(screen->activityIndicator()->isAnimating());
        EXPECT_EQ(screen->noAppView()->isHidden(), c.total > 0);
        if (c.total > 1) {
            auto table = screen->myTableView();
            EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 120);
            // The last row is 8 points higher than the others.
            EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(c.total - 1, 0)).height(), 128);
        }
        nav->popViewController(false);
        settle();
    }
}

TEST_F(PreviewGroupCMSViewTest, ARowShowsItsOrdersStatusReceiverPriceAndPayment) {
    auto cell = PreviewGroupCMSCell::create(320);
    // Statuses -1 to 4 map to pictures 1 to 6, that is status + 2. Values outside that range show
    // none, and a text that is not a number gets the picture of status 0.
    const struct {
        ns::Value status;
        const char* picture;
    } statuses[] = {{-1, "sys_pre_ordertype1.png"},
                    {0, "sys_pre_ordertype2.png"},
                    {"1", "sys_pre_ordertype3.png"},
                    {2, "sys_pre_ordertype4.png"},
                    {3, "sys_pre_ordertype5.png"},
                    {4, "sys_pre_ordertype6.png"},
                    {5, "(none)"},
                    {-2, "(none)"},
                    {"x", "sys_pre_ordertype2.png"}};
    for (const auto& s : statuses) {
        SCOPED_TRACE(s.status.description());
        // One cell takes all the statuses in turn, as a reused row would. Status 5 follows 4, so
        // (none) also proves that the previous picture was removed.
        cell->setOrder(ns::Value(ns::Dictionary{{"number", "N1"}, {"status", s.status}}));
        EXPECT_EQ(pictureName(cell->statusView()->image()), s.picture);
    }

    // 无 appears when name and phone are both empty; a name without a phone keeps its empty
    // brackets. Type 1 is paid online, and the two other types tried, 0 and 2, are paid on
    // delivery.
    const struct {
        ns::Value order;
        const char* receiver;
        const char* pay;
        double priceWidth;  // 7 points a character in the test measurer
    } rows[] = {
        {ns::Dictionary{
             {"contactName", "李四"}, {"contactPhone", "13800000000"}, {"type", 1}, {"totalPrice", "25.50"}},
         "收货信息：李四(13800000000)", "(在线支付)", 35},
        {ns::Dictionary{{"contactName", ""}, {"contactPhone", ""}, {"type", "0"}, {"totalPrice", 8}},
         "收货信息：无", "(货到付款)", 7},
        {ns::Dictionary{{"contactName", "王五"}, {"contactPhone", ""}, {"type", 2}, {"totalPrice", ""}},
         "收货信息：王五()", "(货到付款)", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.receiver);
        ns::Value o = r.order;
        o.set("number", "20260001");
        o.set("create", "2026-03-01 10:00");
        cell->setOrder(o);
        EXPECT_EQ(cell->numberLabel()->text(), "订单号：20260001");
        EXPECT_EQ(cell->receiverLabel()->text(), r.receiver);
        EXPECT_EQ(cell->timeLabel()->text(), "下单时间：2026-03-01 10:00");
        EXPECT_EQ(cell->payLabel()->text(), r.pay);
        // Six characters of 14 points, then the price, then the payment right after it.
        EXPECT_EQ(cell->priceCaption()->frame(), (ui::Rect{15, 93, 84, 20}));
        // The caption starts at 15 and is 6 * 14 = 84 wide, so the price starts at 99. The five
        // characters of 25.50 take 35, which puts the payment text at 134; with an empty price it
        // starts at 99.
        EXPECT_EQ(cell->priceLabel()->frame(), (ui::Rect{99, 93, r.priceWidth, 20}));
        EXPECT_EQ(cell->payLabel()->frame(), (ui::Rect{99 + r.priceWidth, 93, 100, 20}));
    }
}

TEST_F(PreviewGroupCMSViewTest, ErrorRepliesSayWhyAndKeepTheList) {
    setOrders(std::vector<int>(25, 0));
    auto screen = open();
    ASSERT_EQ(screen->totalArray().size(), 10u);
    // The platform's own retMsg is shown if there is one. A refusal without a message and an
    // unreadable reply share one text, and a dropped connection has another.
    const struct {
        Kind fault;
        nlohmann::json answer;
        const char* toast;
    } cases[] = {
        {Kind::None,
         {{"retFlag", 0}, {"retMsg", "服务器忙"}, {"count", 0}, {"item", nlohmann::json::array()}},
         "服务器忙"},
        {Kind::None, {{"retFlag", false}}, "网络连接错误"},
        {Kind::Garbage, nullptr, "网络连接错误"},
        {Kind::Drop, nullptr, "网络连接失败！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // For the garbage and drop cases this resets the answer to null, so the reply of the case
        // before does not linger.
        setAnswer(c.answer);
        if (c.fault != Kind::None) server.setFault("business.ws", "ordersList", {c.fault, 0});
        screen->refreshData();
        settle();
        EXPECT_TRUE(shows(c.toast));
        // A failed reload must not empty the list first: the ten rows, the count in the label and
        // the hidden empty-list view are as before.
        EXPECT_EQ(screen->totalArray().size(), 10u);
        EXPECT_EQ(screen->orderNumLabel()->text(), "全部订单(25)");
        EXPECT_TRUE(screen->noAppView()->isHidden());
        EXPECT_FALSE(screen->dicView()->isAnimating());
        server.clearFaults();
        advance(2);
    }

    // After the failed reloads the list is whole again; a failed next page is asked for again.
    setAnswer(nullptr);
    screen->refreshData();
    settle();
    server.setFault("business.ws", "ordersList", {Kind::Drop, 0});
    scrollPastEnd(*screen);
    settle();
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(screen->totalArray().size(), 10u);
    server.clearFaults();
    scrollPastEnd(*screen);
    settle();
    // The failed attempt did not use up page 2: the next scroll asks for it again, and its first
    // order lands at index 10 without a gap or a repeat.
    EXPECT_EQ(lastSent()["currPage"], 2);
    EXPECT_EQ(screen->totalArray().size(), 20u);
    EXPECT_EQ(numbers(*screen)[10], "20260011");
}

TEST_F(PreviewGroupCMSViewTest, RepliesOfAnEarlierFilterOrSearchAreDropped) {
    std::vector<int> statuses(25, 0);
    // Index 3 and 4 are the orders 20260004 and 20260005, the two rows expected at the end.
    statuses[3] = statuses[4] = 2;
    setOrders(statuses);
    auto screen = open();
    // The next page of all orders is on its way when the filter changes.
    setHoldPage(2);
    scrollPastEnd(*screen);
    {
        // The request of page 2 has reached the platform (the test waits off the run loop).
        std::unique_lock lock(m);
        // Without this wait the filter could change before page 2 was even requested, and there
        // would be no late reply to drop.
        ASSERT_TRUE(
            cv.wait_for(lock, std::chrono::seconds(10), [&] { return requests.back()["currPage"] == 2; }));
    }
    // New requests pass from now on; the one already waiting stays held until release is set.
    setHoldPage(0);
    screen->orderSelBtn();
    screen->picker()->scrollToRow(2, 0);
    ASSERT_EQ(screen->orderNumLabel()->text(), "已发货(2)");
    screen->pickerDoneBtn();
    // Waits for the filtered rows instead of for full quiet, because the request for page 2 is
    // still open at this point.
    ASSERT_TRUE(
        runUntil([&] { return screen->totalArray().size() == 2 && !screen->dicView()->isAnimating(); }));
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    settle();
    // The late reply carried ten rows of all orders and a count of 25. Neither may show: the list
    // keeps its two rows and totalNum stays 2.
    EXPECT_EQ(numbers(*screen), (std::vector<std::string>{"20260004", "20260005"}));
    EXPECT_EQ(screen->totalNum(), 2);
    EXPECT_TRUE(screen->isLoading());
    EXPECT_FALSE(screen->dicView()->isAnimating());
}

TEST_F(PreviewGroupCMSViewTest, SearchSendsTheNumberAndItsCancelButtonDropsIt) {
    setOrders({0, 1, 2, 0, 1});
    auto screen = open();
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(screen->bar()->textField()));
    loop().drain();
    // While it is edited the search bar takes the full width of 320; afterwards it shrinks to the
    // right half, starting at 160.
    EXPECT_EQ(screen->bar()->frame(), (ui::Rect{0, 0, 320, 44}));
    EXPECT_TRUE(screen->bar()->showsCancelButton());
    EXPECT_FALSE(screen->shadowView()->isHidden());
    // The line break at the end acts as the search key and submits the number.
    ASSERT_TRUE(input.typeText("0003\n"));
    settle();
    EXPECT_EQ(lastSent()["number"], "0003");
    EXPECT_EQ(numbers(*screen), std::vector<std::string>{"20260003"});
    EXPECT_EQ(screen->bar()->frame(), (ui::Rect{160, 0, 160, 44}));
    EXPECT_FALSE(screen->bar()->showsCancelButton());
    EXPECT_TRUE(screen->shadowView()->isHidden());

    // The text stays in the bar and goes with the next filter; opening the panel reloads nothing.
    size_t asked = sent().size();
    screen->orderSelBtn();
    settle();
    EXPECT_EQ(sent().size(), asked);
    // The counts ignore the search, so the picker still has a row for each status: all orders, 0,
    // 1 and 2. Row 3 is therefore status 2.
    screen->picker()->scrollToRow(3, 0);
    ASSERT_TRUE(input.tapText("完成"));
    settle();
    EXPECT_EQ(lastSent()["status"], "2");
    EXPECT_EQ(lastSent()["number"], "0003");

    // The cancel button drops the text and shows the whole filter again.
    ASSERT_TRUE(input.tapView(screen->bar()->textField()));
    ASSERT_TRUE(input.tapView(screen->bar()->cancelButton()));
    settle();
    EXPECT_EQ(screen->bar()->text(), "");
    EXPECT_EQ(lastSent()["number"], "");
    EXPECT_EQ(lastSent()["status"], "2");
    // The same single row as during the search, since order 3 is the only one with status 2; it is
    // the empty number in the request that proves the text is gone.
    EXPECT_EQ(numbers(*screen), std::vector<std::string>{"20260003"});

    // With the field empty, a search and the filter panel each reload the whole filter.
    for (int i = 0; i < 2; ++i) {
        asked = sent().size();
        // The first pass submits an empty search with the return key, the second opens the filter
        // panel and cancels it.
        if (i == 0) {
            ASSERT_TRUE(input.tapView(screen->bar()->textField()));
            ASSERT_TRUE(input.typeText("\n"));
        } else {
            screen->orderSelBtn();
            screen->pickerCancelBtn();
        }
        settle();
        EXPECT_GT(sent().size(), asked) << i;
        EXPECT_EQ(lastSent()["currPage"], 1);
        EXPECT_EQ(lastSent()["number"], "");
    }
}

TEST_F(PreviewGroupCMSViewTest, AStatusWrittenIntoTheSharedRecordShowsWhenTheListAppearsAgain) {
    setOrders({0, 1});
    auto screen = open();
    // Reads the picture from the table's own cell, so it tells what the row displays and not what
    // the record holds.
    auto rowPicture = [&] {
        auto row = std::dynamic_pointer_cast<PreviewGroupCMSCell>(
            screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        return row ? pictureName(row->statusView()->image()) : "(no row)";
    };
    EXPECT_EQ(rowPicture(), "sys_pre_ordertype2.png");
    const size_t asked = sent().size();

    auto over = std::make_shared<ui::ViewController>();
    nav->pushViewController(over, false);
    loop().drain();
    // totalArray holds pointers, so this writes into the very record the list uses, as another
    // screen holding that pointer would.
    screen->totalArray()[0]->set("status", 3);
    nav->popViewController(false);
    loop().drain();
    EXPECT_EQ(rowPicture(), "sys_pre_ordertype5.png");
    // The new picture came from drawing the row again out of memory, not from a reload.
    EXPECT_EQ(sent().size(), asked);
}

TEST_F(PreviewGroupCMSViewTest, ThePackageHoldsTheOrderListsPictures) {
    std::vector<std::pair<std::string, ui::Size>> pictures{
        {"sys_pre_noorder.png", {260, 150}},
        {"sys_pre_orderarrow.png", {19, 19}},
        {"sys_pre_shadowbg.png", {40, 40}},
        {"sys_pre_topshadow2.png", {304, 7}},
    };
    for (int i = 1; i <= 6; ++i)
        pictures.push_back({"sys_pre_ordertype" + std::to_string(i) + ".png", {39, 20}});
    for (const auto& [name, size] : pictures) {
        // The name is given without @2x, the way the screens ask for it; a missing picture gives
        // null and stops the test here.
        auto image = ui::Image::imageNamed(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->size(), size) << name;
    }
}

}  // namespace

namespace {

// The order list against the platform's own orders of group 301 (app 100001).
class OrderListOnThePlatformTest : public PreviewTestBase {
protected:
    void SetUp() override {
        PreviewTestBase::SetUp();
        savedBundle = ns::Bundle::mainBundle().resourcePath();
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
        // The app's owner is signed in: he handles its orders.
        defaults().setObject(ns::Value(ns::Dictionary{{"userId", "7"}, {"userName", "chayu_maker"}}),
                             PreviewKeys::kLoginUserDefaults);
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle);
        PreviewTestBase::TearDown();
    }
    // Counts list requests by their body, so requests for other methods do not disturb the check.
    size_t listRequests() {
        size_t n = 0;
        for (const auto& r : server.lastRequests())
            if (r.body.find("ordersList") != std::string::npos) ++n;
        return n;
    }
    std::filesystem::path savedBundle;
};

TEST_F(OrderListOnThePlatformTest, AnOrderConfirmedOnItsDetailScreenShowsItsNewStatusBackInTheList) {
    auto screen = std::make_shared<PreviewGroupCMSView>();
    screen->setGroupDict(ns::Value(ns::Dictionary{{"id", 301}, {"name", "茶叶订单"}}));
    screen->setAppId("100001");
    nav->pushViewController(screen, false);
    settle();
    ASSERT_FALSE(screen->totalArray().empty());
    // Keeps the pointer to the list's record, so the test can see below that the detail screen
    // works on the same object and not on a copy.
    const auto first = screen->totalArray()[0];
    ASSERT_EQ((*first)["number"].description(), "202612140001");
    auto rowPicture = [&] {
        auto row = std::dynamic_pointer_cast<PreviewGroupCMSCell>(
            screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
        return row ? pictureName(row->statusView()->image()) : "(no row)";
    };
    EXPECT_EQ(rowPicture(), "sys_pre_ordertype2.png");

    ASSERT_TRUE(ui::EventInjector(window).tapText("订单号：202612140001"));
    settle();
    auto detail = std::dynamic_pointer_cast<PreviewOrderDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->orderDict(), first);
    EXPECT_EQ(detail->appId(), "100001");
    EXPECT_EQ(detail->groupId(), "301");
    detail->confirmOrderBtn();
    settle();
    // Confirming moves the order from status 0 to 1 in the shared record, which turns picture 2
    // into picture 3 in the list.
    EXPECT_EQ((*first)["status"].intValue(), 1);

    // Clears the log so that the count below covers just the way back; the list must show the new
    // status without asking the platform again.
    server.clearRequests();
    detail->backBtn();
    settle();
    EXPECT_EQ(nav->topViewController(), screen);
    EXPECT_EQ(rowPicture(), "sys_pre_ordertype3.png");
    EXPECT_EQ(listRequests(), 0u);
}

}  // namespace
