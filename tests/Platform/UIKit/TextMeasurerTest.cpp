#include <gtest/gtest.h>

#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

using ui::FixedTextMeasurer;
using ui::Font;
using ui::LineBreakMode;
using ui::Size;

constexpr double kNoLimit = 1e9;

TEST(FixedTextMeasurer, MeasuresAsciiAtHalfAndOtherCharactersAtFullSize) {
    FixedTextMeasurer m;
    Font f = Font::systemFont(10);
    struct Case {
        const char* text;
        Size expected;
    } cases[] = {
        {"", {0, 0}},      {"abcd", {20, 12}},    {"中文", {20, 12}},
        {"a中", {15, 12}}, {"ab\ncde", {15, 24}},  // a line break starts a line; the widest line counts
        {"a ", {5, 12}},                           // trailing blanks take no width
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.measure(c.text, f, {kNoLimit, kNoLimit}, LineBreakMode::WordWrap), c.expected) << c.text;
    }
    EXPECT_EQ(m.lineHeight(Font::systemFont(15)), 18);
    EXPECT_EQ(m.lineHeight(Font::systemFont(17)), 21);  // 20.4 rounded up
}

TEST(FixedTextMeasurer, WrapsWordsAtBlanksAndCharactersWhenAWordIsTooLong) {
    FixedTextMeasurer m;
    Font f = Font::systemFont(10);
    // "aaa bbb": 35 wide; within 20 the second word moves to a new line.
    EXPECT_EQ(m.measure("aaa bbb", f, {20, kNoLimit}, LineBreakMode::WordWrap), (Size{15, 24}));
    // A word longer than the width breaks between characters.
    EXPECT_EQ(m.measure("aaaaaaa", f, {20, kNoLimit}, LineBreakMode::WordWrap), (Size{20, 24}));
    // Character wrap ignores blanks: "aaa b" | "bb".
    EXPECT_EQ(m.measure("aaa bbb", f, {25, kNoLimit}, LineBreakMode::CharWrap), (Size{25, 24}));
    // Chinese text has no blanks and wraps at any character: 5 characters in 25 points -> 3 lines.
    EXPECT_EQ(m.measure("一二三四五", f, {25, kNoLimit}, LineBreakMode::WordWrap), (Size{20, 36}));
    // The height limit cuts whole lines, keeping at least one.
    EXPECT_EQ(m.measure("一二三四五", f, {25, 30}, LineBreakMode::WordWrap), (Size{20, 24}));
    EXPECT_EQ(m.measure("一二三四五", f, {25, 5}, LineBreakMode::WordWrap), (Size{20, 12}));
    // The platform's "unlimited" height is FLT_MAX: every line counts.
    EXPECT_EQ(m.measure("一二三四五", f, {25, 3.40282347e+38}, LineBreakMode::WordWrap), (Size{20, 36}));
}

TEST(FixedTextMeasurer, ParagraphStyleIndentsFirstLinesAndSpacesLines) {
    FixedTextMeasurer m;
    Font f = Font::systemFont(10);
    struct Case {
        const char* text;
        double width;
        ui::ParagraphStyle paragraph;
        Size expected;
    } cases[] = {
        {"一二三", kNoLimit, {0, 15}, {45, 12}},  // the first line starts at the indent
        {"一二三四五", 30, {0, 15}, {30, 36}},  // "一" | "二三四" | "五": only the first line is indented
        {"一二\n三四", kNoLimit, {0, 15}, {35, 24}},       // every paragraph's first line
        {"aaa bbb", 30, {0, 10}, {25, 24}},                // the indent moves a word down
        {"一二三四五", 25, {8, 0}, {20, 12 * 3 + 8 * 2}},  // spacing between lines, not after the last
        {"一二", kNoLimit, {8, 0}, {20, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.measure(c.text, f, {c.width, kNoLimit}, LineBreakMode::WordWrap, c.paragraph), c.expected)
            << c.text << " " << c.paragraph.lineSpacing << " " << c.paragraph.firstLineHeadIndent;
    // Spaced lines that do not fit the height whole are cut: 12 + 8 + 12 fits 32, not 31.
    EXPECT_EQ(m.measure("一二三四五", f, {25, 32}, LineBreakMode::WordWrap, {8, 0}).height, 32);
    EXPECT_EQ(m.measure("一二三四五", f, {25, 31}, LineBreakMode::WordWrap, {8, 0}).height, 12);
    // A negative spacing (from a page's settings) counts as none, as the drawn text takes it.
    EXPECT_EQ(m.measure("一二三四五", f, {25, 30}, LineBreakMode::WordWrap, {-1e7, 0}), (Size{20, 24}));
}

TEST(FixedTextMeasurer, IsTheInstalledDefaultAndDrivesLabelSizing) {
    ui::TextMeasurer::install(nullptr);
    EXPECT_EQ(Font::systemFont(10).lineHeight(), 12);
    auto label = ui::Label::create({0, 0, 30, 0});
    label->setFont(Font::systemFont(10));
    label->setText("aaaa bbbb cccc");
    label->sizeToFit();  // one line by default: grows wide
    EXPECT_EQ(label->frame(), (ui::Rect{0, 0, 70, 12}));
    label->setFrame({5, 6, 30, 0});
    label->setNumberOfLines(0);  // any number of lines within the current width
    label->sizeToFit();
    EXPECT_EQ(label->frame(), (ui::Rect{5, 6, 20, 36}));
    label->setFrame({5, 6, 30, 0});
    label->setNumberOfLines(2);
    label->sizeToFit();
    EXPECT_EQ(label->frame(), (ui::Rect{5, 6, 20, 24}));
}

}  // namespace
