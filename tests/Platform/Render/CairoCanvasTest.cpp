/*
 * Draws text, shapes, pictures and patterns through the Cairo canvas onto bitmaps and reads pixels
 * back to see where the ink fell. Drawing joins a bitmap to a context scaled by two, so most
 * coordinates are in points, and inkBounds and inkLeft give the extent of drawn text in points as
 * well. The text tests hold the canvas against PangoTextMeasurer, because a layout made from
 * measured sizes is right only if drawing wraps and spaces lines the same way. The last test takes
 * a bitmap through a PNG file and back.
 */
#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Render/Bitmap.h"
#include "Platform/Render/CairoCanvas.h"
#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/UIKit/Image.h"
#include "tests/Platform/Render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using render::Bitmap;
using ui::Color;
using ui::Font;
using ui::LineBreakMode;
using ui::Rect;

// Pixels per point. Drawing's transform and its lookups both use it and must agree, or at() would
// read the wrong place.
constexpr double kScale = 2;

// A canvas in points on a picture at the phone's scale.
struct Drawing {
    // The order of the members matters: the context is created on the bitmap's surface, and the
    // canvas is built on the context.
    Bitmap bitmap;
    cairo_t* cr;
    render::CairoCanvas canvas;
    Drawing(int widthPoints, int heightPoints)
        : bitmap(widthPoints * kScale, heightPoints * kScale),
          cr(cairo_create(bitmap.surface())),
          canvas(cr) {
        // The scale is set on the context that the canvas was given, so what the canvas draws is
        // in points from here on.
        cairo_scale(cr, kScale, kScale);
    }
    // A destructor's body runs before the members are destroyed, so the context goes while the
    // bitmap's surface still exists.
    ~Drawing() { cairo_destroy(cr); }
    // Coordinates are cut down to whole pixels: at(10.5, 10.5) reads pixel (21, 21) and at(0.2,
    // 0.2) reads pixel (0, 0).
    Bitmap::Pixel at(double x, double y) const { return bitmap.pixel(int(x * kScale), int(y * kScale)); }
};

TEST(CairoCanvasTest, TextDrawsInsideTheMeasuredBoxOnly) {
    render::PangoTextMeasurer measurer;
    struct Case {
        std::string text;
        Font font;
        double width;
        LineBreakMode mode;
        int maxLines;
    };
    const Case cases[] = {
        {"中文", Font::systemFont(17), 10000, LineBreakMode::WordWrap, 0},
        {"Lumora 预览 Preview", Font::boldSystemFont(20), 10000, LineBreakMode::WordWrap, 0},
        {"欢迎使用 Lumora，这是一段需要换行的较长中文文字 with Latin words", Font::systemFont(14), 150,
         LineBreakMode::WordWrap, 0},
        {"jumping quickly over the lazy dog, again and again and again", Font::systemFont(16), 120,
         LineBreakMode::CharWrap, 0},
        {"这是一段很长的标题，会在末尾被截断并加上省略号", Font::systemFont(15), 140,
         LineBreakMode::TruncateTail, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double lh = measurer.lineHeight(c.font);
        // The measurer takes a line limit as a height, two lines being 2 * lh, while drawText
        // takes the count itself. A maxLines of 0 means no limit, for which a height of 10000 is
        // ample.
        const ui::Size box =
            measurer.measure(c.text, c.font, {c.width, c.maxLines ? c.maxLines * lh : 10000}, c.mode);
        // The box stands away from the bitmap's edges, so ink that leaks out on any side still
        // lands on the bitmap and is caught.
        const Rect where(10, 12, box.width, box.height);
        Drawing d(200, 200);
        d.canvas.drawText(c.text, where, c.font, Color::blackColor(), ui::TextAlignment::Left, c.mode,
                          c.maxLines);
        d.bitmap.writePng(testing_support::outDir() / ("canvas-text-" + std::to_string(n++) + ".png"));

        auto ink = render_test::inkBounds(d.bitmap, kScale);
        ASSERT_TRUE(ink);
        // Inside the box (antialiasing, and the hook of a "j", may reach a little past it) ...
        EXPECT_GE(ink->minX(), where.minX() - 1);
        EXPECT_GE(ink->minY(), where.minY() - 0.5);
        EXPECT_LE(ink->maxX(), where.maxX() + 1);
        EXPECT_LE(ink->maxY(), where.maxY() + 0.5);
        // ... and filling it: the first letter starts at the left, the last line is drawn, and the
        // widest line reaches the right side.
        EXPECT_LT(ink->minX(), where.minX() + 3);
        EXPECT_GT(ink->maxY(), where.maxY() - lh);
        EXPECT_GT(ink->maxX(), where.maxX() - c.font.pointSize);
    }
}

TEST(CairoCanvasTest, TextFollowsAlignmentAndColour) {
    render::PangoTextMeasurer measurer;
    const Font font = Font::systemFont(17);
    const double w = measurer.measure("中文", font, {10000, 10000}, LineBreakMode::WordWrap).width;
    struct Case {
        ui::TextAlignment alignment;
        double left;
    };
    // The left edge expected for a text w wide in 200 points. If w were 34, the centred text would
    // start at 83 and the right-aligned one at 166.
    for (const auto& c : {Case{ui::TextAlignment::Left, 0}, Case{ui::TextAlignment::Center, (200 - w) / 2},
                          Case{ui::TextAlignment::Right, 200 - w}}) {
        Drawing d(200, 40);
        d.canvas.drawText("中文", Rect(0, 0, 200, 40), font, Color::redColor(), c.alignment,
                          LineBreakMode::WordWrap, 1);
        auto ink = render_test::inkBounds(d.bitmap, kScale);
        ASSERT_TRUE(ink);
        // Glyphs have a little blank space at their sides, so the ink is slightly narrower than
        // the measured width, and the tolerance takes that up.
        EXPECT_NEAR(ink->minX(), c.left, 2.5);
        EXPECT_NEAR(ink->maxX(), c.left + w, 2.5);
    }
    // Bold draws heavier strokes of the same text.
    auto inked = [&](const Font& f) {
        Drawing d(100, 40);
        d.canvas.drawText("中文字", Rect(0, 0, 100, 40), f, Color::blackColor(), ui::TextAlignment::Left,
                          LineBreakMode::WordWrap, 0);
        // Only pixels more than half opaque count, which keeps faint antialiased edges out of the
        // comparison.
        int count = 0;
        for (int y = 0; y < d.bitmap.height(); ++y)
            for (int x = 0; x < d.bitmap.width(); ++x) count += d.bitmap.pixel(x, y).alpha > 128;
        return count;
    };
    // Bold must ink over a tenth more: with 1000 pixels for the regular font, the bold one needs
    // more than 1100.
    EXPECT_GT(inked(Font::boldSystemFont(17)), inked(Font::systemFont(17)) * 11 / 10);
}

// The leftmost inked point of the rows between y0 and y1 (points); nothing when they hold no ink.
std::optional<double> inkLeft(const Bitmap& b, double y0, double y1) {
    // Columns form the outer loop, so the first hit is the leftmost one. Dividing by the double
    // kScale keeps half points: column 57 gives 28.5.
    for (int x = 0; x < b.width(); ++x)
        for (int y = int(y0 * kScale); y < int(y1 * kScale); ++y)
            if (b.pixel(x, y).alpha > 64) return x / kScale;
    return std::nullopt;
}

TEST(CairoCanvasTest, ParagraphStyleIndentsTheFirstLineAndSpacesTheLines) {
    render::PangoTextMeasurer measurer;
    const Font font = Font::systemFont(15);
    const double lh = measurer.lineHeight(font);
    const std::string text = "中文中文中文中文中文";  // wraps in 100 points
    // The first value is the spacing between lines, the second the indent of the first line; each
    // is tested with the other at 0. Ten ideographs of about 15 points wrap onto two lines in 100
    // points. With the indent, 72 points remain for the first line, which holds four of them, and
    // the other six still fit on the second.
    const ui::ParagraphStyle indented{0, 28};
    Drawing plain(120, 120), indent(120, 120);
    plain.canvas.drawText(text, Rect(0, 0, 100, 120), font, Color::blackColor(), ui::TextAlignment::Left,
                          LineBreakMode::WordWrap, 0);
    indent.canvas.drawText(text, Rect(0, 0, 100, 120), font, Color::blackColor(), ui::TextAlignment::Left,
                           LineBreakMode::WordWrap, 0, indented);
    ASSERT_TRUE(inkLeft(plain.bitmap, 0, lh) && inkLeft(indent.bitmap, 0, lh));
    EXPECT_NEAR(*inkLeft(indent.bitmap, 0, lh), *inkLeft(plain.bitmap, 0, lh) + 28, 0.6)
        << "the first glyph stands at the indent";
    ASSERT_TRUE(inkLeft(indent.bitmap, lh, 2 * lh));
    EXPECT_NEAR(*inkLeft(indent.bitmap, lh, 2 * lh), *inkLeft(plain.bitmap, lh, 2 * lh), 0.6)
        << "the second line is not indented";

    // Spacing adds between lines, measured and drawn alike.
    const ui::ParagraphStyle spaced{8, 0};
    const ui::Size one = measurer.measure("中文", font, {100, 10000}, LineBreakMode::WordWrap, spaced);
    const ui::Size two = measurer.measure(text, font, {100, 10000}, LineBreakMode::WordWrap);
    const ui::Size twoSpaced = measurer.measure(text, font, {100, 10000}, LineBreakMode::WordWrap, spaced);
    EXPECT_EQ(one.height, std::ceil(lh)) << "no spacing after a single line";
    // The text must take exactly two lines, with one gap between them; with more lines the spacing
    // would add a multiple of 8 and the next check would not hold.
    ASSERT_NEAR(two.height, std::ceil(2 * lh), 1);
    EXPECT_NEAR(twoSpaced.height, two.height + 8, 1);
    Drawing drawn(120, 120);
    drawn.canvas.drawText(text, Rect(0, 0, 100, 120), font, Color::blackColor(), ui::TextAlignment::Left,
                          LineBreakMode::WordWrap, 0, spaced);
    // The gap runs from lh to lh + 8. A point is left out at either end, where the ink of the
    // neighbouring lines may reach in.
    EXPECT_FALSE(inkLeft(drawn.bitmap, lh + 1, lh + 7)) << "the gap between the lines stays empty";
    auto ink = render_test::inkBounds(drawn.bitmap, kScale);
    ASSERT_TRUE(ink);
    EXPECT_NEAR(ink->maxY(), twoSpaced.height, 4);
}

TEST(CairoCanvasTest, ShapesFillWhatTheyCover) {
    Drawing d(100, 100);
    const auto red = Bitmap::Pixel{255, 0, 0, 255};
    const auto blue = Bitmap::Pixel{0, 0, 255, 255};
    const auto none = Bitmap::Pixel{};
    d.canvas.fillRect(Rect(10, 10, 40, 40), Color::redColor(), 10);
    d.canvas.strokeRect(Rect(60, 10, 30, 30), Color::blueColor(), 2);
    d.canvas.fillEllipse(Rect(10, 60, 40, 20), Color::blueColor());
    // A width of 2 around y = 70 covers 69 to 71, so the checks find ink at 70 and none at 73.
    d.canvas.drawLine({60, 70}, {95, 70}, Color::redColor(), 2);
    // save and restore keep the clip from acting on later drawing. The fill covers x from 50 to
    // 100, but the clip lets through only 60 to 70, so (65, 90) is painted and (75, 90) is not.
    // Half opacity gives alpha 127.5, rounded to 128.
    d.canvas.save();
    d.canvas.clip(Rect(60, 85, 10, 10));
    d.canvas.fillRect(Rect(50, 80, 50, 20), Color::rgba(0, 0, 1, 0.5));
    d.canvas.restore();
    d.canvas.fillRect(Rect(0, 0, 5, 5), Color::clear());

    EXPECT_EQ(d.at(30, 30), red);
    // The corner's circle has its centre at (20, 20) and radius 10, and this point lies about 13.4
    // away from it.
    EXPECT_EQ(d.at(10.5, 10.5), none) << "rounded corner";
    EXPECT_EQ(d.at(30, 10.5), red) << "straight edge";
    EXPECT_EQ(d.at(60, 25), blue);
    EXPECT_EQ(d.at(75, 25), none) << "a stroke leaves the inside";
    EXPECT_EQ(d.at(30, 70), blue);
    // With centre (30, 70) and half axes 20 and 10, the point gives 0.95² + 0.9², about 1.71,
    // which is more than 1 and so outside.
    EXPECT_EQ(d.at(11, 61), none) << "outside the ellipse, inside its box";
    EXPECT_EQ(d.at(80, 70), red);
    EXPECT_EQ(d.at(80, 73), none);
    EXPECT_EQ(d.at(65, 90).alpha, 128);
    EXPECT_EQ(d.at(75, 90), none) << "clipped";
    EXPECT_EQ(d.at(2, 2), none);
}

// 6 x 6 pixels at scale 2 (3 x 3 points): red corners, green edges, a blue middle, 2 pixels each.
std::shared_ptr<ui::Image> ninePatch() {
    std::vector<uint32_t> px(36);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Counts on how many axes the pixel lies in an outer band: (5, 0) gives 2 and is a red
            // corner, (0, 3) gives 1 and is a green edge, (2, 2) gives 0 and is blue.
            int edges = (x < 2 || x >= 4) + (y < 2 || y >= 4);
            px[y * 6 + x] = edges == 2 ? 0xffff0000 : edges == 1 ? 0xff00ff00 : 0xff0000ff;
        }
    return ui::Image::imageWithPixels(6, 6, px, 2);
}

TEST(CairoCanvasTest, PicturesStretchWholeOrInNineSlices) {
    const auto red = Bitmap::Pixel{255, 0, 0, 255};
    const auto green = Bitmap::Pixel{0, 255, 0, 255};
    const auto blue = Bitmap::Pixel{0, 0, 255, 255};
    auto image = ninePatch();
    ASSERT_TRUE(image);
    Drawing d(100, 100);
    // Caps of 1 point are 2 pixels of the picture, just its red corners. They keep their size,
    // while the 1-point middle stretches to 28 x 18 points. Without caps, in the next call, each
    // band grows from 1 point to 10.
    d.canvas.drawImage(*image->resizableImage({1, 1, 1, 1}), Rect(0, 0, 30, 20));
    d.canvas.drawImage(*image, Rect(40, 0, 30, 30));
    d.canvas.drawImage(*image, Rect(80, 0, 15, 15), 0.5);
    // Caps larger than the target shrink to fit it.
    d.canvas.drawImage(*image->resizableImage({1, 1, 1, 1}), Rect(0, 40, 1, 1));
    d.bitmap.writePng(testing_support::outDir() / "canvas-images.png");

    EXPECT_EQ(d.at(0.2, 0.2), red);
    EXPECT_EQ(d.at(29.7, 19.7), red);
    EXPECT_EQ(d.at(15, 0.5), green) << "top edge, stretched along";
    EXPECT_EQ(d.at(0.5, 10), green);
    EXPECT_EQ(d.at(1.5, 1.5), blue) << "the corner keeps its size";
    EXPECT_EQ(d.at(15, 10), blue);
    EXPECT_EQ(d.at(41.5, 1.5), red) << "a plain picture stretches whole";
    EXPECT_EQ(d.at(55, 15), blue);
    EXPECT_EQ(d.at(82, 2).alpha, 128);
    // The two caps need 2 points but have 1, so each shrinks to half a point. The red corners then
    // meet and fill the target, and nothing spills past it.
    EXPECT_EQ(d.at(0.2, 40.2), red);
    EXPECT_EQ(d.at(0.8, 40.8), red);
    EXPECT_EQ(d.at(1.5, 41.5), Bitmap::Pixel{});
}

TEST(CairoCanvasTest, PatternColoursTileThePicture) {
    // 2 x 2 pixels at scale 1: black and white diagonals.
    auto checker = ui::Image::imageWithPixels(2, 2, {0xff000000, 0xffffffff, 0xffffffff, 0xff000000});
    ASSERT_TRUE(checker);
    // No scale is set on this context, so one pixel of the picture falls on one pixel of the
    // bitmap.
    Bitmap bitmap(20, 20);
    cairo_t* cr = cairo_create(bitmap.surface());
    {
        // The block ends the canvas's life before its context is destroyed.
        render::CairoCanvas canvas(cr);
        canvas.fillRect(Rect(0, 0, 10, 10), Color::patternImage(checker));
    }
    cairo_destroy(cr);
    const auto black = Bitmap::Pixel{0, 0, 0, 255};
    const auto white = Bitmap::Pixel{255, 255, 255, 255};
    // Tiling from the origin makes a pixel black when x + y is even and white when it is odd: (6,
    // 8) sums to 14, (7, 8) to 15.
    EXPECT_EQ(bitmap.pixel(0, 0), black);
    EXPECT_EQ(bitmap.pixel(1, 0), white);
    EXPECT_EQ(bitmap.pixel(6, 8), black);
    EXPECT_EQ(bitmap.pixel(7, 8), white);
    EXPECT_EQ(bitmap.pixel(12, 12), Bitmap::Pixel{});
}

TEST(BitmapTest, PngRoundTripAndBadFiles) {
    testing_support::TempDir dir;
    Drawing d(10, 10);
    d.canvas.fillRect(Rect(0, 0, 5, 10), Color::rgba(0, 1, 0, 1));
    ASSERT_TRUE(d.bitmap.writePng(dir.path() / "a.png"));
    auto back = Bitmap::readPng(dir.path() / "a.png");
    ASSERT_TRUE(back);
    // The file holds pixels, not points: 10 points are 20 pixels, and the 5-point fill covers
    // columns 0 to 9.
    EXPECT_EQ(back->width(), 20);
    EXPECT_EQ(back->height(), 20);
    EXPECT_EQ(back->pixel(2, 2), (Bitmap::Pixel{0, 255, 0, 255}));
    EXPECT_EQ(back->pixel(15, 2), Bitmap::Pixel{});
    // Reading outside the bitmap gives an empty pixel.
    EXPECT_EQ(back->pixel(-1, 2), Bitmap::Pixel{});

    EXPECT_FALSE(Bitmap::readPng(dir.path() / "missing.png"));
    std::ofstream(dir.path() / "junk.png") << "not a picture";
    EXPECT_FALSE(Bitmap::readPng(dir.path() / "junk.png"));
    // writePng does not create missing folders; it reports failure.
    EXPECT_FALSE(d.bitmap.writePng(dir.path() / "no-such-folder" / "b.png"));
}

}  // namespace
