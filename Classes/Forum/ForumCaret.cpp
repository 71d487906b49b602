/*
 * Scrolls a text view just far enough to show its caret.
 */
#include "Classes/Forum/ForumCaret.h"

namespace ForumCaret {

namespace {
constexpr double kMargin = 7;
constexpr double kDuration = 0.2;
}  // namespace

void keepVisible(ui::TextView& view) {
    const ui::EdgeInsets inset = view.contentInset();
    const ui::Point offset = view.contentOffset();
    // With offset 100, height 80 and no insets this is 180; a caret ending at 190 overflows by 10,
    // so the offset becomes 117.
    const double visibleBottom = offset.y + view.bounds().height() - inset.top - inset.bottom;
    const double overflow = view.caretRect().maxY() - visibleBottom;
    if (overflow <= 0) return;
    ui::View::animate(kDuration, [&view, offset, overflow] {
        view.setContentOffset({offset.x, offset.y + overflow + kMargin});
    });
}

}  // namespace ForumCaret
