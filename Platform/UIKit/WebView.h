#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Error.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/WebEngine.h"

namespace ui {

class WebView;
class WebPageView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // False keeps the web view where it is.
    virtual bool shouldStartLoadWithRequest(WebView& webView, const std::string& url,
                                            WebViewNavigationType type) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) {}
    virtual void webViewDidFinishLoad(WebView& webView) {}
    virtual void didFailLoadWithError(WebView& webView, const Error& error) {}
};

// A web page. With a web engine installed (WebEngine::install) it fetches what it is asked to load
// (http, https and file addresses; other schemes are offered to the delegate and never fetched),
// within a time limit on the run loop's clock, and lays out, draws and scrolls the page; a tap on
// a link asks the delegate as a link click. Without one it only records what it was asked to load
// and reports the load events when the program or a test says how the current load ends
// (finishLoad, failLoad), or by itself on the main queue with autoFinishesLoads. Every load is
// recorded. A page enters the back and forward history when its load finishes. Scripts that read
// the page's height or title are answered from the page shown; the rest from a table of answers.
class WebView : public View {
public:
    static std::shared_ptr<WebView> create(Rect frame = {});
    explicit WebView(Rect frame = {});

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WebViewDelegate> d) { delegate_ = std::move(d); }
    // The page's scroll view, filling the web view.
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool s);
    // Seconds a load may take before it fails as timed out.
    double timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }

    void loadRequest(const std::string& url);
    // A page from text; its address is the base URL, or "about:blank" without one.
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    // A person follows a link of the page.
    void followLink(const std::string& url);
    void reload();
    void stopLoading();
    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < static_cast<int>(history_.size()); }
    void goBack();
    void goForward();

    bool isLoading() const { return loading_.has_value(); }
    // The address being loaded, else the one shown; empty before the first load.
    std::string url() const;
    // The text of the page shown or being loaded when it came from loadHTMLString.
    const std::string& htmlString() const { return html_; }
    // Every address the view started to load, in order.
    const std::vector<std::string>& loadedURLs() const { return loadedURLs_; }

    // The current load ends. Nothing happens when no load is going on.
    void finishLoad();
    void failLoad(const Error& error);
    bool autoFinishesLoads() const { return autoFinish_; }
    void setAutoFinishesLoads(bool a) { autoFinish_ = a; }

    // The answer of a script; the empty text for a script without an answer.
    std::string stringByEvaluatingJavaScript(const std::string& script);
    void setJavaScriptAnswer(const std::string& script, const std::string& answer) {
        answers_[script] = answer;
    }
    const std::vector<std::string>& evaluatedScripts() const { return scripts_; }

    // The page drawn now (engine loads only), and the size it takes in the scroll view.
    const std::shared_ptr<WebPage>& page() const { return page_; }
    Size pageSize() const { return pageSize_; }

    void layoutSubviews() override;

private:
    struct Load {
        std::string url;
        std::optional<std::string> html;  // a page from text, not fetched
        int historyIndex;                 // -1: a new page that enters the history when it finishes
    };

    void start(Load load, WebViewNavigationType type);
    void startHistory(int index, WebViewNavigationType type);
    void loadWithEngine(WebEngine& engine, const Load& load, unsigned serial);
    void show(std::shared_ptr<WebPage> page);
    void layOutPage();
    double pageScale() const;

    std::weak_ptr<WebViewDelegate> delegate_;
    std::shared_ptr<ScrollView> scrollView_;
    bool scalesPageToFit_ = false;
    bool autoFinish_ = false;
    double timeoutInterval_ = 60;
    std::shared_ptr<ns::Timer> timeLimit_;
    std::shared_ptr<WebPage> page_;
    std::shared_ptr<WebPageView> pageView_;
    Size pageSize_;
    double laidOutWidth_ = -1;
    // Address of each page, and its text when it came from one.
    std::vector<std::pair<std::string, std::optional<std::string>>> history_;
    int index_ = -1;
    std::string html_;
    std::optional<Load> loading_;
    unsigned loadSerial_ = 0;
    std::vector<std::string> loadedURLs_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> scripts_;
};

}  // namespace ui
