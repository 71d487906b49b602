/*
 * Lists the topics the member started and opens the one he taps. create sets up the list and table
 * and starts the first load, and readTopic turns each item of the service into a record. Shown
 * rows and the measuring cell go through the same fill, so heights and drawing agree. Screens are
 * pushed by the parent controller, since this class is a plain view.
 */
#include "Classes/Forum/TiebaMyTopicTopicView.h"

#include "Classes/Forum/ForumTopicRowCell.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Platform/UIKit/NavigationController.h"

std::shared_ptr<TiebaMyTopicTopicView> TiebaMyTopicTopicView::create(
    ui::Rect frame, std::shared_ptr<TiebaInfo> info, std::weak_ptr<ui::ViewController> parent) {
    // The table takes the finished shared pointer as its data source and delegate, so the setup
    // has to follow make_shared. pullDown comes last, after attach has given the list its table.
    auto view = std::make_shared<TiebaMyTopicTopicView>(frame);
    view->tiebaInfo_ = std::move(info);
    view->parent_ = std::move(parent);
    view->list_ = ForumMemberList<TiebaMyTopicListInfo>::create(TiebaService::getMyTopic, readTopic);
    view->table_ = memberListTable({0, 0, frame.width(), frame.height()}, view, view);
    view->addSubview(view->table_);
    view->noResult_ = PublicMethod::addNoResultView(view->table_, "你还没有发表过贴子");
    view->list_->attach(view->table_, view->noResult_);
    view->list_->pullDown();
    return view;
}

TiebaMyTopicListInfo TiebaMyTopicTopicView::readTopic(const ns::Value& item) {
    using TiebaReader::text;
    // The fields are matched by position with TiebaMyTopicListInfo; being all strings, they would
    // compile in a wrong order too.
    return {text(item, "tiebaId"), text(item, "tiebaName"), text(item, "topicId"),
            text(item, "title"),   text(item, "subTime"),   text(item, "commentNum")};
}

std::shared_ptr<ForumTopicRowCell> TiebaMyTopicTopicView::fill(std::shared_ptr<ForumTopicRowCell> cell,
                                                               int row) {
    const TiebaMyTopicListInfo& topic = *list_->row(row);
    // Here the forum name and the comment count come before the time, unlike in the record.
    cell->fill({topic.title, topic.tiebaName, topic.commentNum, topic.subTime}, bounds().width());
    return cell;
}

std::shared_ptr<ui::TableViewCell> TiebaMyTopicTopicView::cellForRowAtIndexPath(ui::TableView& table,
                                                                                const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<ForumTopicRowCell>(table.dequeueReusableCellWithIdentifier("TopicCell"));
    return fill(cell ? cell : ForumTopicRowCell::create("TopicCell"), path.row);
}

double TiebaMyTopicTopicView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // One spare cell is kept for measuring and refilled for each row asked about.
    if (!sizingCell_) sizingCell_ = ForumTopicRowCell::create("TopicCell");
    return fill(sizingCell_, path.row)->frame().height();
}

void TiebaMyTopicTopicView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const TiebaMyTopicListInfo& topic = *list_->row(path.row);
    // If the parent is gone or has no navigation controller, the tap just clears the row's
    // selection.
    auto parent = parent_.lock();
    if (!parent || !parent->navigationController()) return;
    parent->navigationController()->pushViewController(
        std::make_shared<TiebaTopicView>(tiebaInfo_, topic.tiebaId, topic.topicId, std::nullopt), true);
}
