// The product detail screen against the seeded shop: its values, description, links, favourite,
// cart and the browsing history it writes.
#include <gtest/gtest.h>

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/ProductCommentListView.h"
#include "Classes/Products/ProductHistory.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/StaticItemView/WebVideoView.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "tests/Classes/Products/ProductsTestBase.h"

namespace {

// Opens the product detail screen on seeded products and compares its labels, buttons and web view
// with the shop's data, the requests sent and the rows stored. Changes to the database or to the
// server's answers are made first, then the screen is opened, tapped or made to appear again, and
// settled before it is read. The member's id goes into the product, cart and favourite calls, so
// tests that need a member sign in before they open the screen. Several tests return to the detail
// or clear toasts between cases, because one screen and one server serve them all.
class ProductDetailTest : public ProductsTestBase {
protected:
    // Opens the screen as a list would, with a row record whose title becomes the header and whose
    // values go into the browsing history. With fromList false the record is null, as when the
    // product is reached without a list.
    std::shared_ptr<DynamicProductDetailView> open(const std::string& id, bool fromList = true) {
        std::shared_ptr<DynamicProductCellInfo> row;
        if (fromList) {
            row = std::make_shared<DynamicProductCellInfo>();
            row->cellId = id;
            row->title = "Row " + id;
            row->status = "2";
        }
        return push(DynamicProductDetailView::create(id, row));
    }
};

TEST_F(ProductDetailTest, ShowsTheProductsValuesFromThePlatform) {
    auto detail = open("4003");  // 武夷大红袍 特级, 257.47 (321.83 before), stock 112, 159 sold, 3 comments
    ASSERT_TRUE(detail->priceLabel());
    EXPECT_EQ(detail->priceLabel()->text(), "￥257.47");
    EXPECT_EQ(detail->oriPriceLabel()->text(), "￥321.83");
    EXPECT_EQ(detail->stockLabel()->text(), "剩余库存:112");
    EXPECT_TRUE(detail->noStockLabel()->isHidden());
    EXPECT_EQ(detail->soldLabel()->text(), "累计出售:159");
    EXPECT_EQ(detail->commentsButton()->title(), "3条评价  〉");
    EXPECT_EQ(detail->titleLabel()->text(), "       武夷大红袍 特级 No.3");  // badge 3 in front
    EXPECT_TRUE(detail->addButton()->isEnabled());
    EXPECT_EQ(detail->gallery()->imageArray().size(), 3u);
    EXPECT_EQ(detail->gallery()->pageControl()->numberOfPages(), 3);
    EXPECT_TRUE(shows("Row 4003"));  // the header title from the list row
    auto request = requestsOf("product").front();
    EXPECT_EQ(request["id"], "4003");
    // With nobody signed in the member id is sent empty, not left out.
    EXPECT_EQ(request["memberId"], "");
}

// The former price shows, struck through, only for a product sold at a discount. A badged title is
// sized with the blanks that make room for its badge, so that none of it is cut.
TEST_F(ProductDetailTest, TheFormerPriceShowsOnlyForADiscountAndABadgedTitleIsWhole) {
    // The change is made before the screen opens, so the first load already sees it. A former
    // price is still stored, so the label is hidden because of isRebate and not for want of a
    // value.
    server.database().run(
        "UPDATE products SET title = '招牌蛋黄酥（6个装）', type = 1, isRebate = 0, oriPriceCents = 2990 "
        "WHERE id = 4001");
    auto plain = open("4001");
    ASSERT_TRUE(plain->oriPriceLabel());
    EXPECT_TRUE(plain->oriPriceLabel()->isHidden());
    const auto& title = plain->titleLabel();
    EXPECT_EQ(title->text(), "       招牌蛋黄酥（6个装）");
    // Measures the text with the label's own font, width and line breaking, in a height so large
    // that it sets no limit. The result is the height the whole title needs, leading blanks
    // included.
    const ui::Size needed = ui::TextMeasurer::current().measure(
        title->text(), title->font(), {title->frame().width(), 1e6}, title->lineBreakMode());
    EXPECT_LE(needed.height, title->frame().height()) << "the text needs more lines than the label has";

    auto discounted = open("4003");
    EXPECT_FALSE(discounted->oriPriceLabel()->isHidden());
    EXPECT_EQ(discounted->oriPriceLabel()->text(), "￥321.83");
}

TEST_F(ProductDetailTest, AProductOutOfStockCannotBeAddedUntilItsStockComesBack) {
    auto detail = open("4009");  // every ninth product is out of stock
    // With no stock the label keeps its caption but shows no number, not even a zero.
    EXPECT_EQ(detail->stockLabel()->text(), "剩余库存:");
    EXPECT_FALSE(detail->noStockLabel()->isHidden());
    EXPECT_FALSE(detail->addButton()->isEnabled());
    server.database().run("UPDATE products SET productSum = 5 WHERE id = 4009");
    // Calling this by hand stands for coming back to the screen, which makes it fetch the product
    // again; the change in the database alone would not reach the labels.
    detail->viewWillAppear(false);
    settle();
    EXPECT_EQ(detail->stockLabel()->text(), "剩余库存:5");
    EXPECT_TRUE(detail->noStockLabel()->isHidden());
    EXPECT_TRUE(detail->addButton()->isEnabled());
}

TEST_F(ProductDetailTest, TheDescriptionKeepsAnEncodedPlusAndIsMeasuredToItsHeight) {
    struct Case {
        const char* mainPara;
        std::optional<std::string> html;
    };
    // The text is form-encoded: "+" is a blank and "%2B" a real plus. Blanks must therefore be put
    // in before the percent codes are decoded; the other way round "2%2B1" would end as "2 1".
    // "%E4%BC" is two bytes of a three-byte character and "%zz" is not hexadecimal, so both give
    // no text at all rather than a damaged one.
    const Case cases[] = {{"%3Cp%3E2%2B1+%E4%BC%98%E6%83%A0%3C%2Fp%3E", "<p>2+1 优惠</p>"},
                          {"a+b", "a b"},
                          {"%E4%BC", std::nullopt},
                          {"%zz", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(DynamicProductDetailView::descriptionHtml(c.mainPara), c.html) << c.mainPara;

    auto detail = open("4001");
    auto web = detail->webView();
    ASSERT_TRUE(web);
    // The answer must be in place before finishLoad, because the end of loading is when the page's
    // height is asked for.
    web->setJavaScriptAnswer("document.documentElement.scrollHeight", "900");
    web->finishLoad();
    loop().drain();
    EXPECT_NE(web->htmlString().find("买二送一：2+1 优惠"), std::string::npos);
    EXPECT_DOUBLE_EQ(web->frame().height(), 900);
    // The web view is the last thing on the page, so the scrolling area ends exactly where it
    // does.
    EXPECT_DOUBLE_EQ(detail->scrollView()->contentSize().height, web->frame().y() + 900);
}

TEST_F(ProductDetailTest, DescriptionLinksGoWhereTheirSchemeSays) {
    auto detail = open("4001");
    auto web = detail->webView();
    std::vector<std::string> linkDetails;
    // Puts a plain view controller in place of the link screen and notes each address it is asked
    // to open. The lambda holds linkDetails by reference, so that vector is declared first and
    // outlives it.
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>(const std::string&)> links(
        screens::member::linkDetail, [&](const std::string& url) {
            linkDetails.push_back(url);
            return std::make_shared<ui::ViewController>();
        });
    struct Case {
        const char* url;
        bool loadsInPlace;
        const char* opens;  // "video", "link", "system" or ""
    };
    // Only the scheme decides. Words such as "sms" or "video" further on in a web address change
    // nothing, "tel:" is left to the web view to load, and "javascript:" leads nowhere.
    const Case cases[] = {{"http://hotel.example/rooms", false, "link"},  // "tel" inside a web address
                          {"https://tea.example/smsguide", false, "link"},
                          {"http://tea.example/video/1", false, "link"},
                          {"tel:057188880000", true, ""},
                          {"sms:10086", false, "system"},
                          {"video:http://media.example/a.mp4", false, "video"},
                          {"javascript:alert(1)", false, ""}};
    for (const Case& c : cases) {
        // These lists grow over the whole loop, so their sizes are noted before each link; what
        // has grown afterwards is the work of this link alone.
        const size_t loads = web->loadedURLs().size(), opened = ui::Application::shared().openedURLs().size(),
                     links = linkDetails.size();
        web->followLink(c.url);
        loop().drain();
        EXPECT_EQ(web->loadedURLs().size() > loads, c.loadsInPlace) << c.url;
        const std::string opens = c.opens;
        EXPECT_EQ(linkDetails.size() > links, opens == "link") << c.url;
        EXPECT_EQ(ui::Application::shared().openedURLs().size() > opened, opens == "system") << c.url;
        // The cast gives null unless the screen on top is a video screen, so it also proves that
        // the other links open none.
        auto video = std::dynamic_pointer_cast<WebVideoView>(nav->topViewController());
        EXPECT_EQ(video != nullptr, opens == "video") << c.url;
        // The next link has to start from the detail on top, or a screen left by this one would be
        // taken for its result.
        if (nav->topViewController() != detail) {
            nav->popToViewController(detail, false);
            loop().drain();
        }
        // A link loaded in place leaves the web view loading; it is stopped so that the next case
        // does not begin in the middle of a load.
        if (web->isLoading()) web->stopLoading();
    }
    EXPECT_EQ(linkDetails.front(), "http://hotel.example/rooms");
}

TEST_F(ProductDetailTest, FavouriteTurnsOnAndOffAndARefusalChangesNothing) {
    signIn();
    auto detail = open("4004");
    EXPECT_FALSE(detail->isFavorite());
    ui::EventInjector(window).tapView(detail->favButton());
    settle();
    EXPECT_TRUE(detail->isFavorite());
    EXPECT_TRUE(shows("收藏成功！"));
    // Looks past the screen's own flag to the stored row; exactly one shows that the tap was saved
    // and not saved twice.
    EXPECT_EQ(
        server.database().query(
            "SELECT COUNT(*) AS n FROM product_favorites WHERE memberId = 31 AND productId = 4004")[0]["n"],
        1);
    clearToasts();
    ui::EventInjector(window).tapView(detail->favButton());
    settle();
    EXPECT_FALSE(detail->isFavorite());
    EXPECT_TRUE(shows("取消收藏成功！"));
    clearToasts();

    // A zero flag without a message is a plain refusal: the heart stays off and the failure text
    // appears.
    answerWith("member.ws", "saveFavorites", {{"retFlag", 0}}, platform_server::Fault::Kind::None);
    ui::EventInjector(window).tapView(detail->favButton());
    settle();
    EXPECT_FALSE(detail->isFavorite());
    EXPECT_TRUE(shows("收藏失败！"));
    clearToasts();
    // A product already kept is answered 0 with a message: it shows as kept.
    answerWith("member.ws", "saveFavorites", {{"retFlag", 0}, {"retMsg", "您已收藏过此商品"}},
               platform_server::Fault::Kind::None);
    // The flag is 0 as in the refusal before; the message alone makes the difference.
    ui::EventInjector(window).tapView(detail->favButton());
    settle();
    EXPECT_TRUE(detail->isFavorite());
    auto request = requestsOf("saveFavorites").back();
    EXPECT_EQ(request["appId"], "100001");
    EXPECT_EQ(request["memberId"], "31");
    EXPECT_EQ(request["productId"], "4004");
}

TEST_F(ProductDetailTest, NobodySignedInIsAskedToSignInAndNothingIsSent) {
    // A plain view controller takes the place of the sign-in screen, so the test only needs to see
    // that something was presented.
    ScreenDirectory::Replacement<std::shared_ptr<ui::ViewController>()> login(
        screens::member::login, [] { return std::make_shared<ui::ViewController>(); });
    auto detail = open("4004");
    ui::EventInjector(window).tapView(detail->addButton());
    settle();
    EXPECT_TRUE(requestsOf("saveShopping").empty());
    EXPECT_TRUE(detail->presentedViewController());
}

TEST_F(ProductDetailTest, AddingToTheCartRaisesTheBadge) {
    signIn();
    auto detail = open("4006");
    // The badge is filled while the screen opens, from the member's cart, and its number has a
    // blank on either side.
    EXPECT_EQ(detail->cartButton()->title(), " 3 ");  // the seeded cart holds three pieces
    auto myCart = requestsOf("myShoppingCare").back();
    // The large page size asks for the cart in a single page, since the badge counts what is in
    // it.
    EXPECT_EQ(myCart["pageSize"], "999");
    EXPECT_EQ(myCart["memberId"], "31");
    ui::EventInjector(window).tapView(detail->addButton());
    settle();
    EXPECT_EQ(detail->cartButton()->title(), " 4 ");
    EXPECT_TRUE(shows("加入购物车成功！"));
    auto request = requestsOf("saveShopping").back();
    EXPECT_EQ(request["number"], "1");
    EXPECT_EQ(request["note"], "");
    EXPECT_EQ(request["productId"], "4006");
    detail->viewWillAppear(false);
    settle();
    EXPECT_EQ(detail->cartButton()->title(), " 4 ");  // the platform counts the same

    struct Case {
        const char* count;
        const char* badge;
    };
    // Numbers up to 99 are shown as they are, 100 turns into "N", and zero or text that is no
    // number leaves the badge empty.
    for (Case c : {Case{"0", ""}, Case{"7", " 7 "}, Case{"99", " 99 "}, Case{"100", " N "}, Case{"x", ""}})
        EXPECT_EQ(DynamicProductDetailView::badgeTitle(c.count), c.badge) << c.count;
}

// A call under way does not keep the screen: leaving it lets it go at once, on the main thread,
// and the call's message still shows when its reply comes.
TEST_F(ProductDetailTest, LeavingTheDetailWhileItsCallIsUnderWayLetsItGo) {
    signIn();
    struct Case {
        const char* service;
        const char* method;
        // A pointer to the getter lets one loop tap a different button for each call.
        const std::shared_ptr<ui::Button>& (DynamicProductDetailView::*button)() const;
        const char* message;
    };
    const Case cases[] = {
        {"business.ws", "saveShopping", &DynamicProductDetailView::addButton, "加入购物车成功！"},
        {"member.ws", "saveFavorites", &DynamicProductDetailView::favButton, "收藏成功！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Declared outside the block so that it can be asked after the block has dropped the
        // test's own strong reference.
        std::weak_ptr<DynamicProductDetailView> gone;
        {
            auto detail = open("4005");
            // The reply is held from before the tap, so the call is certain to be open when the
            // screen is left.
            server.setFault(c.service, c.method, {platform_server::Fault::Kind::Hold});
            ASSERT_TRUE(ui::EventInjector(window).tapView(((*detail).*c.button)()));
            gone = detail;
            nav->popToRootViewController(false);
            loop().drain();
        }
        // Has to be checked before the reply is released. Afterwards a call that had kept the
        // screen alive might already have let go of it, and the test would prove nothing.
        EXPECT_TRUE(gone.expired());
        server.releaseHeld();
        settle();
        EXPECT_TRUE(shows(c.message));
        // Both are cleared for the next case: its service must answer normally at first, and an
        // old message must not count as its own.
        server.clearFaults();
        clearToasts();
    }
}

TEST_F(ProductDetailTest, TheCommentsButtonOpensTheProductsComments) {
    auto detail = open("4001");
    ui::EventInjector(window).tapView(detail->commentsButton());
    settle();
    auto comments = std::dynamic_pointer_cast<ProductCommentListView>(nav->topViewController());
    ASSERT_TRUE(comments);
    // The list must have been given this product's id, not merely have been opened.
    EXPECT_EQ(comments->productId(), "4001");
}

TEST_F(ProductDetailTest, AProductOpenedFromAListEntersTheHistoryOnce) {
    open("4002");
    open("4005");
    open("4002");
    open("4007", false);  // from the favourites: no row record
    auto entries = ProductHistory::read();
    // Four openings leave two entries. 4002 is not doubled by its second visit but moves behind
    // 4005, as the newest entry comes last, and 4007 brought no row record to store.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["id"].description(), "4005");
    EXPECT_EQ(entries[1]["id"].description(), "4002");
    EXPECT_EQ(entries[1]["title"].description(), "Row 4002");
    // The entry's type is the status of the row record, which open() sets to "2".
    EXPECT_EQ(entries[1]["type"].description(), "2");
}

}  // namespace
