/*
 * Loads pages into a web view over HTTP, from a file address and from strings, and checks what the
 * delegate heard, what was drawn and what scripts answer. A test prepares its content first,
 * starts the load, waits for it to end and then compares the whole delegate log, so the order of
 * the events counts as well as their presence. Tests that load several times clear the log between
 * loads to keep each comparison to one load. Where no end event is expected, they join the workers
 * and drain the loop instead of waiting for the end.
 */
#include <string>

#include "tests/Platform/Web/WebTestSupport.h"

namespace {

using platform_server::Fault;
using web_test::Log;

class WebViewLoadTest : public web_test::WebTest {};

// The heights add up to the expected scroll height: 60 for the heading, 60 for the picture and
// 1234 for the rest make 1354.
const char* const kPage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><title>茶园日记</title>
<style>body { margin: 0; font-size: 20px; } h1 { margin: 0; height: 60px; font-size: 30px; }
img { display: block; width: 60px; height: 60px; } .rest { height: 1234px; }</style></head>
<body><h1>春茶开采</h1><img src="pics/red.png"><div class="rest">今天的茶园</div></body></html>)";

TEST_F(WebViewLoadTest, AServedPageIsFetchedDrawnWithItsPictureAndMeasured) {
    // The picture must be on disk before the load, because the page asks the server for it by its
    // relative address, pics/red.png.
    web_test::writeSquare(server.filesDir() / "garden" / "pics" / "red.png", 30, 1, 0, 0);
    serve("garden/diary.html", kPage);
    web->loadRequest(url("garden/diary.html"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(delegate->log, (Log{"should " + url("garden/diary.html"), "started", "finished"}));
    EXPECT_EQ(web->url(), url("garden/diary.html"));

    // The page starts at y 20 in the shot, so the picture's page range 60..120 is looked for at
    // 80..140, here inset by 2 points on each side. The limits count four bitmap pixels per point
    // and ask for nine tenths of them: 56 * 56 * 4 * 9 / 10 is 11289.
    render::Bitmap b = shot("web-served-page.png");
    // The heading's text at the top, the picture under it at its CSS size, white beside it.
    EXPECT_GT(web_test::count(b, {0, 20, 160, 60}, web_test::dark), 200);
    EXPECT_GT(web_test::count(b, {2, 82, 56, 56}, web_test::red), 56 * 56 * 4 * 9 / 10);
    EXPECT_EQ(web_test::count(b, {64, 82, 60, 56}, web_test::red), 0);
    EXPECT_GT(web_test::count(b, {0, 140, 160, 24}, web_test::dark), 50);

    EXPECT_EQ(web->stringByEvaluatingJavaScript("document.documentElement.scrollHeight"), "1354");
    EXPECT_EQ(web->stringByEvaluatingJavaScript("document.title"), "茶园日记");
    EXPECT_EQ(web->scrollView()->contentSize().height, 1354);
    // A script no layout answers comes from the table.
    web->setJavaScriptAnswer("window.jsclick", "x");
    EXPECT_EQ(web->stringByEvaluatingJavaScript("window.jsclick"), "x");

    // The page scrolls in its scroll view.
    web->scrollView()->setContentOffset({0, 60});
    // Scrolled by 60, the heading is gone and the picture moves from y 80 up to 20. The dark count
    // stops at y 75 because the text below the picture now begins at 80.
    render::Bitmap scrolled = shot("web-served-page-scrolled.png");
    EXPECT_EQ(web_test::count(scrolled, {0, 20, 160, 55}, web_test::dark), 0);
    EXPECT_GT(web_test::count(scrolled, {2, 22, 56, 56}, web_test::red), 56 * 56 * 4 * 9 / 10);
}

TEST_F(WebViewLoadTest, FailedLoadsEndInDidFailWithADescription) {
    serve("pages/dropped.html", std::string(4000, 'x'));
    serve("pages/slow.html", std::string(4000, 'y'));
    serve("pages/target.html", "<p>到了</p>");
    server.setFault("files", "/pages/dropped.html", {Fault::Kind::Drop, 0});
    server.setFault("files", "/pages/slow.html", {Fault::Kind::Hold, 0, 10});
    server.setRedirect("/pages/moved", "/pages/target.html");
    // The two addresses point at each other, so following them never reaches a page and the load
    // has to end by the redirect limit.
    server.setRedirect("/pages/loop-a", "/pages/loop-b");
    server.setRedirect("/pages/loop-b", "/pages/loop-a");
    // The end is the last event expected in the log. An empty finalPath marks a load that fails,
    // for which the address is not compared inside the loop.
    struct Case {
        std::string path;
        std::string end;
        std::string finalPath;
    };
    const Case cases[] = {
        {"pages/moved", "finished", "pages/target.html"},
        {"pages/missing.html", "failed -1011 服务器响应错误。", ""},
        {"pages/dropped.html", "failed -1005 网络连接已中断。", ""},
        {"pages/loop-a", "failed -1007 重定向次数过多。", ""},
        {"pages/slow.html", "failed -1001 请求超时。", ""},
    };
    for (const auto& c : cases) {
        delegate->log.clear();
        web->setTimeoutInterval(30);
        web->loadRequest(url(c.path));
        // The short run shows that the load is still pending in real time; moving the clock by 30
        // then reaches the interval set above, and the load fails without a real wait.
        if (c.path == "pages/slow.html") {
            // The reply stalls: the time limit runs on the clock.
            EXPECT_FALSE(runUntil([&] { return delegate->ended(); }, 0.3));
            advance(30);
        }
        ASSERT_TRUE(waitForEnd()) << c.path;
        // The redirected load is expected to log one "should" with the first address, so the
        // delegate is not asked again for the target.
        EXPECT_EQ(delegate->log, (Log{"should " + url(c.path), "started", c.end})) << c.path;
        EXPECT_FALSE(web->isLoading());
        if (!c.finalPath.empty()) {
            EXPECT_EQ(web->url(), url(c.finalPath));
        }
    }
    // The held reply ends later; its page is not shown.
    server.releaseHeld();
    // The workers are joined before the loop is drained, so whatever the late reply posts is
    // already queued when the loop runs. The address is still that of the first case, the one load
    // here that finished.
    loop().joinWorkers();
    loop().drain();
    EXPECT_EQ(web->url(), url("pages/target.html"));
}

TEST_F(WebViewLoadTest, OtherSchemesGoToTheDelegateAndAreNeverFetched) {
    for (std::string address :
         {"tel:057188886666", "weixin://dl/chat", "jsclick:3", "ftp://127.0.0.1/x.html"}) {
        delegate->log.clear();
        server.clearRequests();
        web->loadRequest(address);
        loop().joinWorkers();
        loop().drain();
        // The delegate is asked first and allows the address; the load then fails without a
        // "started" event.
        EXPECT_EQ(delegate->log, (Log{"should " + address, "failed -1002 不支持的URL"})) << address;
        EXPECT_TRUE(server.lastRequests().empty()) << address;
    }
    // A refused address is not fetched either.
    delegate->log.clear();
    delegate->refuse = "diary";
    web->loadRequest(url("garden/diary.html"));
    // A refusal brings neither "finished" nor "failed", so waiting for an end would not return
    // true here.
    loop().joinWorkers();
    loop().drain();
    EXPECT_EQ(delegate->log, (Log{"should " + url("garden/diary.html")}));
    EXPECT_TRUE(server.lastRequests().empty());
}

TEST_F(WebViewLoadTest, FilesAndTextsDrawWithTheirBaseAddress) {
    // A file's pictures are beside it.
    auto folder = home.path() / "site";
    web_test::writeSquare(folder / "green.png", 20, 0, 1, 0);
    web_test::writeText(
        folder / "index.html",
        "<body style='margin:0'><img src='green.png' style='width:100px;height:100px'></body>");
    std::string fileUrl = "file://" + (folder / "index.html").string();
    web->loadRequest(fileUrl);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(delegate->log.back(), "finished");
    render::Bitmap b = shot("web-file-page.png");
    // The 100 point picture fills y 20..120 of the shot; the counted square is inset by 4 on each
    // side.
    EXPECT_GT(web_test::count(b, {4, 24, 92, 92}, web_test::green), 92 * 92 * 4 * 9 / 10);

    // A text's pictures come from its base address; without a base it is about:blank.
    web_test::writeSquare(server.filesDir() / "pages" / "red.png", 20, 1, 0, 0);
    delegate->log.clear();
    web->loadHTMLString(
        "<body style='margin:0'><p style='margin:0;height:50px'>正文</p>"
        "<img src='red.png' style='width:100px;height:100px'></body>",
        url("pages/"));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(delegate->log, (Log{"should " + url("pages/"), "started", "finished"}));
    EXPECT_EQ(web->url(), url("pages/"));
    b = shot("web-text-page.png");
    // The paragraph's 50 points push the picture down to y 70, and the inset of 4 makes that 74.
    EXPECT_GT(web_test::count(b, {4, 74, 92, 92}, web_test::red), 92 * 92 * 4 * 9 / 10);
    EXPECT_GT(web_test::count(b, {0, 20, 60, 30}, web_test::dark), 30);

    delegate->log.clear();
    web->loadHTMLString("<p>无地址</p>");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(delegate->log, (Log{"should about:blank", "started", "finished"}));
    EXPECT_TRUE(web->canGoBack());
    delegate->log.clear();
    // Going back from the page without an address returns to the one loaded from a string, which
    // the history knows by its base address.
    web->goBack();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(web->url(), url("pages/"));
    EXPECT_TRUE(web->canGoForward());
}

TEST_F(WebViewLoadTest, WidePagesScaleToFitWhenAsked) {
    const std::string wide =
        "<body style='margin:0'><div style='width:640px;height:400px;background-color:#00ff00'>"
        "</div></body>";
    web->loadHTMLString(wide, url(""));
    ASSERT_TRUE(waitForEnd());
    // Unscaled, the page keeps its 640 width and the view shows the left 320 of it, filled by the
    // green block for its full height of 400.
    EXPECT_EQ(web->pageSize().width, 640);
    render::Bitmap b = shot("web-wide-page.png");
    EXPECT_GT(web_test::count(b, {0, 20, 320, 400}, web_test::green), 320 * 400 * 4 * 9 / 10);

    // The switch acts on the page already loaded, with no new load. The scale is 320 / 640, so the
    // block's height of 400 becomes 200, while the script's scroll height does not follow that
    // scaled size.
    web->setScalesPageToFit(true);
    EXPECT_EQ(web->pageSize().width, 320);
    EXPECT_EQ(web->pageSize().height, 200);
    EXPECT_EQ(web->stringByEvaluatingJavaScript("document.documentElement.scrollHeight"), "1096");
    b = shot("web-wide-page-fitted.png");
    EXPECT_GT(web_test::count(b, {0, 20, 320, 200}, web_test::green), 320 * 200 * 4 * 9 / 10);
    // The block now ends at y 220, and the count begins 4 points below that edge.
    EXPECT_EQ(web_test::count(b, {0, 224, 320, 100}, web_test::green), 0);
}

}  // namespace
