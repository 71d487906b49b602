/*
 * Gives a row a fade-and-shrink entrance when it lies beyond the furthest section and row recorded
 * so far, then records it as the new furthest. Rows scrolled back into view appear plainly until
 * the marks are reset.
 */
#include "Classes/ShareFunction/TTUITableViewZoom.h"

void TTUITableViewZoom::animateTableView(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                                         const ui::IndexPath& indexPath) {
    int32_t row = indexPath.row, section = indexPath.section;
    if (section != 0 || currentMaxDisplayedCell_ != 0) {
        // Row numbers start again in a later section, so the row mark drops to -1: after section 0
        // row 7, row 0 of section 1 still passes.
        if (section > currentMaxDisplayedSection_) currentMaxDisplayedCell_ = -1;
    } else {
        currentMaxDisplayedCell_ = -1;
    }
    if (section < currentMaxDisplayedSection_ || row <= currentMaxDisplayedCell_) return;

    cell->setAlpha(cellZoomInitialAlpha);
    cell->setTransform(ui::AffineTransform::scale(cellZoomXScaleFactor, cellZoomYScaleFactor)
                           .translated(cellZoomXOffset, cellZoomYOffset));
    table.bringSubviewToFront(cell);
    ui::View::animate(cellZoomAnimationDuration, 0, ui::AnimationOptionAllowUserInteraction, [&cell] {
        cell->setAlpha(1);
        cell->setTransform(ui::AffineTransform::identity());
    });
    currentMaxDisplayedCell_ = row;
    currentMaxDisplayedSection_ = section;
}

void TTUITableViewZoom::resetViewedCells() {
    currentMaxDisplayedCell_ = 0;
    currentMaxDisplayedSection_ = 0;
}
