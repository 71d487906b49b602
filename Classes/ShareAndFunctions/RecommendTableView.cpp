/*
 * Shows a list of apps loaded page by page from a web service, with an optional banner of pictures
 * as its first row. build sets up the views, shows the cached first page if there is one and then
 * asks for a fresh one. Each request runs off the main loop and comes back to applyReply on it,
 * where paging_ decides whether the reply still counts. Scrolling past the end leads to loadMore,
 * with loading_ as its gate. The list is also the delegate of the banner's scroll view, so the
 * scroll callbacks first tell the two apart.
 */
#include "Classes/ShareAndFunctions/RecommendTableView.h"

#include <cmath>

#include "Classes/ShareAndFunctions/AppStoreLink.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/CustomButton.h"
#include "Classes/ShareFunction/EkPageControl.h"
#include "Classes/ShareFunction/PlainName.h"
#include "Classes/ShareFunction/RVRefreshDataPromptView2.h"
#include "Classes/ShareFunction/ScreenLook.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Sandbox.h"
#include "Platform/Net/WebImage.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/ViewController.h"

namespace {

constexpr const char* kAppCell = "RecommendAppCell";
// Tags by which appCell finds the parts of a reused cell again. They run from 101 to 109, well
// away from the default tag 0.
enum RowTag {
    kRowBackground = 101,
    kIcon,
    kFeature,
    kName,
    kStars,
    kSummary,
    kDownload,
    kPrice,
    kTopLine,
};

ui::Color rgb(int r, int g, int b) {
    return ui::Color::rgba(r / 255.0, g / 255.0, b / 255.0, 1);
}

std::shared_ptr<ui::ImageView> picture(ui::Rect frame, const std::string& name) {
    auto view = ui::ImageView::create(frame);
    // An empty name gives a view without a picture, for the parts that are filled for each row.
    if (!name.empty()) view->setImage(ui::Image::imageNamed(name));
    return view;
}

}  // namespace

RecommendTableView::RecommendTableView(ui::Rect frame) : ui::TableView(frame, ui::TableViewStyle::Plain) {}

RecommendTableView::~RecommendTableView() {
    // The run loop's timer repeats until it is invalidated, so it is ended together with the list.
    if (bannerTimer_) bannerTimer_->invalidate();
}

std::shared_ptr<RecommendTableView> RecommendTableView::create(ui::Rect frame,
                                                               std::weak_ptr<RecommendTableViewTarget> target,
                                                               std::string methodName,
                                                               std::optional<std::string> subjectId) {
    // Two steps, because build hands out shared pointers to the list, which needs an owner first;
    // the constructor could not do it.
    auto list = std::make_shared<RecommendTableView>(frame);
    list->target_ = std::move(target);
    list->methodName_ = std::move(methodName);
    list->subjectId_ = std::move(subjectId);
    list->build();
    return list;
}

// One file for each method and client: "need" with client "12" gives need_12.plist in the
// documents folder. Without a client id there is no path, and callers then neither read nor write
// a cache.
std::optional<std::string> RecommendTableView::cachePath(const std::string& methodName,
                                                         const std::string& appId) {
    if (appId.empty()) return std::nullopt;
    return PlainName::join(ns::Sandbox::documents().string(), methodName + "_" + appId + ".plist");
}

void RecommendTableView::build() {
    setBackgroundColor(ui::Color::clear());
    setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The list answers its own data source and delegate calls.
    setDataSource(me());
    setDelegate(me());

    auto footer = ui::View::create({0, 0, bounds().width(), 50});
    footerSpinner_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    footerSpinner_->setFrame({150, 15, 20, 20});
    footer->addSubview(footerSpinner_);
    setTableFooterView(footer);

    header_ = RVRefreshDataPromptView2::create(me(), me());
    header_->setActive(true);
    header_->setIsLoading(false);

    centerSpinner_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    centerSpinner_->setFrame({(bounds().width() - 20) / 2, (bounds().height() - 20) / 2, 20, 20});
    addSubview(centerSpinner_);
    centerSpinner_->startAnimating();

    // Comes after the spinner and the header are made, as loading uses both. The cache goes first
    // so that its rows are there while the request is on its way; a fresh reply for page 1 then
    // replaces them.
    if (usesCache()) readCache();
    refreshData();
}

void RecommendTableView::readCache() {
    const auto file = cachePath(methodName_, AppState::shared().myCilentFlag);
    if (!file) return;
    auto cached = ns::PropertyList::dictionaryWithContentsOfFile(*file);
    if (!cached) return;
    // The cached page counts as page 1 shown until the service answers.
    const long long page = paging_.beginRefresh();
    paging_.finish(paging_.generation(), page, true, (*cached)["count"].longLongValue());
    // Anything that is not an array is skipped, so a damaged entry leaves the list's current
    // content in place.
    if ((*cached)["subject"].isArray()) topRecommends_ = (*cached)["subject"].array();
    if ((*cached)["item"].isArray()) totalArray_ = (*cached)["item"].array();
    centerSpinner_->stopAnimating();
    reloadData();
}

// All values are sent as strings, numbers included. The subject is left out both when there is
// none and when it is "0", the value the tabs of the main view pass.
ns::Value RecommendTableView::pageRequest(long long page) const {
    ns::Value request(ns::Dictionary{{"appId", ns::Value(AppState::shared().myCilentFlag)},
                                     {"type", ns::Value("1")},
                                     {"pageSize", ns::Value(std::to_string(kPageSize))},
                                     {"currPage", ns::Value(std::to_string(page))}});
    if (subjectId_ && *subjectId_ != "0") request.set("subjectId", ns::Value(*subjectId_));
    return request;
}

void RecommendTableView::refreshData() {
    centerSpinner_->startAnimating();
    loadData(paging_.beginRefresh());
}

void RecommendTableView::loadData(long long page) {
    // Request, method and generation are taken here, on the calling side, so the background work
    // does not read the list's fields. The generation lets paging_ recognise which round of
    // loading the reply belongs to.
    const ns::Value request = pageRequest(page);
    const std::string method = methodName_;
    const long long generation = paging_.generation();
    // A weak pointer lets the list go away during the call; its reply is then dropped.
    std::weak_ptr<RecommendTableView> weak = me();
    ns::RunLoop::main().detach([weak, request, method, generation, page] {
        auto reply = ServiceReply::call("ad.ws", method, request);
        // Views and paging_ are touched on the main loop only, so the reply is posted there.
        ns::RunLoop::main().post([weak, reply = std::move(reply), generation, page] {
            if (auto self = weak.lock()) self->applyReply(generation, page, reply);
        });
    });
}

void RecommendTableView::applyReply(long long generation, long long page,
                                    const std::optional<ns::Value>& reply) {
    // A reply counts as arrived only if it came and its retFlag is true; a refusal by the service
    // is treated like a failed call.
    const bool arrived = reply && (*reply)["retFlag"].boolValue();
    // When paging_ turns the reply down, nothing changes: rows, spinner and header stay as they
    // are for the request that still counts.
    if (!paging_.finish(generation, page, arrived, arrived ? (*reply)["count"].longLongValue() : 0)) return;
    if (arrived) {
        const ns::Value& items = (*reply)["item"];
        // Page 1 replaces the rows and the banner, later pages are added at the end. The banner is
        // therefore taken from first pages alone.
        if (page == 1) {
            loading_ = false;
            if ((*reply)["subject"].isArray()) topRecommends_ = (*reply)["subject"].array();
            if (items.isArray()) totalArray_ = items.array();
            const auto file =
                usesCache() ? cachePath(methodName_, AppState::shared().myCilentFlag) : std::nullopt;
            // The whole reply is stored, so readCache finds the same "count", "subject" and "item"
            // keys in it.
            if (file) ns::PropertyList::writeToFile(*reply, *file);
        } else if (items.isArray()) {
            for (const auto& item : items.array()) totalArray_.push_back(item);
        }
    }
    // A failed call ends the same way: the spinner stops and the header shows the attempt's time.
    centerSpinner_->stopAnimating();
    header_->setRefreshTime(ns::DateFormatter("MM-dd HH:mm:ss").stringFromDate(ns::Date::now()));
    header_->setActive(true);
    header_->setIsLoading(false);
    reloadData();
    // Comes last because it settles loading_ after the rows have changed, on success and failure
    // alike.
    endLoadMore();
}

// Loading more

void RecommendTableView::loadMore() {
    // The scroll callback comes many times during one pull, and loading_ lets a single request
    // through. It also stays true once all rows are loaded, which stops further attempts until a
    // refresh reopens it.
    if (loading_) return;
    loading_ = true;
    footerSpinner_->startAnimating();
    // The footer's room comes first: a list without a further page ends the load-more at once,
    // and its end gives the room back.
    auto self = me();
    ui::View::animate(0.2, [self] {
        auto inset = self->contentInset();
        inset.bottom = 50;
        self->setContentInset(inset);
    });
    // The page counts as shown only once it came: a failed page is asked again by the next scroll.
    if (const long long page = paging_.beginMore()) {
        centerSpinner_->startAnimating();
        loadData(page);
    } else {
        endLoadMore();
    }
}

void RecommendTableView::endLoadMore() {
    // Opened first and closed again below if the rows have reached the service's total: with 23
    // rows of 23 it ends up true, and scrolling to the end asks for nothing.
    loading_ = false;
    footerSpinner_->stopAnimating();
    auto self = me();
    ui::View::animate(0.2, [self] { self->setContentInset({}); });
    if (static_cast<long long>(totalArray_.size()) == paging_.totalNum()) loading_ = true;
}

// Rows

int RecommendTableView::numberOfRowsInSection(ui::TableView&, int) {
    // Repeats the check of endLoadMore, so the gate also closes on a plain reload, such as the one
    // after reading the cache.
    if (static_cast<long long>(totalArray_.size()) == paging_.totalNum()) loading_ = true;
    // The banner takes row 0 and moves the apps down by one: 20 apps and a banner make 21 rows,
    // and app 0 is in row 1.
    return static_cast<int>(totalArray_.size()) + (hasBanner() ? 1 : 0);
}

double RecommendTableView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    return hasBanner() && indexPath.row == 0 ? kBannerRowHeight : kAppRowHeight;
}

std::shared_ptr<ui::TableViewCell> RecommendTableView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
    if (hasBanner() && indexPath.row == 0) return bannerCell();
    const int index = indexPath.row - (hasBanner() ? 1 : 0);
    // Passes true just when there is no banner, since row 0 is otherwise the banner's.
    return appCell(tableView, index, indexPath.row == 0);
}

std::string RecommendTableView::priceText(const ns::Value& item) {
    // Either sign of a free app is enough: the flag, or a price whose text is exactly "0". Other
    // prices are shown as the service wrote them.
    if (item["isFree"].boolValue() || item["price"].description() == "0") return "免费";
    return item["price"].description();
}

double RecommendTableView::starsWidth(const ns::Value& score) {
    // Twelve points a star, so 5 covers the whole 60-point row of black stars and 4 covers 48
    // points of it.
    return ServiceReply::bounded(score, 0, 5) * 12.0;
}

std::string RecommendTableView::featurePicture(const ns::Value& feature) {
    switch (feature.intValue()) {
        case 1:
            return "sys_rec_recommend.png";
        case 2:
            return "sys_rec_hot.png";
        case 3:
            return "sys_rec_new.png";
        // An empty name tells appCell to hide the badge.
        default:
            return {};
    }
}

// Makes the cell's views once and fills them on each call. Whatever depends on the row must be set
// in the second part, or a reused cell would show the previous row's value. The index counts apps,
// not rows, and must be inside totalArray_, as at() throws otherwise.
std::shared_ptr<ui::TableViewCell> RecommendTableView::appCell(ui::TableView& tableView, int index,
                                                               bool first) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kAppCell);
    const double W = bounds().width();
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kAppCell);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(ui::Color::clear());
        const auto& content = cell->contentView();
        auto background = picture({0, 0, W, kAppRowHeight}, "");
        background->setTag(kRowBackground);
        content->addSubview(background);
        content->addSubview(picture({7, 8, 57, 57}, "sys_rec_iconbg.png"));
        auto icon = picture({7, 7, 57, 57}, "");
        icon->setTag(kIcon);
        icon->layer().cornerRadius = 10;
        // Without clipping, the corner radius would not cut the icon's picture.
        icon->setClipsToBounds(true);
        content->addSubview(icon);
        auto feature = picture({45, -4, 30, 30}, "");
        feature->setTag(kFeature);
        content->addSubview(feature);
        auto name = ScreenLook::label({71, 3, 170, 30}, ui::Font::boldSystemFont(16), ui::Color::whiteColor(),
                                      ui::TextAlignment::Left);
        name->setTag(kName);
        content->addSubview(name);
        content->addSubview(picture({71, 30, 60, 12}, "sys_rec_starsblack.png"));
        auto stars = picture({71, 30, 0, 12}, "sys_rec_starsyellow.png");
        // The yellow stars lie over the black ones. Left alignment and clipping make the frame's
        // width uncover them from the left instead of squeezing the picture.
        stars->setContentMode(ui::ContentMode::Left);
        stars->setClipsToBounds(true);
        stars->setTag(kStars);
        content->addSubview(stars);
        auto summary = ScreenLook::label({71, 40, 170, 30}, ui::Font::systemFont(14), rgb(210, 190, 167),
                                         ui::TextAlignment::Left);
        summary->setTag(kSummary);
        content->addSubview(summary);
        auto download = CustomButton::buttonWithType();
        download->setFrame({260, 18, 50, 35});
        download->setImage(ui::Image::imageNamed("sys_rec_download.png"));
        download->setTag(kDownload);
        // The cell's button keeps the callable and the list keeps the cells, so a strong pointer
        // would be a cycle.
        std::weak_ptr<RecommendTableView> weak = me();
        download->addTarget(
            [weak](ui::Control& sender) {
                auto self = weak.lock();
                auto* button = dynamic_cast<CustomButton*>(&sender);
                if (!self || !button) return;
                // Reads the item from the button at the moment of the tap, not from the callable,
                // which was made for the first row this cell showed. The pointer form of any_cast
                // gives null if no item is stored.
                const auto* item = std::any_cast<ns::Value>(&button->object());
                if (!item) return;
                auto target = self->target_.lock();
                // The screen may be gone by now, in which case null is passed as the presenting
                // one. The list passes itself along as well.
                AppStoreLink::goAppStore(target ? target->presentingScreen() : nullptr, self,
                                         (*item)["link"].description(), (*item)["id"].description());
            },
            ui::ControlEventTouchUpInside);
        content->addSubview(download);
        auto price = ScreenLook::label({260, 18, 50, 35}, ui::Font::systemFont(13), rgb(137, 73, 1),
                                       ui::TextAlignment::Center);
        // The label covers the button exactly, so it has to let touches through to it.
        price->setUserInteractionEnabled(false);
        price->setTag(kPrice);
        content->addSubview(price);
        auto topLine = picture({0, 0, W, 2}, "sys_rec_cellline.png");
        topLine->setTag(kTopLine);
        content->addSubview(topLine);
        content->addSubview(picture({0, 70, W, 2}, "sys_rec_cellline.png"));
    }
    const ns::Value& item = totalArray_.at(static_cast<size_t>(index));
    const auto& content = cell->contentView();
    auto tagged = [&content](int tag) { return content->viewWithTag(tag); };
    // Takes away a highlight left over from the cell's previous row.
    std::static_pointer_cast<ui::ImageView>(tagged(kRowBackground))->setImage(nullptr);
    // The default icon stands in until the picture has loaded.
    net::WebImage::setImageWithURL(std::static_pointer_cast<ui::ImageView>(tagged(kIcon)),
                                   item["iconUrl"].description(),
                                   ui::Image::imageNamed("sys_rec_defaulticon.png"));
    auto feature = std::static_pointer_cast<ui::ImageView>(tagged(kFeature));
    const std::string badge = featurePicture(item["feature"]);
    feature->setHidden(badge.empty());
    feature->setImage(badge.empty() ? nullptr : ui::Image::imageNamed(badge));
    std::static_pointer_cast<ui::Label>(tagged(kName))->setText(item["name"].description());
    tagged(kStars)->setFrame({71, 30, starsWidth(item["score"]), 12});
    std::static_pointer_cast<ui::Label>(tagged(kSummary))->setText(item["summary"].description());
    // Ties the download button to this row's item, which its action reads later.
    std::static_pointer_cast<CustomButton>(tagged(kDownload))->setObject(item);
    std::static_pointer_cast<ui::Label>(tagged(kPrice))->setText(priceText(item));
    // The upper line belongs to the list's very first row; the other rows are divided by the line
    // at the bottom of each cell.
    tagged(kTopLine)->setHidden(!first);
    return cell;
}

void RecommendTableView::didHighlightRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // Kept so that unhighlighting can find the same row again.
    selectIndexPath_ = indexPath;
    // The cell can be null, and the banner's cell has no background view with this tag, so both
    // steps are checked.
    if (auto cell = cellForRowAtIndexPath(indexPath))
        if (auto bg =
                std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(kRowBackground)))
            bg->setImage(ui::Image::imageNamed("sys_rec_cellhigh.png"));
}

void RecommendTableView::didUnhighlightRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
    if (!selectIndexPath_) return;
    // Uses the remembered row, not the one passed in.
    if (auto cell = cellForRowAtIndexPath(*selectIndexPath_))
        if (auto bg =
                std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(kRowBackground)))
            bg->setImage(nullptr);
}

void RecommendTableView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The banner's pictures are buttons with their own actions, so the row itself opens nothing.
    if (hasBanner() && indexPath.row == 0) return;
    const size_t index = static_cast<size_t>(indexPath.row - (hasBanner() ? 1 : 0));
    // Guards against a row that no longer matches the array.
    if (index >= totalArray_.size()) return;
    // Passes a copy, so the item stays valid for the target even if the array is replaced
    // meanwhile.
    if (auto target = target_.lock()) target->goNext(ns::Value(totalArray_[index]));
}

void RecommendTableView::productViewControllerDidFinish(ui::StoreProductViewController& controller) {
    controller.dismissViewController(true);
}

// The banner

std::shared_ptr<ui::TableViewCell> RecommendTableView::bannerCell() {
    // The banner's cell is not reused but built anew each time the table asks for it, which also
    // puts it back on its first page and restarts its timer.
    auto cell = ui::TableViewCell::create();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->setClipsToBounds(false);
    auto back = picture({0, 0, bounds().width(), kBannerRowHeight}, "sys_rec_toprecbg.png");
    back->setUserInteractionEnabled(true);
    cell->contentView()->addSubview(back);

    // bannerScroll_ points to the newest banner only, so the older one is taken out of its cell
    // first.
    if (bannerScroll_) bannerScroll_->removeFromSuperview();
    bannerScroll_ = ui::ScrollView::create({0, 6, 320, 92});
    bannerScroll_->setPagingEnabled(true);
    bannerScroll_->setShowsHorizontalScrollIndicator(false);
    bannerScroll_->setShowsVerticalScrollIndicator(false);
    bannerScroll_->setScrollsToTop(false);
    bannerScroll_->setDelegate(me());
    std::weak_ptr<RecommendTableView> weak = me();
    const size_t n = topRecommends_.size();
    for (size_t i = 0; i < n; ++i) {
        auto button = CustomButton::buttonWithType();
        button->setObject(topRecommends_[i]);
        button->setTag(static_cast<int>(i));
        // Two pictures share a 320-point page, at 9 and 164. Picture 3 gets 1 * 320 + 9 + 155 =
        // 484 and ends at 631, inside the second page.
        button->setFrame({static_cast<double>(i / 2) * 320 + 9 + (i % 2 ? 155 : 0), 0, 147, 92});
        net::WebImage::setImageWithURL(std::static_pointer_cast<ui::Button>(button),
                                       topRecommends_[i]["picUrl"].description());
        button->addTarget(
            [weak](ui::Control& sender) {
                auto self = weak.lock();
                auto* button = dynamic_cast<CustomButton*>(&sender);
                if (!self || !button) return;
                auto target = self->target_.lock();
                const auto* subject = std::any_cast<ns::Value>(&button->object());
                // The target is asked first whether it handles banner pictures; if not, the tap
                // does nothing.
                if (target && subject && target->answersTopRecImageBtn()) target->topRecImageBtn(*subject);
            },
            ui::ControlEventTouchUpInside);
        bannerScroll_->addSubview(button);
    }
    // Half the pictures rounded up: 5 pictures give 2 + 1 = 3 pages.
    bannerPages_ = static_cast<int>(n / 2 + n % 2);
    bannerScroll_->setContentSize(
        {bannerScroll_->bounds().width() * bannerPages_, bannerScroll_->bounds().height()});
    back->addSubview(bannerScroll_);

    bannerPageControl_ = EkPageControl::create({0, 86, bounds().width(), 36});
    bannerPageControl_->setImageNormal(ui::Image::imageNamed("sys_rec_dotno.png"));
    bannerPageControl_->setImageCurrent(ui::Image::imageNamed("sys_rec_dotyes.png"));
    bannerPageControl_->setNumberOfPages(bannerPages_);
    bannerPageControl_->setCurrentPage(0);
    bannerPageControl_->addTarget(
        [weak](ui::Control& sender) {
            auto self = weak.lock();
            if (!self) return;
            self->bannerCounter_ = static_cast<int>(static_cast<ui::PageControl&>(sender).currentPage());
            self->presentBannerPage(self->bannerCounter_);
            // Tells scrollViewDidScroll to leave the dots and the counter alone while the scroll
            // view moves to the chosen page; otherwise the dots would run through the pages in
            // between.
            self->pageControlUsed_ = true;
        },
        ui::ControlEventValueChanged);
    back->addSubview(bannerPageControl_);

    bannerCounter_ = 0;
    // Each new banner starts its own timer, so the old one has to end or both would turn the
    // pages.
    stopBannerTimer();
    bannerTimer_ = ns::RunLoop::main().scheduleTimer(kBannerInterval, true, [weak](ns::Timer&) {
        if (auto self = weak.lock()) self->bannerTick();
    });
    return cell;
}

void RecommendTableView::stopBannerTimer() {
    if (bannerTimer_) bannerTimer_->invalidate();
    // With the pointer cleared, further calls do nothing, so screens may call this without knowing
    // whether a banner exists.
    bannerTimer_.reset();
}

void RecommendTableView::bannerTick() {
    ++bannerCounter_;
    presentBannerPage(bannerCounter_);
}

void RecommendTableView::presentBannerPage(int k) {
    if (!bannerScroll_) return;
    // A page outside the range becomes page 0, which takes the timer from the last page back to
    // the first: of 3 pages, k 3 shows page 0.
    const int s = k >= 0 && k < bannerPages_ ? k : 0;
    bannerScroll_->setContentOffset({s * bannerScroll_->bounds().width(), 0}, true);
    bannerPageControl_->setCurrentPage(s);
}

// Scrolling

void RecommendTableView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (&scrollView == bannerScroll_.get()) {
        if (pageControlUsed_) return;
        const double w = scrollView.bounds().width();
        // The dot changes when half of the next page is visible: with w 320, x 470 gives floor(310
        // / 320) + 1 = 1, and x 480 gives 2.
        bannerCounter_ = static_cast<int>(std::floor((scrollView.contentOffset().x - w / 2) / w)) + 1;
        bannerPageControl_->setCurrentPage(bannerCounter_);
        return;
    }
    header_->handleDidScroll(scrollView);
    const double height = bounds().height();
    // Asks for more once the list is pulled 5 points past its end: with a height of 480 and 1500
    // points of content, from an offset of 1025. Content shorter than the list does not trigger
    // it, however far it is pulled.
    if (contentSize().height >= height && contentOffset().y + height >= contentSize().height + 5) loadMore();
}

void RecommendTableView::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
    // A finger on the banner takes over from the page control, so the dots follow the scrolling
    // again.
    if (&scrollView == bannerScroll_.get()) pageControlUsed_ = false;
}

void RecommendTableView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    // The header follows the list's own drags; those of the banner are not passed to it.
    if (&scrollView != bannerScroll_.get()) header_->handleDidEndDragging(scrollView);
}

void RecommendTableView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (&scrollView == bannerScroll_.get())
        pageControlUsed_ = false;
    else
        header_->handleDidEndDecelerating(scrollView);
}
