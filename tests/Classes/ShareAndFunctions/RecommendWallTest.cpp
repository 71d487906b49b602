// The recommendation wall against the local platform server: its lazy tabs, paged lists with
// their first page cached, the banner and its timer, app rows, and the way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "Classes/ShareAndFunctions/RecommendDetailView.h"
#include "Classes/ShareAndFunctions/RecommendMainView.h"
#include "Classes/ShareAndFunctions/RecommendSubjectView.h"
#include "Classes/ShareAndFunctions/RecommendTableView.h"
#include "Classes/ShareFunction/EkPageControl.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/ShareAndFunctions/ShareTestBase.h"

namespace {

// Runs the recommendation wall against the local server and judges it by the rows it holds and the
// pages it asked for. openWall presents a new wall without waiting for answers, so a test can look
// at the cached state first and then settle to let the service reply. scrollToBottom triggers
// further pages, and pagesRequested turns the recorded requests into page numbers. Faults and app
// ids must be set before the wall opens or the scroll they are meant to affect.
class RecommendWallTest : public ShareTestBase {
protected:
    // The wall as the floating button opens it.
    std::shared_ptr<RecommendMainView> openWall() {
        auto wall = RecommendMainView::create();
        wallNav = ui::NavigationController::create(wall);
        wallNav->setNavigationBarHidden(true);
        page->presentViewController(wallNav, false);
        // Only queued work is run here, not the wait for the service, so callers can check what
        // the wall shows before any answer and settle when they are ready.
        loop().drain();
        return wall;
    }
    // Scrolls a list to its bottom as a finger would, which starts a load-more when one is due.
    void scrollToBottom(RecommendTableView& list) {
        // The content height is right only after layout. The target lies 5 points beyond the
        // bottom; a list shorter than its frame stays at 0. The scroll callback is then called by
        // hand, since that is where the list decides to load more.
        list.layoutIfNeeded();
        const double y = std::max(0.0, list.contentSize().height - list.bounds().height() + 5);
        list.setContentOffset({0, y});
        list.scrollViewDidScroll(list);
    }
    // Page numbers travel as strings and are returned in the order they were asked for, repeats
    // included, so a test can tell a retry from a skipped page.
    std::vector<int> pagesRequested(const std::string& method) {
        std::vector<int> pages;
        for (const auto& r : requestsOf(method)) pages.push_back(std::stoi(r["currPage"].get<std::string>()));
        return pages;
    }
    std::shared_ptr<ui::NavigationController> wallNav;
};

TEST_F(RecommendWallTest, TabsMakeTheirListOnFirstChoiceAndKeepItAfter) {
    auto wall = openWall();
    ASSERT_TRUE(wall->tableView(1));
    // The other two lists do not exist yet, which means they have sent no request either.
    EXPECT_FALSE(wall->tableView(2));
    EXPECT_FALSE(wall->tableView(3));
    EXPECT_FALSE(wall->tabButton(1)->isEnabled()) << "the chosen tab shows its pressed picture";
    EXPECT_TRUE(wall->tabButton(2)->isEnabled());
    // The list begins at 80 and takes what is left of the 548 point height, 468.
    EXPECT_EQ(wall->tableView(1)->frame(), (ui::Rect{0, 80, 320, 548 - 80}));
    settle();
    EXPECT_EQ(wall->tableView(1)->totalArray().size(), 10u);
    EXPECT_EQ(wall->tableView(1)->topRecommends().size(), 5u);

    const struct {
        int tab;
        const char* method;
    } tabs[] = {{2, "downTop"}, {3, "need"}};
    for (const auto& t : tabs) {
        ASSERT_TRUE(ui::EventInjector(window).tapView(wall->tabButton(t.tab)));
        settle();
        ASSERT_TRUE(wall->tableView(t.tab));
        EXPECT_FALSE(wall->tableView(t.tab)->isHidden());
        EXPECT_TRUE(wall->tableView(1)->isHidden());
        EXPECT_FALSE(wall->tabButton(t.tab)->isEnabled());
        // One request for page 1 shows that choosing the tab loads its list once.
        EXPECT_EQ(pagesRequested(t.method), std::vector<int>{1});
        const auto request = requestsOf(t.method).at(0);
        EXPECT_EQ(request,
                  (nlohmann::json{{"appId", "100001"}, {"type", "1"}, {"pageSize", "10"}, {"currPage", "1"}}))
            << "a wall list sends no subject";
    }
    EXPECT_TRUE(wall->tableView(3)->topRecommends().empty()) << "need has no banner";

    // Back on the first tab: the same list at the same place, and no request.
    auto first = wall->tableView(1);
    // An offset of 100 marks the list: a rebuilt or reloaded list would not still stand there
    // after the trip to another tab.
    first->setContentOffset({0, 100});
    ASSERT_TRUE(ui::EventInjector(window).tapView(wall->tabButton(2)));
    ASSERT_TRUE(ui::EventInjector(window).tapView(wall->tabButton(1)));
    settle();
    EXPECT_EQ(wall->tableView(1), first);
    EXPECT_EQ(first->contentOffset().y, 100);
    EXPECT_EQ(pagesRequested("recommend"), std::vector<int>{1});
}

TEST_F(RecommendWallTest, AListLoadsMorePagesUntilItHoldsTheTotal) {
    auto wall = openWall();
    settle();
    auto list = wall->tableView(1);
    EXPECT_EQ(list->totalNumber(), 45);
    // With 45 rows at ten a page the list grows to 20, 30, 40 and then 45. The minimum holds
    // expected at 45, so the loop condition alone would never end it; the break does.
    for (int expected = 20; expected <= 45; expected = std::min(expected + 10, 45)) {
        scrollToBottom(*list);
        settle();
        EXPECT_EQ(list->totalArray().size(), static_cast<size_t>(expected));
        if (expected == 45) break;
    }
    EXPECT_EQ(pagesRequested("recommend"), (std::vector<int>{1, 2, 3, 4, 5}));
    // The loading flag stays set after the last page and so blocks further loads. That is why the
    // next scroll to the bottom leaves the request count at five.
    EXPECT_TRUE(list->isLoadingMore()) << "a complete list loads no more";
    scrollToBottom(*list);
    settle();
    EXPECT_EQ(pagesRequested("recommend").size(), 5u);

    // A pull-down returns to page 1 and replaces the rows.
    list->refreshData();
    settle();
    EXPECT_EQ(list->totalArray().size(), 10u);
    EXPECT_EQ(pagesRequested("recommend").back(), 1);
}

TEST_F(RecommendWallTest, AFailedFurtherPageIsAskedAgainOnTheNextScroll) {
    auto wall = openWall();
    settle();
    auto list = wall->tableView(1);
    // Set after page 1 has arrived, so it is the request for page 2 that fails.
    server.setFault("ad.ws", "recommend", {platform_server::Fault::Kind::Http500});
    scrollToBottom(*list);
    settle();
    EXPECT_EQ(list->totalArray().size(), 10u);
    // The page number must not stay at 2 after the failure, or the next scroll would ask for page
    // 3 and ten rows would be missing. The requests 1, 2, 2 below show the retry.
    EXPECT_EQ(list->pageNumber(), 1) << "the page shown is still the first";
    server.clearFaults();
    scrollToBottom(*list);
    settle();
    EXPECT_EQ(pagesRequested("recommend"), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(list->totalArray().size(), 20u);
}

TEST_F(RecommendWallTest, TheFirstPageOfAWallListIsCachedAndShownFirst) {
    // The path is optional, because an app id may be unfit for a file name. For this one it is the
    // method and the app id joined by an underscore.
    const auto cache = RecommendTableView::cachePath("recommend", "100001").value_or("");
    EXPECT_EQ(cache, (ns::Sandbox::documents() / "recommend_100001.plist").string());
    EXPECT_FALSE(std::filesystem::exists(cache));
    {
        // The first wall is opened only to fill the cache from a good answer, and is closed before
        // the second one is made.
        auto wall = openWall();
        settle();
        EXPECT_TRUE(std::filesystem::exists(cache));
        wall->closeBtn();
        advance(1);
    }
    // The next wall shows the cached page while the service has not answered yet; a failed
    // answer keeps it.
    server.setFault("ad.ws", "recommend", {platform_server::Fault::Kind::Http500});
    auto wall = openWall();
    auto list = wall->tableView(1);
    EXPECT_EQ(list->totalArray().size(), 10u) << "before any answer";
    // Ten app rows and one row for the banner make 11, so the banner pictures are cached along
    // with the rows.
    EXPECT_EQ(list->numberOfRowsInSection(0), 11) << "the cached banner too";
    // Cached rows do not replace the request: the list shows them and asks for page 1 all the
    // same.
    EXPECT_TRUE(list->centerSpinner()->isAnimating()) << "the refresh is under way";
    settle();
    EXPECT_EQ(list->totalArray().size(), 10u) << "a failed call leaves the cached rows";
    EXPECT_FALSE(list->centerSpinner()->isAnimating());

    // A subject list neither reads nor writes a cache, and names its subject in every request.
    server.clearFaults();
    auto subject = std::make_shared<RecommendSubjectView>();
    subject->setSubjectId("301");
    wallNav->pushViewController(subject, false);
    loop().drain();
    settle();
    EXPECT_EQ(subject->tableView()->totalArray().size(), 10u);
    scrollToBottom(*subject->tableView());
    settle();
    // The subject holds 14 apps, so the second page brings the last four.
    EXPECT_EQ(subject->tableView()->totalArray().size(), 14u);
    for (const auto& r : requestsOf("subjectApp")) EXPECT_EQ(r["subjectId"], "301");
    EXPECT_FALSE(std::filesystem::exists(RecommendTableView::cachePath("subjectApp", "100001").value_or("")));
}

// Every built app has its own cached first pages: with the network down, another app's wall shows
// none of this app's recommendations.
TEST_F(RecommendWallTest, TheCachedFirstPageBelongsToItsApp) {
    {
        auto wall = openWall();
        settle();
        ASSERT_EQ(wall->tableView(1)->totalArray().size(), 10u);
        wall->closeBtn();
        advance(1);
    }
    // Changing the app id between the two walls makes the second one a different app on the same
    // device, with the first app's cache file still on disk.
    AppState::shared().myCilentFlag = "100002";
    server.setFault("ad.ws", "recommend", {platform_server::Fault::Kind::Drop});
    auto wall = openWall();
    EXPECT_TRUE(wall->tableView(1)->totalArray().empty()) << "before any answer";
    settle();
    EXPECT_TRUE(wall->tableView(1)->totalArray().empty());
    EXPECT_EQ(requestsOf("recommend").back()["appId"], "100002");
    // A failed first page must not write a file, or an empty list would later be shown as the
    // cached one.
    EXPECT_FALSE(std::filesystem::exists(RecommendTableView::cachePath("recommend", "100002").value_or("")));

    // Nothing of an app id that cannot name a file becomes a path.
    for (const char* appId : {"", "..", "1/../../x", "a\\b"}) {
        SCOPED_TRACE(appId);
        EXPECT_FALSE(RecommendTableView::cachePath("recommend", appId));
    }
}

TEST_F(RecommendWallTest, TheBannerTurnsEveryFiveSecondsAndStopsWithTheWall) {
    // A weak pointer, so the test itself does not keep the timer alive and can see whether the
    // wall let go of it.
    std::weak_ptr<ns::Timer> timer;
    {
        auto wall = openWall();
        settle();
        auto list = wall->tableView(1);
        // The banner row is built during layout, and its timer, page control and pictures are read
        // right after this.
        list->layoutIfNeeded();
        ASSERT_TRUE(list->bannerTimer());
        timer = list->bannerTimer();
        EXPECT_TRUE(list->bannerTimer()->repeats());
        EXPECT_EQ(list->bannerTimer()->interval(), 5.0);
        ASSERT_TRUE(list->bannerPageControl());
        // Two pictures to a page make three pages for five, and three pages of 320 give the
        // content width of 960.
        EXPECT_EQ(list->bannerPageControl()->numberOfPages(), 3) << "five pictures, two to a page";
        EXPECT_EQ(list->bannerScrollView()->contentSize(), (ui::Size{960, 92}));
        const auto& pictures = list->bannerScrollView()->subviews();
        // Pictures are read by index up to 4, so there must be at least five subviews.
        ASSERT_GE(pictures.size(), 5u);
        // On each page the left picture starts at 9 and the right one at 164, which is 9 + 147 +
        // 8. Picture 4 opens the third page: 640 + 9 = 649.
        EXPECT_EQ(pictures[1]->frame(), (ui::Rect{164, 0, 147, 92}));
        EXPECT_EQ(pictures[4]->frame(), (ui::Rect{649, 0, 147, 92})) << "the odd one on the left";

        // Four turns of five seconds: after the last page, 2, the banner goes back to 0 and
        // carries on to 1.
        for (long expected : {1, 2, 0, 1}) {
            advance(5);
            EXPECT_EQ(list->bannerPageControl()->currentPage(), expected);
            EXPECT_EQ(list->bannerScrollView()->contentOffset().x, expected * 320.0);
        }

        // A tap on a banner picture opens its subject or its app.
        auto subjectButton = std::dynamic_pointer_cast<ui::Button>(pictures[0]);
        subjectButton->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        loop().drain();
        auto subject = std::dynamic_pointer_cast<RecommendSubjectView>(wallNav->topViewController());
        ASSERT_TRUE(subject);
        EXPECT_EQ(subject->subjectId(), "301");
        wallNav->popViewController(false);
        std::dynamic_pointer_cast<ui::Button>(pictures[1])
            ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        loop().drain();
        auto detail = std::dynamic_pointer_cast<RecommendDetailView>(wallNav->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->detailDict()["id"].description(), "2003");
        EXPECT_EQ(detail->detailDict()["subjectId"].description(), "0");
        settle();
        wallNav->popViewController(false);
        loop().drain();

        wall->closeBtn();
        advance(1);
        EXPECT_FALSE(list->bannerTimer());
        // A timer that has been freed and one that is only invalidated both count as stopped.
        EXPECT_TRUE(!timer.lock() || !timer.lock()->isValid()) << "the wall's close stops the timer";
    }
    // A wall that goes without its close button stops its timer too: nothing holds the wall.
    {
        auto wall = openWall();
        settle();
        wall->tableView(1)->layoutIfNeeded();
        timer = wall->tableView(1)->bannerTimer();
        ASSERT_TRUE(timer.lock());
        wallNav->dismissViewController(false);
        // The navigation controller and the local pointer both hold the wall. Both must go before
        // the timer can show whether something else, such as the timer itself, still keeps the
        // wall alive.
        wallNav.reset();
        wall.reset();
        advance(1);
    }
    EXPECT_TRUE(!timer.lock() || !timer.lock()->isValid());
    // No timer of any kind may be left waiting in the loop, not just the banner's.
    EXPECT_EQ(loop().pendingTimers(), 0u);
}

TEST_F(RecommendWallTest, AppRowsShowTheirItemAndOpenItsDetail) {
    // Replaces the server's own answer for this tab with five apps chosen for their edge values:
    // lowest and highest scores, scores out of range, and prices that disagree with the free flag.
    server.registerMethod("ad.ws", "need", [](const nlohmann::json&, platform_server::MethodContext&) {
        nlohmann::json items = nlohmann::json::array();
        items.push_back({{"id", 7},
                         {"name", "零分"},
                         {"score", 0},
                         {"feature", 1},
                         {"isFree", false},
                         {"price", "0"},
                         {"summary", "一"},
                         {"iconUrl", ""},
                         {"link", ""}});
        items.push_back({{"id", 8},
                         {"name", "满分"},
                         {"score", 5},
                         {"feature", 9},
                         {"isFree", false},
                         {"price", "6.00"},
                         {"summary", "二"},
                         {"iconUrl", ""},
                         {"link", ""}});
        items.push_back({{"id", 9},
                         {"name", "热门"},
                         {"score", 3},
                         {"feature", 2},
                         {"isFree", true},
                         {"price", "1.00"},
                         {"summary", "三"},
                         {"iconUrl", ""},
                         {"link", ""}});
        // Scores beyond the five stars are held to them.
        for (const auto& [id, name, score] : {std::tuple{10, "过高", 2147483647}, {11, "负分", -3}})
            items.push_back({{"id", id},
                             {"name", name},
                             {"score", score},
                             {"feature", 0},
                             {"isFree", true},
                             {"price", "0"},
                             {"summary", "四"},
                             {"iconUrl", ""},
                             {"link", ""}});
        return nlohmann::json{{"retFlag", true}, {"count", 5}, {"item", items}};
    });
    auto wall = openWall();
    // The third list is made when its tab is first chosen, so the tab must be selected before the
    // list can be read.
    wall->selectTab(3);
    settle();
    auto list = wall->tableView(3);
    list->layoutIfNeeded();
    ASSERT_EQ(list->numberOfRowsInSection(0), 5) << "no banner row";
    // The yellow stars are 12 points wide per score: 3 gives 36 and 5 gives 60. The score has to
    // be held to 0 to 5 before that, so 2147483647 also gives 60 and -3 gives 0. Feature 1 and 2
    // each have a badge, 0 and 9 have none. The word for free is shown when the app is marked
    // free, even at 1.00, and also when the price is "0"; only 6.00 is shown as a price.
    struct Row {
        const char* name;
        double stars;
        const char* badge;  // nullptr: none
        const char* price;
    } rows[] = {{"零分", 0, "sys_rec_recommend.png", "免费"},
                {"满分", 60, nullptr, "6.00"},
                {"热门", 36, "sys_rec_hot.png", "免费"},
                {"过高", 60, nullptr, "免费"},
                {"负分", 0, nullptr, "免费"}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        auto cell = list->cellForRowAtIndexPath({0, i});
        ASSERT_TRUE(cell);
        EXPECT_TRUE(ui::EventInjector(window).findText(rows[i].name, cell));
        EXPECT_TRUE(ui::EventInjector(window).findText(rows[i].price, cell));
        // The cell offers no access to these parts, so they are picked out by where they sit.
        // Hidden views are found too, which lets a missing badge be checked as hidden.
        std::shared_ptr<ui::ImageView> stars, badge, topLine;
        for (const auto& v : cell->contentView()->subviews()) {
            auto image = std::dynamic_pointer_cast<ui::ImageView>(v);
            if (!image) continue;
            // The width of the stars follows the score, so the whole frame cannot be compared; the
            // origin together with the picture identifies them.
            if (image->frame().origin == ui::Point{71, 30} &&
                image->image() == ui::Image::imageNamed("sys_rec_starsyellow.png"))
                stars = image;
            if (image->frame() == ui::Rect{45, -4, 30, 30}) badge = image;
            if (image->frame() == ui::Rect{0, 0, 320, 2}) topLine = image;
        }
        // All three are used through their pointers below, so a part that was not found stops the
        // test here.
        ASSERT_TRUE(stars && badge && topLine);
        EXPECT_EQ(stars->frame().width(), rows[i].stars);
        EXPECT_EQ(badge->isHidden(), rows[i].badge == nullptr);
        if (rows[i].badge) {
            EXPECT_EQ(badge->image(), ui::Image::imageNamed(rows[i].badge));
        }
        EXPECT_EQ(topLine->isHidden(), i != 0) << "only the first app row has the top line";
    }
    // Row 1 is the second app, as there is no banner row to shift the index. Its numeric id 8
    // reaches the detail request as the string "8", with subject "0" because the wall has no
    // subject.
    list->didSelectRowAtIndexPath(*list, {0, 1});
    loop().drain();
    auto detail = std::dynamic_pointer_cast<RecommendDetailView>(wallNav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detailDict(), ns::Value(ns::Dictionary{{"appId", ns::Value("100001")},
                                                             {"type", ns::Value("1")},
                                                             {"id", ns::Value("8")},
                                                             {"subjectId", ns::Value("0")}}));
}

}  // namespace
