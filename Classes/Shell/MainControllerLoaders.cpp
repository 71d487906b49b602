/*
 * Maps a module type code to the method that loads it, and holds the loaders that rest on
 * StaticItemLoader. A caller gets a member function pointer from loaderForModuleType and calls it
 * with the item; the result is the bottom edge the item reaches. Every loader here runs
 * loadComponentItem first, which supplies that bottom. For the plain components this is the whole
 * job, while the dynamic modules, the member centre and the search bar parse the item once more
 * and lay a view of their own into the settled frame.
 */
#include <algorithm>

#include "Classes/Config/DynamicCommitJson.h"
#include "Classes/Config/DynamicInfoListInfoJson.h"
#include "Classes/Config/DynamicProductListInfoJson.h"
#include "Classes/Config/DynamicRSSInfoJson.h"
#include "Classes/Config/MemberCenterInfoJson.h"
#include "Classes/Config/SearchBarInfoJson.h"
#include "Classes/Forms/DynamicCommitView.h"
#include "Classes/Forms/DynamicRSSView.h"
#include "Classes/Member/MemberCenterView.h"
#include "Classes/News/DynamicInfoListView.h"
#include "Classes/News/DynamicInfoWaterFlowView.h"
#include "Classes/Products/DynamicProductListView.h"
#include "Classes/Products/DynamicProductNineView.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Classes/StaticItemView/SearchBarView.h"
#include "Classes/StaticItemView/StaticItemLoader.h"
#include "Platform/UIKit/ScrollView.h"

namespace {

// The component loaders: the item's own module type code chooses the component; the body's
// height fixes a height of 0; the page keeps the gallery, animation and panorama controllers.
double loadComponentItem(MainController& page, const ns::Value& item) {
    // Without a main view the body height is 0. shared_from_this needs a page that a shared
    // pointer already owns, so no loader may run from the page's constructor.
    StaticItemLoader loader(page.mainView ? page.mainView->frame().height() : 0, page.scrollView,
                            std::static_pointer_cast<MainController>(page.shared_from_this()));
    double bottom = loader.loadItem(item);
    // The loader is a local object, so its controllers have to be copied out before it goes. Both
    // kinds are appended to the same list, and entries from earlier items stay in it.
    for (const auto& controller : loader.galleryViews()) page.galleryViews.push_back(controller);
    for (const auto& controller : loader.panoramaViews()) page.galleryViews.push_back(controller);
    return bottom;
}

// The frame of a module that fills its item: the loaders' rule has fixed its bottom.
template <class Info>
ui::Rect moduleFrame(const Info& info, double bottom) {
    // h is not read, because it may be 0 in the configuration while bottom holds the real end.
    // With y = 100 and bottom = 340 the height is 240; a bottom above y gives 0 and not a negative
    // height.
    const double y = ns::textDoubleValue(info.y);
    return {ns::textDoubleValue(info.x), y, ns::textDoubleValue(info.w), std::max(0.0, bottom - y)};
}

}  // namespace

// The result is a pointer to a member, to be called on a page as (page.*loader)(item). A code
// without a case, such as 8, gives nullptr, so the result must be tested before the call. A shared
// loader learns the actual code from the item, not from this table.
MainController::Loader MainController::loaderForModuleType(int moduleType) {
    switch (moduleType) {
        case 1:
            return &MainController::loadButtonViewWithItem;
        case 2:
            return &MainController::loadImageViewWithItem;
        case 3:
            return &MainController::loadTextViewWithItem;
        case 4:
            return &MainController::loadMoreTextViewWithItem;
        case 5:
            return &MainController::loadVideoViewWithItem;
        case 6:
            return &MainController::loadAudioViewWithItem;
        case 7:
            return &MainController::loadTableViewWithItem;
        case 9:
            return &MainController::loadNineViewWithItem;
        case 10:
            return &MainController::loadPicGalleryViewWithItem;
        case 11:
            return &MainController::loadAnimationViewWithItem;
        case 12:
            return &MainController::load360ViewWithItem;
        case 13:
            return &MainController::load720ViewWithItem;
        case 14:
            return &MainController::loadPicTextViewWithItem;
        case 15:
            return &MainController::loadWebViewWithItem;
        case 16:
            return &MainController::loadMapViewWithItem;
        case 4001:
            return &MainController::loadTableView1WithItem;
        case 4002:
            return &MainController::loadTableView2WithItem;
        case 4003:
            return &MainController::loadTableView3WithItem;
        case 4006:
            return &MainController::loadNineView1WithItem;
        case 4007:
            return &MainController::loadNineView2WithItem;
        case 4008:
            return &MainController::loadNineView3WithItem;
        case 4011:
            // The same loader as for code 10; the item still carries its own code, so
            // StaticItemLoader can tell the two apart.
            return &MainController::loadPicGalleryViewWithItem;
        case 4012:
            return &MainController::loadPicGalleryView2WithItem;
        case 4013:
            return &MainController::loadPicGalleryView3WithItem;
        case 5001:
            return &MainController::loadDynamicCommitViewWithItem;
        // 5002, 5010, 5011 and 5012 meet in one loader, which reads the code again to choose the
        // view class.
        case 5002:
            return &MainController::loadDynamicInfoListViewWithItem;
        case 5010:
            return &MainController::loadDynamicInfoListViewWithItem;
        case 5011:
            return &MainController::loadDynamicInfoListViewWithItem;
        case 5012:
            return &MainController::loadDynamicInfoListViewWithItem;
        case 5003:
            return &MainController::loadDynamicRSSViewWithItem;
        case 5004:
            // 5004, 5013 and 5014 share this loader, which hands the code on to the view.
            return &MainController::loadDynamicProductListViewWithItem;
        case 5013:
            return &MainController::loadDynamicProductListViewWithItem;
        case 5014:
            return &MainController::loadDynamicProductListViewWithItem;
        case 5005:
            return &MainController::loadDynamicProductNineViewWithItem;
        case 5006:
            return &MainController::loadMemberCenterViewWithItem;
        case 5007:
            return &MainController::loadSearchBarViewWithItem;
        case 5008:
            return &MainController::loadMapProViewWithItem;
        default:
            return nullptr;
    }
}

// From here to loadMapViewWithItem the methods differ only in name: what gets built depends on the
// type code inside the item, not on which of them is called. Keeping them apart lets one module
// gain steps of its own without touching the others.
double MainController::loadTableViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadTableView1WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadTableView2WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadTableView3WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadNineViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadNineView1WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadNineView2WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadNineView3WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadPicGalleryViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadPicGalleryView2WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadPicGalleryView3WithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
// Nothing is stored here: a controller that must live on after loading depends on
// loadComponentItem to put it into galleryViews.
double MainController::loadAnimationViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::load360ViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::load720ViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadPicTextViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadWebViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
double MainController::loadMapViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
// The loader has to run first, because its bottom fixes the height of the form's frame. The item
// is then parsed a second time, as the loader hands back only that number and not its info.
double MainController::loadDynamicCommitViewWithItem(const ns::Value& item) {
    const double bottom = loadComponentItem(*this, item);
    auto info = DynamicCommitJson().parserJson(item);
    const ui::Rect frame = moduleFrame(*info, bottom);
    auto page = std::static_pointer_cast<MainController>(shared_from_this());
    auto view = DynamicCommitView::create(frame, info, page);
    // Without a scroll view the form is not shown, yet the bottom is still returned. The same
    // holds for the other views added below.
    if (scrollView) scrollView->addSubview(view);
    // The form receives the page twice, at its creation and here; the other dynamic views get it
    // at creation only.
    view->setMainController(page);
    return bottom;
}
double MainController::loadDynamicInfoListViewWithItem(const ns::Value& item) {
    // Placed by the loaders' rule; the list fills the frame.
    const double bottom = loadComponentItem(*this, item);
    auto info = DynamicInfoListInfoJson().parserJson(item);
    const ui::Rect frame = moduleFrame(*info, bottom);
    // Taken from the parsed info, whereas the product list reads sys_moduleType from the raw item.
    // 5012 selects the water flow; 5002, 5010 and 5011 select the list, which gets the code to
    // tell them apart.
    const int type = ns::textIntValue(info->moduleType);
    auto page = std::static_pointer_cast<ui::ViewController>(shared_from_this());
    std::shared_ptr<ui::View> view;
    if (type == 5012)
        view = DynamicInfoWaterFlowView::create(frame, info, page);
    else
        view = DynamicInfoListView::create(frame, info, page, type);
    if (scrollView) scrollView->addSubview(view);
    return bottom;
}
double MainController::loadDynamicRSSViewWithItem(const ns::Value& item) {
    const double bottom = loadComponentItem(*this, item);
    auto info = DynamicRSSInfoJson().parserJson(item);
    const ui::Rect frame = moduleFrame(*info, bottom);
    // The page is passed as a plain ui::ViewController, so the view depends on the general
    // controller interface; the form above gets the MainController itself.
    auto view =
        DynamicRSSView::create(frame, info, std::static_pointer_cast<ui::ViewController>(shared_from_this()));
    if (scrollView) scrollView->addSubview(view);
    return bottom;
}
double MainController::loadDynamicProductListViewWithItem(const ns::Value& item) {
    const double bottom = loadComponentItem(*this, item);
    auto info = DynamicProductListInfoJson().parserJson(item);
    auto view = DynamicProductListView::create(
        moduleFrame(*info, bottom), info,
        std::static_pointer_cast<ui::ViewController>(shared_from_this()), item["sys_moduleType"].intValue());
    if (scrollView) scrollView->addSubview(view);
    // One member serves both product loaders, so on a page with several product modules it refers
    // to the one loaded last. It is set even when there is no scroll view to show the view in.
    productListView = view;
    return bottom;
}
// Uses the product list's parser, as both layouts read the same configuration. No type code is
// passed on, because the table sends only 5005 here.
double MainController::loadDynamicProductNineViewWithItem(const ns::Value& item) {
    const double bottom = loadComponentItem(*this, item);
    auto info = DynamicProductListInfoJson().parserJson(item);
    auto view =
        DynamicProductNineView::create(moduleFrame(*info, bottom), info,
                                       std::static_pointer_cast<ui::ViewController>(shared_from_this()));
    if (scrollView) scrollView->addSubview(view);
    productListView = view;
    return bottom;
}
double MainController::loadMemberCenterViewWithItem(const ns::Value& item) {
    // The item is placed by the loaders' rule (which also takes its bar colour); the member centre
    // fills the frame.
    const double bottom = loadComponentItem(*this, item);
    auto info = MemberCenterInfoJson().parserJson(item);
    const ui::Rect frame = moduleFrame(*info, bottom);
    const auto& root = LumoraAppDelegate::shared().rootController;
    // A copy of the root controller's properties, or a default one if the root controller or its
    // properties are missing. The member centre therefore gets a usable object in either case and
    // needs no null check.
    const ClientBaseProperty modules =
        root && root->clientBaseProperty ? *root->clientBaseProperty : ClientBaseProperty();
    auto view = MemberCenterView::create(
        frame, info, std::static_pointer_cast<ui::ViewController>(shared_from_this()), modules);
    if (scrollView) scrollView->addSubview(view);
    return bottom;
}
double MainController::loadSearchBarViewWithItem(const ns::Value& item) {
    const double bottom = loadComponentItem(*this, item);
    auto info = SearchBarInfoJson().parserJson(item);
    // The braces fill SearchBarPage by position, so their order must follow the fields of the
    // struct; two views exchanged by mistake might still compile.
    SearchBarPage page{std::static_pointer_cast<ui::ViewController>(shared_from_this()), topView, mainView,
                       sView(), LumoraAppDelegate::shared().moreView};
    // The view gets the raw item besides the parsed info. The page bundle is moved into the call
    // and must not be used after it.
    auto view =
        SearchBarView::create(moduleFrame(*info, bottom), info, item, std::move(page));
    if (scrollView) scrollView->addSubview(view);
    return bottom;
}
// Unlike the other codes from 5001 upwards, 5008 adds no view here and is left entirely to
// StaticItemLoader.
double MainController::loadMapProViewWithItem(const ns::Value& item) {
    return loadComponentItem(*this, item);
}
