#pragma once

#include <string>

namespace ui {

// A failure the platform reports to a callback (a load, a save), with the text it shows a person.
struct Error {
    std::string domain;
    int code = 0;
    std::string localizedDescription;
};

}  // namespace ui
