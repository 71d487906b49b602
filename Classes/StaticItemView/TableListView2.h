#pragma once

#include "Classes/StaticItemView/TableListView.h"

// Speech-bubble rows (module type code 4002): the left picture at the top, wrapped texts in a
// stretchable bubble to its right; a row grows with its texts.
class TableListView2 : public TableListView {
public:
    static std::shared_ptr<TableListView2> create(ui::Rect frame, std::shared_ptr<TableListInfo> info) {
        return make<TableListView2>(frame, std::move(info));
    }
    using TableListView::TableListView;

    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    std::shared_ptr<ui::TableViewCell> createCell(double W) override;
    void fillCell(ui::TableViewCell& cell, int row, double W) override;
};
