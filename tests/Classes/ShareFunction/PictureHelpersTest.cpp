/*
 * Checks picture conversion and scaling on small two-coloured images, then a zoom view that fits a
 * picture and reacts to double taps. The colours show which part of a picture survived an
 * operation; the zoom test needs only the sizes.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/Photo.h"
#include "Classes/ShareFunction/PicZoomView.h"
#include "Classes/ShareFunction/UIImageCategory.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Image.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

// Opaque pixel with alpha in the top byte, then red, green and blue.
uint32_t argb(int r, int g, int b) {
    return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// Left half red, right half blue.
std::shared_ptr<ui::Image> halves(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = x < w / 2 ? argb(255, 0, 0) : argb(0, 0, 255);
    return ui::Image::imageWithPixels(w, h, std::move(px));
}

using PictureHelpersTest = WidgetTest;

TEST_F(PictureHelpersTest, PhotoTextRoundTripAndScalingThatCovers) {
    auto image = halves(40, 20);
    std::string text = Photo::image2String(*image);
    ASSERT_FALSE(text.empty());
    // Text that holds no picture gives null, so the result has to be tested before use.
    auto back = Photo::string2Image(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 40);
    EXPECT_EQ(back->pixelHeight(), 20);
    EXPECT_FALSE(Photo::string2Image("not a picture"));

    // 40 x 20 covering 10 x 10: scaled to 20 x 10, the middle 10 columns kept (red then blue).
    auto cover = Photo::scaleImage(*image, 10, 10);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->pixelWidth(), 10);
    EXPECT_EQ(cover->pixelHeight(), 10);
    EXPECT_EQ(cover->pixelAt(0, 5), argb(255, 0, 0));
    EXPECT_EQ(cover->pixelAt(9, 5), argb(0, 0, 255));

    std::string png = Photo::pngData(*image);
    // The same scaling from encoded bytes to encoded bytes. Input that cannot be decoded gives
    // empty data.
    auto fromData = ui::Image::imageWithData(Photo::scaleData(png, 10, 10));
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->pixelAt(9, 5), argb(0, 0, 255));
    EXPECT_TRUE(Photo::scaleData("junk", 10, 10).empty());

    auto round = Photo::createRoundedRectImage(*image, 40, 40);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->pixelAt(0, 0) >> 24, 0u);  // the corner is cut
    EXPECT_EQ(round->pixelAt(20, 20) >> 24, 255u);

    // The proportions are not kept: 2:1 becomes 4:3.
    auto resized = UIImageCategory::transformWidth(*image, 8, 6);
    EXPECT_EQ(resized->pixelWidth(), 8);
    EXPECT_EQ(resized->pixelHeight(), 6);
}

TEST_F(PictureHelpersTest, ZoomViewFitsThePictureAndDoubleTapToggles) {
    auto view = PicZoomView::create({0, 0, 320, 480});
    window->addSubview(view);
    struct Case {
        int w, h;
        ui::Rect frame;
    };
    // The scale is the smaller of the two ratios but at most 1, and the rest is split evenly. For
    // 640 x 480 it is 320 / 640 = 0.5, giving 320 x 240 at y = (480 - 240) / 2 = 120. The 100 x 50
    // picture stays as it is, at x = 110 and y = 215.
    const Case cases[] = {
        {640, 480, {0, 120, 320, 240}},  // shrunk to the width
        {200, 960, {110, 0, 100, 480}},  // shrunk to the height
        {100, 50, {110, 215, 100, 50}},  // small: kept and centred
    };
    for (const auto& c : cases) {
        view->setImage(halves(c.w, c.h));
        EXPECT_EQ(view->imageView()->frame(), c.frame) << c.w << "x" << c.h;
        EXPECT_EQ(view->contentSize(), c.frame.size);
    }
    // The taps are sent through the window, which is why the view was added to it.
    ui::EventInjector input(window);
    input.tap({160, 240}, 2);
    EXPECT_DOUBLE_EQ(view->zoomScale(), 2.5);
    input.tap({160, 240}, 2);
    EXPECT_DOUBLE_EQ(view->zoomScale(), 1);
    // A new picture starts unzoomed, whatever scale the last one was left at.
    view->setZoomScale(2);
    view->setImage(halves(10, 10));
    EXPECT_DOUBLE_EQ(view->zoomScale(), 1);
}

}  // namespace
