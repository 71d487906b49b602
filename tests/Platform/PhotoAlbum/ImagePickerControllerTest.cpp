#include "Platform/PhotoAlbum/ImagePickerController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Platform/Foundation/Sandbox.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/Render/Snapshot.h"
#include "tests/support/TestSupport.h"

namespace {

class ImagePickerControllerTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_TRUE(ns::Sandbox::setHome(home.path()));
        ui::PhotoAlbum::shared().reset();
    }
    void TearDown() override {
        ui::PhotoAlbum::shared().reset();
        ManualClockTest::TearDown();
    }

    testing_support::TempDir home;
};

TEST_F(ImagePickerControllerTest, TheLibraryShowsEachPictureAsASquareOfItsMiddle) {
    // A picture twice as wide as high in four bands: green, red, blue, green. Its square thumbnail
    // shows the middle (red and blue), not the whole picture squeezed (green at the edges).
    constexpr int w = 160, h = 80;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(x < 40 || x >= 120 ? 0xff00ff00 : x < 80 ? 0xffff0000 : 0xff0000ff);
    ui::PhotoAlbum::shared().writeImage(ui::Image::imageWithPixels(w, h, std::move(pixels), 1), nullptr);
    advance(0);

    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setSourceType(ui::ImagePickerSourceType::PhotoLibrary);
    picker->view()->setFrame({0, 0, 320, 568});
    picker->view()->layoutIfNeeded();
    const render::Bitmap b = render::Snapshot::render(*picker->view(), 1);
    // The first thumbnail: 75 points square at (4, 68).
    using Pixel = render::Bitmap::Pixel;
    EXPECT_EQ(b.pixel(4 + 3, 68 + 37), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(b.pixel(4 + 71, 68 + 37), (Pixel{0, 0, 255, 255}));
}

}  // namespace
