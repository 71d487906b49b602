#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/KeyInput.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TextViewDelegate.h"

namespace ui {

// Several lines of text, editable when asked. A tap on an editable one makes it the first
// responder; typed keys go through the delegate before they change the text.
class TextView : public ScrollView, public KeyInput {
public:
    // Posted (with this as the object) after a key changes the text.
    static constexpr const char* kTextDidChangeNotification = "UITextViewTextDidChangeNotification";
    static std::shared_ptr<TextView> create(Rect frame = {});
    explicit TextView(Rect frame = {});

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
    bool isEditable() const { return editable_; }
    void setEditable(bool e);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType k) { keyboardType_ = k; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType r) { returnKeyType_ = r; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool s) { secure_ = s; }
    bool isEditing() const { return editing_; }
    void setDelegate(std::weak_ptr<TextViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void touchesBegan(Point p) override {}
    void touchesMoved(Point p) override {}
    void touchesEnded(Point p) override;
    void touchesCancelled(Point p) override {}
    void draw(Canvas& canvas) override;
    std::string displayedText() const override { return text_.empty() ? placeholder_ : text_; }

private:
    void replaceEnd(TextRange range, const std::string& replacement, size_t eraseBytes);

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    bool selectable_ = true;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    bool editing_ = false;
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace ui
