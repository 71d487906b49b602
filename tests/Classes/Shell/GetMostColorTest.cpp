#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Classes/Shell/GetMostColor.h"
#include "Platform/UIKit/Image.h"

namespace {

uint32_t argb(int r, int g, int b) {
    return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// A picture of size x size pixels in one colour with a block of another in its top left corner.
std::shared_ptr<ui::Image> twoColours(int size, uint32_t main, uint32_t other, int otherSide) {
    std::vector<uint32_t> pixels(size_t(size) * size, main);
    for (int y = 0; y < otherSide; ++y)
        for (int x = 0; x < otherSide; ++x) pixels[size_t(y) * size + x] = other;
    return ui::Image::imageWithPixels(size, size, std::move(pixels));
}

void expectNear(const ui::Color& c, int r, int g, int b, double tolerance) {
    tolerance += 0.01;
    EXPECT_NEAR(c.red * 255, r, tolerance);
    EXPECT_NEAR(c.green * 255, g, tolerance);
    EXPECT_NEAR(c.blue * 255, b, tolerance);
    EXPECT_EQ(c.alpha, 1);
}

TEST(GetMostColorTest, DetailLevelsChooseSampleFlexibilityAndRange) {
    struct Case {
        int detail, d, f, r;
    };
    for (const Case& c : {Case{0, 4, 1, 100}, Case{1, 10, 2, 60}, Case{2, 100, 10, 20}, Case{3, 10, 2, 60},
                          Case{-1, 10, 2, 60}}) {
        auto p = GetMostColor::parameters(c.detail);
        EXPECT_EQ(p.sampleSize, c.d) << c.detail;
        EXPECT_EQ(p.flexibility, c.f) << c.detail;
        EXPECT_EQ(p.range, c.r) << c.detail;
    }
}

TEST(GetMostColorTest, EachPixelGivesOnlyTheThreeLowestRedValues) {
    auto keys = GetMostColor::pixelKeys(100, 50, 200, 1);
    ASSERT_EQ(keys.size(), 27u);
    EXPECT_EQ(keys.front(), "99,49,199");
    EXPECT_EQ(keys[1], "99,49,200");  // blue changes fastest
    EXPECT_EQ(keys.back(), "101,51,201");

    keys = GetMostColor::pixelKeys(100, 50, 200, 2);
    ASSERT_EQ(keys.size(), 75u);
    std::set<std::string> reds;
    for (const auto& k : keys) reds.insert(k.substr(0, k.find(',')));
    EXPECT_EQ(reds, (std::set<std::string>{"98", "99", "100"}));  // not 101 or 102
    EXPECT_EQ(keys.back(), "100,52,202");

    // Negative values are raised to 0; values above 255 are kept.
    keys = GetMostColor::pixelKeys(0, 255, 1, 1);
    EXPECT_EQ(keys.front(), "0,254,0");
    EXPECT_EQ(keys[2], "0,254,2");
    EXPECT_EQ(keys.back(), "1,256,2");
}

TEST(GetMostColorTest, DominantColourOfAGeneratedPictureComesFirst) {
    // Mostly orange with a blue corner: orange first, then blue, nothing else.
    auto image = twoColours(40, argb(240, 120, 20), argb(20, 40, 200), 12);
    for (int detail : {0, 1, 2}) {
        auto colours = GetMostColor::mainColoursInImage(*image, detail).colours;
        ASSERT_GE(colours.size(), 2u) << detail;
        int f = GetMostColor::parameters(detail).flexibility;
        expectNear(colours[0], 240, 120, 20, f);
        expectNear(colours[1], 20, 40, 200, f);
    }
}

TEST(GetMostColorTest, OneColourPictureGivesOneColour) {
    auto image = ui::Image::imageWithPixels(30, 20, std::vector<uint32_t>(600, argb(91, 127, 58)));
    for (int detail : {0, 1, 2}) {
        auto colours = GetMostColor::mainColoursInImage(*image, detail).colours;
        ASSERT_EQ(colours.size(), 1u) << detail;
        expectNear(colours[0], 91, 127, 58, GetMostColor::parameters(detail).flexibility);
    }
}

TEST(GetMostColorTest, ColoursWithinTheRangeOfAKeptOneAreDropped) {
    // Detail 0 (f = 1, r = 100) on 4 x 4 pixels: twelve grey ones make (49,49,49) the first key; the
    // four of the first row give reds other - 1 ... other + 1. A red of 149 is exactly r away from 49
    // (within: dropped); 150 is kept.
    struct Case {
        int otherRed;
        size_t expected;
    };
    for (const Case& c : {Case{148, 1}, Case{149, 2}}) {
        std::vector<uint32_t> pixels(16, argb(50, 50, 50));
        for (int i = 0; i < 4; ++i) pixels[size_t(i) * 4] = argb(c.otherRed, 50, 50);  // first column
        auto image = ui::Image::imageWithPixels(4, 4, std::move(pixels));
        auto colours = GetMostColor::mainColoursInImage(*image, 0).colours;
        ASSERT_EQ(colours.size(), c.expected) << c.otherRed;
        expectNear(colours[0], 49, 49, 49, 0);
        if (c.expected == 2) expectNear(colours[1], 150, 49, 49, 0);
    }
}

}  // namespace
