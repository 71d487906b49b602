#pragma once

#include <string>

// One destination of the map navigation function page.
struct FunMapItem {
    std::string text;
    std::string longitude;
    std::string latitude;
};
