// The system notices: a card for each pushed message with the row height its text needs, the time
// the message arrived, and the web page screen with its title by kind and only web addresses.
#include <gtest/gtest.h>

#include "Classes/Member/SystemInfoDetailView.h"
#include "Classes/Member/SystemInfoView.h"
#include "Classes/Member/SystemPushCell.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "tests/Classes/Member/MemberTestBase.h"

namespace {

// Puts messages into the application's shared push array, opens the notices screen on them and
// checks card layout, arrival times and the page screen behind a row. The usual path is receive(),
// then open(), then card() or a row selection, because the screen is built over what the array
// already holds. Rows follow the order of the array, so both tests rely on it being empty when
// they start. The fixture keeps the latest screen in a member, and a second open() replaces it.
class SystemInfoViewTest : public MemberTestBase {
protected:
    // A message as the application delegate lists it when it arrives now.
    void receive(const std::string& id, const std::string& content, const std::string& url) {
        // The arrival time is stored in the message itself as seconds since 1970, so a card can
        // show it however much later it is drawn.
        AppState::shared().pushArray.push_back(
            ns::Value(ns::Dictionary{{"id", id},
                                     {"projectId", "100001"},
                                     {"title", "通知" + id},
                                     {"url", url},
                                     {"content", content},
                                     {"receivedAt", ns::Date::now().timeIntervalSince1970()}}));
    }
    std::shared_ptr<SystemInfoView> open() {
        notices = std::make_shared<SystemInfoView>();
        nav->pushViewController(notices, false);
        loop().drain();
        // Rows are laid out before returning, so that card() can find cells without waiting for a
        // drawing pass.
        notices->tableView()->layoutIfNeeded();
        return notices;
    }
    std::shared_ptr<SystemPushCell> card(int row) {
        // Gives null when the table has no cell for the row or the cell is of another class, so
        // callers assert the result first.
        return std::dynamic_pointer_cast<SystemPushCell>(
            notices->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }
    static std::string timeText(double secondsSince1970) {
        // Expected times go through the same formatter, not a fixed string, so the test does not
        // depend on the machine's time zone.
        return ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(ns::Date(secondsSince1970));
    }

    std::shared_ptr<SystemInfoView> notices;
};

TEST_F(SystemInfoViewTest, CardsHaveTheirTextsHeightAndArrivalTime) {
    open();
    EXPECT_EQ(notices->tableView()->numberOfRowsInSection(0), 0) << "none received: an empty list, no text";

    const double first = ns::Date::now().timeIntervalSince1970();
    receive("501", "新品上架", "http://127.0.0.1/push/501.html");
    // The clock moves 65 seconds, so the two arrival times differ in the minutes as well as the
    // seconds.
    advance(65);
    std::string longText;
    for (int i = 0; i < 15; ++i) longText += "longtext ";
    receive("502", longText, "javascript:alert(1)");
    // The first screen was opened on an empty array; a new one is opened over the two messages.
    nav->popViewController(false);
    open();
    ASSERT_EQ(notices->tableView()->numberOfRowsInSection(0), 2);

    const double oneLine = ui::TextMeasurer::current().lineHeight(ui::Font::systemFont(12));
    const double tall =
        ui::TextMeasurer::current()
            .measure(longText, ui::Font::systemFont(12), {258, 1e6}, ui::LineBreakMode::WordWrap)
            .height;
    EXPECT_GE(tall, 3 * oneLine) << "a long text takes lines of the 12-point font at 258 points";
    // One row per message: the one-line text gives the smallest card, the wrapped one shows that
    // everything below the text moves down with it.
    struct Expect {
        int row;
        double textHeight;
        const char* title;
        double arrival;
    } expects[] = {{0, oneLine, "通知501", first}, {1, tall, "通知502", first + 65}};
    for (const auto& e : expects) {
        SCOPED_TRACE(e.row);
        // 129.5 is the part of the row that does not depend on the text: 70 above it, then 59.5
        // for the gap, the line, the detail row and the card's bottom edge.
        EXPECT_EQ(notices->heightForRowAtIndexPath(*notices->tableView(), ui::IndexPath::forRow(e.row, 0)),
                  e.textHeight + 129.5);
        auto cell = card(e.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), e.title);
        EXPECT_EQ(cell->timeLabel()->text(), timeText(e.arrival));
        EXPECT_EQ(cell->contentLabel()->frame().y(), 70);
        EXPECT_EQ(cell->contentLabel()->frame().height(), e.textHeight);
        EXPECT_EQ(cell->line1()->frame(), ui::Rect(30, 70 + e.textHeight + 15, 260, 0.5));
        EXPECT_EQ(cell->detailLabel()->frame().y(), 70 + e.textHeight + 15.5);
        EXPECT_EQ(cell->image()->frame().y(), 70 + e.textHeight + 15.5 + 17);
        // The card starts at 20, so its height is the row's 129.5 less 20, which is 109.5 plus the
        // text.
        EXPECT_EQ(cell->bgView()->frame(), ui::Rect(15, 20, 290, e.textHeight + 109.5));
        EXPECT_EQ(cell->bgView()->frame().maxY(), e.textHeight + 129.5) << "the card ends with its row";
    }

    // Later the cards still show when their messages came, and a reused card one line only.
    advance(3600);
    auto again = SystemPushCell::create();
    // The tall message is filled in first and the short one last, so anything left over from the
    // tall one would show in the checks below.
    for (int row : {1, 0}) {
        again->setDataDic(AppState::shared().pushArray[static_cast<size_t>(row)]);
        again->fillData();
    }
    EXPECT_EQ(again->timeLabel()->text(), timeText(first));
    int lines = 0;
    // Separator lines are recognised by their height of 0.5; a fill that added a new line without
    // reusing the old one would make the count 2.
    for (const auto& v : again->contentView()->subviews()) lines += v->frame().height() == 0.5 ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(again->line1()->frame().y(), 70 + oneLine + 15);
}

// Follows a row to its page screen for a web address and for a file address, then opens a content
// link, and last checks the address rule by itself.
TEST_F(SystemInfoViewTest, DetailTitleByKindAndOnlyWebAddresses) {
    receive("501", "新品上架", "http://127.0.0.1/push/501.html");
    receive("502", "坏链接", "file:///etc/passwd");
    open();
    notices->didSelectRowAtIndexPath(*notices->tableView(), ui::IndexPath::forRow(0, 0));
    loop().drain();
    auto detail = std::dynamic_pointer_cast<SystemInfoDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(shows("消息详情"));
    EXPECT_EQ(detail->webView()->url(), "http://127.0.0.1/push/501.html");
    // The page is popped before the next row is chosen, so the cast below cannot pick up the first
    // detail screen again.
    nav->popViewController(false);
    loop().drain();

    notices->didSelectRowAtIndexPath(*notices->tableView(), ui::IndexPath::forRow(1, 0));
    loop().drain();
    detail = std::dynamic_pointer_cast<SystemInfoDetailView>(nav->topViewController());
    // The screen still opens for the refused address; just its web view stays without one.
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->webView()->url(), "") << "a pushed address of another kind is not opened";
    nav->popViewController(false);
    loop().drain();

    // A link touched in content opens "链接详情"; its page's own links stay on the web.
    auto link = std::dynamic_pointer_cast<SystemInfoDetailView>(
        ScreenDirectory::open(screens::member::linkDetail, std::string("https://127.0.0.1/a.html")));
    ASSERT_TRUE(link);
    // The directory hands back a screen that is not yet shown, so the test pushes it itself.
    nav->pushViewController(link, false);
    loop().drain();
    EXPECT_TRUE(shows("链接详情"));
    EXPECT_EQ(link->webView()->url(), "https://127.0.0.1/a.html");
    // A telephone link leaves the loaded page where it was.
    link->webView()->followLink("tel://10086");
    EXPECT_EQ(link->webView()->url(), "https://127.0.0.1/a.html");

    // The scheme may be in capitals, but a host must follow it, and a space in the host or before
    // the scheme makes the address fail.
    struct Case {
        const char* url;
        bool web;
    } cases[] = {{"http://a.test/x", true}, {"HTTPS://a.test", true},   {"http://", false},
                 {"ftp://a.test", false},   {"javascript:x", false},    {"", false},
                 {"file:///etc", false},    {"http://a b.test", false}, {" http://a.test", false}};
    for (const auto& c : cases) EXPECT_EQ(SystemInfoDetailView::isWebAddress(c.url), c.web) << c.url;
}

}  // namespace
