#include "Classes/Shell/NavHistoryView.h"

#include "Platform/Foundation/Value.h"

// The page record and the page navigator are reached through the page controller and the root
// controller; until those are wired in, the bar knows no page and navigates nowhere.
std::string NavHistoryView::pageName() const {
    return {};
}

std::string NavHistoryView::pageId() const {
    return {};
}

void NavHistoryView::backBtn(ui::Control&) {
    const TopNavigationInfo& info = *topNavigationInfo_;
    runActionCode(info.nLeftFlag, info.nLeftPageid);
}

void NavHistoryView::touchRightBtn(ui::Control&) {
    const TopNavigationInfo& info = *topNavigationInfo_;
    if (!runActionCode(info.nRightFlag, info.nRightPageid)) goToMainPage();
}

bool NavHistoryView::runActionCode(const std::string& flag, const std::string& targetPageId) {
    if (ns::Value(flag).intValue() == 0 || targetPageId.empty()) return false;
    if (flag == "1") {
        goNextPageView(targetPageId);
    } else if (flag == "2") {
        addToFavorites();
    }
    return true;
}

void NavHistoryView::goNextPageView(const std::string&) {}

void NavHistoryView::goToMainPage() {}

void NavHistoryView::addToFavorites() {}
