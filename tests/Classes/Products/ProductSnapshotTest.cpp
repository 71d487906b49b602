// Pictures of the product screens as a person sees them (build/default/out/products-*.png), with
// the pixels each must show.
#include <gtest/gtest.h>

#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/DynamicProductListCell.h"
#include "Classes/Products/DynamicProductListView.h"
#include "Classes/Products/DynamicProductNineView.h"
#include "Classes/Products/ProductCommentCenterView.h"
#include "Classes/Products/ProductCommentListView.h"
#include "Classes/StaticItemView/SearchBarView.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Products/ProductsTestBase.h"
#include "tests/support/PixelChecks.h"

namespace {

using testing_support::drawsItsText;
using testing_support::showsItsPicture;
using testing_support::showsPicture;
using testing_support::textsApart;

// The shown view of that kind under root that lies highest on the screen.
template <class Kind>
std::shared_ptr<Kind> topmostShown(const std::shared_ptr<ui::View>& root) {
    // Walks the tree with a stack instead of recursion and returns null when no view qualifies, so
    // callers assert on the result before using it.
    std::shared_ptr<Kind> best;
    std::vector<std::shared_ptr<ui::View>> pending{root};
    while (!pending.empty()) {
        auto view = pending.back();
        pending.pop_back();
        // Children are queued before the view itself is judged, so a match inside another match,
        // or inside a view of a different kind, is still reached.
        for (const auto& child : view->subviews()) pending.push_back(child);
        auto found = std::dynamic_pointer_cast<Kind>(view);
        if (!found || !testing_support::shown(*found)) continue;
        const double y = testing_support::onWindow(*found).y();
        // The top edge decides: a row scrolled partly above the window has a negative y and is
        // passed over. Of two views at the same height the one found first stays, because the
        // comparison is strict.
        if (y >= 0 && y < 568 && (!best || y < testing_support::onWindow(*best).y())) best = found;
    }
    return best;
}

// The button shows the package picture where it places its picture.
testing::AssertionResult buttonShows(const render::Bitmap& shot, ui::Button& button,
                                     const std::string& name) {
    // imageRect is in the button's own coordinates, so it is converted to the window's, which are
    // those of the picture.
    return showsPicture(shot, name, testing_support::onWindow(button, button.imageRect()));
}

class ProductSnapshotTest : public ProductsTestBase {
protected:
    void SetUp() override {
        ProductsTestBase::SetUp();
        // Pango measures the text in these tests, so label sizes and line breaks follow real font
        // metrics.
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    render::Bitmap shoot(const std::string& name) {
        // The first settle lets outstanding answers in before the clock moves. The one after the
        // advance takes in whatever the passing time has set off.
        settle();
        advance(3);  // toasts and animations over
        settle();
        // The file is for people to look at, while the pixel checks use the bitmap rendered below.
        // A failed write is reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("products-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    // The bitmap has two pixels to a point, so the point (300, 45) is read at pixel (600, 90).
    // Checks can therefore be written in the points of the layout.
    static render::Bitmap::Pixel at(const render::Bitmap& shot, double x, double y) {
        return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    // Each channel may be off by at most 11, which allows for slight differences in drawing. For
    // the price red ff1010, a red value of 244 still passes and 243 does not.
    static bool near(render::Bitmap::Pixel p, int r, int g, int b) {
        return std::abs(p.red - r) < 12 && std::abs(p.green - g) < 12 && std::abs(p.blue - b) < 12;
    }
    // Some pixel of the area is of about that colour.
    static bool has(const render::Bitmap& shot, ui::Rect area, int r, int g, int b) {
        // Half a point is one pixel, so no pixel between the edges is skipped. The right and
        // bottom edges are left out. An area of 60 by 16 points means up to 120 by 32 pixels.
        for (double y = area.y(); y < area.maxY(); y += 0.5)
            for (double x = area.x(); x < area.maxX(); x += 0.5)
                if (near(at(shot, x, y), r, g, b)) return true;
        return false;
    }
    // The body starts 20 points down the page, which is where the leading 20 in the checks' y
    // values comes from. Its colour F7F1E3 differs from the white of rows and cards, so gaps can
    // be told from them.
    std::shared_ptr<ui::View> pageBody() {
        auto body = ui::View::create({0, 20, 320, 548});
        body->setBackgroundColor(PublicMethod::getColor("F7F1E3", 1));
        page->view()->addSubview(body);
        return body;
    }
};

// The red of prices (ff1010) and the sort bar's white.
TEST_F(ProductSnapshotTest, TheListWithItsSortBar) {
    auto list = DynamicProductListView::create({0, 0, 320, 548}, listInfo("12", true), page, 5004);
    pageBody()->addSubview(list);
    auto shot = shoot("list");
    EXPECT_TRUE(near(at(shot, 300, 20 + 25), 255, 255, 255));               // the sort bar
    // The y value adds the body's 20, the sort bar's 49 and 63 points down the first row, 132 in
    // all. An area is searched because the exact place of a glyph depends on the font.
    EXPECT_TRUE(has(shot, {123, 20 + 49 + 63, 60, 16}, 0xff, 0x10, 0x10));  // the first price
    // The first row is found by its position on the screen, so the order in which the table keeps
    // its cells does not matter.
    auto row = topmostShown<DynamicProductListCell>(list);
    ASSERT_TRUE(row);
    EXPECT_TRUE(showsItsPicture(shot, *row->picture(), "the first row's picture"));
    for (const auto& label : {row->titleLabel(), row->priceLabel(), row->soldLabel()})
        EXPECT_TRUE(drawsItsText(shot, *label));
    EXPECT_TRUE(textsApart(*row->titleLabel(), *row->priceLabel()));
    EXPECT_TRUE(textsApart(*row->priceLabel(), *row->soldLabel()));
}

TEST_F(ProductSnapshotTest, TheGridCards) {
    auto info = listInfo("14", true);
    info->rowBgColor = "FFFFFF";
    auto grid = DynamicProductNineView::create({0, 0, 320, 548}, info, page);
    pageBody()->addSubview(grid);
    auto shot = shoot("grid");
    // The left card starts at x 8 and the right one at 164, and in both the price label is at (22,
    // 202). The 10 is the space above the card in its row, and the 49 is the sort bar.
    EXPECT_TRUE(has(shot, {8 + 22, 20 + 49 + 10 + 202, 60, 16}, 0xff, 0x10, 0x10));    // left price
    EXPECT_TRUE(has(shot, {164 + 22, 20 + 49 + 10 + 202, 60, 16}, 0xff, 0x10, 0x10));  // right price
    // A card is 148 wide, so the left one ends at 156 and the right one starts at 164. At 160 the
    // body's colour must show through.
    EXPECT_TRUE(near(at(shot, 160, 20 + 49 + 10 + 220), 0xF7, 0xF1, 0xE3));  // the gap between cards
}

// A price too long for its one-line label ends in an ellipsis on its line instead of wrapping
// over the sales line below it.
TEST_F(ProductSnapshotTest, ALongGridPriceStaysOnItsLineAboveTheSales) {
    nlohmann::json item = {{"id", 7001},       {"title", "礼盒"}, {"price", "1234567.89"},
                           {"oriPrice", "0"},  {"picPath", ""},   {"isRebate", 0},
                           {"soldCount", 236}, {"type", 0},       {"commentCount", 5}};
    // The reply holds this one product, so the long price can only come from the first card.
    answerWith("cms.ws", "products", {{"count", 1}, {"item", nlohmann::json::array({item})}},
               platform_server::Fault::Kind::None);
    // Without a sort bar the rows start at the top of the body, so the heights below have no 49 in
    // them.
    auto info = listInfo("14", false);
    info->rowBgColor = "FFFFFF";
    auto grid = DynamicProductNineView::create({0, 0, 320, 548}, info, page);
    pageBody()->addSubview(grid);
    auto shot = shoot("grid-long-price");
    ASSERT_TRUE(shows("1234567.89"));
    ASSERT_TRUE(shows("共售出236/5人评价"));
    // The card's ground starts 10 points down the row; the price label is (22, 202, 65, 16) on it
    // and the sales line (10, 228) below.
    const double top = 20 + 10;
    // This check comes first because the two that follow look for the absence of red, and would
    // also pass if no price were drawn at all.
    EXPECT_TRUE(has(shot, {8 + 22, top + 202, 65, 16}, 0xff, 0x10, 0x10)) << "the price is drawn";
    // The label ends at 202 + 16 = 218. The area from 222 to 242 covers the sales line at 228,
    // where a wrapped second line of the price would fall.
    EXPECT_FALSE(has(shot, {8, top + 222, 148, 20}, 0xff, 0x10, 0x10)) << "no price over the sales line";
    // The label's right edge is at 8 + 22 + 65 = 95, and the search starts 2 points beyond it.
    EXPECT_FALSE(has(shot, {8 + 22 + 65 + 2, top + 202, 60, 16}, 0xff, 0x10, 0x10))
        << "nor past its label's right edge";
}

TEST_F(ProductSnapshotTest, TheCardListsAndTheGallery) {
    auto body = pageBody();
    auto cards = listInfo("13", false);
    cards->titlePosition = 1;
    cards->picStyle = 1;
    cards->picHeight = 140;
    cards->titleBgType = 1;
    cards->titleBgColor = "000000";
    cards->titleBgAlpha = 50;
    // The two lists share the body's height of 548: this one takes 0 to 270, and the gallery 275
    // to 548, so a single picture shows both.
    body->addSubview(DynamicProductListView::create({0, 0, 320, 270}, cards, page, 5014));
    auto gallery = listInfo("12", true);
    gallery->galleryTextColor = "FFFFFF";
    gallery->text1Color = "333333";
    body->addSubview(DynamicProductListView::create({0, 275, 320, 273}, gallery, page, 5013));
    auto shot = shoot("cards-gallery");
    // The picture is 140 high and starts 15 points down the list, so its lower edge is at 175 on
    // the window. The price must lie within the 60 points above that edge, over the picture and
    // not below it.
    EXPECT_TRUE(has(shot, {10, 20 + 15 + 140 - 60, 300, 60}, 0xff, 0x10, 0x10));  // price on the strip
    EXPECT_TRUE(has(shot, {0, 20 + 275 + 160, 320, 49}, 255, 255, 255));          // the tab row

    auto one = listInfo("13", false);
    one->titlePosition = 0;
    // Added last and as large as the body, this list lies over the two before it for the second
    // picture.
    auto list = DynamicProductListView::create({0, 0, 320, 548}, one, page, 5014);
    body->addSubview(list);
    auto second = shoot("cards-one");
    // A tall strip is searched because the test is about a price being drawn on these cards, not
    // about its exact height.
    EXPECT_TRUE(has(second, {22, 20, 80, 548}, 0xff, 0x10, 0x10));
}

TEST_F(ProductSnapshotTest, TheDetail) {
    // Signing in comes before the screen is made, since the checked favourite icon below depends
    // on the member.
    signIn();
    auto row = std::make_shared<DynamicProductCellInfo>();
    row->cellId = "4003";
    row->title = "武夷大红袍 特级 No.3";
    push(DynamicProductDetailView::create("4003", row));
    auto shot = shoot("detail");
    EXPECT_TRUE(near(at(shot, 300, 30), 0x2E, 0x5E, 0x3E));                   // the bar
    // The area begins at 324: the 20 above the bar, the bar's 44 and 260 points of the page's
    // content.
    EXPECT_TRUE(has(shot, {15, 20 + 44 + 260, 200, 120}, 0xff, 0x10, 0x10));  // the price
    auto detail = std::dynamic_pointer_cast<DynamicProductDetailView>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(buttonShows(shot, *detail->favButton(), "ico_fav_checked.png"))
        << "a favourite of the member";
    EXPECT_TRUE(buttonShows(shot, *detail->cartButton(), "shopping_cart.png"));
    EXPECT_TRUE(buttonShows(shot, *detail->addButton(), "add_cart.png"));
    EXPECT_TRUE(drawsItsText(shot, *detail->titleLabel()));
    EXPECT_TRUE(drawsItsText(shot, *detail->priceLabel()));
    EXPECT_TRUE(textsApart(*detail->titleLabel(), *detail->priceLabel()));
}

TEST_F(ProductSnapshotTest, TheCommentListAndTheCommentCentre) {
    push(ProductCommentListView::create("4001"));
    auto list = shoot("comments");
    // The underline and the compose panel's bar take the app's bar colour.
    EXPECT_TRUE(has(list, {0, 20 + 44 + 38, 80, 4}, 0x2E, 0x5E, 0x3E));  // the first tab's underline
    // The comment list above is shown without a member. The centre lists the member's own entries,
    // so the sign-in has to come before it is created.
    signIn();
    auto centre = push(std::make_shared<ProductCommentCenterView>());
    auto rows = shoot("comment-centre");
    EXPECT_TRUE(near(at(rows, 300, 20 + 88 + 40), 255, 255, 255));  // a white row
    // push has already settled, so the entries are loaded and index 0 exists. The panel is opened
    // for that entry first, and then the score and the text are filled in.
    centre->commentOn(centre->totalArray()[0]);
    centre->scoreBtn(2);
    centre->msgTextView()->setText("茶香清雅，回甘明显。");
    auto panel = shoot("comment-compose");
    EXPECT_TRUE(near(at(panel, 300, 20 + 22), 0x2E, 0x5E, 0x3E));  // the panel's bar over the screen
    EXPECT_TRUE(near(at(panel, 240, 20 + 100), 255, 255, 255));    // the score band
}

TEST_F(ProductSnapshotTest, TheSearchBarInSearchMode) {
    ns::Value item(ns::Dictionary{{"sys_x", "0"},
                                  {"sys_y", "0"},
                                  {"sys_w", "320"},
                                  {"sys_h", "44"},
                                  {"style_bgType", "1"},
                                  {"style_bgColor", "2E5E3E"},
                                  {"style_bgAlpha", "100"}});
    auto root = page->view();
    // Unlike in the search tests, the top bar starts at y 20 and the body at 64, as on a real
    // screen, so the picture shows the bar moving up into the place of the top bar.
    auto top = ui::View::create({0, 20, 320, 44});
    top->setBackgroundColor(PublicMethod::getColor("2E5E3E", 1));
    auto body = ui::View::create({0, 64, 320, 504});
    body->setBackgroundColor(PublicMethod::getColor("F7F1E3", 1));
    root->addSubview(body);
    root->addSubview(top);
    auto bar = SearchBarView::create({0, 0, 320, 44}, SearchBarInfoJson().parserJson(item), item,
                                     SearchBarPage{page, top, body, root, {}});
    body->addSubview(bar);
    // Twelve products are counted and five sent, which adds the row for more to the picture, and
    // one article makes a second section.
    server.registerMethod("cms.ws", "search", [](const nlohmann::json&, auto&) {
        nlohmann::json products = nlohmann::json::array();
        for (int i = 1; i <= 5; ++i)
            products.push_back({{"id", 4000 + i},
                                {"title", "西湖龙井 特级 No." + std::to_string(i)},
                                {"price", "99.00"},
                                {"oriPrice", "120.00"},
                                {"isRebate", i % 2},
                                {"soldCount", 10 * i},
                                {"type", 1}});
        return nlohmann::json{{"productCount", 12},
                              {"infoCount", 1},
                              {"productItems", products},
                              {"infoItems",
                               {{{"id", 1},
                                 {"title", "春茶上新"},
                                 {"note", "明前龙井到店"},
                                 {"createTime", "2026-03-28 09:00"}}}}};
    });
    bar->searchBarTextDidBeginEditing(*bar->searchBar());
    bar->searchBar()->setText("龙井");
    bar->searchBarSearchButtonClicked(*bar->searchBar());
    auto shot = shoot("search-bar");
    // The price red in the search results is dc1203, not the ff1010 of the product lists.
    EXPECT_TRUE(has(shot, {85, 44 + 40 + 50, 80, 20}, 0xdc, 0x12, 0x03));  // the first price
    EXPECT_TRUE(top->isHidden());                                          // the page's top bar went away
    // The top bar had this same colour, so the pixel proves the search bar's move only together
    // with the check above that the top bar is hidden.
    EXPECT_TRUE(near(at(shot, 262, 22), 0x2E, 0x5E, 0x3E));                // the search bar took its place
}

}  // namespace
