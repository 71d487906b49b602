#pragma once

#include <memory>

#include "Platform/UIKit/Control.h"

namespace ui {

// A row of dots, one per page; its subviews are the dots (image views), the current one marked.
// A tap on the left or right half moves one page and sends value-changed.
class PageControl : public Control {
public:
    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;
    static std::shared_ptr<PageControl> create(Rect frame = {});
    using Control::Control;

    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long n);
    long currentPage() const { return current_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool h);
    bool defersCurrentPageDisplay() const { return defers_; }
    void setDefersCurrentPageDisplay(bool d) { defers_ = d; }
    // Shows the current page when the display is deferred.
    void updateCurrentPageDisplay();
    const Color& pageIndicatorTintColor() const { return tint_; }
    void setPageIndicatorTintColor(const Color& c);
    const Color& currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(const Color& c);
    // The page whose dot is marked.
    long displayedPage() const { return displayed_; }

    static Size sizeForNumberOfPages(long pages);
    Size sizeThatFits(Size size) const override { return sizeForNumberOfPages(pages_); }
    void layoutSubviews() override;
    void touchesEnded(Point p) override;

private:
    void rebuildDots();
    void paintDots();

    long pages_ = 0;
    long current_ = 0;
    long displayed_ = 0;
    bool hidesForSinglePage_ = false;
    bool defers_ = false;
    Color tint_ = Color::white(1, 0.2);
    Color currentTint_ = Color::whiteColor();
};

}  // namespace ui
