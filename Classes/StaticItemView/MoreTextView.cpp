/*
 * Builds a read-only text view over the item's background, all in the constructor. Font and text
 * are set before the height is measured, as the measurement depends on both.
 */
#include "Classes/StaticItemView/MoreTextView.h"

#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/TextView.h"

std::shared_ptr<MoreTextView> MoreTextView::create(ui::Rect frame, std::shared_ptr<MoreTextInfo> info) {
    return std::make_shared<MoreTextView>(frame, std::move(info));
}

MoreTextView::MoreTextView(ui::Rect frame, std::shared_ptr<MoreTextInfo> info)
    : ui::View(frame), info_(std::move(info)) {
    const MoreTextInfo& r = *info_;
    ComponentStyle::applyItemBackground(*this, r.bgType, r.bgColor, r.bgPic, r.bgAlpha);
    auto text = ui::TextView::create({0, 0, frame.width(), frame.height()});
    text->setEditable(false);
    text->setBackgroundColor(ui::Color::clear());
    text->setFont(r.textBold != 0 ? ui::Font::boldSystemFont(r.textSize) : ui::Font::systemFont(r.textSize));
    // An alignment value other than 0, 1 or 2 leaves the text view's own default in place.
    if (r.textAlign == 0) text->setTextAlignment(ui::TextAlignment::Left);
    if (r.textAlign == 1) text->setTextAlignment(ui::TextAlignment::Center);
    if (r.textAlign == 2) text->setTextAlignment(ui::TextAlignment::Right);
    text->setText(r.text);
    text->setTextColor(ColorHTML16::getColor(r.textColor, 1));
    // The text scrolls when it is taller than the item.
    double height = ui::TextMeasurer::current()
                        .measure(r.text, text->font(), {frame.width(), 1e9}, ui::LineBreakMode::WordWrap)
                        .height;
    // The height was measured at the item's width with 1e9 as a practically unlimited height, so
    // it is that of the whole wrapped text. The font was read back from the view, so a bold choice
    // counts in it.
    text->setContentSize({frame.width(), height});
    addSubview(text);
}
