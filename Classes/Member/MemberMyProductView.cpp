/*
 * Shows a fixed menu of shop screens, driven by one table that gives each entry its title,
 * picture, opening method and whether it needs a signed-in member. Drawing and tapping both look
 * entries up in that table by section and row, with row 0 of each section kept as a spacer. Each
 * appearance requests the items behind the badge count and redraws the list when the work ends.
 */
#include "Classes/Member/MemberMyProductView.h"

#include "Classes/Member/MemberLook.h"
#include "Classes/Member/MemberService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/UIKit/NavigationController.h"

using namespace MemberLook;

namespace {

// One menu entry. The method pointer both opens the screen and identifies the entry, so the
// methods named in the table have to be public for this helper outside the class.
struct HubRow {
    const char* title;
    const char* picture;
    void (MemberMyProductView::*open)();
    bool needsMember;
};

// Rows 1 and up of each section (row 0 is the spacer).
const std::vector<std::vector<HubRow>>& hubRows() {
    static const std::vector<std::vector<HubRow>> rows{
        {{"我的订单", "icon_02", &MemberMyProductView::orderListView, true},
         {"购物车", "icon_09", &MemberMyProductView::shopCartListView, true}},
        {{"浏览记录", "icon_15", &MemberMyProductView::historyListView, false},
         {"我的收藏", "icon_21", &MemberMyProductView::productFavorListView, true},
         {"商品评价", "icon_26", &MemberMyProductView::productCommentCenterView, true}},
        {{"收货地址管理", "icon_32", &MemberMyProductView::addressListView, true}}};
    return rows;
}

}  // namespace

std::shared_ptr<MemberMyProductView> MemberMyProductView::self() {
    return std::static_pointer_cast<MemberMyProductView>(shared_from_this());
}

void MemberMyProductView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    myTableView_ =
        addListFrame(sView(), "我的购物", call(self(), &MemberMyProductView::backBtn), self(), self());
    myTableView_->setShowsVerticalScrollIndicator(false);
}

// Loading here and not in viewDidLoad() refreshes the badge on returning from a pushed screen, for
// example after a comment was written.
void MemberMyProductView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    loadData();
}

// Fetches the items whose number the badge shows. A reply without an item array counts as zero and
// hides the badge.
void MemberMyProductView::loadData() {
    ns::Value request(ns::Dictionary{{"userId", AppState::shared().userId}, {"type", "0"}});
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("cms.ws", "commentByUser", request); },
        [](MemberMyProductView& me, const std::optional<ns::Value>& reply) {
            // No reply keeps the count shown before.
            if (reply) me.totalArray_ = (*reply)["item"].isArray() ? (*reply)["item"].array() : ns::Array{};
            me.myTableViewReloadData();
        });
}

void MemberMyProductView::myTableViewReloadData() {
    myTableView_->reloadData();
}

// One more than the entries, for the spacer: the sections hold 2, 3 and 1 entries and so report 3,
// 4 and 2 rows.
int MemberMyProductView::numberOfRowsInSection(ui::TableView&, int section) {
    return static_cast<int>(hubRows()[static_cast<size_t>(section)].size()) + 1;
}

double MemberMyProductView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return indexPath.row == 0 ? 35 : 44;
}

std::shared_ptr<ui::TableViewCell> MemberMyProductView::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.row == 0) return spacerCell(35);
    const auto& section = hubRows()[static_cast<size_t>(indexPath.section)];
    // The spacer shifts entries by one: row 1 is entry 0.
    const HubRow& entry = section[static_cast<size_t>(indexPath.row - 1)];
    ListRow row = listRow(entry.picture, entry.title, true);
    const ui::Color line = PublicMethod::getColor("e2e2e2", 1);
    // The first entry gets a line on top and the last a full-width line at the bottom; those
    // between are separated by a line inset by 60. A section with a single entry is both first and
    // last and gets both full lines.
    const bool first = indexPath.row == 1, last = indexPath.row == static_cast<int>(section.size());
    if (first) addHairline(row, 0, 0, line);
    if (last)
        addHairline(row, 0, 44, line);
    else
        addHairline(row, 60, 43.5, line);
    // The content may draw below the row: the closing hairline sits on its bottom edge.
    row.cell->contentView()->setClipsToBounds(false);
    row.cell->setClipsToBounds(false);

    // The entry is recognised by its method and not by its position, so the badge follows it if
    // the table is reordered.
    if (entry.open == &MemberMyProductView::productCommentCenterView) {
        auto badge = makePicture({275, 14, 17, 17}, "icon_53.png");
        auto count = ui::Label::create({0, 0, 16, 16});
        count->setBackgroundColor(ui::Color::clear());
        count->setTextColor(ui::Color::whiteColor());
        count->setFont(ui::Font::boldSystemFont(12));
        count->setTextAlignment(ui::TextAlignment::Center);
        count->setText(std::to_string(totalArray_.size()));
        badge->addSubview(count);
        // Hidden at zero, which is also the state before the first reply arrives.
        badge->setHidden(totalArray_.empty());
        row.cell->contentView()->addSubview(badge);
    }
    return row.cell;
}

void MemberMyProductView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Must come before the lookup: row 0 minus 1 would become a huge index.
    if (indexPath.row == 0) return;
    const HubRow& entry =
        hubRows()[static_cast<size_t>(indexPath.section)][static_cast<size_t>(indexPath.row - 1)];
    // The login check runs only for entries that need a member; browsing history opens without it.
    // When the check fails the tap ends here.
    if (entry.needsMember && !PublicMethod::checkUserLogin(self())) return;
    (this->*entry.open)();
}

// Common end of the opening methods; a null screen or a missing navigation controller makes the
// tap do nothing.
void MemberMyProductView::push(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = navigationController();
    if (screen && navigation) navigation->pushViewController(screen, true);
}

void MemberMyProductView::orderListView() {
    push(ScreenDirectory::open(screens::shop::orders));
}

void MemberMyProductView::shopCartListView() {
    // Unlike the other entries, the cart is also handed this screen, passed as a plain view
    // controller.
    push(ScreenDirectory::open(screens::shop::cart, std::static_pointer_cast<ui::ViewController>(self())));
}

void MemberMyProductView::historyListView() {
    push(ScreenDirectory::open(screens::products::history));
}

void MemberMyProductView::productFavorListView() {
    push(ScreenDirectory::open(screens::products::favourites));
}

void MemberMyProductView::productCommentCenterView() {
    push(ScreenDirectory::open(screens::products::comments));
}

void MemberMyProductView::addressListView() {
    push(ScreenDirectory::open(screens::shop::addressManager));
}

void MemberMyProductView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
