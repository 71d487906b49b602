/*
 * Shows the products found for a search text and loads further pages into the same table.
 * viewDidLoad builds the bar from itemInfo_ and leaves the field and table to the base class.
 * loadSearchData sends the request for a page, pageArrived lets paging_ accept or refuse the reply
 * and appends its rows to resultArray_, and reloadTable then shows rows, a toast or the empty
 * notice. The table methods read resultArray_, and a tapped row opens the product's detail.
 */
#include "Classes/Products/SearchMoreProductView.h"

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/ProductLook.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/StaticItemView/SearchProductRow.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

std::shared_ptr<SearchMoreProductView> SearchMoreProductView::create(
    std::string searchText, std::shared_ptr<SearchBarInfo> itemInfo) {
    auto screen = std::make_shared<SearchMoreProductView>();
    screen->searchText_ = std::move(searchText);
    screen->itemInfo_ = std::move(itemInfo);
    return screen;
}

// Needs a shared_ptr to own the screen already, so it can't be called from the constructor.
std::shared_ptr<SearchMoreProductView> SearchMoreProductView::self() {
    return std::static_pointer_cast<SearchMoreProductView>(shared_from_this());
}

void SearchMoreProductView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(ui::Color::whiteColor());
    const double w = s->bounds().width();
    auto bar = BaseTopView::create(BaseTopView::frameIn(w));
    // The back button and the search field sit inside the bar and would get no touches if it
    // refused them.
    bar->setUserInteractionEnabled(true);
    // Without itemInfo_, or with another bgType, the bar keeps the look it was created with.
    if (itemInfo_) {
        if (itemInfo_->bgType == "0") {
            bar->setBackgroundColor(ui::Color::clear());
        } else if (itemInfo_->bgType == "1") {
            // bgAlpha is a percentage in text: "50" gives an alpha of 0.5.
            bar->setBackgroundColor(color(itemInfo_->bgColor, ns::textDoubleValue(itemInfo_->bgAlpha) / 100));
        } else if (itemInfo_->bgType == "2") {
            bar->setContentMode(ui::ContentMode::ScaleAspectFill);
            bar->setImage(resourcePicture(itemInfo_->bgPic));
        }
    }
    s->addSubview(bar);
    auto strip = ui::View::create({0, 20, w, 44});
    strip->setBackgroundColor(ui::Color::clear());
    bar->addSubview(strip);
    addBarButton(strip, {10, 13, 20, 18}, "sys_search_backicon.png", "", kBarTitleSize,
                 [weak = std::weak_ptr(self())] {
                     if (auto me = weak.lock()) me->backBtn();
                 });
    addSearchBar(strip);
    addResultsAndSearch(s);
}

void SearchMoreProductView::loadSearchData(long long page) {
    const ns::Value request = pageRequest(page);
    // Read before the work starts and carried along with it. Read on arrival instead, it would be
    // the generation of the newest search, and a late reply of an earlier one would pass as
    // current.
    const long long generation = paging_.generation();
    ScreenWork::run(
        self(), [request] { return ServiceReply::lenientCall("cms.ws", "search", request); },
        [generation, page](SearchMoreProductView& me, const std::optional<ns::Value>& reply) {
            me.pageArrived(generation, page, reply);
        });
}

void SearchMoreProductView::pageArrived(long long generation, long long page,
                                        const std::optional<ns::Value>& reply) {
    const bool failed = !ServiceReply::hasValues(reply);
    // finish comes before the rows and the toast, so a refused reply changes neither the table nor
    // the messages. A failed reply must be reported to it too, with a count of 0, since there may
    // be no dictionary to read productCount from.
    if (!paging_.finish(generation, page, !failed, failed ? 0 : (*reply)["productCount"].longLongValue()))
        return;
    if (!failed) {
        if ((*reply)["productItems"].isArray())
            for (const auto& row : (*reply)["productItems"].array())
                resultArray_.push_back(DynamicProductCellInfo::fromSearchRow(row));
    }
    reloadTable(failed);
}

// A failure shows the toast even when earlier pages left rows on screen. The empty notice is for a
// search that succeeded with no rows, so a failed one never claims that nothing was found.
void SearchMoreProductView::reloadTable(bool failed) {
    const bool any = showResults();
    if (failed) toastCentre(ServiceReply::kNetworkFailure);
    if (any || failed) return;
    noResultLabel_->setText("没有找到\"" + searchText_ + "\"相关产品");
    // The order matters: the text is set first, fit sizes the label to it from a zero frame, and
    // only then can it be centred across the screen. Its height on the screen is kept.
    noResultLabel_->setFrame({0, 100, 0, 0});
    fit(noResultLabel_);
    noResultLabel_->setCenter({sView()->bounds().width() / 2, noResultLabel_->center().y});
    noResultLabel_->setHidden(false);
}

std::shared_ptr<ui::TableViewCell> SearchMoreProductView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier("ProductCell");
    if (!cell) cell = SearchProductRow::make("ProductCell");
    // A row past the end leaves the cell unfilled instead of reading outside the array.
    if (indexPath.row < static_cast<int>(resultArray_.size()))
        SearchProductRow::fill(*cell, *resultArray_[static_cast<size_t>(indexPath.row)]);
    return cell;
}

void SearchMoreProductView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                    const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= static_cast<int>(resultArray_.size())) return;
    const auto& product = resultArray_[static_cast<size_t>(indexPath.row)];
    if (auto navigation = navigationController())
        navigation->pushViewController(DynamicProductDetailView::create(product->cellId, product), true);
}
