/*
 * Exercises the map, the turning picture view and the panorama by feeding them records and then
 * simulating selections, taps, finger moves and device turns. Pictures are written by the fixture
 * first, because the views look them up by name when they are built. Pages opened by map buttons
 * collect in the fixture's opened_ list, in the order of the taps. The views are checked through
 * their public state, such as region, frame, image and yaw, and not by drawing them.
 */
#include "Classes/Config/View360InfoJson.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/StaticItemView/720View/SPageView720.h"
#include "Classes/StaticItemView/MapView.h"
#include "Classes/StaticItemView/View360.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Window.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

namespace {

using MapComponentTest = ComponentTest;

// The centre is the mean of all pins, including those that open no page: the latitudes add up to
// 113.1, and a fifth of that is 22.62. The midpoint of the outermost pins would be 22.6, so the
// two methods can be told apart.
TEST_F(MapComponentTest, CentresOnThePinsAndKeepsEachPinsRecord) {
    picture("a.png", 20, 30, 0xff0000);
    picture("b.png", 24, 24, 0x00ff00);
    auto pins = json(R"([
        {"latitude": "22.5", "longitude": "114.0", "pic": "a.png", "text1": "A", "nFlag": "1", "nPageId": "1101", "nPageType": "1"},
        {"latitude": "22.7", "longitude": "114.2", "pic": "b.png", "text1": "B", "nFlag": "1", "nPageId": "1102"},
        {"latitude": "22.7", "longitude": "114.2", "pic": "a.png", "text1": "C", "nFlag": "1", "nPageId": "1103"},
        {"latitude": "22.6", "longitude": "114.1", "nFlag": "1", "nPageId": ""},
        {"latitude": "22.6", "longitude": "114.1", "nFlag": "0", "nPageId": "1104"}])");
    auto map = MapView::create({0, 0, 320, 320}, pins.array());
    const mk::Region& region = map->mapView()->region();
    EXPECT_NEAR(region.center.latitude, 22.62, 1e-9);
    EXPECT_NEAR(region.center.longitude, 114.12, 1e-9);
    EXPECT_NEAR(region.span.latitudeDelta, MapView::kSpan, 1e-12);
    ASSERT_EQ(map->mapAnnotations().size(), 5u);

    // Two pins at the same place each show their own picture and open their own page.
    auto second = map->mapView()->viewForAnnotation(map->mapAnnotations()[1].get());
    auto third = map->mapView()->viewForAnnotation(map->mapAnnotations()[2].get());
    EXPECT_EQ(second->image()->size().width, 24);
    EXPECT_EQ(third->image()->size().width, 20);
    std::vector<std::string> ids;
    for (size_t i = 0; i < map->mapAnnotations().size(); ++i) {
        // Selecting comes first because the button is expected to sit inside the open callout,
        // which belongs to the selected pin.
        map->mapView()->selectAnnotation(map->mapAnnotations()[i]);
        auto button = std::static_pointer_cast<CustomButton>(
            map->mapView()->viewForAnnotation(map->mapAnnotations()[i].get())->rightCalloutAccessoryView());
        EXPECT_EQ(button->frame().size, (ui::Size{29, 31}));
        EXPECT_TRUE(button->isDescendantOfView(map->mapView()->calloutView().get()));
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    // Without a page id, or without nFlag 1, the button opens nothing; the map opens pages only.
    ASSERT_EQ(opened_.size(), 3u);
    for (const auto& o : opened_) {
        ids.push_back(o.pageId);
        // The first pin asks for page type 1, yet it too is opened with type 0.
        EXPECT_EQ(o.pageType, "0");
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1101", "1102", "1103"}));
}

// Taps go through a window here, unlike the direct control events above, so the button has to be
// somewhere a touch can reach.
TEST_F(MapComponentTest, ACalloutNearTheEdgeMovesTheMapSoThatItsButtonTakesTaps) {
    // Pins in the corners of their region: a callout opened above them would leave the map.
    auto pins = json(R"([
        {"latitude": "22.572", "longitude": "114.055", "text1": "西南 South-west corner shop", "nFlag": "1", "nPageId": "1101"},
        {"latitude": "22.628", "longitude": "114.145", "text1": "东北 North-east corner shop", "nFlag": "1", "nPageId": "1102"}])");
    auto map = MapView::create({0, 0, 320, 200}, pins.array());
    auto window = ui::Window::create();
    window->addSubview(map);
    const auto& mapView = map->mapView();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        mapView->selectAnnotation(map->mapAnnotations()[i]);
        const ui::Rect callout = mapView->calloutView()->frame();
        // The origin covers the left and top edges, and the next two checks cover the right and
        // bottom ones.
        EXPECT_TRUE(mapView->bounds().contains(callout.origin)) << callout.x() << ", " << callout.y();
        EXPECT_LE(callout.maxX(), 320);
        EXPECT_LE(callout.maxY(), 200);
        // The callout still points at its pin.
        auto pin = mapView->viewForAnnotation(map->mapAnnotations()[i].get());
        // The pin's frame is read after the selection, since moving the map moves the pin as well.
        EXPECT_NEAR(callout.midX(), pin->frame().midX(), 1e-9);
        auto button = mapView->viewForAnnotation(map->mapAnnotations()[i].get())->rightCalloutAccessoryView();
        ASSERT_TRUE(ui::EventInjector(window).tapView(button));
    }
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[1].pageId, "1102");
}

// With no pins there is no mean to centre on, so the region must stay at the map's initial one;
// the user's location is shown all the same.
TEST_F(MapComponentTest, WithoutPinsTheMapKeepsItsRegion) {
    auto map = MapView::create({0, 0, 320, 200}, {});
    EXPECT_TRUE(map->mapAnnotations().empty());
    EXPECT_EQ(map->mapView()->region(), mk::MapView::kWorld);
    EXPECT_TRUE(map->mapView()->showsUserLocation());
}

using View360Test = ComponentTest;

// Every move steps one picture, whatever its length, and its direction is taken from the previous
// touch: 170 after 160 counts as rightward although the finger began at 200.
TEST_F(View360Test, StepsThroughThePicturesAsTheFingerMoves) {
    for (const char* name : {"a.png", "b.png", "c.png"}) picture(name, 100, 100);
    auto view = View360::create(
        {0, 0, 320, 240}, View360InfoJson().parserJson(json(
                              R"({"itemArray": [{"pic": "a.png"}, {"pic": "b.png"}, {"pic": "c.png"}]})")));
    auto shown = [&] {
        auto& image = view->imageView()->image();
        return image ? std::filesystem::path(image->path()).filename().string() : std::string();
    };
    EXPECT_EQ(shown(), "a.png");
    // A picture of 100 by 100 is centred at its own size: (320 - 100) / 2 = 110 and (240 - 100) /
    // 2 = 70.
    EXPECT_EQ(view->imageView()->frame(), ui::Rect(110, 70, 100, 100));
    // The index names the picture to show next, not the one on screen. That is why the first
    // rightward move after B shows C: the last leftward move had already advanced the index to it.
    EXPECT_EQ(view->curImageIndex(), 1);
    // Left, left, left: B, C, A. Then B, and rightward: C (the prepared index), then B.
    std::vector<std::string> seen;
    view->touchesBegan({200, 100});
    for (double x : {190, 180, 170, 160}) {
        view->touchesMoved({x, 100});
        seen.push_back(shown());
    }
    for (double x : {170, 175}) {
        view->touchesMoved({x, 100});
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b.png", "c.png", "a.png", "b.png", "c.png", "b.png"}));

    // Without pictures the moves must neither divide by the count nor index the empty list.
    auto empty = View360::create({0, 0, 320, 240}, View360InfoJson().parserJson(json("{}")));
    empty->touchesBegan({10, 10});
    empty->touchesMoved({5, 10});
    EXPECT_FALSE(empty->imageView()->image());
}

// The height decides: 240 / 600 = 0.4 makes the picture 120 by 240, centred at x 100. With a
// single picture the next index wraps round to 0.
TEST_F(View360Test, PicturesShrinkToFitButNeverGrow) {
    picture("tall.png", 300, 600);
    auto view = View360::create(
        {0, 0, 320, 240}, View360InfoJson().parserJson(json(R"({"itemArray": [{"pic": "tall.png"}]})")));
    EXPECT_EQ(view->imageView()->frame(), ui::Rect(100, 0, 120, 240));
    EXPECT_EQ(view->curImageIndex(), 0);
}

TEST(PanoramaTexture, PicturesAreReducedUntilTheyFit) {
    struct Case {
        double w, h, wantW, wantH;
    };
    // A quarter first, then halves for as long as the picture is larger than 2048 x 1024.
    for (const Case& c : std::vector<Case>{{4096, 2048, 1024, 512},
                                           {9000, 1000, 1125, 125},
                                           {2048, 1024, 2048, 1024},
                                           {32768, 256, 2048, 16}}) {
        auto picture = ui::Image::imageWithColor(ui::Color::redColor(), {c.w, c.h});
        auto fitted = SPageView720::fitTexture(picture);
        EXPECT_EQ(fitted->size(), (ui::Size{c.wantW, c.wantH})) << c.w << " x " << c.h;
        EXPECT_TRUE(pl::PanoramaView::create()->addTexture(fitted));
    }
    // The texture limit is real and not just a habit of the reduction: a picture two pixels too
    // wide is refused.
    EXPECT_FALSE(
        pl::PanoramaView::create()->addTexture(ui::Image::imageWithColor(ui::Color::redColor(), {2050, 75})));
}

// Dragging a finger from 100 to 10 leaves the yaw at 0, while a device turn sets both angles.
TEST_F(View360Test, PanoramaTurnsWithTheDeviceNotTheFinger) {
    picture("pano.png", 400, 200);
    auto info = std::make_shared<View720ItemInfo>();
    info->pic = "pano.png";
    auto controller = SPageView720::create({0, 0, 320, 180}, info);
    // Asking for the view builds it, as with any view controller, so this comes before the
    // panorama and its textures are used.
    controller->view();
    auto& pano = *controller->plView();
    EXPECT_EQ(pano.type(), pl::SurfaceType::Sphere);
    EXPECT_EQ(pano.textures().size(), 1u);
    pano.touchesBegan({100, 100});
    pano.touchesMoved({10, 100});
    EXPECT_EQ(pano.yaw(), 0);
    pano.deviceTurned(30, 10);
    EXPECT_EQ(pano.yaw(), 30);
    EXPECT_EQ(pano.pitch(), 10);
    // A picture that cannot be found must still give a working panorama view, only without a
    // texture.
    info->pic = "missing.png";
    auto empty = SPageView720::create({0, 0, 320, 180}, info);
    empty->view();
    EXPECT_TRUE(empty->plView()->textures().empty());
}

}  // namespace
