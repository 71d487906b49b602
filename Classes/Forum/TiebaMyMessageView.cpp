/*
 * Runs the screen of answers to the member on top of a paged list. viewDidLoad builds the list,
 * the table and the empty-state button, and the first appearance starts the load. The list turns
 * the service's items into messages through readMessage, and the table's methods fetch them by row
 * number. Drawing and measuring share one fill, so a row's height follows from the same layout
 * that is shown. Whether replyId is a positive number decides which screen a tapped row opens.
 */
#include "Classes/Forum/TiebaMyMessageView.h"

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumNewMessages.h"
#include "Classes/Forum/TiebaCommentInfo.h"
#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaMyMessageCell.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

TiebaMyMessageListInfo TiebaMyMessageView::readMessage(const ns::Value& item) {
    using TiebaReader::text;
    const std::string replyId = text(item, "replyId");
    // A replyId of "0" marks an answer to the member's topic, one such as "17" an answer to his
    // comment; the prefix is put before his own text below.
    const char* prefix = ns::Value(replyId).intValue() != 0 ? "回复我的评论：" : "回复我的主题：";
    // The values fill the struct by position, so their order must follow the field order of
    // TiebaMyMessageListInfo. Most fields are strings, so a swap would still compile.
    return {text(item, "tiebaId"),
            text(item, "tiebaName"),
            text(item, "topicId"),
            text(item, "commentId"),
            replyId,
            text(item, "userId"),
            TiebaReader::userText(item, "userName"),
            text(item, "headUrl"),
            TiebaReader::userText(item, "content"),
            prefix + TiebaReader::userText(item, "myContent"),
            text(item, "subTime")};
}

void TiebaMyMessageView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(ui::Color::whiteColor());
    firstShow_ = true;
    auto me = std::static_pointer_cast<TiebaMyMessageView>(shared_from_this());
    ForumLook::addTopBar(sView(), tiebaInfo_->tbColor, "回复我的",
                         ForumLook::call(me, &TiebaMyMessageView::backBtn));
    emoteInfoArray_ = ForumEmotes::emoteTable();
    // The list has to exist before the table, whose row methods read from it, and emoteInfoArray_
    // before the first cell is created.
    list_ = ForumMemberList<TiebaMyMessageListInfo>::create(TiebaService::msgList, readMessage);
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    table_ = memberListTable({0, 44, width, height - 44}, me, me);
    sView()->addSubview(table_);
    initNoResultView();
    list_->attach(table_, noResult_);
    // Read once shown: the messages up to the moment the first page was asked for no longer count
    // as new; a failed load marks nothing.
    list_->onLoaded = [](const ns::Value&, int page, const std::string& requestedAt) {
        if (page == 1) ForumNewMessages::markRead(requestedAt);
    };
    ForumLook::addShadowStrip(sView());
}

void TiebaMyMessageView::initNoResultView() {
    noResult_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    const ui::Rect table = table_->bounds();
    // The button is centred across, then raised by a third of the table's height: in a table of
    // 320 by 524 it sits at x 60 and y 162 - 174.7, about -12.7.
    noResult_->setFrame(
        {(table.width() - 200) / 2, (table.height() - 200) / 2 - table.height() / 3, 200, 200});
    // Without interaction the button lets touches through to the table, so it does not get in the
    // way of dragging the empty list.
    noResult_->setUserInteractionEnabled(false);
    noResult_->setBackgroundColor(ui::Color::clear());
    auto picture = ui::Image::imageNamed("image_editoricon28.png");
    if (picture) noResult_->setImage(picture);
    noResult_->setTitle("还没有人回复你...");
    noResult_->titleLabel()->setFont(ui::Font::boldSystemFont(18));
    noResult_->setTitleColor(ForumLook::colour("c8cacc"));
    // The picture above the title.
    const double pictureWidth = picture ? picture->size().width : 0;
    // A button sets its picture and title side by side. Pulling the title left by the picture's
    // width, and the picture right by the title's width, centres both on the same axis, while the
    // 80 on top pushes the title down. The title label is sized first because its width is read
    // for the second inset.
    noResult_->setTitleEdgeInsets({80, -pictureWidth, 0, 0});
    noResult_->titleLabel()->sizeToFit();
    noResult_->setImageEdgeInsets({0, 0, 0, -noResult_->titleLabel()->frame().width()});
    noResult_->setHidden(true);
    table_->addSubview(noResult_);
}

void TiebaMyMessageView::viewDidAppear(bool) {
    // The screen also appears again when a pushed topic is popped; the flag keeps that from
    // loading the first page a second time.
    if (!firstShow_) return;
    firstShow_ = false;
    list_->loadFirstPage();
}

void TiebaMyMessageView::backBtn() {
    if (navigationController()) navigationController()->popViewController(true);
}

std::shared_ptr<TiebaMyMessageCell> TiebaMyMessageView::fill(std::shared_ptr<TiebaMyMessageCell> cell,
                                                             int row) {
    // The view owns sizingCell_, and that cell stores this callback, so a strong pointer here
    // would be a cycle that keeps the view alive for good.
    std::weak_ptr<TiebaMyMessageView> weak = std::static_pointer_cast<TiebaMyMessageView>(shared_from_this());
    cell->fill(*list_->row(row), sView()->bounds().width(), [weak, row] {
        if (auto self = weak.lock()) self->replyBtn(row);
    });
    return cell;
}

std::shared_ptr<ui::TableViewCell> TiebaMyMessageView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<TiebaMyMessageCell>(table.dequeueReusableCellWithIdentifier("MessageCell"));
    return fill(cell ? cell : TiebaMyMessageCell::create(emoteInfoArray_), path.row);
}

double TiebaMyMessageView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // Heights come from a spare cell that is filled like a real one but is not handed to the
    // table. A change to the cell's layout therefore needs no second height calculation.
    if (!sizingCell_) sizingCell_ = TiebaMyMessageCell::create(emoteInfoArray_);
    return fill(sizingCell_, path.row)->frame().height();
}

void TiebaMyMessageView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const TiebaMyMessageListInfo& message = *list_->row(path.row);
    std::shared_ptr<ui::ViewController> screen;
    // With replyId "0" the answer is a floor itself, so the topic opens at commentId. With "25"
    // the floor named by commentId opens, and 25 goes along as the reply to locate.
    if (ns::Value(message.replyId).intValue() < 1) {
        screen =
            std::make_shared<TiebaTopicView>(tiebaInfo_, message.tiebaId, message.topicId, message.commentId);
    } else {
        auto floor = std::make_shared<TiebaCommentInfo>();
        floor->tiebaId = message.tiebaId;
        floor->topicId = message.topicId;
        floor->commentId = message.commentId;
        floor->locationReplyId = message.replyId;
        screen = std::make_shared<TiebaReplyView>(tiebaInfo_, floor, 1, true);
    }
    if (navigationController()) navigationController()->pushViewController(screen, true);
}

void TiebaMyMessageView::replyBtn(int row) {
    // The row number was captured when the cell was filled, and the list may have changed by the
    // time of the tap, so it is checked against the present size.
    if (row < 0 || row >= static_cast<int>(list_->rows().size())) return;
    callInputViewWithText(list_->row(row)->userName, *list_->row(row));
}

void TiebaMyMessageView::callInputViewWithText(const std::optional<std::string>& name,
                                               const TiebaMyMessageListInfo& message) {
    if (!tiebaInputView_) {
        // No delegate: a sent answer does not change this list.
        const ui::Rect bounds = sView()->bounds();
        // The input is made on first use, just under the bottom edge and so out of sight, and is
        // kept for later answers.
        tiebaInputView_ = TiebaInputView::create({0, bounds.height(), bounds.width(), 260},
                                                 TiebaInputView::kReply, shared_from_this());
        sView()->addSubview(tiebaInputView_);
    }
    if (name) tiebaInputView_->inputTextView()->setText(" 回复 " + *name + "：");
    // The input is shared by all rows, so the target is set anew on each call, before it is shown.
    // An empty replyId goes out as "0", the value that stands for a floor.
    tiebaInputView_->baseSendInfo = {AppState::shared().userId, message.tiebaId, message.topicId,
                                     message.commentId, message.replyId.empty() ? "0" : message.replyId};
    tiebaInputView_->show();
}

void TiebaMyMessageView::viewWillDisappear(bool) {
    if (tiebaInputView_) tiebaInputView_->close();
}
