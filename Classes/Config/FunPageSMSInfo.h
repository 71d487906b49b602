#pragma once

#include <string>

// Settings of the SMS function page (code 3001).
struct FunPageSMSInfo {
    std::string moduleType;
    std::string tel;
    std::string text;
    std::string type;
};
