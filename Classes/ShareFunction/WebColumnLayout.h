#pragma once

#include "Platform/UIKit/WebView.h"

// The layout of an article page loaded into a detail screen's web view.
namespace WebColumnLayout {

// Adds a rule to the page's first style sheet that sets the page in one column as wide as the web
// view, without padding, so that the page's scroll height is the height of the whole article.
void fitToWidth(ui::WebView& webView);

}  // namespace WebColumnLayout
