/*
 * Fills the table list's cells as bubble rows, using the base class's layout, tags and reuse, but
 * taking each row's height from its laid-out texts instead of the record.
 */
#include "Classes/StaticItemView/TableListView2.h"

#include "Classes/StaticItemView/ComponentStyle.h"

double TableListView2::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // A row laid out at 60 with a line of 1 takes 61.
    return totalArray_[static_cast<size_t>(indexPath.row)]->rowHight + tableListInfo_->rowLineHeight;
}

std::shared_ptr<ui::TableViewCell> TableListView2::createCell(double W) {
    // The background gets no record style because fillCell uses that view as the bubble.
    auto cell = makeCell(W, true, false);
    cell->contentView()->viewWithTag(RowBackground)->setBackgroundColor(ui::Color::clear());
    return cell;
}

void TableListView2::fillCell(ui::TableViewCell& cell, int row, double W) {
    const TableListInfo& info = *tableListInfo_;
    const TabCellInfo& r = *totalArray_[static_cast<size_t>(row)];
    clear(cell);
    auto& content = cell.contentView();
    auto left = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(LeftPicture));
    // The fixed y of 5 replaces the centred leftY, so the picture stays at the top however tall
    // the row grows.
    left->setFrame({r.leftX, 5, r.leftW, r.leftH});
    left->setImage(r.leftImage);
    // The bubble is drawn whatever rowBgType says; a picture that does not load keeps the old one.
    auto bubble = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(RowBackground));
    // The insets mark the borders that keep their size while the middle stretches.
    if (auto picture = ComponentStyle::resourcePicture(info.rowBgPic))
        bubble->setImage(picture->resizableImage({32, 25, 7, 40}));
    // Starts where the left picture ends and leaves 5 points at the right, top and bottom: leftX
    // 10, leftW 40, W 320 and rowHight 60 give x 50, width 265 and height 50.
    bubble->setFrame({r.leftX + r.leftW, 5, W - r.leftX - r.leftW - 5, r.rowHight - 10});
    auto right = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(RightPicture));
    right->setFrame({r.rightX, r.rightY, r.rightW, r.rightH});
    right->setImage(r.rightImage);
    right->setHidden(true);
    showTexts(*content, r, {r.text1X + 5, r.text1Y, r.text1W, r.text1H},
              {r.text2X + 5, r.text2Y, r.text2W, r.text2H});
    // Follows this row's own height, so it must be moved each time a cell is reused.
    content->viewWithTag(Separator)->setFrame({0, r.rowHight, W, info.rowLineHeight});
}
