#pragma once

namespace web {

// The styles every page starts from (a browser's default styles of the HTML elements).
extern const char* const kDefaultStyle;

}  // namespace web
