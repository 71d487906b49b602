/*
 * Tests the screen that lists the handling log of an order, page by page. Most tests replace the
 * platform's "orderLog" method with a handler that serves a log of chosen length and records what
 * it was asked, then open the screen, scroll or pull, and compare requests, rows and loading
 * flags. Pages count from 1 and hold ten entries. The handler runs concurrently with the test, so
 * the recorded requests are shared under a mutex and a test settles before it looks at the result.
 */
#include "Classes/Preview/HandleOrderHistoryView.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "Platform/UIKit/Label.h"
#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

using Tags = HandleOrderHistoryView::Tags;

// A two-line note of the 12-point text at the note's width (230 points; the fixed measurer puts
// 19 of these characters on a line of 15 points).
const std::string kTwoLineNote = "快件正在派送中，派送员李师傅，请保持电话畅通，如有疑问请联系客服";

// Registering a log again replaces the handler, so a test can change the log's length or behaviour
// while the screen stays open.
class HandleOrderHistoryViewTest : public PreviewTestBase {
protected:
    // The order's log as the platform keeps it; requests are recorded.
    void serveLog(int total, const std::string& note = "买家下单") {
        server.registerMethod(
            "business.ws", "orderLog",
            [this, total, note](const nlohmann::json& request, platform_server::MethodContext&) {
                // Held for the whole answer, as the test's thread reads and clears the same list
                // of requests.
                std::lock_guard<std::mutex> lock(mutex);
                requests.push_back(request);
                // Comes after the recording, so a refused request is still counted.
                if (refusal) return nlohmann::json{{"retFlag", 0}, {"retMsg", "订单不存在"}};
                const int page = request.value("currPage", 0);
                const int size = request.value("pageSize", 0);
                nlohmann::json items = nlohmann::json::array();
                // Page 2 of a log of 15 gives entries 10 to 14; a page beyond the end gives an
                // empty array. The status i % 7 - 1 runs from -1 to 5, so it takes in a value that
                // has no name.
                for (int i = (page - 1) * size; i < page * size && i < total; ++i)
                    items.push_back({{"userName", "user" + std::to_string(i)},
                                     {"create", "2026-12-14 10:" + std::to_string(10 + i)},
                                     {"ordersStatus", i % 7 - 1},
                                     {"note", note}});
                return nlohmann::json{{"retFlag", 1}, {"count", total}, {"item", items}};
            });
    }
    // The order id is set before the push, since showing the screen starts the first load. On
    // return that load has finished, whether it succeeded or not.
    std::shared_ptr<HandleOrderHistoryView> open(const std::string& orderId = "1003") {
        auto screen = std::make_shared<HandleOrderHistoryView>();
        screen->setOrderId(orderId);
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }
    void scrollToEnd(HandleOrderHistoryView& screen) {
        auto& table = *screen.myTableView();
        // Goes 10 points past the end, as a finger dragging beyond the last row would, then
        // reports the scroll to the screen directly and waits for whatever load it starts.
        table.setContentOffset({0, table.contentSize().height - table.bounds().height() + 10});
        screen.scrollViewDidScroll(table);
        settle();
    }
    std::string text(HandleOrderHistoryView& screen, int row, int tag) {
        auto cell = screen.myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        auto label =
            cell ? std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(tag)) : nullptr;
        return label ? label->text() : "(no label)";
    }
    double rowHeight(HandleOrderHistoryView& screen, int row) {
        // Asks the table's layout and not a cell, so it also works for rows out of sight.
        return screen.myTableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height();
    }
    // Returns a copy made under the lock, so the caller can go through it while the handler
    // records more.
    std::vector<nlohmann::json> taken() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    std::mutex mutex;
    std::vector<nlohmann::json> requests;
    // When set, the handler from serveLog answers retFlag 0 with a message, which is how the
    // platform turns a request down.
    bool refusal = false;
};

// A status outside -1 to 4 keeps the caption with nothing after it. A note that is missing or
// empty reads "无", and a number is shown as its text.
TEST_F(HandleOrderHistoryViewTest, StatusLinesAndNotes) {
    const std::pair<int, const char*> statuses[] = {
        {-1, "订单状态：已取消"}, {0, "订单状态：未确认"}, {1, "订单状态：已确认"}, {2, "订单状态：已发货"},
        {3, "订单状态：已完成"},  {4, "订单状态：未付款"}, {5, "订单状态："},       {-2, "订单状态："},
    };
    for (const auto& [status, line] : statuses) EXPECT_EQ(HandleOrderHistoryView::statusText(status), line);

    const std::pair<ns::Value, const char*> notes[] = {
        {ns::Value(ns::Dictionary{{"note", "已发货"}}), "已发货"},
        {ns::Value(ns::Dictionary{{"note", ""}}), "无"},
        {ns::Value(ns::Dictionary{}), "无"},
        {ns::Value(ns::Dictionary{{"note", 12}}), "12"},
    };
    for (const auto& [entry, shown] : notes) EXPECT_EQ(HandleOrderHistoryView::noteText(entry), shown);

    // A single line gets 20 points, not 15 + 6 = 21. The long note has 32 characters, 19 + 13 on
    // two lines; doubled it has 64, which need four lines and 4 x 15 + 6 = 66 points.
    const std::pair<std::string, double> heights[] = {
        {"无", 20},
        {"买家下单", 20},
        {kTwoLineNote, 36},                 // 2 lines of 15 + 6
        {kTwoLineNote + kTwoLineNote, 66},  // 4 lines
    };
    for (const auto& [note, height] : heights)
        EXPECT_EQ(HandleOrderHistoryView::noteHeight(note), height) << note;
}

TEST_F(HandleOrderHistoryViewTest, ShowsTheFirstPageOfTheOrdersLog) {
    serveLog(3);
    auto screen = open("1003");
    auto requests = taken();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (nlohmann::json{{"id", "1003"}, {"currPage", 1}, {"pageSize", 10}}));

    EXPECT_TRUE(shows("操作记录"));
    ASSERT_EQ(screen->myTableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(screen->totalNum(), 3);
    EXPECT_TRUE(screen->isLoading());  // complete: nothing more to load
    EXPECT_FALSE(screen->dicView()->isAnimating());
    EXPECT_EQ(text(*screen, 0, Tags::kHandlerTag), "操  作  者：user0");
    EXPECT_EQ(text(*screen, 1, Tags::kTimeTag), "操作时间：2026-12-14 10:11");
    EXPECT_EQ(text(*screen, 0, Tags::kStatusTag), "订单状态：已取消");
    EXPECT_EQ(text(*screen, 2, Tags::kStatusTag), "订单状态：已确认");
    EXPECT_EQ(text(*screen, 0, Tags::kCaptionTag), "备      注：");
    EXPECT_EQ(text(*screen, 0, Tags::kNoteTag), "买家下单");
    // The height is worked out once per entry and kept in it, as a text with six decimals.
    EXPECT_EQ(screen->totalArray()[0]["noteHeight"].description(), "20.000000");
    // A row is its note's height plus 90, here 20 + 90. The last row gets 100 instead, so it is 10
    // points taller.
    EXPECT_EQ(rowHeight(*screen, 0), 110);
    EXPECT_EQ(rowHeight(*screen, 2), 120);
}

// The note's extra height goes into the row, the label and the background alike: 36 for the label,
// 36 + 85 for the background and 36 + 90 for the row.
TEST_F(HandleOrderHistoryViewTest, ALongNoteWidensItsRowAndLabel) {
    serveLog(2, kTwoLineNote);
    auto screen = open();
    EXPECT_EQ(rowHeight(*screen, 0), 36 + 90);
    EXPECT_EQ(rowHeight(*screen, 1), 36 + 100);
    auto cell = screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentView()->viewWithTag(Tags::kNoteTag)->frame(), (ui::Rect{75, 80, 230, 36}));
    EXPECT_EQ(cell->contentView()->viewWithTag(Tags::kBackgroundTag)->frame(),
              (ui::Rect{5.5, 8, 309, 36 + 85}));
    EXPECT_EQ(text(*screen, 0, Tags::kNoteTag), kTwoLineNote);
}

// A log of exactly ten entries must not lead to a request for an empty second page, while eleven
// need one more page for a single entry. A log of 25 takes three pages.
TEST_F(HandleOrderHistoryViewTest, LoadsFurtherPagesOnlyWhileTheLogHasMore) {
    const struct {
        int total;
        std::vector<int> pages;  // requested, in order
        size_t rows;
    } cases[] = {
        {10, {1}, 10},
        {11, {1, 2}, 11},
        {25, {1, 2, 3}, 25},
    };
    for (const auto& c : cases) {
        {
            // The screen of the case before has settled, so clearing here loses no request that
            // belongs to this case.
            std::lock_guard<std::mutex> lock(mutex);
            requests.clear();
        }
        serveLog(c.total);
        auto screen = open();
        // Four scrolls are more than any case needs, as the longest log is complete after two. The
        // surplus ones must not send a request.
        for (int i = 0; i < 4; ++i) scrollToEnd(*screen);
        std::vector<int> pages;
        for (const auto& r : taken()) pages.push_back(r.value("currPage", 0));
        EXPECT_EQ(pages, c.pages) << c.total;
        EXPECT_EQ(screen->totalArray().size(), c.rows) << c.total;
        EXPECT_EQ(screen->totalArray().back()["userName"].description(),
                  "user" + std::to_string(c.total - 1));
        // The flag stays set once the log is complete, which is what holds back further loads,
        // although the indicator has stopped and its room below the rows is gone.
        EXPECT_TRUE(screen->isLoading());
        EXPECT_FALSE(screen->activityIndicator()->isAnimating());
        EXPECT_EQ(screen->myTableView()->contentInset().bottom, 0);
        nav->popViewController(false);
        settle();
    }
}

// A pull replaces the list: 15 rows from two pages become the 10 of page 1, and the page index
// returns to 1 so that scrolling goes on with page 2.
TEST_F(HandleOrderHistoryViewTest, PullingReloadsFromTheFirstPage) {
    serveLog(15);
    auto screen = open();
    scrollToEnd(*screen);
    ASSERT_EQ(screen->totalArray().size(), 15u);
    screen->refreshData();
    settle();
    EXPECT_EQ(screen->totalArray().size(), 10u);
    EXPECT_EQ(screen->index(), 1);
    EXPECT_EQ(taken().back().value("currPage", 0), 1);
}

TEST_F(HandleOrderHistoryViewTest, ANextPageThatArrivesAfterAPullIsDropped) {
    serveLog(15);
    auto screen = open();
    // The platform answers page 2 only once the pull's page 1 has been shown.
    std::mutex gate;
    // The handler registered below holds references to these locals, so the test must let it
    // finish before it returns; the settle after the release does so.
    std::condition_variable opened;
    bool released = false;
    server.registerMethod("business.ws", "orderLog",
                          [&](const nlohmann::json& request, platform_server::MethodContext&) {
                              const int page = request.value("currPage", 0);
                              if (page == 2) {
                                  std::unique_lock<std::mutex> lock(gate);
                                  // The condition is checked under the lock, so a release that
                                  // comes before the wait is not missed.
                                  opened.wait(lock, [&] { return released; });
                              }
                              nlohmann::json items = nlohmann::json::array();
                              for (int i = (page - 1) * 10; i < page * 10 && i < 15; ++i)
                                  items.push_back({{"userName", "user" + std::to_string(i)}, {"note", ""}});
                              return nlohmann::json{{"retFlag", 1}, {"count", 15}, {"item", items}};
                          });
    auto& table = *screen->myTableView();
    // Written out instead of using scrollToEnd, which settles and would wait for the answer that
    // is being held back.
    table.setContentOffset({0, table.contentSize().height - table.bounds().height() + 10});
    screen->scrollViewDidScroll(table);
    screen->refreshData();
    // Two loads are under way. When one worker is left, it is the one held at page 2, so page 1
    // has been answered; draining the loop then delivers it to the screen.
    ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 1; }, 30));
    loop().drain();
    {
        std::lock_guard<std::mutex> lock(gate);
        released = true;
    }
    opened.notify_all();
    settle();
    // If the late page were still appended, there would be 15 rows ending in user14, and the index
    // would be 2.
    ASSERT_EQ(screen->totalArray().size(), 10u);
    EXPECT_EQ(screen->totalArray().back()["userName"].description(), "user9");
    EXPECT_EQ(screen->index(), 1);
}

// A failed page must not move the index on and must free the loading flag. Otherwise the next
// scroll would skip page 2 or ask for nothing.
TEST_F(HandleOrderHistoryViewTest, AFurtherPageThatFailedIsAskedForAgain) {
    serveLog(15);
    auto screen = open();
    ASSERT_EQ(screen->totalArray().size(), 10u);
    server.setFault("business.ws", "orderLog", platform_server::Fault(platform_server::Fault::Kind::Drop));
    scrollToEnd(*screen);
    EXPECT_TRUE(shows("网络连接失败！"));
    EXPECT_EQ(screen->totalArray().size(), 10u);
    EXPECT_EQ(screen->index(), 1);
    EXPECT_FALSE(screen->isLoading());

    server.clearFaults();
    scrollToEnd(*screen);
    EXPECT_EQ(taken().back().value("currPage", 0), 2);
    ASSERT_EQ(screen->totalArray().size(), 15u);
    EXPECT_EQ(screen->totalArray().back()["userName"].description(), "user14");
    EXPECT_EQ(screen->index(), 2);
}

// Three ways to fail: the connection drops, the platform refuses, or the server answers with an
// error status. In each case the four rows stay and both the spinner and the pull view come to
// rest.
TEST_F(HandleOrderHistoryViewTest, AFailedOrRefusedLoadKeepsTheListAndSaysSo) {
    serveLog(4);
    auto screen = open();
    ASSERT_EQ(screen->totalArray().size(), 4u);
    using Kind = platform_server::Fault::Kind;
    const struct {
        Kind fault;
        bool refused;
        const char* message;  // empty: none
    } cases[] = {
        {Kind::Drop, false, "网络连接失败！"},
        {Kind::None, true, "订单不存在"},
        {Kind::Http500, false, ""},  // no service reply: nothing to say, nothing to change
    };
    for (const auto& c : cases) {
        server.setFault("business.ws", "orderLog", platform_server::Fault(c.fault));
        refusal = c.refused;
        screen->refreshData();
        settle();
        // The two messages differ, so one left over from the case before cannot satisfy this
        // check. For the empty one nothing is checked.
        if (*c.message) {
            EXPECT_TRUE(shows(c.message)) << c.message;
        }
        EXPECT_EQ(screen->totalArray().size(), 4u) << c.message;
        EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 4);
        EXPECT_FALSE(screen->dicView()->isAnimating());
        EXPECT_EQ(screen->refreshView()->isLoading(), false);
        server.clearFaults();
        advance(2);
    }
}

// This reply is a success without an "item" key. Unlike a failure it counts as the new state of
// the log, so the old rows go.
TEST_F(HandleOrderHistoryViewTest, AReplyWithoutEntriesEmptiesTheList) {
    serveLog(4);
    auto screen = open();
    ASSERT_EQ(screen->totalArray().size(), 4u);
    server.registerMethod("business.ws", "orderLog",
                          [](const nlohmann::json&, platform_server::MethodContext&) {
                              return nlohmann::json{{"retFlag", 1}, {"count", 0}};
                          });
    screen->refreshData();
    settle();
    EXPECT_TRUE(screen->totalArray().empty());
    EXPECT_EQ(screen->myTableView()->numberOfRowsInSection(0), 0);
}

// The platform's own log of an order: eleven steps, two pages.
TEST_F(HandleOrderHistoryViewTest, ReadsThePlatformsLogOfAnOrderPageByPage) {
    // No handler is registered here, so the answers come from the platform server's own method and
    // data.
    auto screen = open("1003");
    EXPECT_EQ(screen->totalNum(), 11);
    ASSERT_EQ(screen->totalArray().size(), 10u);
    EXPECT_EQ(text(*screen, 0, Tags::kHandlerTag), "操  作  者：王芳");
    EXPECT_EQ(text(*screen, 0, Tags::kTimeTag), "操作时间：2026-12-12 09:00:00");
    EXPECT_EQ(text(*screen, 0, Tags::kStatusTag), "订单状态：未付款");
    EXPECT_EQ(HandleOrderHistoryView::noteText(screen->totalArray()[7]),
              "无");                                                     // a note the platform left out
    // More than the 20 points of a single line means that the note was measured as wrapped.
    EXPECT_GT(screen->totalArray()[8]["noteHeight"].doubleValue(), 20);  // the long one

    scrollToEnd(*screen);
    ASSERT_EQ(screen->totalArray().size(), 11u);
    EXPECT_EQ(HandleOrderHistoryView::noteText(screen->totalArray()[10]), "无");
    EXPECT_EQ(screen->totalArray()[10]["ordersStatus"].intValue(), 3);
    EXPECT_TRUE(screen->isLoading());

    // An order the platform does not know: its refusal is said and the list stays empty.
    auto unknown = open("999999");
    // The refusal meets a screen that has no rows yet, so there is no earlier list to keep.
    EXPECT_TRUE(shows("订单不存在"));
    EXPECT_TRUE(unknown->totalArray().empty());
}

}  // namespace
