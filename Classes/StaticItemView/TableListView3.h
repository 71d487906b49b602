#pragma once

#include "Classes/StaticItemView/TableListView.h"

// Card rows (module type code 4003): a picture across the top and wrapped texts below it.
class TableListView3 : public TableListView {
public:
    static std::shared_ptr<TableListView3> create(ui::Rect frame, std::shared_ptr<TableListInfo> info) {
        return make<TableListView3>(frame, std::move(info));
    }
    using TableListView::TableListView;

    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    std::shared_ptr<ui::TableViewCell> createCell(double W) override;
    void fillCell(ui::TableViewCell& cell, int row, double W) override;
    std::vector<std::shared_ptr<TabCellInfo>> layoutRows() const override;
};
