/*
 * Shows the orders made by a commit as a column of cards and lets the member pay the unpaid ones.
 * Each time the screen appears, loadData asks for the orders named by ids_ on a worker, then
 * returns to the main loop, where the reply replaces orders_ and initOrderResultView rebuilds the
 * cards. A payment ends either in the order's detail or in another load. The ids must be set
 * before the screen is shown.
 */
#include "Classes/Shop/TempOrderResultView.h"

#include "Classes/Shop/OrderDetailView.h"
#include "Classes/Shop/OrderPayment.h"
#include "Classes/Shop/ShopCartListView.h"
#include "Classes/Shop/ShopLook.h"
#include "Classes/Shop/ShopService.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ShopLook;

std::shared_ptr<TempOrderResultView> TempOrderResultView::self() {
    return std::static_pointer_cast<TempOrderResultView>(shared_from_this());
}

void TempOrderResultView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::rgba(0.9569, 0.9569, 0.9529));
    const double w = s->bounds().width(), h = s->bounds().height();
    // Lies above the view's own top edge, from -20 to 0.
    auto band = ui::View::create({0, -20, w, 20});
    band->setBackgroundColor(ui::Color::blackColor());
    s->addSubview(band);
    scroll_ = ui::ScrollView::create({0, 44, w, h - 44});
    scroll_->setBackgroundColor(ui::Color::clear());
    scroll_->setShowsVerticalScrollIndicator(false);
    s->addSubview(scroll_);
    auto strip = addTopBar(s, "填写核对订单信息");
    addBarButton(strip, kRightButton, "buy_btn_done.png", "", kBarTitleSize,
                 call(self(), &TempOrderResultView::doneBtn));
    // Made here because viewWillAppear, which follows, starts it through loadData.
    busy_ = addBusyIndicator(s);
}

// The cards are drawn when the screen first shows, and again on every return (after a payment
// in the order detail they show its new state).
void TempOrderResultView::viewWillAppear(bool) {
    loadData();
}

void TempOrderResultView::loadData() {
    busy_->startAnimating();
    // ids_ is read before the worker starts, which then has only its own copy of the request.
    const ns::Value request =
        ServiceReply::memberRequest({{"pageSize", "1000"}, {"currPage", "1"}, {"ids", ids_}});
    // The screen may be closed while the call runs. The worker doesn't keep it alive, and it is
    // locked only on the main loop, where its views may be touched.
    std::weak_ptr<TempOrderResultView> weak = self();
    ns::RunLoop::main().detach([weak, request] {
        auto reply = ShopService::call("orderList", request);
        ns::RunLoop::main().postAndWait([weak, reply] {
            auto me = weak.lock();
            if (!me) return;
            // A missing or refused reply leaves the earlier cards in place. A good reply without
            // an item array clears them, and only the heading is drawn.
            if (reply && (*reply)["retFlag"].boolValue()) {
                me->orders_.clear();
                if ((*reply)["item"].isArray())
                    for (const auto& order : (*reply)["item"].array()) me->orders_.push_back(order);
                me->initOrderResultView();
            }
            me->busy_->stopAnimating();
        });
    });
}

// Empties the scroll view first, or each return to the screen would lay new cards over the old
// ones.
void TempOrderResultView::initOrderResultView() {
    while (!scroll_->subviews().empty()) scroll_->subviews().back()->removeFromSuperview();
    auto heading = label({60, 0, 200, 58}, ui::Font::boldSystemFont(22), ui::Color::rgba(0, 183 / 255.0, 0),
                         ui::TextAlignment::Center);
    heading->setText("订单提交成功");
    scroll_->addSubview(heading);
    const ui::Color ground = ui::Color::rgba(0.9569, 0.9569, 0.9529);
    // The top of the next card. A card is 105 high and takes 120 with its gap; an unpaid online
    // order takes 188, since its button ends at 139 + 34 = 173. An unpaid order followed by a cash
    // order gives cards at 58 and 246 and an end at 366.
    double y = 58;
    for (const auto& order : orders_) {
        auto card = ui::View::create({10, y, 300, 105});
        card->setBackgroundColor(ui::Color::whiteColor());
        card->layer().cornerRadius = 5;
        card->setClipsToBounds(true);
        scroll_->addSubview(card);
        // The separators and labels are laid on the scroll view, not in the card, so their
        // positions count from y and they must be added after the card to show above it.
        for (double at : {y + 34, y + 70}) {
            auto separator = ui::View::create({10, at, 300, 2});
            separator->setBackgroundColor(ground);
            scroll_->addSubview(separator);
        }
        auto number = label({20, y, 250, 34}, ui::Font::boldSystemFont(14), ui::Color::grayColor());
        number->setText("订单号：" + order["orderNumber"].description());
        auto state = label({100, y, 200, 34}, ui::Font::boldSystemFont(16), ui::Color::redColor(),
                           ui::TextAlignment::Right);
        auto amount = label({20, y + 35, 250, 34}, ui::Font::boldSystemFont(14), ui::Color::grayColor());
        amount->setText("订单金额：￥" + order["totalPrice"].description() + "元");
        auto payType = label({20, y + 71, 250, 34}, ui::Font::boldSystemFont(14), ui::Color::grayColor());
        for (const auto& view : {number, state, amount, payType}) scroll_->addSubview(view);
        const int status = order["status"].intValue();
        // The pay type decides how status is read. Online, 4 is unpaid, -1 is cancelled and other
        // values count as paid; for cash, 0 is unconfirmed, 1 is confirmed and other values leave
        // the state blank.
        if (order["type"].intValue() == 1) {
            payType->setText("支付方式：在线支付");
            if (status != 4) {
                // Paid or cancelled: the card says which, and there is nothing left to pay.
                state->setText(status == -1 ? "已取消" : "已付款");
                y += 120;
                continue;
            }
            state->setText("未付款");
            auto notice = label({10, y + 105, 300, 34}, ui::Font::boldSystemFont(12), ui::Color::grayColor(),
                                ui::TextAlignment::Center);
            notice->setText("请在24小时内完成支付，过时订单将会被自动取消。");
            scroll_->addSubview(notice);
            std::weak_ptr<TempOrderResultView> weak = self();
            // The id is copied for the closure, because a later load clears orders_ and a
            // reference into it would dangle.
            const std::string orderId = order["id"].description();
            auto pay = pictureButton({107, y + 139, 105, 34}, "buy_btn_commit.png", [weak, orderId] {
                if (auto me = weak.lock()) me->payBtn(orderId);
            });
            auto face = label({0, 0, 105, 34}, ui::Font::systemFont(14), ui::Color::whiteColor(),
                              ui::TextAlignment::Center);
            face->setText("在线支付");
            // The caption covers the whole button, so it must let touches through to it.
            face->setUserInteractionEnabled(false);
            pay->addSubview(face);
            scroll_->addSubview(pay);
            y += 188;
        } else {
            payType->setText("支付方式：货到付款");
            state->setText(status == 0 ? "未确认" : status == 1 ? "已确认" : "");
            y += 120;
        }
    }
    // y now lies below the last card and its gap, so the whole column can be scrolled into view.
    scroll_->setContentSize({scroll_->bounds().width(), y});
}

// Any outcome but Paid reloads the cards, so they show the state the service now has. A paid order
// opens its detail, and coming back from there reloads them through viewWillAppear.
void TempOrderResultView::payBtn(const std::string& orderId) {
    std::weak_ptr<TempOrderResultView> weak = self();
    OrderPayment::start(orderId, [weak](OrderPayment::Outcome outcome, const std::string& paidOrder) {
        auto me = weak.lock();
        if (!me) return;
        if (outcome != OrderPayment::Outcome::Paid) return me->loadData();
        auto detail = std::make_shared<OrderDetailView>();
        detail->setOrderId(paidOrder);
        if (auto navigation = me->navigationController()) navigation->pushViewController(detail, true);
    });
}

// Leaving is up to the cart screen; if that is gone, the button does nothing.
void TempOrderResultView::doneBtn() {
    if (auto cart = shopCartListView_.lock()) cart->TempOrderResultViewDoneBtn();
}
