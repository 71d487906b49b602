#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace ui {

enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
};

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done };

// A range of text in UTF-16 units, as the platform counts.
struct TextRange {
    size_t location = 0;
    size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

class View;

// What the keyboard types into: the first responder when it edits text. Keys act at its caret.
class KeyInput {
public:
    virtual ~KeyInput() = default;
    // A view shown over the keyboard while this input has it; none by default.
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    virtual bool hasText() const = 0;
    // One key's text ("\n" for the return key).
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

}  // namespace ui
