// The column rule of an article page follows the width of its web view.
#include "Classes/ShareFunction/WebColumnLayout.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

class WebColumnLayoutTest : public testing_support::ManualClockTest {};

TEST_F(WebColumnLayoutTest, TheColumnIsAsWideAsTheWebView) {
    for (double width : {320.0, 287.5}) {
        auto web = ui::WebView::create(ui::Rect{0, 0, width, 400});
        WebColumnLayout::fitToWidth(*web);
        ASSERT_FALSE(web->evaluatedScripts().empty());
        const std::string& rule = web->evaluatedScripts().back();
        EXPECT_NE(rule.find("addCSSRule('html', 'padding: 0px; height: 0px; -webkit-column-gap: 0px; "
                            "-webkit-column-width: " +
                            std::to_string(width) + "px;')"),
                  std::string::npos)
            << rule;
    }
}

}  // namespace
