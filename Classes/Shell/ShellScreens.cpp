/*
 * Registers the closures and module screens through which other code opens shell pages, asks for
 * directions, reads the client name or changes the push record. The closures look up the root
 * controller when they are called, not when they are installed, so installing does not need one to
 * exist.
 */
#include "Classes/Shell/ShellScreens.h"

#include "Classes/Forum/ForumScreens.h"
#include "Classes/Member/MemberScreens.h"
#include "Classes/Member/PushRecordLink.h"
#include "Classes/News/NewsScreens.h"
#include "Classes/Products/ProductsScreens.h"
#include "Classes/ShareAndFunctions/ClientName.h"
#include "Classes/ShareAndFunctions/MapDirections.h"
#include "Classes/ShareAndFunctions/ShareScreens.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shop/ShopScreens.h"
#include "Classes/StaticItemView/PageLink.h"

void ShellScreens::install() {
    ScreenDirectory::install(screens::shell::page, [](const std::string& pageId, const std::string& pageType,
                                                      const std::shared_ptr<MainController>& from) {
        // Without a root controller the request is dropped silently.
        if (auto root = LumoraAppDelegate::shared().rootController)
            root->loadMainView(pageId, pageType, from);
    });
    ScreenDirectory::install(screens::shell::directions, [](const std::shared_ptr<MapPinView>& pin) {
        auto root = LumoraAppDelegate::shared().rootController;
        if (!root) return;
        // A missing position is requested first, but goGoogleMap follows at once, whether or not
        // curLocation has been filled by then.
        if (!AppState::shared().curLocation) root->getCurPosition();
        root->goGoogleMap(pin);
    });
    ScreenDirectory::install(screens::shell::clientName, []() -> std::string {
        auto root = LumoraAppDelegate::shared().rootController;
        // Callers get an empty name both when there is no controller and when the name reads
        // "(null)".
        if (!root || root->cilentName == "(null)") return {};
        return root->cilentName;
    });
    ShareScreens::install();
    ScreenDirectory::install(links::updatePushRecord, [](bool on, std::function<void(bool)> done) {
        LumoraAppDelegate::shared().previewUpdatePushRecordStatus(on, std::move(done));
    });
    MemberScreens::install();
    NewsScreens::install();
    ProductsScreens::install();
    ShopScreens::install();
    ForumScreens::install();
}
