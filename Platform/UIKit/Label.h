#pragma once

#include <string>

#include "Platform/UIKit/AttributedText.h"
#include "Platform/UIKit/ParagraphStyle.h"
#include "Platform/UIKit/View.h"

namespace ui {

// One or more lines of text, centred vertically in its bounds.
class Label : public View {
public:
    static std::shared_ptr<Label> create(Rect frame = {});
    explicit Label(Rect frame = {});

    const std::string& text() const { return text_; }
    // A plain text drops the paragraph style of an attributed one.
    void setText(std::string t) {
        text_ = std::move(t);
        paragraphStyle_ = {};
    }
    // The label draws its whole text in one look: the text takes the font, colour and paragraph
    // style of its first character.
    void setAttributedText(const AttributedText& text);
    const ParagraphStyle& paragraphStyle() const { return paragraphStyle_; }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int n) { numberOfLines_ = n; }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode m) { lineBreakMode_ = m; }
    const Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& c) { shadowColor_ = c; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    const Color& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const Color& c) { highlightedTextColor_ = c; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { highlighted_ = h; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSize_ = a; }

    // Where the text is drawn within bounds.
    Rect textRect() const;
    Size sizeThatFits(Size size) const override;
    void draw(Canvas& canvas) override;
    std::string displayedText() const override { return text_; }

private:
    Size textSize(double width) const;

    std::string text_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    Color highlightedTextColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    ParagraphStyle paragraphStyle_;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    Color shadowColor_;
    Size shadowOffset_{0, -1};
    bool highlighted_ = false;
    bool adjustsFontSize_ = false;
};

}  // namespace ui
