/*
 * Runs the web screen through both of its modes and checks the title, the page buttons, the
 * spinning indicator and the record of loaded addresses. Each test gets its screen from open,
 * which sets mode and address before the push and then drains the loop, so the first load is
 * already recorded on return. The tests end a load by hand with finishLoad or failLoad, and read
 * the page buttons' state after draining again.
 */
#include "Classes/Preview/PreviewPaypalWebView.h"

#include <gtest/gtest.h>

#include "tests/Classes/Preview/PreviewTestBase.h"

namespace {

class PreviewPaypalWebViewTest : public PreviewTestBase {
protected:
    std::shared_ptr<PreviewPaypalWebView> open(bool isExpress, const std::string& url) {
        auto screen = std::make_shared<PreviewPaypalWebView>();
        screen->setIsExpress(isExpress);
        screen->setUrlStr(url);
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
};

TEST_F(PreviewPaypalWebViewTest, TitleAndPageButtonsFollowTheMode) {
    const struct {
        bool isExpress;
        std::string title;
    } cases[] = {{true, "物流信息"}, {false, "支付"}};
    for (const auto& c : cases) {
        // The address is loaded as given: no escaping, no scheme.
        const std::string url = "127.0.0.1/track?no=SF 1&c=顺丰";
        auto screen = open(c.isExpress, url);
        EXPECT_EQ(screen->titleLabel()->text(), c.title);
        EXPECT_TRUE(shows(c.title));
        EXPECT_EQ(screen->gobackButton()->isHidden(), c.isExpress);
        EXPECT_EQ(screen->refreshButton()->isHidden(), c.isExpress);
        EXPECT_FALSE(screen->gobackButton()->isEnabled());
        // The page starts 44 points down and reaches to 548, which leaves a height of 504.
        EXPECT_EQ(screen->webView()->frame(), (ui::Rect{0, 44, 320, 548 - 44}));
        ASSERT_EQ(screen->webView()->loadedURLs().size(), 1u);
        EXPECT_EQ(screen->webView()->loadedURLs()[0], url);
        EXPECT_TRUE(screen->dicView()->isAnimating());
        nav->popViewController(false);
        loop().drain();
    }
}

TEST_F(PreviewPaypalWebViewTest, TheIndicatorSpinsUntilALoadEndsEitherWay) {
    for (bool fails : {false, true}) {
        auto screen = open(true, "http://127.0.0.1/track");
        EXPECT_TRUE(screen->dicView()->isAnimating());
        if (fails)
            screen->webView()->failLoad(ui::Error{});
        else
            screen->webView()->finishLoad();
        loop().drain();
        // The streamed flag tells in a failure message which of the two endings broke.
        EXPECT_FALSE(screen->dicView()->isAnimating()) << fails;
        EXPECT_TRUE(screen->dicView()->isHidden());
        EXPECT_TRUE(screen->gobackButton()->isHidden());
        nav->popViewController(false);
    }
}

TEST_F(PreviewPaypalWebViewTest, ThePaymentPageGoesBackOnceALinkWasFollowedAndReloads) {
    auto screen = open(false, "http://127.0.0.1/pay");
    auto& web = *screen->webView();
    web.finishLoad();
    loop().drain();
    EXPECT_FALSE(screen->gobackButton()->isEnabled());

    // One finished page leaves nothing to go back to; the second page is what enables the button.
    web.followLink("http://127.0.0.1/pay/step2");
    web.finishLoad();
    loop().drain();
    EXPECT_TRUE(screen->gobackButton()->isEnabled());

    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(screen->gobackButton()));
    // Going back is a load of its own, so it must finish before the address and the button are
    // read.
    web.finishLoad();
    loop().drain();
    EXPECT_EQ(web.url(), "http://127.0.0.1/pay");
    EXPECT_FALSE(screen->gobackButton()->isEnabled());

    // Counting just before the tap keeps the check independent of how many loads the earlier steps
    // recorded.
    const size_t loads = web.loadedURLs().size();
    ASSERT_TRUE(input.tapView(screen->refreshButton()));
    EXPECT_EQ(web.loadedURLs().size(), loads + 1);
    EXPECT_EQ(web.loadedURLs().back(), "http://127.0.0.1/pay");

    screen->backBtn();
    loop().drain();
    EXPECT_NE(nav->topViewController(), screen);
}

}  // namespace
