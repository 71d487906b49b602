/*
 * Runs the page loads of a web view, keeps its back and forward history and fits the loaded page
 * into a scroll view. Loads go through start, which asks the delegate, records the address and
 * hands the work to the engine, or without one posts finishLoad if that is switched on. A load
 * ends in finishLoad, failLoad or stopLoading. Callbacks of a running load carry its loadSerial_
 * and do nothing once that number has moved on; they hold the view weakly, so a pending load does
 * not keep it alive.
 */
#include "Platform/UIKit/WebView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/WebPageView.h"

namespace ui {

namespace {

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    bool plain = !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                 std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                     return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                 });
    if (!plain) return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

// Scripts whose answer is a property of the laid-out page.
bool readsPageHeight(const std::string& script) {
    static const char* const heights[] = {"document.documentElement.scrollHeight",
                                          "document.body.scrollHeight", "document.body.offsetHeight",
                                          "document.documentElement.offsetHeight", "document.height"};
    // Semicolons and spaces at the end are dropped, so "document.height; " still matches; what is
    // left must match exactly.
    std::string s = script;
    while (!s.empty() && (s.back() == ';' || std::isspace(static_cast<unsigned char>(s.back()))))
        s.pop_back();
    return std::find(std::begin(heights), std::end(heights), s) != std::end(heights);
}

}  // namespace

std::shared_ptr<WebView> WebView::create(Rect frame) {
    return std::make_shared<WebView>(frame);
}

WebView::WebView(Rect frame)
    : View(frame), scrollView_(ScrollView::create(Rect{0, 0, frame.width(), frame.height()})) {
    setBackgroundColor(Color::whiteColor());
    addSubview(scrollView_);
}

void WebView::layoutSubviews() {
    scrollView_->setFrame(bounds());
    // Only a new width lays the page out again; a new height just resizes the scroll view.
    if (page_ && bounds().width() != laidOutWidth_) layOutPage();
}

void WebView::setScalesPageToFit(bool s) {
    if (scalesPageToFit_ == s) return;
    scalesPageToFit_ = s;
    if (page_) layOutPage();
}

std::string WebView::url() const {
    if (loading_) return loading_->url;
    return index_ >= 0 ? history_[static_cast<size_t>(index_)].first : std::string();
}

void WebView::loadRequest(const std::string& url) {
    start({url, std::nullopt, -1}, WebViewNavigationType::Other);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    start({baseURL.empty() ? "about:blank" : baseURL, html, -1}, WebViewNavigationType::Other);
}

void WebView::followLink(const std::string& url) {
    start({url, std::nullopt, -1}, WebViewNavigationType::LinkClicked);
}

void WebView::reload() {
    if (index_ >= 0) startHistory(index_, WebViewNavigationType::Reload);
}

void WebView::goBack() {
    if (canGoBack()) startHistory(index_ - 1, WebViewNavigationType::BackForward);
}

void WebView::goForward() {
    if (canGoForward()) startHistory(index_ + 1, WebViewNavigationType::BackForward);
}

// Callers keep index within history_. The position index_ moves only in finishLoad, so a move back
// that fails or is stopped leaves it where it was.
void WebView::startHistory(int index, WebViewNavigationType type) {
    const auto& [url, html] = history_[static_cast<size_t>(index)];
    start({url, html, index}, type);
}

void WebView::stopLoading() {
    loading_.reset();
    ++loadSerial_;
    if (timeLimit_) timeLimit_->invalidate();
    timeLimit_.reset();
}

void WebView::start(Load load, WebViewNavigationType type) {
    // Keeps the view alive through the delegate calls, which may drop the last other reference to
    // it.
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, load.url, type)) return;
    loadedURLs_.push_back(load.url);
    auto engine = WebEngine::current();
    if (engine && !load.html && !engine->loadsScheme(schemeOf(load.url))) {
        // Addresses of other schemes are for the delegate to handle; the page stays as it is.
        std::weak_ptr<View> weak = weak_from_this();
        // Posted, so the delegate hears of the failure after start has returned. A load already
        // running goes on.
        ns::RunLoop::main().post([weak] {
            if (auto view = std::static_pointer_cast<WebView>(weak.lock())) {
                if (auto d = view->delegate()) d->didFailLoadWithError(*view, webLoadError(-1002));
            }
        });
        return;
    }
    stopLoading();
    loading_ = std::move(load);
    unsigned serial = ++loadSerial_;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    // Starting or stopping a load in the delegate changes loadSerial_, but finishLoad only clears
    // loading_, so both are tested.
    if (loadSerial_ != serial || !loading_) return;  // the delegate went elsewhere
    if (engine) {
        loadWithEngine(*engine, *loading_, serial);
        return;
    }
    if (!autoFinish_) return;
    std::weak_ptr<View> weak = weak_from_this();
    ns::RunLoop::main().post([weak, serial] {
        auto view = std::static_pointer_cast<WebView>(weak.lock());
        if (view && view->loadSerial_ == serial) view->finishLoad();
    });
}

void WebView::loadWithEngine(WebEngine& engine, const Load& load, unsigned serial) {
    std::weak_ptr<View> weak = weak_from_this();
    // One timer covers the whole load. If it fires first, failLoad moves loadSerial_ on and the
    // engine's late answer is dropped.
    timeLimit_ = ns::RunLoop::main().performAfterDelay(timeoutInterval_, [weak, serial] {
        auto view = std::static_pointer_cast<WebView>(weak.lock());
        if (view && view->loadSerial_ == serial) view->failLoad(webLoadError(-1001));
    });
    engine.load(WebSource{load.url, load.html}, [weak, serial](WebLoad result) {
        auto view = std::static_pointer_cast<WebView>(weak.lock());
        if (!view || view->loadSerial_ != serial || !view->loading_) return;
        if (result.error || !result.page) {
            // An answer with neither a page nor an error fails with code -1 and the general text.
            view->failLoad(result.error.value_or(webLoadError(-1)));
            return;
        }
        // The address after redirects must be in place before finishLoad copies it into the
        // history.
        if (!result.url.empty()) view->loading_->url = result.url;
        // Shown before finishLoad, so the delegate can already read the new page's height and
        // title when it hears of the end.
        view->show(std::move(result.page));
        view->finishLoad();
    });
}

void WebView::show(std::shared_ptr<WebPage> page) {
    page_ = std::move(page);
    if (!pageView_) {
        // The view owns the page view through its scroll view, so a strong reference in this
        // callback would make a cycle.
        std::weak_ptr<View> weak = weak_from_this();
        pageView_ = std::make_shared<WebPageView>([weak](const std::string& url) {
            if (auto view = std::static_pointer_cast<WebView>(weak.lock())) view->followLink(url);
        });
        scrollView_->addSubview(pageView_);
    }
    pageView_->setPage(page_);
    scrollView_->setContentOffset({0, 0});
    layOutPage();
}

double WebView::pageScale() const {
    return pageView_ ? pageView_->transform().a : 1;
}

void WebView::layOutPage() {
    double width = bounds().width();
    laidOutWidth_ = width;
    if (width <= 0) return;
    Size size = page_->layout(width);
    // Pages are only ever shrunk. With a width of 320, a page that takes 640 by 1001 gets scale
    // 0.5, and its size in the scroll view is 320 by 501, rounded up from 500.5.
    double scale = scalesPageToFit_ && size.width > width ? width / size.width : 1;
    pageSize_ = {std::ceil(size.width * scale), std::ceil(size.height * scale)};
    // The frame is set without a transform, since under a scale it would describe the scaled box.
    // Scaling works about the centre, so the centre then moves to half the scaled size to keep the
    // top left corner at 0, 0.
    pageView_->setTransform(AffineTransform::identity());
    pageView_->setFrame({0, 0, size.width, size.height});
    if (scale != 1) {
        pageView_->setTransform(AffineTransform::scale(scale, scale));
        pageView_->setCenter({size.width * scale / 2, size.height * scale / 2});
    }
    scrollView_->setContentSize(pageSize_);
}

void WebView::finishLoad() {
    if (!loading_) return;
    auto self = shared_from_this();
    // The load is moved out and loading_ cleared before the delegate is called, so it sees no load
    // going on and may start the next one.
    Load load = std::move(*loading_);
    loading_.reset();
    if (timeLimit_) timeLimit_->invalidate();
    timeLimit_.reset();
    if (load.historyIndex < 0) {
        // A new page drops the pages ahead of the current one: with A, B, C and index_ 1, loading
        // D leaves A, B, D and index_ 2.
        history_.resize(static_cast<size_t>(index_ + 1));
        history_.emplace_back(load.url, load.html);
        index_ = static_cast<int>(history_.size()) - 1;
    } else {
        index_ = load.historyIndex;
    }
    html_ = load.html.value_or(std::string());
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::failLoad(const Error& error) {
    if (!loading_) return;
    auto self = shared_from_this();
    loading_.reset();
    // Makes answers still on their way stale. The page shown and the history stay as they were.
    ++loadSerial_;
    if (timeLimit_) timeLimit_->invalidate();
    timeLimit_.reset();
    if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) {
    scripts_.push_back(script);
    // The page view's bounds are unscaled, so the view's own height is divided by the scale to
    // compare: at scale 0.5 a view 400 high counts as 800, and a page 600 high answers "800".
    if (page_ && readsPageHeight(script)) {
        // In the page's own pixels, and never less than the view shows, as the platform answers.
        double height = std::max(pageView_->bounds().height(), bounds().height() / pageScale());
        return std::to_string(std::lround(height));
    }
    if (page_ && script == "document.title") return page_->title();
    auto it = answers_.find(script);
    return it == answers_.end() ? std::string() : it->second;
}

}  // namespace ui
