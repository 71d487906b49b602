#pragma once

#include "Classes/StaticItemView/TableListView.h"

// Card rows (module type code 4003): a picture across the top and wrapped texts below it.
class TableListView3 : public TableListView {
public:
    static std::shared_ptr<TableListView3> create(ui::Rect frame, std::shared_ptr<TableListInfo> info) {
        return make<TableListView3>(frame, std::move(info));
    }
    using TableListView::TableListView;

    double heightForRow(int row) override;
    std::shared_ptr<ComponentTableCell> createCell(double width) override;
    void fillCell(ComponentTableCell& cell, int row) override;

protected:
    std::vector<std::shared_ptr<TabCellInfo>> layoutRows() const override;
};
