/*
 * Shows the member's cart, lets quantities be changed and rows be removed, and turns the cart into
 * an order. reloadTable copies the service's rows into totalArray_, and the cells and the quantity
 * requests are built from that array. Buttons and the quantity field hand back a row index, which
 * is checked against the array before use. Changed quantities stay in the array until editBtn
 * closes edit mode or commitBtn starts an order; both end text editing first, so that
 * textFieldDidEndEditing has stored a number still being typed.
 */
#include "Classes/Shop/ShopCartListView.h"

#include "Classes/ShareFunction/CustomAlertView.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/Screens.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/Shop/ShopLook.h"
#include "Classes/Shop/ShopService.h"
#include "Classes/Shop/TempOrderListView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/AlertViewDelegate.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace ShopLook;

namespace {

// The answer to "是否从购物车中移除该商品？": "是" removes the row named in the alert's url.
class RemoveRowQuestion : public ui::AlertViewDelegate {
public:
    // The cart is held weakly, so an open alert does not keep a closed screen alive.
    explicit RemoveRowQuestion(std::weak_ptr<ShopCartListView> cart) : cart_(std::move(cart)) {}
    void clickedButtonAtIndex(ui::AlertView& alert, long index) override {
        auto cart = cart_.lock();
        // Index 1 is "是", the first button after the cancel button "否" at 0. The cast holds
        // because deleteBtn gives this delegate to a CustomAlertView and to no other alert.
        if (cart && index == 1) cart->deleteRow(static_cast<CustomAlertView&>(alert).url());
    }

private:
    std::weak_ptr<ShopCartListView> cart_;
};

}  // namespace

// observeKeyboard registers its two observers under this address, so they have to go before the
// address is free for another object.
ShopCartListView::~ShopCartListView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

// Works only while a shared_ptr owns the screen, so not from a constructor. That is why the table,
// the buttons and the observers are wired in viewDidLoad.
std::shared_ptr<ShopCartListView> ShopCartListView::self() {
    return std::static_pointer_cast<ShopCartListView>(shared_from_this());
}

void ShopCartListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(groundColor());
    const double w = s->bounds().width(), h = s->bounds().height();
    // The table starts below the 44 point top bar and takes the remaining height; reloadTable
    // later shortens it to make room for the bottom bar.
    table_ = addTable(s, {0, 44, w, h - 44}, self());
    table_->setRowHeight(164);
    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self());
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);

    emptyView_ = ui::View::create({0, 0, 320, 300});
    emptyView_->setBackgroundColor(ui::Color::clear());
    // Centred in the table's height less 44, the height of the bottom bar.
    emptyView_->setCenter({table_->bounds().width() / 2, (table_->bounds().height() - 44) / 2});
    auto emptyText = label({60, 0, 200, 44}, ui::Font::boldSystemFont(14), ui::Color::grayColor(),
                           ui::TextAlignment::Center);
    emptyText->setText("   购物车还是空的，去逛逛吧！");
    emptyText->setCenter({160, 150});
    emptyView_->addSubview(emptyText);
    emptyView_->setHidden(true);
    table_->addSubview(emptyView_);

    auto strip = addTopBar(s, "购物车");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &ShopCartListView::backBtn));
    editButton_ = addBarButton(strip, kRightButton, "", "编辑", kBarTitleSize,
                               call(self(), &ShopCartListView::editBtn));

    bottomBar_ = ui::View::create({0, h - 44, w, 44});
    bottomBar_->setBackgroundColor(ui::Color::whiteColor());
    bottomBar_->addSubview(line({0, 0, w, 0.5}));
    totals_ = label({15, 0, 250, 44}, ui::Font::boldSystemFont(12), color("f53218"));
    bottomBar_->addSubview(totals_);
    orderButton_ =
        pictureButton({w - 95, 7, 80, 30}, "btn_11.png", call(self(), &ShopCartListView::commitBtn));
    bottomBar_->addSubview(orderButton_);
    // Hidden until reloadTable finds rows, so no order can be started from a cart that has not
    // loaded.
    bottomBar_->setHidden(true);
    s->addSubview(bottomBar_);
    busy_ = addBusyIndicator(s);
    observeKeyboard();
}

// Loads the cart on each appearance, so coming back from a product or the order confirmation shows
// the service's current rows.
void ShopCartListView::viewWillAppear(bool) {
    refreshData();
}

void ShopCartListView::refreshData() {
    busy_->startAnimating();
    // One page of up to 1000 rows stands for the whole cart; no second page is requested.
    const ns::Value request = ServiceReply::memberRequest({{"pageSize", "1000"}, {"currPage", "1"}});
    // The weak pointer lets the screen go away during the call; the reply is then dropped.
    std::weak_ptr<ShopCartListView> weak = self();
    ns::RunLoop::main().detach([weak, request] {
        auto reply = ShopService::call("myShoppingCare", request);
        // reloadTable touches views, so the reply is handed back to the main loop instead of being
        // used where the call ran.
        ns::RunLoop::main().postAndWait([weak, reply] {
            if (auto me = weak.lock()) me->reloadTable(reply);
        });
    });
}

// A reply without values leaves the rows and totals of the last good one in place, while the
// indicator and the refresh header are reset in either case.
void ShopCartListView::reloadTable(const std::optional<ns::Value>& reply) {
    if (ServiceReply::hasValues(reply)) {
        dataDict_ = *reply;
        totalArray_.clear();
        if ((*reply)["item"].isArray())
            for (const auto& row : (*reply)["item"].array()) {
                totalArray_.push_back(row);
                // The quantity is stored as bounded decimal text, whatever form it came in: 1200
                // becomes "999". changeNumber, showTotals and quantities() rely on this form.
                totalArray_.back().set("number", std::to_string(quantity(row["number"])));
            }
    }
    busy_->stopAnimating();
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    const auto& s = sView();
    // 88 is the top bar plus the bottom bar: in a view 480 high the table covers 44 to 436 and the
    // bottom bar the rest.
    table_->setFrame({0, 44, s->bounds().width(), s->bounds().height() - 88});
    const bool empty = totalArray_.empty();
    emptyView_->setHidden(!empty);
    bottomBar_->setHidden(empty);
    editButton_->setHidden(empty);
    // Right after loading, the service's own totals are shown; showTotals replaces them once a
    // quantity changes here.
    if (!empty)
        totals_->setText("共计" + dataDict_["totalNumber"].description() + "件商品 总额" +
                         dataDict_["totalPrice"].description() + "元");
}

// Pieces and amount of the rows on sale, in exact cents: the totals after a quantity changed here.
void ShopCartListView::showTotals() {
    long long pieces = 0, amount = 0;
    for (const auto& row : totalArray_) {
        if (!isOnSale(row)) continue;
        const int number = row["number"].intValue();
        pieces += number;
        // Multiplying whole cents avoids binary fractions: "19.99" times 3 is 1999 * 3 = 5997,
        // shown as 59.97.
        amount += cents(row["price"]) * number;
    }
    totals_->setText("共计" + std::to_string(pieces) + "件商品 总额" + money(amount) + "元");
}

std::shared_ptr<ui::TableViewCell> ShopCartListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ShopCartCell>(
        tableView.dequeueReusableCellWithIdentifier(ShopCartCell::kIdentifier));
    // The callbacks are bound once, when a cell is made. A reused cell keeps them and learns its
    // new row through fill below.
    if (!cell) {
        // The screen owns the table and the cells hold these callbacks, so a strong pointer here
        // would form a cycle and the screen would never be freed.
        std::weak_ptr<ShopCartListView> weak = self();
        // Wraps a button method of this screen into a callback that does nothing once the screen
        // is gone.
        auto on = [weak](void (ShopCartListView::*fn)(CustomButton&)) {
            return [weak, fn](CustomButton& sender) {
                if (auto me = weak.lock()) (me.get()->*fn)(sender);
            };
        };
        cell = ShopCartCell::create({on(&ShopCartListView::reduceBtn), on(&ShopCartListView::addBtn),
                                     on(&ShopCartListView::deleteBtn), on(&ShopCartListView::selectBtn),
                                     [weak] {
                                         if (auto me = weak.lock()) me->textFieldDoneBtn();
                                     }},
                                    self());
    }
    if (indexPath.row < static_cast<int>(totalArray_.size()))
        cell->fill(totalArray_[static_cast<size_t>(indexPath.row)], indexPath.row, editing_,
                   tableView.bounds().width());
    return cell;
}

// A tap on the row only clears its highlight; the product is opened by selectBtn.
void ShopCartListView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Deletes at once, without the question that deleteBtn asks.
void ShopCartListView::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                          const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete ||
        indexPath.row >= static_cast<int>(totalArray_.size()))
        return;
    deleteRow(totalArray_[static_cast<size_t>(indexPath.row)]["id"].description());
}

void ShopCartListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Pops every screen above the one that opened the cart. That screen is held weakly, so nothing
// happens when it is gone or was never set.
void ShopCartListView::TempOrderResultViewDoneBtn() {
    auto navigation = navigationController();
    auto target = preViewController();
    if (navigation && target) navigation->popToViewController(target, true);
}

// Entering edit mode only redraws the rows with their controls; leaving it sends the quantities.
void ShopCartListView::editBtn() {
    if (!editing_) {
        editing_ = true;
        editButton_->setTitle("完成");
        table_->reloadData();
        return;
    }
    editing_ = false;
    editButton_->setTitle("编辑");
    // Has to come before saveNumbers: ending the editing runs textFieldDidEndEditing, which puts
    // the typed number into totalArray_. In the reverse order the request would carry the old
    // quantity.
    sView()->endEditing(true);
    saveNumbers();
    table_->reloadData();
}

int ShopCartListView::quantity(const ns::Value& number) {
    return ServiceReply::bounded(number, 0, kMostPieces);
}

// Lists every row, also those off sale or with 0 pieces, as pairs of texts such as id "12" and
// number "3".
ns::Array ShopCartListView::quantities() const {
    ns::Array carts;
    for (const auto& row : totalArray_)
        carts.push_back(
            ns::Dictionary{{"id", row["id"].description()}, {"number", row["number"].description()}});
    return carts;
}

// The request is a snapshot taken now; later taps do not alter it. A failure is only reported: the
// numbers stay in totalArray_ and the cart is not loaded again.
void ShopCartListView::saveNumbers() {
    busy_->startAnimating();
    const ns::Value request = ServiceReply::memberRequest({{"carts", quantities()}});
    ScreenWork::run(
        self(),
        [request] {
            toast(ServiceReply::outcome(ShopService::call("updateBatchShoppingNumber", request),
                                        "保存商品数量成功！", "保存商品数量失败！")
                      .message);
        },
        [](ShopCartListView& me) { me.busy_->stopAnimating(); });
}

// Moves a quantity by one step and redraws just that row, keeping the others as they are. The new
// number stays local until the next save.
void ShopCartListView::changeNumber(long row, int delta) {
    if (row < 0 || row >= static_cast<long>(totalArray_.size())) return;
    ns::Value& cartRow = totalArray_[static_cast<size_t>(row)];
    const int number = cartRow["number"].intValue();
    // Minus stops at 1, as removing a row is left to the delete button. A typed 0 is possible,
    // though: minus then does nothing and plus makes it 1.
    if (delta < 0 && number <= 1) return;
    if (delta > 0 && number >= kMostPieces) return;
    cartRow.set("number", std::to_string(number + delta));
    // The table may have no cell for a row that is scrolled out of sight; the row then gets its
    // number when fill next runs for it.
    if (auto cell = std::dynamic_pointer_cast<ShopCartCell>(
            table_->cellForRowAtIndexPath({0, static_cast<int>(row)})))
        cell->showNumber(cartRow);
    showTotals();
}

void ShopCartListView::reduceBtn(CustomButton& sender) {
    changeNumber(static_cast<long>(sender.rowId()), -1);
}

void ShopCartListView::addBtn(CustomButton& sender) {
    changeNumber(static_cast<long>(sender.rowId()), +1);
}

void ShopCartListView::deleteBtn(CustomButton& sender) {
    // A negative id turns into a huge size_t and fails the range check below.
    const auto row = static_cast<size_t>(sender.rowId());
    if (row >= totalArray_.size()) return;
    auto question = std::make_shared<RemoveRowQuestion>(self());
    auto alert = CustomAlertView::create("", "是否从购物车中移除该商品？", question, "否", {"是"});
    // The alert carries the row's id and not its index, so a reload while the question is open
    // cannot shift the deletion to another row.
    alert->setUrl(totalArray_[row]["id"].description());
    // The alert's delegate is held weakly: it lives as long as the alert does.
    alert->setObject(std::shared_ptr<ui::AlertViewDelegate>(question));
    alert->show();
}

// The row is not taken out of totalArray_ here. After a success the whole cart is loaded again, so
// that the rows and totals come from the service.
void ShopCartListView::deleteRow(const std::string& rowId) {
    busy_->startAnimating();
    const ns::Value request = ServiceReply::memberRequest({{"id", rowId}});
    ScreenWork::run(
        self(),
        [request] {
            const auto deleted = ServiceReply::outcome(ShopService::call("deleteShopping", request),
                                                       "删除购物车物品成功！", "删除购物车物品失败！");
            toast(deleted.message);
            return deleted.succeeded;
        },
        [](ShopCartListView& me, bool deleted) {
            if (deleted) me.refreshData();
            me.busy_->stopAnimating();
        });
}

void ShopCartListView::selectBtn(CustomButton& sender) {
    const auto row = static_cast<size_t>(sender.rowId());
    if (row >= totalArray_.size()) return;
    // A row off sale stays in the cart but its product page is not opened.
    if (!isOnSale(totalArray_[row])) return toast("此商品已经下架！");
    auto screen = ScreenDirectory::open(screens::products::detail,
                                        totalArray_[row]["productId"].description(), nullptr);
    if (auto navigation = navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}

void ShopCartListView::textFieldDoneBtn() {
    view()->endEditing(true);
}

// The order chain: save every quantity, make the temporary orders of the rows on sale with pieces,
// open the order confirmation. One chain at a time.
void ShopCartListView::commitBtn() {
    if (committing_) return;
    // Stores a number still being typed before the pieces are counted and the requests are built.
    sView()->endEditing(true);
    if (totalArray_.empty()) return toast("购物车没有商品！");
    long long pieces = 0;
    for (const auto& row : totalArray_)
        if (isOnSale(row)) pieces += row["number"].intValue();
    if (pieces <= 0) return toast("没有选择任何商品！");
    // Set only after the checks above, so their early returns need no endCommit; from here on
    // endCommit has to run to free the button.
    committing_ = true;
    orderButton_->setEnabled(false);
    busy_->startAnimating();
    std::string ids;
    // Rows on sale with 2, 0 and 1 pieces and the ids 12, 15 and 18 give "12,18".
    for (const auto& row : totalArray_)
        if (isOnSale(row) && row["number"].intValue() > 0)
            ids += (ids.empty() ? "" : ",") + row["id"].description();
    const ns::Value saveRequest = ServiceReply::memberRequest({{"carts", quantities()}});
    const ns::Value orderRequest = ServiceReply::memberRequest({{"ids", ids}, {"msg", ""}});
    ScreenWork::run(
        self(),
        [saveRequest, orderRequest] {
            auto saved = ShopService::call("updateBatchShoppingNumber", saveRequest);
            std::optional<ns::Value> reply = saved;
            // The order names rows by id only, without quantities, so they have to be saved first.
            // If saving fails, reply stays the save's answer: no order is requested and that
            // answer supplies the message below.
            if (saved && (*saved)["retFlag"].boolValue())
                reply = ShopService::call("saveShoppingOrder", orderRequest);
            const bool made = reply && (*reply)["retFlag"].boolValue();
            if (!reply)
                toast(ServiceReply::kNetworkFailure);
            else if (!made)
                toast(ServiceReply::message(*reply, "订单提交失败！"));
            return made;
        },
        [](ShopCartListView& me, bool made) {
            // Comes before the early return, so the button works again after a failure too.
            me.endCommit();
            if (!made) return;
            auto confirmation = std::make_shared<TempOrderListView>();
            confirmation->setShopCartListView(me.self());
            if (auto navigation = me.navigationController())
                navigation->pushViewController(confirmation, true);
        });
}

void ShopCartListView::endCommit() {
    committing_ = false;
    orderButton_->setEnabled(true);
    busy_->stopAnimating();
}

void ShopCartListView::textFieldDidBeginEditing(ui::TextField& field) {
    // The keyboard observers need the field's position; the weak pointer does not keep the field
    // of a discarded cell alive.
    editedField_ = std::static_pointer_cast<ui::TextField>(field.shared_from_this());
    const auto& s = sView();
    auto removeAll = [](ui::View& view) {
        while (!view.gestureRecognizers().empty())
            view.removeGestureRecognizer(view.gestureRecognizers().back().get());
    };
    // Clears a tap recognizer left from an earlier edit that ended without a tap, for example
    // through "完成", so they do not pile up. This removes every recognizer on the view, whoever
    // added it.
    removeAll(*s);
    std::weak_ptr<ui::View> weakView = s;
    s->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weakView, removeAll](ui::GestureRecognizer&) {
            auto view = weakView.lock();
            if (!view) return;
            view->endEditing(true);
            removeAll(*view);
        }));
}

// A typed quantity is stored at once and the totals follow it.
void ShopCartListView::textFieldDidEndEditing(ui::TextField& field) {
    // This local name hides the static quantity(), hence the qualified call below.
    auto* quantity = dynamic_cast<CustomTextField*>(&field);
    if (!quantity) return;
    const int number = ShopCartListView::quantity(ns::Value(field.text()));
    // Writes the bounded number back, so the field shows what is stored: a typed 1500 becomes 999.
    field.setText(std::to_string(number));
    const long row = quantity->indexRow();
    // The row may have gone in a reload since the editing began.
    if (row < 0 || row >= static_cast<long>(totalArray_.size())) return;
    totalArray_[static_cast<size_t>(row)].set("number", std::to_string(number));
    if (auto cell = std::dynamic_pointer_cast<ShopCartCell>(
            table_->cellForRowAtIndexPath({0, static_cast<int>(row)})))
        cell->showNumber(totalArray_[static_cast<size_t>(row)]);
    showTotals();
}

void ShopCartListView::observeKeyboard() {
    auto& center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<ShopCartListView> weak = self();
    center.addObserver(
        this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& note) {
            auto me = weak.lock();
            auto field = me ? me->editedField_.lock() : nullptr;
            if (!field) return;
            const double keyboard =
                ui::Keyboard::frameFromUserInfo(note.userInfo, ui::Keyboard::kFrameEndKey).height();
            const ui::Point origin = field->convertPointToView({0, 0}, me->sView().get());
            // Remembered before the table is moved; the hide observer scrolls back to it.
            me->savedOffset_ = me->table_->contentOffset();
            // Keeps the 70 points from the field's top downwards above the keyboard. With a
            // keyboard of 216, a field at 300 and a view 480 high, 216 + 370 - 480 = 106, so the
            // table scrolls up by 106. Zero or less means nothing is covered.
            const double overlap = keyboard + (origin.y + 70) - me->sView()->bounds().height();
            if (overlap <= 0) return;
            const ui::Point lifted{me->savedOffset_.x, me->savedOffset_.y + overlap};
            ui::Keyboard::animateAlongside(note.userInfo, ui::AnimationOptionBeginFromCurrentState,
                                           [&] { me->table_->setContentOffset(lifted); });
        });
    center.addObserver(
        this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification& note) {
            auto me = weak.lock();
            if (!me || !me->editedField_.lock()) return;
            ui::Keyboard::animateAlongside(note.userInfo, ui::AnimationOptionBeginFromCurrentState,
                                           [&] { me->table_->setContentOffset(me->savedOffset_); });
        });
}
