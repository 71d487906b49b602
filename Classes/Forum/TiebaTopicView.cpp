/*
 * Shows one forum topic with its floors in a table. Control runs in steps: the bars are built when
 * the view loads, the topic is fetched when the view appears, and its arrival builds the bottom
 * bar, header and table and starts the first page of floors. Every page goes through loadFloors()
 * on a worker and applyFloors() on the main thread, where paging_ decides whether it still belongs
 * to the list. Row heights, picture tags and shown ids are kept beside commentArray_ and have to
 * follow its changes, so edits to the list end in reloadTable().
 */
#include "Classes/Forum/TiebaTopicView.h"

#include <algorithm>

#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumPictureBox.h"
#include "Classes/Forum/ForumTopicHistory.h"
#include "Classes/Forum/TiebaCommentCell.h"
#include "Classes/Forum/TiebaFloorMoreView.h"
#include "Classes/Forum/TiebaGoPageInputView.h"
#include "Classes/Forum/TiebaListCell.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaTopicMoreView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

// One page of floors as the worker read it, with the load it belongs to.
struct TiebaTopicView::FloorPage {
    int number = 1;
    // located asks for the page by the wanted comment instead of by filter and order; replace
    // makes the page start the list over instead of extending it.
    bool located = false, replace = false;
    // The paging generation at the time the load began. applyFloors() hands it back to paging_,
    // which uses it to tell a late page from a current one.
    long long generation = 0;
    TiebaService::Reply reply;
    std::vector<std::shared_ptr<TiebaCommentInfo>> floors;
    // Tells a reply with an empty list from one without a list: the first may clear the rows, the
    // second leaves them as they are.
    bool hasItems = false;
};

TiebaTopicView::TiebaTopicView(std::shared_ptr<TiebaInfo> info, std::string tiebaId, std::string topicId,
                               std::optional<std::string> commentId)
    : tiebaInfo_(std::move(info)),
      emoteInfoArray_(ForumEmotes::emoteTable()),
      tiebaId_(std::move(tiebaId)),
      topicId_(std::move(topicId)),
      commentId_(std::move(commentId)) {}

TiebaTopicView::~TiebaTopicView() = default;

// shared_from_this() works only once a shared pointer owns the screen, so callbacks are wired up
// from viewDidLoad() onwards and not in the constructor.
std::shared_ptr<TiebaTopicView> TiebaTopicView::me() {
    return std::static_pointer_cast<TiebaTopicView>(shared_from_this());
}

void TiebaTopicView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    firstInit_ = true;
    sView()->setBackgroundColor(ui::Color::whiteColor());
    const double width = sView()->bounds().width();
    auto top = ForumLook::addTopBar(sView(), tiebaInfo_->tbColor, "主题贴",
                                    ForumLook::call(me(), &TiebaTopicView::backBtn));
    topBar_ = top.bar;
    hostBtn_ = ForumLook::addBarButton(top, {width - 92, 0, 46, 44}, "icon_floor_host_n.png",
                                       ForumLook::call(me(), &TiebaTopicView::hostBtn));
    hostBtn_->setImage(ui::Image::imageNamed("icon_floor_host_s.png"), ui::ControlStateSelected);
    ForumLook::addBarButton(top, {width - 46, 0, 46, 44}, "icon_more_pb_bar.png",
                            ForumLook::call(me(), &TiebaTopicView::topicMoreBtn));
    ForumLook::addShadowStrip(sView());
}

// Runs at each appearance, so the three tests keep one load from becoming two. After a load
// without an answer they all hold again, and the next appearance retries; once the topic is there,
// coming back from another screen loads nothing.
void TiebaTopicView::viewDidAppear(bool) {
    if (firstInit_ && !loadingTopic_ && !topicInfo_) loadTopic();
}

void TiebaTopicView::viewDidDisappear(bool) {
    hiddenFloorMoreView();
}

void TiebaTopicView::backBtn() {
    if (navigationController()) navigationController()->popViewController(true);
}

void TiebaTopicView::loadTopic() {
    loadingTopic_ = true;
    PublicMethod::waitingViewShow();
    // Copied on the main thread, so the worker needs neither the screen nor the app state while it
    // runs.
    const std::string userId = AppState::shared().userId, tiebaId = tiebaId_, topicId = topicId_;
    std::weak_ptr<TiebaTopicView> weak = me();
    ns::RunLoop::main().detach([weak, userId, tiebaId, topicId] {
        auto reply = TiebaService::topicDetail(userId, tiebaId, topicId);
        // Stays null unless the service agreed. Together with reply this gives three outcomes: no
        // reply, a refusal, or a topic.
        std::shared_ptr<TiebaTopicInfo> topic;
        if (TiebaService::succeeded(reply))
            topic = std::make_shared<TiebaTopicInfo>(TiebaReader::topicDetail(*reply));
        ns::RunLoop::main().postAndWait([weak, reply, topic] {
            // Comes before the check of the weak pointer; otherwise a screen closed during the
            // load would leave the waiting view standing.
            PublicMethod::waitingViewHidden();
            auto self = weak.lock();
            if (!self) return;
            self->loadingTopic_ = false;
            if (!reply) {
                // No answer is not a deleted topic: the screen stays and loads again when it shows again.
                ForumLook::toast(false, "网络连接失败！");
                return;
            }
            if (!topic) {
                ForumLook::toast(false, "这个贴子可能已被删除了,\n去看看其他贴子吧");
                self->backBtn();
                return;
            }
            // Set first, because both builders below read it. The bottom bar comes before the
            // table so that the comment button exists when the floors arrive and reloadTable()
            // sets its title.
            self->topicInfo_ = topic;
            ForumTopicHistory::addTopic(*topic, AppState::shared().tiebaName);
            self->initBottomView();
            self->initTopicView();
        });
    });
}

void TiebaTopicView::initBottomView() {
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    auto bar = ui::ImageView::create(ui::Rect{0, height - 44, width, 44});
    bar->setBackgroundColor(ForumLook::colour("f5f7fa"));
    if (auto image = ui::Image::imageNamed("bg_pb_bottom_bar.png")) bar->setImage(image);
    bar->setUserInteractionEnabled(true);
    // Both halves of the bar look alike apart from frame and icon, and the button is handed back
    // so that the caller can attach its tap.
    auto button = [&](ui::Rect frame, const std::string& picture) {
        auto b = ui::Button::buttonWithType(ui::ButtonType::Custom);
        b->setFrame(frame);
        b->titleLabel()->setFont(ui::Font::systemFont(12));
        b->setTitleColor(ForumLook::colour("7a7c80"));
        if (auto image = ui::Image::imageNamed("bg_pb_bottom_down_shadow.png"))
            b->setBackgroundImage(image, ui::ControlStateHighlighted);
        if (auto image = ui::Image::imageNamed(picture)) b->setImage(image);
        bar->addSubview(b);
        return b;
    };
    goodBtn_ = button({0, 0, width / 2, 44}, "icon_hand_n.png");
    if (auto image = ui::Image::imageNamed("icon_hand_h.png"))
        goodBtn_->setImage(image, ui::ControlStateSelected);
    ForumLook::onTap(goodBtn_, ForumLook::call(me(), &TiebaTopicView::goodBtn));
    commentBtn_ = button({width / 2, 0, width / 2, 44}, "icon_comment_n.png");
    ForumLook::onTap(commentBtn_, ForumLook::call(me(), &TiebaTopicView::commentBtn));
    showLike();
    commentBtn_->setTitle(TiebaListCell::countTitle(topicInfo_->commentNum, "评论"));
    sView()->addSubview(bar);
}

// A count below 1 shows the word in place of the number: "0" gives 赞, "12" gives 12. It is also
// called after each change or undo in goodBtn(), so title and selection come from the topic alone.
void TiebaTopicView::showLike() {
    goodBtn_->setTitle(ns::Value(topicInfo_->goodNum).intValue() < 1 ? "赞" : topicInfo_->goodNum);
    goodBtn_->setSelected(topicInfo_->isGood == "1");
}

// Lays the header out from top to bottom, since each part's place depends on the measured height
// of the one before. The view starts with height 0 and gets its real height at the end.
std::shared_ptr<ui::View> TiebaTopicView::buildHeader() {
    const double w = sView()->bounds().width();
    const TiebaTopicInfo& topic = *topicInfo_;
    auto header = ui::ImageView::create(ui::Rect{0, 0, w, 0});
    header->setBackgroundColor(ui::Color::whiteColor());
    if (auto image = ui::Image::imageNamed("bg_pb_main.png")) header->setImage(image);
    header->setContentMode(ui::ContentMode::ScaleToFill);
    header->setUserInteractionEnabled(true);

    auto avatar = ui::ImageView::create(ui::Rect{15, 15, 35, 35});
    avatar->layer().cornerRadius = 3;
    avatar->setClipsToBounds(true);
    net::WebImage::setImageWithURL(avatar, topic.headUrl, ui::Image::imageNamed("def_avatar_70.png"));
    header->addSubview(avatar);
    auto name = ForumLook::makeLabel(14, "626466");
    ForumLook::fitLabel(name, topic.userName, {60, 15});
    header->addSubview(name);
    auto badge = ui::ImageView::create(ui::Rect{name->frame().maxX() + 5, 16.5, 26, 16});
    if (auto image = ui::Image::imageNamed("icon_floor_host.png")) badge->setImage(image);
    header->addSubview(badge);
    auto time = ForumLook::makeLabel(12, "abaeb2");
    ForumLook::fitLabel(time, topic.subTime, {60, 15 + name->frame().height()});
    header->addSubview(time);
    const std::string& member = AppState::shared().userId;
    delTopicBtn_.reset();
    // The delete button exists for the topic's author alone. The empty check keeps a signed-out
    // reader from matching a topic whose userId is empty.
    if (!member.empty() && member == topic.userId) {
        delTopicBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        delTopicBtn_->setTitle("删除本贴");
        delTopicBtn_->titleLabel()->setFont(ui::Font::systemFont(12));
        delTopicBtn_->setTitleColor(ForumLook::colour("2087fc"));
        delTopicBtn_->setTitleColor(ui::Color::lightGrayColor(), ui::ControlStateHighlighted);
        delTopicBtn_->sizeToFit();
        const ui::Rect size = delTopicBtn_->frame();
        // Placed after sizeToFit(), whose width is needed to align it right: 50 points wide on a
        // 320-point screen puts it at x 255, 15 points from the edge.
        delTopicBtn_->setFrame({w - 15 - size.width(), time->frame().y(), size.width(), size.height()});
        ForumLook::onTap(delTopicBtn_, ForumLook::call(me(), &TiebaTopicView::delTopicBtn));
        header->addSubview(delTopicBtn_);
    }
    auto title = ForumLook::makeLabel(18, "313233", true);
    ForumLook::fitMultiline(title, topic.title, {15, time->frame().maxY() + 15, w - 30, 0});
    header->addSubview(title);
    // The lower edge of what is laid out so far. Text and pictures move it down, and a missing
    // part leaves no gap.
    double bottom = title->frame().maxY();
    if (!topic.content.empty()) {
        auto text = InklineView::create({15, bottom + 15, w - 30, 0}, emoteInfoArray_);
        ForumLook::styleRichText(*text, 16);
        text->delegate = me();
        text->setText(topic.content);
        // The text's height is known only after style and text are set, so the view starts with
        // height 0 and gets its frame last.
        text->setFrame({15, bottom + 15, w - 30, text->getLabelRealHeight()});
        header->addSubview(text);
        bottom = text->frame().maxY();
    }
    if (topic.imgArray) {
        // Tags count from 0 because the topic's pictures stand first in totalImgArray(); the
        // floors' tags carry on after them.
        int tag = 0;
        std::weak_ptr<TiebaTopicView> weak = me();
        for (const TiebaImgInfo& picture : *topic.imgArray) {
            auto box = ForumPictureBox::create(picture, w - 30, {15, bottom + 10}, tag++, [weak](int t) {
                if (auto self = weak.lock()) self->onPhotoClick(t);
            });
            header->addSubview(box);
            bottom = box->frame().maxY();
        }
    }
    // Leaves 15 points under the last part. The height must be final before the header is given to
    // the table, and applyFloors() scrolls by it.
    header->setFrame({0, 0, w, bottom + 15});
    return header;
}

void TiebaTopicView::initTopicView() {
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    header_ = buildHeader();
    // Fills the space between the two 44-point bars: on a height of 568 the table is 480 high and
    // ends at 524, where the bottom bar starts.
    commentTableView_ = ui::TableView::create({0, 44, width, height - 88}, ui::TableViewStyle::Plain);
    commentTableView_->setBackgroundColor(ForumLook::colour("f5f7fa"));
    commentTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    commentTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me()));
    commentTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me()));
    commentTableView_->setTableHeaderView(header_);
    sView()->addSubview(commentTableView_);
    sView()->bringSubviewToFront(topBar_);
    // Both must be set before loadFloors(), which copies them for the request.
    commentType_ = "0";
    commentOrder_ = "1";
    loadFloors(static_cast<int>(paging_.beginAt(1)), commentId_.has_value(), true);
}

// Starts one page load for the position the caller has just taken from paging_. The page object
// travels to the worker, is filled there and is read on the main thread afterwards, so the two
// don't use it at the same time.
void TiebaTopicView::loadFloors(int number, bool located, bool replace) {
    auto page = std::make_shared<FloorPage>();
    page->number = number;
    page->located = located;
    page->replace = replace;
    // Read after the caller's beginAt(), beginMore() or beginAgain(), whose result arrives here as
    // number, so the load is stamped with the generation it belongs to.
    page->generation = paging_.generation();
    const std::string tiebaId = tiebaId_, topicId = topicId_, type = commentType_, order = commentOrder_,
                      comment = commentId_.value_or(""), host = topicInfo_ ? topicInfo_->userId : "",
                      member = AppState::shared().userId;
    std::weak_ptr<TiebaTopicView> weak = me();
    ns::RunLoop::main().detach([weak, page, tiebaId, topicId, type, order, comment, host, member] {
        page->reply = page->located
                          ? TiebaService::topicCommentLocation(tiebaId, topicId, page->number, comment)
                          : TiebaService::topicComment(tiebaId, topicId, page->number, type, order);
        if (TiebaService::succeeded(page->reply)) {
            page->hasItems = (*page->reply)["item"].isArray();
            // The floors are parsed on the worker too, which leaves the main thread with adding
            // rows. Host and member ids go into the parsing, so they were copied beforehand.
            for (const ns::Value& item : TiebaReader::items(*page->reply, "item"))
                page->floors.push_back(std::make_shared<TiebaCommentInfo>(
                    TiebaReader::listFloor(item, *page->reply, host, member)));
        }
        ns::RunLoop::main().postAndWait([weak, page] {
            // Done for every load, although just some of them show the waiting view, so it goes
            // away on success, failure and a closed screen alike.
            PublicMethod::waitingViewHidden();
            if (auto self = weak.lock()) self->applyFloors(*page);
        });
    });
}

void TiebaTopicView::applyFloors(const FloorPage& page) {
    const bool arrived = TiebaService::succeeded(page.reply);
    // A later filter or jump replaced this list, or the page counts: as shown once it has arrived.
    if (!paging_.finish(page.generation, page.number, arrived,
                        arrived ? TiebaReader::listCount(*page.reply) : 0))
        return;
    // Stays below the check above: a late page of an earlier list must not clear the flag that by
    // now belongs to a newer load.
    if (!page.replace) loadingMore_ = false;
    if (arrived) {
        commentNum_ = TiebaReader::text(*page.reply, "commentNum");
        if (page.hasItems) {
            if (page.replace) {
                // The three go together. Ids left behind would block floors that come back, and
                // heights keyed by the address of released floors could be picked up by new ones.
                commentArray_.clear();
                shownIds_.clear();
                rowHeights_.clear();
            }
            // Pages can overlap when floors are added or removed between two loads. With 5, 6 and
            // 7 shown, a page holding 7 and 8 adds just 8.
            for (const auto& floor : page.floors)
                if (shownIds_.insert(floor->commentId).second) commentArray_.push_back(floor);
        }
        reloadTable();
        // When the screen was opened for a certain comment, the first arrival scrolls past the
        // header to the floors. It follows reloadTable(), as the table needs the rows before it
        // can scroll to them.
        if (page.located && firstInit_)
            commentTableView_->setContentOffset({0, header_->frame().height()}, true);
        // Cleared only by a page that arrived, so a failed first load leaves the scroll above for
        // the next located one.
        firstInit_ = false;
    }
    // Runs after a failure too, so the loading footer doesn't stay under the list.
    commentTableView_->setTableFooterView(nullptr);
}

// Gives every floor the tag of its first picture. With 2 pictures in the topic and floors holding
// 3, none and 1, the floors start at 2, 5 and 5. The walk must match totalImgArray(), or a tap
// would open the wrong picture.
void TiebaTopicView::reloadTable() {
    pictureTags_.clear();
    size_t tag = topicInfo_ && topicInfo_->imgArray ? topicInfo_->imgArray->size() : 0;
    for (const auto& floor : commentArray_) {
        pictureTags_[floor.get()] = static_cast<int>(tag);
        if (floor->imgArray) tag += floor->imgArray->size();
    }
    commentBtn_->setTitle(TiebaListCell::countTitle(commentNum_, "评论"));
    commentTableView_->reloadData();
}

// Gives null for an id that is not in the list, which callers have to check, as a floor may vanish
// between showing a button and tapping it.
std::shared_ptr<TiebaCommentInfo> TiebaTopicView::floorById(const std::string& commentId) const {
    auto found = std::find_if(commentArray_.rbegin(), commentArray_.rend(),
                              [&](const auto& floor) { return floor->commentId == commentId; });
    return found == commentArray_.rend() ? nullptr : *found;
}

std::vector<TiebaImgInfo> TiebaTopicView::totalImgArray() const {
    std::vector<TiebaImgInfo> all;
    if (topicInfo_ && topicInfo_->imgArray) all = *topicInfo_->imgArray;
    for (const auto& floor : commentArray_)
        if (floor->imgArray) all.insert(all.end(), floor->imgArray->begin(), floor->imgArray->end());
    return all;
}

// Keyed by address, so it must be given the floor object held in commentArray_ and not a copy; an
// unknown floor gets 0.
int TiebaTopicView::firstPictureTag(const TiebaCommentInfo& floor) const {
    auto known = pictureTags_.find(&floor);
    return known == pictureTags_.end() ? 0 : known->second;
}

int TiebaTopicView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(commentArray_.size());
}

std::shared_ptr<ui::TableViewCell> TiebaTopicView::cellForRowAtIndexPath(ui::TableView& table,
                                                                         const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<TiebaCommentCell>(table.dequeueReusableCellWithIdentifier("CommentCell"));
    // Nothing to reuse yet, or a cell of another kind: a new one is made for the screen's width.
    if (!cell) cell = TiebaCommentCell::create(sView()->bounds().width(), emoteInfoArray_);
    const auto& floor = commentArray_[static_cast<size_t>(path.row)];
    std::weak_ptr<TiebaTopicView> weak = me();
    // The closures carry the id and not the row, because a row number is out of date as soon as a
    // floor above it is deleted. They are made anew at each fill, so a reused cell acts for its
    // present floor.
    const std::string id = floor->commentId;
    TiebaCommentCell::Actions actions;
    actions.more = [weak, id] {
        if (auto self = weak.lock()) self->moreBtn(id);
    };
    actions.openFloor = [weak, id] {
        if (auto self = weak.lock()) self->openFloor(id, 2);
    };
    actions.moreReplies = [weak, id] {
        if (auto self = weak.lock()) self->replyNumBtn(id);
    };
    actions.replyTouched = [weak, id](int line, int run) {
        if (auto self = weak.lock()) self->replyLineTouched(id, line, run);
    };
    actions.picture = [weak](int tag) {
        if (auto self = weak.lock()) self->onPhotoClick(tag);
    };
    cell->fill(*floor, firstPictureTag(*floor), actions);
    return cell;
}

// Measures a floor by filling a cell that is not shown, then remembers the result. Code that
// changes what a floor shows has to erase its entry, as deleteReply() does.
double TiebaTopicView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const auto& floor = commentArray_[static_cast<size_t>(path.row)];
    if (auto known = rowHeights_.find(floor.get()); known != rowHeights_.end()) return known->second;
    if (!sizingCell_) sizingCell_ = TiebaCommentCell::create(sView()->bounds().width(), emoteInfoArray_);
    // Tag and actions don't matter here, since just the height is used.
    const double height = sizingCell_->fill(*floor, 0, {});
    rowHeights_[floor.get()] = height;
    return height;
}

void TiebaTopicView::willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                                     const ui::IndexPath& path) {
    tableViewZoomAnimate_.animateTableView(table, cell, path);
    // Goes on only for the last row, and not while a further page is under way. Adding 1 to the
    // row avoids size() - 1, which would wrap around on an empty list.
    if (loadingMore_ || static_cast<size_t>(path.row) + 1 != commentArray_.size()) return;
    // A result of 0 means there is no page to fetch, so neither flag nor footer is set.
    if (const long long next = paging_.beginMore()) {
        loadingMore_ = true;
        PublicMethod::setupTableFooterView(commentTableView_);
        loadFloors(static_cast<int>(next), commentId_.has_value(), false);
    }
}

void TiebaTopicView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    hiddenFloorMoreView();
}

void TiebaTopicView::scrollViewWillBeginDragging(ui::ScrollView&) {
    hiddenFloorMoreView();
}

void TiebaTopicView::startFilteredList(int page) {
    // The page that was to extend the old list will be dropped as outdated and so won't clear this
    // flag itself. Left set, it would stop the new list from loading further pages.
    loadingMore_ = false;
    loadFloors(static_cast<int>(paging_.beginAt(page)), false, true);
}

void TiebaTopicView::hostBtn() {
    if (!PublicMethod::isNetworkEnabled()) return;
    // Read before the button is flipped: an unselected button means the reader now wants type "1",
    // a selected one takes him back to "0". The list then starts again at page 1.
    commentType_ = hostBtn_->isSelected() ? "0" : "1";
    hostBtn_->setSelected(!hostBtn_->isSelected());
    startFilteredList(1);
}

void TiebaTopicView::topicMoreViewReverse() {
    if (!PublicMethod::isNetworkEnabled()) return;
    topicMoreViewHidden();
    PublicMethod::waitingViewShow();
    // Switches between "1" and "2" before the load starts, as loadFloors() copies the value. The
    // button's look is then set from it, so the two agree.
    commentOrder_ = commentOrder_ == "1" ? "2" : "1";
    if (topicMoreView_) topicMoreView_->reverseButton()->setSelected(commentOrder_ == "2");
    startFilteredList(1);
}

// Gives the input bar the current page and the page count worked out from the total number of
// floors. The chosen page comes back through a weak callback, since the screen holds the bar in
// goPageView_.
void TiebaTopicView::topicMoreViewGoPage() {
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    auto bar = TiebaGoPageInputView::create({0, 0, width, 44}, static_cast<int>(paging_.index()),
                                            TiebaReader::pageCount(static_cast<int>(paging_.totalNum())));
    std::weak_ptr<TiebaTopicView> weak = me();
    bar->goPageInputDone = [weak](int page) {
        if (auto self = weak.lock()) self->goPageInputDone(page);
    };
    // Placed just below the visible area before it is added, so it cannot be seen until show()
    // runs.
    bar->setFrame({0, height, width, 44});
    sView()->addSubview(bar);
    bar->show();
    goPageView_ = bar;
    topicMoreViewHidden();
}

// The jump keeps the filter and order in force and starts the list over at the chosen page: after
// a jump to 4, the first row is page 4's first floor.
void TiebaTopicView::goPageInputDone(int page) {
    PublicMethod::waitingViewShow();
    startFilteredList(page);
}

// Runs after a comment was sent. If every floor is already loaded, say 23 of 23, scrolling would
// bring nothing more, so the page given by beginAgain() is read again; floors already shown are
// skipped by id and the new one is added. With 10 of 23 loaded nothing is done here.
void TiebaTopicView::addShowTableData() {
    if (static_cast<long long>(commentArray_.size()) != paging_.totalNum() || !topicInfo_) return;
    if (const long long page = paging_.beginAgain()) loadFloors(static_cast<int>(page), false, false);
}
