// The column rule of an article page follows the width of its web view, and the web view and the
// scroll view holding it take the height of the loaded page.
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

TEST_F(WebColumnLayoutTest, TheWebViewTakesThePagesHeightAndTheScrollViewReachesItsFoot) {
    const struct {
        const char* answer;
        double webHeight;
        double contentHeight;
    } cases[] = {
        {"900", 900, 1000},  // below the visible height: scrolls to the foot
        {"300", 300, 0},     // within it: no scrolling
        {"", 400, 0},        // no height: both kept
        {"0", 400, 0},      {"-20", 400, 0},
    };
    for (const auto& c : cases) {
        auto scroll = ui::ScrollView::create(ui::Rect{0, 44, 320, 500});
        auto web = ui::WebView::create(ui::Rect{0, 100, 320, 400});
        scroll->addSubview(web);
        web->setJavaScriptAnswer("document.documentElement.scrollHeight", c.answer);
        WebColumnLayout::fitHeight(*web, *scroll, 600);
        EXPECT_EQ(web->frame(), (ui::Rect{0, 100, 320, c.webHeight})) << c.answer;
        EXPECT_EQ(scroll->contentSize().height, c.contentHeight) << c.answer;
        if (c.contentHeight > 0) EXPECT_EQ(scroll->contentSize().width, 320) << c.answer;
    }
}

}  // namespace
