/*
 * Checks the view helpers of PublicMethod: pictures made from a colour, a resized picture, a
 * tinted shape, the size of a line of text, and the button laid over a view that has no results.
 * Pixels are compared as 0xAARRGGBB words. Text is measured by a FixedTextMeasurer installed
 * beforehand, so the expected widths do not depend on real fonts.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/View.h"

namespace {

uint32_t argb(const ui::Image& image, int x, int y) {
    return image.pixelAt(x, y);
}

TEST(PublicMethodViewsTest, ColourPictures) {
    auto dot = PublicMethod::imageWithColor(ui::Color::rgba(1, 0, 0));
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->size(), (ui::Size{1, 1}));
    EXPECT_EQ(dot->scale(), 1);
    EXPECT_EQ(argb(*dot, 0, 0), 0xFFFF0000u);

    auto strip = PublicMethod::imageWithColor(ui::Color::rgba(0, 0, 1), {30, 4});
    EXPECT_EQ(strip->size(), (ui::Size{30, 4}));
    EXPECT_EQ(argb(*strip, 29, 3), 0xFF0000FFu);

    auto scaled = PublicMethod::imageWithImage(*strip, {10, 20});
    EXPECT_EQ(scaled->size(), (ui::Size{10, 20}));
    EXPECT_EQ(scaled->scale(), 1);

    // The shape of a half-transparent picture, filled with green, at the screen's scale.
    auto shape = ui::Image::imageWithPixels(2, 1, {0x80000000u, 0x00000000u});
    auto filled = PublicMethod::filledImageFrom(*shape, ui::Color::rgba(0, 1, 0));
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->size(), (ui::Size{2, 1}));
    EXPECT_EQ(filled->scale(), 2);
    // Green is stored already multiplied by the alpha: full green at alpha 0x80 reads 0x80, not
    // 0xFF.
    EXPECT_EQ(argb(*filled, 0, 0), 0x80008000u);
    // Two by one points at scale 2 make 4 by 2 pixels, so (3, 1) is the last pixel and comes from
    // the transparent right half.
    EXPECT_EQ(argb(*filled, 3, 1), 0u);
}

TEST(PublicMethodViewsTest, ContentSizeOfOneLine) {
    ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    ui::Font font = ui::Font::systemFont(10);
    // At size 10 a Chinese character counts 10 wide and a Latin letter 5: 2 * 10 = 20 here, 3 * 5
    // = 15 below.
    EXPECT_EQ(PublicMethod::getContentSize(300, "中文", font), (ui::Size{20, 12}));
    EXPECT_EQ(PublicMethod::getContentSize(300, "abc", font), (ui::Size{15, 12}));
}

TEST(PublicMethodViewsTest, NoResultViewSitsAThirdAboveTheCentre) {
    auto view = ui::View::create({0, 64, 320, 300});
    auto button = PublicMethod::addNoResultView(view, "暂无数据");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->superview().get(), view.get());
    EXPECT_EQ(button->bounds().size, (ui::Size{200, 200}));
    // 214 is the view's centre in its parent's coordinates, 64 + 300 / 2, and 100 is a third of
    // its height.
    EXPECT_EQ(button->center(), (ui::Point{160, 214 - 100}));
    EXPECT_FALSE(button->isUserInteractionEnabled());
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->currentTitle(), "暂无数据");
    EXPECT_EQ(button->titleLabel()->font(), ui::Font::boldSystemFont(18));
    EXPECT_EQ(button->titleEdgeInsets(), (ui::EdgeInsets{80, 0, 0, 0}));
    EXPECT_EQ(button->currentTitleColor(), PublicMethod::getColor("c8cacc", 1.0));
}

}  // namespace
