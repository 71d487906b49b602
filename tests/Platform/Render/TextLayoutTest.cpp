/*
 * Checks text measuring and layout on top of Pango from two sides. One fixture asks the measurer
 * for sizes and derives the line count from the height; the other builds layouts on a Pango
 * context of its own and reads line count, ellipsis flag and size directly. Glyph sizes depend on
 * the fonts in use, so many expectations are bounds or multiples of the measured line height
 * rather than fixed numbers.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/TextLayout.h"

namespace {

using ui::Font;
using ui::LineBreakMode;
using ui::Size;

// In points, and far beyond the size of the sample texts, so at this width a line breaks only
// where the text holds a line break.
constexpr double kNoLimit = 10000;

class PangoTextMeasurerTest : public ::testing::Test {
protected:
    render::PangoTextMeasurer measurer;
    Size measure(const std::string& text, double width, double height = kNoLimit,
                 LineBreakMode mode = LineBreakMode::WordWrap, Font font = Font::systemFont(17)) {
        return measurer.measure(text, font, {width, height}, mode);
    }
    // Heights are rounded up to whole points, so the quotient lies slightly above the count and
    // rounding corrects it: with a line height of 20.4 one line measures 21, and 21 / 20.4 = 1.03
    // gives 1. The font must be the one used for measuring.
    int lines(Size s, Font font = Font::systemFont(17)) {
        return static_cast<int>(std::lround(s.height / measurer.lineHeight(font)));
    }
};

TEST_F(PangoTextMeasurerTest, OneLineIsWholePointsAndTheFontsLineHigh) {
    const double lh = measurer.lineHeight(Font::systemFont(17));
    EXPECT_GT(lh, 17);
    EXPECT_LT(lh, 17 * 1.6);
    EXPECT_LT(measurer.lineHeight(Font::systemFont(12)), lh);

    for (const std::string text : {"Lumora", "中文预览", "Lumora 中文"}) {
        Size s = measure(text, kNoLimit);
        EXPECT_EQ(s.width, std::ceil(s.width)) << text;
        EXPECT_EQ(s.height, std::ceil(lh)) << text;
    }
    EXPECT_EQ(measure("", 100), (Size{0, 0}));
    EXPECT_GT(measure("中文", kNoLimit).width, measure("中", kNoLimit).width);
    // A Chinese character is about one em wide, a Latin letter clearly less.
    EXPECT_NEAR(measure("中中中中中中中中中中", kNoLimit).width, 170, 4);
    EXPECT_LT(measure("nnnnnnnnnn", kNoLimit).width, 140);
    EXPECT_GE(measure("Lumora", kNoLimit, kNoLimit, LineBreakMode::WordWrap, Font::boldSystemFont(17)).width,
              measure("Lumora", kNoLimit).width);
}

TEST_F(PangoTextMeasurerTest, WrapsWithinTheWidth) {
    struct Case {
        std::string text;
        double width;
        LineBreakMode mode;
        int lines;
    };
    // The counts are estimates, checked to within one line. Twelve ideographs of about 17 points
    // in a width of 60 go three to a line (51 points), which gives 4 lines.
    const Case cases[] = {
        {"one two three four five six seven eight nine ten", 100, LineBreakMode::WordWrap, 4},
        {"中文中文中文中文中文中文", 60, LineBreakMode::WordWrap, 4},  // breaks between ideographs
        {"中文中文中文中文中文中文", 60, LineBreakMode::CharWrap, 4},
        {"first\nsecond", kNoLimit, LineBreakMode::WordWrap, 2},
        {"supercalifragilisticexpialidocious", 60, LineBreakMode::WordWrap, 5},  // a long word is cut
    };
    for (const auto& c : cases) {
        Size s = measure(c.text, c.width, kNoLimit, c.mode);
        EXPECT_LE(s.width, c.width) << c.text;
        EXPECT_GE(lines(s), c.lines - 1) << c.text;
        EXPECT_LE(lines(s), c.lines + 1) << c.text;
        // The tolerance alone would let a two-line case pass with a single line, so wrapping is
        // required separately.
        EXPECT_GT(lines(s), 1) << c.text;
    }
    // Word wrap moves the whole word down; char wrap fills the first line.
    const double helloWor = measure("hello wor", kNoLimit).width;
    // The box is exactly as wide as "hello wor", so "world" cannot fit beside "hello". Word wrap
    // gives "hello" / "world" and the width of the wider word; char wrap gives "hello wor" / "ld"
    // and nearly the full width.
    Size word = measure("hello world", helloWor, kNoLimit, LineBreakMode::WordWrap);
    Size chars = measure("hello world", helloWor, kNoLimit, LineBreakMode::CharWrap);
    EXPECT_EQ(lines(word), 2);
    EXPECT_EQ(lines(chars), 2);
    EXPECT_EQ(word.width, std::max(measure("hello", kNoLimit).width, measure("world", kNoLimit).width));
    EXPECT_NEAR(chars.width, helloWor, 1);  // the kerning of "rl" may go with the break
    EXPECT_GT(chars.width, word.width + 20);
}

// Blanks that end a line hang past the width, as on the phone: a text followed by blanks (a text
// view's placeholder) wraps as the text alone does.
TEST_F(PangoTextMeasurerTest, BlanksAtTheEndOfALineHangPastTheWidth) {
    for (const std::string text : {"说说您对商品的评价~", "hello world", "一行\n两行"}) {
        SCOPED_TRACE(text);
        const Size alone = measure(text, kNoLimit);
        // Two points of slack are less than 32 blanks need, so they must hang over the edge
        // instead of opening a new line or widening the result.
        const Size blanks = measure(text + std::string(32, ' '), alone.width + 2);
        EXPECT_EQ(lines(blanks), lines(alone));
        EXPECT_LE(blanks.width, alone.width + 2);
    }
}

TEST_F(PangoTextMeasurerTest, HeightKeepsWholeLinesOnly) {
    const std::string text = "one two three four five six seven eight nine ten eleven twelve";
    const double lh = measurer.lineHeight(Font::systemFont(17));
    // The text has to need more lines than the heights below allow, or the width and not the
    // height would decide the counts.
    ASSERT_GE(lines(measure(text, 100)), 5);
    for (LineBreakMode mode :
         {LineBreakMode::WordWrap, LineBreakMode::CharWrap, LineBreakMode::Clip, LineBreakMode::TruncateTail,
          LineBreakMode::TruncateHead, LineBreakMode::TruncateMiddle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(lines(measure(text, 100, lh * 2.5, mode)), 2);
        EXPECT_EQ(lines(measure(text, 100, lh * 3, mode)), 3);
        EXPECT_EQ(lines(measure(text, 100, lh * 0.5, mode)), 1) << "one line always shows";
        EXPECT_LE(measure(text, 100, lh * 2.5, mode).width, 100);
    }
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so fontMap has to stay above
    // context, which is created from it. Both calls return references that the fixture owns and
    // the destructor gives back.
    TextLayoutTest() : fontMap(pango_cairo_font_map_new()), context(pango_font_map_create_context(fontMap)) {
        render::configureContext(context);
    }
    ~TextLayoutTest() override {
        g_object_unref(context);
        g_object_unref(fontMap);
    }
    PangoFontMap* fontMap;
    PangoContext* context;
};

TEST_F(TextLayoutTest, TruncationPutsAnEllipsisOnTheLastLineThatFits) {
    const Font font = Font::systemFont(15);
    const double lh = render::TextLayout::lineHeight(context, font);
    const std::string text = "这是一段很长的中文说明文字，用来检查截断是否正确 with some Latin words too";
    struct Case {
        LineBreakMode mode;
        int maxLines;
        double height;
        bool ellipsis;
        int lines;
    };
    // A maxLines of 0 sets no line count, so the height decides: lh * 3 leaves three lines. The 24
    // full-width characters alone take about 360 points, three lines of 120, and the Latin words
    // come on top.
    const Case cases[] = {
        {LineBreakMode::TruncateTail, 1, kNoLimit, true, 1},
        {LineBreakMode::TruncateHead, 1, kNoLimit, true, 1},
        {LineBreakMode::TruncateMiddle, 1, kNoLimit, true, 1},
        {LineBreakMode::TruncateTail, 2, kNoLimit, true, 2},
        {LineBreakMode::TruncateTail, 0, lh * 3, true, 3},
        {LineBreakMode::TruncateTail, 0, kNoLimit, false, 5},  // everything fits: no ellipsis
        {LineBreakMode::WordWrap, 2, kNoLimit, false, 2},      // cut without an ellipsis
        {LineBreakMode::Clip, 1, kNoLimit, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.maxLines);
        render::TextLayout layout(context, text, font, {120, c.height, c.maxLines}, c.mode);
        EXPECT_EQ(layout.isEllipsized(), c.ellipsis);
        // The count is exact where a limit cuts the text; without one it depends on the glyph
        // widths of the font, so only a lower bound is checked.
        if (c.ellipsis || c.maxLines)
            EXPECT_EQ(layout.lineCount(), c.lines);
        else
            EXPECT_GE(layout.lineCount(), c.lines);
        EXPECT_LE(layout.size().width, 120);
    }
    // Short texts are never truncated, nor a single character wider than its box.
    render::TextLayout shortText(context, "短", font, {120, kNoLimit, 1}, LineBreakMode::TruncateTail);
    EXPECT_FALSE(shortText.isEllipsized());
    // At size 15 the full-width sign is wider than the 10-point box. There is no smaller piece to
    // keep, so it sticks out rather than giving way to an ellipsis.
    render::TextLayout yuan(context, "￥", font, {10, kNoLimit, 1}, LineBreakMode::TruncateTail);
    EXPECT_FALSE(yuan.isEllipsized());
    EXPECT_GT(yuan.size().width, 10);
}

TEST_F(TextLayoutTest, ParagraphsBelowTheLastLineShownLeaveAnEllipsisOnIt) {
    const Font font = Font::systemFont(15);
    struct Case {
        std::string text;
        int maxLines;
        int lines;
        bool ellipsis;
    };
    // In the first two cases each paragraph takes about 45 of the 120 points, so the ellipsis
    // stands for the paragraphs left out, not for a line that is too long. Paragraphs that are
    // empty or hold only blanks do not count as left out.
    const Case cases[] = {
        {"第一段\n第二段\n第三段", 1, 1, true},
        {"第一段\n第二段\n第三段", 2, 2, true},
        {"第一段\r\n第二段", 1, 1, true},
        {"第一段\n第二段\n第三段", 3, 3, false},
        {"第一段\n第二段\n", 2, 2, false},  // only a line break follows
        {"第一段\n\n  \n", 1, 1, false},
        // A paragraph that wraps past the last line keeps Pango's own ellipsis.
        {"这是一段很长的中文说明文字，用来检查截断是否正确\n第二段", 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        render::TextLayout layout(context, c.text, font, {120, kNoLimit, c.maxLines},
                                  LineBreakMode::TruncateTail);
        EXPECT_EQ(layout.lineCount(), c.lines);
        EXPECT_EQ(layout.isEllipsized(), c.ellipsis);
        EXPECT_LE(layout.size().width, 120);
    }
}

TEST_F(TextLayoutTest, BadUtf8IsLaidOutNotRejected) {
    // The literal is split because a hex escape takes in every hex digit that follows it: written
    // together, \xfe and "cd" would read as one escape. The bytes \xe4\xb8 are the first two of a
    // three-byte character.
    const std::string bad =
        "ab\xff\xfe"
        "cd\xe4\xb8";  // stray bytes and a cut-off character
    render::TextLayout layout(context, bad, Font::systemFont(17), {}, LineBreakMode::WordWrap);
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_GT(layout.size().width, 0);
}

}  // namespace

namespace {

// What a typesetter builds on: metrics that span the line height and advances that add up along a
// line as Pango sets the whole line.
TEST_F(PangoTextMeasurerTest, MetricsSpanTheLineAndAdvancesAddUpToTheSetLine) {
    for (const double size : {12.0, 14.0, 16.0}) {
        const Font font = Font::systemFont(size);
        const ui::FontMetrics m = measurer.metrics(font);
        EXPECT_GT(m.ascender, 0) << size;
        EXPECT_LT(m.descender, 0) << size;
        // The descender is negative, so subtracting it adds the depth below the baseline: 13 and
        // -4 would span 17.
        EXPECT_NEAR(m.ascender - m.descender, measurer.lineHeight(font), 1e-6) << size;

        const std::string line = "茶友 tea 好";
        double sum = 0;
        for (const char* piece : {"茶", "友", " ", "t", "e", "a", " ", "好"})
            sum += measurer.advance(piece, font);
        EXPECT_NEAR(sum, measurer.advance(line, font), 0.5) << size;
        EXPECT_NEAR(measurer.advance("我", font), size, size * 0.1) << "an ideograph is about one em";
        EXPECT_EQ(measurer.advance("我", font), measurer.advance("我", font)) << "remembered the same";
    }
}

}  // namespace
