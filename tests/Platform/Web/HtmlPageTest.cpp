#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/Web/DocumentContainer.h"
#include "Platform/Web/HtmlBounds.h"
#include "Platform/Web/HtmlPage.h"
#include "Platform/Web/WebAddress.h"

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(HtmlBoundsTest, DeepNestingIsCutWhereItPassesTheBound) {
    web::HtmlBounds bounds;
    bounds.maxDepth = 10;
    bounds.maxFormattingElements = 5;
    struct Case {
        std::string html;
        size_t kept;  // bytes of the beginning that stay
    };
    const std::string nine = repeat("<div>", 9);
    const Case cases[] = {
        // Ten levels fit, the eleventh start tag goes with all after it.
        {repeat("<div>", 12), 50},
        // Closed elements and void ones do not nest.
        {repeat("<div></div><br><img src=a>", 20), 20 * 26},
        // An end tag does not close past a table cell: the div stays open in the count.
        {repeat("<div><td></div>", 6), 15 * 5},
        // Markup inside a script or a comment is text.
        {nine + "<script>" + repeat("<div>", 30) + "</script><!--" + repeat("<p>", 30) + "-->x", 0},
        // A paragraph or a list item closes the one before it.
        {repeat("<p>a", 40) + repeat("<li>b", 40), 0},
        // Formatting elements count however they are closed: the sixth one is cut.
        {repeat("<b>x</b>", 7), 5 * 8},
    };
    for (const auto& c : cases) {
        std::string_view kept = bounds.within(c.html);
        EXPECT_EQ(kept.size(), c.kept ? c.kept : c.html.size()) << c.html;
        EXPECT_EQ(c.html.compare(0, kept.size(), kept), 0);
    }
    bounds.maxBytes = 16;
    EXPECT_EQ(bounds.within(repeat("a", 100)).size(), 16u);
}

TEST(HtmlBoundsTest, AVeryDeepPageStillLaysOutAndDraws) {
    ui::TextMeasurer::install(nullptr);
    web::HtmlPage page(repeat("<div><span><b>", 100000) + "深", "http://127.0.0.1/");
    ui::Size size = page.layout(320);
    EXPECT_EQ(size.width, 320);
    EXPECT_GE(size.height, 0);
}

// Text is cut into the pieces a line may break between: a closing mark stays with the character
// before it, ideographs part from each other, and a number keeps its point.
TEST(DocumentContainerTest, TextBreaksOnlyWhereALineMay) {
    web::DocumentContainer container("");
    std::vector<std::string> pieces;
    container.split_text(
        "静候两分钟。好茶 3.5\t“龙井”", [&](const char* word) { pieces.push_back(word); },
        [&](const char* space) { pieces.push_back("<" + std::string(space) + ">"); });
    EXPECT_EQ(pieces, (std::vector<std::string>{"静", "候", "两", "分", "钟。", "好", "茶", "< >", "3.5",
                                                "<\t>", "“龙", "井”"}));
}

TEST(WebAddressTest, ReferencesResolveAgainstTheirPage) {
    struct Case {
        const char* base;
        const char* ref;
        const char* resolved;
    } cases[] = {
        {"http://h:8/a/b.html", "c.png", "http://h:8/a/c.png"},
        {"http://h:8/a/b.html", "/c.png", "http://h:8/c.png"},
        {"http://h:8/a/b.html", "../c.html?x=1#f", "http://h:8/c.html?x=1#f"},
        {"http://h:8/a/", "//other.test/p", "http://other.test/p"},
        {"https://h/a", " tel:10086 ", "tel:10086"},
        {"file:///tmp/site/index.html", "pic.png", "file:///tmp/site/pic.png"},
        {"about:blank", "pic.png", "pic.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(web::resolveAddress(c.base, c.ref), c.resolved) << c.ref;
    EXPECT_EQ(web::schemeOf("HTTPS://x"), "https");
    EXPECT_EQ(web::schemeOf("1x://a"), "");
    EXPECT_EQ(web::schemeOf("noscheme"), "");
}

}  // namespace
