#include <string>

#include "tests/Platform/Web/WebTestSupport.h"

namespace {

using web_test::Log;

class WebViewLinkTest : public web_test::WebTest {};

TEST_F(WebViewLinkTest, ATappedLinkIsOfferedToTheDelegateAndFollowedWhenAllowed) {
    serve("news/list.html",
          "<body style='margin:0'><p style='margin:0;height:100px'>列表</p>"
          "<a href='item.html?id=7' style='display:block;height:60px;font-size:30px'>第七条</a>"
          "<a href='tel:10086' style='display:block;height:60px'>电话</a></body>");
    serve("news/item.html", "<body><h1>第七条新闻</h1></body>");
    web->loadRequest(url("news/list.html"));
    ASSERT_TRUE(waitForEnd());

    // A tap beside the links takes no link.
    delegate->log.clear();
    EXPECT_TRUE(input.tap({100, 60}));
    loop().drain();
    EXPECT_TRUE(delegate->log.empty());

    // Refused: nothing is fetched, the page stays.
    delegate->refuse = "item.html";
    server.clearRequests();
    EXPECT_TRUE(input.tap({40, 150}));
    loop().drain();
    EXPECT_EQ(delegate->log, (Log{"link " + url("news/item.html?id=7")}));
    EXPECT_TRUE(server.lastRequests().empty());
    EXPECT_EQ(web->url(), url("news/list.html"));

    // Allowed: the page of the link loads and enters the history.
    delegate->refuse.clear();
    delegate->log.clear();
    EXPECT_TRUE(input.tap({40, 150}));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(delegate->log, (Log{"link " + url("news/item.html?id=7"), "started", "finished"}));
    EXPECT_EQ(web->url(), url("news/item.html?id=7"));
    EXPECT_EQ(web->stringByEvaluatingJavaScript("document.title"), "");
    EXPECT_TRUE(web->canGoBack());

    // A link of another scheme is the delegate's: refused there, it is never loaded.
    web->goBack();
    ASSERT_TRUE(runUntil([&] { return web->url() == url("news/list.html") && !web->isLoading(); }));
    delegate->log.clear();
    delegate->refuse = "tel:";
    EXPECT_TRUE(input.tap({40, 210}));
    loop().drain();
    EXPECT_EQ(delegate->log, (Log{"link tel:10086"}));
}

TEST_F(WebViewLinkTest, LinksOfAScaledPageAreFoundWhereTheyAreDrawn) {
    web->setScalesPageToFit(true);
    web->loadHTMLString(
        "<body style='margin:0;width:640px'><p style='margin:0;height:200px'>宽页</p>"
        "<a href='/far.html' style='display:block;height:100px'>远</a></body>",
        url(""));
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(web->pageSize().width, 320);
    delegate->log.clear();
    delegate->refuse = "far";
    // Drawn at half size: the link's page y 200..300 is at 100..150 in the view.
    EXPECT_TRUE(input.tap({100, 20 + 90}));
    EXPECT_TRUE(delegate->log.empty());
    EXPECT_TRUE(input.tap({100, 20 + 125}));
    EXPECT_EQ(delegate->log, (Log{"link " + url("far.html")}));
}

}  // namespace
