/*
 * Opens the download page of a recommended app and reports the download. goAppStore first tries
 * the in-app store sheet with the item identifier cut from the link, then hands a web link to the
 * system, and shows a toast if neither works. Both successful ways call downLoadCount, which sends
 * its request on a separate worker so that the screen doesn't wait.
 */
#include "Classes/ShareAndFunctions/AppStoreLink.h"

#include <cctype>

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/ShareFunction/ServiceSettings.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Url.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Device.h"

namespace {

std::string lower(std::string text) {
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string AppStoreLink::itemIdentifier(const std::string& link, const std::string& appStoreHost) {
    if (appStoreHost.empty() || link.find(appStoreHost) == std::string::npos) return {};
    const size_t id = link.find("id");
    if (id == std::string::npos) return {};
    const size_t question = link.find('?');
    // For a link ending in "/app/id123?mt=8" the text from after "id" up to "?" is "123". A "?"
    // that comes before "id" gives an empty result.
    if (question != std::string::npos)
        return question > id ? link.substr(id + 2, question - id - 2) : std::string();
    return link.substr(id + 2);
}

bool AppStoreLink::isWebLink(const std::string& link) {
    // Schemes are case-insensitive, so "HTTPS" counts as well; a link without a host is refused.
    const std::string scheme = lower(ns::Url::parse(link).scheme);
    return (scheme == "http" || scheme == "https") && !ns::Url::parse(link).host.empty();
}

bool AppStoreLink::isAppStoreAddress(const std::string& address, const std::string& appStoreHost) {
    const ns::Url url = ns::Url::parse(address);
    // Compares the whole host, ignoring case. An empty appStoreHost matches nothing.
    return lower(url.scheme) == "https" && !appStoreHost.empty() && lower(url.host) == lower(appStoreHost);
}

void AppStoreLink::goAppStore(const std::shared_ptr<ui::ViewController>& presenter,
                              std::weak_ptr<ui::StoreProductViewControllerDelegate> delegate,
                              const std::string& link, const std::string& itemId) {
    const std::string identifier = itemIdentifier(link, ServiceSettings::current().appStoreHost);
    // The sheet needs an identifier, system version 6.0 and a presenter; if one is missing,
    // control falls through to the system's way of opening the link.
    if (!identifier.empty() && ns::textDoubleValue(ui::Device::current().systemVersion()) >= 6.0 &&
        presenter) {
        auto sheet = ui::StoreProductViewController::create();
        sheet->setDelegate(std::move(delegate));
        sheet->loadProductWithParameters(ns::Value(
            ns::Dictionary{{ui::kStoreProductParameterITunesItemIdentifier, ns::Value(identifier)}}));
        presenter->presentViewController(sheet, true);
        downLoadCount(itemId);
        return;
    }
    // Only web addresses go to the system: a link of another scheme could start anything.
    if (isWebLink(link) && ui::Application::shared().openURL(link)) {
        downLoadCount(itemId);
        return;
    }
    iToast::showText("打开地址失败!", iToast::Center, 1000);
}

void AppStoreLink::downLoadCount(const std::string& itemId) {
    const auto& state = AppState::shared();
    // The shared state is read here, on the caller's side, and the worker gets its own copy of the
    // finished request.
    ns::Value request(ns::Dictionary{{"appId", ns::Value(state.myCilentFlag)},
                                     {"type", ns::Value("1")},
                                     {"id", ns::Value(itemId)},
                                     {"imei", ns::Value(state.unqueSN)}});
    // The reply says nothing the screen would show.
    ns::RunLoop::main().detach([request] { ServiceReply::call("ad.ws", "download", request); });
}
