// The one-page web screens: a titled page with a way back, and the recommendation page whose
// App Store links go to the system.
#include <gtest/gtest.h>

#include "Classes/ShareAndFunctions/OnePageAppRecommandView.h"
#include "Classes/ShareAndFunctions/OnePageMoreAboutView.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/WebView.h"
#include "tests/Classes/ShareAndFunctions/ShareTestBase.h"

namespace {

// Pushes each one-page screen onto the shared navigation stack and reads back what its web view
// loaded, where the parts sit and what leaves the app. The titled page is given its title and
// address before the push and is left by a tap in its bar. The recommendation page builds its own
// address from the server and app id, then has links followed one by one, each judged by how far
// two running lists grew: addresses opened by the system and addresses loaded inside.
class OnePageScreensTest : public ShareTestBase {
protected:
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
};

TEST_F(OnePageScreensTest, APageScreenLoadsItsAddressUnderItsTitleAndGoesBack) {
    auto screen = std::make_shared<OnePageMoreAboutView>();
    screen->setTopTitle("一个很长很长很长很长很长很长很长很长的标题");
    screen->setUrl(server.baseUrl() + "vip_about.action?copyright.appId=100001");
    push(screen);
    EXPECT_EQ(screen->titleLabel()->frame(), (ui::Rect{60, 4, 200, 36}));
    EXPECT_EQ(screen->titleLabel()->text(), screen->topTitle());
    // The page starts under the 44 point bar and fills the rest: 44 + 504 = 548.
    EXPECT_EQ(screen->webView()->frame(), (ui::Rect{0, 44, 320, 504}));
    EXPECT_EQ(screen->webView()->loadedURLs(), std::vector<std::string>{screen->url()});
    EXPECT_FALSE(screen->webView()->isOpaque());
    EXPECT_EQ(screen->webView()->backgroundColor(), ui::Color::clear());
    // The label sits two levels below the bar, and the cast gives null if that nesting changes, so
    // the assertion must come before the picture is read.
    auto bar = std::dynamic_pointer_cast<ui::ImageView>(screen->titleLabel()->superview()->superview());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->image(), ui::Image::imageNamed("sys_more_topbg.png"))
        << "no module colour: the bar picture";
    ASSERT_TRUE(ui::EventInjector(window).tap({32, 42}));
    advance(1);
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(OnePageScreensTest, OnlyAppStorePagesOfTheRecommendationPageGoToTheSystem) {
    AppState::shared().mcNavBgColor = "A45A1C";
    auto screen = push(std::make_shared<OnePageAppRecommandView>());
    auto web = screen->webView();
    EXPECT_EQ(web->loadedURLs(),
              std::vector<std::string>{server.baseUrl() + "software_wap.action?flag=1&appId=100001"});
    EXPECT_TRUE(ui::EventInjector(window).findText("应用推荐"));
    web->finishLoad();

    struct Case {
        std::string link;
        const char* opened;  // nullptr: nothing goes to the system
        bool loadsInside;
    } cases[] = {
        {"appstore:https://itunes.apple.com/cn/app/id414478124?mt=8",
         "https://itunes.apple.com/cn/app/id414478124?mt=8", false},
        {"appstore:http://itunes.apple.com/cn/app/id1", nullptr, false},
        {"appstore:tel://10086", nullptr, false},
        {"appstore:https://evil.test/itunes.apple.com", nullptr, false},
        {server.baseUrl() + "apps/2001.html", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Both lists keep growing from case to case, so the sizes are noted first and only the
        // difference is checked.
        const size_t opened = ui::Application::shared().openedURLs().size();
        const size_t loads = web->loadedURLs().size();
        web->followLink(c.link);
        loop().drain();
        const auto& urls = ui::Application::shared().openedURLs();
        ASSERT_EQ(urls.size(), opened + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(urls.back(), c.opened);
            EXPECT_EQ(screen->appstoreUrl(), c.opened);
        }
        EXPECT_EQ(web->loadedURLs().size(), loads + (c.loadsInside ? 1 : 0));
        // A link loaded inside leaves the view loading; finishing it lets the next case start from
        // an idle page.
        if (web->isLoading()) web->finishLoad();
        EXPECT_EQ(nav->topViewController(), screen) << "the page stays";
    }
}

}  // namespace
