/*
 * Shows one order of an app and sends the actions its state allows. refreshData() fetches the
 * record on a worker, applyDetail() keeps it and writes the status back to the list's row, and
 * initOrderDetail() rebuilds the card from top to bottom, handing a running y from row to row, and
 * adds the action bar. Shipping, cancelling and confirming meet in startHandling(), which admits
 * one request at a time. After an accepted action the detail is fetched again before the buttons
 * are released; handling_ and reloadAfterAction_ carry that state between the calls.
 */
#include "Classes/Preview/PreviewOrderDetailView.h"

#include <array>

#include "Classes/Preview/HandleOrderHistoryView.h"
#include "Classes/Preview/PreviewCancelReasonView.h"
#include "Classes/Preview/PreviewExpressView.h"
#include "Classes/Preview/PreviewKeys.h"
#include "Classes/Preview/PreviewLook.h"
#include "Classes/Preview/PreviewPaypalWebView.h"
#include "Classes/Preview/PreviewService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/LabelMultilineAutosize.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

ui::Color amountColor() {
    return ui::Color::rgba(245 / 255.0, 50 / 255.0, 24 / 255.0);
}

std::shared_ptr<ui::Label> fieldLabel(const ui::Rect& frame, const std::string& text) {
    auto label = ui::Label::create(frame);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(ui::Font::systemFont(14));
    label->setTextColor(PreviewLook::valueColor());
    label->setText(text);
    return label;
}

std::shared_ptr<ui::ImageView> picture(const ui::Rect& frame, std::shared_ptr<ui::Image> image) {
    auto view = ui::ImageView::create(frame);
    view->setImage(std::move(image));
    return view;
}

std::shared_ptr<ui::Image> cardPicture() {
    auto image = ui::Image::imageNamed("sys_pre_shadowbg.png");
    return image ? image->resizableImage({10, 10, 10, 10}) : nullptr;
}

// The states -1 to 4 map to pictures 1 to 6, the picture number being the status plus 2. Any other
// value gives an empty name, for which the caller sets no picture.
std::string statusPicture(int status) {
    switch (status) {
        case -1:
            return "sys_pre_ordertype1.png";
        case 0:
            return "sys_pre_ordertype2.png";
        case 1:
            return "sys_pre_ordertype3.png";
        case 2:
            return "sys_pre_ordertype4.png";
        case 3:
            return "sys_pre_ordertype5.png";
        case 4:
            return "sys_pre_ordertype6.png";
        default:
            return {};
    }
}

// The text of a value that may be absent: "无" when it is missing or empty.
std::string orNone(const ns::Value& value) {
    if (value.isMissing()) return "无";
    const std::string text = value.description();
    return text.empty() ? "无" : text;
}

// The platform user's id as his session stores it.
std::string sessionUserId() {
    const ns::Value session =
        ns::UserDefaults::standardUserDefaults().objectForKey(PreviewKeys::kLoginUserDefaults);
    const ns::Value& id = session["userId"];
    // A session without a usable id gives an empty string, so the text form of a missing value
    // does not go out as a member id.
    return id.isString() || id.isNumber() ? id.description() : std::string();
}

// Lays out the caption-value rows of the card in the scroll view's content.
class CardRows {
public:
    CardRows(ui::View& content, double width) : content_(content), width_(width) {}

    struct Row {
        std::shared_ptr<ui::Label> caption, value;
        double bottom;
    };

    // A caption narrowed to its text with its value behind it, up to 23 points before the right
    // edge; a multi-line value grows with its text (20 at least, 6 more once it wraps).
    Row add(double y, const std::string& caption, const std::string& value, bool multiLine,
            const ui::Color& valueColor) {
        auto captionLabel = fieldLabel({23, y, 220, 20}, caption);
        adjustBoundsWidthToFit(*captionLabel);
        // With a width of 320 and a caption narrowed to 70 points, the value starts at 93 and is
        // 204 wide, so it ends at 297, 23 before the edge.
        const double x = 23 + captionLabel->frame().width();
        auto valueLabel = fieldLabel({x, y, width_ - 23 - x, 20}, value);
        valueLabel->setTextColor(valueColor);
        if (multiLine) {
            const double fitted = adjustBoundsHeightToFit(*valueLabel).height;
            const ui::Rect f = valueLabel->frame();
            // A fitted height of 20 or less gives 20 and one of 34 gives 40. The row's bottom is
            // read after this, so the next row moves down with it.
            valueLabel->setFrame({f.x(), f.y(), f.width(), fitted <= 20 ? 20 : fitted + 6});
        }
        content_.addSubview(captionLabel);
        content_.addSubview(valueLabel);
        return {captionLabel, valueLabel, valueLabel->frame().maxY()};
    }

    // A full-width separator 7 points below a row; returns its bottom.
    double separator(double rowBottom) {
        content_.addSubview(
            picture({8, rowBottom + 7, width_ - 16, 1}, ui::Image::imageNamed("sys_pre_applineh.png")));
        // The line's top is 7 below the row and it is 1 high: a row ending at 100 gives a line at
        // 107 and the return value 108.
        return rowBottom + 8;
    }

private:
    ui::View& content_;
    double width_;
};

}  // namespace

std::shared_ptr<PreviewOrderDetailView> PreviewOrderDetailView::self() {
    return std::static_pointer_cast<PreviewOrderDetailView>(shared_from_this());
}

void PreviewOrderDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    buildLayout();
    refreshData();
}

void PreviewOrderDetailView::buildLayout() {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    std::weak_ptr<PreviewOrderDetailView> weak = self();
    // Turns a method of this class into a tap handler. The screen owns the buttons, so the handler
    // holds it weakly and does nothing once it is gone.
    auto action = [weak](void (PreviewOrderDetailView::*fn)()) {
        return [weak, fn](ui::Control&) {
            if (auto me = weak.lock()) ((*me).*fn)();
        };
    };

    PreviewLook::addBackdrop(s);
    scrollView_ = ui::ScrollView::create({0, 44, w, h - 44});
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setShowsVerticalScrollIndicator(false);
    s->addSubview(scrollView_);

    // The bar starts 20 points above the view and is 64 high, so it ends at 44, where the scroll
    // view begins. Its shadow hangs 10 points over the scrolled content, so the bar has to be
    // added after the scroll view.
    auto bar = picture({0, -20, w, 64}, ui::Image::imageNamed("sys_pre_topbg.png"));
    // An image view ignores touches by default, and the two buttons inside it would then get none.
    bar->setUserInteractionEnabled(true);
    bar->addSubview(picture({0, 64, w, 10}, ui::Image::imageNamed("sys_pre_topshadow.png")));
    auto title = ui::Label::create({44, 20, 232, 44});
    title->setBackgroundColor(ui::Color::clear());
    title->setText("订单详情");
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setTextColor(ui::Color::whiteColor());
    title->setFont(ui::Font::boldSystemFont(20));
    bar->addSubview(title);
    auto back = ui::Button::buttonWithType();
    back->setFrame({0, 20, 45, 45});
    back->setImage(ui::Image::imageNamed("sys_pre_back.png"));
    back->addTarget(action(&PreviewOrderDetailView::backBtn), ui::ControlEventTouchUpInside);
    bar->addSubview(back);
    historyBtn_ = ui::Button::buttonWithType();
    historyBtn_->setFrame({275, 20, 45, 45});
    historyBtn_->setImage(ui::Image::imageNamed("sys_pre_history.png"));
    historyBtn_->addTarget(action(&PreviewOrderDetailView::historyBtn), ui::ControlEventTouchUpInside);
    bar->addSubview(historyBtn_);
    s->addSubview(bar);

    dicView_ = PreviewLook::addIndicator(s);
}

void PreviewOrderDetailView::refreshData() {
    dicView_->startAnimating();
    // The request is taken here: the row record is the list's and is touched on the main thread only.
    const ns::Value& order = orderDict_ ? *orderDict_ : ns::Value();
    ns::Value params(ns::Dictionary{
        {"appId", appId_}, {"memberId", order["memberId"].description()}, {"id", order["id"].description()}});
    ScreenWork::run(
        self(), [params] { return PreviewService::call("business.ws", "order", params); },
        [](PreviewOrderDetailView& me, std::optional<ns::Value> reply) { me.applyDetail(reply); });
}

void PreviewOrderDetailView::applyDetail(const std::optional<ns::Value>& reply) {
    // Whatever the outcome, the code runs on to the common end that stops the spinner and frees
    // the buttons; an early return here would leave them off after an action.
    if (!reply) {
        PreviewLook::toastCentre("网络连接失败！");
    } else if (!PreviewService::succeeded(*reply)) {
        PreviewLook::toastCentre(PreviewService::message(*reply, "网络连接错误"));
    } else {
        detailDict_ = *reply;
        // orderDict_ is the record the list holds, so the list has the new status without a
        // request of its own.
        if (detailDict_.contains("status") && orderDict_ && orderDict_->isDictionary())
            orderDict_->set("status", detailDict_["status"]);
        const ns::Value& number = detailDict_["orderNumber"];
        // A reply without an order number is kept but not drawn, so the former card stays on the
        // screen.
        if (!number.isMissing() && !number.description().empty()) initOrderDetail();
    }
    dicView_->stopAnimating();
    // Set by handleOrder() when this load follows an accepted action. It is honoured after a
    // failed load too, or the buttons would stay off.
    if (reloadAfterAction_) {
        reloadAfterAction_ = false;
        finishHandling();
    }
}

void PreviewOrderDetailView::initOrderDetail() {
    const double w = sView()->bounds().width();
    const ns::Value& d = detailDict_;
    const int status = d["status"].intValue();
    // Type 1 is payment online; any other value is treated as payment on delivery, here and in
    // buildActionBar().
    const int payType = d["type"].intValue();
    auto& content = *scrollView_;
    // The card is built anew each time, so the former rows go first. The loop walks a local list,
    // since removing a view changes the parent's own.
    for (auto subviews = content.subviews(); const auto& v : subviews) v->removeFromSuperview();
    CardRows rows(content, w);

    // Added first so that it lies under the rows, and with height 0 because its height is known
    // after the last row is placed.
    auto card = picture({5.5, 6, w - 11, 0}, cardPicture());
    content.addSubview(card);

    auto number = fieldLabel({23, 8, 220, 40}, "订单号：" + d["orderNumber"].description());
    number->setFont(ui::Font::systemFont(16));
    number->setTextColor(ui::Color::whiteColor());
    content.addSubview(number);
    const std::string statusName = statusPicture(status);
    content.addSubview(
        picture({260, 18, 39, 20}, statusName.empty() ? nullptr : ui::Image::imageNamed(statusName)));

    const ns::Value& contact = d["contact"];
    // This is also what a contact with three empty texts joins to, so both cases show 无. A contact
    // of A, B and 12 gives A;B;12.
    std::string delivery = ";;";
    if (contact.isDictionary())
        delivery = contact["name"].description() + ";" + contact["address"].description() + ";" +
                   contact["phone"].description();
    double y = rows.add(53, "收货信息：", delivery == ";;" ? "无" : delivery, true, PreviewLook::valueColor())
                   .bottom;

    content.addSubview(fieldLabel({23, y, w - 46, 20}, "下单时间：" + d["clinchTime"].description()));
    y += 20;
    y = rows.add(y, "备注信息：", orNone(d["msg"]), true, PreviewLook::valueColor()).bottom;
    // The row is made in every state, but y moves past it for a cancelled order alone. Otherwise
    // both labels are hidden and the separator takes their place.
    auto reason = rows.add(y, "取消原因：", orNone(d["reason"]), true, PreviewLook::valueColor());
    if (status == -1) {
        y = reason.bottom;
    } else {
        reason.caption->setHidden(true);
        reason.value->setHidden(true);
    }
    y = rows.separator(y);

    const ns::Value& items = d["item"];
    if (items.isArray()) {
        const size_t n = items.count();
        for (size_t i = 0; i < n; ++i) {
            const ns::Value& item = items[i];
            auto row = ui::View::create({0, y, w, 64});
            row->setBackgroundColor(ui::Color::clear());
            auto pic = ui::ImageView::create({23, 12, 40, 40});
            net::WebImage::setImageWithURL(pic, item["picPath"].description());
            row->addSubview(pic);
            row->addSubview(fieldLabel({70, 10, w - 95, 20}, item["title"].description()));
            row->addSubview(fieldLabel({70, 32, 100, 20}, "数量：" + item["number"].description()));
            auto priceCaption = fieldLabel({155, 32, 100, 20}, "单价：￥");
            adjustBoundsWidthToFit(*priceCaption);
            const double px = 155 + priceCaption->frame().width();
            auto price = fieldLabel({px, 32, w - 23 - px, 20}, item["price"].description());
            price->setTextColor(amountColor());
            row->addSubview(priceCaption);
            row->addSubview(price);
            content.addSubview(row);
            // y moves on before the line is drawn, so the line lies at the row's lower edge. The
            // last row's line starts 8 from either side, like the card's separators; the others
            // are inset by 32.
            y += 64;
            const bool last = i + 1 == n;
            content.addSubview(picture(last ? ui::Rect{8, y, w - 16, 1} : ui::Rect{32, y, w - 64, 1},
                                       ui::Image::imageNamed("sys_pre_applineh.png")));
        }
    }

    content.addSubview(fieldLabel({23, y + 7, w - 46, 20}, "商品数量：" + d["totalNumber"].description()));
    y = rows.add(y + 27, "商品总价：￥", d["totalPrice"].description(), false, amountColor()).bottom;
    y = rows.separator(y);
    // The payment way is no amount: its caption carries no currency sign.
    y = rows.add(y + 7, "付款方式：", payType == 1 ? "在线支付" : "货到付款", false, amountColor()).bottom;
    y = rows.separator(y);

    const double logisticsY = y + 7;
    auto logistics = fieldLabel({23, logisticsY, 220, 20}, "物流信息：");
    adjustBoundsWidthToFit(*logistics);
    viewExpressBtn_ = ui::Button::buttonWithType();
    viewExpressBtn_->setFrame({23 + logistics->frame().width(), logisticsY - 2, 54, 24});
    viewExpressBtn_->setImage(ui::Image::imageNamed("sys_pre_express.png"));
    std::weak_ptr<PreviewOrderDetailView> weak = self();
    viewExpressBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto me = weak.lock()) me->viewExpressBtn();
        },
        ui::ControlEventTouchUpInside);
    // The label was narrowed to its caption, so it must be widened to 220 again before the longer
    // text fits. The button is created in any case and just hidden.
    if (status != 2 && status != 3) {
        viewExpressBtn_->setHidden(true);
        logistics->setFrame({23, logisticsY, 220, 20});
        logistics->setText("物流信息：无");
    }
    content.addSubview(logistics);
    content.addSubview(viewExpressBtn_);
    const double bottom = logisticsY + 20;

    const ui::Rect cf = card->frame();
    // The card starts at 6, so with bottom at 500 it is 512 high and ends at 518, 18 below the
    // last row.
    card->setFrame({cf.x(), cf.y(), cf.width(), bottom + 12});
    card->setImage(cardPicture());
    const double cardWidth = cf.width();
    // The band is 44 high inside a clipped header of 40: the clip cuts off its lower rounded
    // corners, and the upper two stay visible.
    auto header = ui::View::create({2.5, 2, cardWidth - 5, 40});
    header->setClipsToBounds(true);
    auto band = ui::View::create({0, 0, cardWidth - 5, 44});
    band->setBackgroundColor(ui::Color::white(1, 0.2));
    band->layer().cornerRadius = 4;
    band->layer().masksToBounds = true;
    header->addSubview(band);
    card->addSubview(header);
    auto headerShadow = picture({2.5, 42, cardWidth - 5, 7}, ui::Image::imageNamed("sys_pre_topshadow2.png"));
    headerShadow->setContentMode(ui::ContentMode::ScaleToFill);
    card->addSubview(headerShadow);

    // Has to run before the height is worked out, because it creates bottomView_ and decides
    // whether it is hidden.
    buildActionBar(status, payType);

    const ui::Rect sf = scrollView_->frame();
    // The bar lies over the scroll view, so its height is added to let the last row be scrolled
    // clear of it.
    double height = bottom + 25 + (bottomView_->isHidden() ? 0 : kBarHeight);
    // Short content gets one point more than the frame, which keeps it draggable: a frame of 436
    // and a height of 300 give 437.
    if (height <= sf.height()) height = sf.height() + 1;
    scrollView_->setContentSize({sf.width(), height});
}

void PreviewOrderDetailView::buildActionBar(int status, int payType) {
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    if (bottomView_) bottomView_->removeFromSuperview();
    bottomView_ = ui::View::create({0, h - kBarHeight, w, kBarHeight});
    bottomView_->setBackgroundColor(ui::Color::rgba(23 / 255.0, 47 / 255.0, 67 / 255.0, 0.9));
    bottomView_->setHidden(true);
    // Above the scrolled content but still under the top bar, which was added later.
    s->insertSubviewAboveSubview(bottomView_, scrollView_);

    struct Action {
        double x;
        const char* picture;
        void (PreviewOrderDetailView::*fn)();
    };
    // An order in state 1 can be shipped, one in state 4 cancelled if paid online, and one in
    // state 0 cancelled or confirmed if not. Every other pair leaves the list empty: state 0 with
    // online payment shows no bar.
    std::vector<Action> actions;
    if (status == 1)
        actions = {{118, "sys_pre_ship.png", &PreviewOrderDetailView::shipBtn}};
    else if (status == 4 && payType == 1)
        actions = {{118, "sys_pre_cancelorder.png", &PreviewOrderDetailView::cancelOrderBtn}};
    else if (status == 0 && payType != 1)
        actions = {{50, "sys_pre_cancelorder.png", &PreviewOrderDetailView::cancelOrderBtn},
                   {186, "sys_pre_confirmorder.png", &PreviewOrderDetailView::confirmOrderBtn}};
    if (actions.empty()) return;

    bottomView_->setHidden(false);
    std::weak_ptr<PreviewOrderDetailView> weak = self();
    for (const auto& a : actions) {
        auto button = ui::Button::buttonWithType();
        // The buttons are 84 wide and placed for a width of 320: a single one at 118 leaves 118 on
        // either side, a pair at 50 and 186 leaves 50.
        button->setFrame({a.x, 7, 84, 38});
        button->setImage(ui::Image::imageNamed(a.picture));
        button->addTarget(
            [weak, fn = a.fn](ui::Control&) {
                if (auto me = weak.lock()) ((*me).*fn)();
            },
            ui::ControlEventTouchUpInside);
        // After an accepted action the bar is rebuilt while handling_ is still true, so the new
        // buttons start disabled; finishHandling() enables them right after.
        button->setEnabled(!handling_);
        bottomView_->addSubview(button);
    }
}

void PreviewOrderDetailView::backBtn() {
    if (auto nav = AppState::shared().navigationController) nav->popViewController(true);
}

void PreviewOrderDetailView::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto nav = AppState::shared().navigationController) nav->pushViewController(screen, true);
}

void PreviewOrderDetailView::historyBtn() {
    auto history = std::make_shared<HandleOrderHistoryView>();
    history->setOrderId(orderDict_ ? (*orderDict_)["id"].description() : ns::Value().description());
    push(history);
}

void PreviewOrderDetailView::viewExpressBtn() {
    const ns::Value& d = detailDict_;
    // The page is opened with the link alone, but logId and logNum must be filled as well; one
    // missing or empty field is enough for the toast.
    bool complete = true;
    for (const char* key : {"logId", "logNum", "logisticUrl"})
        if (d[key].isMissing() || d[key].description().empty()) complete = false;
    if (!complete) {
        PreviewLook::toastCentre("物流单号无效！");
        return;
    }
    auto page = std::make_shared<PreviewPaypalWebView>();
    page->setIsExpress(true);
    page->setUrlStr(d["logisticUrl"].description());
    push(page);
}

// Sends nothing yet: the pushed screen is given this one, and shipOrder() is the entry that starts
// the request. Cancelling is split the same way between addReasonMsg() and cancelOrder().
void PreviewOrderDetailView::shipBtn() {
    auto courier = std::make_shared<PreviewExpressView>();
    courier->setOrderView(self());
    push(courier);
}

void PreviewOrderDetailView::cancelOrderBtn() {
    addReasonMsg();
}

void PreviewOrderDetailView::addReasonMsg() {
    auto reason = std::make_shared<PreviewCancelReasonView>();
    reason->setOrderView(self());
    push(reason);
}

// Every action sends the same eight fields, with an empty text where one does not apply. status is
// the state the order shall move to. memberId is the signed-in platform user here, while
// refreshData() sends the memberId of the order. retMsg carries the action's name, which
// startHandling() reads back for the toast.
ns::Value PreviewOrderDetailView::handleRequest(const std::string& status, const std::string& reason,
                                                const std::string& logId, const std::string& logNum,
                                                const std::string& actionName) const {
    const std::string id = orderDict_ ? (*orderDict_)["id"].description() : ns::Value().description();
    return ns::Value(ns::Dictionary{{"id", id},
                                    {"memberId", sessionUserId()},
                                    {"groupId", groupId_},
                                    {"status", status},
                                    {"reason", reason},
                                    {"logId", logId},
                                    {"logNum", logNum},
                                    {"retMsg", actionName}});
}

void PreviewOrderDetailView::confirmOrderBtn() {
    startHandling(handleRequest("1", "", "", "", kConfirmName));
}

void PreviewOrderDetailView::shipOrder(const std::string& logId, const std::string& logNum) {
    startHandling(handleRequest("2", "", logId, logNum, kShipName));
}

void PreviewOrderDetailView::cancelOrder(const std::string& reason) {
    startHandling(handleRequest("-1", reason, "", "", kCancelName));
}

void PreviewOrderDetailView::startHandling(ns::Value request) {
    // One action at a time: a second tap while a request runs would send the order on twice.
    if (handling_) return;
    // Set before the request leaves and cleared in finishHandling(), so every way a request can
    // end has to come by there.
    handling_ = true;
    enableActions(false);
    dicView_->startAnimating();
    ScreenWork::run(
        self(), [request] { return PreviewService::call("business.ws", "handleOrder", request); },
        [action = request["retMsg"].description()](
            PreviewOrderDetailView& me, std::optional<ns::Value> reply) { me.handleOrder(reply, action); });
}

void PreviewOrderDetailView::handleOrder(const std::optional<ns::Value>& reply, const std::string& action) {
    // With no reply it is unknown whether the platform took the action; the order is not fetched
    // again and the buttons come back.
    if (!reply) {
        PreviewLook::toastCentre("网络连接失败！");
        dicView_->stopAnimating();
        finishHandling();
        return;
    }
    const bool ok = PreviewService::succeeded(*reply);
    PreviewLook::toastCentre(PreviewService::message(*reply, action + (ok ? "成功！" : "失败！")));
    if (ok) {
        // The actions stay off until the order's new state has been fetched.
        reloadAfterAction_ = true;
        // The spinner keeps turning until applyDetail() stops it and calls finishHandling(). The
        // flag has to be set before this call, since applyDetail() looks at it.
        refreshData();
    } else {
        dicView_->stopAnimating();
        finishHandling();
    }
}

void PreviewOrderDetailView::finishHandling() {
    handling_ = false;
    enableActions(true);
}

void PreviewOrderDetailView::enableActions(bool enabled) {
    if (!bottomView_) return;
    for (const auto& v : bottomView_->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(v)) button->setEnabled(enabled);
}
