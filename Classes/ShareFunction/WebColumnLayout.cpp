/*
 * Fits a loaded page to its screen by running scripts in it and reading back its height. The
 * scripts of fitToWidth build on one another and must keep their order: the sheet variable, the
 * function that uses it, then the call.
 */
#include "Classes/ShareFunction/WebColumnLayout.h"

#include <cstdio>

#include "Platform/Foundation/Value.h"

namespace WebColumnLayout {

void fitToWidth(ui::WebView& webView) {
    webView.stringByEvaluatingJavaScript("var mySheet = document.styleSheets[0];");
    webView.stringByEvaluatingJavaScript(
        "function addCSSRule(selector, newRule) {if (mySheet.addRule) {mySheet.addRule(selector, newRule);} "
        "else "
        "{ruleIndex = mySheet.cssRules.length;mySheet.insertRule(selector + '{' + newRule + ';}', "
        "ruleIndex);}}");
    // A view 320 points wide gives a column width of 320.000000px.
    char rule[200];
    std::snprintf(
        rule, sizeof rule,
        "addCSSRule('html', 'padding: 0px; height: 0px; -webkit-column-gap: 0px; -webkit-column-width: "
        "%fpx;')",
        webView.frame().width());
    webView.stringByEvaluatingJavaScript(rule);
}

void fitHeight(ui::WebView& webView, ui::ScrollView& scrollView, double visibleHeight) {
    const long long height =
        ns::textLongLongValue(webView.stringByEvaluatingJavaScript("document.documentElement.scrollHeight"));
    if (height <= 0) return;
    ui::Rect frame = webView.frame();
    frame.size.height = static_cast<double>(height);
    webView.setFrame(frame);
    const double foot = frame.y() + frame.height();
    // With the web view at 50 and a page height of 900, the foot is 950; at a visible height of
    // 480 the content becomes 950 high.
    if (foot > visibleHeight) scrollView.setContentSize({scrollView.bounds().width(), foot});
}

}  // namespace WebColumnLayout
