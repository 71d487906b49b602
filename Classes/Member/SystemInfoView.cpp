#include "Classes/Member/SystemInfoView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/SystemInfoDetailView.h"
#include "Classes/Member/SystemPushCell.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

namespace {

const ns::Value& messageAt(int row) {
    static const ns::Value none;
    const ns::Array& messages = AppState::shared().pushArray;
    return row >= 0 && static_cast<size_t>(row) < messages.size() ? messages[static_cast<size_t>(row)] : none;
}

}  // namespace

void SystemInfoView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const ui::Rect b = s->bounds();
    s->setBackgroundColor(PublicMethod::getColor("f0efed", 1));
    TopBar top = addTopBar(s);
    addTitle(top, "系统通知", true, false);
    addBarButton(
        top, kLeftButton, "buy_btn_back.png",
        call(std::static_pointer_cast<SystemInfoView>(shared_from_this()), &SystemInfoView::backBtn));
    tableView_ = ui::TableView::create({0, 44, b.width(), b.height() - 44}, ui::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    tableView_->setBackgroundColor(ui::Color::clear());
    auto me = std::static_pointer_cast<SystemInfoView>(shared_from_this());
    tableView_->setDataSource(me);
    tableView_->setDelegate(me);
    s->addSubview(tableView_);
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
    cell->setDataDic(messageAt(indexPath.row));
    cell->fillData();
    return cell;
}

void SystemInfoView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    const ns::Value& url = messageAt(indexPath.row)["url"];
    auto detail = std::make_shared<SystemInfoDetailView>(url.isString() ? url.string() : std::string());
    detail->setIsPushDetail(false);
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void SystemInfoView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
