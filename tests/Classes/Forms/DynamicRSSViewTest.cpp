/*
 * Drives the feed list and its item page through a fixture with a local server, a navigation
 * controller and injected taps. A list is shown for a feed address, settle() lets its download
 * finish, and then the rows, the busy indicator and the opened page are checked. Expectations on
 * the busy state come before settle(), those on content after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Config/DynamicRSSInfoJson.h"
#include "Classes/Forms/DynamicRSSCell.h"
#include "Classes/Forms/DynamicRSSDetailView.h"
#include "Classes/Forms/DynamicRSSView.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "tests/Classes/Forms/FormsTestBase.h"
#include "tests/Classes/Forms/SeededFeeds.h"

namespace {

class DynamicRSSViewTest : public FormsTestBase {
protected:
    // The address is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    std::shared_ptr<DynamicRSSInfo> feedItem(const std::string& address) {
        return DynamicRSSInfoJson().parserJson(*JSONValue(
            R"({"sys_x":"0","sys_y":"0","sys_w":"320","sys_h":"400",
            "sys_moduleType":"5003","style_bgType":"1","style_bgColor":"FFFFFF","style_bgAlpha":"100",
            "interfaces":")" +
            address + R"(","style_rowBgType":"1","style_rowHeight":"56","style_rowBgColor":"FFFFFF",
            "style_rowBgAlpha":"100","style_rowLineBgType":"1","style_rowLineHeight":"1","style_rowLineColor":"E0D8C8",
            "style_text1Size":"15","style_text1Color":"333333","style_text1Bold":"1","style_text2Size":"12",
            "style_text2Color":"888888","style_text2Bold":"0","style_hasMore":"1","item":[]})"));
    }
    std::shared_ptr<DynamicRSSView> show(const std::string& address) {
        auto view = DynamicRSSView::create({0, 0, 320, 400}, feedItem(address), page);
        page->sView()->addSubview(view);
        return view;
    }
    // The titles and dates the rows show.
    std::vector<std::pair<std::string, std::string>> rows(DynamicRSSView& view) {
        // Asks the data source for each row instead of reading the cells on screen, so rows
        // scrolled out of sight are included.
        std::vector<std::pair<std::string, std::string>> out;
        auto& table = *view.tableView();
        table.layoutIfNeeded();
        for (int row = 0; row < view.numberOfRowsInSection(table, 0); ++row) {
            auto cell = std::dynamic_pointer_cast<DynamicRSSCell>(
                view.cellForRowAtIndexPath(table, ui::IndexPath::forRow(row, 0)));
            out.emplace_back(cell->titleLabel()->text(), cell->dateLabel()->text());
        }
        return out;
    }
};

using Rows = FeedRows;

TEST_F(DynamicRSSViewTest, ListsTheTitlesAndDatesOfEachServedFeed) {
    std::vector<SeededFeed> table = seededFeeds();
    // A feed with no expected rows: the list must come out empty and still stop its busy
    // indicator.
    table.push_back({"missing.xml", {}});
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto view = show(server.baseUrl() + "rss/" + row.name);
        EXPECT_TRUE(view->busyIndicator()->isAnimating());
        settle();
        EXPECT_EQ(rows(*view), row.rows);
        EXPECT_FALSE(view->busyIndicator()->isAnimating());
        // No load-more footer, whatever the page item says.
        EXPECT_EQ(view->tableView()->tableFooterView()->subviews().size(), 0u);
        // The row height of 56 from the page item plus its line height of 1.
        EXPECT_EQ(view->heightForRowAtIndexPath(*view->tableView(), ui::IndexPath::forRow(0, 0)), 57);
        // Takes the list off the page so that the next feed's view does not lie on top of it.
        view->removeFromSuperview();
    }
}

TEST_F(DynamicRSSViewTest, FailedDownloadsEndInAnEmptyListAndAPullTakesTheWholeFeedAgain) {
    // The fault has to be set before show(), because the list is already loading when show()
    // returns.
    server.setFault("files", "/rss/teanews.xml", {platform_server::Fault::Kind::Drop});
    auto view = show(server.baseUrl() + "rss/teanews.xml");
    settle();
    EXPECT_TRUE(view->totalArray().empty());
    EXPECT_FALSE(view->busyIndicator()->isAnimating());
    // A failed download stays silent: the indicator stops and no network message appears.
    EXPECT_FALSE(shows("网络连接失败！"));

    server.clearFaults();
    // The same view is reused, so this also shows that a failed load does not block a later one.
    view->refreshData();
    EXPECT_TRUE(view->busyIndicator()->isAnimating());
    settle();
    ASSERT_EQ(view->totalArray().size(), 3u);
    EXPECT_TRUE(view->refreshPromptView()->isActive());
    // The pull prompt remains available after the load but has left its loading state.
    EXPECT_FALSE(view->refreshPromptView()->isLoading());

    // The feed changes on the server: a reload replaces the list with its current items.
    auto target = server.filesDir() / "rss" / "teanews.xml";
    // The stream is a temporary and closes here, so the server has the complete new file before
    // the reload asks for it.
    std::ofstream(target, std::ios::trunc) << "<rss><item><title>only one</title></item></rss>";
    view->refreshData();
    settle();
    // One row where there were three proves replacement, not appending. The item has no pubDate,
    // so its date is empty.
    EXPECT_EQ(rows(*view), (Rows{{"only one", ""}}));
}

TEST_F(DynamicRSSViewTest, ARowOpensTheItemPageOnItsTrimmedLink) {
    auto view = show(server.baseUrl() + "rss/teanews.xml");
    settle();
    // The tap finds its target by the text shown, so the cells must be laid out first.
    view->tableView()->layoutIfNeeded();
    ASSERT_TRUE(input().tapText("新茶上市：明前龙井 New Longjing has arrived"));
    loop().drain();
    auto detail = std::dynamic_pointer_cast<DynamicRSSDetailView>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "新茶上市：明前龙井 New Longjing has arrived");
    ASSERT_NE(detail->webView(), nullptr);
    // The feed surrounds this link with line breaks and spaces, and none of them may reach the web
    // view.
    EXPECT_EQ(detail->webView()->loadedURLs(),
              std::vector<std::string>{server.baseUrl() + "rss/pages/longjing.html"});
    const ui::Rect content = detail->sView()->bounds();
    // The web view leaves 44 points at the bottom for the bar. The back button is 26 high at
    // offset 9, which leaves 9 below it and centres it in the bar.
    EXPECT_EQ(detail->webView()->frame(), (ui::Rect{0, 0, content.width(), content.height() - 44}));
    EXPECT_EQ(detail->backButton()->frame(), (ui::Rect{22, 9, 22, 26}));
    // Opening the item also clears the row's selection, so nothing is highlighted on return.
    EXPECT_FALSE(view->tableView()->indexPathForSelectedRow());

    ASSERT_TRUE(input().tapView(detail->backButton()));
    loop().drain();
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(DynamicRSSViewTest, ItemPageLoadsOnlyAWebAddress) {
    // An empty optional means that nothing may be loaded. Besides other schemes and plain text,
    // this covers a web address with an unescaped non-ASCII character, while surrounding
    // whitespace alone does not disqualify a link.
    const struct {
        const char* link;
        std::optional<std::string> loaded;
    } table[] = {
        {"\n   https://tea.test/a?b=1  \t\n", "https://tea.test/a?b=1"},
        {"", std::nullopt},
        {"not a link", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"http://tea.test/新", std::nullopt},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.link);
        auto detail = std::make_shared<DynamicRSSDetailView>();
        // Set before the push, so the page already has its link when it comes on screen.
        detail->setLink(row.link);
        nav->pushViewController(detail, false);
        loop().drain();
        if (row.loaded)
            EXPECT_EQ(detail->webView()->loadedURLs(), std::vector<std::string>{*row.loaded});
        else
            EXPECT_TRUE(detail->webView()->loadedURLs().empty());
        // The back button works whatever the page did.
        ASSERT_TRUE(input().tapView(detail->backButton()));
        // Lets the pop finish, so each row of the table starts again from the same page.
        loop().drain();
        EXPECT_EQ(nav->topViewController(), page);
    }
}

}  // namespace
