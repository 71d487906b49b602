/*
 * Builds a row table by asking the data source for the count, then for each row's height, cell and
 * content, and stacking the cells from the top. Everything is rebuilt on reloadData; no cell is
 * reused. The table owns its cells and each cell points back weakly, so a touch travels from cell
 * to table to data source without an ownership cycle.
 */
#include "Classes/StaticItemView/ComponentTableView.h"

ComponentTableCell::ComponentTableCell(ui::Rect frame) : ui::View(frame) {
    contentView_ = ui::View::create({0, 0, frame.width(), frame.height()});
    contentView_->setBackgroundColor(ui::Color::clear());
    setBackgroundColor(ui::Color::clear());
    setClipsToBounds(false);
}

void ComponentTableCell::touchesEnded(ui::Point) {
    if (auto table = table_.lock()) table->selectRow(row_);
}

std::shared_ptr<ComponentTableView> ComponentTableView::create(ui::Rect frame) {
    return std::make_shared<ComponentTableView>(frame);
}

void ComponentTableView::reloadData() {
    for (auto& cell : cells_) cell->removeFromSuperview();
    cells_.clear();
    tops_.clear();
    // An expired data source counts as zero rows, so the table ends up empty.
    auto source = dataSource_.lock();
    double width = bounds().width();
    double top = 0;
    int rows = source ? source->numberOfRows() : 0;
    for (int row = 0; row < rows; ++row) {
        double height = source->heightForRow(row);
        auto cell = source->createCell(width);
        // The frames, table and row number are set before fillCell, so the data source can rely on
        // them. Rows 40, 60 and 50 high get tops 0, 40 and 100, and a content height of 150.
        cell->setFrame({0, top, width, height});
        cell->contentView_->setFrame({0, 0, width, height});
        // The content view goes in at the back, unless createCell has already attached it.
        if (!cell->contentView_->superview()) cell->insertSubview(cell->contentView_, 0);
        cell->table_ = std::static_pointer_cast<ComponentTableView>(shared_from_this());
        cell->row_ = row;
        source->fillCell(*cell, row);
        addSubview(cell);
        cells_.push_back(cell);
        tops_.push_back(top);
        top += height;
    }
    setContentSize({width, top});
}

std::shared_ptr<ComponentTableCell> ComponentTableView::cellForRow(int row) const {
    if (row < 0 || row >= numberOfRows()) return nullptr;
    return cells_[static_cast<size_t>(row)];
}

double ComponentTableView::rowTop(int row) const {
    if (row < 0 || row >= numberOfRows()) return 0;
    return tops_[static_cast<size_t>(row)];
}

void ComponentTableView::selectRow(int row) {
    if (auto source = dataSource_.lock()) source->didSelectRow(row);
}
