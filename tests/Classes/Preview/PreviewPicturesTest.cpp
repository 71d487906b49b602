/*
 * Checks the resources themselves rather than any screen: pictures must load by name with the
 * expected point size and scale 2, some must be clear, dim or red at chosen spots, and the scan
 * sound must have a given WAV layout and length. The fixture points the main bundle at the source
 * tree's Resources directory for each test and puts the old path back afterwards. The name lists
 * run through expectAll, while the tests that look at single spots read pixels directly or through
 * alpha.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Image.h"
#include "tests/support/TestSupport.h"

namespace {

struct Picture {
    const char* name;
    // In points, not pixels: at scale 2 a 320 by 568 picture holds 640 by 1136 pixels.
    ui::Size points;  // the frame the screens show it in
};

// The pictures and the click sound come from the client's own resources.
class PreviewPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main bundle is shared by the whole process, so the old path is kept for TearDown;
        // otherwise later tests would look up their resources in the wrong place.
        saved_ = ns::Bundle::mainBundle().resourcePath();
        ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources");
    }
    void TearDown() override { ns::Bundle::mainBundle().setResourcePath(saved_); }

    // A picture that doesn't load ends this helper at once, since the lines after it dereference
    // the image, and the names behind it go unchecked. A wrong size or scale is reported and the
    // loop goes on. The fatal assertion also requires the helper to return void.
    static void expectAll(std::initializer_list<Picture> pictures) {
        for (const auto& p : pictures) {
            auto image = ui::Image::imageNamed(p.name);
            ASSERT_TRUE(image) << p.name;
            EXPECT_EQ(image->size(), p.points) << p.name;
            EXPECT_EQ(image->scale(), 2) << p.name;
        }
    }

    // Takes a position in points and returns the top byte of the packed pixel, from 0 for clear to
    // 255 for opaque. At scale 2 the point (16, 16) reads pixel (32, 32). The position must lie
    // inside the picture.
    static uint32_t alpha(const ui::Image& image, double x, double y) {
        return image.pixelAt(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale())) >> 24;
    }

private:
    std::filesystem::path saved_;
};

TEST_F(PreviewPicturesTest, ThePackageHoldsEveryPictureThePreviewScreensName) {
    expectAll({
        {"sys_pre_bg.jpg", {320, 568}},        {"sys_pre_topbg.png", {320, 64}},
        {"sys_pre_topline.png", {320, 1}},     {"sys_pre_topshadow.png", {320, 10}},
        {"sys_pre_back.png", {45, 45}},        {"sys_pre_history.png", {45, 45}},
        {"sys_pre_code.png", {44, 44}},        {"sys_pre_more.png", {44, 44}},
        {"sys_pre_noapp.png", {260, 150}},     {"sys_pre_maincellbg.png", {309, 100}},
        {"sys_pre_icondefault.png", {57, 57}}, {"sys_pre_iconvip.png", {21, 13}},
        {"sys_pre_appview.png", {36, 36}},     {"sys_pre_appviewnew.png", {36, 36}},
        {"sys_pre_appcms.png", {36, 36}},      {"sys_pre_appcmsnew.png", {36, 36}},
        {"sys_pre_loadoff.png", {213, 17}},    {"sys_pre_loadon.png", {213, 17}},
        {"sys_pre_swip1.png", {165, 62}},      {"sys_pre_loginlogo.png", {260, 54}},
        {"sys_pre_loginbg.png", {310, 225}},   {"sys_pre_login.png", {120, 34}},
        {"sys_pre_codebg.png", {320, 416}},    {"sys_pre_codebg2.png", {320, 504}},
        {"sys_pre_alertbg.png", {276, 184}},   {"sys_pre_alertclose.png", {36, 36}},
        {"sys_pre_alertview.png", {117, 40}},  {"sys_pre_alertdownload.png", {117, 40}},
        {"sys_pre_linkview.png", {117, 40}},   {"sys_pre_prerefresh.png", {105, 44}},
        {"sys_pre_preback.png", {105, 44}},
    });
}

TEST_F(PreviewPicturesTest, ThePackageHoldsEveryPictureTheShellNames) {
    // The last two names carry no extension, so the lookup has to find their files without one.
    expectAll({
        {"sys_more_bg.jpg", {320, 568}},
        {"sys_pass_bg.jpg", {320, 568}},
        {"sys_more_topbg.png", {320, 64}},
        {"buy_topmenubg.png", {320, 64}},
        {"sys_more_close.png", {48, 30}},
        {"sys_more_back.png", {48, 30}},
        {"sys_more_cell1.png", {20, 20}},
        {"sys_more_cell2.png", {20, 20}},
        {"sys_more_cell3.png", {20, 20}},
        {"sys_more_cell5.png", {20, 20}},
        {"sys_more_cellline.png", {300, 2}},
        {"sys_more_single.png", {300, 44}},
        {"sys_more_singlehigh.png", {300, 44}},
        {"sys_more_top.png", {300, 44}},
        {"sys_more_tophigh.png", {300, 44}},
        {"sys_more_middle.png", {300, 50}},
        {"sys_more_middlehigh.png", {300, 50}},
        {"sys_more_bottom.png", {300, 44}},
        {"sys_more_bottomhigh.png", {300, 44}},
        {"sys_more_help.png", {274, 80}},
        {"sys_more_move.png", {36, 36}},
        {"sys_rec_recbtn.png", {28, 77}},
        {"sys_rec_reclabel.png", {24, 24}},
        {"sys_pass_input.png", {275, 53}},
        {"sys_pass_dot.png", {18, 18}},
        {"sys_pass_wrong.png", {120, 30}},
        {"sys_push_pre.png", {21, 24}},
        {"sys_push_preno.png", {21, 24}},
        {"sys_push_next.png", {21, 24}},
        {"sys_push_nextno.png", {21, 24}},
        {"sys_push_reload.png", {21, 24}},
        {"sys_push_website.png", {44, 15}},
        {"sys_search_backicon.png", {20, 18}},
        {"sys_btn_browser.png", {36, 36}},
        {"sys_dotno", {5, 5}},
        {"sys_dotyes", {5, 5}},
    });
}

TEST_F(PreviewPicturesTest, ThePackageHoldsEveryPictureTheMoreScreenNames) {
    expectAll({
        {"sys_pre_morelogo.png", {188, 117}},
        {"sys_pre_shadowbg.png", {40, 40}},
        {"sys_pre_moreright1.png", {36, 36}},
        {"sys_pre_moreright2.png", {36, 36}},
        {"sys_pre_moreright3.png", {36, 36}},
        {"sys_pre_moreright4.png", {36, 36}},
        {"sys_pre_morenew.png", {30, 16}},
        {"sys_pre_pushon.png", {39, 36}},
        {"sys_pre_pushoff.png", {39, 36}},
        {"sys_pre_applineh.png", {304, 1}},
        {"sys_pre_moreheaddefault.png", {32, 32}},
        {"sys_pre_moreheadmask.png", {32, 32}},
    });
    // The head frame lets the picture under it show in its middle.
    auto mask = ui::Image::imageNamed("sys_pre_moreheadmask.png");
    ASSERT_TRUE(mask);
    // The middle of the 32 point frame has to be fully clear, while pixel (2, 2) near the corner
    // has to be almost opaque so that it covers the picture below.
    EXPECT_EQ(alpha(*mask, 16, 16), 0u);
    EXPECT_GT(alpha(*mask, 1, 1), 200u);
}

// The scanner's overlay lies over the camera picture: its window must let the camera show and the
// rest must dim it.
TEST_F(PreviewPicturesTest, TheScanOverlaysAreClearInTheWindowAndDimAround) {
    for (const char* name : {"sys_pre_codebg.png", "sys_pre_codebg2.png"}) {
        auto image = ui::Image::imageNamed(name);
        ASSERT_TRUE(image) << name;
        const ui::Size s = image->size();
        // The height is a fraction because the two overlays differ in height: 416 * 0.3 is 124.8,
        // which reads pixel row 249, and 504 * 0.3 is 151.2, which reads row 302. The column is
        // 320 / 2 - 40 = 120 points for both.
        EXPECT_EQ(alpha(*image, s.width / 2 - 40, s.height * 0.3), 0u) << name;
        EXPECT_GT(alpha(*image, 10, 10), 100u) << name;
        EXPECT_GT(alpha(*image, s.width - 10, s.height - 10), 100u) << name;
    }
}

// The open and manage buttons of an app row: the "new" variant is the plain one with a red mark.
TEST_F(PreviewPicturesTest, TheNewRowButtonsCarryARedMark) {
    // The pairs hold string literals, so the names stay valid for the whole loop.
    for (auto [plainName, newName] : {std::pair{"sys_pre_appview.png", "sys_pre_appviewnew.png"},
                                      std::pair{"sys_pre_appcms.png", "sys_pre_appcmsnew.png"}}) {
        auto plain = ui::Image::imageNamed(plainName);
        auto marked = ui::Image::imageNamed(newName);
        ASSERT_TRUE(plain && marked) << newName;
        // These are pixel coordinates, not points: (60, 12) is the point (30, 6), in the upper
        // right part of the 36 point picture.
        const uint32_t mark = marked->pixelAt(60, 12);
        // Red, green and blue sit in the lower three bytes, so 0xFFE02010 splits into 224, 32 and
        // 16 and would pass as red.
        const uint32_t red = (mark >> 16) & 0xFF, green = (mark >> 8) & 0xFF, blue = mark & 0xFF;
        EXPECT_GT(red, 200u) << newName;
        EXPECT_LT(green, 100u) << newName;
        EXPECT_LT(blue, 100u) << newName;
        // Without this check a plain picture that already had the red spot would pass unnoticed.
        EXPECT_NE(plain->pixelAt(60, 12), mark) << plainName;
    }
}

// The scanner's click: a short 16-bit mono PCM WAV file.
TEST_F(PreviewPicturesTest, TheScanSoundIsAShortPcmClick) {
    auto path = ns::Bundle::mainBundle().pathForResource("sys_pre_scan", "wav");
    ASSERT_TRUE(path);
    std::ifstream in(*path, std::ios::binary);
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration. Binary mode keeps the bytes unchanged on platforms that translate line
    // ends.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixed offsets below reach up to byte 43, so a shorter file has to stop the test here.
    ASSERT_GE(bytes.size(), 44u);
    // Reads a little-endian number by starting at its last byte: the bytes 10 00 in hex give 0
    // first and then 16.
    auto number = [&](size_t at, int size) {
        uint32_t v = 0;
        for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(number(20, 2), 1u);   // PCM
    EXPECT_EQ(number(22, 2), 1u);   // mono
    EXPECT_EQ(number(34, 2), 16u);  // bits per sample
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const uint32_t rate = number(24, 4), data = number(40, 4);
    // The samples must fill the file right to its end, so an extra chunk before or after them
    // fails the test.
    EXPECT_EQ(data, bytes.size() - 44);
    // Each mono sample takes two bytes, so 4410 bytes at a rate of 44100 last 0.05 seconds. A rate
    // of zero gives no finite length and fails one of the bounds.
    const double seconds = static_cast<double>(data) / 2 / rate;
    EXPECT_GT(seconds, 0.01);
    EXPECT_LT(seconds, 0.1);
}

}  // namespace
