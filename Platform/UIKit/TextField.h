#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/CaretLayout.h"
#include "Platform/UIKit/Control.h"
#include "Platform/UIKit/EditableText.h"
#include "Platform/UIKit/KeyInput.h"
#include "Platform/UIKit/TextFieldDelegate.h"

namespace ui {

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
// When a field shows its clear button (which it shows only over some text).
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// One line of editable text. A tap makes it the first responder and puts the caret where it fell;
// typed keys replace the selection (or insert at the caret) after the delegate agrees.
class TextField : public Control, public KeyInput {
public:
    // Posted (with this as the object) after a key changes the text.
    static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";
    static std::shared_ptr<TextField> create(Rect frame = {});
    explicit TextField(Rect frame = {});

    const std::string& text() const { return text_.text(); }
    // Setting the text directly tells no delegate; the caret goes to its end.
    void setText(std::string t) { text_.setText(std::move(t)); }
    // In UTF-16 units; an empty range is the caret.
    TextRange selectedRange() const { return text_.selectedRange(); }
    void setSelectedRange(TextRange range) { text_.setSelectedRange(range); }
    // Where the caret is drawn while editing, in the field's coordinates.
    Rect caretRect() const;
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
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode m) { clearButtonMode_ = m; }
    bool showsClearButton() const;
    // Where the clear button is drawn (a tap there empties the field after the delegate agrees).
    Rect clearButtonRect() const;
    bool isEditing() const { return editing_; }
    void setDelegate(std::weak_ptr<TextFieldDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }

    bool hasText() const override { return !text().empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void touchesEnded(Point p) override;
    void draw(Canvas& canvas) override;
    std::string displayedText() const override { return text().empty() ? placeholder_ : text(); }

private:
    // The line as it is shown (dots for secure entry) and where its caret positions stand.
    struct ShownLine {
        std::string text;
        Rect box;     // the line's box in the field
        double left;  // where the text starts, scrolled to show the caret
        CaretLayout layout;
    };
    ShownLine shownLine() const;
    size_t shownOffset(size_t units) const;
    size_t unitsOfShown(size_t bytes) const;
    void replace(TextRange range, const std::string& replacement);
    void clear();

    EditableText text_;
    std::string placeholder_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Left;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    bool editing_ = false;
    std::weak_ptr<TextFieldDelegate> delegate_;
    std::shared_ptr<View> inputAccessoryView_;
};

}  // namespace ui
