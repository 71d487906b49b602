/*
 * Feeds one table in three layouts chosen by type_: rows, cards, or a gallery row above rows. In
 * the gallery layout one or two rows come before the products, so the row count, the cells and the
 * heights must agree on them, and productAtRow turns a table row back into an index of
 * totalArray_. Taps on rows and in the gallery both end in openProduct. The request and the
 * product array come from ProductPagedList.
 */
#include "Classes/Products/DynamicProductListView.h"

#include "Classes/Products/DynamicProductListCell.h"
#include "Classes/Products/ProductCardCell.h"

std::shared_ptr<DynamicProductListView> DynamicProductListView::create(
    ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
    std::weak_ptr<ui::ViewController> mainController, int type) {
    auto view =
        std::make_shared<DynamicProductListView>(frame, std::move(info), std::move(mainController), type);
    // info was moved into the view above, so it is read through view->info_ from here on. In the
    // gallery layout the bar takes no room on top, because cellForRowAtIndexPath builds it into a
    // table row.
    const bool barOnTop = type != kGallery && view->info_->showSearchBar == 1;
    view->build(barOnTop ? 49 : 0);
    if (barOnTop) view->buildSortBar(view, ProductSortBar::Layout::List, 49, 30);
    // The sort bar was added after build, so the busy indicator is raised again to stay above it.
    // Loading starts last, when the views it reports to exist.
    view->bringSubviewToFront(view->centreBusy_);
    view->refreshData();
    return view;
}

DynamicProductListView::DynamicProductListView(ui::Rect frame, std::shared_ptr<DynamicProductListInfo> info,
                                               std::weak_ptr<ui::ViewController> mainController, int type)
    : ProductPagedList(frame, std::move(info), std::move(mainController)), type_(type) {}

DynamicProductListView::~DynamicProductListView() {
    // The cell is held weakly and may be gone already; the carousel and its timer may be null too,
    // so each is checked before the timer is stopped.
    if (auto gallery = galleryCell_.lock())
        if (const auto& cycle = gallery->cycleScrollView())
            if (const auto& timer = cycle->animationTimer()) timer->invalidate();
}

ns::Value DynamicProductListView::pageRequest(long long page) const {
    ns::Value request = ProductPagedList::pageRequest(page);
    request.set("type", type_ == kGallery ? "1" : "0");
    return request;
}

int DynamicProductListView::numberOfRowsInSection(ui::TableView&, int) {
    noteWhetherComplete();
    const int products = static_cast<int>(totalArray_.size());
    if (type_ != kGallery) return products;
    // The gallery row counts even when there are no products: 20 products give 21 rows, or 22 with
    // the sort bar's row.
    return products + 1 + (hasTabRow() ? 1 : 0);
}

std::shared_ptr<DynamicProductCellInfo> DynamicProductListView::productAtRow(int row) const {
    int index = row;
    // With the sort bar's row, table row 2 is product 0, and rows 0 and 1 become -2 and -1, which
    // the range check turns into null. Without it, row 1 is product 0.
    if (type_ == kGallery) index -= hasTabRow() ? 2 : 1;
    if (index < 0 || index >= static_cast<int>(totalArray_.size())) return nullptr;
    return totalArray_[static_cast<size_t>(index)];
}

std::shared_ptr<ui::TableViewCell> DynamicProductListView::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const double width = creationFrame_.width();
    if (type_ == kGallery && indexPath.row == 0) {
        auto cell = std::dynamic_pointer_cast<ProductGalleryCell>(
            tableView.dequeueReusableCellWithIdentifier("Gallery"));
        if (!cell) cell = ProductGalleryCell::create("Gallery");
        cell->setFrame({0, 0, width, ProductGalleryCell::kHeight});
        cell->setPageInfo(info_);
        cell->setCellInfoArray(galleryDataArray_);
        cell->setDelegate(std::static_pointer_cast<DynamicProductListView>(shared_from_this()));
        cell->fillData();
        // Kept for the destructor, which stops this cell's carousel timer.
        galleryCell_ = cell;
        return cell;
    }
    if (type_ == kGallery && hasTabRow() && indexPath.row == 1) {
        // This identifier is used for the sort bar's row alone, so the cell holding the bar is not
        // handed out for a product.
        auto cell = tableView.dequeueReusableCellWithIdentifier("tabBarCell");
        if (!cell) {
            cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "tabBarCell");
            cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
            cell->setBackgroundColor(ui::Color::clear());
        }
        cell->setFrame({0, 0, width, 49});
        // The bar is built once, on the first cell that shows the row; it keeps its state.
        if (!sortBar_) buildSortBar(cell->contentView(), ProductSortBar::Layout::List, 49, 30);
        return cell;
    }
    auto product = productAtRow(indexPath.row);
    std::shared_ptr<ProductCellBase> cell;
    if (type_ == kCards) {
        cell = std::dynamic_pointer_cast<ProductCellBase>(
            tableView.dequeueReusableCellWithIdentifier("ExampleCell"));
        const bool two = info_->titlePosition == 1;
        // Both card kinds share one identifier, so a dequeued cell may be of the other kind. It is
        // dropped when its kind does not match titlePosition, and a new one is made below.
        if (cell && (std::dynamic_pointer_cast<DynamicProductCardTwoCell>(cell) != nullptr) != two)
            cell.reset();
        if (!cell) {
            if (two)
                cell = std::make_shared<DynamicProductCardTwoCell>("ExampleCell");
            else
                cell = std::make_shared<DynamicProductCardOneCell>("ExampleCell");
        }
        // Must give the same height as heightForRowAtIndexPath, including 0 for a row without a
        // product.
        cell->setFrame({0, 0, width, product ? ProductCardCell::cardHeight(*info_, *product, width) : 0});
    } else {
        cell = std::dynamic_pointer_cast<ProductCellBase>(
            tableView.dequeueReusableCellWithIdentifier("ExampleCell"));
        if (!cell) cell = DynamicProductListCell::create("ExampleCell");
        cell->setFrame({0, 0, width, DynamicProductListCell::kHeight + info_->rowLineHeight});
    }
    // Page info and product go in before fillData, which lays the cell out from them.
    cell->setPageInfo(info_);
    cell->setCellInfo(product);
    cell->fillData();
    return cell;
}

double DynamicProductListView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    if (type_ == kGallery && indexPath.row == 0) return ProductGalleryCell::kHeight;
    if (type_ == kGallery && hasTabRow() && indexPath.row == 1) return 49;
    if (type_ == kCards) {
        auto product = productAtRow(indexPath.row);
        return product ? ProductCardCell::cardHeight(*info_, *product, creationFrame_.width()) : 0;
    }
    return DynamicProductListCell::kHeight + info_->rowLineHeight;
}

void DynamicProductListView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                     const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    openProduct(productAtRow(indexPath.row));
}

void DynamicProductListView::galleryTapDelegate(int64_t index) {
    // The index is signed, so a negative one is turned away before the cast to size_t would make
    // it a huge position.
    if (index < 0 || index >= static_cast<int64_t>(galleryDataArray_.size())) return;
    openProduct(galleryDataArray_[static_cast<size_t>(index)]);
}
