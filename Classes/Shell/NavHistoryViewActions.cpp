/*
 * Carries out the presses on the bar's two buttons. Each press goes first to runActionCode with
 * that button's code and target page id; only when it declines does the button's own fallback run,
 * back for the left one and main page for the right one. Page changes go to the root controller's
 * loadMainView and do nothing when there is no root controller. Adding a favourite works on a
 * local SQLite file and reports by toast.
 */
#include <sqlite3.h>

#include "Classes/Config/LumoraPageInfo.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/SQLiteOperation.h"
#include "Classes/ShareFunction/iToast.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Classes/Shell/MainController.h"
#include "Classes/Shell/NavHistoryView.h"
#include "Classes/Shell/RootController.h"
#include "Classes/Shell/ShownText.h"
#include "Platform/Foundation/Value.h"

namespace {

void centredToast(const std::string& text) {
    auto toast = iToast::makeToast(text);
    toast->setToastPosition(iToast::Center);
    toast->setToastDuration(1000);
    toast->show();
}

}  // namespace

// Empty when the page is gone or has no page info; the bar holds its page only weakly.
std::string NavHistoryView::pageName() const {
    auto page = mainController();
    return page && page->pageInfo ? page->pageInfo->pageName : std::string();
}

std::string NavHistoryView::pageId() const {
    auto page = mainController();
    return page && page->pageInfo ? page->pageInfo->pageId : std::string();
}

void NavHistoryView::backBtn(ui::Control&) {
    const TopNavigationInfo& info = *topNavigationInfo_;
    if (runActionCode(info.nLeftFlag, info.nLeftPageid)) return;
    if (auto root = LumoraAppDelegate::shared().rootController) root->loadMainView("", "3", mainController());
}

void NavHistoryView::touchRightBtn(ui::Control&) {
    const TopNavigationInfo& info = *topNavigationInfo_;
    if (!runActionCode(info.nRightFlag, info.nRightPageid)) goToMainPage();
}

// A code whose integer value is 0, or an empty page id, leaves the press to the caller's fallback.
// Any other code counts as handled: "1" with page id "0" opens nothing, yet still returns true.
bool NavHistoryView::runActionCode(const std::string& flag, const std::string& targetPageId) {
    if (ns::Value(flag).intValue() == 0 || targetPageId.empty()) return false;
    if (flag == "1") {
        goNextPageView(targetPageId);
    } else if (flag == "2") {
        addToFavorites();
    }
    return true;
}

void NavHistoryView::goNextPageView(const std::string& pageId) {
    if (pageId == "0") return;
    if (auto root = LumoraAppDelegate::shared().rootController)
        root->loadMainView(pageId, "0", mainController());
}

// The navigator's own main-page rule: the bar's page is the current controller.
void NavHistoryView::goToMainPage() {
    if (auto root = LumoraAppDelegate::shared().rootController) root->loadMainView("", "2", mainController());
}

void NavHistoryView::addToFavorites() {
    SQLiteOperation sqlite;
    sqlite3* db = sqlite.openDataBase(AppState::shared().clientResourcesDir + "/data.sqlite3");
    // A page file without an id or a name stores no "(null)" in the list.
    const std::string id = shownText(pageId());
    // Looks for the same id text and type "1" that the insert below stores, so a second press on
    // the same page finds the row of the first.
    auto rows = sqlite.getFavoriteList(db, "SELECT * FROM TBL_FAVORITE WHERE PAGEID=? AND TYPE=?", {id, "1"});
    if (rows && !rows->empty()) {
        centredToast("请不要重复添加！");
    } else {
        ns::Dictionary row;
        row.set("curTempleteID", ns::Value(""));
        row.set("curPageID", ns::Value(id));
        row.set("contentID", ns::Value(""));
        row.set("typeId", ns::Value("1"));
        row.set("title", ns::Value(shownText(pageName())));
        row.set("magazineNO", ns::Value(""));
        row.set("leftPicURL", ns::Value(""));
        row.set("shareUrl", ns::Value(""));
        // The key list follows the column order, so magazineNO fills SUBTITLE and leftPicURL fills
        // PIC; the two lists have to change together.
        const bool added =
            sqlite.insertData(db,
                              "INSERT OR REPLACE INTO "
                              "TBL_FAVORITE(TEMPLATEID,PAGEID,CONTENTID,TYPE,TITLE,SUBTITLE,PIC,SHAREURL) "
                              "VALUES (?,?,?,?,?,?,?,?);",
                              row,
                              {"curTempleteID", "curPageID", "contentID", "typeId", "title", "magazineNO",
                               "leftPicURL", "shareUrl"});
        if (added) centredToast("成功添加到收藏列表！");
    }
    if (db) sqlite3_close(db);
}
