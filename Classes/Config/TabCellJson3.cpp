/*
 * Lays out table rows with the left picture centred across the top and both texts stacked below it
 * at nearly full width. The picture's height is settled first, because it pushes the texts down
 * and counts towards the row height. The right picture is placed for the configured height and
 * moved if the row grows.
 */
#include "Classes/Config/TabCellJson3.h"

#include "Classes/Config/TabCellLayout.h"

std::vector<std::shared_ptr<TabCellInfo3>> TabCellJson3::parserTableListInfo(const TableListInfo& info,
                                                                             const ns::Array& rows,
                                                                             const ui::Rect& frame) const {
    const float W = static_cast<float>(frame.width());
    const float R = info.rowHeight;
    std::vector<std::shared_ptr<TabCellInfo3>> cells;
    for (const ns::Value& row : rows) {
        auto cell = std::make_shared<TabCellInfo3>();
        // Without a left picture leftH stays 0, so the texts move up and text1 starts at 10.
        if (auto left = TabCellLayout::loadPicture(row, "data_leftPic")) {
            ui::Size size = left->size();
            float pw = static_cast<float>(size.width), ph = static_cast<float>(size.height);
            // A picture wider than the row shrinks in proportion: 640 by 400 in a row of 320
            // becomes 320 by 200. A narrower one keeps its size and is not enlarged.
            if (pw > W) {
                cell->leftW = W;
                cell->leftH = ph * W / pw;
            } else {
                cell->leftW = pw;
                cell->leftH = ph;
            }
            cell->leftX = (W - cell->leftW) / 2;
            cell->leftY = 0;
            cell->leftImage = std::move(left);
        }

        TabCellLayout::placeRightPicture(*cell, TabCellLayout::loadPicture(row, "data_rightPic"), W, R);

        cell->text1 = row["data_text1"];
        cell->text2 = row["data_text2"];
        const float h1 = TabCellLayout::measureText(cell->text1, info.text1Size, info.text1Bold == 1, W - 10);
        const float h2 = TabCellLayout::measureText(cell->text2, info.text2Size, info.text2Bold == 1, W - 10);

        // The 30 is three gaps of 10: above text1, between the texts and below text2. A picture
        // height of 200 with texts of 20 and 16 needs 266.
        if (h1 + h2 + cell->leftH + 30 > R) {
            cell->rowHight = h1 + h2 + cell->leftH + 30;
            // The earlier placement was given R, so the picture has to be centred again in the
            // taller row.
            cell->rightY = (cell->rowHight - cell->rightH) / 2;
        } else {
            cell->rowHight = R;
        }
        cell->text1X = 5;
        cell->text1Y = cell->leftH + 10;
        cell->text1W = W - 10;
        cell->text1H = h1;
        cell->text2X = 5;
        cell->text2Y = cell->text1Y + h1 + 10;
        cell->text2W = W - 10;
        cell->text2H = h2;

        TabCellLayout::fillLink(*cell, row);
        cells.push_back(std::move(cell));
    }
    return cells;
}
