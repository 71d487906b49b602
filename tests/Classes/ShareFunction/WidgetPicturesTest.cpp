/*
 * Loads the widgets' pictures by name from the source tree's resource folder and compares their
 * sizes in points with those the layouts use. The folder is set on the global main bundle, so the
 * old path is saved first and put back after the loop.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Image.h"
#include "tests/support/TestSupport.h"

namespace {

// The pictures the shared widgets name are in the application package, at the sizes they are
// drawn at.
TEST(WidgetPicturesTest, ThePackageHoldsEveryPictureTheWidgetsName) {
    auto& bundle = ns::Bundle::mainBundle();
    auto saved = bundle.resourcePath();
    bundle.setResourcePath(testing_support::sourceDir() / "Resources");
    struct Picture {
        const char* name;
        ui::Size points;
    };
    // Several sizes match frames in the toast and waiting tests: 104 is the smallest toast, 30 its
    // icon, 80 the waiting box and 42.5 its spinner.
    const Picture pictures[] = {
        {"bg_inform_208.png", {104, 104}},    {"bg_waiting_160.png", {80, 80}},
        {"icon_toast_success.png", {30, 30}}, {"icon_toast_failed.png", {30, 30}},
        {"rotation.png", {42.5, 42.5}},       {"head_bg_small.png", {11, 27}},
        {"sys_rec_logo3.png", {16, 20}},      {"sys_rec_logo.png", {40, 40}},
    };
    for (const auto& p : pictures) {
        auto image = ui::Image::imageNamed(p.name);
        ASSERT_TRUE(image) << p.name;
        EXPECT_EQ(image->size(), p.points) << p.name;
    }
    bundle.setResourcePath(saved);
}

}  // namespace
