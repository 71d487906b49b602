#include <gtest/gtest.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Image.h"
#include "tests/support/TestSupport.h"

namespace {

// The pictures of the courier, cancel reason, handling log and web page screens are in the
// client's own resources at the sizes the screens show them.
TEST(OrderScreenPicturesTest, ThePackageHoldsThePicturesOfTheOrderHandlingScreens) {
    struct Package {
        std::filesystem::path saved = ns::Bundle::mainBundle().resourcePath();
        Package() { ns::Bundle::mainBundle().setResourcePath(testing_support::sourceDir() / "Resources"); }
        ~Package() { ns::Bundle::mainBundle().setResourcePath(saved); }
    } package;
    const struct {
        const char* name;
        ui::Size points;
    } pictures[] = {
        {"sys_pre_shadowbg.png", {40, 40}}, {"sys_pre_orderarrow.png", {19, 19}},
        {"sys_pre_ship2.png", {84, 38}},    {"buy_btn_send.png", {50, 26}},
        {"buy_pay_goback.png", {35, 35}},   {"buy_pay_refresh.png", {35, 35}},
    };
    for (const auto& p : pictures) {
        auto image = ui::Image::imageNamed(p.name);
        ASSERT_TRUE(image) << p.name;
        EXPECT_EQ(image->size(), p.points) << p.name;
    }
}

}  // namespace
