/*
 * Turns the row records of a table list into cell frames, texts and link fields, in the order of
 * the records. Within a row the pictures come first, because in the side-by-side layout they
 * decide how wide the text column is; the texts are then measured at that width, and their heights
 * decide the row height and the vertical positions. The stacked layout shares the helpers but
 * measures its texts across nearly the full width.
 */
#include "Classes/StaticItemView/TabCellJson.h"

#include <limits>

#include "Classes/Config/ConfigValue.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

// A row without the key gives an empty text, so the lookup through ConfigValue is made only for
// keys that exist.
std::string rowText(const ns::Value& row, const char* key) {
    const ns::Value& v = row[key];
    if (v.isMissing()) return {};
    return ConfigValue::text(row, key);
}

// The height is unbounded, so the result is the full wrapped height at this width. An empty text
// counts as 0 without being measured, and only a bold value of exactly 1 selects the bold font.
float measure(const std::string& text, float size, int bold, float width) {
    if (text.empty()) return 0;
    ui::Font font = bold == 1 ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size);
    return static_cast<float>(
        ui::TextMeasurer::current()
            .measure(text, font, {width, std::numeric_limits<double>::max()}, ui::LineBreakMode::WordWrap)
            .height);
}

// The right picture: no taller than R, centred on R; E is where the text column ends.
void placeRight(TabCellInfo& cell, const ns::Value& row, float R, float W, float& E) {
    auto picture = ComponentStyle::resourcePicture(rowText(row, "data_rightPic"));
    // Without a picture the right frame stays all zero and the texts may run to 10 points from the
    // edge: W 320 gives E 310.
    if (!picture) {
        E = W - 10;
        return;
    }
    float pw = static_cast<float>(picture->size().width);
    float ph = static_cast<float>(picture->size().height);
    // Only the height is limited, and the width follows in proportion. With R 50 and W 320, a 50 x
    // 100 picture becomes 25 x 50 at x 285, and E is 275.
    if (ph > R) {
        cell.rightH = R;
        cell.rightW = pw * R / ph;
        cell.rightY = 0;
    } else {
        cell.rightH = ph;
        cell.rightW = pw;
        cell.rightY = (R - ph) / 2;
    }
    cell.rightX = (W - 10) - cell.rightW;
    cell.rightImage = picture;
    E = cell.rightX - 10;
}

void setLink(TabCellInfo& cell, const ns::Value& row) {
    cell.nFlag = ns::textIntValue(ConfigValue::text(row, "nFlag"));
    // Blanks and tabs at both ends only.
    std::string id = ConfigValue::text(row, "nPageId");
    // An id made only of blanks and tabs finds no first character and becomes empty; blanks inside
    // an id are kept.
    size_t b = id.find_first_not_of(" \t");
    size_t e = id.find_last_not_of(" \t");
    cell.nPageid = b == std::string::npos ? std::string() : id.substr(b, e - b + 1);
    cell.nPageType = ConfigValue::text(row, "nPageType");
}

}  // namespace

std::vector<std::shared_ptr<TabCellInfo>> TabCellJson::parserTableListInfo(const TableListInfo& info,
                                                                           const ns::Array& rows,
                                                                           const ui::Rect& frame) const {
    std::vector<std::shared_ptr<TabCellInfo>> out;
    float W = static_cast<float>(frame.width());
    float R = info.rowHeight;
    float LW = static_cast<float>(ns::textDoubleValue(info.leftPicWidth));
    float LH = static_cast<float>(ns::textDoubleValue(info.leftPicHeight));
    for (const ns::Value& row : rows) {
        auto cell = std::make_shared<TabCellInfo>();
        cell->leftImage = ComponentStyle::resourcePicture(rowText(row, "data_leftPic"));
        cell->leftX = 10;
        // Centred on the configured height R, not on the final rowHight, which may turn out larger
        // further down.
        cell->leftY = (R - LH) / 2;
        cell->leftW = LW;
        cell->leftH = LH;
        // 10 points of margin, the configured picture width and 10 points of gap: a width of 40
        // starts the texts at 60. The column is reserved even when the row has no left picture.
        float T = cell->leftW + 20;
        float E = 0;
        placeRight(*cell, row, R, W, E);
        float TW = E - T;
        cell->text1 = rowText(row, "data_text1");
        cell->text2 = rowText(row, "data_text2");
        float h1 = measure(cell->text1, info.text1Size, info.text1Bold, TW);
        float h2 = measure(cell->text2, info.text2Size, info.text2Bold, TW);
        // The test allows 10 points besides the texts, but a row that grows gets 20. With R 44,
        // two heights of 20 give 50 > 44 and so a row of 60; a single text of 17 gives 27 and
        // keeps 44.
        cell->rowHight = h1 + h2 + 10 > R ? h1 + h2 + 20 : R;
        // With a second text of at least two UTF-16 units, both texts and their gap of 10 are
        // centred as one block: 60 - 20 - 20 - 10 leaves 5 above, and the second text starts at
        // 35. Otherwise the first text is centred alone.
        if (info.text2Size > 1 && ns::utf16Length(cell->text2) >= 2)
            cell->text1Y = (cell->rowHight - h1 - h2 - 10) / 2;
        else
            cell->text1Y = (cell->rowHight - h1) / 2;
        cell->text1X = T;
        cell->text1W = TW;
        cell->text1H = h1;
        cell->text2X = T;
        cell->text2Y = cell->text1Y + h1 + 10;
        cell->text2W = TW;
        cell->text2H = h2;
        setLink(*cell, row);
        out.push_back(cell);
    }
    return out;
}

std::vector<std::shared_ptr<TabCellInfo3>> TabCellJson3::parserTableListInfo(const TableListInfo& info,
                                                                             const ns::Array& rows,
                                                                             const ui::Rect& frame) const {
    std::vector<std::shared_ptr<TabCellInfo3>> out;
    float W = static_cast<float>(frame.width());
    float R = info.rowHeight;
    for (const ns::Value& row : rows) {
        auto cell = std::make_shared<TabCellInfo3>();
        if (auto picture = ComponentStyle::resourcePicture(rowText(row, "data_leftPic"))) {
            float pw = static_cast<float>(picture->size().width);
            float ph = static_cast<float>(picture->size().height);
            // Only a picture wider than the view is scaled: 640 x 200 in a width of 320 becomes
            // 320 x 100. Without a picture leftH stays 0 and the texts start at 10.
            if (pw > W) {
                cell->leftW = W;
                cell->leftH = ph * W / pw;
            } else {
                cell->leftW = pw;
                cell->leftH = ph;
            }
            cell->leftX = (W - cell->leftW) / 2;
            cell->leftY = 0;
            cell->leftImage = picture;
        }
        float E = 0;
        // The texts lie below the left picture here, so their width does not depend on E.
        placeRight(*cell, row, R, W, E);
        cell->text1 = rowText(row, "data_text1");
        cell->text2 = rowText(row, "data_text2");
        float h1 = measure(cell->text1, info.text1Size, info.text1Bold, W - 10);
        float h2 = measure(cell->text2, info.text2Size, info.text2Bold, W - 10);
        // The 30 is 10 points above, between and below the texts. With leftH 100 and two heights
        // of 20 the row is 170 and the texts start at 110 and 140. placeRight centred the right
        // picture on R, so a row that grew must centre it again.
        if (h1 + h2 + cell->leftH + 30 > R) {
            cell->rowHight = h1 + h2 + cell->leftH + 30;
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
        setLink(*cell, row);
        out.push_back(cell);
    }
    return out;
}
