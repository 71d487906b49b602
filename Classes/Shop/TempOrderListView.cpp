/*
 * Loads the temporary orders, lets the member set address, pay type and note, and commits them
 * together. refreshData asks for the orders on a worker and reloadTable turns the reply into
 * totalArray_, which drives the table: section 0 is the address and section n is order n - 1. The
 * payment rows report edits by order index, and these go both into the order and into inputs_
 * under its id, so the next reload can merge them back. commitBtn checks and asks, commit sends,
 * and a success opens the result screen.
 */
#include "Classes/Shop/TempOrderListView.h"

#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/Shop/OrderCalcuCell.h"
#include "Classes/Shop/OrderListCell.h"
#include "Classes/Shop/ShopCartListView.h"
#include "Classes/Shop/ShopLook.h"
#include "Classes/Shop/ShopService.h"
#include "Classes/Shop/TempOrderAdressCell.h"
#include "Classes/Shop/TempOrderResultView.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"

using namespace ShopLook;

namespace {

// A grey strip at the top of a row. With a caption, the text sits right under it: a 35 strip and a
// 44 label fill the 79-point heading row. An empty caption leaves the strip alone.
std::shared_ptr<ui::TableViewCell> stripCell(double stripHeight, double rowHeight,
                                             const std::string& caption) {
    auto cell = ui::TableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setFrame({0, 0, 320, rowHeight});
    const double width = ui::Screen::main().bounds().width();
    cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
    auto strip = ui::View::create({0, 0, width, stripHeight});
    strip->setBackgroundColor(color("f0efed"));
    cell->contentView()->addSubview(strip);
    if (!caption.empty()) {
        cell->contentView()->addSubview(line({0, 0, 320, 0.5}));
        auto text = label({15, 35, 200, 44}, ui::Font::systemFont(14), ui::Color::blackColor());
        text->setText(caption);
        cell->contentView()->addSubview(text);
    }
    return cell;
}

}  // namespace

// Needs the screen to be owned by a shared_ptr already, so it can't be used in a constructor.
std::shared_ptr<TempOrderListView> TempOrderListView::self() {
    return std::static_pointer_cast<TempOrderListView>(shared_from_this());
}

void TempOrderListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::rgba(0.9569, 0.9569, 0.9529));
    const double w = s->bounds().width(), h = s->bounds().height();
    // The 88 points taken off are the top bar and the total bar at the bottom, 44 each.
    table_ = addTable(s, {0, 44, w, h - 88}, self());
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    auto strip = addTopBar(s, "填写核对订单信息");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &TempOrderListView::backBtn));

    auto bar = ui::View::create({0, h - 44, w, 44});
    bar->setBackgroundColor(ui::Color::whiteColor());
    bar->addSubview(line({0, 0, 320, 0.5}));
    auto caption = label({10, 0, 45, 44}, ui::Font::systemFont(13), ui::Color::blackColor());
    caption->setText("总额:￥");
    bar->addSubview(caption);
    totalLabel_ = label({55, 0, 100, 44}, ui::Font::boldSystemFont(13), color("f53218"));
    bar->addSubview(totalLabel_);
    bar->addSubview(pictureButton({224, 7, 80, 30}, "btn_12", call(self(), &TempOrderListView::commitBtn)));
    s->addSubview(bar);

    // Built here but not added to the screen; reloadTable adds it once there is more than one
    // order.
    splitNotice_ = ui::View::create({0, 44, w, 66});
    splitNotice_->setBackgroundColor(color("f4f2db"));
    auto icon = ui::ImageView::create({10, 12, 30, 30});
    icon->setImage(ui::Image::imageNamed("icon_22"));
    splitNotice_->addSubview(icon);
    auto notice = label({40, 11, ui::Screen::main().bounds().width() - 60, 40}, ui::Font::systemFont(12),
                        color("c77014"));
    notice->setNumberOfLines(0);
    notice->setLineBreakMode(ui::LineBreakMode::WordWrap);
    notice->setText("如果您选择的商品来自多个商家提供，将被拆分成为多个订单!请仔细核对您的订单!");
    splitNotice_->addSubview(notice);
    splitNotice_->addSubview(line({0, 65.5, w, 0.5}, "dedbb7"));
    // The indicator must exist before refreshData, which starts it at once.
    busy_ = addBusyIndicator(s);
    refreshData();
}

void TempOrderListView::refreshData() {
    busy_->startAnimating();
    // One page of 1000 asks for the orders in a single call; there is no paging on this screen.
    const ns::Value request =
        ServiceReply::memberRequest({{"pageSize", "1000"}, {"currPage", "1"}, {"isNew", "1"}});
    // The worker closure holds only its own copy of the request. The screen's fields are touched
    // in the second closure, which is handed the screen.
    ScreenWork::run(
        self(), [request] { return ShopService::call("tempOrders", request); },
        [](TempOrderListView& me, const std::optional<ns::Value>& reply) { me.reloadTable(reply); });
}

// Without usable values in the reply, the earlier orders stay and are drawn again. The indicator
// and the refresh header are reset in either case, so a failed load can be repeated.
void TempOrderListView::reloadTable(const std::optional<ns::Value>& reply) {
    if (ServiceReply::hasValues(reply)) {
        dataDict_ = *reply;
        totalArray_.clear();
        if ((*reply)["item"].isArray()) {
            for (ns::Value order : (*reply)["item"].array()) {
                // What the member chose before a reload stays with its order.
                auto kept = inputs_.find(order["id"].description());
                // Kept values overwrite the reply's, and this must come before the default below.
                // With {type: 0} kept for an order, type is already set and the default is passed
                // over; the other way round, the default would be set first for nothing.
                if (kept != inputs_.end())
                    for (const auto& [key, value] : kept->second.dictionary()) order.set(key, value);
                // The pay type its payment row pre-chooses, whether the row has been drawn or not.
                if (order["type"].isMissing() || order["type"].isNull()) {
                    // Online payment wins when the seller accepts both, the same choice configUI
                    // makes for a row without a type. Only isPayMoney set gives 0. With neither
                    // set the order stays without a type, and commitBtn refuses it.
                    if (order["isPayInline"].intValue() != 0)
                        order.set("type", 1);
                    else if (order["isPayMoney"].intValue() != 0)
                        order.set("type", 0);
                }
                totalArray_.push_back(std::move(order));
            }
        }
    }
    const auto& s = sView();
    if (totalArray_.size() > 1) {
        // The superview test lets the notice and its toast appear once, not on each reload.
        if (!splitNotice_->superview()) {
            s->addSubview(splitNotice_);
            toast("订单拆分成功");
        }
        // The table now starts below the notice, at 44 + 66 = 110, and still ends above the
        // 44-point total bar.
        table_->setFrame({0, 110, s->bounds().width(), s->bounds().height() - 110 - 44});
    }
    busy_->stopAnimating();
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    // Summed as integers, so prices such as 0.10 and 0.20 add up exactly, which floating point
    // would not promise.
    long long total = 0;
    for (const auto& order : totalArray_) total += cents(order["totalPrice"]);
    totalLabel_->setText(money(total));
    // The label shrinks to its text and is then centred in the 44-point bar: a height of 16 gives
    // y = 14.
    totalLabel_->sizeToFit();
    const ui::Size size = totalLabel_->frame().size;
    totalLabel_->setFrame({55, 22 - size.height / 2, size.width, size.height});
}

// Redraws from the data at hand and sends no request.
void TempOrderListView::tableViewReloadTable() {
    table_->reloadData();
}

// A picked address outlives a reload, because reloadTable replaces dataDict_ and leaves
// contactDict_ alone.
ns::Value TempOrderListView::contact() const {
    return contactDict_ ? *contactDict_ : dataDict_["contact"];
}

int TempOrderListView::numberOfSectionsInTableView(ui::TableView&) {
    return 1 + static_cast<int>(totalArray_.size());
}

// No rows until a reply has been stored. An order has its heading, its lines, the totals and the
// payment row: with 2 lines that is 5 rows, where 0 is the heading, 1 and 2 the lines, 3 the
// totals and 4 the payment. Section 0 must be handled before totalArray_ is indexed with section -
// 1.
int TempOrderListView::numberOfRowsInSection(ui::TableView&, int section) {
    if (dataDict_.isMissing()) return 0;
    if (section == 0) return 2;
    const ns::Value& order = totalArray_[static_cast<size_t>(section - 1)];
    return static_cast<int>(order["orderItem"].isArray() ? order["orderItem"].array().size() : 0) + 3;
}

// Takes the 3 fixed rows off again to find the number of lines. The row order here must match
// cellForRowAtIndexPath, or cells get the height of their neighbour.
double TempOrderListView::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section == 0) return indexPath.row == 0 ? 35 : TempOrderAdressCell::rowHeight(contact());
    const int lines = numberOfRowsInSection(tableView, indexPath.section) - 3;
    if (indexPath.row == 0) return 79;
    if (indexPath.row <= lines) return 80;
    return indexPath.row == lines + 1 ? 44 : 88;
}

// Only the order lines come from the reuse queue; the other rows get a new cell each time they are
// asked for.
std::shared_ptr<ui::TableViewCell> TempOrderListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                            const ui::IndexPath& indexPath) {
    if (indexPath.section == 0) {
        if (indexPath.row == 0) return stripCell(35, 35, "");
        auto cell = TempOrderAdressCell::create();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setDataDic(contact());
        cell->fillData();
        return cell;
    }
    const size_t index = static_cast<size_t>(indexPath.section - 1);
    const ns::Value& order = totalArray_[index];
    const int lines = numberOfRowsInSection(tableView, indexPath.section) - 3;
    if (indexPath.row == 0) return stripCell(35, 79, "订单详情");
    if (indexPath.row <= lines) {
        auto cell = std::dynamic_pointer_cast<OrderListCell>(
            tableView.dequeueReusableCellWithIdentifier(OrderListCell::kIdentifier));
        if (!cell) cell = OrderListCell::create();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        const ns::Value& item = order["orderItem"][static_cast<size_t>(indexPath.row - 1)];
        cell->setDataDic(item);
        cell->fillData();
        // The mark is set both ways for each line, since a reused cell still carries the state of
        // the line it showed before.
        const std::string id = item["id"].description();
        cell->noProduct->setHidden(std::find(refusedIds_.begin(), refusedIds_.end(), id) ==
                                   refusedIds_.end());
        return cell;
    }
    if (indexPath.row == lines + 1) {
        auto cell = OrderCalcuCell::create();
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setDataDic(order);
        cell->fillData();
        return cell;
    }
    // The flags, row and delegate must be set before configUI, which reads the flags and reports
    // its choice to the delegate under that row. The row is the index in totalArray_, not the
    // table's row: section 3 gives 2.
    auto cell = TempOrderPayCell::create();
    cell->setTableView(table_);
    cell->setIsOnLine(order["isPayInline"].intValue());
    cell->setIsOffLine(order["isPayMoney"].intValue());
    cell->setRow(static_cast<long>(index));
    cell->setDelegate(self());
    // No choice is passed as -1, because 0 is a real choice, cash on delivery.
    const ns::Value& type = order["type"];
    cell->configUI(type.isMissing() || type.isNull() ? -1 : type.intValue(),
                   order["msg"].isString() ? std::string(order["msg"].string()) : "");
    return cell;
}

// Every row loses its selection, but only the address row leads anywhere.
void TempOrderListView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
    if (indexPath.section != 0 || indexPath.row != 1) return;
    // The address list may outlive this screen, so its callback holds the screen weakly. The
    // picked address is stored before the redraw, as both the height and the content of the row
    // are read from contact().
    std::weak_ptr<TempOrderListView> weak = self();
    auto list = ScreenDirectory::open(screens::shop::pickAddress, [weak](const ns::Value& picked) {
        if (auto me = weak.lock()) {
            me->setContactDict(picked);
            me->tableViewReloadTable();
        }
    });
    if (auto navigation = navigationController(); navigation && list)
        navigation->pushViewController(list, true);
}

// An index outside totalArray_ is ignored. The note goes into the order for the commit and the
// next redraw, and into inputs_ for the next reload.
void TempOrderListView::tipsStringChange(long row, const std::string& text) {
    if (row < 0 || row >= static_cast<long>(totalArray_.size())) return;
    ns::Value& order = totalArray_[static_cast<size_t>(row)];
    order.set("msg", text);
    inputs_[order["id"].description()].set("msg", text);
}

// Also called from configUI while the table is still building the payment row, so it must only
// store the value and not reload the table.
void TempOrderListView::payTypeChange(long row, int type) {
    if (row < 0 || row >= static_cast<long>(totalArray_.size())) return;
    ns::Value& order = totalArray_[static_cast<size_t>(row)];
    order.set("type", type);
    inputs_[order["id"].description()].set("type", type);
}

void TempOrderListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Stops at the first thing that blocks a commit: no orders or one already running (silently), no
// address, or an order whose seller accepts neither pay type.
void TempOrderListView::commitBtn() {
    if (totalArray_.empty() || committing_) return;
    // The reference keeps the value returned by contact() alive until the method ends.
    const ns::Value& address = contact();
    const std::string contactId =
        address["id"].isMissing() || address["id"].isNull() ? "" : address["id"].description();
    // An id of 0 counts as no address, just like a missing one.
    if (contactId.empty() || contactId == "0") return toast("请选择收货地址信息！");
    for (const auto& order : totalArray_)
        if (order["isPayInline"].intValue() == 0 && order["isPayMoney"].intValue() == 0)
            return toast("有订单的商家不支持任何支付方式，无法提交！");
    std::weak_ptr<TempOrderListView> weak = self();
    // Index 1 is the second button, "是"; the other answer does nothing.
    AlertBlock::create("", "确定提交订单？", "否", "是", [weak](long index) {
        if (auto me = weak.lock(); me && index == 1) me->commit();
    })->show();
}

// Checks committing_ again, because time passes between the question and the answer and another
// commit may have begun.
void TempOrderListView::commit() {
    if (committing_) return;
    ns::Array carts;
    // One entry per order, with the note as an empty string when none was written. An order still
    // without a type is sent as "0".
    for (const auto& order : totalArray_) {
        const ns::Value& type = order["type"];
        carts.push_back(
            ns::Dictionary{{"id", order["id"].description()},
                           {"msg", order["msg"].isString() ? order["msg"].string() : std::string()},
                           {"type", type.isMissing() || type.isNull() ? ns::Value("0") : type}});
    }
    const ns::Value request = ServiceReply::memberRequest(
        {{"ids", ""}, {"contactId", contact()["id"].description()}, {"carts", std::move(carts)}});
    // Set before the work starts and cleared when it ends, whatever the result, so orders aren't
    // sent twice but a failed commit can be tried again.
    committing_ = true;
    busy_->startAnimating();
    ScreenWork::run(
        self(),
        [request] {
            // The message is shown from the worker, before the closure below runs. The optional
            // itself goes to outcome, so a call without a reply gets its message too.
            auto reply = ShopService::call("commitOrder", request);
            toastBottom(ServiceReply::outcome(reply, "订单提交成功！", "订单提交失败！").message);
            return reply;
        },
        [](TempOrderListView& me, const std::optional<ns::Value>& reply) {
            me.committing_ = false;
            me.busy_->stopAnimating();
            // Without a reply the orders and choices stay as they are for another try.
            if (!reply) return;
            if (!ServiceReply::succeeded(*reply)) {
                // Replaces the ids of an earlier refusal; the reload then shows noProduct on the
                // lines whose id matches.
                me.refusedIds_ = {(*reply)["outIds"].description()};
                me.table_->reloadData();
                return;
            }
            // The ids must be set before the push, since the result screen asks for its orders
            // with them as it appears.
            auto result = std::make_shared<TempOrderResultView>();
            result->setIds((*reply)["ids"].description());
            result->setShopCartListView(me.shopCartListView_);
            if (auto navigation = me.navigationController()) navigation->pushViewController(result, true);
        });
}
