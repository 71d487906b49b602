#pragma once

#include <set>
#include <string>

namespace ui {

// The names Image::imageNamed found no picture for, since the program started or the last clear.
// A control whose picture is missing shows blank or not at all, so scripted sessions read them.
// Safe to use from any thread.
class MissingPictures {
public:
    static void note(const std::string& name);
    static std::set<std::string> names();
    static void clear();
};

}  // namespace ui
