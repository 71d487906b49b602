#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/StoreProductViewController.h"

namespace ui {
class ViewController;
}

// Downloads of recommended apps: an App Store link opens the in-app App Store sheet, another web
// link goes to the system; either way the platform's download counter hears of it.
class AppStoreLink {
public:
    // The App Store item of a link of the App Store's host: the text between "id" and the "?"
    // after it, or the rest after "id" when there is no "?"; empty when there is none.
    static std::string itemIdentifier(const std::string& link, const std::string& appStoreHost);
    // Whether the system may be asked to open the link: web addresses only.
    static bool isWebLink(const std::string& link);
    // Whether the address is an https page of the App Store's host.
    static bool isAppStoreAddress(const std::string& address, const std::string& appStoreHost);

    // goAppStore:andAppAddress:itemId: the App Store sheet (from system version 6.0) presented by
    // presenter, reporting to delegate; else the system opens the link; else the toast
    // "打开地址失败!". The counter follows an opened sheet or link.
    static void goAppStore(const std::shared_ptr<ui::ViewController>& presenter,
                           std::weak_ptr<ui::StoreProductViewControllerDelegate> delegate,
                           const std::string& link, const std::string& itemId);
    // downLoadCount: the download counter for the app, on a worker of its own.
    static void downLoadCount(const std::string& itemId);
};
