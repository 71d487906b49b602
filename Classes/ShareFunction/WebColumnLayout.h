#pragma once

#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/WebView.h"

// The layout of an article page loaded into a detail screen's web view.
namespace WebColumnLayout {

// Adds a rule to the page's first style sheet that sets the page in one column as wide as the web
// view, without padding, so that the page's scroll height is the height of the whole article.
void fitToWidth(ui::WebView& webView);
// Once the page has loaded: the web view takes the page's scroll height, and the scroll view that
// holds it scrolls to the web view's foot when that lies below the visible height. A page that
// gives no height leaves both as they are.
void fitHeight(ui::WebView& webView, ui::ScrollView& scrollView, double visibleHeight);

}  // namespace WebColumnLayout
