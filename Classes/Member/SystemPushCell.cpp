/*
 * Draws a push message as a card that grows with its text. The constructor makes most of the views
 * once, at the places they have for a text of no height. After setDataDic, fillData writes the
 * message into them and moves everything below the text down by its height. contentHeight serves
 * both this layout and the row height, so card and row grow by the same amount.
 */
#include "Classes/Member/SystemPushCell.h"

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

// A key that is absent or holds something other than text gives an empty string, which also clears
// the label of a reused cell.
std::string text(const ns::Value& message, const char* key) {
    const ns::Value& value = message[key];
    return value.isString() ? std::string(value.string()) : std::string();
}

std::shared_ptr<ui::Label> makeLabel(ui::Rect frame, const ui::Font& font) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(font);
    return label;
}

}  // namespace

std::shared_ptr<SystemPushCell> SystemPushCell::create() {
    return std::make_shared<SystemPushCell>();
}

// The layout of the card: the title and the time above the text, the detail label and the arrow
// under the line.
SystemPushCell::SystemPushCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, "pushCell") {
    bgView_ = ui::View::create({15, 20, 290, 109.5});
    contentView()->addSubview(bgView_);
    titleLabel_ = makeLabel({30, 32, 260, 20}, ui::Font::boldSystemFont(15));
    contentView()->addSubview(titleLabel_);
    timeLabel_ = makeLabel({30, 52, 120, 14}, ui::Font::systemFont(11));
    contentView()->addSubview(timeLabel_);
    contentLabel_ = makeLabel({30, 70, kContentWidth, 0}, ui::Font::systemFont(12));
    contentView()->addSubview(contentLabel_);
    detailLabel_ = makeLabel({30, 85.5, 200, 44}, ui::Font::systemFont(13));
    detailLabel_->setText("查看详情");
    contentView()->addSubview(detailLabel_);
    image_ = ui::ImageView::create({276, 102.5, 8, 13});
    image_->setContentMode(ui::ContentMode::ScaleAspectFit);
    image_->setImage(ui::Image::imageNamed("icon_55"));
    contentView()->addSubview(image_);
}

double SystemPushCell::contentHeight(const ns::Value& message) {
    // The height limit of 1e6 is there to be out of reach, so only the width makes the text wrap.
    // Font, width and line break have to match those in fillData, or the row height would no
    // longer fit the card.
    return ui::TextMeasurer::current()
        .measure(text(message, "content"), ui::Font::systemFont(12), {kContentWidth, 1e6},
                 ui::LineBreakMode::WordWrap)
        .height;
}

void SystemPushCell::fillData() {
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    titleLabel_->setText(text(dataDic_, "title"));
    titleLabel_->setTextColor(PublicMethod::getColor("333333", 1));
    detailLabel_->setTextColor(PublicMethod::getColor("999999", 1));

    // The moment the message arrived, kept with it.
    const ns::Value& received = dataDic_["receivedAt"];
    // Without a time the label is emptied, so a reused cell does not keep the time of another
    // message.
    timeLabel_->setText(
        received.isMissing()
            ? std::string()
            : ns::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(ns::Date(received.doubleValue())));
    timeLabel_->setTextColor(PublicMethod::getColor("999999", 1));
    timeLabel_->sizeToFit();

    const double h = contentHeight(dataDic_);
    const std::string content = text(dataDic_, "content");
    const ui::Size fitting = ui::TextMeasurer::current().measure(
        content, ui::Font::systemFont(12), {kContentWidth, 1e6}, ui::LineBreakMode::WordWrap);
    contentLabel_->setText(content);
    contentLabel_->setTextColor(PublicMethod::getColor("666666", 1));
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFrame({30, 70, fitting.width, h});

    // Made at the first fill only; a reused cell is filled again and would otherwise gain another
    // line each time.
    if (!line1_) {
        line1_ = ui::View::create();
        line1_->setBackgroundColor(PublicMethod::getColor("e1e1e1", 1));
        contentView()->addSubview(line1_);
    }
    // For a text 30 points high the line lies at 70 + 30 + 15 = 115, the detail label runs from
    // 115.5 to 159.5, and the card from 20 to 20 + 139.5 = 159.5. That is also the row height, 30
    // + 129.5, so the 20 points above the card are the gap between cards.
    line1_->setFrame({30, 70 + h + 15, 260, 0.5});
    line1_->setHidden(false);

    // The vertical place is worked out from h, not from the old frame, so repeated fills do not
    // push the label and the arrow further down.
    ui::Rect detail = detailLabel_->frame();
    detailLabel_->setFrame({detail.x(), 70 + h + 15.5, detail.width(), detail.height()});
    ui::Rect picture = image_->frame();
    image_->setFrame({picture.x(), 70 + h + 15.5 + 17, picture.width(), picture.height()});

    bgView_->setFrame({15, 20, 290, h + 109.5});
    bgView_->setBackgroundColor(ui::Color::whiteColor());
    bgView_->layer().borderWidth = 0.5;
    bgView_->layer().borderColor = PublicMethod::getColor("aaaaaa", 1);
    bgView_->layer().cornerRadius = 8;
    bgView_->setClipsToBounds(true);
}
