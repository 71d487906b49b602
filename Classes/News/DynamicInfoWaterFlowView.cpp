/*
 * Loads a news list in a single request and shows it as cards in a waterfall view. create builds
 * the subviews and posts the first load; refreshData, also reached by a pull, fetches the items
 * through ScreenWork and hands them to a completion that swaps totalArray_ and reloads the view.
 * The waterfall view then asks back for the number, height and content of the cards, all read from
 * totalArray_. loading_ keeps one request running at a time.
 */
#include "Classes/News/DynamicInfoWaterFlowView.h"

#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/DynamicInfoWaterFlowCell.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/StaticItemView/ComponentStyle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Screen.h"

namespace {

// The cards of a list reply and the count the server holds.
struct Cards {
    // The server's total, kept apart from the number of items that were read from the reply.
    long long count = 0;
    std::vector<DynamicInfoCellInfo> items;
};

}  // namespace

std::shared_ptr<DynamicInfoWaterFlowView> DynamicInfoWaterFlowView::create(
    ui::Rect frame, std::shared_ptr<DynamicInfoListInfo> info,
    std::weak_ptr<ui::ViewController> mainController) {
    auto view = std::make_shared<DynamicInfoWaterFlowView>(frame, std::move(info), std::move(mainController));
    // build calls shared_from_this, which works only once a shared_ptr owns the view, so it can't
    // run in the constructor.
    view->build();
    return view;
}

DynamicInfoWaterFlowView::DynamicInfoWaterFlowView(ui::Rect frame, std::shared_ptr<DynamicInfoListInfo> info,
                                                   std::weak_ptr<ui::ViewController> mainController)
    : ui::View(frame), tableListInfo_(std::move(info)), mainController_(std::move(mainController)) {}

void DynamicInfoWaterFlowView::build() {
    const ui::Rect b = bounds();
    collectionView_ = ui::WaterfallView::create({0, 0, b.width(), b.height()});
    collectionView_->setBackgroundColor(ui::Color::clear());
    collectionView_->setColumns(2, 3);
    collectionView_->setArrowImage(ui::Image::imageNamed("sys_rec_logo3.png"));
    collectionView_->setHeaderBackgroundColor(ui::Color::clear());
    collectionView_->setHeaderTextColor(ui::Color::rgba(210 / 255.0, 210 / 255.0, 210 / 255.0));
    // Every item comes in one request: there is no more to load, so the footer is not shown.
    collectionView_->footerView()->setHidden(true);
    auto loading = ui::Label::create({0, 0, b.width(), b.height()});
    loading->setTextAlignment(ui::TextAlignment::Center);
    collectionView_->setLoadingView(loading);
    addSubview(collectionView_);
    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    // Half the 20-point size is taken off to centre the spinner: in a 320-point width it starts at
    // x 150.
    dicView_->setFrame({b.width() / 2 - 10, b.height() / 2 - 10, 20, 20});
    dicView_->setHidesWhenStopped(true);
    addSubview(dicView_);
    dicView_->startAnimating();
    std::weak_ptr<DynamicInfoWaterFlowView> weak =
        std::static_pointer_cast<DynamicInfoWaterFlowView>(shared_from_this());
    // The first load waits for the main run loop, by which time the view may be gone; the weak
    // pointer lets the task do nothing then. A refresh that is already under way makes this load
    // needless.
    ns::RunLoop::main().post([weak] {
        if (auto me = weak.lock(); me && !me->collectionView_->isRefreshing()) me->refreshData();
    });
    const ui::Rect screen = ui::Screen::main().bounds();
    background_ = ui::ImageView::create({0, 0, screen.width(), screen.height()});
    ComponentStyle::apply(*background_, tableListInfo_->bgType, tableListInfo_->bgColor,
                          tableListInfo_->bgPic, tableListInfo_->bgAlpha);
    // The background goes in last but has to lie under the cards; the clear colour of the
    // collection view lets it show through.
    insertSubviewBelowSubview(background_, collectionView_);
}

void DynamicInfoWaterFlowView::refreshData() {
    // A second call during a load is dropped, so two replies can't replace the items in turn.
    if (loading_) return;
    loading_ = true;
    dicView_->startAnimating();
    // Page 1 with a size of 2000 takes the place of paging; no further page is requested.
    ns::Value request(
        ns::Dictionary{{"interfaces", tableListInfo_->interfaces}, {"pageSize", "2000"}, {"currPage", "1"}});
    // The work lambda holds only a copy of the request and touches no member; the view's state
    // changes in the completion below.
    ScreenWork::run(
        std::static_pointer_cast<DynamicInfoWaterFlowView>(shared_from_this()),
        [request] {
            // A failed reload gives none: the cards shown stay.
            std::optional<Cards> cards;
            auto reply = ServiceReply::call("info.ws", "list", request);
            if (!reply || reply->count() == 0) return cards;
            cards.emplace();
            cards->count = (*reply)["count"].longLongValue();
            // A reply that has content but no item array still returns a Cards value with no
            // items, which empties the list, unlike the empty optional above.
            if ((*reply)["item"].isArray())
                for (const auto& item : (*reply)["item"].array())
                    cards->items.push_back(DynamicInfoCellInfo::fromListItem(item));
            return cards;
        },
        [](DynamicInfoWaterFlowView& me, std::optional<Cards> cards) {
            // The flag is cleared whether or not cards came, or a failed load would block each
            // later refresh.
            me.loading_ = false;
            if (cards) {
                me.totalNum_ = cards->count;
                me.totalArray_ = std::move(cards->items);
            }
            // The data source and delegate are first set here, after the items are in place, so no
            // card is requested from them before the first load has ended.
            auto self = std::static_pointer_cast<DynamicInfoWaterFlowView>(me.shared_from_this());
            me.collectionView_->setDataSource(self);
            me.collectionView_->setWaterfallDelegate(self);
            me.collectionView_->setLastRefreshDate(ns::RunLoop::main().clock().now());
            // This runs after a failed load too, so the pulled header closes and the spinner stops
            // either way.
            me.collectionView_->refreshEnded();
            me.dicView_->stopAnimating();
            me.collectionView_->reloadData();
        });
}

int DynamicInfoWaterFlowView::numberOfViewsInCollectionView(ui::WaterfallView&) {
    return static_cast<int>(totalArray_.size());
}

std::shared_ptr<ui::View> DynamicInfoWaterFlowView::viewAtIndex(ui::WaterfallView& view, int index) {
    // The cast gives null both when there is nothing to reuse and when the view is of another
    // type; a new card is made in either case.
    auto cell = std::dynamic_pointer_cast<DynamicInfoWaterFlowCell>(view.dequeueReusableView());
    if (!cell) cell = DynamicInfoWaterFlowCell::create();
    // The page info goes in first because the fill reads its picture style and colours.
    cell->setPageInfo(tableListInfo_);
    cell->fillViewWithObject(totalArray_[static_cast<size_t>(index)]);
    return cell;
}

// Uses the item and page info that viewAtIndex gives the card, so the reserved height fits its
// content. The index must be below the size of totalArray_.
double DynamicInfoWaterFlowView::heightForViewAtIndex(int index) {
    return DynamicInfoWaterFlowCell::heightForViewWithObject(totalArray_[static_cast<size_t>(index)], 145,
                                                             *tableListInfo_);
}

void DynamicInfoWaterFlowView::didSelectView(ui::WaterfallView&, ui::View&, int index) {
    if (index < 0 || index >= static_cast<int>(totalArray_.size())) return;
    DynamicInfoDetailView::openFromList(mainController_.lock(), totalArray_[static_cast<size_t>(index)],
                                        weak_from_this());
}

void DynamicInfoWaterFlowView::didTriggerRefresh(ui::WaterfallView&) {
    // A reload that runs already ends this refresh too.
    refreshData();
}
