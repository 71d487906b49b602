/*
 * Prepares what the component tests share: fresh application state, a directory for made-up
 * pictures, fixed text measurement, and a page receiver that records what components open.
 */
#include "tests/Classes/StaticItemView/ComponentTestSupport.h"

#include <cairo.h>

#include "Classes/Config/ConfigValue.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ZRJSON.h"
#include "Platform/Render/Bitmap.h"
#include "Platform/UIKit/TextMeasurer.h"

void ComponentTest::SetUp() {
    ManualClockTest::SetUp();
    AppState::reset();
    AppState::shared().clientResourcesDir = dir_.path().string();
    ui::TextMeasurer::install(std::make_shared<ui::FixedTextMeasurer>());
    ScreenDirectory::install(screens::shell::page, [this](const std::string& id, const std::string& type,
                                                          const std::shared_ptr<MainController>& page) {
        opened_.push_back({id, type, page != nullptr});
    });
}

void ComponentTest::TearDown() {
    // The receiver captures this fixture, so it has to be gone before the fixture is destroyed.
    ScreenDirectory::install(screens::shell::page, nullptr);
    ManualClockTest::TearDown();
}

void ComponentTest::picture(const std::string& name, int w, int h, uint32_t rgb) {
    render::Bitmap bitmap(w, h);
    cairo_t* cr = cairo_create(bitmap.surface());
    // Splits the colour into red, green and blue shares of 1: 0x3366aa gives 0.2, 0.4 and 0.667.
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_TRUE(bitmap.writePng(dir_.path() / name));
}

ns::Value ComponentTest::json(const std::string& text) {
    // Text that cannot be parsed gives an empty value, not a failure.
    return ZRJSON().objectWithString(std::string_view(text)).value_or(ns::Value());
}
