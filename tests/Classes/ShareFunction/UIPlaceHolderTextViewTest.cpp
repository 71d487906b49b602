/*
 * Checks a text view that shows a hint while it is empty. The hint is kept with 32 blanks behind
 * it and shown by a label whose alpha switches between 1 and 0 as the text changes. The changes
 * come from injected taps and typing as well as from setText(), since both ways must update the
 * label.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/UIPlaceHolderTextView.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class UIPlaceHolderTextViewTest : public WidgetTest {};

const std::string kBlanks(32, ' ');

TEST_F(UIPlaceHolderTextViewTest, StoresThePlaceholderWithThirtyTwoBlanks) {
    auto view = UIPlaceHolderTextView::create(ui::Rect{0, 0, 300, 100});
    EXPECT_EQ(view->placeholder(), kBlanks);
    EXPECT_EQ(view->placeholderColor(), ui::Color::lightGrayColor());
    view->setPlaceholder("写点评论");
    EXPECT_EQ(view->placeholder(), "写点评论" + kBlanks);
}

TEST_F(UIPlaceHolderTextViewTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    auto view = UIPlaceHolderTextView::create(ui::Rect{0, 0, 300, 100});
    view->setEditable(true);
    view->setPlaceholder("写点评论");
    view->setFont(ui::Font::systemFont(16));
    window->addSubview(view);
    auto other = ui::TextView::create(ui::Rect{0, 200, 300, 100});
    other->setEditable(true);
    window->addSubview(other);

    // The label is fetched after a drawing pass, and a second pass at the end must leave the same
    // one in place.
    view->drawRect(view->bounds());
    auto label = view->placeHolderLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(view->viewWithTag(999), label);
    EXPECT_EQ(view->subviews().front(), label) << "behind the other subviews";
    EXPECT_EQ(label->text(), "写点评论" + kBlanks);
    // 64 is the four characters at 16 points each, so the blanks add nothing to the label's width.
    EXPECT_EQ(label->frame(), (ui::Rect{8, 8, 64, 20}));
    EXPECT_EQ(label->font(), ui::Font::systemFont(16));
    EXPECT_EQ(label->alpha(), 1);

    ui::EventInjector input(window);
    ASSERT_TRUE(input.tapView(view));
    ASSERT_TRUE(input.typeText("好"));
    EXPECT_EQ(label->alpha(), 0);

    ASSERT_TRUE(input.tapView(other));  // another text view changes: nothing visible changes
    ASSERT_TRUE(input.typeText("x"));
    EXPECT_EQ(label->alpha(), 0);

    ASSERT_TRUE(input.tapView(view));
    ASSERT_TRUE(input.deleteBackward());
    EXPECT_EQ(label->alpha(), 1);

    view->setText("已有内容");
    EXPECT_EQ(label->alpha(), 0);
    view->setText("");
    EXPECT_EQ(label->alpha(), 1);

    view->setPlaceholder("新的");
    // The new placeholder reaches the existing label before any further drawing.
    EXPECT_EQ(label->text(), "新的" + kBlanks);
    view->drawRect(view->bounds());
    EXPECT_EQ(view->placeHolderLabel(), label) << "made once";
}

}  // namespace
