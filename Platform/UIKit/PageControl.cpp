/*
 * Keeps a row of dot subviews in step with a page count and a current page. current_ is the chosen
 * page and displayed_ the marked one; a tap lets them differ while the display is deferred, and
 * updateCurrentPageDisplay or a setter of the page or count brings them together. A new count
 * rebuilds the dots, while a new page or tint only repaints them. Dots are matched to pages by
 * subview index, so other subviews would upset the marking.
 */
#include "Platform/UIKit/PageControl.h"

#include <algorithm>

#include "Platform/UIKit/ImageView.h"

namespace ui {

std::shared_ptr<PageControl> PageControl::create(Rect frame) {
    return std::make_shared<PageControl>(frame);
}

// Gaps lie only between dots: 3 pages need 3 * 7 + 2 * 9 = 39 points. Zero is handled apart, as
// the formula would give -9.
Size PageControl::sizeForNumberOfPages(long pages) {
    if (pages <= 0) return {0, 37};
    return {pages * kDotSize + (pages - 1) * kDotSpacing, 37};
}

void PageControl::setNumberOfPages(long n) {
    pages_ = std::max(0L, n);
    // Going from 5 pages to 3 while on page 4 moves to page 2. The inner max keeps the upper bound
    // at 0 when there are no pages, as clamp needs low <= high.
    current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
    displayed_ = current_;
    rebuildDots();
}

void PageControl::setCurrentPage(long page) {
    current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1));
    displayed_ = current_;
    paintDots();
}

void PageControl::setHidesForSinglePage(bool h) {
    hidesForSinglePage_ = h;
    rebuildDots();
}

void PageControl::updateCurrentPageDisplay() {
    displayed_ = current_;
    paintDots();
}

void PageControl::setPageIndicatorTintColor(const Color& c) {
    tint_ = c;
    paintDots();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& c) {
    currentTint_ = c;
    paintDots();
}

void PageControl::rebuildDots() {
    for (auto& v : std::vector<std::shared_ptr<View>>(subviews())) v->removeFromSuperview();
    bool hide = pages_ == 0 || (hidesForSinglePage_ && pages_ == 1);
    for (long i = 0; i < pages_ && !hide; ++i) {
        auto dot = ImageView::create(Rect{0, 0, kDotSize, kDotSize});
        dot->layer().cornerRadius = kDotSize / 2;
        addSubview(dot);
    }
    layoutSubviews();
    paintDots();
}

void PageControl::paintDots() {
    const auto& dots = subviews();
    for (size_t i = 0; i < dots.size(); ++i)
        dots[i]->setBackgroundColor(static_cast<long>(i) == displayed_ ? currentTint_ : tint_);
}

void PageControl::layoutSubviews() {
    Rect b = bounds();
    const auto& dots = subviews();
    // Counts the dots present and not pages_, which differ when a single page is hidden. In a
    // control 100 wide, three dots start at 50 - 19.5 = 30.5, then 46.5 and 62.5.
    double width = sizeForNumberOfPages(static_cast<long>(dots.size())).width;
    double x = b.midX() - width / 2;
    for (auto& dot : dots) {
        Rect f = dot->frame();
        dot->setFrame({x, b.midY() - f.height() / 2, f.width(), f.height()});
        x += f.width() + kDotSpacing;
    }
}

void PageControl::touchesEnded(Point p) {
    bool inside = pointInside(p);
    if (inside && pages_ > 0) {
        // The clamp stops at both ends, so a tap on the right half of the last page changes
        // nothing and sends no event.
        long page = std::clamp(current_ + (p.x < bounds().midX() ? -1 : 1), 0L, pages_ - 1);
        if (page != current_) {
            current_ = page;
            if (!defers_) displayed_ = page;
            paintDots();
            // Sent after current_ is updated, so handlers read the new page.
            sendActionsForControlEvents(ControlEventValueChanged);
        }
    }
    Control::touchesEnded(p);
}

}  // namespace ui
