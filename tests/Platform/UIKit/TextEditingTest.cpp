#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::Rect;
using ui::TextRange;

class RangeLog : public ui::TextFieldDelegate, public ui::TextViewDelegate {
public:
    std::vector<TextRange> ranges;
    bool shouldChangeCharactersInRange(ui::TextField&, TextRange range, const std::string&) override {
        ranges.push_back(range);
        return true;
    }
    bool shouldChangeTextInRange(ui::TextView&, TextRange range, const std::string&) override {
        ranges.push_back(range);
        return true;
    }
};

class TextEditingTest : public uikit_test::WindowTest {
protected:
    std::shared_ptr<ui::TextField> addField(Rect frame, const std::string& text) {
        auto field = ui::TextField::create(frame);
        field->setFont(ui::Font::systemFont(10));  // fixed advances: 5 points an ASCII character
        field->setText(text);
        root->view()->addSubview(field);
        return field;
    }
    ui::EventInjector input;
};

// Keys act at the caret or on the selection, in fields and text views alike, and the delegate is
// asked about the range they change.
TEST_F(TextEditingTest, KeysReplaceTheSelectionOrActAtTheCaret) {
    struct Case {
        std::string text;
        TextRange selection;
        std::string key;  // "\b" is the backspace key
        std::string after;
        TextRange selectionAfter;
        std::vector<TextRange> asked;
    };
    const std::vector<Case> cases = {
        {"abcd", {2, 0}, "中", "ab中cd", {3, 0}, {{2, 0}}},
        {"abcd", {1, 2}, "Z", "aZd", {2, 0}, {{1, 2}}},
        {"abcd", {2, 0}, "\b", "acd", {1, 0}, {{1, 1}}},
        {"abcd", {1, 2}, "\b", "ad", {1, 0}, {{1, 2}}},
        {"abcd", {0, 0}, "\b", "abcd", {0, 0}, {}},
        // A character outside the basic plane is two units and goes as one.
        {"a\U0001F600b", {3, 0}, "\b", "ab", {1, 0}, {{1, 2}}},
        // A caret placed inside such a character stands before it.
        {"a\U0001F600b", {2, 0}, "x", "ax\U0001F600b", {2, 0}, {{1, 0}}},
        {"abcd", {9, 9}, "x", "abcdx", {5, 0}, {{4, 0}}},
    };
    auto field = addField({10, 10, 200, 30}, "");
    auto textView = ui::TextView::create({0, 100, 320, 100});
    root->view()->addSubview(textView);
    auto log = std::make_shared<RangeLog>();
    field->setDelegate(log);
    textView->setDelegate(log);
    for (const Case& c : cases) {
        for (bool inView : {false, true}) {
            SCOPED_TRACE(c.text + " key " + c.key + (inView ? " in a text view" : " in a field"));
            log->ranges.clear();
            if (inView) {
                textView->setText(c.text);
                textView->setSelectedRange(c.selection);
                ASSERT_TRUE(textView->becomeFirstResponder());
            } else {
                field->setText(c.text);
                field->setSelectedRange(c.selection);
                ASSERT_TRUE(field->becomeFirstResponder());
            }
            if (c.key == "\b") {
                input.deleteBackward();
            } else {
                input.typeText(c.key);
            }
            EXPECT_EQ(inView ? textView->text() : field->text(), c.after);
            EXPECT_EQ(inView ? textView->selectedRange() : field->selectedRange(), c.selectionAfter);
            EXPECT_EQ(log->ranges, c.asked);
        }
    }
}

// A tap puts the caret at the character boundary nearest to the finger, wherever the line starts.
TEST_F(TextEditingTest, TapInAFieldMovesTheCaretToTheNearestBoundary) {
    struct Case {
        ui::TextAlignment alignment;
        bool secure;
        double x;  // in the field
        size_t caret;
    };
    // "abcdef" is 30 points wide; the field 100.
    const std::vector<Case> cases = {
        {ui::TextAlignment::Left, false, 12, 2},  {ui::TextAlignment::Left, false, 13, 3},
        {ui::TextAlignment::Left, false, 90, 6},  {ui::TextAlignment::Center, false, 38, 1},
        {ui::TextAlignment::Right, false, 72, 0}, {ui::TextAlignment::Right, false, 98, 6},
        {ui::TextAlignment::Left, true, 21, 2},  // six dots of 10 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto field = addField({10, 10, 100, 30}, "abcdef");
        field->setTextAlignment(c.alignment);
        field->setSecureTextEntry(c.secure);
        ASSERT_TRUE(input.tap({10 + c.x, 25}));
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_EQ(field->selectedRange(), (TextRange{c.caret, 0}));
        field->removeFromSuperview();
    }

    // Typing after the tap goes in there; the caret is drawn at its place.
    auto field = addField({10, 10, 100, 30}, "abcdef");
    ASSERT_TRUE(input.tap({10 + 11, 25}));
    ASSERT_TRUE(input.typeText("XY"));
    EXPECT_EQ(field->text(), "abXYcdef");
    EXPECT_EQ(field->caretRect(), Rect(20, 9, ui::CaretLayout::kCaretWidth, 12));
}

// A line longer than the field scrolls to keep the caret inside the field.
TEST_F(TextEditingTest, LongLineScrollsToTheCaret) {
    auto field = addField({0, 0, 50, 30}, std::string(20, 'x'));  // 100 points in 50
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_DOUBLE_EQ(field->caretRect().x() + field->caretRect().width(), 50);
    field->setSelectedRange({0, 0});
    EXPECT_DOUBLE_EQ(field->caretRect().x(), 0);
}

// In a text view a tap finds the wrapped line under the finger, and keys that take the caret below
// the visible part scroll it back into sight.
TEST_F(TextEditingTest, TextViewTapsFindTheWrappedLineAndTypingKeepsTheCaretInSight) {
    // 100 points inside the insets: twenty characters of 5 points a line, lines 12 points high.
    auto textView = ui::TextView::create({0, 100, 116, 50});
    textView->setFont(ui::Font::systemFont(10));
    textView->setText("aaaa bbbb cccc dddd eeee ffff");
    root->view()->addSubview(textView);
    ASSERT_TRUE(input.tap({8 + 12, 100 + 8 + 12 + 3}));
    EXPECT_EQ(textView->selectedRange(), (TextRange{22, 0})) << "two letters into the second line";
    EXPECT_EQ(textView->caretRect().y(), 8 + 12);

    ASSERT_TRUE(input.typeText("\n\n\n\n"));
    EXPECT_EQ(textView->text(), "aaaa bbbb cccc dddd ee\n\n\n\nee ffff");
    EXPECT_EQ(textView->contentSize().height, 6 * 12 + 2 * 8);
    // The caret on the sixth line ends at 8 + 6 x 12 = 80, 30 below the view's height.
    EXPECT_EQ(textView->contentOffset().y, 30);
    textView->setSelectedRange({0, 0});
    textView->scrollCaretToVisible();
    EXPECT_EQ(textView->contentOffset().y, 8);
}

class ClearLog : public ui::TextFieldDelegate {
public:
    bool allow = true;
    int asked = 0;
    bool textFieldShouldClear(ui::TextField&) override {
        ++asked;
        return allow;
    }
};

TEST_F(TextEditingTest, TheClearButtonShowsByItsModeOverSomeTextAndATapEmptiesTheField) {
    using Mode = ui::TextFieldViewMode;
    struct Case {
        Mode mode;
        bool editing;
        bool shows;
    };
    const std::vector<Case> cases = {
        {Mode::Never, true, false},         {Mode::WhileEditing, false, false},
        {Mode::WhileEditing, true, true},   {Mode::UnlessEditing, false, true},
        {Mode::UnlessEditing, true, false}, {Mode::Always, false, true},
        {Mode::Always, true, true},
    };
    auto field = addField({10, 10, 200, 30}, "abc");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.editing);
        field->setClearButtonMode(c.mode);
        if (c.editing) {
            ASSERT_TRUE(field->becomeFirstResponder());
        } else {
            ASSERT_TRUE(field->resignFirstResponder());
        }
        EXPECT_EQ(field->showsClearButton(), c.shows);
    }
    field->setText("");
    EXPECT_FALSE(field->showsClearButton()) << "never over an empty field";

    // The text stops before the button.
    field->setClearButtonMode(Mode::WhileEditing);
    field->setText(std::string(60, 'x'));
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_LE(field->caretRect().maxX(), field->clearButtonRect().minX());

    auto log = std::make_shared<ClearLog>();
    field->setDelegate(log);
    int changes = 0;
    field->addTarget([&](ui::Control&) { ++changes; }, ui::ControlEventEditingChanged);
    const ui::Rect button = field->clearButtonRect().offsetBy(10, 10);
    log->allow = false;
    ASSERT_TRUE(input.tap({button.midX(), button.midY()}));
    EXPECT_EQ(field->text(), std::string(60, 'x')) << "the delegate said no";
    log->allow = true;
    ASSERT_TRUE(input.tap({button.midX(), button.midY()}));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(log->asked, 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_FALSE(field->showsClearButton());
}

}  // namespace
