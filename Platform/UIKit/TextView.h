#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/CaretLayout.h"
#include "Platform/UIKit/EditableText.h"
#include "Platform/UIKit/KeyInput.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/TextViewDelegate.h"

namespace ui {

// Several lines of text, editable when asked, that scroll within the view: their height is the
// content height. A tap on an editable one makes it the first responder and puts the caret where
// it fell; typed keys replace the selection (or insert at the caret) after the delegate agrees,
// and the view then scrolls to keep the caret in sight.
class TextView : public ScrollView, public KeyInput {
public:
    // Posted (with this as the object) after a key changes the text.
    static constexpr const char* kTextDidChangeNotification = "UITextViewTextDidChangeNotification";
    static std::shared_ptr<TextView> create(Rect frame = {});
    explicit TextView(Rect frame = {});

    // Room between the view's edges and its text.
    static constexpr double kTextInset = 8;

    const std::string& text() const { return text_.text(); }
    // Setting the text directly tells no delegate; the caret goes to its end.
    void setText(std::string t);
    // In UTF-16 units; an empty range is the caret.
    TextRange selectedRange() const { return text_.selectedRange(); }
    void setSelectedRange(TextRange range) { text_.setSelectedRange(range); }
    // Where the caret stands, in the content's coordinates.
    Rect caretRect() const;
    // Scrolls as little as needed to show the caret.
    void scrollCaretToVisible();
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string p) { placeholder_ = std::move(p); }
    const Font& font() const { return font_; }
    void setFont(const Font& f);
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

    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    bool hasText() const override { return !text().empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void touchesBegan(Point p) override {}
    void touchesMoved(Point p) override {}
    void touchesEnded(Point p) override;
    void touchesCancelled(Point p) override {}
    void draw(Canvas& canvas) override;
    void layoutSubviews() override;
    std::string displayedText() const override { return text().empty() ? placeholder_ : text(); }

private:
    CaretLayout caretLayout() const;
    void updateContentSize();
    void replace(TextRange range, const std::string& replacement);

    EditableText text_;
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
    std::shared_ptr<View> inputAccessoryView_;
};

}  // namespace ui
