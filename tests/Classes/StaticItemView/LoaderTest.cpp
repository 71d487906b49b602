/*
 * Tests how page items described in JSON become views, from the pure rules up to whole rendered
 * pages. The rule tests call static functions that choose a component and a height; the fixture
 * tests give items to a StaticItemLoader, which adds views to a scroll view and returns each
 * item's bottom edge. Items loaded by one loader share its body and its lists of galleries and
 * panoramas, so the order of loading decides which subview is which. The last two tests load
 * sample pages from disk, draw them to bitmaps and compare pixels, which needs the resource
 * directory set in AppState first.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include "Classes/Config/PicAnimationItemInfoJson.h"
#include "Classes/Config/PicGalleryItemInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/StaticItemView/NineView.h"
#include "Classes/StaticItemView/PicGalleryView.h"
#include "Classes/StaticItemView/StaticItemLoader.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ScrollView.h"
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"
#include "tests/support/ModuleCodes.h"

namespace {

using Rules = ComponentLoaderRules;
using C = Rules::Component;

// A fixed height is the body height less y, and an empty optional means that the item keeps its
// own height. With a body of 500, rule A turns "0" at y 300 into 200 and lets the result go
// negative, -100 at y 600, while B and C give 0 there. A negative height such as "-20" is kept by
// A and B but replaced by C, which gives 500 - 100 = 400.
TEST(ComponentLoaderRules, FrameRules) {
    struct Case {
        Rules::FrameRule rule;
        std::string h;
        double y;
        std::optional<double> want;
    };
    const double body = 500;
    // The string "(null)" is what the description of an absent value looks like, so rule A has to
    // treat it like "0": 500 - 100 = 400.
    for (const Case& c : std::vector<Case>{{Rules::FrameRule::A, "0", 300, 200},
                                           {Rules::FrameRule::A, "0", 600, -100},
                                           {Rules::FrameRule::A, "-20", 100, std::nullopt},
                                           {Rules::FrameRule::A, "(null)", 100, 400},
                                           {Rules::FrameRule::B, "0", 600, 0},
                                           {Rules::FrameRule::B, "-20", 100, std::nullopt},
                                           {Rules::FrameRule::C, "-20", 100, 400},
                                           {Rules::FrameRule::C, "0", 600, 0},
                                           {Rules::FrameRule::C, "30", 100, std::nullopt},
                                           {Rules::FrameRule::None, "0", 100, std::nullopt}})
        EXPECT_EQ(Rules::fixedHeight(c.rule, c.h, c.y, body), c.want)
            << static_cast<int>(c.rule) << " " << c.h << " " << c.y;
    // Heights travel as text with six decimals, so a computed height has the same form wherever it
    // is compared as a string.
    EXPECT_EQ(Rules::formatF(200), "200.000000");
}

// The table fixes two lookups in a row: module code to component, then component to frame rule.
// Several codes may share one component, as 5002, 5010 and 5011 do, and the rule then follows from
// the component alone. Codes without a component, here 8, 4004 and 5009, must give None for both.
// A new code needs its row here.
TEST(ComponentLoaderRules, ComponentAndRulePerModuleType) {
    struct Case {
        int code;
        C component;
        Rules::FrameRule rule;
    };
    using R = Rules::FrameRule;
    for (const Case& c : std::vector<Case>{{7, C::TableListView, R::A},
                                           {4001, C::TableListView, R::A},
                                           {4002, C::TableListView2, R::A},
                                           {4003, C::TableListView3, R::A},
                                           {9, C::NineView, R::A},
                                           {4006, C::NineView, R::A},
                                           {4007, C::NineView2, R::A},
                                           {4008, C::NineView3, R::A},
                                           {10, C::PicGalleryView, R::C},
                                           {4011, C::PicGalleryView, R::C},
                                           {4012, C::PicGalleryViewN2, R::C},
                                           {4013, C::PicGalleryViewN3, R::C},
                                           {11, C::PicAnimationView, R::C},
                                           {12, C::View360, R::None},
                                           {13, C::SPageView720, R::C},
                                           {14, C::PicTextView, R::A},
                                           {15, C::WebView, R::A},
                                           {16, C::MapView, R::None},
                                           {5001, C::DynamicCommitView, R::B},
                                           {5002, C::DynamicInfoListView, R::B},
                                           {5010, C::DynamicInfoListView, R::B},
                                           {5011, C::DynamicInfoListView, R::B},
                                           {5012, C::DynamicInfoWaterFlowView, R::B},
                                           {5003, C::DynamicRSSView, R::B},
                                           {5004, C::DynamicProductListView, R::B},
                                           {5013, C::DynamicProductListView, R::B},
                                           {5014, C::DynamicProductListView, R::B},
                                           {5005, C::DynamicProductNineView, R::B},
                                           {5006, C::MemberCenterView, R::B},
                                           {5007, C::SearchBarView, R::B},
                                           {5008, C::MapProView, R::B},
                                           {8, C::None, R::None},
                                           {4004, C::None, R::None},
                                           {5009, C::None, R::None}}) {
        EXPECT_EQ(Rules::componentFor(c.code), c.component) << c.code;
        EXPECT_EQ(Rules::frameRuleFor(c.component), c.rule) << c.code;
    }
}

// Adds access to the sample pages on top of the shared component fixture.
class LoaderTest : public ComponentTest {
protected:
    // A page file of the sample built app, whose pictures the components then find.
    ns::Value samplePage(const std::string& id) {
        // Sets the shared resource directory as well as reading the page, so call it before
        // loading the page's items; otherwise their picture names are looked up somewhere else.
        const auto builtApp = testing_support::sourceDir() / "Resources/BuiltApp";
        AppState::shared().clientResourcesDir = builtApp.string();
        std::ifstream file(builtApp / ("page_" + id + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        return json(text.str());
    }
};

// Compares what the two kinds of picture component receive. A gallery gets the time for the whole
// round, the duration of one picture times the number of pictures, whereas an animation gets its
// duration unchanged.
TEST_F(LoaderTest, SettingsHandedToTheGalleries) {
    auto item = json(R"({"style_autoPlayFlag": "1", "style_playDuration": "3000",
                         "item": [{"data_pic": "a"}, {"data_pic": "b"}, {"data_pic": "c"}, {"data_pic": "d"}]})");
    // Four pictures at 3000 each give 12000, formatted with six decimals. The absent style_showNum
    // arrives as the text "(null)", while playTimes is not set at all; the two kinds of absence
    // are checked in different ways.
    auto gallery = Rules::gallerySettings(*PicGalleryItemInfoJson().parserJson(item, ""), item);
    EXPECT_EQ(gallery["playDuration"].description(), "12000.000000");
    EXPECT_EQ(gallery["style_showNum"].description(), "(null)");
    EXPECT_TRUE(gallery["playTimes"].isMissing());
    // Without a duration the product is 0, still written with six decimals rather than left out.
    auto bare = json(R"({"item": [{"data_pic": "a"}]})");
    EXPECT_EQ(Rules::gallerySettings(*PicGalleryItemInfoJson().parserJson(bare, ""), bare)["playDuration"]
                  .description(),
              "0.000000");
    // Only the exact text "1" turns autoplay on; "0", "yes" and an empty string all become "0".
    for (const char* flag : {"1", "0", "yes", ""}) {
        auto anim = json(std::string(R"({"autoPlayFlag": ")") + flag +
                         R"(", "playDuration": "3000", "playTimes": "2"})");
        auto settings = Rules::animationSettings(*PicAnimationItemInfoJson().parserJson(anim, ""));
        EXPECT_EQ(settings["autoPlayFlag"].description(), std::string(flag) == "1" ? "1" : "0");
        EXPECT_EQ(settings["playDuration"].description(), "3000");
    }
    // With two pictures to a page an odd last picture gets a page of its own: 5 pictures need 3
    // pages and 4 need 2. The plain gallery has one page per picture.
    EXPECT_EQ(Rules::pageCount(C::PicGalleryViewN2, 5), 3);
    EXPECT_EQ(Rules::pageCount(C::PicGalleryViewN2, 4), 2);
    EXPECT_EQ(Rules::pageCount(C::PicGalleryView, 5), 5);
}

// Checks each item's frame together with the returned bottom edge, which is y plus the height
// after the frame rule. The body is 400 high, so an item at y 300 with height "0" under rule A
// becomes 100 high and ends at 400.
TEST_F(LoaderTest, ItemFramesAndBottomEdges) {
    picture("g.png", 64, 32);
    auto body = ui::ScrollView::create({0, 0, 320, 400});
    StaticItemLoader loader(400, body, {});
    struct Case {
        std::string item;
        double bottom;
        ui::Rect frame;
    };
    // At y 450 rule A gives 400 - 450 = -50, and the bottom edge is still 400. The component of
    // code 12 has no rule and keeps height 0, so it ends at its own y. One row has sys_x as a
    // number instead of a string, and both forms must be read. Keep the gallery row last, because
    // its page control is looked up afterwards as the body's last subview.
    for (
        const Case& c : std::vector<Case>{
            {R"({"sys_moduleType": "7", "sys_x": "0", "sys_y": "300", "sys_w": "320", "sys_h": "0"})",
             400,
             {0, 300, 320, 100}},
            {R"({"sys_moduleType": "4002", "sys_x": "0", "sys_y": "450", "sys_w": "320", "sys_h": "0"})",
             400,
             {0, 450, 320, -50}},
            {R"({"sys_moduleType": "9", "sys_x": "5", "sys_y": "10", "sys_w": "300", "sys_h": "-20"})",
             -10,
             {5, 10, 300, -20}},
            {R"({"sys_moduleType": "12", "sys_x": "0", "sys_y": "10", "sys_w": "320", "sys_h": "0"})",
             10,
             {0, 10, 320, 0}},
            {R"({"sys_moduleType": "16", "sys_x": 12, "sys_y": "10", "sys_w": "320", "sys_h": "0", "item": {"a": 1}})",
             10,
             {12, 10, 320, 0}},
            {R"({"sys_moduleType": "13", "sys_x": "0", "sys_y": "100", "sys_w": "320", "sys_h": "-20"})",
             400,
             {0, 100, 320, 300}},
            {R"({"sys_moduleType": "10", "sys_x": "0", "sys_y": "100", "sys_w": "320", "sys_h": "0", "item": [{"data_pic": "g.png"}]})",
             400,
             {0, 100, 320, 300}},
        }) {
        // The count before loading is the index of the first view that the item adds. A gallery
        // adds its page control after itself, so the last subview would be the wrong one to
        // compare.
        size_t before = body->subviews().size();
        EXPECT_EQ(loader.loadItem(json(c.item)), c.bottom) << c.item;
        if (c.frame.size.width == 0) {
            EXPECT_EQ(body->subviews().size(), before) << c.item;
            continue;
        }
        // This has to stop the test, since the next check indexes the subviews at that position.
        ASSERT_GT(body->subviews().size(), before) << c.item;
        EXPECT_EQ(body->subviews()[before]->frame(), c.frame) << c.item;
    }
    // The gallery's page control lies over the bottom 36 points of the gallery.
    auto control = std::dynamic_pointer_cast<EkPageControl>(body->subviews().back());
    // The gallery runs from y 100 to 400, so a control 36 high starts at 364.
    ASSERT_TRUE(control);
    EXPECT_EQ(control->frame(), ui::Rect(0, 364, 320, 36));
    // From the whole table only the item of code 10 is listed as a gallery and only that of code
    // 13 as a panorama; the one of code 12 counts as neither.
    EXPECT_EQ(loader.galleryViews().size(), 1u);
    EXPECT_EQ(loader.panoramaViews().size(), 1u);

    // The modules' items are placed by their rule and count their bottom edge; they add a view
    // once their module draws them.
    for (int code : testing_support::kModuleCodes) {
        const size_t before = body->subviews().size();
        const std::string item = R"({"sys_moduleType": ")" + std::to_string(code) +
                                 R"(", "sys_x": "0", "sys_y": "450", "sys_w": "320", "sys_h": "0"})";
        // These items start below the 400 point body. A height cut off at 0 gives a bottom edge of
        // 450 + 0, whereas a negative height would have given 400.
        EXPECT_EQ(loader.loadItem(json(item)), 450) << code;
        EXPECT_EQ(body->subviews().size() > before, testing_support::drawnYet(code)) << code;
    }
}

// A change of the page control is taken as a direction and not as a target. With three pictures,
// asking for page 2 from the first one moves the gallery to 1, and the control is set back to 1 to
// match.
TEST_F(LoaderTest, PageControlTurnsTheGalleryOneStep) {
    picture("g.png", 64, 32);
    auto body = ui::ScrollView::create({0, 0, 320, 400});
    StaticItemLoader loader(400, body, {});
    loader.loadItem(
        json(R"({"sys_moduleType": "4011", "sys_x": "0", "sys_y": "0", "sys_w": "320", "sys_h": "180",
                             "item": [{"data_pic": "g.png"}, {"data_pic": "g.png"}, {"data_pic": "g.png"}]})"));
    auto control = std::dynamic_pointer_cast<EkPageControl>(body->subviews().back());
    auto gallery = std::dynamic_pointer_cast<PicGalleryView>(loader.galleryViews()[0]);
    control->setCurrentPage(2);
    // The event is sent by hand because setting the page in code stands apart from the user action
    // that the loader listens for.
    control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(gallery->currentIndex(), 1);
    EXPECT_EQ(control->currentPage(), 1);
    // Control and gallery now agree on 1, so another event has no direction to follow and nothing
    // moves.
    control->sendActionsForControlEvents(ui::ControlEventValueChanged);
    EXPECT_EQ(gallery->currentIndex(), 1);
}

// The bar colour is kept in the shared AppState and the first one stored wins: loading a second
// item with 00FF00 leaves FF0000 in place.
TEST_F(LoaderTest, MemberCentreKeepsAnEarlierBarColour) {
    auto body = ui::ScrollView::create({0, 0, 320, 400});
    StaticItemLoader loader(400, body, {});
    loader.loadItem(
        json(R"({"sys_moduleType": "5006", "sys_y": "0", "sys_h": "100", "style_navBgColor": "FF0000"})"));
    loader.loadItem(
        json(R"({"sys_moduleType": "5006", "sys_y": "0", "sys_h": "100", "style_navBgColor": "00FF00"})"));
    EXPECT_EQ(AppState::shared().mcNavBgColor, "FF0000");
}

// Pages of the sample built app drawn with their components, for a person to look at.
TEST_F(LoaderTest, SnapshotsOfTheSampleComponentPages) {
    for (const char* page : {"1002", "1003", "1004", "1101", "1102", "1103", "1104", "1107", "1108"}) {
        ns::Value pageInfo = samplePage(page);
        auto body = ui::ScrollView::create({0, 0, 320, 504});
        body->setBackgroundColor(ColorHTML16::getColor(pageInfo["style_bgColor"].description(), 1));
        StaticItemLoader loader(504, body, {});
        double bottom = 0;
        // Takes the largest bottom edge, because the items of a page need not be listed from top
        // to bottom.
        for (const auto& item : pageInfo["item"].array()) bottom = std::max(bottom, loader.loadItem(item));
        EXPECT_GT(bottom, 0) << page;
        // The pictures of the galleries and animations come through the image loader.
        ASSERT_TRUE(runUntil([&] { return loop().runningWorkers() == 0; }, 30));
        // Idle workers may still have left results waiting on the loop, so it is drained before
        // drawing; otherwise a picture could be missing from the snapshot.
        loop().drain();
        auto out = testing_support::outDir() / ("components_page_" + std::string(page) + ".png");
        EXPECT_TRUE(render::Snapshot::writePng(*body, out)) << out;

        // A gallery or animation shows a picture in its middle; a grid shows its colour in its margin.
        const auto shot = render::Snapshot::render(*body);
        const ui::Color back = body->backgroundColor();
        // Both helpers give a plain list of three integers, so a bitmap pixel and a colour can be
        // compared and a failure prints the numbers. Alpha is left out.
        auto rgb = [](const render::Bitmap::Pixel& p) { return std::vector<int>{p.red, p.green, p.blue}; };
        auto rgbOf = [](const ui::Color& c) {
            // Colour channels run from 0 to 1. Rounding matters because a plain cast would cut
            // 127.5 to 127, and small floating point errors could cost a whole step.
            return std::vector<int>{int(std::lround(c.red * 255)), int(std::lround(c.green * 255)),
                                    int(std::lround(c.blue * 255))};
        };
        for (const auto& item : pageInfo["item"].array()) {
            const int code = item["sys_moduleType"].intValue();
            const double x = item["sys_x"].doubleValue(), y = item["sys_y"].doubleValue();
            const double w = item["sys_w"].doubleValue(), h = item["sys_h"].doubleValue();
            // The snapshot has two pixels to a point, so the middle of an item at x 0 with width
            // 320 is pixel 320. If that pixel had the page's background colour, no picture would
            // be showing there.
            if (code == 10 || code == 11 || (code >= 4011 && code <= 4013)) {
                EXPECT_NE(rgb(shot.pixel(int(2 * (x + w / 2)), int(2 * (y + h / 2)))), rgbOf(back))
                    << page << ": the picture of item " << code;
            }
            if (code == 9 && item["style_bgType"].description() == "1") {
                // Two pixels are one point, so this samples just inside the grid's top left
                // corner, in the margin before the first tile.
                EXPECT_EQ(rgb(shot.pixel(int(2 * x + 2), int(2 * y + 2))),
                          rgbOf(ColorHTML16::getColor(item["style_bgColor"].description(), 1)))
                    << page << ": the grid's colour";
            }
        }
    }
}

// Every tile of the sample grid page shows whole: a tile drawn on its own (picture, caption and
// cell colour) appears pixel for pixel on the page, none of it cut at its grid's bottom edge or
// covered by the next grid.
TEST_F(LoaderTest, TheSampleGridPageShowsEveryTileWithItsWholeCaption) {
    ns::Value pageInfo = samplePage("1101");
    auto body = ui::ScrollView::create({0, 0, 320, 700});
    body->setBackgroundColor(ColorHTML16::getColor(pageInfo["style_bgColor"].description(), 1));
    StaticItemLoader loader(700, body, {});
    size_t entries = 0;
    for (const auto& item : pageInfo["item"].array()) {
        // The page is drawn only as far as the body reaches, so an item ending below 700 would
        // make the later pixel lookups meaningless.
        ASSERT_LE(loader.loadItem(item), 700);
        entries += item["item"].array().size();
    }
    const auto page = render::Snapshot::render(*body);
    const double scale = render::Snapshot::kScale;
    // A scaled picture may round a channel a step or two apart where it is drawn elsewhere.
    auto alike = [](const render::Bitmap::Pixel& a, const render::Bitmap::Pixel& b) {
        return a.alpha == b.alpha && std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2 &&
               std::abs(a.blue - b.blue) <= 2;
    };

    size_t tiles = 0;
    for (const auto& view : body->subviews()) {
        // Subviews of other kinds are passed over; their entries would still be counted, so the
        // final count expects a page made of grids.
        auto grid = std::dynamic_pointer_cast<NineView>(view);
        if (!grid) continue;
        for (const auto& cell : grid->nineTableView()->visibleCells()) {
            // Tiles are found by tag, numbered from 1 within each cell. Hidden ones fill columns
            // without an entry and must not be counted.
            for (int column = 1; column <= grid->pageColumns(); ++column) {
                auto tile = cell->viewWithTag(column);
                if (tile->isHidden()) continue;
                ++tiles;
                const auto caption =
                    std::static_pointer_cast<ui::Label>(tile->viewWithTag(grid->captionTag()));
                const auto alone = render::Snapshot::render(*tile);
                // The tile's origin in body coordinates, times the snapshot scale, is where its
                // pixel (0, 0) should be on the page.
                const ui::Point at = tile->convertPointToView({0, 0}, body.get());
                int inked = 0, lost = 0;
                for (int y = 0; y < alone.height(); ++y) {
                    for (int x = 0; x < alone.width(); ++x) {
                        const auto own = alone.pixel(x, y);
                        // Only opaque pixels can be compared, since a translucent one is mixed
                        // with whatever lies behind it on the page.
                        if (own.alpha != 255) continue;
                        ++inked;
                        auto shown = page.pixel(int(scale * at.x) + x, int(scale * at.y) + y);
                        if (!alike(shown, own)) ++lost;
                    }
                }
                // Without this check a tile that drew nothing opaque would pass with no pixels
                // lost.
                EXPECT_GT(inked, 0) << caption->text();
                EXPECT_EQ(lost, 0) << caption->text() << ": " << lost << " of " << inked
                                   << " pixels not shown";
            }
        }
    }
    // Only visible cells were walked, so a row cut off by a grid that is too short shows up here
    // as a missing tile.
    EXPECT_EQ(tiles, entries) << "a tile for every entry of the page";
}

}  // namespace
