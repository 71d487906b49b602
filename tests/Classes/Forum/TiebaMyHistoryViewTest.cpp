// The browsing history: the member's own entries in the file's order with their relative times,
// opening a topic again, and emptying after a confirmation.
#include <gtest/gtest.h>

#include "Classes/Forum/ForumTopicHistory.h"
#include "Classes/Forum/TiebaMyHistoryCell.h"
#include "Classes/Forum/TiebaMyHistoryView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// Prepares the history file, opens the screen on it and checks the rows shown, the file left after
// emptying and the topic a tap opens. entry() builds one stored record, and its userId decides
// which member sees it; tests that do not sign in use the empty id. The file has to be written
// before open(), because the screen reads it on appearing. All members share that one file, so the
// checks look at the file itself as well as at the screen.
class TiebaMyHistoryViewTest : public ForumTestBase {
protected:
    // An entry viewed that many minutes ago (negative: in the future).
    static ns::Value entry(const std::string& topicId, const std::string& tiebaId, const std::string& forum,
                           double minutesAgo, const std::string& userId) {
        // The time is computed back from now, so the relative texts hold whenever the test runs:
        // 90 minutes become 5400 seconds ago, and -5 lies 300 seconds ahead.
        const std::string time =
            ns::DateFormatter("yyyy-MM-dd HH:mm:ss")
                .stringFromDate(ns::Date(ns::Date::now().timeIntervalSince1970() - minutesAgo * 60));
        return ns::Dictionary{{"tiebaId", tiebaId},         {"tiebaName", forum}, {"topicId", topicId},
                              {"title", "话题 " + topicId}, {"browseTime", time}, {"userId", userId}};
    }
    void open() {
        screen = std::dynamic_pointer_cast<TiebaMyHistoryView>(
            ScreenDirectory::open(screens::forum::history, forumPage));
        ASSERT_TRUE(screen);
        push(screen);
    }
    std::vector<std::string> shownTopics() {
        std::vector<std::string> ids;
        // Reads the screen's own array, so the order compared in the tests is the order of the
        // rows' data.
        for (const auto& e : screen->historyArray()) ids.push_back(e["topicId"].description());
        return ids;
    }
    std::shared_ptr<TiebaMyHistoryCell> cell(int row) {
        return std::dynamic_pointer_cast<TiebaMyHistoryCell>(
            screen->historyTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    std::shared_ptr<TiebaMyHistoryView> screen;
};

TEST_F(TiebaMyHistoryViewTest, EachMemberSeesAndEmptiesOnlyHisOwnEntries) {
    // The entries of 31 alternate with those of 42 and of nobody, so both the filter and the kept
    // order show: the first and third entries are listed for 31.
    PublicMethod::writeClientDocumentsFile(
        ns::Array{entry("600009", "52001", "茶友论坛 Tea Friends", 1, "31"),
                  entry("600008", "52001", "茶友论坛", 2, "42"),
                  entry("600950", "52002", "小应用论坛", 3, "31"),
                  entry("600007", "52001", "茶友论坛", 4, "")},
        ForumTopicHistory::kFileName);
    signIn("31");
    open();
    EXPECT_EQ(shownTopics(), (std::vector<std::string>{"600009", "600950"})) << "in the file's order";
    EXPECT_TRUE(shows("小应用论坛"));

    screen->clearAllBtn();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertMessage(), "提示\n\n确定要清空浏览记录？");
    // Cancelling keeps both entries, and the second press of the button has to ask again.
    press("取消");
    EXPECT_EQ(shownTopics().size(), 2u);
    screen->clearAllBtn();
    press("确定");
    EXPECT_TRUE(shownTopics().empty());
    // The file is read back because an empty screen alone would not show whether the entries of 42
    // and of nobody had been lost along with those of 31.
    auto file = PublicMethod::readClientDocumentsFile(ForumTopicHistory::kFileName);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 2u) << "the other members' entries stay";
    EXPECT_EQ((*file)[0]["topicId"].description(), "600008");
    EXPECT_EQ((*file)[1]["topicId"].description(), "600007");

    nav->popViewController(false);
    // Clearing the id signs the member out. The new screen then matches the entry whose userId is
    // empty, not every entry in the file.
    AppState::shared().userId.clear();
    open();
    EXPECT_EQ(shownTopics(), std::vector<std::string>{"600007"}) << "nobody signed in: the entries of nobody";
}

TEST_F(TiebaMyHistoryViewTest, RowsShowHowLongAgoAndGrowWithTheirTitle) {
    // Half a minute ago reads as just now, and the long title makes this the row that has to grow.
    ns::Value longTitle = entry("600005", "52001", "茶友论坛", 0.5, "");
    longTitle.set("title", std::string(60, 'w'));
    PublicMethod::writeClientDocumentsFile(ns::Array{longTitle, entry("600006", "52001", "茶友论坛", 90, ""),
                                                     entry("600007", "52001", "茶友论坛", 2 * 1440 + 5, ""),
                                                     entry("600008", "52001", "茶友论坛", -5, "")},
                                           ForumTopicHistory::kFileName);
    open();
    // In row order: 90 minutes are rounded down to one hour, 2 * 1440 + 5 = 2885 minutes to two
    // days, and a time in the future leaves the label empty.
    const char* times[] = {"刚刚", "1小时前", "2天前", ""};
    for (int row = 0; row < 4; ++row) {
        auto shown = cell(row);
        ASSERT_TRUE(shown) << row;
        EXPECT_EQ(shown->timeLabel()->text(), times[row]) << row;
        // The forum label follows the title at a distance of 15, so a title of two lines pushes it
        // down. The row then ends 10 below whichever of the time and forum labels reaches lower.
        EXPECT_DOUBLE_EQ(shown->forumLabel()->frame().y(), shown->titleLabel()->frame().maxY() + 15) << row;
        EXPECT_DOUBLE_EQ(
            shown->frame().height(),
            std::max(shown->timeLabel()->frame().maxY(), shown->forumLabel()->frame().maxY()) + 10)
            << row;
    }
    // 60 half-width characters of 8 points wrap within 290 points onto two lines.
    EXPECT_DOUBLE_EQ(cell(0)->titleLabel()->frame().height(), 2 * cell(1)->titleLabel()->frame().height());
    // The time label ends at 305, which leaves a margin of 15 on a screen 320 points wide.
    EXPECT_DOUBLE_EQ(cell(1)->timeLabel()->frame().maxX(), 320 - 15);
}

TEST_F(TiebaMyHistoryViewTest, ARowOpensItsTopicWhichThenComesFirst) {
    PublicMethod::writeClientDocumentsFile(
        ns::Array{entry("600009", "52001", "茶友论坛", 3, ""), entry("600950", "52002", "小应用论坛", 5, "")},
        ForumTopicHistory::kFileName);
    open();
    screen->historyTableView()->selectRowAtIndexPath(std::nullopt);
    // Row 1 is tapped and not row 0, so that the topic has to change its place in the history
    // afterwards.
    tap(cell(1)->contentView());
    settle();
    auto topic = std::dynamic_pointer_cast<TiebaTopicView>(nav->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->tiebaId(), "52002") << "the entry's own forum";
    EXPECT_EQ(topic->topicId(), "600950");
    // Opening the topic recorded a new visit. Its entry moves from second to first place and is
    // not added a second time, so the list still holds two topics.
    nav->popViewController(false);
    loop().drain();
    EXPECT_EQ(shownTopics(), (std::vector<std::string>{"600950", "600009"})) << "read again on appearing";
}

TEST_F(TiebaMyHistoryViewTest, WithoutAFileTheTableIsEmptyAndEmptyingWritesAnEmptyHistory) {
    open();
    EXPECT_TRUE(shownTopics().empty());
    EXPECT_EQ(screen->historyTableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->clearButton()->isHidden());
    tap(screen->clearButton());
    press("确定");
    // A file must now exist and hold an empty list, which is different from there being no file,
    // as at the start of this test.
    auto file = PublicMethod::readClientDocumentsFile(ForumTopicHistory::kFileName);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->empty());
}

}  // namespace
