/*
 * Checks a page control that draws its dots with pictures. Each test sets the page count, pictures
 * and current page, then looks at the control's subviews, which are image views, one for each
 * page.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/EkPageControl.h"
#include "Platform/UIKit/ImageView.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class EkPageControlTest : public WidgetTest {};

TEST_F(EkPageControlTest, TheCurrentDotShowsTheCurrentPicture) {
    auto normal = ui::Image::imageWithColor(ui::Color::grayColor(), {5, 5});
    auto current = ui::Image::imageWithColor(ui::Color::whiteColor(), {5, 5});
    auto control = EkPageControl::create(ui::Rect{0, 0, 100, 20});
    control->setNumberOfPages(4);
    control->setImageNormal(normal);
    control->setImageCurrent(current);

    // Goes to the middle, back to the first and on to the last page, so a dot that kept the
    // current picture from an earlier step would be noticed.
    for (long page : {2L, 0L, 3L}) {
        control->setCurrentPage(page);
        const auto& dots = control->subviews();
        ASSERT_EQ(dots.size(), 4u);
        for (size_t i = 0; i < dots.size(); ++i) {
            auto dot = std::dynamic_pointer_cast<ui::ImageView>(dots[i]);
            ASSERT_TRUE(dot);
            EXPECT_EQ(dot->bounds(), (ui::Rect{0, 0, 5, 5}));
            // The pictures are compared by pointer, so an equal copy would not pass.
            EXPECT_EQ(dot->image(), static_cast<long>(i) == page ? current : normal) << page << " " << i;
        }
    }
}

TEST_F(EkPageControlTest, WithoutPicturesTheDotsAreLeftAlone) {
    auto control = EkPageControl::create(ui::Rect{0, 0, 100, 20});
    control->setNumberOfPages(3);
    control->setCurrentPage(1);
    for (const auto& dot : control->subviews()) {
        EXPECT_EQ(dot->bounds().width(), ui::PageControl::kDotSize);
        EXPECT_FALSE(std::dynamic_pointer_cast<ui::ImageView>(dot)->image());
    }
    // Setting the picture is enough to redraw the dots, with no new call to setCurrentPage.
    control->setImageCurrent(ui::Image::imageWithColor(ui::Color::whiteColor(), {5, 5}));
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ImageView>(control->subviews()[1])->image());
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::ImageView>(control->subviews()[0])->image())
        << "no normal picture";
}

}  // namespace
