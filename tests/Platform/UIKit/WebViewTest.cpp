/*
 * Plays the loader by hand: a test starts a navigation, ends it with finishLoad or failLoad, or
 * lets the loop finish it, and compares the delegate's log with the expected calls. The fixture
 * owns both the web view and the logging delegate, but each test has to connect them with
 * setDelegate first. History, current address and script answers are read back from the view
 * between the steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/UIKit/WebView.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

// Logs the delegate calls; refuses addresses that start with "blocked:".
class Page : public ui::WebViewDelegate {
public:
    bool shouldStartLoadWithRequest(ui::WebView&, const std::string& url,
                                    ui::WebViewNavigationType type) override {
        log.push_back("should " + url + " " + std::to_string(static_cast<int>(type)));
        return url.rfind("blocked:", 0) != 0;
    }
    void webViewDidStartLoad(ui::WebView& w) override { log.push_back("start " + w.url()); }
    void webViewDidFinishLoad(ui::WebView& w) override {
        // The history flags are read during the callback, so the log shows that the history has
        // already moved when the delegate hears of the finish.
        log.push_back("finish " + w.url() + (w.canGoBack() ? " back" : "") +
                      (w.canGoForward() ? " forward" : ""));
    }
    void didFailLoadWithError(ui::WebView&, const ui::Error& e) override {
        log.push_back("fail " + e.localizedDescription);
    }
    std::vector<std::string> log;
};

class WebViewTest : public uikit_test::UIKitTest {
protected:
    // Empties the log as it returns it, so each comparison covers only the calls since the last
    // take.
    std::vector<std::string> take() { return std::exchange(page->log, {}); }
    std::shared_ptr<Page> page = std::make_shared<Page>();
    std::shared_ptr<ui::WebView> web = ui::WebView::create(ui::Rect{0, 0, 320, 400});
    using Log = std::vector<std::string>;
};

TEST_F(WebViewTest, HistoryFollowsFinishedLoadsOnly) {
    web->setDelegate(page);
    const int other = static_cast<int>(ui::WebViewNavigationType::Other);
    const int back = static_cast<int>(ui::WebViewNavigationType::BackForward);
    web->loadRequest("http://a/");
    EXPECT_TRUE(web->isLoading());
    web->finishLoad();
    web->followLink("http://b/");
    web->finishLoad();
    EXPECT_EQ(take(), (Log{"should http://a/ " + std::to_string(other), "start http://a/", "finish http://a/",
                           "should http://b/ 0", "start http://b/", "finish http://b/ back"}));

    // A failed load leaves the history and the page as they were.
    web->loadRequest("http://c/");
    web->failLoad({"NSURLErrorDomain", -1009, "似乎已断开与互联网的连接。"});
    EXPECT_EQ(take(), (Log{"should http://c/ " + std::to_string(other), "start http://c/",
                           "fail 似乎已断开与互联网的连接。"}));
    EXPECT_EQ(web->url(), "http://b/");
    EXPECT_FALSE(web->canGoForward());

    web->goBack();
    // The history is a, b with b current. Had goBack moved at once, a would be current and nothing
    // would lie behind it.
    EXPECT_TRUE(web->canGoBack()) << "not gone back before the load finishes";
    web->finishLoad();
    EXPECT_EQ(take(), (Log{"should http://a/ " + std::to_string(back), "start http://a/",
                           "finish http://a/ forward"}));
    web->goForward();
    web->finishLoad();
    EXPECT_EQ(web->url(), "http://b/");

    // A new page after going back drops the pages ahead.
    web->goBack();
    web->finishLoad();
    // With a current and b ahead, finishing d turns the history into a, d, so the next step back
    // reaches a.
    web->loadRequest("http://d/");
    web->finishLoad();
    EXPECT_TRUE(web->canGoBack());
    EXPECT_FALSE(web->canGoForward());
    web->goBack();
    web->finishLoad();
    EXPECT_EQ(web->url(), "http://a/");

    // A refused address does not load; finishing without a load does nothing.
    take();
    web->loadRequest("blocked:x");
    web->finishLoad();
    EXPECT_EQ(take(), (Log{"should blocked:x " + std::to_string(other)}));
    // Loads are listed when they start: the failed c and the moves through history are in, the
    // refused address is not.
    EXPECT_EQ(web->loadedURLs(), (Log{"http://a/", "http://b/", "http://c/", "http://a/", "http://b/",
                                      "http://a/", "http://d/", "http://a/"}));
}

TEST_F(WebViewTest, TextPagesAutoFinishAndScriptAnswers) {
    web->setDelegate(page);
    web->setAutoFinishesLoads(true);
    web->loadHTMLString("<p>one</p>");
    web->loadHTMLString("<p>two</p>", "http://base/");
    EXPECT_EQ(page->log.size(), 4u) << "nothing finished yet";
    // No time has to pass, but the loop must run before an automatic finish arrives.
    advance(0);
    EXPECT_EQ(take(), (Log{"should about:blank 5", "start about:blank", "should http://base/ 5",
                           "start http://base/", "finish http://base/"}))
        << "the replaced load does not finish";
    EXPECT_EQ(web->htmlString(), "<p>two</p>");
    // The replaced first page never finished, so it left no history entry.
    EXPECT_FALSE(web->canGoBack());
    web->reload();
    advance(0);
    EXPECT_EQ(web->htmlString(), "<p>two</p>");
    EXPECT_EQ(take().front(), "should http://base/ 3");

    web->setJavaScriptAnswer("document.title", "标题");
    EXPECT_EQ(web->stringByEvaluatingJavaScript("document.title"), "标题");
    // A script without a prepared answer gives an empty string and is still recorded.
    EXPECT_EQ(web->stringByEvaluatingJavaScript("window.foo()"), "");
    EXPECT_EQ(web->evaluatedScripts(), (Log{"document.title", "window.foo()"}));
    web->setFrame({0, 0, 200, 100});
    web->layoutIfNeeded();
    EXPECT_EQ(web->scrollView()->frame(), (ui::Rect{0, 0, 200, 100}));
}

}  // namespace
