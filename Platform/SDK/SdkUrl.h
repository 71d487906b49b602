#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sdk {

// The query of an URL as names and decoded values ("a=1&b=%E4%B8%AD"); a pair that cannot be
// decoded is left out, and a repeated name keeps its last value.
std::map<std::string, std::string> queryItems(std::string_view query);

// Whether two URL schemes are the same (schemes ignore case).
bool sameScheme(std::string_view a, std::string_view b);

}  // namespace sdk
