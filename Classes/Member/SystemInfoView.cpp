/*
 * Lists the push messages held in AppState's pushArray and opens the page of the one touched. The
 * table asks for the count, heights and cells, and each row is looked up in that shared array
 * through messageAt, with no copy kept by the screen. A touch pushes a SystemInfoDetailView with
 * the message's address.
 */
#include "Classes/Member/SystemInfoView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/SystemInfoDetailView.h"
#include "Classes/Member/SystemPushCell.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

namespace {

// Rows outside the array get an empty value instead of a read past its end: with 3 messages, rows
// 0 to 2 are found, -1 and 3 are not. The result is a reference, possibly into the array, so use
// it before the array changes.
const ns::Value& messageAt(int row) {
    static const ns::Value none;
    const ns::Array& messages = AppState::shared().pushArray;
    return row >= 0 && static_cast<size_t>(row) < messages.size() ? messages[static_cast<size_t>(row)] : none;
}

}  // namespace

void SystemInfoView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = std::static_pointer_cast<SystemInfoView>(shared_from_this());
    tableView_ = addListFrame(sView(), "系统通知", call(me, &SystemInfoView::backBtn), me, me);
}

int SystemInfoView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(AppState::shared().pushArray.size());
}

double SystemInfoView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return SystemPushCell::adjsutHeight(messageAt(indexPath.row));
}

std::shared_ptr<ui::TableViewCell> SystemInfoView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<SystemPushCell>(tableView.dequeueReusableCellWithIdentifier("pushCell"));
    if (!cell) {
        cell = SystemPushCell::create();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(ui::Color::clear());
    }
    // The message has to be set before fillData, which reads it; this also replaces what a reused
    // cell showed before.
    cell->setDataDic(messageAt(indexPath.row));
    cell->fillData();
    return cell;
}

void SystemInfoView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const ns::Value& url = messageAt(indexPath.row)["url"];
    // A message without a text url still opens the screen, with an empty address that isWebAddress
    // refuses, so no page is loaded.
    auto detail =
        std::make_shared<SystemInfoDetailView>(url.isString() ? std::string(url.string()) : std::string());
    detail->setIsPushDetail(false);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void SystemInfoView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
