/*
 * Checks the state rules and the geometry of the basic controls: which title or image a button
 * shows, where pictures and labels are placed, how values are kept in range, and how a scroll view
 * zooms. The tests set properties directly or send touches to the control, then read back frames
 * and values, so expected numbers follow from sizes given in the test itself. The identifier test
 * switches the sandbox home instead, and the last test covers the lifetime of a bar item's action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/Sandbox.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationBar.h"
#include "Platform/UIKit/PageControl.h"
#include "Platform/UIKit/ProgressView.h"
#include "Platform/UIKit/ScrollView.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::ContentMode;
using ui::Image;
using ui::Rect;

class ControlsTest : public uikit_test::UIKitTest {};

// Makes a plain picture for tests in which size or identity matters and content does not. The
// button test compares such pictures by pointer.
std::shared_ptr<Image> picture(double w, double h) {
    return Image::imageWithColor(ui::Color::redColor(), {w, h});
}

TEST_F(ControlsTest, ButtonFallsBackToTheNormalStateAndFollowsItsState) {
    auto b = ui::Button::buttonWithType();
    auto normal = picture(10, 10), pressed = picture(10, 10), chosen = picture(10, 10);
    b->setTitle("Play");
    b->setTitle("Pause", ui::ControlStateSelected);
    b->setImage(normal);
    b->setImage(pressed, ui::ControlStateHighlighted);
    b->setImage(chosen, ui::ControlStateSelected);
    b->setTitleColor(ui::Color::blackColor());

    struct Case {
        bool highlighted, selected, enabled;
        const char* title;
        std::shared_ptr<Image> image;
    } cases[] = {
        {false, false, true, "Play", normal},
        {true, false, true, "Play", pressed},  // no highlighted title: the normal one
        {false, true, true, "Pause", chosen},
        {true, true, true, "Pause", chosen},  // selected and highlighted: selected's
        {false, false, false, "Play", normal},
    };
    // The rows run on the same button and each sets all three flags, so nothing carries over from
    // the row before. The label and the image view are checked beside the getters to show that the
    // visible parts follow too.
    for (const auto& c : cases) {
        b->setHighlighted(c.highlighted);
        b->setSelected(c.selected);
        b->setEnabled(c.enabled);
        EXPECT_EQ(b->currentTitle(), c.title) << c.highlighted << c.selected << c.enabled;
        EXPECT_EQ(b->currentImage(), c.image) << c.highlighted << c.selected << c.enabled;
        EXPECT_EQ(b->titleLabel()->text(), c.title);
        EXPECT_EQ(b->imageView()->image(), c.image);
    }
    // Colours fall back in the same way: only the normal one was set.
    EXPECT_EQ(b->titleColor(ui::ControlStateHighlighted), ui::Color::blackColor());
}

TEST_F(ControlsTest, ButtonLaysOutImageThenTitleInTheMiddleMovedByHalfTheirInsets) {
    auto b = ui::Button::buttonWithType();
    b->setFrame({0, 0, 100, 40});
    b->setImage(picture(20, 20));
    b->setTitle("abcd");  // 4 x 7.5 = 30 wide, 18 high in the 15-point font
    b->layoutIfNeeded();
    // Image and title form one row of 20 + 30 = 50 points, so it starts at (100 - 50) / 2 = 25 and
    // the title follows at 45. Each is centred vertically by itself: (40 - 20) / 2 = 10 and (40 -
    // 18) / 2 = 11.
    EXPECT_EQ(b->imageView()->frame(), (Rect{25, 10, 20, 20}));
    EXPECT_EQ(b->titleLabel()->frame(), (Rect{45, 11, 30, 18}));
    // The usual trick to put the title left of the image.
    b->setTitleEdgeInsets({0, -20, 0, 20});
    b->setImageEdgeInsets({0, 30, 0, -30});
    // The shift is half of left minus right: (-20 - 20) / 2 = -20 takes the title from 45 to 25,
    // and (30 + 30) / 2 = 30 takes the image from 25 to 55.
    EXPECT_EQ(b->titleLabel()->frame().x(), 25);
    EXPECT_EQ(b->imageView()->frame().x(), 55);
    b->sizeToFit();
    // Left and right insets cancel out, so the width stays 20 + 30 = 50; the height is that of the
    // taller part, the image.
    EXPECT_EQ(b->frame().size, (ui::Size{50, 20}));
}

TEST_F(ControlsTest, ImageViewPlacesThePictureByContentMode) {
    Rect in{0, 0, 100, 50};
    ui::Size img{20, 20};
    struct Case {
        ContentMode mode;
        Rect expected;
    } cases[] = {
        {ContentMode::ScaleToFill, {0, 0, 100, 50}},
        {ContentMode::ScaleAspectFit, {25, 0, 50, 50}},
        {ContentMode::ScaleAspectFill, {0, -25, 100, 100}},
        {ContentMode::Center, {40, 15, 20, 20}},
        {ContentMode::Top, {40, 0, 20, 20}},
        {ContentMode::BottomRight, {80, 30, 20, 20}},
        {ContentMode::Left, {0, 15, 20, 20}},
    };
    // Fit uses the smaller ratio, 50 / 20 = 2.5, giving 50 by 50 centred at x = 25. Fill uses the
    // larger, 100 / 20 = 5, giving 100 by 100, whose top lies at (50 - 100) / 2 = -25, outside the
    // view. The other modes below ScaleToFill keep the picture's size and only align it.
    for (const auto& c : cases) {
        EXPECT_EQ(ui::ImageView::placeImage(img, in, c.mode), c.expected) << static_cast<int>(c.mode);
    }
    auto v = ui::ImageView::create(picture(30, 12));
    EXPECT_EQ(v->frame(), (Rect{0, 0, 30, 12}));
    EXPECT_FALSE(v->isUserInteractionEnabled());
}

TEST_F(ControlsTest, IndicatorPageControlAndProgressKeepTheirStateInRange) {
    auto spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner->frame().size, (ui::Size{20, 20}));
    EXPECT_TRUE(spinner->isHidden());  // hides while stopped
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->setHidesWhenStopped(false);
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());

    auto pages = ui::PageControl::create({0, 0, 320, 37});
    int changes = 0;
    pages->addTarget([&](ui::Control&) { ++changes; }, ui::ControlEventValueChanged);
    pages->setNumberOfPages(3);
    ASSERT_EQ(pages->subviews().size(), 3u);  // the dots
    pages->setCurrentPage(7);
    // Pages count from 0, so 7 is cut to 2, the last of three.
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(pages->subviews()[2]->backgroundColor(), pages->currentPageIndicatorTintColor());
    pages->touchesBegan({300, 10});
    pages->touchesEnded({300, 10});  // right half at the last page: stays
    // Neither setting the page in code nor a touch that changes nothing sends the event; listeners
    // hear of real changes made by the user.
    EXPECT_EQ(changes, 0);
    pages->touchesBegan({10, 10});
    pages->touchesEnded({10, 10});
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 1);
    pages->setNumberOfPages(1);
    // Fewer pages pull the current page back into range: 1 becomes 0.
    EXPECT_EQ(pages->currentPage(), 0);
    pages->setHidesForSinglePage(true);
    EXPECT_TRUE(pages->subviews().empty());

    auto bar = ui::ProgressView::create();
    bar->setProgress(1.5);
    EXPECT_EQ(bar->progress(), 1);
    bar->setProgress(-1);
    EXPECT_EQ(bar->progress(), 0);
}

TEST_F(ControlsTest, VendorIdentifierIsKeptOncePerHome) {
    testing_support::TempDir one, two;
    ASSERT_TRUE(ns::Sandbox::setHome(one.path()));
    auto& device = ui::Device::current();
    std::string first = device.identifierForVendor();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(device.identifierForVendor(), first);
    ASSERT_TRUE(ns::Sandbox::setHome(two.path()));
    std::string second = device.identifierForVendor();
    EXPECT_NE(second, first);
    // Going back to the first home must give the first identifier again, so it has to be stored
    // with the home. A value cached for the whole process, or a new one per switch, would fail
    // here.
    ASSERT_TRUE(ns::Sandbox::setHome(one.path()));
    EXPECT_EQ(device.identifierForVendor(), first);  // read back from the first home
    EXPECT_EQ(device.systemVersion(), "8.1");
    EXPECT_EQ(device.systemName(), "iPhone OS");
}

class Zoomer : public ui::ScrollViewDelegate {
public:
    // Null until the test sets it, and handed out as it is.
    std::shared_ptr<ui::View> target;
    int zooms = 0;
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override { return target; }
    void scrollViewDidZoom(ui::ScrollView&) override { ++zooms; }
};

TEST_F(ControlsTest, ScrollViewZoomScalesTheDelegatesViewWithinItsLimits) {
    auto scroller = ui::ScrollView::create({0, 0, 320, 480});
    auto image = ui::View::create({0, 0, 320, 480});
    scroller->addSubview(image);
    auto zoomer = std::make_shared<Zoomer>();
    scroller->setMinimumZoomScale(1);
    scroller->setMaximumZoomScale(2.5);
    scroller->setZoomScale(2);  // no delegate yet: nothing to zoom
    EXPECT_EQ(scroller->zoomScale(), 1);
    zoomer->target = image;
    scroller->setDelegate(zoomer);
    scroller->setZoomScale(4);
    EXPECT_EQ(scroller->zoomScale(), 2.5);
    // The requested 4 is cut to 2.5, and the content grows with the view: 320 x 2.5 = 800 and 480
    // x 2.5 = 1200.
    EXPECT_EQ(scroller->contentSize(), (ui::Size{800, 1200}));
    EXPECT_EQ(image->frame(), (ui::Rect{0, 0, 800, 1200}));
    EXPECT_EQ(zoomer->zooms, 1);
    // This is the farthest valid offset at this scale: 800 - 320 = 480 and 1200 - 480 = 720. Back
    // at scale 1 the content just fills the scroller, so 0 is the only offset left.
    scroller->setContentOffset({480, 720});
    scroller->setZoomScale(1);
    EXPECT_EQ(scroller->contentOffset(), (ui::Point{0, 0}));  // the offset stays within the content
}

}  // namespace

// The item lives in an inner block and is gone before the button is pressed, so the bar must hold
// on to whatever the press needs. The counter is declared outside that block because the action
// captures it by reference.
TEST(NavigationBarItems, TheBarKeepsTheButtonsOfTheItemItShows) {
    auto bar = ui::NavigationBar::create();
    bar->setFrame({0, 0, 320, 44});
    int done = 0;
    {
        ui::NavigationItem item;
        item.title = "筛选";
        item.rightBarButtonItem = std::make_shared<ui::BarButtonItem>();
        item.rightBarButtonItem->title = "完成";
        item.rightBarButtonItem->action = [&done](ui::BarButtonItem&) { ++done; };
        bar->showItem(item, {}, nullptr);
    }
    ASSERT_TRUE(bar->rightButton());
    bar->rightButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(done, 1);
}
