/*
 * Shows a paged list whose records live in list_, which pairs the service call with readCollect,
 * while the table asks this class for cells and heights. viewDidLoad has to create the list, the
 * table and the empty-result button before attach joins them; the first page is requested once the
 * view has appeared. One fill both draws and measures a row, so the two agree. A deletion passes
 * from the confirmation to a request off the main thread and back to the main thread, where the
 * record leaves the list.
 */
#include "Classes/Forum/TiebaMyCollectView.h"

#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Platform/UIKit/NavigationController.h"

// All six values are strings, so a pair in the wrong order would still compile and only show as
// wrong text or a wrong topic opened.
TiebaMyCollectListInfo TiebaMyCollectView::readCollect(const ns::Value& item) {
    using TiebaReader::text;
    return {text(item, "tiebaId"),    text(item, "tiebaName"), text(item, "topicId"),
            text(item, "commentNum"), text(item, "title"),     text(item, "content")};
}

// Only an empty string falls through to the next choice; a title of a single space is shown as it
// is.
std::string TiebaMyCollectView::shownTitle(const TiebaMyCollectListInfo& topic) {
    if (!topic.title.empty()) return topic.title;
    if (!topic.content.empty()) return topic.content;
    return "(无标题)";
}

void TiebaMyCollectView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(ui::Color::whiteColor());
    firstShow_ = true;
    initTopView();
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    // Nothing is requested here: the list just receives the function that fetches a page and the
    // one that turns an item into a record.
    list_ = ForumMemberList<TiebaMyCollectListInfo>::create(TiebaService::getCollectionList, readCollect);
    auto me = std::static_pointer_cast<TiebaMyCollectView>(shared_from_this());
    table_ = memberListTable({0, 44, width, height - 44}, me, me);
    sView()->addSubview(table_);
    noResult_ = PublicMethod::addNoResultView(table_, "你还没有收藏过贴子");
    list_->attach(table_, noResult_);
    // Added after the table so that it lies above the rows scrolling beneath it.
    ForumLook::addShadowStrip(sView());
}

void TiebaMyCollectView::initTopView() {
    auto me = std::static_pointer_cast<TiebaMyCollectView>(shared_from_this());
    auto top = ForumLook::addTopBar(sView(), tiebaInfo_->tbColor, "我的收藏",
                                    ForumLook::call(me, &TiebaMyCollectView::backBtn));
    const double width = sView()->bounds().width();
    // Both buttons get the same frame, ending 7 points from the right edge (266 to 313 in a 320
    // point view), so just one may be visible at a time. The lambda captures locals by reference
    // and must not outlive this method.
    auto barButton = [&](const char* title, const std::string& normal, const ui::Color& highlighted,
                         void (TiebaMyCollectView::*action)()) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame({width - 54, 0, 47, 44});
        button->setBackgroundColor(ui::Color::clear());
        button->setTitle(title);
        button->titleLabel()->setFont(ui::Font::boldSystemFont(16));
        button->setTitleColor(ForumLook::colour(normal));
        button->setTitleColor(highlighted, ui::ControlStateHighlighted);
        ForumLook::onTap(button, ForumLook::call(me, action));
        top.strip->addSubview(button);
        return button;
    };
    editBtn_ = barButton("编辑", "ffffff", ui::Color::lightGrayColor(), &TiebaMyCollectView::editBtn);
    finishBtn_ = barButton("完成", "1d78c6", ui::Color::whiteColor(), &TiebaMyCollectView::finishBtn);
    // The table starts outside edit mode, so the edit button is the one to show.
    finishBtn_->setHidden(true);
}

void TiebaMyCollectView::viewDidAppear(bool) {
    // The view also appears again when a pushed topic is popped; without the flag that would fetch
    // the first page anew.
    if (!firstShow_) return;
    firstShow_ = false;
    list_->loadFirstPage();
}

// The visible button and the table's mode change together here and in finishBtn; changing one
// alone would leave a button that does not match the mode.
void TiebaMyCollectView::editBtn() {
    editBtn_->setHidden(true);
    finishBtn_->setHidden(false);
    table_->setEditing(true, true);
}

void TiebaMyCollectView::finishBtn() {
    editBtn_->setHidden(false);
    finishBtn_->setHidden(true);
    table_->setEditing(false, true);
}

void TiebaMyCollectView::backBtn() {
    if (navigationController()) navigationController()->popViewController(true);
}

// row must be a current row of list_, as its record is dereferenced unchecked. Returns the cell it
// was given, so the callers can chain on it.
std::shared_ptr<ForumTopicRowCell> TiebaMyCollectView::fill(std::shared_ptr<ForumTopicRowCell> cell,
                                                            int row) {
    const TiebaMyCollectListInfo& topic = *list_->row(row);
    cell->fill({shownTitle(topic), topic.tiebaName, topic.commentNum, std::nullopt},
               sView()->bounds().width());
    return cell;
}

std::shared_ptr<ui::TableViewCell> TiebaMyCollectView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    // With nothing to reuse, the cast yields null and a new cell is made under the same
    // identifier, which lets the table find it later.
    auto cell =
        std::dynamic_pointer_cast<ForumTopicRowCell>(table.dequeueReusableCellWithIdentifier("CollectCell"));
    return fill(cell ? cell : ForumTopicRowCell::create("CollectCell"), path.row);
}

double TiebaMyCollectView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // A cell kept just for measuring and made on first use; filling it leaves the cells on screen
    // alone. The height is read from its frame, so this relies on the cell's fill having set that.
    if (!sizingCell_) sizingCell_ = ForumTopicRowCell::create("CollectCell");
    return fill(sizingCell_, path.row)->frame().height();
}

void TiebaMyCollectView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const TiebaMyCollectListInfo& topic = *list_->row(path.row);
    if (navigationController())
        navigationController()->pushViewController(
            std::make_shared<TiebaTopicView>(tiebaInfo_, topic.tiebaId, topic.topicId, std::nullopt), true);
}

// Without a network the method returns before asking, and the row stays. Index 1 is the confirming
// button; any other answer changes nothing. The weak pointer keeps an open alert from holding the
// view alive.
void TiebaMyCollectView::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                            const ui::IndexPath& path) {
    if (style != ui::TableViewCellEditingStyle::Delete || !PublicMethod::isNetworkEnabled()) return;
    // The record, not its row: the rows may change while the member decides and the service answers.
    auto topic = list_->row(path.row);
    std::weak_ptr<TiebaMyCollectView> weak = std::static_pointer_cast<TiebaMyCollectView>(shared_from_this());
    AlertBlock::create("提示", "确定要删除吗？", "取消", std::string("确定"), [weak, topic](long index) {
        auto self = weak.lock();
        if (self && index == 1) self->submitDeleteCollect(topic);
    })->show();
}

void TiebaMyCollectView::submitDeleteCollect(const std::shared_ptr<TiebaMyCollectListInfo>& topic) {
    PublicMethod::waitingViewShow();
    // Read before the request is detached, so the worker uses the account that was current when
    // the member confirmed.
    const std::string userId = AppState::shared().userId;
    std::weak_ptr<TiebaMyCollectView> weak = std::static_pointer_cast<TiebaMyCollectView>(shared_from_this());
    ns::RunLoop::main().detach([weak, topic, userId] {
        auto reply = TiebaService::delCollection(userId, topic->topicId);
        ns::RunLoop::main().postAndWait([weak, topic, reply] {
            // Comes first so that the waiting view goes away on success, on failure and when this
            // view has gone meanwhile. The failure toast does not need the view either; only
            // removing the row does. The captured record stays alive until then, even if the list
            // dropped it.
            PublicMethod::waitingViewHidden();
            if (!TiebaService::succeeded(reply))
                return ForumLook::toast(false, TiebaService::message(reply, "删除失败，请稍后再试"));
            if (auto self = weak.lock()) self->list_->removeRow(topic);
        });
    });
}
