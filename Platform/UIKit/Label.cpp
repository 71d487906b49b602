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
    // A label of a set number of lines shows all of them, reaching below a frame lower than they are
    // (as the phone draws a two-line title in a frame of not quite two lines); a label of any number
    // of lines stops at the bottom of its frame.
    double h = numberOfLines_ > 0 ? s.height : std::min(s.height, b.height());
    return {b.x(), b.y() + std::max(0.0, (b.height() - h) / 2), b.width(), h};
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
