#pragma once

#include <string>

// The registration form carried from the first registration screen to the second.
struct MemberInfo {
    std::string phone;
    std::string password;
    std::string email;
    std::string nickName;
    std::string sex;  // "1" male, "0" female
};
