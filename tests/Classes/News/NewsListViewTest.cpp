// The news list components against the seeded news: paging, gallery row, card heights, water flow.
#include <gtest/gtest.h>

#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/DynamicInfoListView.h"
#include "Classes/News/DynamicInfoWaterFlowCell.h"
#include "Classes/News/DynamicInfoWaterFlowView.h"
#include "tests/Classes/News/NewsTestBase.h"

namespace {

// Runs the news lists and the water flow against columns of the test database and checks requests,
// rows and heights. makeList() puts a list on the page and settles, so its first page has been
// answered when it returns. The tests then load more, pull, refresh or tap, and settle again
// before looking at the outcome, since replies arrive through the loop. Height rules are also
// checked through static functions that need no screen. Where one test makes several lists, their
// requests share one log, so counts are taken relative to an earlier count.
class NewsListViewTest : public NewsTestBase {
protected:
    std::shared_ptr<DynamicInfoListView> makeList(int type, const std::string& interfaces,
                                                  ns::Dictionary extra = {}) {
        auto list = DynamicInfoListView::create({0, 0, 320, 500},
                                                listInfo(type, interfaces, std::move(extra)), page, type);
        page->view()->addSubview(list);
        settle();
        return list;
    }
    // Asks the table and not totalArray(), so that a gallery row is counted too.
    int rows(const std::shared_ptr<DynamicInfoListView>& list) {
        return list->myTableView()->numberOfRowsInSection(0);
    }
    double height(const std::shared_ptr<DynamicInfoListView>& list, int row) {
        return list->myTableView()->rectForRowAtIndexPath({0, row}).height();
    }
};

TEST_F(NewsListViewTest, FortyFiveItemsComeInThreePagesAndAFailedPageIsAskedForAgain) {
    // 45 items make pages of 20, 20 and 5.
    addColumn(201, 45);
    auto list = makeList(5002, "201");
    ASSERT_EQ(list->totalArray().size(), 20u);
    auto first = requestsOf("list").back();
    EXPECT_EQ(first,
              (nlohmann::json{{"interfaces", "201"}, {"pageSize", "20"}, {"currPage", "1"}, {"type", "0"}}));
    EXPECT_TRUE(list->queryMorePromptView()->isActive());

    list->loadingForMoreData();
    settle();
    EXPECT_EQ(list->totalArray().size(), 40u);

    server.setFault("info.ws", "list", {platform_server::Fault::Kind::Http500});
    list->loadingForMoreData();
    settle();
    EXPECT_EQ(list->totalArray().size(), 40u);
    // The spinner has to stop after a failure as well, or the list would look as if it were still
    // loading.
    EXPECT_FALSE(list->dicView()->isAnimating());
    server.clearFaults();
    list->loadingForMoreData();
    settle();
    // The failed request did not move the page on, so page 3 is asked for again. Going on to page
    // 4 would lose the last five items.
    EXPECT_EQ(requestsOf("list").back()["currPage"], "3");
    ASSERT_EQ(list->totalArray().size(), 45u);
    // With the count of 45, the right item in the last row shows that the three pages were joined
    // in order.
    EXPECT_EQ(list->totalArray()[44].title, "item 1");
    EXPECT_EQ(rows(list), 45);
    EXPECT_FALSE(list->queryMorePromptView()->isActive());

    const size_t asked = requestsOf("list").size();
    // All rows are loaded, so this call must send nothing.
    list->loadingForMoreData();
    settle();
    EXPECT_EQ(requestsOf("list").size(), asked);

    // A refresh keeps the rows until page 1 has come.
    list->refreshData();
    // Read before settle(), while the reply is still on its way: clearing the rows at once would
    // leave the list blank until then.
    EXPECT_EQ(list->totalArray().size(), 45u);
    settle();
    // Page 1 replaces the 45 rows instead of being added to them.
    EXPECT_EQ(list->totalArray().size(), 20u);
    EXPECT_EQ(requestsOf("list").back()["currPage"], "1");
}

TEST_F(NewsListViewTest, OneLoadMoreRunsAtATime) {
    addColumn(201, 45);
    auto list = makeList(5002, "201");
    list->loadingForMoreData();
    list->loadingForMoreData();  // the footer trigger and the prompt of one pull
    settle();
    EXPECT_EQ(list->totalArray().size(), 40u);
    // One request for the first page and one for the second; the repeated call sent none.
    EXPECT_EQ(requestsOf("list").size(), 2u);
}

// A finger pulls the list 80 points past the end of its rows and flicks it; the bounce ends. The
// page asked at the pull arrives while the finger is down, during the bounce, or after it.
TEST_F(NewsListViewTest, OnePullPastTheEndLoadsOnePage) {
    enum class Arrives { DuringThePull, DuringTheBounce, AfterTheBounce };
    const struct {
        Arrives arrives;
        int column;
        const char* name;
    } cases[] = {{Arrives::DuringThePull, 201, "during the pull"},
                 {Arrives::DuringTheBounce, 202, "during the bounce"},
                 {Arrives::AfterTheBounce, 203, "after the bounce"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("the page arrives ") + c.name);
        // 65 items make pages of 20, 20, 20 and 5, so three pulls fetch exactly the pages left
        // after the first.
        auto list = makeList(5002, addColumn(c.column, 65));
        auto table = list->myTableView();
        // Taken once the first page is in. Requests from earlier cases are counted too, so the
        // pages of this case start at this index.
        const size_t before = requestsOf("list").size();
        std::vector<std::string> pages;
        for (int pull = 1; pull <= 3; ++pull) {
            // Worked out anew for each pull, because the page loaded by the last one has made the
            // content longer.
            table->setContentOffset(table->maximumContentOffset());
            ASSERT_TRUE(table->beginDrag());
            table->dragBy(0, -80);
            // The place of settle() decides when the reply lands. Here the finger is still down,
            // so the rest of the drag and the bounce run over longer content and must not ask
            // again.
            if (c.arrives == Arrives::DuringThePull) settle();
            table->endDrag({0, 1});
            if (c.arrives == Arrives::DuringTheBounce) settle();
            // Lets the bounce run out, so that a second request set off by it would be sent before
            // the count below.
            advance(ui::ScrollView::kDecelerationDuration);
            settle();
            const auto asked = requestsOf("list");
            // Takes up just the requests added since the last pull. More than one new entry would
            // mean that the drag and the bounce each asked for a page.
            for (size_t i = before + pages.size(); i < asked.size(); ++i)
                pages.push_back(asked[i]["currPage"]);
            EXPECT_EQ(pages.size(), static_cast<size_t>(pull)) << "after pull " << pull;
        }
        EXPECT_EQ(pages, (std::vector<std::string>{"2", "3", "4"}));
        EXPECT_EQ(list->totalArray().size(), 65u);
        // Otherwise this list would stay on the page beneath the list of the next case.
        list->removeFromSuperview();
    }
}

TEST_F(NewsListViewTest, RowsAndHeightsOfEachListType) {
    // Column 101 has gallery items, column 103 none; the row line is 1 point.
    auto plain = makeList(5002, "101");
    EXPECT_EQ(rows(plain), 20);
    EXPECT_EQ(height(plain, 0), 91);

    auto gallery = makeList(5010, "101");
    EXPECT_EQ(requestsOf("list").back()["type"], "1");
    ASSERT_FALSE(gallery->galleryDataArray().empty());
    // The gallery takes a row of its own above the 20 items. It is 160 points high plus the line,
    // and the items begin at row 1.
    EXPECT_EQ(rows(gallery), 21);
    EXPECT_EQ(height(gallery, 0), 161);
    EXPECT_EQ(height(gallery, 1), 91);

    // Without gallery items every item keeps its row.
    auto noGallery = makeList(5010, "103");
    EXPECT_TRUE(noGallery->galleryDataArray().empty());
    EXPECT_EQ(rows(noGallery), 20);
    EXPECT_EQ(height(noGallery, 0), 91);

    auto empty = makeList(5002, "104");
    EXPECT_EQ(rows(empty), 0);
    // With no items there is nothing more to pull for, so the prompt is off.
    EXPECT_FALSE(empty->queryMorePromptView()->isActive());

    addColumn(202, 3);
    auto cards = makeList(5011, "202");
    EXPECT_EQ(rows(cards), 3);
    // A card adds 64 points to the picture and a banner (title position 1) adds none; both have
    // the 1 point line. With picture style 1 the set height of 100 takes the place of the 240.
    EXPECT_EQ(height(cards, 0), 240 + 64 + 1);
    auto banners = makeList(5011, "202", {{"style_titlePosition", "1"}});
    EXPECT_EQ(height(banners, 0), 240 + 1);
    auto fixed = makeList(5011, "202", {{"style_picStyle", "1"}, {"style_picHeight", "100"}});
    EXPECT_EQ(height(fixed, 0), 100 + 64 + 1);
}

TEST_F(NewsListViewTest, CardHeightsFollowThePictureRule) {
    struct Case {
        const char* what;
        int titlePosition, picStyle;
        std::string picUrl;
        float width, height;
        double expected;
    };
    // With its own size a picture is scaled to a width of 320: 480 * 320 / 640 = 240. With a fixed
    // height the 180 counts, even for a picture of 0 by 0. Both "null" and an empty address mean
    // no picture, and then the fixed height is not used either: the banner is 50, not 180. One
    // side of 0 is enough to count as having no size.
    const Case cases[] = {
        {"card, own size", 0, 0, "http://x/p.png", 640, 480, 240 + 64 + 1},
        {"banner, own size", 1, 0, "http://x/p.png", 640, 480, 240 + 1},
        {"card, fixed height", 0, 1, "http://x/p.png", 640, 480, 180 + 64 + 1},
        {"banner, fixed height", 1, 1, "http://x/p.png", 0, 0, 180 + 1},
        {"card, no picture", 0, 0, "null", 640, 480, 64 + 1},
        {"banner, no picture", 1, 1, "", 640, 480, 50 + 1},
        // A picture without a size is drawn at the default size, which its row counts.
        {"card, picture without size", 0, 0, "http://x/p.png", 0, 0, 64 + 64 + 1},
        {"banner, picture without size", 1, 0, "http://x/p.png", 640, 0, 120 + 1},
        // An unknown title position shows the plain card.
        {"unknown title position", 5, 0, "http://x/p.png", 640, 480, 240 + 64 + 1},
    };
    for (const auto& c : cases) {
        // style_picHeight is set in each case, so the cases with picture style 0 also prove that
        // it is ignored there.
        auto info = listInfo(5011, "1",
                             {{"style_titlePosition", std::to_string(c.titlePosition)},
                              {"style_picStyle", std::to_string(c.picStyle)},
                              {"style_picHeight", "180"}});
        DynamicInfoCellInfo item;
        item.picUrl = c.picUrl;
        item.width = c.width;
        item.height = c.height;
        EXPECT_FLOAT_EQ(DynamicInfoListView::cardHeight(*info, item), c.expected) << c.what;
    }
}

TEST_F(NewsListViewTest, ATappedRowOpensTheDetailWithTheItemsCounts) {
    auto list = makeList(5010, "101");
    // Row 0 is the gallery, so row 1 stands for item 0. Without that shift the tap would open the
    // item after the one shown.
    list->myTableView()->delegate()->didSelectRowAtIndexPath(*list->myTableView(), {0, 1});
    loop().drain();
    auto detail = std::dynamic_pointer_cast<DynamicInfoDetailView>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellId(), list->totalArray()[0].cellId);
    EXPECT_EQ(detail->commentCount(), list->totalArray()[0].commentCount);
    nav->popViewController(false);
    loop().drain();
    // The gallery row opens a gallery item only through its pictures.
    list->myTableView()->delegate()->didSelectRowAtIndexPath(*list->myTableView(), {0, 0});
    loop().drain();
    // The tap on the gallery row pushed nothing.
    EXPECT_EQ(top(), page);
    // The index counts within galleryDataArray(), not within the table's rows.
    list->galleryTapDelegate(0);
    loop().drain();
    detail = std::dynamic_pointer_cast<DynamicInfoDetailView>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellId(), list->galleryDataArray()[0].cellId);
}

TEST_F(NewsListViewTest, WaterFlowPlacesCardsInTheShortestColumn) {
    server.database().run("INSERT INTO news_columns (id, appId, name) VALUES (203, 100001, 'flow')");
    // The cards come with the highest id first: 9003 wide, 9002 tall, 9001 without a size.
    server.database().run(
        "INSERT INTO news (id, columnId, title, picture, picWidth, picHeight, createTime) VALUES "
        "(9003, 203, 'wide', 'news/n1.png', 640, 480, 't'), (9002, 203, 'tall', 'news/n2.png', 640, 960, "
        "'t'), "
        "(9001, 203, 'no size', 'news/n3.png', 0, 0, 't')");
    auto flow = DynamicInfoWaterFlowView::create({0, 0, 320, 500}, listInfo(5012, "203"), page);
    page->view()->addSubview(flow);
    loop().drain();
    settle();
    // The water flow asks for its column in one page of 2000 and, unlike the list, sends no type.
    EXPECT_EQ(requestsOf("list").back(),
              (nlohmann::json{{"interfaces", "203"}, {"pageSize", "2000"}, {"currPage", "1"}}));
    ASSERT_EQ(flow->totalArray().size(), 3u);
    const auto& frames = flow->collectionView()->itemFrames();
    ASSERT_EQ(frames.size(), 3u);
    // Two columns of 145 with gaps of 10 fill the width of 320. A card is its scaled picture plus
    // 72: 145 * 480 / 640 = 108.75 gives 180.75, and 145 * 960 / 640 = 217.5 gives 289.5.
    EXPECT_EQ(frames[0], (ui::Rect{10, 10, 145, 180.75}));
    EXPECT_EQ(frames[1], (ui::Rect{165, 10, 145, 289.5}));
    // The left column ends at 190.75 and the right one at 299.5, so the third card goes left, 10
    // points lower at 200.75. Without a picture size it is just the 72.
    EXPECT_EQ(frames[2], (ui::Rect{10, 200.75, 145, 72}));
    EXPECT_TRUE(flow->collectionView()->footerView()->isHidden());

    // A card with no badge puts its counts where the badge would be.
    auto card =
        std::dynamic_pointer_cast<DynamicInfoWaterFlowCell>(flow->collectionView()->visibleViewAtIndex(0));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->commentIcon()->frame().x(), 12);

    // A failed pull keeps the cards.
    server.setFault("info.ws", "list", {platform_server::Fault::Kind::Http500});
    flow->didTriggerRefresh(*flow->collectionView());
    settle();
    // The pull did send its request, so the cards are still there in spite of a failed reply and
    // not because nothing was asked.
    EXPECT_EQ(requestsOf("list").size(), 2u);
    EXPECT_EQ(flow->totalArray().size(), 3u);
    EXPECT_EQ(flow->collectionView()->itemFrames().size(), 3u);

    // The card passed is the one at index 0 while the index is 1. Item 9002 opens, so the index
    // alone picks the item.
    flow->didSelectView(*flow->collectionView(), *card, 1);
    loop().drain();
    auto detail = std::dynamic_pointer_cast<DynamicInfoDetailView>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->cellId(), "9002");
}

// Pulls a second apart, as a person pulls again when nothing seems to happen.
TEST_F(NewsListViewTest, EachPullDownOnTheWaterFlowRefreshesOnceAndTheHeaderClosesWhenItEnds) {
    auto flow = DynamicInfoWaterFlowView::create({0, 0, 320, 500}, listInfo(5012, addColumn(203, 12)), page);
    page->view()->addSubview(flow);
    loop().drain();
    settle();
    auto view = flow->collectionView();
    for (int pull = 1; pull <= 3; ++pull) {
        SCOPED_TRACE("pull " + std::to_string(pull));
        // A real swipe through the window, so the gesture, the header and the request are tested
        // together.
        ASSERT_TRUE(ui::EventInjector(window).swipe(ui::SwipeDirectionDown, {160, 200}, 200));
        // Looked at before settle(), while the reply is still outstanding.
        EXPECT_TRUE(view->isRefreshing());
        settle();
        // One request for the first load and one for each pull so far. A refresh that never ended
        // would show here as a later pull that sends nothing.
        EXPECT_EQ(requestsOf("list").size(), static_cast<size_t>(1 + pull));
        EXPECT_FALSE(view->isRefreshing());
        EXPECT_EQ(view->contentInset(), ui::EdgeInsets{}) << "the header is closed";
        advance(1);
    }
}

TEST_F(NewsListViewTest, WaterFlowCardHeights) {
    auto info = listInfo(5012, "1");
    auto fixed = listInfo(5012, "1", {{"style_picStyle", "1"}, {"style_picHeight", "100"}});
    DynamicInfoCellInfo item;
    item.picUrl = "http://x/p.png";
    item.width = 640;
    item.height = 480;
    // The picture scaled to the card's width plus 72: 108.75 + 72. With the fixed height below it
    // is 100 + 72.
    EXPECT_FLOAT_EQ(DynamicInfoWaterFlowCell::heightForViewWithObject(item, 145, *info), 180.75f);
    EXPECT_FLOAT_EQ(DynamicInfoWaterFlowCell::heightForViewWithObject(item, 145, *fixed), 172);
    item.picUrl = "null";
    // The fixed height applies to a picture, so without one just the 72 remains.
    EXPECT_FLOAT_EQ(DynamicInfoWaterFlowCell::heightForViewWithObject(item, 145, *fixed), 72);
}

}  // namespace
