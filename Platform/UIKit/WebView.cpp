#include "Platform/UIKit/WebView.h"

#include "Platform/Foundation/RunLoop.h"

namespace ui {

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
}

std::string WebView::url() const {
    if (loading_) return loading_->url;
    return index_ >= 0 ? history_[static_cast<size_t>(index_)].first : std::string();
}

void WebView::loadRequest(const std::string& url) {
    start({url, {}, -1}, WebViewNavigationType::Other);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    start({baseURL.empty() ? "about:blank" : baseURL, html, -1}, WebViewNavigationType::Other);
}

void WebView::followLink(const std::string& url) {
    start({url, {}, -1}, WebViewNavigationType::LinkClicked);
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

void WebView::startHistory(int index, WebViewNavigationType type) {
    const auto& [url, html] = history_[static_cast<size_t>(index)];
    start({url, html, index}, type);
}

void WebView::stopLoading() {
    loading_.reset();
}

void WebView::start(Load load, WebViewNavigationType type) {
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->shouldStartLoadWithRequest(*this, load.url, type)) return;
    loadedURLs_.push_back(load.url);
    loading_ = std::move(load);
    unsigned serial = ++loadSerial_;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    if (!autoFinish_) return;
    std::weak_ptr<View> weak = weak_from_this();
    ns::RunLoop::main().post([weak, serial] {
        auto view = std::static_pointer_cast<WebView>(weak.lock());
        if (view && view->loadSerial_ == serial) view->finishLoad();
    });
}

void WebView::finishLoad() {
    if (!loading_) return;
    auto self = shared_from_this();
    Load load = std::move(*loading_);
    loading_.reset();
    if (load.historyIndex < 0) {
        history_.resize(static_cast<size_t>(index_ + 1));
        history_.emplace_back(load.url, load.html);
        index_ = static_cast<int>(history_.size()) - 1;
    } else {
        index_ = load.historyIndex;
    }
    html_ = load.html;
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::failLoad(const Error& error) {
    if (!loading_) return;
    auto self = shared_from_this();
    loading_.reset();
    if (auto d = delegate()) d->didFailLoadWithError(*this, error);
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) {
    scripts_.push_back(script);
    auto it = answers_.find(script);
    return it == answers_.end() ? std::string() : it->second;
}

}  // namespace ui
