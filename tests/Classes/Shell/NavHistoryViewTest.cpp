/*
 * Builds top bars straight from a hand-filled record, with no page around them, and checks the
 * geometry, the button titles and the background. The record helper supplies a complete set of
 * values and a test changes the few it is about. The bar helper then hands the record over and
 * loads the view, so a changed record takes effect through a new bar.
 */
#include <gtest/gtest.h>

#include "Classes/Shell/GetMostColor.h"
#include "Classes/Shell/NavHistoryView.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

class NavHistoryViewTest : public ShellTest {
protected:
    std::shared_ptr<TopNavigationInfo> record(std::string h) {
        auto info = std::make_shared<TopNavigationInfo>();
        // Sizes, flags and colours are texts here, numbers included, so the bar has to do the
        // conversion that the tests check.
        info->h = std::move(h);
        info->text1Size = "18";
        info->text1Color = "FFFFFF";
        info->text1Blod = "1";
        info->bgType = "1";
        info->bgColor = "5B7F3A";
        info->bgAlpha = "100";
        info->leftBtnType = "1";
        info->rightBtnType = "1";
        info->leftBtnText = "返回";
        info->leftBtnTextColor = "FF0000";
        info->leftBtnTextSize = "14";
        info->leftBtnTextBold = "1";
        info->rightBtnText = "null";
        return info;
    }
    std::shared_ptr<NavHistoryView> bar(std::shared_ptr<TopNavigationInfo> info) {
        auto bar = NavHistoryView::create();
        // The record must be set before view() is called, because that call builds the subviews
        // from it. Its result is not used; it is made so that the returned bar is ready to
        // inspect.
        bar->setTopNavigationInfo(std::move(info));
        bar->view();
        return bar;
    }
};

TEST_F(NavHistoryViewTest, BarHeightPlacesTitleAndButtons) {
    struct Case {
        std::string h;
        double height, titleY, buttonY;
    };
    // A height of 44 gives 44 + 20 = 64 for the view, 44 / 2 = 22 for the title and 22 + 20 = 42
    // for the buttons. A height of 0 still gives a view of 64, but the centres are worked out from
    // 0 and come to 0 and 20.
    for (const Case& c : {Case{"44", 64, 22, 42}, Case{"0", 64, 0, 20}, Case{"60", 80, 30, 50}}) {
        auto b = bar(record(c.h));
        EXPECT_EQ(b->view()->frame(), (ui::Rect{0, -20, 320, c.height})) << c.h;
        EXPECT_DOUBLE_EQ(b->pageHeight(), c.height);
        EXPECT_EQ(b->statusStrip()->frame(), (ui::Rect{0, 0, 320, 20}));
        // A centre is measured in the superview. The title sits inside navImageView, so its y does
        // not contain the 20 points found in the buttons' values.
        EXPECT_EQ(b->navTitle()->superview(), b->navImageView());
        EXPECT_DOUBLE_EQ(b->navTitle()->center().y, c.titleY) << c.h;
        EXPECT_DOUBLE_EQ(b->navBackBtn()->center().y, c.buttonY) << c.h;
        EXPECT_DOUBLE_EQ(b->rightBtn()->center().y, c.buttonY) << c.h;
        EXPECT_EQ(b->navTitle()->font(), ui::Font::boldSystemFont(18));
        EXPECT_EQ(b->navTitle()->lineBreakMode(), ui::LineBreakMode::TruncateTail);
    }
}

TEST_F(NavHistoryViewTest, ButtonsShowTheirTextsUnlessHiddenOrNull) {
    auto info = record("44");
    auto b = bar(info);
    EXPECT_FALSE(b->navBackBtn()->isHidden());
    EXPECT_EQ(b->navBackBtn()->title(), "返回");
    EXPECT_EQ(b->navBackBtn()->titleColor(), ui::Color::redColor());
    EXPECT_EQ(b->navBackBtn()->titleLabel()->font(), ui::Font::boldSystemFont(14));
    EXPECT_EQ(b->rightBtn()->title(), "");  // "null" shows no title

    info = record("44");
    info->leftBtnType = "0";
    // The text must not reach the title even though the button is hidden: "(null)" is treated as
    // no text, as "null" is above.
    info->leftBtnText = "(null)";  // a file without the key
    b = bar(info);
    EXPECT_TRUE(b->navBackBtn()->isHidden());
    EXPECT_EQ(b->navBackBtn()->title(), "");

    // The picture file has to exist before the bar is built, since the bar loads it by name while
    // its view is made.
    writePicture(home.path(), "fav.png", 20, 20, ui::Color::redColor());
    info = record("44");
    info->rightBtnText = "收藏";
    info->rightBtnPic = "fav.png";
    b = bar(info);
    ASSERT_TRUE(b->rightBtn()->image());
    EXPECT_EQ(b->rightBtn()->title(), "");  // the picture replaces the title
    EXPECT_EQ(b->rightBtn()->imageView()->contentMode(), ui::ContentMode::ScaleAspectFit);
}

TEST_F(NavHistoryViewTest, BackgroundColourOrPictureAlsoFillsTheStatusStrip) {
    struct Case {
        std::string alpha;
        double expected;
    };
    // The text is a percentage, so 50 becomes 0.5. A negative value such as -5 does not give a
    // transparent bar but a fully opaque one.
    for (const Case& c : {Case{"50", 0.5}, Case{"-5", 1.0}, Case{"100", 1.0}}) {
        auto info = record("44");
        info->bgAlpha = c.alpha;
        auto b = bar(info);
        EXPECT_DOUBLE_EQ(b->navImageView()->backgroundColor().alpha, c.expected) << c.alpha;
        EXPECT_EQ(b->statusStrip()->backgroundColor(), b->navImageView()->backgroundColor());
    }
    auto picture = writePicture(home.path(), "topbar.png", 320, 44, ui::Color::rgba(0.2, 0.6, 0.4));
    auto info = record("44");
    info->bgType = "2";
    info->bgPic = "topbar.png";
    auto b = bar(info);
    ASSERT_TRUE(b->navImageView()->image());
    // The expected colour is computed from the same picture with one main colour asked for, so the
    // test does not depend on how the picture file rounds its colours.
    EXPECT_EQ(b->statusStrip()->backgroundColor(),
              GetMostColor::mainColoursInImage(*picture, 1).colours.front());

    // The record still holds the colour 5B7F3A, yet the strip must be clear: with type 2 a missing
    // picture does not fall back to the colour.
    info->bgPic = "missing.png";  // nothing is drawn
    b = bar(info);
    EXPECT_FALSE(b->navImageView()->image());
    EXPECT_TRUE(b->statusStrip()->backgroundColor().isClear());
}

}  // namespace
