// The map navigation and video function pages: their bar, the way out, the map's region and the
// video address.
#include <gtest/gtest.h>

#include "Classes/Config/FunMapItem.h"
#include "Classes/Config/FunVideoInfo.h"
#include "Classes/ShareAndFunctions/FunMapView.h"
#include "Classes/ShareAndFunctions/FunMapViewController.h"
#include "Classes/ShareAndFunctions/FunVideoController.h"
#include "Classes/ShareAndFunctions/MapDirections.h"
#include "Classes/StaticItemView/MapPinView.h"
#include "Platform/Map/MapView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/WebView.h"
#include "tests/Classes/ShareAndFunctions/ShareTestBase.h"

namespace {

// Coordinates stay strings, as the item holds them. The map view turns them into the numbers of
// its pins.
std::shared_ptr<FunMapItem> place(const std::string& name, const std::string& latitude,
                                  const std::string& longitude) {
    auto item = std::make_shared<FunMapItem>();
    item->text = name;
    item->latitude = latitude;
    item->longitude = longitude;
    return item;
}

class FunctionPagesTest : public ShareTestBase {
protected:
    template <class Screen>
    std::shared_ptr<Screen> present(std::shared_ptr<Screen> screen) {
        // Presented without animation and drained, so the views are in place when the screen is
        // returned. The same page presents each time, so a test has to close one screen before it
        // shows the next.
        page->presentViewController(screen, false);
        loop().drain();
        return screen;
    }
    // The close button of a function page's bar: (7, 7) in the band at y 20 of the bar, which
    // starts at the top of the window.
    static constexpr ui::Point kClose{31, 42};
};

TEST_F(FunctionPagesTest, BothPagesShowTheirBarAndCloseWithItsButton) {
    struct Case {
        std::shared_ptr<ui::ViewController> screen;
        const char* title;
    } cases[] = {
        {std::make_shared<FunMapViewController>(std::vector{place("茶馆", "23.1291", "113.3245")}),
         "地图导航"},
        {std::make_shared<FunVideoController>(std::make_shared<FunVideoInfo>()), "视频播放"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        present(c.screen);
        ASSERT_EQ(page->presentedViewController(), c.screen);
        auto title = std::dynamic_pointer_cast<ui::Label>(ui::EventInjector(window).findText(c.title));
        ASSERT_TRUE(title);
        // The title is at y 4 in its own band and at y 24 on the window, which fixes the band at y
        // 20. A null target view means window coordinates.
        EXPECT_EQ(title->frame(), (ui::Rect{60, 4, 200, 36}));
        EXPECT_EQ(title->convertRectToView(title->bounds(), nullptr), (ui::Rect{60, 24, 200, 36}));
        // The button's corner is at (7, 27) on the window, so kClose at (31, 42) falls 24 points
        // to the right of it and 15 below.
        ASSERT_TRUE(ui::EventInjector(window).tap(kClose));
        // Closing is animated, so the clock has to pass the animation before the page counts as
        // gone. The next case also needs it gone.
        advance(1);
        EXPECT_FALSE(page->presentedViewController()) << "the close button leaves the page";
    }
}

TEST_F(FunctionPagesTest, TheBarTakesTheModuleColourWhenTheAppHasOne) {
    for (const std::string colour : {"", "2E5E3E"}) {
        SCOPED_TRACE(colour);
        // The colour is shared state of the app and is set before the page is made, because the
        // bar takes it while it is built.
        AppState::shared().mcNavBgColor = colour;
        auto screen = present(std::make_shared<FunVideoController>(std::make_shared<FunVideoInfo>()));
        auto title = ui::EventInjector(window).findText("视频播放");
        ASSERT_TRUE(title);
        // The title lies in the band and the band in the bar, so the bar is two levels up from the
        // label.
        auto bar = std::dynamic_pointer_cast<ui::ImageView>(title->superview()->superview());
        ASSERT_TRUE(bar);
        // The bar starts 20 points above its parent view, which itself begins at 20, so it covers
        // the window from 0 to 64.
        EXPECT_EQ(bar->frame(), (ui::Rect{0, -20, 320, 64}));
        // Both sides must agree: with an empty colour there has to be a picture, and with a colour
        // there must be none.
        EXPECT_EQ(bar->image() == nullptr, !colour.empty()) << "a picture only without a colour";
        if (!colour.empty()) {
            EXPECT_NEAR(bar->backgroundColor().red, 0x2E / 255.0, 1e-6);
            EXPECT_NEAR(bar->backgroundColor().green, 0x5E / 255.0, 1e-6);
            EXPECT_NEAR(bar->backgroundColor().blue, 0x3E / 255.0, 1e-6);
        }
        screen->dismissViewController(false);
        loop().drain();
    }
}

TEST_F(FunctionPagesTest, TheVideoPageLoadsItsAddressWithHttpOnlyWhenItHasNoScheme) {
    struct Case {
        const char* url;
        const char* loaded;
    } cases[] = {
        {"video.lumora-demo.cn/tea.html", "http://video.lumora-demo.cn/tea.html"},
        {"http://video.lumora-demo.cn/tea.html", "http://video.lumora-demo.cn/tea.html"},
        {"https://video.lumora-demo.cn/tea.html", "https://video.lumora-demo.cn/tea.html"},
        {"rtsp://video.lumora-demo.cn/tea", "rtsp://video.lumora-demo.cn/tea"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto info = std::make_shared<FunVideoInfo>();
        info->url = c.url;
        auto screen = present(std::make_shared<FunVideoController>(info));
        ASSERT_TRUE(screen->webView());
        EXPECT_EQ(screen->webView()->frame(), (ui::Rect{0, 44, 320, 548 - 44}));
        // The whole list is compared, so a second load of the same address would fail as well.
        EXPECT_EQ(screen->webView()->loadedURLs(), std::vector<std::string>{c.loaded});
        screen->dismissViewController(false);
        loop().drain();
    }
}

// The region runs from the smallest to the largest coordinate, and its span is widened by a tenth.
// For two places, latitudes 23 to 24 give centre 23.5 and span 1.1, and longitudes 113 to 115 give
// 114 and 2.2. Across the date line nothing wraps round: -170 to 170 is 340 wide, which makes 374.
TEST_F(FunctionPagesTest, TheMapShowsAllItsPlacesWithATenthToSpare) {
    struct Case {
        const char* what;
        std::vector<mk::Coordinate> places;
        std::optional<mk::Region> region;
    } cases[] = {
        {"none", {}, std::nullopt},
        {"one", {{23.1, 113.3}}, mk::Region{{23.1, 113.3}, {0, 0}}},
        {"two", {{23.0, 113.0}, {24.0, 115.0}}, mk::Region{{23.5, 114.0}, {1.1, 2.2}}},
        {"three across the equator and the date line",
         {{-10, 170}, {10, -170}, {0, 0}},
         mk::Region{{0, 0}, {22, 374}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto region = FunMapView::regionAround(c.places);
        ASSERT_EQ(region.has_value(), c.region.has_value());
        // With no places there is no region, and its fields must not be read.
        if (!region) continue;
        EXPECT_NEAR(region->center.latitude, c.region->center.latitude, 1e-9);
        EXPECT_NEAR(region->center.longitude, c.region->center.longitude, 1e-9);
        EXPECT_NEAR(region->span.latitudeDelta, c.region->span.latitudeDelta, 1e-9);
        EXPECT_NEAR(region->span.longitudeDelta, c.region->span.longitudeDelta, 1e-9);
    }
}

TEST_F(FunctionPagesTest, TheMapPageOpensOnItsPinsAndTheDevicesPlace) {
    const ui::Rect frame{0, 44, 320, 504};
    {
        auto view = FunMapView::create(frame, {});
        EXPECT_EQ(view->map()->region(), mk::MapView::kWorld) << "no place: the map keeps its region";
        EXPECT_TRUE(view->map()->showsUserLocation());
    }
    // The first and third places have the same coordinates, which the checks on the shared index
    // below rely on.
    auto view = FunMapView::create(frame, {place("东门", "23.0", "113.0"), place("西门", "24.0", "113.5"),
                                           place("东门二", "23.0", "113.0")});
    auto map = view->map();
    ASSERT_EQ(view->pins().size(), 3u);
    EXPECT_EQ(view->pins()[1]->title(), "西门");
    EXPECT_NEAR(map->region().center.latitude, 23.5, 1e-9);
    EXPECT_NEAR(map->region().center.longitude, 113.25, 1e-9);
    // The map fits a region to its own shape, so the expected one goes through regionThatFits too.
    // Two coordinates are enough here, as the repeated place does not move the limits.
    EXPECT_EQ(map->region(), map->regionThatFits(*FunMapView::regionAround({{23, 113}, {24, 113.5}})));

    // Pins at one place share the first one's index on their callout button.
    for (size_t i = 0; i < 3; ++i) {
        auto pinView = map->viewForAnnotation(view->pins()[i].get());
        ASSERT_TRUE(pinView && pinView->rightCalloutAccessoryView());
        EXPECT_EQ(pinView->reuseIdentifier(), "annotationIdentifier");
        // The tag is the index of the first pin with the same coordinates, so pins 0, 1 and 2
        // carry the tags 0, 1 and 0.
        EXPECT_EQ(pinView->rightCalloutAccessoryView()->tag(), i == 1 ? 1 : 0) << i;
        EXPECT_EQ(pinView->rightCalloutAccessoryView()->frame().size, (ui::Size{32, 32}));
    }

    // Once the device's place is known, it is in the region too.
    map->userLocation()->setCoordinate({25.0, 114.0});
    // The device's place extends the limits to latitudes 23 to 25 and longitudes 113 to 114, which
    // moves the centre to (24, 113.5).
    view->zoomToFitMapAnnotations(*map);
    EXPECT_NEAR(map->region().center.latitude, 24.0, 1e-9);
    EXPECT_NEAR(map->region().center.longitude, 113.5, 1e-9);

    // A callout button asks for directions to its destination.
    std::vector<std::shared_ptr<MapPinView>> asked;
    ScreenDirectory::Replacement directions(
        screens::shell::directions, [&](const std::shared_ptr<MapPinView>& pin) { asked.push_back(pin); });
    auto button = std::static_pointer_cast<ui::Button>(
        map->viewForAnnotation(view->pins()[2].get())->rightCalloutAccessoryView());
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(asked.size(), 1u);
    // The tap was on the third pin, but its button carries tag 0, so the first pin is the one
    // handed on.
    EXPECT_EQ(asked[0], view->pins()[0]) << "the first destination at that place";
}

}  // namespace
