/*
 * Lays out table rows with the left picture, the texts and the right picture side by side. The
 * order of steps matters: the pictures bound the text width, that width gives the text heights,
 * and the heights give the row height and the vertical text positions.
 */
#include "Classes/Config/TabCellJson.h"

#include "Classes/Config/TabCellLayout.h"
#include "Platform/Foundation/Value.h"

std::vector<std::shared_ptr<TabCellInfo>> TabCellJson::parserTableListInfo(const TableListInfo& info,
                                                                           const ns::Array& rows,
                                                                           const ui::Rect& frame) const {
    const float W = static_cast<float>(frame.width());
    const float R = info.rowHeight;
    const float LW = static_cast<float>(ns::textDoubleValue(info.leftPicWidth));
    const float LH = static_cast<float>(ns::textDoubleValue(info.leftPicHeight));
    std::vector<std::shared_ptr<TabCellInfo>> cells;
    for (const ns::Value& row : rows) {
        auto cell = std::make_shared<TabCellInfo>();
        // The left picture's place is kept whether or not it loads.
        cell->leftImage = TabCellLayout::loadPicture(row, "data_leftPic");
        cell->leftX = 10;
        cell->leftY = (R - LH) / 2;
        cell->leftW = LW;
        cell->leftH = LH;
        // Leaves 10 points after the left picture: with LW 60 it spans 10 to 70 and the texts
        // start at 80.
        const float T = cell->leftW + 20;

        TabCellLayout::placeRightPicture(*cell, TabCellLayout::loadPicture(row, "data_rightPic"), W, R);
        // The texts stop 10 points before the right picture or, without one, before the row's
        // edge: W 320 and T 80 give a width of 230.
        const float E = cell->rightImage ? cell->rightX - 10 : W - 10;
        const float TW = E - T;

        cell->text1 = row["data_text1"];
        cell->text2 = row["data_text2"];
        const float h1 = TabCellLayout::measureText(cell->text1, info.text1Size, info.text1Bold == 1, TW);
        const float h2 = TabCellLayout::measureText(cell->text2, info.text2Size, info.text2Bold == 1, TW);

        // With R 60, heights 20 and 16 need 46 and keep the row at 60; heights 30 and 25 need 65,
        // so the row grows to 75.
        cell->rowHight = (h1 + h2 + 10 > R) ? h1 + h2 + 20 : R;
        // When text2 counts, both texts are centred as one block with a 10 point gap: a row of 60
        // with heights 20 and 16 puts text1 at 7. Otherwise text1 is centred alone, at 20.
        if (info.text2Size > 1 && TabCellLayout::textLength(cell->text2) >= 2) {
            cell->text1Y = (cell->rowHight - h1 - h2 - 10) / 2;
        } else {
            cell->text1Y = (cell->rowHight - h1) / 2;
        }
        cell->text1X = T;
        cell->text1W = TW;
        cell->text1H = h1;
        cell->text2X = T;
        cell->text2Y = cell->text1Y + h1 + 10;
        cell->text2W = TW;
        cell->text2H = h2;

        TabCellLayout::fillLink(*cell, row);
        cells.push_back(std::move(cell));
    }
    return cells;
}
