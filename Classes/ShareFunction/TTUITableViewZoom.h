#pragma once

#include <cstdint>
#include <memory>

#include "Platform/UIKit/IndexPath.h"
#include "Platform/UIKit/TableView.h"
#include "Platform/UIKit/TableViewCell.h"

// Animates table rows the first time they come into view beyond the furthest row shown so far:
// each starts faded and enlarged and settles to its normal look.
class TTUITableViewZoom {
public:
    int32_t currentMaxDisplayedCell() const { return currentMaxDisplayedCell_; }
    int32_t currentMaxDisplayedSection() const { return currentMaxDisplayedSection_; }
    double cellZoomXOffset = 0;
    double cellZoomYOffset = 0;
    double cellZoomXScaleFactor = 1.1;
    double cellZoomYScaleFactor = 1.1;
    double cellZoomAnimationDuration = 0.65;
    double cellZoomInitialAlpha = 0.3;

    // From the table's willDisplayCell.
    void animateTableView(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                          const ui::IndexPath& indexPath);
    // The rows animate again (a pull-to-refresh starts).
    void resetViewedCells();

private:
    int32_t currentMaxDisplayedCell_ = 0;
    int32_t currentMaxDisplayedSection_ = 0;
};
