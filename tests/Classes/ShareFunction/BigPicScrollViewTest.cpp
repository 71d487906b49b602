/*
 * Drives the picture views through injected touches. OneWPItemView shows a picture or a spinner
 * and reports to a delegate; BigPicScrollView wraps one, adding zoom, a save sheet on long press
 * and a fade-out on tap. The fixture resets the shared photo album around each test and gives it a
 * temporary home. Album answers arrive on the main queue, so tests drain the loop before looking
 * at them, and the viewer's removal is timed, so it is checked by advancing the clock.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/BigPicScrollView.h"
#include "Classes/ShareFunction/OneWPItemView.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

std::shared_ptr<ui::Image> picture(int width, int height) {
    return ui::Image::imageWithColor(ui::Color::rgba(0.2, 0.4, 0.6), {double(width), double(height)});
}

// Counts calls, so a test can tell a missing notification from a repeated one.
struct CountingDelegate : OneWPItemViewDelegate {
    int taps = 0;
    int images = 0;
    void oneWPItemViewtouchesEnded(OneWPItemView&) override { ++taps; }
    void oneWPItemViewSetImage(OneWPItemView&) override { ++images; }
};

class PictureViewerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The home is redirected before the album is reset, so files written by these tests stay
        // in the temporary directory.
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        ui::PhotoAlbum::shared().reset();
        // The save sheet is expected in this window, so it is published before a viewer is opened.
        AppState::shared().window = window;
    }
    void TearDown() override {
        ui::PhotoAlbum::shared().reset();
        WidgetTest::TearDown();
    }
    // The viewer must be in the window, since injected touches start there. A null image opens it
    // in its waiting state.
    std::shared_ptr<BigPicScrollView> openViewer(std::shared_ptr<const ui::Image> image) {
        auto viewer = BigPicScrollView::create({0, 0, 320, 568}, "", std::move(image));
        window->addSubview(viewer);
        return viewer;
    }
    // Picks the action sheets out of all shown alerts. Dismissed sheets can still be in that list,
    // so its size counts openings, not visible sheets.
    std::vector<std::shared_ptr<ui::ActionSheet>> sheets() const {
        std::vector<std::shared_ptr<ui::ActionSheet>> out;
        for (const auto& a : ui::Application::shared().shownAlerts())
            if (auto s = std::dynamic_pointer_cast<ui::ActionSheet>(a)) out.push_back(s);
        return out;
    }
    testing_support::TempDir home;  // the photo album's
};

TEST_F(PictureViewerTest, GalleryPictureChoosesItsContentModeBySize) {
    struct Case {
        int width, height;
        bool detail;
        ui::ContentMode expected;
    };
    // A picture larger than 320 x 480 in either direction is scaled down to fit; a smaller or
    // equal one is centred at its own size. In detail mode this choice is skipped.
    const Case cases[] = {
        {1000, 800, false, ui::ContentMode::ScaleAspectFit}, {100, 100, false, ui::ContentMode::Center},
        {321, 10, false, ui::ContentMode::ScaleAspectFit},  // only the width is too large
        {10, 481, false, ui::ContentMode::ScaleAspectFit},  // only the height
        {320, 480, false, ui::ContentMode::Center},         // exactly the view's size
        {1000, 800, true, ui::ContentMode::ScaleToFill},    // the owner's mode stays
        {100, 100, true, ui::ContentMode::ScaleToFill},
    };
    for (const auto& c : cases) {
        auto view = OneWPItemView::create({0, 0, 320, 480});
        auto delegate = std::make_shared<CountingDelegate>();
        view->setDelegate(delegate);
        // The flag has to be set before the picture, because the content mode is chosen when the
        // picture arrives.
        view->setIsDetail(c.detail);
        view->setImage(picture(c.width, c.height));
        EXPECT_EQ(view->contentMode(), c.expected) << c.width << "x" << c.height << " detail " << c.detail;
        EXPECT_FALSE(view->activityIndicator()->isAnimating());
        EXPECT_EQ(delegate->images, 1);
    }
}

TEST_F(PictureViewerTest, SpinnerTurnsWhileThereIsNoPictureAndTapsReachTheDelegate) {
    auto view = OneWPItemView::create({0, 0, 200, 100});
    auto delegate = std::make_shared<CountingDelegate>();
    view->setDelegate(delegate);
    window->addSubview(view);
    // Centred in the view: (200 - 20) / 2 = 90 across and (100 - 20) / 2 = 40 down.
    EXPECT_EQ(view->activityIndicator()->frame(), (ui::Rect{90, 40, 20, 20}));
    EXPECT_EQ(view->activityIndicator()->style(), ui::ActivityIndicatorViewStyle::Gray);
    // A new view does not spin by itself; it starts when the picture is explicitly set to null.
    EXPECT_FALSE(view->activityIndicator()->isAnimating());

    view->setImage(picture(50, 50));
    view->setImage(nullptr);
    EXPECT_TRUE(view->activityIndicator()->isAnimating());
    EXPECT_EQ(delegate->images, 1);  // only a picture is reported
    view->setImage(picture(50, 50));
    EXPECT_FALSE(view->activityIndicator()->isAnimating());

    ui::EventInjector input(window);
    // This point is the middle of the spinner, so the spinner must not swallow the touch.
    EXPECT_TRUE(input.tap({100, 50}));
    EXPECT_EQ(delegate->taps, 1);
}

TEST_F(PictureViewerTest, ViewerZoomsOnlyBetweenItsLimits) {
    auto viewer = openViewer(picture(640, 480));
    EXPECT_EQ(viewer->backgroundColor(), ui::Color::blackColor());
    EXPECT_FALSE(viewer->showsHorizontalScrollIndicator());
    EXPECT_FALSE(viewer->showsVerticalScrollIndicator());
    auto image = viewer->contextImageView();
    EXPECT_TRUE(image->isDetail());
    // The inner view is in detail mode and makes no choice of its own, so this mode comes from the
    // viewer.
    EXPECT_EQ(image->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(image->activityIndicator()->style(), ui::ActivityIndicatorViewStyle::White);
    EXPECT_EQ(viewer->viewForZoomingInScrollView(*viewer), image);

    // Requests are clamped to the range 1.0 to 2.5: 5.0 becomes 2.5 and 0.3 becomes 1.0, while 1.7
    // passes unchanged.
    const std::pair<double, double> cases[] = {{5.0, 2.5}, {2.5, 2.5}, {1.7, 1.7}, {0.3, 1.0}, {1.0, 1.0}};
    for (auto [asked, expected] : cases) {
        viewer->setZoomScale(asked);
        EXPECT_DOUBLE_EQ(viewer->zoomScale(), expected) << asked;
        // The scale must also reach the picture's transform, not just the number the viewer
        // reports.
        EXPECT_DOUBLE_EQ(image->transform().a, expected) << asked;
    }
}

TEST_F(PictureViewerTest, CentredFrameUsesTheRoomLeftByTheInsets) {
    auto viewer = openViewer(picture(10, 10));
    viewer->setContentInset({10, 20, 30, 40});  // room 260 x 528
    struct Case {
        ui::Size size;
        ui::Point origin;
    };
    // Each axis is centred on its own and never goes below 0. For 100 x 100 this gives (260 - 100)
    // / 2 = 80 and (528 - 100) / 2 = 214; 800 x 28 is too wide, so x is 0, but y is still (528 -
    // 28) / 2 = 250.
    const Case cases[] = {
        {{100, 100}, {80, 214}},
        {{260, 528}, {0, 0}},   // exactly the room
        {{800, 1000}, {0, 0}},  // larger than the room
        {{800, 28}, {0, 250}},
    };
    for (const auto& c : cases) {
        ui::Rect r = viewer->centeredFrameForSize(c.size);
        EXPECT_EQ(r, (ui::Rect{c.origin.x, c.origin.y, c.size.width, c.size.height}))
            << c.size.width << "x" << c.size.height;
    }
    // Layout puts the zoomed picture where the rule says.
    viewer->setContentInset({});
    // At this scale the picture measures 800 x 1420, larger than the 320 x 568 viewer in both
    // directions, so its origin is held at 0,0.
    viewer->setZoomScale(2.5);
    viewer->setNeedsLayout();
    viewer->layoutIfNeeded();
    EXPECT_EQ(viewer->contextImageView()->frame().origin, (ui::Point{0, 0}));
    viewer->setZoomScale(1);
    viewer->setNeedsLayout();
    viewer->layoutIfNeeded();
    EXPECT_EQ(viewer->contextImageView()->frame(), (ui::Rect{0, 0, 320, 568}));
}

TEST_F(PictureViewerTest, LongPressOffersOneSaveSheetOnlyOnceThePictureIsThere) {
    auto viewer = openViewer(nullptr);
    ui::EventInjector input(window);
    EXPECT_TRUE(input.longPress({160, 284}));
    EXPECT_TRUE(sheets().empty());  // no picture yet

    viewer->contextImageView()->setImage(picture(64, 64));
    input.longPress({160, 284});
    // A second long press while the sheet is open must not stack another one on top.
    input.longPress({160, 284});
    ASSERT_EQ(sheets().size(), 1u);
    auto sheet = sheets().front();
    EXPECT_EQ(sheet->title(), "");
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"保存图片到手机相册", "取消"}));
    EXPECT_EQ(sheet->tag(), BigPicScrollView::kSaveSheetTag);
    EXPECT_EQ(sheet->shownInView(), window);

    // Cancelling saves nothing and lets a later long press open the sheet again.
    EXPECT_TRUE(input.chooseAlertButton("取消"));
    EXPECT_TRUE(sheet->isHidden());
    loop().drain();
    EXPECT_TRUE(ui::PhotoAlbum::shared().savedImages().empty());
    EXPECT_FALSE(viewer->isSaveSheetOpen());
    input.longPress({160, 284});
    // The cancelled sheet is still listed, so two entries mean that exactly one new sheet was
    // opened.
    EXPECT_EQ(sheets().size(), 2u);
}

TEST_F(PictureViewerTest, SavingShowsTheAlbumsAnswerAsAToast) {
    struct Case {
        bool denied;
        std::string toast;
        size_t saved;
    };
    const Case cases[] = {
        {false, "成功保存到相册", 1},
        {true, "用户拒绝应用程序访问", 0},
    };
    for (const auto& c : cases) {
        // Clears the pictures and the access setting of the previous round, so the saved count
        // belongs to this case alone.
        ui::PhotoAlbum::shared().reset();
        ui::PhotoAlbum::shared().setAccessDenied(c.denied);
        auto image = picture(64, 64);
        auto viewer = openViewer(image);
        ui::EventInjector input(window);
        input.longPress({160, 284});
        ASSERT_TRUE(input.chooseAlertButton("保存图片到手机相册"));
        EXPECT_FALSE(input.findText(c.toast));  // the album answers on the main queue
        loop().drain();
        auto saved = ui::PhotoAlbum::shared().savedImages();
        ASSERT_EQ(saved.size(), c.saved);
        if (c.saved) {
            // The pointers are compared: the album must receive the same image object, not a
            // redrawn copy.
            EXPECT_EQ(saved.front(), image);
        }
        EXPECT_TRUE(input.findText(c.toast)) << c.toast;
        // The open flag must be cleared after a refusal as well as after a success, or no later
        // long press could open the sheet.
        EXPECT_FALSE(viewer->isSaveSheetOpen());
        // Takes this round's viewer away so that the next round's touches meet the new one.
        viewer->removeFromSuperview();
    }
}

TEST_F(PictureViewerTest, TapOnThePictureFadesTheViewerOutAndRemovesIt) {
    // Starts with the bar hidden so that the check below proves closing the viewer brings it back.
    ui::Application::shared().setStatusBarHidden(true);
    auto viewer = openViewer(picture(64, 64));
    ui::EventInjector input(window);
    ASSERT_TRUE(input.tap({160, 284}));
    EXPECT_TRUE(viewer->isHidden());
    EXPECT_FALSE(ui::Application::shared().isStatusBarHidden());
    // The pointer belongs to the viewer's layer, so its fields are read before the test lets go of
    // the viewer.
    const ui::LayerAnimation* fade = viewer->layer().animationForKey("navBarAnimation");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->kind, ui::LayerAnimation::Kind::Transition);
    EXPECT_EQ(fade->type, "fade");
    EXPECT_EQ(fade->subtype, "fromBottom");
    EXPECT_DOUBLE_EQ(fade->duration, 0.5);
    EXPECT_EQ(fade->fillMode, "both");

    std::weak_ptr<BigPicScrollView> weak = viewer;
    // With the test's own reference gone, the weak pointer shows whether anything else still keeps
    // the viewer alive.
    viewer.reset();
    // Removal is due about 0.7 s after the tap, later than the 0.5 s fade. At 0.69 s the viewer is
    // still in the window; at 0.71 s it must be gone.
    advance(0.69);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->superview(), window);
    advance(0.02);
    EXPECT_TRUE(weak.expired());  // off the window and released
}

}  // namespace
