#pragma once

#include <string>

// One row of an SMS screen's form.
struct SMSFormCellInfo {
    std::string name;     // the label; empty: none
    std::string defText;  // the placeholder
    double width = 0;     // of the text field
    bool secureFlag = false;
    bool numKeybord = false;  // the number pad instead of the default keyboard
    bool last = false;        // the return key is "Done" instead of "Next"
};
