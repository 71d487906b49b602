/*
 * Checks three helpers that fit a label and its text to each other: one shrinks the font to the
 * bounds, one grows the height to the text, one sets the width to a single line. Most tests
 * install a measurer whose height follows a rule of their own, so the expected sizes can be worked
 * out by hand and the sizes tried can be read back in order. The width test installs none and uses
 * the fixture's measurer.
 */
#include <functional>

#include <gtest/gtest.h>

#include "Classes/ShareFunction/LabelMultilineAutosize.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

// Heights by font size as a rule says; records the sizes measured.
class RuleMeasurer : public ui::TextMeasurer {
public:
    explicit RuleMeasurer(std::function<double(double)> height) : height_(std::move(height)) {}
    ui::Size measure(std::string_view, const ui::Font& font, ui::Size maxSize, ui::LineBreakMode,
                     const ui::ParagraphStyle&) const override {
        // Kept in call order, so a test can follow the whole search and not just its result. The
        // list is mutable because measure() is const.
        tried.push_back(font.pointSize);
        return {std::min(100.0, maxSize.width), height_(font.pointSize)};
    }
    double lineHeight(const ui::Font& font) const override { return font.pointSize; }
    mutable std::vector<double> tried;

private:
    std::function<double(double)> height_;
};

class LabelMultilineAutosizeTest : public WidgetTest {
protected:
    // Makes the rule the measurer in use and hands it back, so the test can read `tried` after the
    // helper has run.
    std::shared_ptr<RuleMeasurer> install(std::function<double(double)> height) {
        auto m = std::make_shared<RuleMeasurer>(std::move(height));
        ui::TextMeasurer::install(m);
        return m;
    }
    static std::shared_ptr<ui::Label> label(ui::Rect frame, std::string text, double fontSize = 20) {
        auto l = ui::Label::create(frame);
        l->setText(std::move(text));
        l->setFont(ui::Font::systemFont(fontSize));
        return l;
    }
};

TEST_F(LabelMultilineAutosizeTest, ShrinksTheFontInStepsUntilTheTextFits) {
    // Each step is (height - bounds) / bounds height. From 20 the height is 250, giving 1.5 and
    // size 18.5; there it is 231.25, giving 1.3125 and size 17.1875. This formula alone would only
    // close in on 8, where 12.5 x 8 = 100; the final size lies below that, so the text ends
    // strictly inside the bounds.
    auto m = install([](double size) { return 12.5 * size; });
    auto l = label({0, 0, 100, 100}, "很长的一段文字");
    adjustFontSizeToFitBounds(*l);
    ASSERT_GE(m->tried.size(), 3u);
    EXPECT_EQ(m->tried[1], 18.5) << "step (250 - 100) / 100 = 1.5";
    EXPECT_EQ(m->tried[2], 17.1875);
    EXPECT_NEAR(l->font().pointSize, 7.714880903637095, 1e-9);
    EXPECT_LT(12.5 * l->font().pointSize, 100);
    EXPECT_EQ(l->numberOfLines(), 0);
}

TEST_F(LabelMultilineAutosizeTest, AfterACoarseStepFitsItTriesAgainFromOnePointHigher) {
    // The height jumps at size 10, so each step from a size that is too big is 1.5. 9.5 fits, but
    // may have gone too far, so the search resumes at 10.5; that fails, 9 fits, and one point
    // higher, 10, fits too and is kept.
    auto m = install([](double size) { return size > 10 ? 250.0 : 50.0; });
    auto l = label({0, 0, 100, 100}, "文字");
    adjustFontSizeToFitBounds(*l);
    EXPECT_EQ(m->tried, (std::vector<double>{20, 18.5, 17, 15.5, 14, 12.5, 11, 9.5, 10.5, 9, 10}));
    EXPECT_EQ(l->font().pointSize, 10);
}

TEST_F(LabelMultilineAutosizeTest, KeepsTheFontWhenItFitsOrThereIsNothingToFit) {
    install([](double size) { return 5 * size; });
    struct Case {
        ui::Rect frame;
        std::string text;
    };
    // At size 20 the text is 5 x 20 = 100 high, so the first case shows that an equal height
    // counts as fitting. The empty text keeps its font although 100 is more than its 10 points.
    const Case cases[] = {{{0, 0, 100, 100}, "fits"}, {{0, 0, 100, 0}, "no height"}, {{0, 0, 100, 10}, ""}};
    for (const auto& c : cases) {
        auto l = label(c.frame, c.text);
        adjustFontSizeToFitBounds(*l);
        EXPECT_EQ(l->font().pointSize, 20) << c.text;
    }
}

TEST_F(LabelMultilineAutosizeTest, HeightGrowsToTheTextButNeverShrinks) {
    struct Case {
        double measured;
        double height;  // after
    };
    // Below, equal to and above the label's 40 points. Only the last changes the frame, and then
    // only its height; the returned size is the one the label ends with.
    const Case cases[] = {{25, 40}, {40, 40}, {60, 60}};
    for (const auto& c : cases) {
        install([&c](double) { return c.measured; });
        auto l = label({10, 5, 120, 40}, "text");
        ui::Size fit = adjustBoundsHeightToFit(*l);
        EXPECT_EQ(l->frame(), (ui::Rect{10, 5, 120, c.height})) << c.measured;
        EXPECT_EQ(fit, (ui::Size{120, c.height})) << c.measured;
        EXPECT_EQ(l->numberOfLines(), 0);
    }
}

TEST_F(LabelMultilineAutosizeTest, WidthBecomesTheOneLineTextWidth) {
    auto l = label({10, 5, 300, 20}, "订单号", 16);  // fixed measurer: 3 x 16
    EXPECT_EQ(adjustBoundsWidthToFit(*l), (ui::Size{48, 20}));
    EXPECT_EQ(l->frame(), (ui::Rect{10, 5, 48, 20}));
    EXPECT_EQ(l->numberOfLines(), 1);

    // For an empty text the returned size is zero but the frame stays, so the result is not the
    // label's size in this case.
    auto empty = label({10, 5, 300, 20}, "");
    EXPECT_EQ(adjustBoundsWidthToFit(*empty), (ui::Size{0, 0}));
    EXPECT_EQ(empty->frame(), (ui::Rect{10, 5, 300, 20}));
}

}  // namespace
