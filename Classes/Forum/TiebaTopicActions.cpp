// The actions of the topic screen: like, comment, the topic menu, collect, report, the floor pop-up,
// opening a floor or a picture, and the deletions.
#include <algorithm>

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumValues.h"
#include "Classes/Forum/TiebaCommentCell.h"
#include "Classes/Forum/TiebaFloorMoreView.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaReplyView.h"
#include "Classes/Forum/TiebaTopicMoreView.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

// The order matters: without a network the login check, which is given the screen, is not run at
// all. Callers test this before they change any state or start a request.
bool guards(const std::shared_ptr<ui::ViewController>& screen) {
    return PublicMethod::isNetworkEnabled() && PublicMethod::checkUserLogin(screen);
}

// Runs the call on a worker with the waiting view, then the result on the main thread.
template <class Call, class Done>
void inBackground(Call call, Done done) {
    // Must start on the main thread, since it shows a view. Both callables are copied into the
    // worker, so they should own what they use and hold the screen weakly.
    PublicMethod::waitingViewShow();
    ns::RunLoop::main().detach([call, done] {
        TiebaService::Reply reply = call();
        ns::RunLoop::main().postAndWait([done, reply] {
            // Hidden before done runs and whatever the reply says, so a done that returns early on
            // failure cannot leave the waiting view up.
            PublicMethod::waitingViewHidden();
            done(reply);
        });
    });
}

}  // namespace

void TiebaTopicView::pushScreen(const std::shared_ptr<ui::ViewController>& screen, bool animated) {
    // A null screen, or a topic screen that stands in no navigation controller, makes this do
    // nothing, so callers can pass on what ScreenDirectory::open gives them.
    if (screen && navigationController()) navigationController()->pushViewController(screen, animated);
}

void TiebaTopicView::confirm(std::function<void()> onConfirm) {
    AlertBlock::create("提示", "确定要删除吗？", "取消", std::string("确定"), [onConfirm](long index) {
        // The cancel button has index 0 and the confirm button index 1; closing the alert any
        // other way leaves the content alone.
        if (index == 1) onConfirm();
    })->show();
}

// Shows the new like at once and lets the service follow. With goodNum "7" and isGood "0" the
// button goes to "8" and selected straight away; if the call fails, both values go back.
void TiebaTopicView::goodBtn() {
    if (!topicInfo_ || !guards(shared_from_this())) return;
    const bool liked = ns::Value(topicInfo_->isGood).boolValue();
    // The old texts are kept as they were, so undoing puts them back exactly instead of counting
    // backwards.
    const std::string before = topicInfo_->goodNum, beforeGood = topicInfo_->isGood;
    topicInfo_->goodNum = std::to_string(ns::Value(topicInfo_->goodNum).intValue() + (liked ? -1 : 1));
    topicInfo_->isGood = liked ? "0" : "1";
    showLike();
    const auto topic = topicInfo_;
    // type and after record what this very tap left behind. The topic object is shared and may
    // have changed again by the time the reply comes.
    const std::string userId = AppState::shared().userId, type = topic->isGood, after = topic->goodNum;
    std::weak_ptr<TiebaTopicView> weak = me();
    ns::RunLoop::main().detach([weak, topic, userId, type, after, before, beforeGood] {
        auto reply = TiebaService::clickGood(userId, topic->tiebaId, topic->topicId, type);
        if (TiebaService::succeeded(reply)) return;
        ns::RunLoop::main().postAndWait([weak, topic, reply, type, after, before, beforeGood] {
            // Undoes the tap only while the topic still stands as this tap left it. If a second
            // tap has turned "8" and "1" back into "7" and "0", the first tap's late failure finds
            // other values and leaves them.
            if (topic->isGood == type && topic->goodNum == after) {
                topic->goodNum = before;
                topic->isGood = beforeGood;
                // The topic data is restored even when the screen has gone; just the button needs
                // a living screen.
                if (auto self = weak.lock()) self->showLike();
            }
            ForumLook::toast(false, TiebaService::message(reply, "操作失败，请稍后再试"));
        });
    });
}

void TiebaTopicView::commentBtn() {
    if (!topicInfo_) return;
    TiebaBaseSendInfo send;
    send.userId = AppState::shared().userId;
    send.tiebaId = topicInfo_->tiebaId;
    send.topicId = topicInfo_->topicId;
    std::weak_ptr<TiebaTopicView> weak = me();
    // The input screen gets the target as send info and calls back through a weak pointer, so it
    // doesn't keep this screen alive. The callback leads to addShowTableData(), which fetches the
    // page where the new floor may stand.
    ScreenDirectory::open(screens::forum::commentInput, shared_from_this(), ForumValues::sendInfo(send),
                          std::string(), 0, [weak] {
                              if (auto self = weak.lock()) self->addShowTableData();
                          });
}

// Builds the menu on the first tap, then toggles it. The hidden menu stands at y -106 and is 150
// high, so its lower edge is at 44, level with the lower edge of the top bar that covers it;
// shown, it starts at 44.
void TiebaTopicView::topicMoreBtn() {
    if (!topicInfo_) return;
    const double width = sView()->bounds().width();
    // The collect state is read here once. Later changes reach the button through
    // topicMoreViewCollect(), because the menu is not built again.
    if (!topicMoreView_) {
        topicMoreView_ =
            TiebaTopicMoreView::create({0, -106, width, 150}, ns::Value(topicInfo_->isCollect).boolValue());
        // The screen owns the menu and the menu owns these callbacks, so a strong pointer would
        // form a cycle that keeps both alive.
        std::weak_ptr<TiebaTopicView> weak = me();
        topicMoreView_->topicMoreViewCollect = [weak](ui::Button&) {
            if (auto self = weak.lock()) self->topicMoreViewCollect();
        };
        topicMoreView_->topicMoreViewGoPage = [weak](ui::Button&) {
            if (auto self = weak.lock()) self->topicMoreViewGoPage();
        };
        topicMoreView_->topicMoreViewReport = [weak](ui::Button&) {
            if (auto self = weak.lock()) self->topicMoreViewReport();
        };
        topicMoreView_->topicMoreViewReverse = [weak](ui::Button&) {
            if (auto self = weak.lock()) self->topicMoreViewReverse();
        };
        // The stacking carries the effect: bar on top, menu below it so that it slides out from
        // behind, and the tap view below the menu so that the menu's own buttons still get their
        // taps.
        sView()->bringSubviewToFront(topBar_);
        sView()->insertSubviewBelowSubview(topicMoreView_, topBar_);
        // A clear view over the whole screen that closes the menu on a tap outside it. It stays
        // hidden while the menu is closed, or it would swallow the taps meant for the list.
        topicMoreTapView_ = ui::View::create(sView()->bounds());
        topicMoreTapView_->setBackgroundColor(ui::Color::clear());
        topicMoreTapView_->setHidden(true);
        ForumLook::onTap(topicMoreTapView_, ForumLook::call(me(), &TiebaTopicView::topicMoreViewHidden));
        sView()->insertSubviewBelowSubview(topicMoreTapView_, topicMoreView_);
    }
    // Flipped first, because the tap view and the target position below are both worked out from
    // the new value.
    topicMoreView_->isShow = !topicMoreView_->isShow;
    topicMoreTapView_->setHidden(!topicMoreView_->isShow);
    const double y = topicMoreView_->isShow ? 44 : -106;
    auto menu = topicMoreView_;
    ui::View::animate(0.25, [menu, y, width] { menu->setFrame({0, y, width, 150}); });
}

// Does nothing when the menu was never built or is already closed, so the menu's actions can call
// it without checking.
void TiebaTopicView::topicMoreViewHidden() {
    if (!topicMoreView_ || !topicMoreView_->isShow) return;
    // Hidden at once and not after the slide, so the list takes touches again during the quarter
    // second of animation.
    topicMoreTapView_->setHidden(true);
    topicMoreView_->isShow = false;
    auto menu = topicMoreView_;
    const double width = sView()->bounds().width();
    ui::View::animate(0.25, [menu, width] { menu->setFrame({0, -106, width, 150}); });
}

// Asks for the opposite of the present state, "1" for a topic not yet collected. Unlike goodBtn()
// it changes nothing until the service has agreed, so there is nothing to undo on failure.
void TiebaTopicView::topicMoreViewCollect() {
    if (!topicInfo_ || !guards(shared_from_this())) return;
    topicMoreViewHidden();
    const std::string userId = AppState::shared().userId, tiebaId = topicInfo_->tiebaId,
                      topicId = topicInfo_->topicId,
                      type = ns::Value(topicInfo_->isCollect).boolValue() ? "0" : "1";
    const auto topic = topicInfo_;
    std::weak_ptr<TiebaTopicView> weak = me();
    inBackground([=] { return TiebaService::collection(userId, tiebaId, topicId, type); },
                 [weak, topic, type](const TiebaService::Reply& reply) {
                     if (!TiebaService::succeeded(reply)) {
                         ForumLook::toast(false, TiebaService::message(reply, "网络连接失败！"));
                         return;
                     }
                     // The topic keeps the new state even if the screen has closed meanwhile; the
                     // button is touched only if screen and menu still exist.
                     topic->isCollect = type;  // refreshCollectDone:
                     if (auto self = weak.lock(); self && self->topicMoreView_)
                         self->topicMoreView_->collectButton()->setSelected(type == "1");
                     ForumLook::toast(true, TiebaService::message(reply, ""));
                 });
}

void TiebaTopicView::topicMoreViewReport() {
    if (!topicInfo_ || !guards(shared_from_this())) return;
    pushScreen(ScreenDirectory::open(screens::forum::composer, ForumValues::forum(*tiebaInfo_),
                                     ForumValues::topic(*topicInfo_), 1),
               true);
    topicMoreViewHidden();
}

// Finds the floor's cell among the visible ones and slides a small pop-up out to the left of its
// more button. A second tap on the same floor closes it; a tap on another floor slides the old one
// in while the new one comes out.
void TiebaTopicView::moreBtn(const std::string& commentId) {
    auto floor = floorById(commentId);
    if (!floor) return;
    std::shared_ptr<TiebaCommentCell> cell;
    for (const auto& visible : commentTableView_->visibleCells()) {
        auto path = commentTableView_->indexPathForCell(*visible);
        // The table's row is used as an index into commentArray_, which holds because changes to
        // the array are followed by reloadTable(). Changing the array without a reload would break
        // this lookup.
        if (path && commentArray_[static_cast<size_t>(path->row)]->commentId == commentId)
            cell = std::dynamic_pointer_cast<TiebaCommentCell>(visible);
    }
    if (!cell) return;
    // A pop-up that has slid back is still held in floorMoreView_ but has no superview, so the
    // pointer alone doesn't say that one is showing.
    const bool showing = floorMoreView_ && floorMoreView_->superview();
    if (showing && floorMoreView_->commentId == commentId) {
        hiddenFloorMoreView();
        return;
    }
    const std::string& member = AppState::shared().userId;
    // The empty check keeps a signed-out reader from matching a floor whose userId is empty too.
    const bool own = !member.empty() && member == floor->userId;
    auto popup = TiebaFloorMoreView::create({}, own);
    std::weak_ptr<TiebaTopicView> weak = me();
    popup->replyComment = [weak](const std::string& id) {
        if (auto self = weak.lock()) self->replyComment(id);
    };
    popup->deleteComment = [weak](const std::string& id) {
        if (auto self = weak.lock()) self->deleteComment(id);
    };
    popup->commentId = commentId;
    popup->deleteBtn()->setHidden(!own);
    const ui::Rect button = cell->moreButton()->frame();
    const double popupWidth = own ? TiebaFloorMoreView::kWide : TiebaFloorMoreView::kNarrow;
    // The start position lies under the button and is kept in orgFrame, because closing slides the
    // pop-up back to the same place.
    popup->orgFrame = {button.x(), button.y(), popupWidth, TiebaFloorMoreView::kHeight};
    popup->setFrame(popup->orgFrame);
    cell->contentView()->insertSubviewBelowSubview(popup, cell->moreButton());
    auto old = showing ? floorMoreView_ : nullptr;
    // Shifted left by its own width, so the pop-up's right edge ends where the button begins: with
    // a button at x 280 and a width of 100 it covers 180 to 280.
    const ui::Rect out{button.x() - popupWidth, button.y(), popupWidth, TiebaFloorMoreView::kHeight};
    ui::View::animate(
        0.25,
        [popup, out, old] {
            popup->setFrame(out);
            if (old) old->setFrame(old->orgFrame);
        },
        [old](bool) {
            // Removed after the slide, since removing it earlier would cut the animation off. The
            // closure keeps the old pop-up alive although floorMoreView_ already points to the new
            // one.
            if (old) old->removeFromSuperview();
        });
    floorMoreView_ = popup;
}

// Called from scrolling, row taps and leaving the screen, so it has to accept that no pop-up is
// showing. The pointer stays set; the missing superview marks the pop-up as closed.
void TiebaTopicView::hiddenFloorMoreView() {
    if (!floorMoreView_ || !floorMoreView_->superview()) return;
    auto popup = floorMoreView_;
    ui::View::animate(
        0.25, [popup] { popup->setFrame(popup->orgFrame); }, [popup](bool) { popup->removeFromSuperview(); });
}

void TiebaTopicView::replyComment(const std::string& commentId) {
    hiddenFloorMoreView();
    openFloor(commentId, 2);
}

void TiebaTopicView::replyNumBtn(const std::string& commentId) {
    openFloor(commentId, 0);
}

// Floors are looked up by id at the moment of the tap, as rows move when floors are deleted or the
// list starts over. If the floor has left the list meanwhile, nothing opens.
void TiebaTopicView::openFloor(const std::string& commentId, int showType) {
    auto floor = floorById(commentId);
    if (!floor) return;
    pushScreen(std::make_shared<TiebaReplyView>(tiebaInfo_, floor, showType, false), true);
}

void TiebaTopicView::replyLineTouched(const std::string& commentId, int line, int run) {
    if (run == InklineBaseRun::kDeleteRun) {
        deleteReply(commentId, line);
    } else if (run == InklineBaseRun::kPlainRun) {
        openFloor(commentId, line == 1 ? 3 : 4);
    }
}

// buildHeader() makes this screen the delegate of the topic's text, so a touch that ends on a run
// there acts like the comment button, whichever run it was.
void TiebaTopicView::inklineViewTouchEndRun(InklineView&, const std::shared_ptr<InklineBaseRun>&) {
    commentBtn();
}

// The ids are copied before the alert opens, so the request doesn't depend on the screen still
// being there once the reader confirms. On success the screen closes, as its topic is gone; on
// failure it stays.
void TiebaTopicView::delTopicBtn() {
    if (!topicInfo_ || !guards(shared_from_this())) return;
    const std::string userId = AppState::shared().userId, tiebaId = topicInfo_->tiebaId,
                      topicId = topicInfo_->topicId;
    std::weak_ptr<TiebaTopicView> weak = me();
    confirm([weak, userId, tiebaId, topicId] {
        inBackground([=] { return TiebaService::delTopic(userId, tiebaId, topicId); },
                     [weak](const TiebaService::Reply& reply) {
                         if (!TiebaService::succeeded(reply)) {
                             ForumLook::toast(false, TiebaService::message(reply, "网络连接失败！"));
                             return;
                         }
                         ForumLook::toast(true, TiebaService::message(reply, ""));
                         if (auto self = weak.lock()) self->backBtn();
                     });
    });
}

void TiebaTopicView::deleteComment(const std::string& commentId) {
    if (floorMoreView_) floorMoreView_->removeFromSuperview();
    floorMoreView_.reset();
    auto floor = floorById(commentId);
    if (!floor || !guards(shared_from_this())) return;
    const std::string userId = AppState::shared().userId, tiebaId = floor->tiebaId, topicId = floor->topicId;
    std::weak_ptr<TiebaTopicView> weak = me();
    // The id travels by value through alert, worker and reply, and the floor is looked up again at
    // the end, because the list may have changed in between.
    confirm([weak, userId, tiebaId, topicId, commentId] {
        inBackground([=] { return TiebaService::delComment(userId, tiebaId, topicId, commentId); },
                     [weak, commentId](const TiebaService::Reply& reply) {
                         if (auto self = weak.lock())
                             self->refreshDeleteCommentDoneTableData(commentId, reply);
                     });
    });
}

void TiebaTopicView::refreshDeleteCommentDoneTableData(const std::string& commentId,
                                                       const TiebaService::Reply& reply) {
    if (!TiebaService::succeeded(reply)) {
        ForumLook::toast(false, TiebaService::message(reply, "网络连接失败！"));
        return;
    }
    paging_.rowRemoved();
    // The count is kept as text, so "12" becomes "11" through a number. It has to change before
    // reloadTable(), which writes it on the comment button.
    commentNum_ = std::to_string(ns::Value(commentNum_).intValue() - 1);
    // The floor the deletion was started for, wherever it stands now.
    if (auto floor = floorById(commentId)) rowHeights_.erase(floor.get());
    commentArray_.erase(std::remove_if(commentArray_.begin(), commentArray_.end(),
                                       [&](const auto& floor) { return floor->commentId == commentId; }),
                        commentArray_.end());
    // Without this, applyFloors() would go on treating the id as shown and skip a floor that
    // carries it.
    shownIds_.erase(commentId);
    reloadTable();
    ForumLook::toast(true, TiebaService::message(reply, ""));
}

void TiebaTopicView::deleteReply(const std::string& commentId, int line) {
    auto floor = floorById(commentId);
    if (!floor || !guards(shared_from_this())) return;
    const std::optional<std::string> replyId = line == 1 ? floor->replyId1 : floor->replyId2;
    if (!replyId) return;
    const std::string userId = AppState::shared().userId, tiebaId = floor->tiebaId, id = *replyId;
    std::weak_ptr<TiebaTopicView> weak = me();
    confirm([weak, floor, userId, tiebaId, id] {
        inBackground([=] { return TiebaService::delReply(userId, tiebaId, id); },
                     [weak, floor, id](const TiebaService::Reply& reply) {
                         if (!TiebaService::succeeded(reply)) {
                             ForumLook::toast(false, TiebaService::message(reply, "网络连接失败！"));
                             return;
                         }
                         // Matched by id and not by line, so a slot that has come to hold another
                         // reply in the meantime is left alone.
                         if (floor->replyId1 == id) floor->replyId1.reset();
                         if (floor->replyId2 == id) floor->replyId2.reset();
                         // Held at zero from below: "3" becomes "2", and "0" stays "0".
                         floor->count = std::to_string(std::max(0, ns::Value(floor->count).intValue() - 1));
                         if (auto self = weak.lock()) {
                             // The floor now has less to show, so its stored height must go before
                             // the reload, or the row would keep its old size.
                             self->rowHeights_.erase(floor.get());
                             self->reloadTable();
                         }
                         ForumLook::toast(true, TiebaService::message(reply, ""));
                     });
    });
}

// The tag is an index into totalImgArray(), where the topic's pictures come first and the floors'
// follow in list order. buildHeader() and reloadTable() hand out tags by the same order, so a
// change to one needs the others changed too.
void TiebaTopicView::onPhotoClick(int tag) {
    pushScreen(
        ScreenDirectory::open(screens::forum::gallery, ForumValues::pictureAddresses(totalImgArray()), tag),
        false);
}
