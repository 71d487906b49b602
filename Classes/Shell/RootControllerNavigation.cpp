/*
 * Moves between pages and keeps the app delegate's record of tab bars in step with the root
 * navigation stack. loadMainView runs a function page, returns to the main page, goes back one
 * step or opens a page file, depending on the page type. A page with a bottom bar is wrapped by
 * generateTabbarViewController and pushed on the root stack; others go on the stack of the current
 * page. The rest are helpers for hex colours, text height and layer transitions.
 */
#include <cfloat>
#include <typeinfo>

#include "Classes/Config/BottomTabbarInfoJson.h"
#include "Classes/Config/ConfigValue.h"
#include "Classes/Config/LumoraPageInfoJson.h"
#include "Classes/Config/TopNavigationInfoJson.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ColorHTML16.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/RootController.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/UIKit/LayerAnimation.h"
#include "Platform/UIKit/MoreListController.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TabBarController.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

// The page file of an id in the client resource directory, when it is there.
bool pageFileExists(const std::string& dir, const std::string& file) {
    auto path = ConfigValue::resourcePath(dir, file);
    return path && ns::FileManager::fileExists(*path);
}

// A page has a top bar only when its flag is "1" and it names one; otherwise the result is null.
// An id of "7" reads head_7.json.
std::shared_ptr<TopNavigationInfo> topBarOf(const LumoraPageInfo& page, const std::string& dir) {
    if (page.tFlag != "1" || page.tNavID.empty()) return nullptr;
    return TopNavigationInfoJson().parserJson("head_" + page.tNavID + ".json", dir);
}

std::shared_ptr<ui::NavigationController> tabNavigation(const std::shared_ptr<ui::ViewController>& root) {
    auto nav = ui::NavigationController::create(root);
    nav->setNavigationBarHidden(true);
    return nav;
}

}  // namespace

void RootController::loadMainView(const std::string& pageId, const std::string& pageType,
                                  const std::shared_ptr<ui::ViewController>& current) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    const auto& root = state.navigationController;
    if (!root || !current) return;

    if (pageType == "1") {
        loadFunView(pageId, current);
        return;
    }

    if (pageType == "2") {
        auto page = std::dynamic_pointer_cast<MainController>(current);
        // secondPageId may be unset, and then no page counts as the main page.
        const bool onMainPage =
            page && page->pageInfo && secondPageId && page->pageInfo->pageId == *secondPageId;
        const auto stack = root->viewControllers();
        // On the main page with at most three controllers there is nothing above it to remove.
        if (onMainPage && stack.size() < 4) return;
        if (stack.size() < 3) return;
        // The third controller on the root stack is the one returned to, hence the size check
        // before it. Everything above it is popped.
        const auto target = stack[2];
        root->popToViewController(target, true);
        // The comparison is of exact types, so a class derived from TabBarController would take
        // the other branch. The choice decides how the record of tab bars is reset to match the
        // shortened stack.
        if (typeid(*target) == typeid(ui::TabBarController)) {
            app.tabbarPopToRoot();
        } else {
            app.tabbarInitial();
        }
        return;
    }

    if (pageType == "3") {
        auto nav = current->navigationController();
        // Without a navigation controller the page counts as the first of its own stack. So in the
        // branches where first differs from current, nav is certain to exist and is used
        // unchecked.
        auto first = nav && !nav->viewControllers().empty() ? nav->viewControllers().front() : current;
        const size_t tabBars = app.tabbarObjectsNum();
        const size_t rootCount = root->viewControllers().size();
        if (first == current) {
            // The first page of a stack can't be popped from it, so going back removes the top of
            // the root stack. Requiring four controllers keeps the lowest three, and tabbarPop
            // accompanies the pop so that record and stack still agree.
            if (tabBars != 0 && rootCount >= 4) {
                root->popViewController(true);
                app.tabbarPop();
            }
        } else if (tabBars == 0) {
            if (rootCount >= 4) root->popViewController(true);
        } else if (app.rootController && typeid(*first) == typeid(*app.rootController)) {
            // A page on the root stack under a tab bar controller: nothing to go back to here.
        } else if (std::dynamic_pointer_cast<ui::MoreListController>(first)) {
            // Two entries mean the More list with this page directly on it: going back leaves the
            // whole tab bar rather than showing the list. With three or more, only the top page is
            // popped.
            if (nav->viewControllers().size() == 2) {
                if (rootCount >= 4) {
                    root->popViewController(true);
                    app.tabbarPop();
                }
            } else if (nav->viewControllers().size() >= 3) {
                nav->popViewController(true);
            }
        } else {
            nav->popViewController(true);
        }
        return;
    }

    const std::string dir = state.clientResourcesDir;
    const std::string file = "page_" + pageId + ".json";
    if (!pageFileExists(dir, file)) return;
    auto info = LumoraPageInfoJson().parserJson(file, dir);
    auto page = std::make_shared<MainController>();
    page->rootController = me();
    page->pageInfo = info;
    page->isMainView = secondPageId && info->pageId == *secondPageId;
    page->topInfo = topBarOf(*info, dir);

    // Taken before isFirstPage changes below, and used for whichever push takes place.
    const bool animated = animatesPush();
    if (info->bFlag == "1" && !info->bNavID.empty()) {
        auto bottom = BottomTabbarInfoJson().parserJson("foot_" + info->bNavID + ".json", dir);
        page->bottomInfo = bottom;
        // No controller comes back when this bar is already the latest on record or no tab could
        // be built. The page is then pushed as an ordinary one on the current stack, still
        // carrying its bottomInfo.
        if (auto tabs = generateTabbarViewController(page, info, bottom)) {
            root->pushViewController(tabs, animated);
            isFirstPage = "0";
            return;
        }
    }
    auto nav = current->navigationController();
    if (!nav) return;
    nav->pushViewController(page, animated);
    isFirstPage = "0";
}

std::shared_ptr<ui::TabBarController> RootController::generateTabbarViewController(
    const std::shared_ptr<MainController>& page, const std::shared_ptr<LumoraPageInfo>& pageInfo,
    const std::shared_ptr<BottomTabbarInfo>& bottomInfo) {
    auto& app = LumoraAppDelegate::shared();
    auto& state = AppState::shared();
    if (!page || !pageInfo || !bottomInfo) return nullptr;
    // Refusing the bar that was recorded last keeps pages sharing one bottom bar from stacking a
    // new tab bar controller each time.
    if (pageInfo->bFlag != "1" || pageInfo->bNavID == app.tabbarLastObject()) return nullptr;

    const auto& items = bottomInfo->items;
    // One more than the page's position in the bar, with 0 for a page that isn't in it. The third
    // item gives h = 3 and a first index of 2; 0 and 1 both give index 0.
    size_t h = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->nPageid == pageInfo->pageId) {
            h = i + 1;
            break;
        }
    }
    app.tabFirstIndex = h > 0 ? static_cast<int>(h - 1) : 0;

    const std::string dir = state.clientResourcesDir;
    const bool openingMainPage = secondPageId && pageInfo->pageId == *secondPageId;
    std::vector<std::shared_ptr<ui::ViewController>> tabs;
    for (size_t j = 0; j < items.size(); ++j) {
        const BottomTabbarItemInfo& item = *items[j];
        // When the requested page is the first item or not in the bar at all, the page already
        // built takes the first tab. Otherwise every tab, its own included, is made from its item.
        if (j == 0 && h <= 1) {
            tabs.push_back(tabNavigation(page));
        } else if (item.nPageType == "1") {
            // Choosing this tab opens the function page instead.
            tabs.push_back(tabNavigation(std::make_shared<MainController>()));
        } else {
            const std::string file = "page_" + item.nPageid + ".json";
            if (!pageFileExists(dir, file)) continue;
            auto info = LumoraPageInfoJson().parserJson(file, dir);
            auto tabPage = std::make_shared<MainController>();
            tabPage->rootController = me();
            tabPage->pageInfo = info;
            tabPage->bottomInfo = bottomInfo;
            tabPage->isMainView = openingMainPage;
            tabPage->topInfo = topBarOf(*info, dir);
            tabs.push_back(tabNavigation(tabPage));
        }
    }
    // Leaving here keeps the record of tab bars untouched; the bar's id is added only once a
    // controller exists to go with it.
    if (tabs.empty()) return nullptr;

    app.tab2CurSelectIndex = 0;
    app.tab2ContentOffsetX = 0;
    auto controller = ui::TabBarController::create();
    controller->setViewControllers(tabs);
    app.tabbarPush(pageInfo->bNavID);
    return controller;
}

ui::Color RootController::getColor(std::string_view text, double alpha) {
    return ColorHTML16::getColor(text, alpha);
}

bool RootController::validateEmail(std::string_view text) {
    return PublicMethod::validateEmail(text);
}

bool RootController::validateTelephone(std::string_view text) {
    return PublicMethod::validateTelephone(text);
}

// Reads two hex digits as a share of 255: "80" is 128 / 255, about 0.5. A character that isn't a
// hex digit counts as 0, and a lone digit is the high one, so "F" is 240 / 255.
double RootController::changeStrToFloat(std::string_view text) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return 0;
    };
    const int high = text.size() > 0 ? digit(text[0]) : 0;
    const int low = text.size() > 1 ? digit(text[1]) : 0;
    return (high * 16 + low) / 255.0;
}

// Takes one part of an RRGGBB text without a leading sign, counted from the right. For "FF8000",
// index 1 starts at offset 2, reads "80" and gives about 128. Text too short for the part gives 0.
double RootController::changeToIntByStr(std::string_view text, int index) {
    if (index < 0 || index > 2) return 0;
    const size_t at = static_cast<size_t>(4 - 2 * index);  // BB, GG, RR
    return changeStrToFloat(text.size() > at ? text.substr(at) : std::string_view()) * 255.0;
}

double RootController::calculateLabelHeight(std::string_view text, double width, double fontSize) {
    // The height is left unbounded so that the wrapped text is measured whole; only the width
    // limits it. The 15 added below is spare room.
    const ui::Size size = ui::TextMeasurer::current().measure(text, ui::Font::systemFont(fontSize),
                                                              {width, FLT_MAX}, ui::LineBreakMode::WordWrap);
    return size.height + 15;
}

namespace {

// Code 255 means no animation. From 0 to 15 the remainder by 4 picks the type and the quotient the
// direction: 6 gives "reveal" and "fromLeft". Any other code is a plain fade without a direction.
std::optional<ui::LayerAnimation> transition(int code) {
    if (code == 255) return std::nullopt;
    ui::LayerAnimation animation;
    animation.kind = ui::LayerAnimation::Kind::Transition;
    animation.duration = 0.3f;
    animation.timingFunction = "linear";
    animation.fillMode = "forwards";
    animation.type = "fade";
    if (code >= 0 && code <= 15) {
        static const char* types[] = {"push", "moveIn", "reveal", "fade"};
        static const char* subtypes[] = {"fromRight", "fromLeft", "fromTop", "fromBottom"};
        animation.type = types[code % 4];
        animation.subtype = subtypes[code / 4];
    }
    return animation;
}

}  // namespace

void RootController::setAnimation(int code) {
    // The fixed key means that a new transition replaces one still running on the same layer.
    if (auto animation = transition(code)) sView()->layer().addAnimation(*animation, "animation");
}

// Runs the transition on the navigation controller's view, so that it covers the change between
// pages of that stack. A page outside any stack gets none.
void RootController::setAnimation(int code, const std::shared_ptr<ui::ViewController>& current) {
    auto animation = transition(code);
    if (!animation || !current) return;
    if (auto nav = current->navigationController())
        nav->view()->layer().addAnimation(*animation, "animation");
}
