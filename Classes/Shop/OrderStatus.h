#pragma once

#include <string>

// The picture of an order status code in order rows and the order detail's status row: -1
// cancelled, 0 unconfirmed, 1 confirmed (online paid "icon_84", cash "icon_72"), 2 shipped,
// 3 completed, 4 unpaid; none for other codes.
inline std::string orderStatusPicture(int status, int payType) {
    switch (status) {
        case -1:
            return "icon_75";
        case 0:
            return "icon_71";
        case 1:
            return payType == 0 ? "icon_72" : "icon_84";
        case 2:
            return "icon_73";
        case 3:
            return "icon_74";
        case 4:
            return "icon_70";
        default:
            return {};
    }
}
