#include "Platform/UIKit/Label.h"

#include <limits>

namespace ui {

std::shared_ptr<Label> Label::create(Rect frame) {
    return std::make_shared<Label>(frame);
}

Label::Label(Rect frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setAttributedText(const AttributedText& text) {
    text_ = text.string();
    if (text.characters().empty()) return;
    const AttributedText::Character& first = text.characters().front();
    font_ = first.font;
    textColor_ = first.color;
    paragraphStyle_ = first.paragraph;
}

Size Label::textSize(double width) const {
    double maxHeight = numberOfLines_ > 0
                           ? (font_.lineHeight() + paragraphStyle_.lineSpacing) * numberOfLines_ -
                                 paragraphStyle_.lineSpacing
                           : 0;
    double maxWidth = numberOfLines_ == 1 || width <= 0 ? std::numeric_limits<double>::max() : width;
    return TextMeasurer::current().measure(text_, font_, {maxWidth, maxHeight}, lineBreakMode_,
                                           paragraphStyle_);
}

Size Label::sizeThatFits(Size size) const {
    return textSize(size.width);
}

Rect Label::textRect() const {
    Rect b = bounds();
    Size s = textSize(b.width());
    double h = std::min(s.height, b.height());
    return {b.x(), b.y() + (b.height() - h) / 2, b.width(), h};
}

void Label::draw(Canvas& canvas) {
    if (text_.empty()) return;
    Rect r = textRect();
    if (!shadowColor_.isClear()) {
        canvas.drawText(text_, r.offsetBy(shadowOffset_.width, shadowOffset_.height), font_, shadowColor_,
                        alignment_, lineBreakMode_, numberOfLines_, paragraphStyle_);
    }
    const Color& color =
        highlighted_ && !highlightedTextColor_.isClear() ? highlightedTextColor_ : textColor_;
    canvas.drawText(text_, r, font_, color, alignment_, lineBreakMode_, numberOfLines_, paragraphStyle_);
}

}  // namespace ui
