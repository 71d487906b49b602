#include "Classes/StaticItemView/TableListView3.h"

#include "Classes/Config/TabCellJson.h"
#include "Classes/Config/TabCellJson3.h"

std::vector<std::shared_ptr<TabCellInfo>> TableListView3::layoutRows() const {
    static const ns::Array none;
    auto rows = TabCellJson3().parserTableListInfo(*tableListInfo_, tableListInfo_->itemArray.value_or(none),
                                                   frame());
    return {rows.begin(), rows.end()};
}

double TableListView3::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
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
    auto left = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(LeftPicture));
    left->setFrame({r.leftX, r.leftY, r.leftW, r.leftH});
    left->setImage(r.leftImage);
    auto right = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(RightPicture));
    right->setFrame({r.rightX, r.rightY, r.rightW, r.rightH});
    right->setImage(r.rightImage);
    right->setHidden(true);
    auto text1 = std::static_pointer_cast<ui::Label>(content->viewWithTag(Text1));
    text1->setFrame({r.text1X, r.text1Y, r.text1W, r.text1H});
    text1->setText(rowText(r.text1));
    auto text2 = std::static_pointer_cast<ui::Label>(content->viewWithTag(Text2));
    text2->setFrame({r.text2X, r.text2Y, r.text2W, r.text2H});
    text2->setText(rowText(r.text2));
    content->viewWithTag(Separator)->setFrame({0, r.rowHight, W, info.rowLineHeight});
    content->viewWithTag(RowBackground)->setFrame({0, 0, W, r.rowHight});
}
