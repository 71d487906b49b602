/*
 * Cuts a page's text to a beginning that keeps to limits on bytes, nesting depth and formatting
 * elements. One pass goes from '<' to '<', keeping a stack of the lower-case names of open
 * elements and a running count of formatting start tags; the helpers above it sort names into
 * groups and find where tags end. No tree is built and no text is copied: the result is a view
 * into the caller's text, which must outlive it.
 */
#include "Platform/Web/HtmlBounds.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace web {

namespace {

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool isVoid(const std::string& n) {
    return isOneOf(n, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                       "source", "track", "wbr", "keygen", "basefont", "bgsound", "frame", "image"});
}

bool isFormatting(const std::string& n) {
    return isOneOf(
        n, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

// An end tag does not reach past these to close an element opened before them.
bool isScopeBoundary(const std::string& n) {
    return isOneOf(n, {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template",
                       "svg", "math", "button", "select", "ul", "ol", "li", "dd", "dt"});
}

// Text up to their end tag is no markup.
bool isRawText(const std::string& n) {
    return isOneOf(n, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"});
}

// A start tag of the first name closes an open element of the second when that is the current one.
bool closesCurrent(const std::string& start, const std::string& current) {
    // Only the innermost open element is looked at: with li, b open, a new li closes neither and
    // the stack becomes li, b, li.
    if (start == current && isOneOf(start, {"p", "li", "tr", "td", "th", "option", "dt", "dd"})) return true;
    if (isOneOf(start, {"dt", "dd"}) && isOneOf(current, {"dt", "dd"})) return true;
    if (isOneOf(start, {"td", "th"}) && isOneOf(current, {"td", "th"})) return true;
    return false;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '-' || c == ':' || c == '_';
}

// The end of a tag starting at i ('<'): the index after its '>', quotes respected; npos when
// the text ends first.
size_t tagEnd(std::string_view s, size_t i) {
    char quote = 0;
    for (size_t k = i + 1; k < s.size(); ++k) {
        char c = s[k];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            // Only a quote right after '=' (and blanks) opens a quoted value.
            size_t p = k;
            while (p > i && std::isspace(static_cast<unsigned char>(s[p - 1]))) --p;
            // In <a title="x>y"> the first '>' is inside a value and is passed over; in <a b"c>
            // the quote follows no '=', so the '>' ends the tag.
            if (p > i && s[p - 1] == '=') quote = c;
        } else if (c == '>') {
            return k + 1;
        }
    }
    return std::string_view::npos;
}

// Only the searched text is folded to lower case, so the wanted text must be lower case already.
size_t findCaseless(std::string_view s, std::string_view what, size_t from) {
    for (size_t k = from; k + what.size() <= s.size(); ++k) {
        bool same = true;
        for (size_t j = 0; j < what.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(s[k + j])) == what[j];
        if (same) return k;
    }
    return std::string_view::npos;
}

}  // namespace

std::string_view HtmlBounds::within(std::string_view html) const {
    if (html.size() > maxBytes) html = html.substr(0, maxBytes);
    std::vector<std::string> open;
    size_t formatting = 0;
    size_t i = 0;
    while (i < html.size()) {
        size_t lt = html.find('<', i);
        // A '<' that is the last byte cannot begin a tag; stopping here also makes the read of the
        // next byte valid.
        if (lt == std::string_view::npos || lt + 1 >= html.size()) break;
        if (html.compare(lt, 4, "<!--") == 0) {
            size_t end = html.find("-->", lt + 4);
            if (end == std::string_view::npos) break;
            i = end + 3;
            continue;
        }
        bool closing = html[lt + 1] == '/';
        size_t nameStart = lt + (closing ? 2 : 1);
        // A doctype or a bare '<' in text is no element: the scan steps over that one character
        // and looks for the next '<'.
        if (nameStart >= html.size() || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) {
            i = lt + 1;
            continue;
        }
        size_t nameEnd = nameStart;
        while (nameEnd < html.size() && isNameChar(html[nameEnd])) ++nameEnd;
        std::string name = lower(html.substr(nameStart, nameEnd - nameStart));
        size_t end = tagEnd(html, lt);
        if (end == std::string_view::npos) break;
        if (closing) {
            // Closing an element also drops whatever was opened inside it: with div, p, b open,
            // </div> empties the stack. The name is compared before the boundary test, so </td>
            // closes a td, while </b> within that td cannot reach a b opened outside it. An end
            // tag that matches nothing changes nothing.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k] == name) {
                    open.resize(k);
                    break;
                }
                if (isScopeBoundary(open[k])) break;
            }
            i = end;
            continue;
        }
        if (name == "plaintext") return html.substr(0, end);
        // This comes before the depth test, so an li that replaces an li at the full depth still
        // fits.
        if (!open.empty() && closesCurrent(name, open.back())) open.pop_back();
        // The count never goes down on an end tag, as it limits the elements held by the page and
        // not those open at once. With a limit of 1000 the 1001st is cut off with all that
        // follows.
        if (isFormatting(name) && ++formatting > maxFormattingElements) return html.substr(0, lt);
        if (!isVoid(name)) {
            if (open.size() + 1 > maxDepth) return html.substr(0, lt);
            open.push_back(name);
        }
        i = end;
        if (isRawText(name)) {
            // What lies between is skipped, so a '<' in a script neither opens nor closes
            // anything. The element's own name, pushed just above, is popped here because its end
            // tag does not pass through the closing branch.
            size_t close = findCaseless(html, "</" + name, end);
            if (close == std::string_view::npos) break;
            open.pop_back();
            i = close;
            size_t closeEnd = tagEnd(html, close);
            i = closeEnd == std::string_view::npos ? html.size() : closeEnd;
        }
    }
    return html;
}

}  // namespace web
