// The forum's picture viewer: the endless ring of pages with its counter, the single picture, saving
// the shown picture after a long press, closing on a tap, and lists it cannot show.
#include <gtest/gtest.h>

#include "Classes/Forum/TiebaGalleryView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/TapGestureRecognizer.h"
#include "tests/Classes/Forum/ForumTestBase.h"

namespace {

// The viewer pages through any number of pictures with a scroll view three pages wide: after a
// swipe it loads the pages anew around the new picture and goes back to the middle. The tests
// imitate a swipe by setting the offset and reporting its end, then read the centre picture from
// its address and compare it with the counter. Numbered addresses make that possible, as the file
// names repeat. The saving test uses injected presses and taps instead, and must wait for the
// picture to arrive before a press can open the sheet.
class TiebaGalleryViewTest : public ForumTestBase {
protected:
    // The number after "?" runs from 1 and keeps the addresses distinct: the first and the fifth
    // picture are both garden.png, but end in "?1" and "?5".
    std::vector<TiebaImgInfo> pictures(int n) {
        static const char* kNames[] = {"garden", "shop", "spring", "tasting", "garden"};
        std::vector<TiebaImgInfo> out;
        for (int i = 0; i < n; ++i)
            out.push_back(
                {server.baseUrl() + "forum/" + kNames[i % 5] + ".png?" + std::to_string(i + 1), 0, 0});
        return out;
    }
    void open(int n, int index) {
        gallery = std::make_shared<TiebaGalleryView>(pictures(n), index);
        push(gallery);
    }
    // A swipe that ends with the left (-1) or right (+1) slot in view.
    void swipe(int direction) {
        // The centre page starts at W, so -1 gives offset 0, +1 gives 2W and 0 stays at W, a swipe
        // that springs back.
        const double W = gallery->view()->bounds().width();
        gallery->baseScrollView()->setContentOffset({W + direction * W, 0});
        gallery->scrollViewDidEndDecelerating(*gallery->baseScrollView());
        loop().drain();
    }
    // Which picture (1-based) the centre page shows.
    int centre() {
        // Entry 2 is the centre page, with its neighbours at 1 and 3. An address without a number
        // would make stoi throw.
        const std::string address = gallery->shownAddresses()[2];
        return std::stoi(address.substr(address.find('?') + 1));
    }

    std::shared_ptr<TiebaGalleryView> gallery;
};

TEST_F(TiebaGalleryViewTest, TheRingPagesWithoutEndAndTheCounterFollows) {
    struct Case {
        // The start is an index from 0 while the shown pictures count from 1. In the first case
        // index 4 is picture 5 of 5, so a swipe on wraps to 1 and then 2, and three swipes back
        // give 1, 5 and 4.
        int count, start;
        std::vector<int> swipes;  // -1 back, +1 on
        std::vector<int> shown;   // the centre picture after each swipe
    } cases[] = {
        {5, 4, {1, 1, -1, -1, -1}, {1, 2, 1, 5, 4}},
        {2, 0, {1, 1, -1}, {2, 1, 2}},
        {3, 1, {0, -1, -1}, {2, 1, 3}},  // a swipe that comes back to the centre changes nothing
    };
    for (const Case& c : cases) {
        open(c.count, c.start);
        EXPECT_EQ(gallery->imageLabel()->text(), std::to_string(c.start + 1) + "/" + std::to_string(c.count));
        // The width stays at three pages however many pictures there are.
        EXPECT_DOUBLE_EQ(gallery->baseScrollView()->contentSize().width,
                         3 * gallery->view()->bounds().width());
        for (size_t i = 0; i < c.swipes.size(); ++i) {
            swipe(c.swipes[i]);
            EXPECT_EQ(centre(), c.shown[i]) << c.count << " pictures, swipe " << i;
            EXPECT_EQ(gallery->imageLabel()->text(),
                      std::to_string(c.shown[i]) + "/" + std::to_string(c.count));
            // Being back at W after each swipe leaves a page on both sides, which is what lets the
            // ring go on without end.
            EXPECT_DOUBLE_EQ(gallery->baseScrollView()->contentOffset().x, gallery->view()->bounds().width());
        }
        nav->popViewController(false);
        loop().drain();
    }
    // With two pictures the outer pages show the current one; neighbours are the other.
    open(2, 0);
    // Two steps from the centre in a ring of two lead back to the same picture, one step to the
    // other.
    EXPECT_EQ(gallery->shownAddresses()[0], gallery->shownAddresses()[2]);
    EXPECT_EQ(gallery->shownAddresses()[1], gallery->shownAddresses()[3]);
}

TEST_F(TiebaGalleryViewTest, OnePictureDoesNotPageAndAnEmptyListOrABadIndexIsSafe) {
    open(1, 0);
    EXPECT_EQ(gallery->imageLabel()->text(), "1/1");
    // One page of content leaves nowhere to scroll, and a reported end of a swipe must not move
    // the counter either.
    EXPECT_DOUBLE_EQ(gallery->baseScrollView()->contentSize().width, gallery->view()->bounds().width());
    gallery->scrollViewDidEndDecelerating(*gallery->baseScrollView());
    EXPECT_EQ(gallery->imageLabel()->text(), "1/1");
    nav->popViewController(false);

    // An index into an empty list must not be followed. The counter reads "0/0" and a tap still
    // closes the viewer.
    open(0, 3);
    EXPECT_EQ(gallery->imageLabel()->text(), "0/0");
    gallery->handleTap();
    loop().drain();
    EXPECT_NE(nav->topViewController(), gallery);

    // Index 9 lies beyond four pictures, so the viewer falls back to the first one.
    open(4, 9);
    EXPECT_EQ(gallery->imageLabel()->text(), "1/4");
}

TEST_F(TiebaGalleryViewTest, ALongPressSavesTheShownPictureOnceItHasArrivedAndATapCloses) {
    open(3, 0);
    EXPECT_EQ(AppState::shared().fullScreenFlag, "1");
    EXPECT_TRUE(ui::Application::shared().isStatusBarHidden());
    // Sheets are counted from here, so the checks below hold whatever was shown earlier.
    const size_t sheets = ui::Application::shared().shownAlerts().size();
    ui::TapGestureRecognizer gesture;
    gallery->longPress(gesture);  // nothing has arrived yet
    // The picture may already be there when the first press comes, so the absence of a sheet is
    // only checked while the image is still null.
    if (!gallery->currentScrollView()->contextImageView()->image()) {
        EXPECT_EQ(ui::Application::shared().shownAlerts().size(), sheets);
    }
    ASSERT_TRUE(runUntil([&] {
        loop().drain();
        return gallery->currentScrollView()->contextImageView()->image() != nullptr;
    }));
    ASSERT_TRUE(ui::EventInjector(window).longPress({160, 300}));
    loop().drain();
    ASSERT_EQ(ui::Application::shared().shownAlerts().size(), sheets + 1);
    // The second press comes before the sheet is answered; the count must stay at one more than at
    // the start.
    ASSERT_TRUE(ui::EventInjector(window).longPress({160, 300}));
    loop().drain();
    EXPECT_EQ(ui::Application::shared().shownAlerts().size(), sheets + 1) << "once while the sheet is open";
    press("保存到相册");
    loop().drain();
    EXPECT_EQ(ui::PhotoAlbum::shared().savedImages().size(), 1u);
    EXPECT_TRUE(shows("保存成功"));

    // The tap follows the answered sheet. Closing must also undo what opening did: the flag
    // returns to "0" and the status bar comes back.
    ASSERT_TRUE(ui::EventInjector(window).tap({160, 100}));
    loop().drain();
    EXPECT_NE(nav->topViewController(), gallery);
    EXPECT_EQ(AppState::shared().fullScreenFlag, "0");
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
}

}  // namespace
