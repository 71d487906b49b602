#pragma once

#include <string>

// Settings of the call function page (code 3002).
struct FunPageTelInfo {
    std::string moduleType;
    std::string tel;
};
