/*
 * Shows one floor of a topic: a table of its replies, with the floor's author, text and pictures
 * as the table header. Requests run in detached tasks and return to the main loop, where
 * applyReplies merges a page into replyArray_ if paging_ accepts it. A floor known by its ids
 * alone goes through loadDetail, which fills the record, builds the view and then asks for
 * replies; otherwise the view is built at once. The table does not exist before initCommentView,
 * so loadReplies must come after it. Sending a reply leads to a new fetch, while deleting one
 * removes its row on the spot.
 */
#include "Classes/Forum/TiebaReplyView.h"

#include <algorithm>

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumPictureBox.h"
#include "Classes/Forum/ForumValues.h"
#include "Classes/Forum/TiebaInputView.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

// Tags by which a reused cell's container and label are found again.
constexpr int kContainerTag = 3010301, kLabelTag = 3010302;

}  // namespace

// One page request together with its outcome. The detached task fills it, and applyReplies reads
// it afterwards on the main loop, so parsing is done before the screen's own list is touched.
struct TiebaReplyView::ReplyPage {
    int number = 1;
    bool located = false;
    // The value paging_ had when the request began; applyReplies hands it back so that paging_ can
    // judge whether the page still counts.
    long long generation = 0;
    TiebaService::Reply reply;
    std::vector<TiebaReplyInfo> replies;
    std::string hostUserId;
    // Tells a reply without a list from one with an empty list: on page 1 the empty list clears
    // the table, the missing one leaves the rows alone.
    bool hasItems = false;
};

// The floor record is shared and not copied, so what loadDetail and applyReplies write into it is
// seen by whoever else holds it.
TiebaReplyView::TiebaReplyView(std::shared_ptr<TiebaInfo> info, std::shared_ptr<TiebaCommentInfo> commentInfo,
                               int showType, bool needLoadAll)
    : tiebaInfo_(std::move(info)),
      commentInfo_(std::move(commentInfo)),
      emoteInfoArray_(ForumEmotes::emoteTable()),
      showType_(showType),
      needed_(needLoadAll) {}

std::shared_ptr<TiebaReplyView> TiebaReplyView::me() {
    // shared_from_this needs an owning shared_ptr, so this cannot be used in the constructor.
    return std::static_pointer_cast<TiebaReplyView>(shared_from_this());
}

void TiebaReplyView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(ui::Color::whiteColor());
    // Makes the next viewDidAppear do the first load. Returning from a pushed screen then finds
    // the flag cleared and loads nothing.
    firstInit_ = true;
    // The bar keeps the handler, and the screen keeps the bar; a strong pointer in the handler
    // would hold the screen in a cycle.
    std::weak_ptr<TiebaReplyView> weak = me();
    auto top = ForumLook::addTopBar(
        sView(), tiebaInfo_->tbColor, "楼层",
        [weak] {
            if (auto self = weak.lock(); self && self->navigationController())
                self->navigationController()->popViewController(true);
        },
        true);
    topLabel_ = top.title;
    goTopicBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    goTopicBtn_->setTitle("查看主题");
    goTopicBtn_->titleLabel()->setFont(ui::Font::boldSystemFont(16));
    goTopicBtn_->setTitleColor(ui::Color::whiteColor());
    goTopicBtn_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlStateHighlighted);
    goTopicBtn_->sizeToFit();
    // The width is known only after sizeToFit, and the button is then set 10 from the right edge.
    // On a screen 320 wide, a button 64 wide starts at 246.
    const double bw = goTopicBtn_->frame().width(), width = sView()->bounds().width();
    goTopicBtn_->setFrame({width - 10 - bw, 0, bw, 44});
    // viewDidAppear shows the button again for showType 1.
    goTopicBtn_->setHidden(true);
    ForumLook::onTap(goTopicBtn_, ForumLook::call(me(), &TiebaReplyView::goTopicBtn));
    top.strip->addSubview(goTopicBtn_);
    ForumLook::addShadowStrip(sView());
}

void TiebaReplyView::viewDidAppear(bool) {
    if (!firstInit_) return;
    // Without this flag the record must already be complete, since the header is built from it
    // straight away.
    if (needed_) {
        loadDetail();
    } else {
        initCommentView();
        loadReplies(static_cast<int>(paging_.beginAt(1)), false);
    }
    // Type 2 opens the input for the floor itself, types 3 and 4 for the first or second of its
    // preview replies. They use names and ids already in the record and do not wait for the
    // replies to load.
    switch (showType_) {
        case 1:
            goTopicBtn_->setHidden(false);
            break;
        case 2:
            callInputViewWithText(std::nullopt, std::nullopt);
            break;
        case 3:
            callInputViewWithText(commentInfo_->userName1, commentInfo_->replyId1);
            break;
        case 4:
            callInputViewWithText(commentInfo_->userName2, commentInfo_->replyId2);
            break;
        default:
            break;
    }
    firstInit_ = false;
}

void TiebaReplyView::loadDetail() {
    PublicMethod::waitingViewShow();
    const auto floor = commentInfo_;
    // The ids are copied here so that the detached task need not read the shared record while the
    // main loop may change it.
    const std::string tiebaId = floor->tiebaId, topicId = floor->topicId, commentId = floor->commentId;
    std::weak_ptr<TiebaReplyView> weak = me();
    ns::RunLoop::main().detach([weak, floor, tiebaId, topicId, commentId] {
        auto reply = TiebaService::getCommentDetail(tiebaId, topicId, commentId);
        ns::RunLoop::main().postAndWait([weak, floor, reply] {
            // Hidden before the checks below, so that it also goes away when the request failed or
            // the screen is gone.
            PublicMethod::waitingViewHidden();
            auto self = weak.lock();
            if (!self || !TiebaService::succeeded(reply)) return;
            // The order matters: the header is drawn from the filled record, and loadReplies
            // copies its ids and needs the table for its result.
            TiebaReader::floorDetail(*floor, *reply);
            self->initCommentView();
            self->loadReplies(static_cast<int>(self->paging_.beginAt(1)), floor->locationReplyId.has_value());
        });
    });
}

void TiebaReplyView::initCommentView() {
    const double w = sView()->bounds().width(), h = sView()->bounds().height();
    const TiebaCommentInfo& floor = *commentInfo_;
    topLabel_->setText(floor.floorNum);
    // The height stays 0 until everything is placed, as it depends on the text and the pictures.
    auto header = ui::View::create({0, 0, w, 0});
    header->setBackgroundColor(ui::Color::clear());
    auto avatar = ui::ImageView::create(ui::Rect{15, 15, 30, 30});
    avatar->layer().cornerRadius = 3;
    avatar->setClipsToBounds(true);
    net::WebImage::setImageWithURL(avatar, floor.headUrl, ui::Image::imageNamed("def_avatar_60.png"));
    header->addSubview(avatar);
    auto name = ForumLook::makeLabel(14, "626466");
    ForumLook::fitLabel(name, floor.userName, {55, 13});
    header->addSubview(name);
    // Two missing ids are equal as well, hence the test for an empty one before the host badge is
    // shown.
    if (!floor.userId.empty() && floor.hostUserId == floor.userId) {
        auto badge = ui::ImageView::create(ui::Rect{name->frame().maxX() + 5, name->frame().y(), 26, 16});
        if (auto image = ui::Image::imageNamed("icon_floor_host.png")) badge->setImage(image);
        header->addSubview(badge);
    }
    auto floorLabel = ForumLook::makeLabel(12, "abaeb2");
    ForumLook::fitLabel(floorLabel, floor.floorNum, {55, name->frame().maxY()});
    header->addSubview(floorLabel);
    auto time = ForumLook::makeLabel(12, "abaeb2");
    ForumLook::fitLabel(time, floor.subTime, {floorLabel->frame().maxX() + 10, name->frame().maxY()});
    header->addSubview(time);
    auto more = ui::Button::buttonWithType(ui::ButtonType::Custom);
    more->setFrame({w - 55, 10, 40, 40});
    more->setBackgroundColor(ForumLook::colour("f5f7fa"));
    if (auto image = ui::Image::imageNamed("btn_floor_more_n.png")) more->setImage(image);
    if (auto image = ui::Image::imageNamed("btn_floor_more_s.png"))
        more->setImage(image, ui::ControlStateHighlighted);
    std::weak_ptr<TiebaReplyView> weak = me();
    ForumLook::onTap(more, ForumLook::call(me(), &TiebaReplyView::floorMoreBtn));
    header->addSubview(more);
    floorMoreBtn_ = more;
    // Fills the gap between the button's right edge, w - 55 + 40 = w - 15, and the screen edge.
    // Being added after the button, it also covers the popup that floorMoreBtn puts below the
    // button.
    header->addSubview(ForumLook::makeLine({w - 15, 10, 15, 40}, "f5f7fa"));
    // Created with height 0 because the text can be measured only once style, width and content
    // are set; the frame is set again with the measured height.
    auto text = InklineView::create({55, floorLabel->frame().maxY() + 15, w - 70, 0}, emoteInfoArray_);
    ForumLook::styleRichText(*text, 16);
    text->delegate = me();
    text->setText(floor.content);
    text->setFrame({55, floorLabel->frame().maxY() + 15, w - 70, text->getLabelRealHeight()});
    header->addSubview(text);
    double bottom = text->frame().maxY();
    if (floor.imgArray) {
        // The gallery gets the addresses of all the floor's pictures, not just the tapped one. The
        // boxes are numbered from 0 in the same order.
        const std::vector<std::string> pictures = ForumValues::pictureAddresses(*floor.imgArray);
        int tag = 0;
        for (const TiebaImgInfo& picture : *floor.imgArray) {
            auto box =
                ForumPictureBox::create(picture, w - 70, {55, bottom + 10}, tag++, [weak, pictures](int t) {
                    auto self = weak.lock();
                    if (!self) return;
                    auto gallery = ScreenDirectory::open(screens::forum::gallery, pictures, t);
                    if (gallery && self->navigationController())
                        self->navigationController()->pushViewController(gallery, false);
                });
            header->addSubview(box);
            // The next box starts 10 below this one. With text ending at 100 and a first picture
            // 200 high, the boxes start at 110 and 320.
            bottom = box->frame().maxY();
        }
    }
    header->addSubview(ForumLook::makeLine({55, bottom + 15, w - 70, 0.5}, "c8cacc"));
    // Adds 15 above the separator, 0.5 for the line and 15 below it: content ending at 100 gives a
    // header 130.5 high.
    header->setFrame({0, 0, w, bottom + 15.5 + 15});
    commentDetailView_ = header;

    replyTableView_ = ui::TableView::create({0, 44, w, h - 44}, ui::TableViewStyle::Plain);
    replyTableView_->setBackgroundColor(ForumLook::colour("f5f7fa"));
    replyTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    replyTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me()));
    replyTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me()));
    // A table takes the header's height when the header is set, so the final frame has to be in
    // place by now.
    replyTableView_->setTableHeaderView(header);
    sView()->addSubview(replyTableView_);
}

void TiebaReplyView::loadReplies(int number, bool located) {
    auto page = std::make_shared<ReplyPage>();
    page->number = number;
    page->located = located;
    page->generation = paging_.generation();
    // The task works on its own copy, because it writes hostUserId while the main loop may be
    // reading the shared record.
    const auto floor = std::make_shared<TiebaCommentInfo>(*commentInfo_);
    const std::string member = AppState::shared().userId;
    // Only a located load covers the screen with the waiting view; the callback below must hide it
    // under the same condition.
    if (located) PublicMethod::waitingViewShow();
    std::weak_ptr<TiebaReplyView> weak = me();
    ns::RunLoop::main().detach([weak, page, floor, member] {
        page->reply = page->located ? TiebaService::getSonCommentReplyLocation(
                                          floor->tiebaId, floor->topicId, floor->commentId,
                                          floor->locationReplyId.value_or(""), page->number)
                                    : TiebaService::getSonCommentReply(floor->tiebaId, floor->topicId,
                                                                       floor->commentId, page->number);
        if (TiebaService::succeeded(page->reply)) {
            // This has to come before the loop, since floorReply marks the host's replies by this
            // id. A located load keeps the id the record already has.
            if (!page->located) floor->hostUserId = TiebaReader::text(*page->reply, "hostUserId");
            page->hostUserId = floor->hostUserId;
            page->hasItems = (*page->reply)["item"].isArray();
            for (const ns::Value& item : TiebaReader::items(*page->reply, "item"))
                page->replies.push_back(TiebaReader::floorReply(item, *floor, member));
        }
        // Failed pages are handed over too, so that paging_ learns of the end of the request and
        // the footer can go.
        ns::RunLoop::main().postAndWait([weak, page] {
            if (page->located) PublicMethod::waitingViewHidden();
            if (auto self = weak.lock()) self->applyReplies(*page);
        });
    });
}

void TiebaReplyView::applyReplies(const ReplyPage& page) {
    const bool arrived = TiebaService::succeeded(page.reply);
    // A failure is reported with a count of 0. If paging_ turns the page down, it is dropped
    // before any row is changed.
    if (!paging_.finish(page.generation, page.number, arrived,
                        arrived ? TiebaReader::listCount(*page.reply) : 0))
        return;
    loadingMore_ = false;
    if (arrived) {
        if (!page.located) commentInfo_->hostUserId = page.hostUserId;
        if (page.hasItems) {
            // Page 1 of the plain list starts the rows afresh. A located page is merged into what
            // is there, whatever its number.
            if (!page.located && page.number == 1) replyArray_.clear();
            for (const TiebaReplyInfo& reply : page.replies) {
                // Pages can overlap, for instance when one is fetched again after a send. If
                // replies 11 to 13 are listed and a page brings 11 to 14, only 14 is added. The
                // search starts at the end, where an overlap is most likely to be found early.
                const bool listed =
                    std::any_of(replyArray_.rbegin(), replyArray_.rend(),
                                [&](const TiebaReplyInfo& r) { return r.replyId == reply.replyId; });
                if (!listed) replyArray_.push_back(reply);
            }
        }
        replyTableView_->reloadData();
    }
    // The loading footer goes after a failure as well as after a success.
    if (replyTableView_) replyTableView_->setTableFooterView(nullptr);
}

void TiebaReplyView::addShowTableData() {
    // Fetches again only if the list was complete, say 13 rows of 13. With 10 of 13 there are
    // pages left, which scrolling will load.
    if (static_cast<long long>(replyArray_.size()) != paging_.totalNum()) return;
    // A result of 0 means there is no page to load now.
    if (const long long page = paging_.beginAgain()) loadReplies(static_cast<int>(page), false);
}

int TiebaReplyView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(replyArray_.size());
}

std::shared_ptr<ui::TableViewCell> TiebaReplyView::cellForRowAtIndexPath(ui::TableView& table,
                                                                         const ui::IndexPath& path) {
    const double w = sView()->bounds().width();
    auto cell = table.dequeueReusableCellWithIdentifier("ReplyCell");
    // Only what is the same for all rows is set up here. Text, frames and colour depend on the row
    // and are set below for reused cells too.
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "ReplyCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(ui::Color::clear());
        auto container = ui::View::create({55, 0, w - 70, 0});
        container->setTag(kContainerTag);
        container->setUserInteractionEnabled(true);
        auto label = ReplyRichTextView::create({0, 5, w - 70, 0}, emoteInfoArray_);
        ForumLook::styleRichText(*label, 14);
        label->delegate = me();
        label->setTag(kLabelTag);
        container->addSubview(label);
        cell->contentView()->addSubview(container);
    }
    const TiebaReplyInfo& reply = replyArray_[static_cast<size_t>(path.row)];
    auto container = cell->contentView()->viewWithTag(kContainerTag);
    auto label = std::dynamic_pointer_cast<ReplyRichTextView>(container->viewWithTag(kLabelTag));
    label->name = reply.userName;
    label->time = reply.subTime;
    label->setText(reply.content);
    // The touch handler finds the reply through this path, so it must be renewed each time the
    // cell is filled.
    label->indexPath = path;
    // Measured after setText, as the height follows from this row's text.
    const double height = label->getLabelRealHeight();
    label->setFrame({0, 5, w - 70, height});
    container->setFrame({55, 0, w - 70, height + 10});
    const bool located = commentInfo_->locationReplyId && *commentInfo_->locationReplyId == reply.replyId;
    // The clear colour has to be set explicitly, or a reused cell would keep the highlight of the
    // located reply.
    container->setBackgroundColor(located ? ForumLook::colour("fdfdf1") : ui::Color::clear());
    // heightForRowAtIndexPath reads this height. It leaves 5 above and 5 below the label, so text
    // 17 high gives a row of 27.
    cell->setFrame({0, cell->frame().y(), w, height + 10});
    return cell;
}

double TiebaReplyView::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    // Fills a whole cell to measure it, so that the row height comes from the same layout that is
    // displayed. Any change to the cell's frame in cellForRowAtIndexPath therefore changes the row
    // heights.
    return cellForRowAtIndexPath(table, path)->frame().height();
}

void TiebaReplyView::willDisplayCell(ui::TableView&, const std::shared_ptr<ui::TableViewCell>&,
                                     const ui::IndexPath& path) {
    // Goes on only for the last row, for example row 9 of 10, and not while an earlier request for
    // more is running.
    if (loadingMore_ || static_cast<size_t>(path.row) + 1 != replyArray_.size()) return;
    if (const long long next = paging_.beginMore()) {
        // Set before the request starts, since the last row may be displayed again while it runs;
        // applyReplies clears it.
        loadingMore_ = true;
        PublicMethod::setupTableFooterView(replyTableView_);
        loadReplies(static_cast<int>(next), commentInfo_->locationReplyId.has_value());
    }
}

void TiebaReplyView::callInputViewWithText(const std::optional<std::string>& name,
                                           const std::optional<std::string>& replyId) {
    TiebaBaseSendInfo send;
    send.userId = AppState::shared().userId;
    send.tiebaId = commentInfo_->tiebaId;
    send.topicId = commentInfo_->topicId;
    send.commentId = commentInfo_->commentId;
    // An answer to the floor itself has no reply id and is sent with "0".
    send.replyId = replyId.value_or("0");
    // An answer to a reply starts with its author's name: A gives " 回复 A：". An answer to the floor
    // starts empty.
    const std::string text = name ? " 回复 " + *name + "：" : std::string();
    std::weak_ptr<TiebaReplyView> weak = me();
    ScreenDirectory::open(screens::forum::commentInput, shared_from_this(), ForumValues::sendInfo(send), text,
                          1, [weak] {
                              if (auto self = weak.lock()) self->addShowTableData();
                          });
}

void TiebaReplyView::replyTouched(const std::string& replyId, int run) {
    // A reply no longer in the list is ignored, as are touches on kinds of run other than the two
    // below.
    auto reply = std::find_if(replyArray_.begin(), replyArray_.end(),
                              [&](const TiebaReplyInfo& r) { return r.replyId == replyId; });
    if (reply == replyArray_.end()) return;
    if (run == InklineBaseRun::kDeleteRun) {
        deleteReply(replyId);
    } else if (run == InklineBaseRun::kPlainRun) {
        callInputViewWithText(reply->userName, reply->replyId);
    }
}

void TiebaReplyView::inklineViewTouchEndRun(InklineView&, const std::shared_ptr<InklineBaseRun>&) {
    // A touch on the floor's own text answers the floor, whichever run was hit.
    callInputViewWithText(std::nullopt, std::nullopt);
}

void TiebaReplyView::replyRichTextViewTouchEndRun(ReplyRichTextView& label,
                                                  const std::shared_ptr<InklineBaseRun>& run) {
    // The path dates from the last time the label was filled, and the list may have become shorter
    // since, so the row is checked before it is used.
    if (!label.indexPath || label.indexPath->row < 0 ||
        static_cast<size_t>(label.indexPath->row) >= replyArray_.size())
        return;
    replyTouched(replyArray_[static_cast<size_t>(label.indexPath->row)].replyId, run->type);
}

void TiebaReplyView::deleteReply(const std::string& replyId) {
    // Both checks come before the question, so a member who is offline or not signed in is not
    // asked to confirm.
    if (!PublicMethod::isNetworkEnabled() || !PublicMethod::checkUserLogin(shared_from_this())) return;
    // The ids are fixed now, since the answer to the alert and the service's reply come later.
    const std::string userId = AppState::shared().userId, tiebaId = commentInfo_->tiebaId;
    std::weak_ptr<TiebaReplyView> weak = me();
    AlertBlock::create(
        "提示", "确定要删除吗？", "取消", std::string("确定"),
        [weak, userId, tiebaId, replyId](long index) {
            // Index 1 is the confirm button; any other answer ends here.
            if (index != 1) return;
            PublicMethod::waitingViewShow();
            ns::RunLoop::main().detach([weak, userId, tiebaId, replyId] {
                auto reply = TiebaService::delReply(userId, tiebaId, replyId);
                ns::RunLoop::main().postAndWait([weak, reply, replyId] {
                    PublicMethod::waitingViewHidden();
                    auto self = weak.lock();
                    // The outcome is reported by a toast even if the screen has gone meanwhile;
                    // only the changes to the list need it.
                    if (!TiebaService::succeeded(reply)) {
                        ForumLook::toast(false, TiebaService::message(reply, "网络连接失败！"));
                        return;
                    }
                    if (self) {
                        // paging_ has to hear of the removal, because addShowTableData compares
                        // its total with the number of rows held.
                        self->paging_.rowRemoved();
                        // The reply the deletion was started for, wherever it stands now.
                        auto& list = self->replyArray_;
                        // Matched by id and not by row, as pages may have arrived while the
                        // request ran.
                        list.erase(
                            std::remove_if(list.begin(), list.end(),
                                           [&](const TiebaReplyInfo& r) { return r.replyId == replyId; }),
                            list.end());
                        self->replyTableView_->reloadData();
                    }
                    ForumLook::toast(true, TiebaService::message(reply, ""));
                });
            });
        })
        ->show();
}

void TiebaReplyView::viewWillDisappear(bool animated) {
    IOS7ViewController::viewWillDisappear(animated);
    hiddenFloorMoreView();
    // The screen keeps no pointer to the input views, so they are found by type among the
    // subviews, and the open ones are closed before it leaves.
    for (const auto& view : sView()->subviews())
        if (auto input = std::dynamic_pointer_cast<TiebaInputView>(view); input && input->isOpen())
            input->close();
}

void TiebaReplyView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    // Rows have no action of their own; a tap just closes the popup.
    hiddenFloorMoreView();
}

void TiebaReplyView::scrollViewWillBeginDragging(ui::ScrollView&) {
    hiddenFloorMoreView();
}

void TiebaReplyView::floorMoreBtn() {
    if (!floorMoreBtn_) return;
    // Having a superview means the popup is out, so a second tap on the button puts it back.
    if (floorMoreView_ && floorMoreView_->superview()) return hiddenFloorMoreView();
    if (!floorMoreView_) {
        // Made on the first tap and then reused, so its handler holds the screen weakly.
        floorMoreView_ = TiebaFloorMoreView::create({}, false);
        std::weak_ptr<TiebaReplyView> weak = me();
        floorMoreView_->replyComment = [weak](const std::string&) {
            if (auto self = weak.lock()) self->replyComment();
        };
        floorMoreView_->setHidden(true);
    }
    auto popup = floorMoreView_;
    // Placed below the button, the popup seems to slide out from behind it.
    if (auto header = floorMoreBtn_->superview()) header->insertSubviewBelowSubview(popup, floorMoreBtn_);
    popup->deleteBtn()->setHidden(true);
    const ui::Point origin = floorMoreBtn_->frame().origin;
    // orgFrame is the resting place at the button's corner, to which hiddenFloorMoreView returns
    // the popup.
    popup->orgFrame = {origin.x, origin.y, TiebaFloorMoreView::kNarrow, TiebaFloorMoreView::kHeight};
    popup->setFrame(popup->orgFrame);
    popup->setHidden(false);
    ui::Rect out = popup->orgFrame;
    // It moves left by its own width. From a button at x 265, a popup 100 wide ends at 165.
    out.origin.x -= out.width();
    ui::View::animate(0.25, [popup, out] { popup->setFrame(out); });
}

void TiebaReplyView::hiddenFloorMoreView() {
    // Callers such as scrolling and leaving the screen need not check first: a popup that was not
    // made or is not showing is passed over.
    if (!floorMoreView_ || !floorMoreView_->superview() || floorMoreView_->isHidden()) return;
    auto popup = floorMoreView_;
    ui::View::animate(
        0.25, [popup] { popup->setFrame(popup->orgFrame); },
        [popup](bool) {
            // Unless it was slid out again meanwhile.
            if (!(popup->frame() == popup->orgFrame)) return;
            popup->setHidden(true);
            // Taking it out of the header also resets the test in floorMoreBtn, so the next tap
            // opens the popup again.
            popup->removeFromSuperview();
        });
}

void TiebaReplyView::replyComment() {
    // The popup is put away first, so that it is not left open behind the input.
    hiddenFloorMoreView();
    callInputViewWithText(std::nullopt, std::nullopt);
}

void TiebaReplyView::goTopicBtn() {
    // The topic screen gets just the ids and is pushed on top, so going back from it returns to
    // this floor.
    auto topic = std::make_shared<TiebaTopicView>(tiebaInfo_, commentInfo_->tiebaId, commentInfo_->topicId,
                                                  std::nullopt);
    if (navigationController()) navigationController()->pushViewController(topic, true);
}
