/*
 * Loads one order and shows it as a table whose rows follow a plan built from the reply. A load
 * replaces the order, the plan and the pay type together, then refreshUI redraws the table and
 * picks the buttons for the order's status. Cancel, receipt and delete ask for confirmation first.
 * Cancel and receipt go through runAction and load the order again on success, payment loads it
 * again on every outcome, and delete leaves the screen. The busy indicator is shared by all these
 * paths, so each must stop it or pass on to a load that does.
 */
#include "Classes/Shop/OrderDetailView.h"

#include "Classes/Config/ClientBaseJson.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/Shop/AddressInfoCell.h"
#include "Classes/Shop/OrderCalcuCell.h"
#include "Classes/Shop/OrderListCell.h"
#include "Classes/Shop/OrderPayment.h"
#include "Classes/Shop/OrderStatusCell.h"
#include "Classes/Shop/PaypalWebView.h"
#include "Classes/Shop/ShopLook.h"
#include "Classes/Shop/ShopService.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Screen.h"

using namespace ShopLook;

namespace {

// Gives the text of a string or number and an empty string for other kinds, so callers can test a
// field with empty() whether it is absent or of an unexpected type.
std::string text(const ns::Value& value) {
    return value.isString()   ? std::string(value.string())
           : value.isNumber() ? value.description()
                              : std::string();
}

std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t begin = s.find_first_not_of(blanks);
    // Text made only of blanks ends here, since substr would throw on npos. Past this point a last
    // non-blank character surely exists: " ab " has begin 1 and last 2, which gives length 2.
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(blanks) - begin + 1);
}

// Makes a new cell on each call, so a caller can add its subviews without finding those of an
// earlier row.
std::shared_ptr<ui::TableViewCell> plainCell(double height) {
    auto cell = ui::TableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setFrame({0, 0, 320, height});
    return cell;
}

}  // namespace

// Works only while a shared_ptr owns the screen, so it can't be called from a constructor. The
// screen has to be made with make_shared, as the order list does.
std::shared_ptr<OrderDetailView> OrderDetailView::self() {
    return std::static_pointer_cast<OrderDetailView>(shared_from_this());
}

// The order of steps matters. The action bar is added after the table and the reason panel after
// both, so each lies above what came before. The load comes last because it uses the busy
// indicator at once, and its result needs the table and the bar. The order id must be set before
// the view loads.
void OrderDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(color("f0efed"));
    const double w = s->bounds().width(), h = s->bounds().height();
    table_ = addTable(s, {0, 44, w, h - 44}, self());
    table_->setShowsVerticalScrollIndicator(false);
    auto strip = addTopBar(s, "订单详情");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &OrderDetailView::backBtn));
    busy_ = addBusyIndicator(s);
    const ui::Rect screen = ui::Screen::main().bounds();
    actionBar_ = ui::View::create({0, screen.height() - 64, screen.width(), 44});
    actionBar_->setBackgroundColor(ui::Color::whiteColor());
    actionBar_->setHidden(true);
    s->addSubview(actionBar_);
    initAddMsgView();
    loadData();
}

void OrderDetailView::loadData() {
    busy_->startAnimating();
    const ns::Value request = ServiceReply::memberRequest({{"id", orderId_}});
    std::weak_ptr<OrderDetailView> weak = self();
    // The request runs off the main loop and its result is handed back to it, where the fields and
    // views are touched. Only a weak pointer travels along, so a screen closed in the meantime is
    // not kept alive and the reply is dropped.
    ns::RunLoop::main().detach([weak, request] {
        auto reply = ShopService::call("order", request);
        ns::RunLoop::main().postAndWait([weak, reply] {
            auto me = weak.lock();
            if (!me) return;
            // A failed reply changes none of the order's fields, so an order loaded earlier stays
            // on screen. refreshUI still runs in that case, as it is what stops the busy
            // indicator.
            if (reply && (*reply)["retFlag"].boolValue()) {
                me->order_ = *reply;
                // The plan starts with the status row, then has one row per item and six fixed
                // rows. Two items give nine rows: status at 0, items at 1 and 2, totals at 3 and
                // the rest up to 8. The item cell relies on this layout to find its item.
                me->plan_ = {Row::Status};
                const ns::Value& lines = reply->operator[]("item");
                if (lines.isArray())
                    for (size_t i = 0; i < lines.array().size(); ++i) me->plan_.push_back(Row::Line);
                for (Row row :
                     {Row::Totals, Row::Spacer, Row::Address, Row::Spacer, Row::Payment, Row::Spacer})
                    me->plan_.push_back(row);
                me->payType_ = (*reply)["type"].intValue();
            }
            me->refreshUI();
        });
    });
}

void OrderDetailView::refreshUI() {
    table_->reloadData();
    configStatuImageView();
    busy_->stopAnimating();
}

// These heights must agree with the frames the cells are built with in cellForRowAtIndexPath, so a
// change to one needs the same change in the other.
double OrderDetailView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    switch (plan_[static_cast<size_t>(indexPath.row)]) {
        case Row::Status:
            return OrderStatusCell::rowHeight(order_);
        case Row::Line:
            return 80;
        case Row::Totals:
            return 44;
        case Row::Spacer:
            return 35;
        case Row::Address: {
            // The measured address text gets 44 points on top, with 88 as the least height. A text
            // 30 high gives 88, and one 60 high gives 104.
            const double a = AddressInfoCell::adjustTipsLabel(text(order_["contact"]["address"]));
            return a < 44 ? 88 : a + 44;
        }
        case Row::Payment:
            return payType_ == 1 ? 88 : 44;
    }
    return 44;
}

std::shared_ptr<ui::TableViewCell> OrderDetailView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    const double width = ui::Screen::main().bounds().width();
    switch (plan_[static_cast<size_t>(indexPath.row)]) {
        case Row::Status: {
            auto cell = OrderStatusCell::create();
            cell->setDataDic(order_);
            cell->fillData();
            return cell;
        }
        case Row::Line: {
            auto cell = std::dynamic_pointer_cast<OrderListCell>(
                tableView.dequeueReusableCellWithIdentifier(OrderListCell::kIdentifier));
            if (!cell) cell = OrderListCell::create();
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            // The status row sits before the items, so table row 1 shows item 0 and row 2 shows
            // item 1. Another row planned ahead of the items would have to change this offset.
            cell->setDataDic(order_["item"][static_cast<size_t>(indexPath.row - 1)]);
            cell->fillData();
            return cell;
        }
        case Row::Totals: {
            auto cell = OrderCalcuCell::create();
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            cell->setDataDic(order_);
            cell->fillData();
            return cell;
        }
        case Row::Spacer: {
            auto cell = plainCell(35);
            auto strip = ui::View::create({0, 0, width, 35});
            strip->setBackgroundColor(color("f0efed"));
            cell->contentView()->addSubview(strip);
            return cell;
        }
        case Row::Address: {
            auto cell = std::dynamic_pointer_cast<AddressInfoCell>(
                tableView.dequeueReusableCellWithIdentifier(AddressInfoCell::kIdentifier));
            if (!cell) cell = AddressInfoCell::create();
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            // A contact that is not a dictionary is replaced by an empty one, so the address cell
            // is handed a dictionary in either case.
            cell->setDataDic(order_["contact"].isDictionary() ? order_["contact"]
                                                              : ns::Value(ns::Dictionary{}));
            cell->fillData();
            return cell;
        }
        case Row::Payment: {
            // Pay type 1 is online payment and doubles the row to 88 points for a second line
            // naming the payment service. Every other value is shown as cash on delivery in 44
            // points. The bottom line is 0.5 high and so starts at 87.5 or 43.5, just inside the
            // row.
            const bool online = payType_ == 1;
            auto cell = plainCell(online ? 88 : 44);
            auto row = ui::View::create({0, 0, width, online ? 88.0 : 44.0});
            row->setBackgroundColor(ui::Color::whiteColor());
            auto caption = label({15, 14, 68, 21}, ui::Font::systemFont(14), ui::Color::white(0.8));
            caption->setText("支付方式");
            auto kind = label({online ? 230.0 : 255.0, 14, online ? 75.0 : 68.0, 21},
                              ui::Font::systemFont(13), ui::Color::blackColor());
            kind->setText(online ? "在线支付" : "货到付款");
            for (const std::shared_ptr<ui::View>& view :
                 {std::shared_ptr<ui::View>(caption), std::shared_ptr<ui::View>(kind), line({0, 0, 320, 0.5}),
                  line({0, online ? 87.5 : 43.5, 320, 0.5})})
                row->addSubview(view);
            if (online) {
                row->addSubview(line({15, 44, 290, 0.5}));
                auto via = label({15, 58, 290, 21}, ui::Font::systemFont(13), color("999999"));
                via->setText("支付宝安全支付");
                row->addSubview(via);
            }
            cell->contentView()->addSubview(row);
            return cell;
        }
    }
    // The switch handles each value of Row, so this is reached only by a value outside the enum.
    return plainCell(44);
}

// Runs after every load, so the old buttons are removed first, or they would pile up under the new
// ones. The bar is hidden until a status with actions is found, and it stays hidden when there is
// no order yet.
void OrderDetailView::configStatuImageView() {
    while (!actionBar_->subviews().empty()) actionBar_->subviews().back()->removeFromSuperview();
    actionBar_->setHidden(true);
    if (order_.isMissing()) return;
    struct Action {
        const char* picture;
        ui::Rect frame;
        void (OrderDetailView::*fn)();
    };
    std::vector<Action> actions;
    // Status 4 offers cancel and pay, 2 offers logistics and receipt, and -1 offers delete. Each
    // set is centred on x = 160: the pair for status 4 runs from 80 to 240. A new status needs its
    // own case, or it gets no buttons.
    switch (order_["status"].intValue()) {
        case 4:
            actions = {{"btn_16", {80, 7, 60, 30}, &OrderDetailView::cancelOrderBtn},
                       {"btn_13", {160, 7, 80, 30}, &OrderDetailView::payBtn}};
            break;
        case 2:
            actions = {{"btn_19", {70, 7, 80, 30}, &OrderDetailView::viewExpressBtn},
                       {"btn_14", {170, 7, 80, 30}, &OrderDetailView::receiptBtn}};
            break;
        case -1:
            actions = {{"btn_17", {120, 7, 80, 30}, &OrderDetailView::deletOreder}};
            break;
        default:
            return;
    }
    actionBar_->setHidden(false);
    const auto& s = sView();
    // The table gives up 44 points at the top for the title strip and 44 at the bottom for the
    // buttons. In a view 460 high it is 372 high and ends at 416.
    table_->setFrame({0, 44, s->bounds().width(), s->bounds().height() - 88});
    for (const auto& action : actions)
        actionBar_->addSubview(pictureButton(action.frame, action.picture, call(self(), action.fn)));
}

// Runs onYes only for button index 1, the yes button. The dialog holds the screen weakly, so an
// answer given after the screen is gone does nothing.
void OrderDetailView::ask(const std::string& question, void (OrderDetailView::*onYes)()) {
    std::weak_ptr<OrderDetailView> weak = self();
    AlertBlock::create("", question, "否", "是", [weak, onYes](long index) {
        if (auto me = weak.lock(); me && index == 1) (me.get()->*onYes)();
    })->show();
}

// Confirming does not cancel yet. It opens the reason panel, and the request leaves from that
// panel's send button.
void OrderDetailView::cancelOrderBtn() {
    ask("确定取消订单？", &OrderDetailView::addReasonMsg);
}

// Builds the panel one full view height down, so it is out of sight until movePanel slides it to y
// = 0. It must run before movePanel, which uses both the panel and its text field.
void OrderDetailView::initAddMsgView() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    reasonPanel_ = ui::View::create({0, h, w, h});
    reasonPanel_->setBackgroundColor(groundColor());
    auto bar = ui::ImageView::create({0, 0, w, 44});
    bar->setUserInteractionEnabled(true);
    const auto& app = AppState::shared();
    // The bar takes the colour from the client configuration if one is given. With no
    // configuration, or an empty colour, it falls back to the picture.
    auto base = ClientBaseJson().parserJson("clientBase.json", app.clientResourcesDir);
    const std::string barColour = base ? base->userCenterNavBgColor : std::string();
    if (!barColour.empty())
        bar->setBackgroundColor(color(barColour));
    else
        bar->setImage(ui::Image::imageNamed("buy_topmenubg.png"));
    auto title = label({60, 0, 200, 44}, ui::Font::boldSystemFont(18), ui::Color::whiteColor(),
                       ui::TextAlignment::Center);
    title->setText("取消理由");
    bar->addSubview(title);
    addBarButton(bar, kBackButton, "buy_btn_close.png", "", kBarTitleSize,
                 call(self(), &OrderDetailView::closeBtn));
    addBarButton(bar, kRightButton, "buy_btn_send.png", "", kBarTitleSize,
                 call(self(), &OrderDetailView::doneBtn));
    reasonPanel_->addSubview(bar);
    reasonText_ = UIPlaceHolderTextView::create({10, 54, 300, 140});
    reasonText_->setPlaceholder("最多可输入100个字");
    reasonText_->setBackgroundColor(ui::Color::whiteColor());
    reasonText_->setFont(ui::Font::systemFont(16));
    reasonPanel_->addSubview(reasonText_);
    auto hint = label({10, 195, 300, 50}, ui::Font::boldSystemFont(14), ui::Color::grayColor());
    hint->setNumberOfLines(2);
    hint->setText("请输入取消订单的原因，如果不需要填写可直接返回");
    reasonPanel_->addSubview(hint);
    s->addSubview(reasonPanel_);
}

// Slides the panel between y = 0 and y = h, and moves the keyboard with it by giving the text
// field focus or taking it away.
void OrderDetailView::movePanel(bool in) {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    auto panel = reasonPanel_;
    ui::View::animate(0.4, [panel, in, w, h] { panel->setFrame({0, in ? 0.0 : h, w, h}); });
    if (in)
        reasonText_->becomeFirstResponder();
    else
        reasonText_->resignFirstResponder();
}

void OrderDetailView::addReasonMsg() {
    // The indicator runs for as long as the panel is open. closeBtn stops it, while doneBtn leaves
    // it running for the request that follows.
    busy_->startAnimating();
    movePanel(true);
}

void OrderDetailView::closeBtn() {
    movePanel(false);
    busy_->stopAnimating();
}

void OrderDetailView::doneBtn() {
    movePanel(false);
    cancelOrder();
}

void OrderDetailView::cancelOrder() {
    // The reason is optional: blanks at both ends are cut, and a text of blanks alone is sent as
    // an empty string.
    runAction("cancelOrder",
              ServiceReply::memberRequest({{"id", orderId_}, {"reason", trimmed(reasonText_->text())}}),
              "取消订单成功！", "取消订单失败！");
}

void OrderDetailView::receiptBtn() {
    ask("确定已收到货物？", &OrderDetailView::receipt);
}

void OrderDetailView::receipt() {
    ns::Value request = ServiceReply::memberRequest({{"id", orderId_}});
    // The group id is added only if the caller set one, so without it the request has no such key.
    if (groupId_) request.set("groupId", *groupId_);
    runAction("receipt", std::move(request), "确定收货成功！", "确定收货失败！");
}

// cancelOrder and receipt: the reply's message, and the order loaded again after success.
void OrderDetailView::runAction(const std::string& method, ns::Value request, const std::string& success,
                                const std::string& failure) {
    busy_->startAnimating();
    ScreenWork::run(
        self(),
        [method, request, success, failure] {
            const auto done = ServiceReply::outcome(ShopService::call(method, request), success, failure);
            toast(done.message);
            return done.succeeded;
        },
        [](OrderDetailView& me, bool done) {
            // After success the indicator keeps running, because loadData goes on to refreshUI,
            // which stops it and picks the buttons for the new status. After failure no load
            // follows, so it is stopped here.
            if (done)
                me.loadData();
            else
                me.busy_->stopAnimating();
        });
}

void OrderDetailView::viewExpressBtn() {
    const std::string logId = text(order_["logId"]), logNum = text(order_["logNum"]),
                      url = text(order_["logisticUrl"]);
    // All three logistics fields must be filled before the page opens, although only the address
    // is passed on to it.
    if (logId.empty() || logNum.empty() || url.empty()) return toast("物流单号无效！");
    auto page = std::make_shared<PaypalWebView>();
    page->setUrlStr(url);
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void OrderDetailView::payBtn() {
    std::weak_ptr<OrderDetailView> weak = self();
    // The outcome is ignored and the order is loaded again each time, so the screen shows the
    // status the service reports and not one inferred from the payment.
    OrderPayment::start(orderId_, [weak](OrderPayment::Outcome, const std::string&) {
        if (auto me = weak.lock()) me->loadData();
    });
}

void OrderDetailView::deletOreder() {
    ask("确定删除该订单？", &OrderDetailView::deleteConfirmed);
}

void OrderDetailView::deleteConfirmed() {
    // A second confirmation is ignored while a delete is under way. The flag is set only once send
    // reports true, so a request that was not sent can be tried again. Both request callbacks
    // clear it.
    if (deleting_) return;
    if (!JsonActionRequest::send("apliay_deleteOrder.action",
                                 ServiceReply::memberRequest({{"orderId", orderId_}}),
                                 JsonActionRequest::Delete, self()))
        return;
    deleting_ = true;
    busy_->startAnimating();
}

void OrderDetailView::requestFinished(const JsonActionRequest& request) {
    if (request.tag() != JsonActionRequest::Delete) return;
    deleting_ = false;
    busy_->stopAnimating();
    // A refused delete shows the message and keeps the screen open. Only a confirmed one goes
    // back, and the order list loads again when it reappears, so the deleted order drops out
    // there.
    if (!request.reply()["retFlag"].boolValue())
        return toast(ServiceReply::message(request.reply(), "订单删除失败！"));
    toast(ServiceReply::message(request.reply(), "订单删除成功！"));
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Clears the same state as requestFinished, so the delete button works again after a network
// failure. The screen stays open.
void OrderDetailView::requestFailed(const JsonActionRequest& request) {
    if (request.tag() != JsonActionRequest::Delete) return;
    deleting_ = false;
    busy_->stopAnimating();
    toast(ServiceReply::kNetworkFailure);
}

void OrderDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
