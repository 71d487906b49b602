/*
 * Lays out and fills the card rows of a table. layoutRows turns the record's items into one
 * TabCellInfo per row, and the height and fill methods then read positions from totalArray_ by row
 * index.
 */
#include "Classes/StaticItemView/TableListView3.h"

#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"

std::vector<std::shared_ptr<TabCellInfo>> TableListView3::layoutRows() const {
    // A record without an item list is parsed as an empty array.
    static const ns::Array none;
    auto rows = TabCellJson3().parserTableListInfo(*tableListInfo_, tableListInfo_->itemArray.value_or(none),
                                                   frame());
    return {rows.begin(), rows.end()};
}

double TableListView3::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // The separator's height is part of the row: rowHight 120 with a line of 1 gives a cell of
    // 121, the line lying at y = 120.
    return totalArray_[static_cast<size_t>(indexPath.row)]->rowHight + tableListInfo_->rowLineHeight;
}

std::shared_ptr<ui::TableViewCell> TableListView3::createCell(double W) {
    return makeCell(W, true, true);
}

void TableListView3::fillCell(ui::TableViewCell& cell, int row, double W) {
    const TableListInfo& info = *tableListInfo_;
    const TabCellInfo& r = *totalArray_[static_cast<size_t>(row)];
    clear(cell);
    auto& content = cell.contentView();
    showPictures(*content, r, false);
    showTexts(*content, r, {r.text1X, r.text1Y, r.text1W, r.text1H},
              {r.text2X, r.text2Y, r.text2W, r.text2H});
    content->viewWithTag(Separator)->setFrame({0, r.rowHight, W, info.rowLineHeight});
    content->viewWithTag(RowBackground)->setFrame({0, 0, W, r.rowHight});
}
