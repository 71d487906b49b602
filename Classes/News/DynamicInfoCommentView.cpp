/*
 * Runs the comments screen: a paged list, a bar with a text field at the bottom and a compose
 * panel that rides on the keyboard. Touching the bar's field raises the keyboard, and
 * keyboardWillShow moves the focus to the panel; closing always goes through the keyboard, whose
 * hide notification puts the panel away. list_ holds the rows, the paging and the comment being
 * answered, which load, commitBtn and pressAssist share. Service calls report back to the screen
 * through ScreenWork or list_, and leaving the screen passes the comment total to the detail view.
 */
#include "Classes/News/DynamicInfoCommentView.h"

#include "Classes/News/DynamicInfoCommentCell.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace NewsLook;

namespace {
// Height of the compose panel: the text view starts at 44 and is 70 high, which leaves 16 points
// below it. Both keyboard handlers place the panel by this value.
constexpr double kMaxCommentHeight = 130;

// Used for the bar's field as well as the compose view. The Send key still arrives as a newline,
// which shouldChangeTextInRange picks up for the compose view.
std::shared_ptr<UIPlaceHolderTextView> makeTextView(ui::Rect frame) {
    auto view = UIPlaceHolderTextView::create(frame);
    view->setFont(ui::Font::systemFont(14));
    view->layer().cornerRadius = 5;
    view->layer().borderWidth = 0.5;
    view->layer().borderColor = ScreenLook::color("c5c5c5");
    view->setReturnKeyType(ui::ReturnKeyType::Send);
    return view;
}
}  // namespace

DynamicInfoCommentView::~DynamicInfoCommentView() {
    // The observers are registered under this pointer, so they have to be removed under the same
    // one.
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<DynamicInfoCommentView> DynamicInfoCommentView::self() {
    // Works only while a shared pointer owns the screen: in the constructor or destructor
    // shared_from_this would throw.
    return std::static_pointer_cast<DynamicInfoCommentView>(shared_from_this());
}

void DynamicInfoCommentView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = self();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::whiteColor());

    // The 88 points are the top bar and the bottom bar, 44 each: on a screen 568 high the table
    // runs from 44 to 524.
    const auto& table = list_->makeTable({0, 44, w, h - 88});
    // The loader is stored by the pager, which the screen itself holds through list_; a strong
    // pointer here would keep the screen alive for good.
    list_->pager().attach(table, ui::ActivityIndicatorViewStyle::Gray, me,
                          [weak = std::weak_ptr(me)](long long page) {
                              if (auto self = weak.lock()) self->load(page);
                          });
    s->addSubview(table);

    TopBar top = addTopBar(s);
    addBarButton(top, {5, 0, 44, 44}, "btn_back", call(me, &DynamicInfoCommentView::backBtn));
    addTitle(top, {50, 0, 220, 44}, "查看评论", false);

    busy_ = addBusyIndicator(s);

    // Added after the table and the top bar so that it covers both, and before the bottom bar and
    // the panel so that they stay above it. It starts at -20 to cover the strip over the view as
    // well.
    backdrop_ = ui::BlurView::create({0, -20, w, h + 20});
    backdrop_->setBlurRadius(4);
    backdrop_->setTintColor(ui::Color::blackColor());
    auto shade = ui::View::create({0, 0, w, h + 20});
    shade->setBackgroundColor(ui::Color::blackColor());
    shade->setAlpha(0.7);
    backdrop_->addSubview(shade);
    backdrop_->setHidden(true);
    backdrop_->setAlpha(0);
    backdrop_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weak = std::weak_ptr(me)](ui::GestureRecognizer&) {
        // Giving up the focus is enough: the keyboard then hides, and keyboardWillHide removes the
        // panel and the backdrop.
        if (auto self = weak.lock()) self->composeView_->resignFirstResponder();
    });
    backdrop_->addGestureRecognizer(tap);
    s->addSubview(backdrop_);

    bottomBar_ = ui::View::create({0, h - 44, w, 44});
    bottomBar_->setBackgroundColor(ui::Color::whiteColor());
    auto line = ui::View::create({0, 0, w, 0.5});
    line->setBackgroundColor(ScreenLook::color("e2e2d2"));
    bottomBar_->addSubview(line);
    bottomField_ = makeTextView({15, 7, w - 30, 30});
    bottomField_->setPlaceholder(NewsReplyTarget::kPlaceholder);
    bottomField_->setBackgroundColor(ui::Color::whiteColor());
    bottomBar_->addSubview(bottomField_);
    s->addSubview(bottomBar_);

    // Waits hidden at the bottom edge until keyboardWillShow lifts it.
    panel_ = ui::View::create({0, h - kMaxCommentHeight, w, kMaxCommentHeight});
    panel_->setBackgroundColor(ui::Color::whiteColor());
    panel_->setHidden(true);
    auto cancel = ui::Button::buttonWithType(ui::ButtonType::Custom);
    cancel->setFrame({10, 10, 30, 22});
    cancel->setTitle("取消");
    cancel->setTitleColor(ScreenLook::color("666666"));
    cancel->titleLabel()->setFont(ui::Font::systemFont(12));
    onTap(cancel, call(me, &DynamicInfoCommentView::cancelBtn));
    auto title = ScreenLook::label({110, 10, 100, 22}, ui::Font::systemFont(14), ScreenLook::color("333333"));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("发表评论");
    sendButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    sendButton_->setFrame({w - 45, 10, 30, 22});
    sendButton_->setTitle("发表");
    sendButton_->setTitleColor(ScreenLook::color("666666"));
    sendButton_->titleLabel()->setFont(ui::Font::systemFont(12));
    // There is no text yet; textViewDidChange enables the button.
    sendButton_->setEnabled(false);
    onTap(sendButton_, call(me, &DynamicInfoCommentView::commitBtn));
    composeView_ = makeTextView({15, 44, w - 30, 70});
    composeView_->setBackgroundColor(ui::Color::clear());
    composeView_->setTextColor(ScreenLook::color("666666"));
    composeView_->setDelegate(me);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{cancel, title, sendButton_, composeView_})
        panel_->addSubview(view);
    s->addSubview(panel_);

    // The list keeps these callbacks, so they hold the screen weakly and do nothing once it is
    // gone.
    std::weak_ptr<DynamicInfoCommentView> weak = me;
    NewsCommentList::Screen screen;
    screen.cell = [weak](ui::TableView& table, size_t row, const ns::Value& comment) {
        auto me = weak.lock();
        return me ? me->commentCell(table, row, comment) : nullptr;
    };
    screen.height = [](size_t, const ns::Value& comment) {
        return DynamicInfoCommentCell::heightFor(comment);
    };
    screen.reload = [weak] {
        if (auto me = weak.lock()) me->refreshData();
    };
    list_->setScreen(std::move(screen), busy_, bottomField_);

    auto& centre = ns::NotificationCenter::defaultCenter();
    centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n.userInfo);
    });
    centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillHide(n.userInfo);
    });
}

void DynamicInfoCommentView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    // Runs on every appearance, so the comments are also fetched again after returning from
    // another screen.
    refreshData();
}

void DynamicInfoCommentView::refreshData() {
    list_->pager().refresh();
}

void DynamicInfoCommentView::loadingForMoreData() {
    list_->pager().loadMore();
}

void DynamicInfoCommentView::load(long long page) {
    startBusy(busy_);
    ns::Value request(
        ns::Dictionary{{"interfaces", cellId_}, {"pageSize", "20"}, {"currPage", std::to_string(page)}});
    // Taken before the call and handed back to finish with the page, which ties the reply to the
    // refresh it was requested in.
    const long long generation = list_->pager().paging().generation();
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("info.ws", "commentList", request); },
        [page, generation](DynamicInfoCommentView& me, const std::optional<ns::Value>& reply) {
            NewsCommentList& list = *me.list_;
            // count() is the number of entries in the reply, while its "count" key holds the total
            // of comments. A reply with a total of 0 and no items has therefore still arrived and
            // empties the list. finish stands first in the condition below so that paging also
            // hears of a failed load.
            const bool arrived = reply && reply->count() > 0;
            // A first page replaces the rows, also when it has none (the last comment was deleted).
            if (list.pager().paging().finish(generation, page, arrived,
                                             arrived ? (*reply)["count"].longLongValue() : 0) &&
                arrived)
                list.pageArrived(page, NewsComment::items(*reply));
            // Another load may still be running when this reply comes in; the list is told of the
            // end only when none is.
            if (!list.pager().paging().loading()) list.loadEnded();
        });
}

std::shared_ptr<ui::TableViewCell> DynamicInfoCommentView::commentCell(ui::TableView& table, size_t row,
                                                                       const ns::Value& comment) {
    // The cast gives null both when there is no cell to reuse and when it has another type; either
    // way a new one is made.
    auto cell =
        std::dynamic_pointer_cast<DynamicInfoCommentCell>(table.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = DynamicInfoCommentCell::create("Cell");
    cell->fill(comment, table.bounds().width());
    std::weak_ptr<DynamicInfoCommentView> weak = self();
    // The action is set again on each use, because a reused cell would still carry the row it
    // showed before.
    cell->setPraiseAction([weak, row] {
        if (auto me = weak.lock()) me->pressAssist(row);
    });
    return cell;
}

void DynamicInfoCommentView::textViewDidChange(ui::TextView& view) {
    if (&view == composeView_.get()) sendButton_->setEnabled(!composeView_->text().empty());
}

bool DynamicInfoCommentView::shouldChangeTextInRange(ui::TextView& view, ui::TextRange,
                                                     const std::string& replacement) {
    // Only a lone newline counts as the Send key; pasted text that merely contains one goes in
    // unchanged.
    if (replacement != "\n") return true;
    if (&view == composeView_.get() && !composeView_->text().empty()) {
        commitBtn();
        // The keyboard closes without waiting for the reply. The text stays in the view until
        // sending succeeds, so it is still there when the panel opens again.
        composeView_->resignFirstResponder();
    }
    // The newline is refused in any case, so with an empty text the key does nothing.
    return false;
}

// One comment on its way at a time: a second tap meanwhile sends nothing.
void DynamicInfoCommentView::commitBtn() {
    // The sending check comes first, so a repeated tap doesn't reach the login check either.
    if (list_->sending() || !PublicMethod::checkUserLogin(self())) return;
    const std::string text = composeView_->text();
    if (text.empty()) {
        toastTop("评论内容不能为空！");
        return;
    }
    const auto& app = AppState::shared();
    ns::Value request(ns::Dictionary{{"interfaces", cellId_},
                                     {"userId", app.userId},
                                     {"userName", app.userName},
                                     {"userPicUrl", app.headFace}});
    std::string method = "saveNewComment";
    const NewsReplyTarget& reply = list_->reply();
    // An answer needs both a prefix and the comment it refers to; if either is missing, the text
    // goes out as a new comment.
    if (!reply.prefix().empty() && reply.comment()) {
        const ns::Value& answered = *reply.comment();
        method = "replyInfoComment";
        // The two are joined with nothing in between, so any separator has to be part of the
        // prefix.
        request.set("content", reply.prefix() + text);
        request.set("pid", NewsComment::threadId(answered));
        request.set("replyUserId", answered["userId"].description());
        request.set("replyUserName", answered["userName"].description());
    } else {
        request.set("content", text);
    }
    std::weak_ptr<DynamicInfoCommentView> weak = self();
    list_->send(method, request, [weak] {
        auto me = weak.lock();
        if (!me) return;
        // The text goes only once it is sent.
        me->composeView_->setText("");
        me->bottomField_->setText("");
        me->sendButton_->setEnabled(false);
        me->composeView_->resignFirstResponder();
    });
}

void DynamicInfoCommentView::pressAssist(size_t row) {
    if (!PublicMethod::checkUserLogin(self())) return;
    // The row was fixed when the cell was filled, and the list may have become shorter since.
    if (row >= list_->rows().size()) return;
    list_->reply().setRow(static_cast<int>(row));
    commentId_ = list_->rows()[row]["id"].description();
    ns::Value request(ns::Dictionary{{"cId", commentId_}, {"userId", AppState::shared().userId}});
    startBusy(busy_);
    ScreenWork::run(
        self(), [request] { return ServiceReply::call("praise.ws", "praise", request); },
        [row](DynamicInfoCommentView& me, const std::optional<ns::Value>& reply) {
            if (!reply) {
                toastTop(ServiceReply::kNetworkFailure);
            } else {
                const long long count = (*reply)["count"].longLongValue();
                toastTop(ServiceReply::message(*reply, ""));
                const auto& table = me.list_->table();
                // Checked again because the rows can change while the request is under way.
                if (ServiceReply::succeeded(*reply) && row < me.list_->rows().size()) {
                    // The reload fills the cells from the stored comments, so the new count has to
                    // be written after it: with 4 stored and 5 in the reply, the opposite order
                    // would show 4 again. A row without a comment cell at hand is skipped.
                    table->reloadData();
                    if (auto cell = std::dynamic_pointer_cast<DynamicInfoCommentCell>(
                            table->cellForRowAtIndexPath({0, static_cast<int>(row)})))
                        cell->praiseLabel()->setText(std::to_string(count));
                }
            }
            // Reached on failure too; otherwise the indicator would keep spinning.
            me.busy_->stopAnimating();
        });
}

void DynamicInfoCommentView::keyboardWillShow(const ns::Value& info) {
    // The notification is sent for any keyboard, so one raised for a different field is ignored.
    if (!bottomField_->isFirstResponder() && !composeView_->isFirstResponder()) return;
    // The bar's field only opens the panel; typing takes place in the compose view.
    if (!composeView_->isFirstResponder()) composeView_->becomeFirstResponder();
    const double h = sView()->bounds().height();
    const double keyboard = ui::Keyboard::frameFromUserInfo(info, ui::Keyboard::kFrameEndKey).height();
    backdrop_->setHidden(false);
    panel_->setHidden(false);
    // Local copies let the animation hold just these views instead of capturing the screen.
    auto backdrop = backdrop_;
    auto bar = bottomBar_;
    auto panel = panel_;
    ui::Keyboard::animateAlongside(info, ui::AnimationOptionBeginFromCurrentState, [=] {
        backdrop->setAlpha(1);
        bar->setFrame({0, h - 44 - keyboard, bar->frame().width(), 44});
        // With a view 568 high and a keyboard of 216 the panel starts at 568 - 130 - 216 = 222 and
        // ends at 352, on the keyboard's upper edge. The bar, at 308, ends there as well and lies
        // behind the panel.
        panel->setFrame({0, h - kMaxCommentHeight - keyboard, panel->frame().width(), kMaxCommentHeight});
    });
    list_->keyboardShown(keyboard, h);
}

void DynamicInfoCommentView::keyboardWillHide(const ns::Value& info) {
    // A hidden panel means that this screen did not open for the keyboard, so there is nothing to
    // undo.
    if (panel_->isHidden()) return;
    const double h = sView()->bounds().height();
    panel_->setHidden(true);
    auto backdrop = backdrop_;
    // The backdrop is hidden only after the fade; doing it at once would cut the fade off.
    ui::View::animate(
        0.25, [backdrop] { backdrop->setAlpha(0); }, [backdrop](bool) { backdrop->setHidden(true); });
    auto bar = bottomBar_;
    auto panel = panel_;
    ui::Keyboard::animateAlongside(info, 0, [=] {
        bar->setFrame({0, h - 44, bar->frame().width(), 44});
        panel->setFrame({0, h - kMaxCommentHeight, panel->frame().width(), kMaxCommentHeight});
    });
    list_->keyboardHidden();
}

void DynamicInfoCommentView::cancelBtn() {
    // The text is not cleared, so a cancelled comment can be continued later. The panel itself is
    // closed by keyboardWillHide.
    composeView_->resignFirstResponder();
    bottomField_->resignFirstResponder();
}

void DynamicInfoCommentView::backBtn() {
    // The count goes back also when it fell to 0.
    const PagedList& paging = list_->pager().paging();
    // While a load is running, or before the first one, the total is not settled and the detail
    // view keeps its own count. That view is held weakly and may already be gone.
    if (paging.generation() > 0 && !paging.loading())
        if (auto detail = detailView_.lock()) detail->setCommentCount(std::to_string(paging.totalNum()));
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
