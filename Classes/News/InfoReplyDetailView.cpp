/*
 * Shows one comment thread with a bar under it for writing a reply. Rows, paging and sending lie
 * in the shared comment list, and this screen gives it callbacks for the cell, the height, the
 * reload and the emptied field. Choosing a row makes its author the target of the next reply; when
 * the keyboard hides, the target falls back to the thread's author. The bar follows the keyboard
 * through notifications, and its buttons show while the field is being edited. The thread id must
 * be set before the view loads, because viewDidLoad starts the first load.
 */
#include "Classes/News/InfoReplyDetailView.h"

#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/InfoReplyCell.h"
#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/NavigationController.h"

using namespace NewsLook;

// The observers were registered under this pointer in viewDidLoad, so they have to go before the
// address becomes invalid.
InfoReplyDetailView::~InfoReplyDetailView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<InfoReplyDetailView> InfoReplyDetailView::self() {
    return std::static_pointer_cast<InfoReplyDetailView>(shared_from_this());
}

void InfoReplyDetailView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = self();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::whiteColor());
    // Leaves room for the top bar of 44 and the bottom bar of 45: with h = 480 the table covers 44
    // to 435.
    const auto& table = list_->makeTable({0, 44, w, h - 89});
    s->addSubview(table);
    list_->pager().attachOnePage(table, me);
    TopBar top = addTopBar(s);
    addBarButton(top, {0, 7, 50, 30}, "buy_btn_back.png", call(me, &InfoReplyDetailView::backBtn));
    addTitle(top, {60, 0, 200, 44}, "详细", true);
    busy_ = addBusyIndicator(s);

    bottomBar_ = ScreenLook::picture({0, h - 45, w, 45}, "sys_info_bottombg2.png");
    bottomBar_->setUserInteractionEnabled(true);
    bottomBar_->setBackgroundColor(ScreenLook::color("f0efed"));
    field_ = UIPlaceHolderTextView::create({5, 5, w - 10, 35});
    field_->setPlaceholder(NewsReplyTarget::kPlaceholder);
    field_->setFont(ui::Font::systemFont(16));
    field_->setBackgroundColor(ui::Color::whiteColor());
    field_->layer().cornerRadius = 5;
    field_->layer().borderWidth = 1;
    field_->layer().borderColor = ScreenLook::color("828fa0");
    field_->setDelegate(me);
    clearButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Lies over the right end of the field while editing: with w = 320 the field then ends at 260,
    // this button covers 230 to 252 and the send button 265 to 315.
    clearButton_->setFrame({w - 90, 11, 22, 22});
    clearButton_->setImage(ui::Image::imageNamed("sys_info_clear.png"));
    clearButton_->setHidden(true);
    onTap(clearButton_, call(me, &InfoReplyDetailView::clearBtn));
    sendButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    sendButton_->setFrame({w - 55, 8, 50, 28});
    sendButton_->setImage(ui::Image::imageNamed("sys_info_sendon.png"));
    sendButton_->setImage(ui::Image::imageNamed("sys_info_sendoff.png"), ui::ControlStateDisabled);
    sendButton_->setHidden(true);
    sendButton_->setEnabled(false);
    // Reacts as soon as the finger touches down. The weak pointer keeps the button, which the
    // screen owns, from owning the screen in turn.
    sendButton_->addTarget(
        [weak = std::weak_ptr(me)](ui::Control&) {
            if (auto self = weak.lock()) self->sendBtn();
        },
        ui::ControlEventTouchDown);
    // The field goes in first, so that the clear button lies above it and can be touched.
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{field_, clearButton_, sendButton_})
        bottomBar_->addSubview(view);
    s->addSubview(bottomBar_);

    // The list belongs to this screen and keeps these callbacks; strong pointers in them would
    // form a cycle and the screen would never be released.
    std::weak_ptr<InfoReplyDetailView> weak = me;
    NewsCommentList::Screen screen;
    screen.cell = [weak](ui::TableView& table, size_t row, const ns::Value& record) {
        auto me = weak.lock();
        return me ? me->replyCell(table, row, record) : nullptr;
    };
    // Must choose the kind by the same rule as replyCell, otherwise the row height and the cell's
    // layout drift apart.
    screen.height = [](size_t row, const ns::Value& record) {
        return InfoReplyCell::heightFor(
            row == 0 ? InfoReplyCell::Kind::ThreadFirst : InfoReplyCell::Kind::ThreadRow, record);
    };
    screen.reload = [weak] {
        if (auto me = weak.lock()) me->refreshData();
    };
    screen.fieldEmptied = [weak] {
        if (auto me = weak.lock()) me->sendButton_->setEnabled(false);
    };
    // Row 0 is the comment that opened the thread; it is answered by default when no reply is
    // chosen, so it need not be choosable.
    screen.firstChoosableRow = 1;
    // The busy indicator and the field are handed over here, so both must have been created by
    // now.
    list_->setScreen(std::move(screen), busy_, field_);

    auto& centre = ns::NotificationCenter::defaultCenter();
    centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n.userInfo);
    });
    centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification&) {
        if (auto self = weak.lock()) self->keyboardWillHide();
    });
    // The thread is loaded here and not on each appearance, so returning from the news item keeps
    // the rows as they were.
    refreshData();
}

// The id goes out as "pid", so newsId_ holds a thread's id here, not that of a news item.
// loadEnded runs for a failed or empty reply as well, so the list always learns that the load is
// over; the rows are handed over before it.
void InfoReplyDetailView::refreshData() {
    startBusy(busy_);
    ns::Value request(ns::Dictionary{{"pid", newsId_}});
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("info.ws", "replyDetail", request); },
        [](InfoReplyDetailView& me, const std::optional<ns::Value>& reply) {
            if (reply && reply->count() > 0)
                me.list_->pageArrived(1, NewsComment::itemsWithTextHeight(*reply));
            me.list_->loadEnded();
        });
}

std::shared_ptr<ui::TableViewCell> InfoReplyDetailView::replyCell(ui::TableView& table, size_t row,
                                                                  const ns::Value& record) {
    auto cell = std::dynamic_pointer_cast<InfoReplyCell>(table.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = InfoReplyCell::create("Cell");
    cell->fill(row == 0 ? InfoReplyCell::Kind::ThreadFirst : InfoReplyCell::Kind::ThreadRow, record,
               table.bounds().width());
    // The table keeps the cell and the screen keeps the table, so the action holds the screen
    // weakly.
    std::weak_ptr<InfoReplyDetailView> weak = self();
    // Set again on each use of the cell; the link that triggers it is visible in the first row
    // alone.
    cell->setNewsAction([weak] {
        if (auto me = weak.lock()) me->infoDetailBtn();
    });
    return cell;
}

// Narrows the field by 55 points to make room for the send button.
void InfoReplyDetailView::textViewDidBeginEditing(ui::TextView&) {
    const double w = sView()->bounds().width();
    field_->setFrame({5, 5, w - 65, 35});
    clearButton_->setHidden(false);
    sendButton_->setHidden(false);
}

void InfoReplyDetailView::textViewDidChange(ui::TextView&) {
    // Any character will do, so a text of blanks enables sending too.
    sendButton_->setEnabled(!field_->text().empty());
}

void InfoReplyDetailView::clearBtn() {
    field_->setText("");
    // Switched off here directly, without relying on a change callback for text set from code.
    sendButton_->setEnabled(false);
}

// One reply on its way at a time: a second tap meanwhile sends nothing.
void InfoReplyDetailView::sendBtn() {
    // The sending check comes first, so a second tap does not start a login check either.
    if (list_->sending() || !PublicMethod::checkUserLogin(self())) return;
    const std::string text = field_->text();
    const NewsReplyTarget& reply = list_->reply();
    const std::string& prefix = reply.prefix();
    // A standing prefix becomes part of the content sent.
    const std::string content = prefix.empty() ? text : prefix + text;
    // The news id, the thread id and the default addressee come from the first row, and front()
    // needs one to exist.
    if (list_->rows().empty()) {
        toastTop("数据为空，请重新刷新获取！");
        return;
    }
    const ns::Value& first = list_->rows().front();
    // The author answered: the row chosen while the reply prefix stands, else the thread's author.
    const ns::Value& to = prefix.empty() || !reply.comment() ? first : *reply.comment();
    const auto& app = AppState::shared();
    // Choosing row 3 changes replyUserId and replyUserName to its author, while the news id and
    // the thread id still come from row 0.
    ns::Value request(ns::Dictionary{{"interfaces", first["newsId"].description()},
                                     {"userId", app.userId},
                                     {"userName", app.userName},
                                     {"userPicUrl", app.headFace},
                                     {"content", content},
                                     {"pid", NewsComment::threadId(first)},
                                     {"replyUserId", to["userId"].description()},
                                     {"replyUserName", to["userName"].description()}});
    std::weak_ptr<InfoReplyDetailView> weak = self();
    // The text stays in the field until the list runs this callback. Giving up the keyboard there
    // also brings keyboardWillHide, which drops the chosen row; the request was built before that.
    list_->send("replyInfoComment", request, [weak] {
        auto me = weak.lock();
        if (!me) return;
        me->field_->resignFirstResponder();
        me->field_->setText("");
        me->sendButton_->setEnabled(false);
    });
}

// Every row belongs to the same news item, so the first one supplies the id; without rows there is
// nothing to open.
void InfoReplyDetailView::infoDetailBtn() {
    if (list_->rows().empty()) return;
    auto detail = std::make_shared<DynamicInfoDetailView>();
    detail->setCellId(list_->rows().front()["newsId"].description());
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void InfoReplyDetailView::keyboardWillShow(const ns::Value& info) {
    // Ignores a keyboard raised for some other field, for instance on a screen pushed above this
    // one.
    if (!field_->isFirstResponder()) return;
    const double h = sView()->bounds().height();
    const double keyboard = ui::Keyboard::frameFromUserInfo(info, ui::Keyboard::kFrameEndKey).height();
    auto bar = bottomBar_;
    ui::View::animate(0.25, [bar, h, keyboard] {
        // With h = 480 and a keyboard of 216 the bar moves to 219 and ends at 264, right where the
        // keyboard begins.
        bar->setFrame({0, h - 45 - keyboard, bar->frame().width(), 45});
    });
    list_->keyboardShown(keyboard, h);
}

// Undoes keyboardWillShow and textViewDidBeginEditing together: the bar goes back to the bottom,
// the field to full width, and both buttons are hidden. There is no focus check as in
// keyboardWillShow, so it runs for any keyboard that hides.
void InfoReplyDetailView::keyboardWillHide() {
    const double w = sView()->bounds().width(), h = sView()->bounds().height();
    auto bar = bottomBar_;
    ui::View::animate(0.25, [bar, h] { bar->setFrame({0, h - 45, bar->frame().width(), 45}); });
    list_->keyboardHidden();
    // The reply goes to the thread from now on, not to the row chosen before.
    list_->reply().forgetComment();
    field_->setFrame({5, 5, w - 10, 35});
    clearButton_->setHidden(true);
    sendButton_->setHidden(true);
}

void InfoReplyDetailView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
