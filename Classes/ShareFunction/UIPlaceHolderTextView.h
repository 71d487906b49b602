#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextView.h"

// A text view that shows a grey placeholder while it is empty.
class UIPlaceHolderTextView : public ui::TextView {
public:
    static constexpr int kPlaceholderTag = 999;

    // initWithFrame:
    static std::shared_ptr<UIPlaceHolderTextView> create(ui::Rect frame = {});
    explicit UIPlaceHolderTextView(ui::Rect frame = {});
    ~UIPlaceHolderTextView() override;

    // Stored as the text followed by 32 blanks, so never empty once set.
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& text);
    const ui::Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const ui::Color& color) { placeholderColor_ = color; }
    const std::shared_ptr<ui::Label>& placeHolderLabel() const { return placeHolderLabel_; }
    void setPlaceHolderLabel(std::shared_ptr<ui::Label> label) { placeHolderLabel_ = std::move(label); }

    void setText(std::string text);
    // Shows the placeholder while the text is empty; any text view's change makes it look again.
    void textChanged();

    // The drawing step: makes the placeholder label the first time and puts the placeholder in it.
    void drawRect(ui::Rect rect);
    void draw(ui::Canvas& canvas) override;

private:
    std::string placeholder_;
    ui::Color placeholderColor_ = ui::Color::lightGrayColor();
    std::shared_ptr<ui::Label> placeHolderLabel_;
};
