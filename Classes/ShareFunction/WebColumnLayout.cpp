#include "Classes/ShareFunction/WebColumnLayout.h"

#include <cstdio>

namespace WebColumnLayout {

void fitToWidth(ui::WebView& webView) {
    webView.stringByEvaluatingJavaScript("var mySheet = document.styleSheets[0];");
    webView.stringByEvaluatingJavaScript(
        "function addCSSRule(selector, newRule) {if (mySheet.addRule) {mySheet.addRule(selector, newRule);} "
        "else "
        "{ruleIndex = mySheet.cssRules.length;mySheet.insertRule(selector + '{' + newRule + ';}', "
        "ruleIndex);}}");
    char rule[200];
    std::snprintf(
        rule, sizeof rule,
        "addCSSRule('html', 'padding: 0px; height: 0px; -webkit-column-gap: 0px; -webkit-column-width: "
        "%fpx;')",
        webView.frame().width());
    webView.stringByEvaluatingJavaScript(rule);
}

}  // namespace WebColumnLayout
