#pragma once

#include <string>

namespace web {

// A reference of a page (a link, a picture) made absolute against the page's address, as a
// browser does; the reference as it stands when either cannot be read as an address.
std::string resolveAddress(const std::string& base, const std::string& ref);

// The lower-case scheme of an address; empty when it has none.
std::string schemeOf(const std::string& url);

}  // namespace web
