/*
 * Drives the pull-to-refresh and load-more prompt views with simulated drags on a real table. The
 * table reports its scrolling to ListScreen, which passes it on to the prompt views; they step
 * through state 0 (idle), 1 (pulled far enough), 2 (released) and 3 (loading), and call back into
 * ListScreen once on reaching 3. Entering state 3 also needs the deceleration to end, so the tests
 * advance the clock after endDrag. The owner then finishes the cycle through setIsLoading(false)
 * or, for load-more, also setActive(false).
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/RVQueryMorePromptView3.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

// A list screen of rows 50 high: forwards its table's scrolling to its prompt views and counts
// their calls.
class ListScreen : public ui::TableViewDataSource,
                   public ui::TableViewDelegate,
                   public RVQueryMorePromptView3Delegate {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return rows; }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return 50; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& t,
                                                             const ui::IndexPath&) override {
        auto cell = t.dequeueReusableCellWithIdentifier("Row");
        return cell ? cell : ui::TableViewCell::create(ui::TableViewCellStyle::Default, "Row");
    }
    void refreshData() override { ++refreshes; }
    void loadingForMoreData() override { ++pages; }
    void scrollViewDidScroll(ui::ScrollView& s) override {
        if (refresh) refresh->handleDidScroll(s);
        if (more) more->handleDidScroll(s);
    }
    void scrollViewDidEndDragging(ui::ScrollView& s, bool) override {
        if (refresh) refresh->handleDidEndDragging(s);
        if (more) more->handleDidEndDragging(s);
    }
    void scrollViewDidEndDecelerating(ui::ScrollView& s) override {
        if (refresh) refresh->handleDidEndDecelerating(s);
        if (more) more->handleDidEndDecelerating(s);
    }
    // Either view may stay empty, and the handlers above then skip it. A prompt view that is
    // created but not stored here gets no scroll events from the table, so a test must set it or
    // call its handlers directly.
    std::shared_ptr<RefreshPromptViewBase> refresh;
    std::shared_ptr<RVQueryMorePromptView3> more;
    // Twenty rows of 50 make a content height of 1000. In a table 400 high the end is reached at
    // offset 600, the number the load-more test builds on. After changing it, call reloadData.
    int rows = 20;
    int refreshes = 0;
    int pages = 0;
};

class RVRefreshDataPromptView3Test : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        table = ui::TableView::create(ui::Rect{0, 0, 320, 400});
        table->setDataSource(screen);
        table->setDelegate(screen);
        table->reloadData();
        window->addSubview(table);
    }
    // The finger goes down, moves the list to the offset and stays down.
    void pullTo(double offsetY) {
        // A drag that is already under way is carried on, so several calls in a row are one pull
        // with the finger never lifted. Starting anew each time would not test going back over the
        // threshold within a drag.
        if (!table->isTracking()) {
            ASSERT_TRUE(table->beginDrag());
        }
        // dragBy takes the finger's movement, which runs against the offset: from offset 0 to -49
        // the finger moves 0 - (-49) = 49 down.
        table->dragBy(0, table->contentOffset().y - offsetY);
    }

    std::shared_ptr<ListScreen> screen = std::make_shared<ListScreen>();
    std::shared_ptr<ui::TableView> table;
};

TEST_F(RVRefreshDataPromptView3Test, PullReleaseLoadAndBackToIdle) {
    auto view = RVRefreshDataPromptView3::create(table, screen);
    screen->refresh = view;
    EXPECT_EQ(view->frame(), (ui::Rect{0, -100, 320, 100}));
    EXPECT_EQ(view->superview(), table);
    view->setActive(true);
    view->setIsLoading(false);
    view->setRefreshTime("05-01 10:00:00");

    // The threshold is 50 and belongs to the pulled state: -49 stays idle, -50 switches.
    pullTo(-49);
    EXPECT_EQ(view->state(), 0);
    pullTo(-50);
    EXPECT_EQ(view->state(), 1);
    EXPECT_EQ(view->stateLabel()->text(), "释放立即刷新");
    EXPECT_EQ(view->timeLabel()->text(), "上次刷新:05-01 10:00:00");
    EXPECT_TRUE(view->arrowImage()->transform().isIdentity());
    // Easing back over the threshold before release disarms the view, so letting go at -45 would
    // not refresh.
    pullTo(-45);
    EXPECT_EQ(view->state(), 0);
    EXPECT_EQ(view->stateLabel()->text(), "下拉刷新");
    // The turn uses 3.1415 instead of pi. Its cosine lies about 4.3e-9 above -1, far more than the
    // tolerance of 1e-12, so a turn by exact pi would fail here.
    EXPECT_NEAR(view->arrowImage()->transform().a, std::cos(3.1415), 1e-12) << "turned about z";
    pullTo(-80);
    EXPECT_EQ(view->state(), 1);

    table->endDrag();
    EXPECT_EQ(view->state(), 2);
    // The top inset of 75 holds the list down while the prompt waits and loads; the label keeps
    // its text until state 3.
    EXPECT_EQ(table->contentInset(), (ui::EdgeInsets{75, 0, 0, 0}));
    EXPECT_EQ(view->stateLabel()->text(), "释放立即刷新");
    EXPECT_EQ(screen->refreshes, 0) << "not before the scrolling stops";

    // Running the clock through the deceleration makes the table report its end, and that report
    // moves state 2 to 3 and calls refreshData.
    advance(ui::ScrollView::kDecelerationDuration);
    EXPECT_EQ(view->state(), 3);
    EXPECT_EQ(view->stateLabel()->text(), "正在刷新");
    EXPECT_TRUE(view->arrowImage()->isHidden());
    EXPECT_EQ(screen->refreshes, 1);

    // Loading: the list neither scrolls nor reacts.
    EXPECT_FALSE(table->beginDrag());
    view->setIsLoading(true);
    // The table refuses drags now, so the handlers are called by hand to show that a late scroll
    // event cannot start a second refresh.
    view->handleDidScroll(*table);
    view->handleDidEndDecelerating(*table);
    EXPECT_EQ(screen->refreshes, 1);

    view->setRefreshTime("05-01 10:05:00");
    view->setActive(true);
    // This call ends state 3: it puts the view back to idle, removes the inset and lets the table
    // scroll again.
    view->setIsLoading(false);
    EXPECT_EQ(view->state(), 0);
    EXPECT_EQ(view->stateLabel()->text(), "下拉刷新");
    EXPECT_EQ(view->timeLabel()->text(), "上次刷新:05-01 10:05:00");
    EXPECT_EQ(table->contentInset(), ui::EdgeInsets{});
    EXPECT_TRUE(table->isScrollEnabled());
    EXPECT_FALSE(view->arrowImage()->isHidden());
}

TEST_F(RVRefreshDataPromptView3Test, AnInactiveViewChangesNoState) {
    auto view = RVRefreshDataPromptView3::create(table, screen);
    screen->refresh = view;
    EXPECT_FALSE(view->isActive());
    EXPECT_FALSE(view->isHidden());
    // -90 is well past the threshold, so only the missing setActive(true) keeps the state at 0. A
    // new view is inactive yet visible; it is hidden by the explicit setActive(false) below.
    pullTo(-90);
    table->endDrag();
    advance(1);
    EXPECT_EQ(view->state(), 0);
    EXPECT_EQ(screen->refreshes, 0);
    view->setActive(false);
    EXPECT_TRUE(view->isHidden());
}

TEST_F(RVRefreshDataPromptView3Test, LoadingEndsOnlyFromTheLoadingState) {
    auto view = RVRefreshDataPromptView3::create(table, screen);
    view->setActive(true);
    view->setCurrentState(1);
    // Outside state 3 this must leave the state alone, or a late end of loading would cancel a
    // pull the user is just making.
    view->setIsLoading(false);
    EXPECT_EQ(view->state(), 1);
    EXPECT_EQ(view->stateLabel()->text(), "释放立即刷新");
    EXPECT_EQ(ui::View::recordedAnimations().size(), 1u) << "only the arrow's turn, no inset change";
}

TEST_F(RVRefreshDataPromptView3Test, TableClipsByOffsetAndGeneration) {
    auto gen3 = RVRefreshDataPromptView3::create(table, screen);
    auto otherTable = ui::TableView::create(ui::Rect{0, 0, 320, 400});
    auto gen2 = RVRefreshDataPromptView2::create(otherTable, screen);
    struct Case {
        double y;
        bool gen3Clips, gen2Clips;
    };
    // The newer view makes the table clip only above offset 0, the older one from -5 on. The pairs
    // -6 / -5 and 0 / 1 stand on both sides of these limits.
    const Case cases[] = {
        {-60, false, false}, {-6, false, false}, {-5, false, true}, {0, false, true}, {1, true, true}};
    for (const auto& c : cases) {
        table->setContentOffset({0, c.y});
        // The handlers are called directly because neither view is stored in the screen. Each view
        // has its own table, since both write clipsToBounds and would overwrite each other's
        // result.
        gen3->handleDidScroll(*table);
        EXPECT_EQ(table->clipsToBounds(), c.gen3Clips) << c.y;
        otherTable->setContentOffset({0, c.y});
        gen2->handleDidScroll(*otherTable);
        EXPECT_EQ(otherTable->clipsToBounds(), c.gen2Clips) << c.y;
    }
}

TEST_F(RVRefreshDataPromptView3Test, TheOlderGenerationKeepsItsLogoStill) {
    auto view = RVRefreshDataPromptView2::create(table, screen);
    screen->refresh = view;
    view->setActive(true);
    EXPECT_EQ(view->arrowImage()->frame(), (ui::Rect{80, 50, 40, 40}));
    EXPECT_EQ(view->stateLabel()->textColor(), ui::Color::whiteColor());
    pullTo(-50);
    EXPECT_EQ(view->stateLabel()->text(), "释放立即刷新");
    table->endDrag();
    advance(ui::ScrollView::kDecelerationDuration);
    EXPECT_EQ(view->stateLabel()->text(), "正在刷新");
    EXPECT_EQ(screen->refreshes, 1);
    // In the same state 3 the newer view hides its arrow.
    EXPECT_TRUE(view->arrowImage()->transform().isIdentity());
    EXPECT_FALSE(view->arrowImage()->isHidden());
}

TEST_F(RVRefreshDataPromptView3Test, LoadMoreArmsOnePointPastTheEnd) {
    auto more = RVQueryMorePromptView3::create(table, screen);
    screen->more = more;
    EXPECT_EQ(more->frame(), (ui::Rect{0, 0, 320, 60}));
    ASSERT_TRUE(table->tableFooterView());
    EXPECT_EQ(more->superview(), table->tableFooterView()) << "in the footer view the table was given";
    // The footer starts below the rows, at 20 * 50 = 1000, and has height 0. The prompt view, 60
    // high, therefore hangs past the end without adding to the content height, which would shift
    // the threshold.
    EXPECT_EQ(table->tableFooterView()->frame(), (ui::Rect{0, 1000, 320, 0}));
    EXPECT_EQ(table->contentSize().height, 1000);
    EXPECT_TRUE(more->stateLabel()->isHidden());
    more->setActive(true);

    // 600 + 400 = 1000 just reaches the end of the content and is not enough; 601 is one point
    // past it.
    pullTo(600);
    EXPECT_EQ(more->state(), 0);
    pullTo(601);
    EXPECT_EQ(more->state(), 1);
    EXPECT_EQ(more->stateLabel()->text(), "释放获取更多数据");
    pullTo(600);
    EXPECT_EQ(more->state(), 0);
    pullTo(650);
    table->endDrag();
    EXPECT_EQ(more->state(), 2);
    EXPECT_EQ(table->contentInset(), (ui::EdgeInsets{0, 0, 75, 0}));
    advance(ui::ScrollView::kDecelerationDuration);
    EXPECT_EQ(more->state(), 3);
    EXPECT_EQ(more->stateLabel()->text(), "正在加载");
    EXPECT_TRUE(more->activityIndicatorView()->isAnimating());
    EXPECT_FALSE(table->isScrollEnabled());
    EXPECT_EQ(screen->pages, 1);

    // Deactivating in state 3 also ends the loading: spinner, scroll lock and inset are undone
    // without a setIsLoading(false).
    more->setActive(false);  // no page left
    EXPECT_TRUE(more->isHidden());
    EXPECT_EQ(more->state(), 0);
    EXPECT_FALSE(more->activityIndicatorView()->isAnimating());
    EXPECT_TRUE(table->isScrollEnabled());
    EXPECT_EQ(table->contentInset(), ui::EdgeInsets{});
}

TEST_F(RVRefreshDataPromptView3Test, AShortListAsksForMoreWithTheSlightestPull) {
    // Four rows make 200, half the table's height. SetUp has already loaded twenty, so the table
    // must be reloaded before the prompt view is created.
    screen->rows = 4;
    table->reloadData();
    auto footer = ui::View::create(ui::Rect{0, 0, 320, 0});
    table->setTableFooterView(footer);
    auto more = RVQueryMorePromptView3::create(table, screen);
    EXPECT_EQ(more->superview(), footer) << "a table's own footer view is kept";
    screen->more = more;
    more->setActive(true);
    pullTo(0);
    EXPECT_EQ(more->state(), 0);
    pullTo(1);  // 400 + 1 - 200: far past the end
    EXPECT_EQ(more->state(), 1);
    table->endDrag();
    advance(ui::ScrollView::kDecelerationDuration);
    EXPECT_EQ(screen->pages, 1);
}

TEST_F(RVRefreshDataPromptView3Test, ALoadMoreViewCanDriveItsOwnRefreshView) {
    // With true as third argument the load-more view makes a refresh view of its own. The screen's
    // refresh member stays empty, so the pull below can reach that view only through the load-more
    // view's handlers.
    auto more = RVQueryMorePromptView3::create(table, screen, true);
    screen->more = more;
    ASSERT_TRUE(more->refreshDataPromptView());
    more->setActive(false);
    EXPECT_TRUE(more->refreshDataPromptView()->isActive()) << "the refresh view stays active";
    pullTo(-60);
    table->endDrag();
    advance(ui::ScrollView::kDecelerationDuration);
    EXPECT_EQ(screen->refreshes, 1);
    EXPECT_EQ(screen->pages, 0);
    // Ending the loading on the outer view is passed on to the refresh view, which returns to
    // idle.
    more->setIsLoading(false);
    EXPECT_EQ(more->refreshDataPromptView()->state(), 0);
}

}  // namespace
