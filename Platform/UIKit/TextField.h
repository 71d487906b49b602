#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/KeyInput.h"
#include "Platform/UIKit/TextFieldDelegate.h"

namespace ui {

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// One line of editable text. A tap makes it the first responder; typed keys go through the
// delegate before they change the text.
class TextField : public Control, public KeyInput {
public:
    // Posted (with this as the object) after a key changes the text.
    static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
    static std::shared_ptr<TextField> create(Rect frame = {});
    explicit TextField(Rect frame = {});

    const std::string& text() const { return text_; }
    // Setting the text directly tells no delegate.
    void setText(std::string t) { text_ = std::move(t); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& c) { textColor_ = c; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment a) { alignment_ = a; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle s) { borderStyle_ = s; }
    bool isEditing() const { return editing_; }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void touchesEnded(Point p) override;
    void draw(Canvas& canvas) override;
    std::string displayedText() const override { return text_.empty() ? placeholder_ : text_; }

private:
    void replaceEnd(TextRange range, const std::string& replacement, size_t eraseBytes);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool editing_ = false;
    std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace ui
