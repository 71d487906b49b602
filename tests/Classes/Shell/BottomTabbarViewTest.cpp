/*
 * Builds tab bars straight from records in memory, without pages or a controller, and checks their
 * geometry, pictures and scrolling. record() makes the description, bar() turns it into a view in
 * the window, and itemButtons() and fileOf() read the result back. The selected index and the
 * scroll offset live in the app's shared state, which the bar both reads and writes. Tests that
 * depend on them therefore set them before building the bar.
 */
#include <gtest/gtest.h>

#include "Classes/Shell/BottomTabbarView.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

class BottomTabbarViewTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The names must match those in record(), since the tests tell an arrow's or item's state
        // by the file name of its picture.
        for (const char* name : {"left.png", "left_on.png", "right.png", "right_on.png"})
            writePicture(home.path(), name, 10, 49, ui::Color::grayColor());
        // The height of 30 enters the layout sums below: a picture of another height would move
        // the expected frames.
        writePicture(home.path(), "icon.png", 30, 30, ui::Color::blueColor());
        writePicture(home.path(), "icon_on.png", 30, 30, ui::Color::redColor());
    }
    // A record of n items (text and picture each) with the given mode keys.
    std::shared_ptr<BottomTabbarInfo> record(size_t n, std::string slipFlag, std::string slipWidth,
                                             std::string itemCount) {
        auto info = std::make_shared<BottomTabbarInfo>();
        // Numbers are given as text, as the bar's record holds them.
        info->h = "49";
        info->text1Size = "12";
        info->text1Color = "FFFFFF";
        info->bgType = "1";
        info->bgColor = "336699";
        // A percentage: the background is expected to have an alpha of 0.5.
        info->bgAlpha = "50";
        info->slipFlag = std::move(slipFlag);
        info->slipWidth = std::move(slipWidth);
        info->itemCount = std::move(itemCount);
        info->slipLeftPic = "left.png";
        info->slipLeftLightPic = "left_on.png";
        info->slipRightPic = "right.png";
        info->slipRightLightPic = "right_on.png";
        // Item j gets the text Tj and page 100 + j, so item 3 is "T3" with page 103. All items
        // share the same two pictures, which makes the lit one a mark of selection alone.
        for (size_t j = 0; j < n; ++j) {
            auto item = std::make_shared<BottomTabbarItemInfo>();
            item->pic = "icon.png";
            item->pressPic = "icon_on.png";
            item->text1 = "T" + std::to_string(j);
            item->nPageid = std::to_string(100 + j);
            item->nPageType = "0";
            info->items.push_back(item);
        }
        return info;
    }
    // Each call adds another bar at the same place in the window. Loops take theirs out again so
    // that bars do not pile up.
    std::shared_ptr<BottomTabbarView> bar(std::shared_ptr<BottomTabbarInfo> info) {
        auto view = BottomTabbarView::create({0, 0, 320, 49}, std::move(info), {});
        window->addSubview(view);
        return view;
    }
    // Keeps the order of the subviews, so a position in the result can be compared with the item's
    // index and tag. Children that are not buttons are left out.
    static std::vector<std::shared_ptr<ui::Button>> itemButtons(const BottomTabbarView& view) {
        std::vector<std::shared_ptr<ui::Button>> out;
        for (const auto& v : view.scrollView()->subviews())
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v)) out.push_back(b);
        return out;
    }
    // A missing image gives an empty name, so a comparison fails cleanly instead of reading
    // through null.
    static std::string fileOf(const std::shared_ptr<const ui::Image>& image) {
        return image ? std::filesystem::path(image->path()).filename().string() : std::string();
    }
};

TEST_F(BottomTabbarViewTest, FixedAndScrollingModesShareTheWidth) {
    struct Case {
        size_t items;
        std::string slipFlag, slipWidth, itemCount;
        bool scrolling, arrows;
        double itemWidth;
        ui::Rect scrollFrame;
    };
    // Fixed mode divides the whole width by the number of items, 320 / 4 = 80, and ignores both
    // the slip width and the item count. Scrolling mode first takes an arrow's width off each side
    // and divides the rest by the item count: (320 - 2 * 20) / 4 = 70. With a slip width of 0
    // there are no arrows and the full 320 is shared, which gives 80 for 4 and 64 for 5.
    const Case cases[] = {
        {4, "0", "20", "3", false, false, 80, {0, 0, 320, 49}},
        {8, "1", "20", "4", true, true, 70, {20, 0, 280, 49}},
        {8, "1", "0", "4", true, false, 80, {0, 0, 320, 49}},
        {8, "1", "0", "0", true, false, 64, {0, 0, 320, 49}},                 // item count 0 counts as 5
        {8, "(null)", "(null)", "(null)", true, false, 64, {0, 0, 320, 49}},  // a file without the keys
        {0, "0", "20", "4", true, false, 70, {20, 0, 280, 49}},               // no items: never fixed
    };
    for (const auto& c : cases) {
        auto view = bar(record(c.items, c.slipFlag, c.slipWidth, c.itemCount));
        std::string name =
            std::to_string(c.items) + " items, slipFlag " + c.slipFlag + ", slipWidth " + c.slipWidth;
        EXPECT_DOUBLE_EQ(view->itemWidth(), c.itemWidth) << name;
        EXPECT_EQ(view->scrollView()->frame(), c.scrollFrame) << name;
        EXPECT_EQ(view->leftButton()->isHidden(), !c.arrows) << name;
        EXPECT_EQ(view->rightButton()->isHidden(), !c.arrows) << name;
        if (c.scrolling) {
            // Eight items of 70 make a content 560 wide behind a frame of 280.
            EXPECT_EQ(view->scrollView()->contentSize(), (ui::Size{c.items * c.itemWidth, 49})) << name;
        }
        auto buttons = itemButtons(*view);
        ASSERT_EQ(buttons.size(), c.items) << name;
        for (size_t j = 0; j < buttons.size(); ++j) {
            EXPECT_EQ(buttons[j]->frame(), (ui::Rect{j * c.itemWidth, 0, c.itemWidth, 49})) << name;
            EXPECT_EQ(buttons[j]->tag(), int(j));
        }
        // The background spans the whole bar, also under the arrows where the scroll view is only
        // 280 wide.
        EXPECT_EQ(view->bgImageView()->frame(), (ui::Rect{0, 0, 320, 49}));
        EXPECT_DOUBLE_EQ(view->bgImageView()->backgroundColor().alpha, 0.5);
        view->removeFromSuperview();
    }
}

TEST_F(BottomTabbarViewTest, ArrowsShowWhetherMoreItemsLieAside) {
    // The content is 560 wide and 280 of it shows, so the offset runs from 0 to 280.
    auto view = bar(record(8, "1", "20", "4"));
    EXPECT_EQ(view->leftButton()->frame(), (ui::Rect{0, 0, 20, 49}));
    EXPECT_EQ(view->rightButton()->frame(), (ui::Rect{300, 0, 20, 49}));
    EXPECT_EQ(fileOf(view->leftButton()->image()), "left.png");
    EXPECT_EQ(fileOf(view->rightButton()->image()), "right_on.png");  // more to the right

    // The bar follows the scroll view at once: both the stored offset and the arrows are expected
    // to change without another call.
    view->scrollView()->setContentOffset({280, 0});  // the end
    EXPECT_DOUBLE_EQ(app().tab2ContentOffsetX, 280);
    EXPECT_EQ(fileOf(view->leftButton()->image()), "left_on.png");
    EXPECT_EQ(fileOf(view->rightButton()->image()), "right.png");

    // The offset is stored as it is, not clamped to 0, while the arrows look as they do at the
    // start.
    view->scrollView()->setContentOffset({-15, 0});  // pulled past the start
    EXPECT_DOUBLE_EQ(app().tab2ContentOffsetX, -15);
    EXPECT_EQ(fileOf(view->leftButton()->image()), "left.png");
    EXPECT_EQ(fileOf(view->rightButton()->image()), "right_on.png");

    // Four items that fit: the right arrow starts plain.
    auto fits = bar(record(4, "1", "20", "4"));
    // Four items of 70 fill the 280 exactly, so nothing lies to the right.
    EXPECT_EQ(fileOf(fits->rightButton()->image()), "right.png");
}

TEST_F(BottomTabbarViewTest, ItemPictureAndLabelShareTheHeight) {
    auto info = record(4, "0", "0", "4");
    info->items[1]->pic = "";          // text only
    info->items[2]->text1 = "";        // picture only
    info->items[3]->text1 = "(null)";  // a tab without the text key: no label
    // Set before the bar is built, as the item pictures are checked right after that with no
    // further call.
    app().tab2CurSelectIndex = 0;
    auto view = bar(info);
    auto buttons = itemButtons(*view);
    ASSERT_EQ(buttons.size(), 4u);
    // Only children tagged -1 count as the item's own parts. Either half of the pair stays null
    // when the item lacks it, which the checks below rely on.
    auto parts = [](const std::shared_ptr<ui::Button>& b) {
        std::pair<std::shared_ptr<ui::ImageView>, std::shared_ptr<ui::Label>> out;
        for (const auto& v : b->subviews()) {
            if (v->tag() != -1) continue;
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v))
                out.second = l;
            else if (auto i = std::dynamic_pointer_cast<ui::ImageView>(v))
                out.first = i;
        }
        return out;
    };
    auto [pic0, label0] = parts(buttons[0]);
    ASSERT_TRUE(pic0 && label0);
    EXPECT_EQ(fileOf(pic0->image()), "icon_on.png");     // the selected item
    // Picture 30, gap 3 and label 12 take 45 of the 49 points. The remaining 4 are split, 2 above
    // the picture and 2 below the label.
    EXPECT_EQ(pic0->frame(), (ui::Rect{0, 2, 80, 30}));  // above the label, not across it
    EXPECT_EQ(pic0->contentMode(), ui::ContentMode::ScaleAspectFit);
    EXPECT_EQ(label0->frame(), (ui::Rect{0, 35, 80, 12}));  // 30 + 4 / 2 + 3
    EXPECT_EQ(label0->text(), "T0");
    EXPECT_EQ(label0->font(), ui::Font::boldSystemFont(12));
    EXPECT_EQ(label0->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(label0->textAlignment(), ui::TextAlignment::Center);

    auto [pic1, label1] = parts(buttons[1]);
    EXPECT_FALSE(pic1);
    ASSERT_TRUE(label1);
    // Centred alone: (49 - 12) / 2 = 18.5.
    EXPECT_EQ(label1->frame(), (ui::Rect{0, 18.5, 80, 12}));

    auto [pic2, label2] = parts(buttons[2]);
    ASSERT_TRUE(pic2);
    EXPECT_EQ(fileOf(pic2->image()), "icon.png");
    EXPECT_EQ(pic2->frame(), (ui::Rect{0, 9.5, 80, 30}));  // alone: in the middle of the item
    EXPECT_FALSE(label2);

    auto [pic3, label3] = parts(buttons[3]);
    EXPECT_TRUE(pic3);
    EXPECT_FALSE(label3);
    // Looks through the whole window, so the text may not turn up outside the item either.
    EXPECT_FALSE(ui::EventInjector(window).findText("(null)"));
}

TEST_F(BottomTabbarViewTest, AppearingBringsTheSelectedItemIntoView) {
    struct Case {
        int selected;
        double stored, expected;
    };
    // Items are 70 wide and 280 shows. Item 6 spans 420 to 490, so from offset 0 the bar moves
    // just far enough to show its right edge: 490 - 280 = 210. At 280 the visible part is 280 to
    // 560 and already holds it, so the offset stays. Item 2, at 140 to 210, is likewise in view
    // from 70.
    const Case cases[] = {{6, 0, 210}, {6, 280, 280}, {2, 70, 70}, {0, 0, 0}};
    for (const auto& c : cases) {
        app().tab2CurSelectIndex = c.selected;
        app().tab2ContentOffsetX = c.stored;
        auto view = bar(record(8, "1", "20", "4"));
        // No controller is involved here, so the test makes the call that brings the item into
        // view. It comes after both state values are set and the bar is built.
        view->viewWillAppear();
        EXPECT_DOUBLE_EQ(view->scrollView()->contentOffset().x, c.expected) << c.selected << " " << c.stored;
        // The adjusted offset is written back to the shared state.
        EXPECT_DOUBLE_EQ(app().tab2ContentOffsetX, c.expected);
        view->removeFromSuperview();
    }
}

}  // namespace
