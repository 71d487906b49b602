/*
 * Builds a table row in code and fills it from a group record. The constructor lays out the band,
 * mark, name, arrow and separator once; setGroup then sets what differs between groups. Since the
 * table hands the same cell out again for other rows, setGroup writes the mark, the name and the
 * separator on every call, so nothing of the previous group stays visible.
 */
#include "Classes/Preview/PreviewAPPCMSCell.h"

#include "Classes/ShareFunction/ColorHTML16.h"
#include "Platform/UIKit/Image.h"

std::shared_ptr<PreviewAPPCMSCell> PreviewAPPCMSCell::create(double width) {
    auto cell = std::make_shared<PreviewAPPCMSCell>(width);
    // A touched row shows no highlight.
    cell->setSelectedBackgroundView(ui::View::create());
    return cell;
}

// The separator and the band follow the width, while the name and the arrow stand at fixed places:
// at a width of 304 the separator runs from x 24 to 280.
PreviewAPPCMSCell::PreviewAPPCMSCell(double width)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kIdentifier) {
    setFrame({0, 0, width, kHeight});
    setBackgroundColor(ui::Color::clear());
    const auto& content = contentView();

    auto band = ui::View::create({0, 0, width, kHeight});
    band->setBackgroundColor(ColorHTML16::getColor("FFFFFF", 0.3));
    content->addSubview(band);

    newMark_ = ui::ImageView::create({12, 15, 10, 10});
    newMark_->setImage(ui::Image::imageNamed("sys_pre_ordernew.png"));
    content->addSubview(newMark_);

    name_ = ui::Label::create({30, 0, 200, kHeight});
    name_->setTextAlignment(ui::TextAlignment::Left);
    name_->setBackgroundColor(ui::Color::clear());
    name_->setTextColor(ui::Color::whiteColor());
    name_->setFont(ui::Font::systemFont(14));
    content->addSubview(name_);

    auto arrow = ui::ImageView::create({250, 2, 36, 36});
    arrow->setImage(ui::Image::imageNamed("sys_pre_ordernext.png"));
    content->addSubview(arrow);

    // Below the row's own height: the cell does not clip.
    line_ = ui::ImageView::create({24, kHeight, width - 48, 1});
    line_->setImage(ui::Image::imageNamed("sys_pre_applineh.png"));
    content->addSubview(line_);
}

void PreviewAPPCMSCell::setGroup(const ns::Value& group, bool last) {
    // A count of 0 hides the mark; 1 or more shows it.
    newMark_->setHidden(group["notHandleCount"].intValue() < 1);
    name_->setText(group["name"].description());
    line_->setHidden(last);
}
