/*
 * Drives an endless page scroller by hand, by timer and by tap, and checks which pages it lays out
 * and reports. Pages acts as its delegate: it supplies numbered views and records every callback.
 * The scroller keeps the previous, current and next page side by side and rests on the middle one,
 * so each turn changes the index, lays out three pages again and returns the offset to 320. The
 * tests set the start index before startDelegate, which begins the paging.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/CycleScrollView.h"
#include "Classes/ShareFunction/TimerAddition.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

// Pages tagged 100 + index.
class Pages : public CycleDelegate {
public:
    explicit Pages(int64_t count) {
        for (int64_t i = 0; i < count; ++i) {
            views.push_back(ui::View::create(ui::Rect{0, 0, 320, 160}));
            views.back()->setTag(static_cast<int>(100 + i));
        }
    }
    int64_t totalPagesCount() override { return static_cast<int64_t>(views.size()); }
    // at() throws on an index outside the pages, so a wrong wrap-around stops the test instead of
    // reading a stray view.
    std::shared_ptr<ui::View> fetchContentViewAtIndex(int64_t index) override { return views.at(index); }
    void tapActionBlock(int64_t index) override { taps.push_back(index); }
    void currentPage(int64_t index) override { reported.push_back(index); }
    void finishLoad() override { ++finished; }

    std::vector<std::shared_ptr<ui::View>> views;
    std::vector<int64_t> taps, reported;
    int finished = 0;
};

class CycleScrollViewTest : public WidgetTest {
protected:
    std::shared_ptr<CycleScrollView> make(const std::shared_ptr<Pages>& pages, double seconds = 3.0) {
        auto scroller = CycleScrollView::create(ui::Rect{0, 0, 320, 160}, seconds);
        scroller->setDelegate(pages);
        window->addSubview(scroller);
        scrollers_.push_back(scroller);
        return scroller;
    }
    static std::vector<int> shownTags(const CycleScrollView& s) {
        std::vector<int> tags;
        // Turns tags back into page indexes: tag 104 is page 4.
        for (const auto& v : s.contentViews()) tags.push_back(v->tag() - 100);
        return tags;
    }
    static double offset(const CycleScrollView& s) { return s.scrollView()->contentOffset().x; }
    void TearDown() override {
        for (auto& s : scrollers_)
            if (s->animationTimer()) s->animationTimer()->invalidate();
        WidgetTest::TearDown();
    }
    std::vector<std::shared_ptr<CycleScrollView>> scrollers_;
};

TEST_F(CycleScrollViewTest, LaysOutThePreviousCurrentAndNextPage) {
    struct Case {
        int64_t count, current;
        std::vector<int> shown;
    };
    // Neighbours wrap at both ends: with five pages, page 0 has page 4 before it, and page 4 has
    // page 0 after it.
    const Case cases[] = {{5, 0, {4, 0, 1}}, {5, 4, {3, 4, 0}}, {5, 2, {1, 2, 3}}, {3, 1, {0, 1, 2}}};
    for (const auto& c : cases) {
        auto pages = std::make_shared<Pages>(c.count);
        auto scroller = make(pages);
        scroller->setCurrentPageIndex(c.current);
        scroller->startDelegate();
        EXPECT_EQ(shownTags(*scroller), c.shown) << c.count << " " << c.current;
        EXPECT_EQ(scroller->scrollView()->contentSize(), (ui::Size{960, 160}));
        EXPECT_EQ(offset(*scroller), 320);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(scroller->contentViews()[i]->frame().x(), 320.0 * i);
    }
    // Two pages: the previous and the next page are the same view.
    auto twoPages = std::make_shared<Pages>(2);
    auto two = make(twoPages);
    two->startDelegate();
    // One view cannot stand at x 0 and x 640 at once, so only the order is checked here, not the
    // frames.
    EXPECT_EQ(shownTags(*two), (std::vector<int>{1, 0, 1}));
}

TEST_F(CycleScrollViewTest, SwipesWrapAroundTheEnds) {
    auto pages = std::make_shared<Pages>(5);
    auto scroller = make(pages);
    scroller->setCurrentPageIndex(4);
    scroller->startDelegate();
    auto sv = scroller->scrollView();

    ASSERT_TRUE(sv->beginDrag());
    // Dragging left raises the offset: 320 + 319 = 639, one point short of the next page at 640.
    // The last point turns the page, and index 4 wraps to 0.
    sv->dragBy(-319, 0);
    EXPECT_EQ(scroller->currentPageIndex(), 4) << "not fully in view yet";
    sv->dragBy(-1, 0);
    EXPECT_EQ(scroller->currentPageIndex(), 0);
    EXPECT_EQ(offset(*scroller), 320);
    EXPECT_EQ(shownTags(*scroller), (std::vector<int>{4, 0, 1}));
    // The drag is still going on, yet the offset is back at 320, so another 320 to the right
    // reaches 0 and turns back from page 0 to page 4.
    sv->dragBy(320, 0);
    EXPECT_EQ(scroller->currentPageIndex(), 4);
    sv->dragBy(320, 0);
    EXPECT_EQ(scroller->currentPageIndex(), 3);
    sv->endDrag();
    EXPECT_EQ(pages->reported, (std::vector<int64_t>{0, 4, 3}));
}

TEST_F(CycleScrollViewTest, TheTimerTurnsPagesAndPausesWhileDragging) {
    auto pages = std::make_shared<Pages>(3);
    auto scroller = make(pages, 3.0);
    ASSERT_TRUE(scroller->animationTimer());
    advance(10);
    EXPECT_TRUE(pages->reported.empty()) << "paused until started";

    scroller->startDelegate();
    advance(2.99);
    EXPECT_EQ(scroller->currentPageIndex(), 0);
    advance(0.01);
    EXPECT_EQ(scroller->currentPageIndex(), 1);
    EXPECT_EQ(offset(*scroller), 320);
    advance(3);
    EXPECT_EQ(scroller->currentPageIndex(), 2);

    ASSERT_TRUE(scroller->scrollView()->beginDrag());
    advance(10);
    EXPECT_EQ(scroller->currentPageIndex(), 2);
    scroller->scrollView()->endDrag();
    // Ending the drag starts a whole new interval. The ten seconds spent dragging count for
    // nothing, and the page turns only after 2.99 + 0.01 seconds.
    advance(2.99);
    EXPECT_EQ(scroller->currentPageIndex(), 2);
    advance(0.01);
    EXPECT_EQ(scroller->currentPageIndex(), 0);
    EXPECT_EQ(pages->reported, (std::vector<int64_t>{1, 2, 0}));
}

TEST_F(CycleScrollViewTest, OnePageOrNoneLeavesTheScrollerEmptyAndPaused) {
    for (int64_t count : {0, 1}) {
        auto pages = std::make_shared<Pages>(count);
        auto scroller = make(pages);
        scroller->startDelegate();
        EXPECT_TRUE(scroller->contentViews().empty());
        EXPECT_TRUE(scroller->scrollView()->subviews().empty());
        advance(10);
        EXPECT_TRUE(pages->reported.empty());
        EXPECT_EQ(pages->finished, 0);
    }
}

TEST_F(CycleScrollViewTest, EachScrollerReportsItsFirstLoadOnce) {
    auto first = std::make_shared<Pages>(3);
    auto second = std::make_shared<Pages>(4);
    auto a = make(first);
    auto b = make(second);
    a->startDelegate();
    // A second layout by direct call, on top of the one from startDelegate, must not count as
    // another first load.
    a->configContentViews();
    b->startDelegate();
    // With an interval of 3 seconds, 7 seconds give two turns, at 3 and at 6.
    advance(7);  // the timers turn pages and lay them out again
    EXPECT_EQ(first->finished, 1);
    EXPECT_EQ(second->finished, 1);
}

TEST_F(CycleScrollViewTest, ATapReportsTheShownPage) {
    auto pages = std::make_shared<Pages>(5);
    auto scroller = make(pages, 0);
    EXPECT_FALSE(scroller->animationTimer());
    scroller->setCurrentPageIndex(3);
    scroller->startDelegate();
    // The point is the centre of the 320 by 160 scroller, where the middle one of the three pages
    // lies.
    ASSERT_TRUE(ui::EventInjector(window).tap({160, 80}));
    EXPECT_EQ(pages->taps, (std::vector<int64_t>{3}));
}

TEST_F(CycleScrollViewTest, PausingAndResumingAnInvalidatedTimerDoesNothing) {
    auto timer = loop().scheduleTimer(1, true, [](ns::Timer&) {});
    double due = timer->fireDate();
    timer->invalidate();
    pauseTimer(*timer);
    resumeTimer(*timer);
    // None of the three calls may move the fire date of a timer that is no longer valid.
    resumeTimerAfterTimeInterval(*timer, 5);
    EXPECT_EQ(timer->fireDate(), due);

    int fired = 0;
    auto live = loop().scheduleTimer(1, true, [&fired](ns::Timer&) { ++fired; });
    pauseTimer(*live);
    advance(100);
    EXPECT_EQ(fired, 0);
    resumeTimer(*live);
    // Resuming makes the timer due at once, so no time has to pass. It fires once, not once for
    // each second of the pause.
    advance(0);
    EXPECT_EQ(fired, 1);
    live->invalidate();
}

}  // namespace
