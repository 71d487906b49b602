/*
 * Shows one forum as a scrolling list: a banner header with the pinned topics on top and the paged
 * topics as rows below. A refresh, or the last row coming into view, calls loadPage, which fetches
 * and parses on a detached worker and hands a Page to applyPage on the main loop. There paging_
 * decides whether the load still counts before the lists, the header and the table change, and
 * endLoad then clears the busy flags. viewDidLoad has to run first, since it builds the views the
 * other methods use. Likes are shown at once and taken back if the request fails, and a timer asks
 * for new messages while the screen is visible.
 */
#include "Classes/Forum/TiebaView.h"

#include <algorithm>
#include <cmath>

#include "Classes/Forum/ForumCountBadge.h"
#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumNewMessages.h"
#include "Classes/Forum/ForumRefreshHeader.h"
#include "Classes/Forum/ForumValues.h"
#include "Classes/Forum/SideDrawerController.h"
#include "Classes/Forum/TiebaListCell.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaService.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/ShareFunction/Screens.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

namespace {

// The header height without pinned topics: the closing line sits at y 194 and is 1 high. Each
// pinned topic adds a 34 point row, with a half-point line between rows, so three of them add 3 *
// 34 + 2 * 0.5 = 103 and the header becomes 298 high.
constexpr double kHeaderHeight = 195, kTopRow = 34, kTopLine = 0.5;
const char* const kRotation = "Rotation";

// Null when the name cannot be joined to the resources directory; callers then leave their image
// view without a picture.
std::shared_ptr<const ui::Image> resourcePicture(const std::string& name) {
    auto path = PlainName::join(AppState::shared().clientResourcesDir, name);
    return path ? ui::Image::imageWithContentsOfFile(*path) : nullptr;
}

}  // namespace

// One page as the worker read it, with the mode and the load it belongs to.
struct TiebaView::Page {
    // The page asked for, not one read from the reply; applyPage reports it back to paging_.
    int number = 1;
    // True for a refresh, which replaces the rows and pinned topics; false for a further page,
    // which only appends.
    bool replace = false;
    // The state of paging_ when the load began, by which finish recognises a load that a later
    // refresh has overtaken.
    long long generation = 0;
    TiebaService::Reply reply;
    int count = 0;
    std::string tiebaId;
    // These tell a list missing from the reply from an empty one: an empty array clears what is
    // shown on a refresh, a missing one leaves it as it was.
    bool hasTop = false, hasItems = false;
    std::vector<TiebaTopTopicInfo> top;
    std::vector<std::shared_ptr<TiebaTopicInfo>> topics;
};

TiebaView::TiebaView(std::shared_ptr<TiebaInfo> info) : tiebaInfo_(std::move(info)) {}

// The observer is registered under the raw this pointer, so it must go before the object does. The
// timer repeats and would otherwise keep firing, although its callback holds only a weak pointer.
TiebaView::~TiebaView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    if (checkTimer_) checkTimer_->invalidate();
}

// Views and callbacks are built here rather than in the constructor because shared_from_this needs
// an owning shared_ptr to exist already.
void TiebaView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    auto& app = AppState::shared();
    // Set before initTopView, which takes the bar title from AppState; loadPage likewise takes the
    // forum id from there.
    app.tiebaName = tiebaInfo_->tbName;
    app.tiebaId = tiebaInfo_->tiebaId;
    sView()->setBackgroundColor(ui::Color::whiteColor());
    firstShow_ = true;
    initTopView();

    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    topicTableView_ = ui::TableView::create({0, 44, width, height - 44}, ui::TableViewStyle::Plain);
    topicTableView_->setBackgroundColor(ForumLook::colour("ebedf0"));
    topicTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    auto me = std::static_pointer_cast<TiebaView>(shared_from_this());
    topicTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
    topicTableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    sView()->addSubview(topicTableView_);
    // The callbacks below are stored in objects this view owns, so a strong pointer in them would
    // form a cycle and the view would never be destroyed.
    std::weak_ptr<TiebaView> weak = me;
    // The header gets three callbacks: one starts a load, one tells whether a load is running, one
    // supplies the time text for its label.
    refreshHeader_ = ForumRefreshHeader::create(topicTableView_, {[weak] {
                                                                      if (auto self = weak.lock())
                                                                          self->startRefresh();
                                                                  },
                                                                  [weak] {
                                                                      auto self = weak.lock();
                                                                      return self && self->reloading_;
                                                                  },
                                                                  [] { return ForumLook::localTimeNow(); }});
    refreshHeader_->refreshLastUpdatedDate();
    // Needs the table to exist, as it ends by installing the header view in it.
    initTableHeaderView();

    // A 58 point square, 10 points from the right and bottom edges (68 = 58 + 10). It is added
    // after the table so that it floats above the rows.
    freshBg_ = ui::ImageView::create(ui::Rect{width - 68, height - 68, 58, 58});
    if (auto image = ui::Image::imageNamed("pic_fresh_bg.png")) freshBg_->setImage(image);
    // Image views ignore touches by default, and the button inside would then receive none.
    freshBg_->setUserInteractionEnabled(true);
    freshBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    freshBtn_->setFrame({0, 0, 58, 58});
    freshBtn_->setBackgroundColor(ui::Color::clear());
    if (auto image = ui::Image::imageNamed("pic_icon_fresh.png")) freshBtn_->setImage(image);
    ForumLook::onTap(freshBtn_, ForumLook::call(me, &TiebaView::freshBtn));
    freshBg_->addSubview(freshBtn_);
    sView()->addSubview(freshBg_);
    ForumLook::addShadowStrip(sView());

    // The notification's userInfo, turned into text, is the count shown on the badge. The observer
    // key is this, matching the removal in the destructor.
    ns::NotificationCenter::defaultCenter().addObserver(
        this, kNewMessage, nullptr, [weak](const ns::Notification& n) {
            if (auto self = weak.lock()) self->updateNewMessageShow(n.userInfo.description());
        });
}

void TiebaView::initTopView() {
    auto me = std::static_pointer_cast<TiebaView>(shared_from_this());
    auto top = ForumLook::addTopBar(sView(), tiebaInfo_->tbColor, AppState::shared().tiebaName,
                                    ForumLook::call(me, &TiebaView::backBtn));
    const double width = sView()->bounds().width();
    // Two 46 point buttons side by side against the right edge: on a 320 point wide screen they
    // start at 228 and 274.
    sendBtn_ = ForumLook::addBarButton(top, {width - 92, 0, 46, 44}, "icon_send_frs_bar.png",
                                       ForumLook::call(me, &TiebaView::sendBtn));
    menuBtn_ = ForumLook::addBarButton(top, {width - 46, 0, 46, 44}, "icon_more_frs_bar.png",
                                       ForumLook::call(me, &TiebaView::openRightMenu));
    // A child of the menu button, so it moves with it; updateNewMessageShow sets its text and
    // hides or shows it.
    messageCount_ = ForumCountBadge::create({23, 3});
    menuBtn_->addSubview(messageCount_);
}

// Builds the parts of the header that stay, once. What depends on loaded data, namely the count
// and the pinned rows, is filled in by reloadTableHeaderView, called at the end and again after
// each refresh that arrives.
void TiebaView::initTableHeaderView() {
    const double width = sView()->bounds().width();
    headView_ = ui::ImageView::create(ui::Rect{0, 0, width, 0});
    headView_->setUserInteractionEnabled(true);
    headView_->setBackgroundColor(ForumLook::colour("fcfcfd"));
    auto banner = ui::ImageView::create(ui::Rect{0, 0, width, 152});
    banner->setContentMode(ui::ContentMode::ScaleAspectFill);
    banner->setClipsToBounds(true);
    if (auto image = resourcePicture(tiebaInfo_->tbPic)) banner->setImage(image);
    headView_->addSubview(banner);
    // Spans y 120 to 184, so it straddles the banner's lower edge at 152, half above and half
    // below.
    auto icon = ui::ImageView::create(ui::Rect{10, 120, 64, 64});
    if (auto image = resourcePicture(tiebaInfo_->tbIcon)) icon->setImage(image);
    icon->layer().cornerRadius = 5;
    icon->layer().borderWidth = 2;
    icon->layer().borderColor = ui::Color::whiteColor();
    icon->setClipsToBounds(true);
    headView_->addSubview(icon);
    nameLabel_ = ForumLook::makeLabel(18, "68696b");
    nameLabel_->setTextAlignment(ui::TextAlignment::Center);
    ForumLook::fitLabel(nameLabel_, AppState::shared().tiebaName, {90, 160});
    headView_->addSubview(nameLabel_);
    totalCountLabel_ = ForumLook::makeLabel(12, "ff0000");
    totalCountLabel_->setTextColor(ui::Color::redColor());
    tieziLabel_ = ForumLook::makeLabel(12, "aaaaaa");
    tieziLabel_->setTextColor(ui::Color::lightGrayColor());
    tieziLabel_->setText("贴子");
    headView_->addSubview(totalCountLabel_);
    headView_->addSubview(tieziLabel_);
    headView_->addSubview(ForumLook::makeLine({0, 194, width, 1}, "e6e8e9"));
    topTopicBox_ = ui::View::create({0, kHeaderHeight, width, 0});
    topTopicBox_->setUserInteractionEnabled(true);
    topTopicBox_->setHidden(true);
    headView_->addSubview(topTopicBox_);
    headView_->setFrame({0, 0, width, kHeaderHeight});
    reloadTableHeaderView();
}

// Lays out the count and rebuilds the pinned rows from topArray_. It can be called repeatedly,
// because the old rows are removed first.
void TiebaView::reloadTableHeaderView() {
    const double width = sView()->bounds().width();
    totalCountLabel_->setText(std::to_string(paging_.totalNum()));
    totalCountLabel_->sizeToFit();
    const ui::Rect name = nameLabel_->frame();
    const double centreY = name.y() + name.height() / 2;
    const ui::Rect count = totalCountLabel_->frame();
    // Laid out from the right edge inwards, so the count must be placed before the word to its
    // left. With a width of 320 and a count 20 wide, the count starts at 290; a word 24 wide then
    // starts at 290 - 5 - 24 = 261.
    totalCountLabel_->setFrame(
        {width - 10 - count.width(), centreY - count.height() / 2, count.width(), count.height()});
    tieziLabel_->sizeToFit();
    const ui::Rect word = tieziLabel_->frame();
    tieziLabel_->setFrame({totalCountLabel_->frame().x() - 5 - word.width(), centreY - word.height() / 2,
                           word.width(), word.height()});

    // Loops over a copy, since each removal changes the box's own list of subviews.
    for (const auto& old : std::vector<std::shared_ptr<ui::View>>(topTopicBox_->subviews()))
        old->removeFromSuperview();
    if (topArray_.empty()) {
        topTopicBox_->setHidden(true);
        headView_->setFrame({0, 0, width, kHeaderHeight});
    } else {
        auto me = std::static_pointer_cast<TiebaView>(shared_from_this());
        double y = 0;
        for (size_t i = 0; i < topArray_.size(); ++i) {
            auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
            button->setFrame({0, y, width, kTopRow});
            button->setTag(static_cast<int>(i));
            auto icon = ui::ImageView::create(ui::Rect{10, (kTopRow - 16) / 2, 16, 16});
            if (auto image = ui::Image::imageNamed("icon_top.png")) icon->setImage(image);
            // The icon and the title let touches through, so the whole row acts as one button.
            icon->setUserInteractionEnabled(false);
            button->addSubview(icon);
            auto title = ForumLook::makeLabel(14, "313233");
            title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
            title->setText(topArray_[i].title);
            title->setFrame({30, 0, width - 40, kTopRow});
            title->setUserInteractionEnabled(false);
            button->addSubview(title);
            button->setBackgroundImage(
                PublicMethod::imageWithColor(ForumLook::colour("e6e8e9"), {width, kTopRow}),
                ui::ControlStateHighlighted);
            std::weak_ptr<TiebaView> weak = me;
            // The tap carries a position in topArray_, not the topic itself; topTopicBtn checks
            // the range again when it comes.
            const int index = static_cast<int>(i);
            ForumLook::onTap(button, [weak, index] {
                if (auto self = weak.lock()) self->topTopicBtn(index);
            });
            topTopicBox_->addSubview(button);
            y += kTopRow;
            // Lines go only between rows. Two pinned topics give rows at y 0 and 34.5 and a box
            // 68.5 high, with no line after the second.
            if (i + 1 < topArray_.size()) {
                topTopicBox_->addSubview(ForumLook::makeLine({10, y, width - 20, kTopLine}, "e6e8e9"));
                y += kTopLine;
            }
        }
        topTopicBox_->setFrame({0, kHeaderHeight, width, y});
        topTopicBox_->setHidden(false);
        headView_->setFrame({0, 0, width, kHeaderHeight + y});
    }
    // Installed again even though it is the same view: the table takes the header's height when it
    // is set, so a changed frame alone would not move the rows.
    topicTableView_->setTableHeaderView(headView_);
}

void TiebaView::viewDidAppear(bool) {
    // Only the first appearance loads the list; coming back from a topic keeps the rows and the
    // scroll position.
    if (firstShow_) {
        ViewFreshData();
        firstShow_ = false;
    }
    checkNewMessage();
    // Stops a timer left from an earlier appearance, so that two never poll side by side.
    if (checkTimer_) checkTimer_->invalidate();
    std::weak_ptr<TiebaView> weak = std::static_pointer_cast<TiebaView>(shared_from_this());
    checkTimer_ = ns::RunLoop::main().scheduleTimer(kCheckInterval, true, [weak](ns::Timer&) {
        if (auto self = weak.lock()) self->checkNewMessage();
    });
}

// Polling stops while the screen is hidden; viewDidAppear starts it again with an immediate check.
void TiebaView::viewDidDisappear(bool) {
    PublicMethod::waitingViewHidden();
    if (checkTimer_) checkTimer_->invalidate();
    checkTimer_.reset();
}

void TiebaView::backBtn() {
    auto drawer = this->drawer();
    // Pops from the drawer's navigation controller, not from this screen's own, so the drawer
    // leaves together with the list inside it.
    if (drawer && drawer->navigationController()) drawer->navigationController()->popViewController(true);
}

void TiebaView::sendBtn() {
    // The network is checked first, so the login check is not reached when offline.
    if (!PublicMethod::isNetworkEnabled() || !PublicMethod::checkUserLogin(shared_from_this())) return;
    auto composer = ScreenDirectory::open(screens::forum::composer, ForumValues::forum(*tiebaInfo_),
                                          ns::Value::null(), 0);
    if (composer && navigationController()) navigationController()->pushViewController(composer, true);
}

void TiebaView::openRightMenu() {
    if (auto drawer = this->drawer()) drawer->openRightDrawer();
}

void TiebaView::freshBtn() {
    // A tap during a running refresh is ignored.
    if (!reloading_) ViewFreshData();
}

// Imitates a pull by hand: it scrolls the table to the header's trigger offset, then passes the
// header the same scroll and release calls a drag would. Refreshes from the button and from the
// first appearance thus take the same path as a real pull and reach startRefresh through the
// header's callback.
void TiebaView::ViewFreshData() {
    topicTableView_->setContentOffset({0, -ForumRefreshHeader::kTrigger}, true);
    std::weak_ptr<TiebaView> weak = std::static_pointer_cast<TiebaView>(shared_from_this());
    // The delay leaves the animated scroll time to arrive, since the header is handed the table as
    // it stands at that moment.
    ns::RunLoop::main().performAfterDelay(0.4, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->refreshHeader_->scrollViewDidScroll(*self->topicTableView_);
        self->refreshHeader_->scrollViewDidEndDragging(*self->topicTableView_);
    });
}

void TiebaView::startRefresh() {
    reloading_ = true;
    ui::LayerAnimation spin;
    spin.keyPath = "transform.rotation.z";
    spin.toValue = 2 * M_PI;
    spin.duration = 1.0;
    // One turn a second, for far longer than a load should take; endLoad ends the spin by removing
    // the animation.
    spin.repeatCount = 1000;
    spin.cumulative = false;
    spin.removedOnCompletion = false;
    spin.fillMode = "forwards";
    spin.timingFunction = "linear";
    freshBtn_->layer().addAnimation(spin, kRotation);
    tableViewZoomAnimate_.resetViewedCells();
    // Cleared here because the overtaken load will not do it: applyPage returns before endLoad for
    // a stale page, and a refresh's endLoad leaves this flag alone. Without this line no further
    // page could be loaded afterwards.
    loadingMore_ = false;
    loadPage(static_cast<int>(paging_.beginAt(1)), true);  // a further page under way is stale now
}

bool TiebaView::isRefreshSpinning() const {
    return freshBtn_ && freshBtn_->layer().animationForKey(kRotation) != nullptr;
}

// Callers must take the number from paging_.beginAt or beginMore just before, so that the
// generation stored here belongs to this load.
void TiebaView::loadPage(int number, bool replace) {
    auto page = std::make_shared<Page>();
    page->number = number;
    page->replace = replace;
    page->generation = paging_.generation();
    // Copied before the worker starts, so that it does not read AppState while the main loop may
    // change it.
    const std::string userId = AppState::shared().userId, tiebaId = AppState::shared().tiebaId;
    std::weak_ptr<TiebaView> weak = std::static_pointer_cast<TiebaView>(shared_from_this());
    // The weak pointer lets the screen close during a request; the result is then dropped. The
    // Page is shared between the worker and the main loop, which use it one after the other.
    ns::RunLoop::main().detach([weak, page, userId, tiebaId] {
        page->reply = TiebaService::main(userId, page->number, tiebaId);
        if (TiebaService::succeeded(page->reply)) {
            const ns::Value& reply = *page->reply;
            page->count = TiebaReader::listCount(reply);
            page->tiebaId = TiebaReader::text(reply, "tiebaId");
            page->hasTop = reply["itemTop"].isArray();
            page->top = TiebaReader::topTopics(reply, page->tiebaId);
            page->hasItems = reply["item"].isArray();
            // The records are built on the worker, which leaves the main loop only the merge into
            // the list.
            for (const ns::Value& item : TiebaReader::items(reply, "item"))
                page->topics.push_back(
                    std::make_shared<TiebaTopicInfo>(TiebaReader::listTopic(item, page->tiebaId)));
        }
        ns::RunLoop::main().postAndWait([weak, page] {
            if (auto self = weak.lock()) self->applyPage(*page);
        });
    });
}

void TiebaView::applyPage(const Page& page) {
    const bool arrived = TiebaService::succeeded(page.reply);
    // A later refresh replaced this load, or it counts: as shown only when it arrived.
    if (!paging_.finish(page.generation, page.number, arrived, arrived ? page.count : 0)) return;
    // A failed load keeps the rows already shown but still goes on to endLoad, or the spinner and
    // the busy flags would stay on.
    if (arrived) {
        // The id in the reply takes over from the one asked with, and the next loadPage sends it.
        AppState::shared().tiebaId = page.tiebaId;
        if (page.hasTop && page.replace) topArray_ = page.top;
        if (page.hasItems) {
            if (page.replace) topicArray_.clear();
            // Skips topics already listed. If a new topic is posted between two loads, the last
            // topic of page 1 moves to the top of page 2 and would otherwise appear twice.
            for (const auto& topic : page.topics)
                if (!topicById(topic->topicId)) topicArray_.push_back(topic);
        }
        if (page.replace) reloadTableHeaderView();
        topicTableView_->reloadData();
    }
    endLoad(page.replace);
}

// Clears only the flag of the kind of load that ended. The footer goes in both cases, so a refresh
// also removes the one left by a further page it overtook.
void TiebaView::endLoad(bool wasRefresh) {
    if (wasRefresh && reloading_) {
        reloading_ = false;
        freshBtn_->layer().removeAnimationForKey(kRotation);
        refreshHeader_->scrollViewDataSourceDidFinishedLoading(*topicTableView_);
    }
    if (!wasRefresh) loadingMore_ = false;
    topicTableView_->setTableFooterView(nullptr);
}

// Null when the topic is no longer listed, for example when a refresh removed it after its cell
// was filled. The merge in applyPage keeps ids unique, so searching from the end finds the same
// record as searching from the start.
std::shared_ptr<TiebaTopicInfo> TiebaView::topicById(const std::string& topicId) const {
    auto found = std::find_if(topicArray_.rbegin(), topicArray_.rend(),
                              [&](const auto& topic) { return topic->topicId == topicId; });
    return found == topicArray_.rend() ? nullptr : *found;
}

int TiebaView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(topicArray_.size());
}

std::shared_ptr<ui::TableViewCell> TiebaView::cellForRowAtIndexPath(ui::TableView& table,
                                                                    const ui::IndexPath& path) {
    auto cell =
        std::dynamic_pointer_cast<TiebaListCell>(table.dequeueReusableCellWithIdentifier("ContentCell"));
    if (!cell) cell = TiebaListCell::create();
    const auto& topic = topicArray_[static_cast<size_t>(path.row)];
    std::weak_ptr<TiebaView> weak = std::static_pointer_cast<TiebaView>(shared_from_this());
    // The actions hold the topic's id rather than its row, because a refresh can put another topic
    // in that row before the tap.
    const std::string topicId = topic->topicId;
    TiebaListCell::Actions actions;
    actions.like = [weak, topicId] {
        if (auto self = weak.lock()) self->goodBtn(topicId);
    };
    actions.comment = [weak, topicId] {
        if (auto self = weak.lock()) self->commentNumBtn(topicId);
    };
    actions.thumbnail = [weak, topicId](int index) {
        if (auto self = weak.lock()) self->miniImagViwOnClick(topicId, index);
    };
    cell->fill(*topic, table.bounds().width(), actions);
    // Set on every fill, as a reused cell still carries the path of its former row.
    for (const auto& thumb : cell->thumbnails()) thumb->indexPath = path;
    return cell;
}

double TiebaView::heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    // One cell that is never shown measures all the rows. It goes through the same fill with the
    // same width as the visible cells, so the height matches what they draw; it needs no actions.
    if (!sizingCell_) sizingCell_ = TiebaListCell::create();
    return sizingCell_->fill(*topicArray_[static_cast<size_t>(path.row)], table.bounds().width(), {});
}

void TiebaView::willDisplayCell(ui::TableView& table, const std::shared_ptr<ui::TableViewCell>& cell,
                                const ui::IndexPath& path) {
    tableViewZoomAnimate_.animateTableView(table, cell, path);
    // Only the last row asks for more: with 20 topics that is row 19. Nothing is asked while
    // another load runs.
    if (loadingMore_ || reloading_ || static_cast<size_t>(path.row) + 1 != topicArray_.size()) return;
    // A result of 0 means there is no further page to ask for.
    if (const long long next = paging_.beginMore()) {
        // Set before the load starts, so that scrolling the last row out and in again does not
        // request another page.
        loadingMore_ = true;
        PublicMethod::setupTableFooterView(topicTableView_);
        loadPage(static_cast<int>(next), false);
    }
}

void TiebaView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& topic = topicArray_[static_cast<size_t>(path.row)];
    pushTopic(topic->tiebaId, topic->topicId);
}

void TiebaView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The table gets its delegate before the header is created in viewDidLoad, so a scroll event
    // may come while this is still null.
    if (refreshHeader_) refreshHeader_->scrollViewDidScroll(scrollView);
}

void TiebaView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    if (refreshHeader_) refreshHeader_->scrollViewDidEndDragging(scrollView);
}

// Reports the resting position of a scroll made by code, such as the one in ViewFreshData.
void TiebaView::scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) {
    if (refreshHeader_) refreshHeader_->scrollViewDidScroll(scrollView);
}

void TiebaView::pushTopic(const std::string& tiebaId, const std::string& topicId) {
    auto topic = std::make_shared<TiebaTopicView>(tiebaInfo_, tiebaId, topicId, std::nullopt);
    if (navigationController()) navigationController()->pushViewController(topic, true);
}

void TiebaView::topTopicBtn(int index) {
    if (index < 0 || index >= static_cast<int>(topArray_.size())) return;
    pushTopic(topArray_[static_cast<size_t>(index)].tiebaId, topArray_[static_cast<size_t>(index)].topicId);
}

void TiebaView::commentNumBtn(const std::string& topicId) {
    // Opens the same screen as a tap on the row, and does nothing if the topic has left the list.
    if (auto topic = topicById(topicId)) pushTopic(topic->tiebaId, topic->topicId);
}

void TiebaView::miniImagViwOnClick(const std::string& topicId, int index) {
    auto topic = topicById(topicId);
    // A topic may have no picture list at all, and the list may have been refreshed since the cell
    // was filled; in these cases no gallery opens.
    if (!topic || !topic->imgArray || index >= static_cast<int>(topic->imgArray->size())) return;
    auto gallery = ScreenDirectory::open(screens::forum::gallery,
                                         ForumValues::pictureAddresses(*topic->imgArray), index);
    if (gallery && navigationController()) navigationController()->pushViewController(gallery, false);
}

// Updates the visible cells in place, without reloading the table. Rows off screen need nothing,
// as cellForRowAtIndexPath fills them from the record when they come into view.
void TiebaView::refreshLikeButtons(const std::string& topicId) {
    for (const auto& cell : topicTableView_->visibleCells()) {
        auto card = std::dynamic_pointer_cast<TiebaListCell>(cell);
        auto path = topicTableView_->indexPathForCell(*cell);
        if (card && path && topicArray_[static_cast<size_t>(path->row)]->topicId == topicId)
            card->showLike(*topicArray_[static_cast<size_t>(path->row)]);
    }
}

// Changes the record and the button first and sends the request afterwards. From isGood "0" and
// goodNum "5" a tap gives "1" and "6" and sends type "1"; if that fails, "0" and "5" come back.
void TiebaView::goodBtn(const std::string& topicId) {
    if (!PublicMethod::isNetworkEnabled() || !PublicMethod::checkUserLogin(shared_from_this())) return;
    auto topic = topicById(topicId);
    if (!topic) return;
    const bool liked = ns::Value(topic->isGood).boolValue();
    // Kept as the original text, so that undoing restores exactly what was there instead of
    // computing it back.
    const std::string before = topic->goodNum, beforeGood = topic->isGood;
    topic->goodNum = std::to_string(ns::Value(topic->goodNum).intValue() + (liked ? -1 : 1));
    topic->isGood = liked ? "0" : "1";
    refreshLikeButtons(topicId);
    const std::string userId = AppState::shared().userId, tiebaId = topic->tiebaId, type = topic->isGood,
                      after = topic->goodNum;
    std::weak_ptr<TiebaView> weak = std::static_pointer_cast<TiebaView>(shared_from_this());
    // The record is held strongly and the screen weakly: a failed like is undone in the record
    // even if a refresh dropped it from the list or the screen has closed.
    ns::RunLoop::main().detach([weak, topic, userId, tiebaId, topicId, type, after, before, beforeGood] {
        auto reply = TiebaService::clickGood(userId, tiebaId, topicId, type);
        if (TiebaService::succeeded(reply)) return;
        ns::RunLoop::main().postAndWait([weak, topic, reply, type, after, before, beforeGood, topicId] {
            // Undone only while the record still shows this like (a later tap has its own request).
            if (topic->isGood == type && topic->goodNum == after) {
                topic->goodNum = before;
                topic->isGood = beforeGood;
                if (auto self = weak.lock()) self->refreshLikeButtons(topicId);
            }
            ForumLook::toast(false, TiebaService::message(reply, "操作失败，请稍后再试"));
        });
    });
}

// Nothing is returned here; the badge changes only through the kNewMessage observer set in
// viewDidLoad.
void TiebaView::checkNewMessage() {
    ForumNewMessages::check();
}

void TiebaView::updateNewMessageShow(const std::string& count) {
    const bool shown = ForumNewMessages::hasNew(count);
    // The title is left alone when there is nothing new, since the badge is hidden then anyway.
    if (shown) messageCount_->setTitle(count);
    messageCount_->setHidden(!shown);
}

// Keeps taps and scrolls from reaching the list while the drawer is out. drawerControllerDidClose
// must follow, or the screen would stay unresponsive.
void TiebaView::drawerControllerWillOpen(SideDrawerController&) {
    view()->setUserInteractionEnabled(false);
}

void TiebaView::drawerControllerDidClose(SideDrawerController&) {
    view()->setUserInteractionEnabled(true);
}
