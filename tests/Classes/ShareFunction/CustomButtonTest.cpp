/*
 * Checks that a button can carry data to its own tap handler. One button gets every payload field
 * and another gets none; both are put in the window and tapped, and the handler copies what it
 * reads from its sender into a Seen record. A last test covers typed reading of the object without
 * any tap.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/CustomButton.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class CustomButtonTest : public WidgetTest {};

struct Row {
    std::string name;
};

// What a tap handler read from its sender.
struct Seen {
    // The tap handler fills this struct by position, so the order of the fields here must match
    // the order of the values there.
    std::shared_ptr<Row> row;
    bool hadObject = false;
    int64_t rowId = -1;
    std::string netUrl, nexttext, nextparam, idStr, shareString;
    std::shared_ptr<ui::View> showView;
    std::shared_ptr<const ui::Image> postImage;
};

TEST_F(CustomButtonTest, TheTapHandlerReadsThePayloadFromTheSender) {
    auto list = ui::View::create();
    auto picture = ui::Image::imageWithColor(ui::Color::redColor(), {2, 2});
    auto filled = CustomButton::buttonWithType();
    filled->setObject(std::make_shared<Row>(Row{"第三行"}));
    filled->setRowId(7);
    filled->setNetUrl("0");
    filled->setNexttext("1002");
    filled->setNextparam("pause.png");
    filled->setIdStr("id");
    filled->setShareString("share");
    filled->setShowView(list);
    filled->setPostImage(picture);
    auto empty = CustomButton::buttonWithType();

    struct Case {
        std::shared_ptr<CustomButton> button;
        ui::Rect frame;
    };
    // The frames cover y 100 to 140 and y 200 to 240, so neither button hides the other from a
    // tap.
    const Case cases[] = {{filled, {0, 100, 100, 40}}, {empty, {0, 200, 100, 40}}};
    for (const auto& c : cases) {
        c.button->setFrame(c.frame);
        window->addSubview(c.button);
    }
    // The handlers hold a reference to this vector, so it has to outlive the taps below.
    std::vector<Seen> seen;
    for (const auto& c : cases) {
        c.button->addTarget(
            [&seen](ui::Control& sender) {
                auto& b = dynamic_cast<CustomButton&>(sender);
                seen.push_back({b.objectAs<Row>(), b.object().has_value(), b.rowId(), b.netUrl(),
                                b.nexttext(), b.nextparam(), b.idStr(), b.shareString(), b.showView(),
                                b.postImage()});
            },
            ui::ControlEventTouchUpInside);
    }

    ui::EventInjector input(window);
    // The order of the taps decides the order of the records: seen[0] is the filled button and
    // seen[1] the empty one.
    ASSERT_TRUE(input.tapView(filled));
    ASSERT_TRUE(input.tapView(empty));
    ASSERT_EQ(seen.size(), 2u);

    ASSERT_TRUE(seen[0].row);
    EXPECT_EQ(seen[0].row->name, "第三行");
    EXPECT_EQ(seen[0].rowId, 7);
    EXPECT_EQ(seen[0].netUrl, "0");
    EXPECT_EQ(seen[0].nexttext, "1002");
    EXPECT_EQ(seen[0].nextparam, "pause.png");
    EXPECT_EQ(seen[0].idStr, "id");
    EXPECT_EQ(seen[0].shareString, "share");
    EXPECT_EQ(seen[0].showView, list);
    EXPECT_EQ(seen[0].postImage, picture);

    EXPECT_FALSE(seen[1].hadObject);
    EXPECT_FALSE(seen[1].row);
    EXPECT_EQ(seen[1].rowId, 0);
    // The joined text is empty only when all five strings are.
    EXPECT_EQ(seen[1].netUrl + seen[1].nexttext + seen[1].nextparam + seen[1].idStr + seen[1].shareString,
              "");
    EXPECT_FALSE(seen[1].showView);
    EXPECT_FALSE(seen[1].postImage);
}

TEST_F(CustomButtonTest, AnObjectOfAnotherTypeReadsAsNothing) {
    auto button = CustomButton::buttonWithType();
    button->setObject(std::make_shared<ui::View>());
    EXPECT_FALSE(button->objectAs<Row>());
    // The object is still there, so the null above comes from the type asked for and not from a
    // lost object.
    EXPECT_TRUE(button->objectAs<ui::View>());
}

}  // namespace
