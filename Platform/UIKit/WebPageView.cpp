/*
 * Draws the part of a page that the superview shows and passes the address of a tapped link to the
 * callback; without a page, drawing and taps do nothing.
 */
#include "Platform/UIKit/WebPageView.h"

namespace ui {

WebPageView::WebPageView(LinkTap onLink) : onLink_(std::move(onLink)) {
    setBackgroundColor(Color::clear());
}

void WebPageView::draw(Canvas& canvas) {
    if (!page_) return;
    // Only what the scroll view shows of the page.
    Rect visible = bounds();
    if (auto scroller = superview()) visible = convertRectFromView(scroller->bounds(), scroller.get());
    page_->draw(canvas, visible);
}

void WebPageView::touchesEnded(Point p) {
    if (!page_) return;
    std::string url = page_->linkAt(p);
    if (!url.empty() && onLink_) onLink_(url);
}

}  // namespace ui
