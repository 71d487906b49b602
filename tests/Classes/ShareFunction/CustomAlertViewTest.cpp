/*
 * Shows two alerts in turn, chooses a button in each through injected input, and checks what their
 * shared delegate read from them. Handler copies the payload out during the callback, and the
 * assertions later run on those copies, in the order in which the alerts were answered.
 */
#include <gtest/gtest.h>

#include "Classes/ShareFunction/CustomAlertView.h"
#include "Platform/UIKit/EventInjector.h"
#include "tests/Classes/ShareFunction/WidgetTest.h"

namespace {

class CustomAlertViewTest : public WidgetTest {};

// A screen's alert handler: reads the payload of the alert it is told about.
class Handler : public ui::AlertViewDelegate {
public:
    void didDismissWithButtonIndex(ui::AlertView& alert, long index) override {
        auto& custom = dynamic_cast<CustomAlertView&>(alert);
        // An any_cast to a type other than the stored one throws, so an object has to go in as a
        // std::string, as the test does for "cart row". An unset object is recorded as empty text.
        heard.push_back({alert.tag(), index, custom.url(), custom.advertId(),
                         custom.object().has_value() ? std::any_cast<std::string>(custom.object()) : ""});
    }
    struct Heard {
        int tag;
        long index;
        std::string url;
        int32_t advertId;
        std::string object;
    };
    std::vector<Heard> heard;
};

TEST_F(CustomAlertViewTest, TheDelegateReadsThePayloadOfTheChosenAlert) {
    auto handler = std::make_shared<Handler>();
    auto update = CustomAlertView::create("发现新版本", "是否更新？", handler, "取消", {"更新"});
    update->setTag(3);
    update->setUrl("http://127.0.0.1/app.ipa");
    auto remove = CustomAlertView::create("提示", "确定删除吗？", handler, "取消", {"确定"});
    remove->setTag(9);
    remove->setUrl("42");
    remove->setObject(std::string("cart row"));
    remove->setAdvertId(5);

    ui::EventInjector input(window);
    update->show();
    EXPECT_EQ(update->buttonTitles(), (std::vector<std::string>{"取消", "更新"}));
    ASSERT_TRUE(input.chooseAlertButton("更新"));
    remove->show();
    ASSERT_TRUE(input.chooseAlertButton("取消"));

    ASSERT_EQ(handler->heard.size(), 2u);
    EXPECT_EQ(handler->heard[0].tag, 3);
    // Indexes follow buttonTitles(), where the cancel title comes first: "取消" is 0 and "更新" is 1.
    EXPECT_EQ(handler->heard[0].index, 1);
    EXPECT_EQ(handler->heard[0].url, "http://127.0.0.1/app.ipa");
    EXPECT_EQ(handler->heard[0].advertId, 0) << "nobody set it";
    EXPECT_EQ(handler->heard[0].object, "");
    EXPECT_EQ(handler->heard[1].tag, 9);
    EXPECT_EQ(handler->heard[1].index, 0);
    EXPECT_EQ(handler->heard[1].url, "42");
    EXPECT_EQ(handler->heard[1].advertId, 5);
    EXPECT_EQ(handler->heard[1].object, "cart row");
}

}  // namespace
