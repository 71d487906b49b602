// The size of a forum picture's box, from the width and height that the forum's reply gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Classes/Forum/ForumPictureBox.h"

namespace {

TEST(ForumPictureBoxTest, BoxesKeepFittingPicturesAndScaleWideOnesToTheWidth) {
    EXPECT_EQ(ForumPictureBox::boxSize({"p", 200, 100}, 250), (ui::Size{200, 100}));
    EXPECT_EQ(ForumPictureBox::boxSize({"p", 500, 300}, 250), (ui::Size{250, 150}));
    EXPECT_EQ(ForumPictureBox::boxSize({"p", 0, 0}, 250), (ui::Size{0, 0})) << "size not known";
}

TEST(ForumPictureBoxTest, SizesNoPictureCanHaveGiveTheBoxOfAnUnknownSize) {
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t width, height;
    } cases[] = {
        {-50, -50},          // would be a box of negative size
        {-500, 100},         // negative width passes the fit test
        {100, -1},           //
        {0, 480},            // empty on one side
        {1, 1'000'000'000},  // a box a billion points tall
        {2, kHuge},          //
        {kHuge, kHuge},      //
        {5000, 5000},        // more pixels than the decoder takes
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForumPictureBox::boxSize({"p", c.width, c.height}, 250), (ui::Size{0, 0}))
            << c.width << " x " << c.height;
}

}  // namespace
