#include "Classes/Shell/ShellScreens.h"

#include "Classes/Forum/ForumScreens.h"
#include "Classes/Member/MemberScreens.h"
#include "Classes/Member/PushRecordLink.h"
#include "Classes/News/NewsScreens.h"
#include "Classes/Products/ProductsScreens.h"
#include "Classes/ShareAndFunctions/ClientName.h"
#include "Classes/ShareAndFunctions/MapDirections.h"
#include "Classes/ShareAndFunctions/ShareScreens.h"
#include "Classes/ShareAndFunctions/ShareView.h"
#include "Classes/ShareFunction/IOS7ViewController.h"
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
        if (auto root = LumoraAppDelegate::shared().rootController)
            root->loadMainView(pageId, pageType, from);
    });
    ScreenDirectory::install(screens::shell::directions, [](const std::shared_ptr<MapPinView>& pin) {
        auto root = LumoraAppDelegate::shared().rootController;
        if (!root) return;
        if (!AppState::shared().curLocation) root->getCurPosition();
        root->goGoogleMap(pin);
    });
    ScreenDirectory::install(screens::shell::clientName, []() -> std::string {
        auto root = LumoraAppDelegate::shared().rootController;
        if (!root || root->cilentName == "(null)") return {};
        return root->cilentName;
    });
    ShareScreens::install();
    ScreenDirectory::install(screens::sharing::sheet, [](const std::shared_ptr<ui::ViewController>& screen,
                                                         const ns::Value& content) {
        auto base = std::dynamic_pointer_cast<IOS7ViewController>(screen);
        if (!base || !base->sView()) return;
        const ui::Rect b = base->sView()->bounds();
        auto sheet = ShareView::create({0, -20, b.width(), b.height() + 20});
        sheet->setViewController(screen);
        sheet->setShareTitle(content["title"].description());
        sheet->setShareDesription(content["description"].description());
        sheet->setShareUrl(content["url"].description());
        sheet->setShareText(content["text"].description());
        base->sView()->addSubview(sheet);
        sheet->shareContentViewMoveUp();
    });
    ScreenDirectory::install(links::updatePushRecord, [](bool on, std::function<void(bool)> done) {
        LumoraAppDelegate::shared().previewUpdatePushRecordStatus(on, std::move(done));
    });
    MemberScreens::install();
    NewsScreens::install();
    ProductsScreens::install();
    ShopScreens::install();
    ForumScreens::install();
}
