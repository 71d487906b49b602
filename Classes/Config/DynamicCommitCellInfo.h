#pragma once

#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"

// One field (question) of a form.
struct DynamicCommitCellInfo {
    std::string cellId;
    std::string title;
    // "1" single choice, "2" multiple choice, "3" input.
    std::string type;
    // Input fields: "1" telephone, "2" e-mail, "3" date and time, else free text.
    std::string inputType;
    std::string height;
    // "1": the field must be answered.
    std::string fillFlag;
    // Input below its label; no key of the file sets it.
    std::string titlePos = "0";
    // The choices, each a copy of its object in the page file ("label", "id"; the form view writes
    // "select").
    std::vector<ns::Dictionary> options;
};
