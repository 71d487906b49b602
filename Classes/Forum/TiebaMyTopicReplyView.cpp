/*
 * Lists the topics the member has answered in and opens the place a touch points at. create wires
 * the list, the table and the empty-state button together and starts the first load. Rows are
 * drawn and measured through the same fill, which hands the cell a title callback and this view as
 * touch delegate. Both ways back, the title tap and the text touch, look the topic up again by row
 * and leave through push, which uses the parent's navigation controller.
 */
#include "Classes/Forum/TiebaMyTopicReplyView.h"

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Classes/Forum/TiebaMyReplyCell.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Platform/UIKit/NavigationController.h"

std::shared_ptr<TiebaMyTopicReplyView> TiebaMyTopicReplyView::create(
    ui::Rect frame, std::shared_ptr<TiebaInfo> info, std::weak_ptr<ui::ViewController> parent) {
    // The wiring is done here and not in a constructor, because the table needs a shared pointer
    // to the view, which exists only once make_shared has returned.
    auto view = std::make_shared<TiebaMyTopicReplyView>(frame);
    view->tiebaInfo_ = std::move(info);
    view->parent_ = std::move(parent);
    view->emoteInfoArray_ = ForumEmotes::emoteTable();
    view->list_ = ForumMemberList<TiebaMyReplyListInfo>::create(TiebaService::getMyComment, readTopic);
    view->table_ = memberListTable({0, 0, frame.width(), frame.height()}, view, view);
    view->addSubview(view->table_);
    view->noResult_ = PublicMethod::addNoResultView(view->table_, "你还没有回复过贴子");
    view->list_->attach(view->table_, view->noResult_);
    // Loading starts last, when the list already has its table and empty-state button attached.
    view->list_->pullDown();
    return view;
}

TiebaMyReplyListInfo TiebaMyTopicReplyView::readTopic(const ns::Value& item) {
    using TiebaReader::text;
    TiebaMyReplyListInfo topic{text(item, "tiebaId"), text(item, "tiebaName"),
                               text(item, "topicId"), "原贴：" + text(item, "title"),
                               text(item, "subTime"), text(item, "commentNum"),
                               std::nullopt};
    // Without an array sonReplyArray stays unset; an empty array gives an empty vector. Entries
    // keep the order of the answer, which the tags in the cell rely on.
    if (item["sonItem"].isArray()) {
        topic.sonReplyArray.emplace();
        for (const ns::Value& son : item["sonItem"].array())
            topic.sonReplyArray->push_back({text(son, "commentId"), text(son, "replyId"),
                                            "回复：" + TiebaReader::userText(son, "content"),
                                            text(son, "subTime")});
    }
    return topic;
}

double TiebaMyTopicReplyView::fill(TiebaMyReplyCell& cell, const ui::IndexPath& path) {
    std::weak_ptr<TiebaMyTopicReplyView> weak =
        std::static_pointer_cast<TiebaMyTopicReplyView>(shared_from_this());
    const int row = path.row;
    // The cell gets only weak references to this view, as delegate and in the callback. The view
    // owns sizingCell_, so a strong one would keep both alive.
    return cell.fill(*list_->row(row), path, bounds().width(), emoteInfoArray_,
                     std::static_pointer_cast<InklineViewDelegate>(weak.lock()), [weak, row] {
                         if (auto self = weak.lock()) self->myReplyTitleBtn(row);
                     });
}

std::shared_ptr<ui::TableViewCell> TiebaMyTopicReplyView::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<TiebaMyReplyCell>(table.dequeueReusableCellWithIdentifier("TopicCell"));
    if (!cell) cell = TiebaMyReplyCell::create();
    fill(*cell, path);
    return cell;
}

double TiebaMyTopicReplyView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // This spare cell serves for measuring alone; fill returns the height that the shown cell will
    // have.
    if (!sizingCell_) sizingCell_ = TiebaMyReplyCell::create();
    return fill(*sizingCell_, path);
}

void TiebaMyTopicReplyView::push(const std::shared_ptr<ui::ViewController>& screen) {
    // The parent is held weakly and may be gone, or stand outside a navigation controller; then
    // nothing is opened.
    auto parent = parent_.lock();
    if (parent && parent->navigationController())
        parent->navigationController()->pushViewController(screen, true);
}

void TiebaMyTopicReplyView::myReplyTitleBtn(int row) {
    // The row dates from the last fill of the cell, so it is tested against the list as it is now.
    if (row < 0 || row >= static_cast<int>(list_->rows().size())) return;
    const TiebaMyReplyListInfo& topic = *list_->row(row);
    // No floor is passed, so the topic is opened without a particular place in it.
    push(std::make_shared<TiebaTopicView>(tiebaInfo_, topic.tiebaId, topic.topicId, std::nullopt));
}

void TiebaMyTopicReplyView::inklineViewTouchEndRun(InklineView& label,
                                                   const std::shared_ptr<InklineBaseRun>&) {
    // The path and tag were set by TiebaMyReplyCell::fill. A label without a path, a row past the
    // end or an entry that the topic no longer has is ignored, which guards the indexing below.
    if (!label.indexPath) return;
    const int row = label.indexPath->row, entry = label.tag();
    if (row < 0 || row >= static_cast<int>(list_->rows().size())) return;
    const TiebaMyReplyListInfo& topic = *list_->row(row);
    if (!topic.sonReplyArray || entry < 0 || entry >= static_cast<int>(topic.sonReplyArray->size())) return;
    const TiebaMyReplyListSonInfo& son = (*topic.sonReplyArray)[static_cast<size_t>(entry)];
    // A replyId of "0" means the text is a floor, so the topic opens at commentId. With "25" the
    // screen of that floor opens instead, with 25 as the reply to locate.
    if (ns::Value(son.replyId).intValue() < 1)
        return push(
            std::make_shared<TiebaTopicView>(tiebaInfo_, topic.tiebaId, topic.topicId, son.commentId));
    auto floor = std::make_shared<TiebaCommentInfo>();
    floor->tiebaId = topic.tiebaId;
    floor->topicId = topic.topicId;
    floor->commentId = son.commentId;
    floor->locationReplyId = son.replyId;
    push(std::make_shared<TiebaReplyView>(tiebaInfo_, floor, 1, true));
}
