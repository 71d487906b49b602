/*
 * Lays out one feed row from the configured sizes, fonts and colours, then fills it per item. All
 * geometry and styling is fixed in the constructor; show changes only the two texts, so one cell
 * can serve many items.
 */
#include "Classes/Forms/DynamicRSSCell.h"

#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/StaticItemView/ComponentStyle.h"

namespace {

// Only the value 1 gives bold; any other gives the regular font.
ui::Font fontOf(int bold, double size) {
    return bold == 1 ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size);
}

std::shared_ptr<ui::Label> rowLabel(ui::Rect frame, const ui::Font& font, const std::string& color) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setNumberOfLines(2);
    label->setFont(font);
    label->setTextColor(ColorHTML16::getColor(color, 1));
    return label;
}

}  // namespace

DynamicRSSCell::DynamicRSSCell(const DynamicRSSInfo& info, double tableWidth)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    const double width = tableWidth;

    // Added first so that it lies behind both labels, whose clear backgrounds let it show through.
    rowBackground_ = ui::ImageView::create({0, 0, width, info.rowHeight});
    ComponentStyle::apply(*rowBackground_, info.rowBgType, info.rowBgColor, info.rowBgPic, info.rowBgAlpha);
    contentView()->addSubview(rowBackground_);

    titleLabel_ = rowLabel({10, 10, tableWidth - 20, info.rowHeight / 2},
                           fontOf(info.text1Bold, info.text1Size), info.text1Color);
    contentView()->addSubview(titleLabel_);
    // Placed from the title's frame, so the title must exist first. A row height of 80 puts the
    // title at 10 to 50 and the date at 55 to 75.
    dateLabel_ = rowLabel({10, titleLabel_->frame().maxY() + 5, tableWidth - 20, 20},
                          fontOf(info.text2Bold, info.text2Size), info.text2Color);
    contentView()->addSubview(dateLabel_);

    // Starts where the row background ends, so the cell needs rowHeight plus rowLineHeight to hold
    // it.
    rowLine_ = ui::ImageView::create({0, info.rowHeight, width, info.rowLineHeight});
    ComponentStyle::apply(*rowLine_, info.rowLineBgType, info.rowLineColor, info.rowLineBgPic,
                          info.rowLineBgAlpha);
    contentView()->addSubview(rowLine_);
}

void DynamicRSSCell::show(const DynamicRSSCellInfo& item) {
    titleLabel_->setText({});
    dateLabel_->setText({});
    titleLabel_->setText(item.title);
    dateLabel_->setText(item.pubdate);
}
