/*
 * Loads a product list page by page and keeps its table, busy indicators and sort bar in step. A
 * refresh, a sort change or a scroll past the end leads to load, whose reply comes back through
 * pageArrived. paging_ hands out page numbers and judges whether a reply still counts. isLoading_
 * guards the scroll path and also stays set once the list is complete. The build methods must run
 * after construction, because they need shared_from_this.
 */
#include "Classes/Products/ProductPagedList.h"

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Platform/UIKit/NavigationController.h"

// The info must not be null, since its page size is read here. That read goes through info_,
// because the parameter has been moved from by then; it depends on info_ being declared before
// paging_.
ProductPagedList::ProductPagedList(ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
                                   std::weak_ptr<ui::ViewController> mainController)
    : ui::View(frame),
      info_(std::move(info)),
      mainController_(std::move(mainController)),
      creationFrame_(frame),
      paging_(ns::textIntValue(info_->pageSize)) {
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clear());
}

void ProductPagedList::build(double barHeight) {
    auto self = std::static_pointer_cast<ProductPagedList>(shared_from_this());
    const ui::Rect b = bounds();
    // Added first so that it lies behind the table and the indicators.
    background_ = ui::ImageView::create(b);
    ProductLook::applyStyle(background_, info_->bgType, info_->bgColor, info_->bgAlpha, info_->bgPic);
    addSubview(background_);

    table_ = ProductLook::addTable(self, {0, barHeight, b.width(), b.height() - barHeight}, self);
    auto footer = ui::View::create({0, 0, b.width(), 50});
    footer->setBackgroundColor(ui::Color::clear());
    footerBusy_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    // Centred in the 50 high footer: (50 - 20) / 2 is 15. The x of 150 centres it on a width of
    // 320.
    footerBusy_->setFrame({150, 15, 20, 20});
    footer->addSubview(footerBusy_);
    table_->setTableFooterView(footer);

    refreshHeader_ = RVRefreshDataPromptView3::create(table_, self);
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    centreBusy_ = ProductLook::addBusyIndicator(self);
}

void ProductPagedList::buildSortBar(const std::shared_ptr<ui::View>& host, ProductSortBar::Layout layout,
                                    double barHeight, double dividerHeight) {
    // The list owns the sort bar, so a strong pointer in the bar's callback would keep the list
    // alive through its own member.
    std::weak_ptr<ProductPagedList> weak = std::static_pointer_cast<ProductPagedList>(shared_from_this());
    sortBar_ =
        ProductSortBar::create(host, layout, creationFrame_.width(), barHeight, dividerHeight, [weak](int) {
            if (auto me = weak.lock()) me->refreshData();
        });
}

// Virtual, so a subclass can ask for something else while load and pageArrived stay the same.
// Without a sort bar the order sent is 0.
ns::Value ProductPagedList::pageRequest(long long page) const {
    return ns::Value(ns::Dictionary{{"sortId", info_->interfaces},
                                    {"pageSize", info_->pageSize},
                                    {"currPage", std::to_string(page)},
                                    {"orderBy", std::to_string(orderBy())},
                                    {"keyword", ""}});
}

void ProductPagedList::refreshData() {
    centreBusy_->startAnimating();
    load(paging_.beginRefresh());
}

void ProductPagedList::loadingForMoreData() {
    // A page number of 0 means there is nothing to ask for, and no request is sent.
    if (const long long page = paging_.beginMore()) {
        centreBusy_->startAnimating();
        load(page);
        return;
    }
    // Nothing remains: the footer closes, and no next page starts until page 1 loads again.
    footerBusy_->stopAnimating();
    ProductLook::animateBottomInset(table_, 0);
}

// Shared by refreshes and further pages. The sort bar is locked until a reply is accepted, and row
// selection too where the subclass asks for it.
void ProductPagedList::load(long long page) {
    if (sortBar_) sortBar_->setEnabled(false);
    if (!selectsWhileLoading()) table_->setAllowsSelection(false);
    const ns::Value request = pageRequest(page);
    // Taken when the request starts and carried with it, so that pageArrived can compare it with
    // the state at the time of the reply.
    const long long generation = paging_.generation();
    ScreenWork::run(
        std::static_pointer_cast<ProductPagedList>(shared_from_this()),
        [request] { return ServiceReply::lenientCall("cms.ws", "products", request); },
        [generation, page](ProductPagedList& me, const std::optional<ns::Value>& reply) {
            me.pageArrived(generation, page, reply);
        });
}

void ProductPagedList::pageArrived(long long generation, long long page,
                                   const std::optional<ns::Value>& reply) {
    const bool arrived = ServiceReply::hasValues(reply);
    // A reply that paging_ rejects returns here, before rows, indicators or the sort bar are
    // touched. A failed reply is passed in with a count of 0.
    if (!paging_.finish(generation, page, arrived, arrived ? (*reply)["count"].longLongValue() : 0)) return;
    if (arrived) {
        std::vector<std::shared_ptr<DynamicProductCellInfo>> rows;
        if ((*reply)["item"].isArray())
            for (const auto& row : (*reply)["item"].array())
                rows.push_back(DynamicProductCellInfo::fromListRow(row));
        // Page 1 replaces the rows and later pages are appended: 20 rows held plus 20 from page 2
        // make 40.
        if (page == 1) {
            isLoading_ = false;
            totalArray_ = std::move(rows);
        } else {
            totalArray_.insert(totalArray_.end(), rows.begin(), rows.end());
        }
        // A reply without this array leaves the gallery products as they were.
        if ((*reply)["item2"].isArray()) {
            std::vector<std::shared_ptr<DynamicProductCellInfo>> gallery;
            for (const auto& row : (*reply)["item2"].array())
                gallery.push_back(DynamicProductCellInfo::fromListRow(row));
            if (page == 1)
                galleryDataArray_ = std::move(gallery);
            else
                galleryDataArray_.insert(galleryDataArray_.end(), gallery.begin(), gallery.end());
        }
    } else {
        ProductLook::toastCentre(ServiceReply::kNetworkFailure);
    }
    // From here on success and failure share the same steps, so a failed page also unlocks the
    // sort bar, the header and the rows.
    centreBusy_->stopAnimating();
    if (sortBar_) sortBar_->setEnabled(true);
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    table_->reloadData();
    table_->setAllowsSelection(true);
    isLoading_ = false;
    footerBusy_->stopAnimating();
    ProductLook::animateBottomInset(table_, 0);
    // Must follow the reset of isLoading_ above, which would otherwise undo what it sets.
    noteWhetherComplete();
}

// Uses isLoading_ as a stop sign with no load running. With a total of 45, holding 40 leaves
// scrolling free to load more, while holding 45 blocks moreRefreshStart until an accepted page 1
// resets the flag.
void ProductPagedList::noteWhetherComplete() {
    if (static_cast<long long>(totalArray_.size()) >= paging_.totalNum()) isLoading_ = true;
}

// Scroll events arrive in quick succession, so the flag is set before the load starts; without it,
// one pull past the end could ask for several pages.
void ProductPagedList::moreRefreshStart() {
    if (isLoading_) return;
    isLoading_ = true;
    footerBusy_->startAnimating();
    loadingForMoreData();
    ProductLook::animateBottomInset(table_, kLoadingInset);
}

// The header needs the scroll events as well, so they are passed on whether or not a next page was
// started.
void ProductPagedList::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (ProductLook::isPastEnd(scrollView, kNextPageDistance)) moreRefreshStart();
    refreshHeader_->handleDidScroll(scrollView);
}

void ProductPagedList::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
    refreshHeader_->handleDidEndDragging(scrollView);
}

void ProductPagedList::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    refreshHeader_->handleDidEndDecelerating(scrollView);
}

// Does nothing when the page is gone, the product is null or there is no navigation controller.
// List rows are opened by cellId, and the record itself goes along to the detail page.
void ProductPagedList::openProduct(const std::shared_ptr<DynamicProductCellInfo>& product) {
    auto page = mainController_.lock();
    if (!page || !product) return;
    if (auto navigation = page->navigationController())
        navigation->pushViewController(DynamicProductDetailView::create(product->cellId, product), true);
}
