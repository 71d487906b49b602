#pragma once

#include <optional>
#include <string>

// The bar colour of the member and module screens when a built app names none.
inline constexpr const char* kDefaultUserCenterNavBgColor = "50C6F8";

// The base settings of a built app (its file "clientBase.json").
struct ClientBaseProperty {
    std::string clientName;
    std::string clientIcon;
    std::string bgType;
    std::string bgColor;
    std::string bgPic;
    std::string fullScreenFlag;  // "0" when the file does not say
    std::string firstPageId;
    std::string firstPageXml;  // "page_<firstPageId>.json"
    std::string userName;
    std::string makeTimeStr;
    std::string version;
    std::string product;
    std::string info;
    std::string tieba;
    std::string userCenterNavBgColor;          // kDefaultUserCenterNavBgColor when the file does not say
    std::optional<std::string> clientIconUrl;  // no key fills it
    std::optional<std::string> bgPicUrl;       // no key fills it
};
