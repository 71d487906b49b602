#include "Classes/News/DynamicInfoCommentView.h"

#include "Classes/News/DynamicInfoCommentCell.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/NewsComment.h"
#include "Classes/News/NewsListTable.h"
#include "Classes/News/NewsLook.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace NewsLook;

namespace {
constexpr double kMaxCommentHeight = 130;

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
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<DynamicInfoCommentView> DynamicInfoCommentView::self() {
    return std::static_pointer_cast<DynamicInfoCommentView>(shared_from_this());
}

void DynamicInfoCommentView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto me = self();
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    s->setBackgroundColor(ui::Color::whiteColor());

    table_ = NewsListTable::create({0, 44, w, h - 88}, me, me);
    pager_.attach(table_, ui::ActivityIndicatorViewStyle::Gray, me);
    s->addSubview(table_);

    TopBar top = addTopBar(s);
    addBarButton(top, {5, 0, 44, 44}, "btn_back", call(me, &DynamicInfoCommentView::backBtn));
    addTitle(top, {50, 0, 220, 44}, "查看评论", false);

    busy_ = addBusyIndicator(s);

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

    auto& centre = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<DynamicInfoCommentView> weak = me;
    centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n.userInfo);
    });
    centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillHide(n.userInfo);
    });
}

void DynamicInfoCommentView::viewWillAppear(bool animated) {
    IOS7ViewController::viewWillAppear(animated);
    refreshData();
}

void DynamicInfoCommentView::refreshData() {
    load(pager_.paging().beginRefresh());
}

void DynamicInfoCommentView::loadingForMoreData() {
    pager_.loadMore([this](long long page) { load(page); });
}

void DynamicInfoCommentView::load(long long page) {
    startBusy(busy_);
    ns::Value request(
        ns::Dictionary{{"interfaces", cellId_}, {"pageSize", "20"}, {"currPage", std::to_string(page)}});
    std::weak_ptr<DynamicInfoCommentView> weak = self();
    const long long generation = pager_.paging().generation();
    ns::RunLoop::main().detach([weak, request, page, generation] {
        auto reply = ServiceReply::call("info.ws", "commentList", request);
        ns::RunLoop::main().post([weak, reply, page, generation] {
            auto me = weak.lock();
            if (!me) return;
            const bool arrived = reply && reply->count() > 0;
            if (me->pager_.paging().finish(generation, page, arrived,
                                           arrived ? (*reply)["count"].longLongValue() : 0) &&
                arrived) {
                // A first page replaces the rows, also when it has none (the last comment was deleted).
                if (page == 1) me->totalArray_.clear();
                if ((*reply)["item"].isArray())
                    for (const auto& item : (*reply)["item"].array()) me->totalArray_.push_back(item);
                me->pager_.refreshPrompt()->setActive(true);
                me->table_->reloadData();
                if (me->isDelete_)
                    me->isDelete_ = false;
                else if (page == 1)
                    me->table_->setContentOffset({0, 0}, true);
            }
            if (me->pager_.paging().loading()) return;
            me->busy_->stopAnimating();
            me->pager_.loadEnded(me->totalArray_.size());
        });
    });
}

int DynamicInfoCommentView::numberOfRowsInSection(ui::TableView&, int) {
    pager_.countRows(totalArray_.size());
    return static_cast<int>(totalArray_.size());
}

std::shared_ptr<ui::TableViewCell> DynamicInfoCommentView::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<DynamicInfoCommentCell>(table.dequeueReusableCellWithIdentifier("Cell"));
    if (!cell) cell = DynamicInfoCommentCell::create("Cell");
    const size_t row = static_cast<size_t>(path.row);
    if (row < totalArray_.size()) cell->fill(totalArray_[row], table.bounds().width());
    std::weak_ptr<DynamicInfoCommentView> weak = self();
    cell->setPraiseAction([weak, row] {
        if (auto me = weak.lock()) me->pressAssist(row);
    });
    return cell;
}

double DynamicInfoCommentView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const size_t row = static_cast<size_t>(path.row);
    return row < totalArray_.size() ? DynamicInfoCommentCell::heightFor(totalArray_[row]) : 0;
}

void DynamicInfoCommentView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const size_t row = static_cast<size_t>(path.row);
    if (row >= totalArray_.size()) return;
    const ns::Value& comment = totalArray_[row];
    if (NewsComment::isOwn(comment, AppState::shared().userId))
        reply_.offerDelete(comment, *bottomField_, self());
    else
        reply_.answer(comment, path.row, *bottomField_);
}

// The comment to delete is the one chosen when the member confirmed.
void DynamicInfoCommentView::clickedButtonAtIndex(ui::ActionSheet& sheet, long index) {
    if (index != sheet.destructiveButtonIndex() || !reply_.comment()) return;
    const ns::Value request = NewsComment::deleteRequest(*reply_.comment());
    startBusy(busy_);
    ScreenWork::run(
        self(), [request] { return NewsComment::deleteOwn(request); },
        [](DynamicInfoCommentView& me, bool deleted) {
            if (deleted) {
                me.isDelete_ = true;
                me.refreshData();
            }
            me.busy_->stopAnimating();
        });
}

void DynamicInfoCommentView::textViewDidChange(ui::TextView& view) {
    if (&view == composeView_.get()) sendButton_->setEnabled(!composeView_->text().empty());
}

bool DynamicInfoCommentView::shouldChangeTextInRange(ui::TextView& view, ui::TextRange,
                                                     const std::string& replacement) {
    if (replacement != "\n") return true;
    if (&view == composeView_.get() && !composeView_->text().empty()) {
        commitBtn();
        composeView_->resignFirstResponder();
    }
    return false;
}

// One comment on its way at a time: a second tap meanwhile sends nothing.
void DynamicInfoCommentView::commitBtn() {
    if (sending_ || !PublicMethod::checkUserLogin(self())) return;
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
    if (!reply_.prefix().empty() && reply_.comment()) {
        const ns::Value& answered = *reply_.comment();
        method = "replyInfoComment";
        request.set("content", reply_.prefix() + text);
        request.set("pid", NewsComment::threadId(answered));
        request.set("replyUserId", answered["userId"].description());
        request.set("replyUserName", answered["userName"].description());
    } else {
        request.set("content", text);
    }
    sending_ = true;
    startBusy(busy_);
    ScreenWork::run(
        self(), [method, request] { return ServiceReply::call("info.ws", method, request); },
        [](DynamicInfoCommentView& me, const std::optional<ns::Value>& reply) { me.sent(reply); });
}

void DynamicInfoCommentView::sent(const std::optional<ns::Value>& reply) {
    sending_ = false;
    if (!reply) {
        toastTop(ServiceReply::kNetworkFailure);
    } else if (ServiceReply::succeeded(*reply)) {
        toastTop(ServiceReply::message(*reply, "发表评论成功！"));
        // The text goes only once it is sent.
        composeView_->setText("");
        bottomField_->setText("");
        sendButton_->setEnabled(false);
        composeView_->resignFirstResponder();
        refreshData();
    } else {
        toastTop(ServiceReply::message(*reply, "发表评论失败！"));
    }
    busy_->stopAnimating();
}

void DynamicInfoCommentView::pressAssist(size_t row) {
    if (!PublicMethod::checkUserLogin(self())) return;
    if (row >= totalArray_.size()) return;
    reply_.setRow(static_cast<int>(row));
    commentId_ = totalArray_[row]["id"].description();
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
                if (ServiceReply::succeeded(*reply) && row < me.totalArray_.size()) {
                    me.table_->reloadData();
                    if (auto cell = std::dynamic_pointer_cast<DynamicInfoCommentCell>(
                            me.table_->cellForRowAtIndexPath({0, static_cast<int>(row)})))
                        cell->praiseLabel()->setText(std::to_string(count));
                }
            }
            me.busy_->stopAnimating();
        });
}

void DynamicInfoCommentView::keyboardWillShow(const ns::Value& info) {
    if (!bottomField_->isFirstResponder() && !composeView_->isFirstResponder()) return;
    if (!composeView_->isFirstResponder()) composeView_->becomeFirstResponder();
    const double h = sView()->bounds().height();
    keyboardHeight_ = ui::Keyboard::frameFromUserInfo(info, ui::Keyboard::kFrameEndKey).height();
    backdrop_->setHidden(false);
    panel_->setHidden(false);
    const double keyboard = keyboardHeight_;
    auto backdrop = backdrop_;
    auto bar = bottomBar_;
    auto panel = panel_;
    ui::Keyboard::animateAlongside(info, ui::AnimationOptionBeginFromCurrentState, [=] {
        backdrop->setAlpha(1);
        bar->setFrame({0, h - 44 - keyboard, bar->frame().width(), 44});
        panel->setFrame({0, h - kMaxCommentHeight - keyboard, panel->frame().width(), kMaxCommentHeight});
    });
    contentOffset_ = table_->contentOffset();
    if (reply_.row() >= 0 && reply_.row() < static_cast<int>(totalArray_.size()))
        NewsListTable::liftRowAboveKeyboard(*table_, reply_.row(), keyboard, h);
}

void DynamicInfoCommentView::keyboardWillHide(const ns::Value& info) {
    if (panel_->isHidden()) return;
    const double h = sView()->bounds().height();
    panel_->setHidden(true);
    auto backdrop = backdrop_;
    ui::View::animate(
        0.25, [backdrop] { backdrop->setAlpha(0); }, [backdrop](bool) { backdrop->setHidden(true); });
    keyboardHeight_ = 0;
    auto bar = bottomBar_;
    auto panel = panel_;
    ui::Keyboard::animateAlongside(info, 0, [=] {
        bar->setFrame({0, h - 44, bar->frame().width(), 44});
        panel->setFrame({0, h - kMaxCommentHeight, panel->frame().width(), kMaxCommentHeight});
    });
    table_->setContentOffset(contentOffset_, true);
    reply_.setRow(0);
    reply_.clearPrefix(*bottomField_);
}

void DynamicInfoCommentView::cancelBtn() {
    composeView_->resignFirstResponder();
    bottomField_->resignFirstResponder();
}

void DynamicInfoCommentView::backBtn() {
    // The count goes back also when it fell to 0.
    const PagedList& paging = pager_.paging();
    if (paging.generation() > 0 && !paging.loading())
        if (auto detail = detailView_.lock()) detail->setCommentCount(std::to_string(paging.totalNum()));
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void DynamicInfoCommentView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    pager_.didScroll(scrollView, [this] { loadingForMoreData(); });
}

void DynamicInfoCommentView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    pager_.didEndDragging(scrollView, willDecelerate);
}

void DynamicInfoCommentView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pager_.didEndDecelerating(scrollView);
}
