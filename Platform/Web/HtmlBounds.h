#pragma once

#include <cstddef>
#include <string_view>

namespace web {

// The most of a page that is laid out: its bytes, how deep its elements may nest and how many
// formatting elements (which the parser may open again inside later blocks) it may hold. The
// layout walks the element tree recursively, so an unbounded depth would exhaust the stack.
struct HtmlBounds {
    size_t maxBytes = 4u << 20;
    size_t maxDepth = 128;
    size_t maxFormattingElements = 1000;

    // The longest beginning of the text within the bounds, cut before the tag that would break
    // them. The nesting is counted generously: where a parser may close elements implicitly, the
    // count assumes they stay open.
    std::string_view within(std::string_view html) const;
};

}  // namespace web
