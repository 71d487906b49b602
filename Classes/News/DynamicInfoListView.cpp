/*
 * Lists news items in a paged table, as plain rows, rows under a gallery, or picture cards,
 * depending on type_. The pager asks for a page through load, a worker reads the reply into a
 * ListPage, and the result is merged into totalArray_ and galleryDataArray_ before the table is
 * told. The table callbacks read those two arrays, with itemOfRow translating between rows and
 * items. Taps on rows and on gallery pictures both end in pushMethod.
 */
#include "Classes/News/DynamicInfoListView.h"

#include <iterator>

#include "Classes/News/DynamicInfoCardTyoOneCell.h"
#include "Classes/News/DynamicInfoCell.h"
#include "Classes/News/DynamicInfoDetailView.h"
#include "Classes/News/DynamicInfoTypeTwoCell.h"
#include "Classes/News/NewsListTable.h"
#include "Classes/ShareFunction/ScreenWork.h"
#include "Classes/ShareFunction/ServiceReply.h"
#include "Classes/StaticItemView/ComponentStyle.h"

namespace {

// The layouts this view knows. With another type the table has no rows, though the request is
// still sent.
constexpr int kPlain = 5002, kGallery = 5010, kCards = 5011;
constexpr const char* kCellIdentifier = "CellIdentifier";

// The page of a list reply, read on the worker.
struct ListPage {
    // Stays false for a missing or empty reply, which lets load tell a failure from a page that
    // has no items.
    bool arrived = false;
    long long count = 0;
    std::vector<DynamicInfoCellInfo> items;
    // Unset when the reply has no "item2", and an empty vector when it has one without items. On
    // page 1 the first keeps the old gallery and the second clears it.
    std::optional<std::vector<DynamicInfoCellInfo>> gallery;
};

// Works on the reply alone and touches no view, since it runs on the worker. Items are already
// converted here, so the screen only has to move them.
ListPage readListReply(const std::optional<ns::Value>& reply) {
    ListPage page;
    if (!reply || reply->count() == 0) return page;
    page.arrived = true;
    page.count = (*reply)["count"].longLongValue();
    if ((*reply)["item"].isArray())
        for (const auto& item : (*reply)["item"].array())
            page.items.push_back(DynamicInfoCellInfo::fromListItem(item));
    if (reply->contains("item2")) {
        page.gallery.emplace();
        if ((*reply)["item2"].isArray())
            for (const auto& item : (*reply)["item2"].array())
                page.gallery->push_back(DynamicInfoCellInfo::fromListItem(item, true));
    }
    return page;
}

}  // namespace

// build and refreshData both need shared_from_this, directly or through load, and that works only
// after make_shared has finished, so they cannot move into the constructor. The returned view
// already has its first load started.
std::shared_ptr<DynamicInfoListView> DynamicInfoListView::create(
    ui::Rect frame, std::shared_ptr<DynamicInfoListInfo> info,
    std::weak_ptr<ui::ViewController> mainController, int type) {
    auto view =
        std::make_shared<DynamicInfoListView>(frame, std::move(info), std::move(mainController), type);
    view->build();
    view->refreshData();
    return view;
}

DynamicInfoListView::DynamicInfoListView(ui::Rect frame, std::shared_ptr<DynamicInfoListInfo> info,
                                         std::weak_ptr<ui::ViewController> mainController, int type)
    : ui::View(frame),
      tableListInfo_(std::move(info)),
      mainController_(std::move(mainController)),
      type_(type),
      pager_(ns::textIntValue(tableListInfo_->pageSize)) {}

// Stops the gallery's timer so that it does not go on firing after the list has gone. The cell is
// held weakly and may never have been made, so each step is tested.
DynamicInfoListView::~DynamicInfoListView() {
    if (auto cell = galleryCell_.lock())
        if (cell->galleryView() && cell->galleryView()->animationTimer())
            cell->galleryView()->animationTimer()->invalidate();
}

// The order of the addSubview calls sets the layers: background at the bottom, the table over it,
// the activity indicator on top.
void DynamicInfoListView::build() {
    auto me = std::static_pointer_cast<DynamicInfoListView>(shared_from_this());
    const ui::Rect b = bounds();
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clear());
    background_ = ui::ImageView::create({0, 0, b.width(), b.height()});
    ComponentStyle::apply(*background_, tableListInfo_->bgType, tableListInfo_->bgColor,
                          tableListInfo_->bgPic, tableListInfo_->bgAlpha);
    addSubview(background_);
    myTableView_ = NewsListTable::create({0, 0, b.width(), b.height()}, me, me);
    pager_.attach(
        myTableView_, ui::ActivityIndicatorViewStyle::White, me, [this](long long page) { load(page); },
        ns::textBoolValue(tableListInfo_->hasMore));
    addSubview(myTableView_);
    dicView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::Gray);
    dicView_->setFrame({b.width() / 2 - 10, b.height() / 2 - 10, 20, 20});
    dicView_->setHidesWhenStopped(true);
    addSubview(dicView_);
}

void DynamicInfoListView::refreshData() {
    pager_.refresh();
}

void DynamicInfoListView::loadingForMoreData() {
    pager_.loadMore();
}

// Reached through the pager's callback, so refreshing and loading more share this one path. The
// request carries "type" 1 for the gallery layout and 0 for the others.
void DynamicInfoListView::load(long long page) {
    dicView_->startAnimating();
    ns::Value request(ns::Dictionary{{"interfaces", tableListInfo_->interfaces},
                                     {"pageSize", tableListInfo_->pageSize},
                                     {"currPage", std::to_string(page)},
                                     {"type", type_ == kGallery ? "1" : "0"}});
    // Taken when the request is made and handed back with the reply, so that finish can tell a
    // reply belonging to an earlier round of paging from a current one.
    const long long generation = pager_.paging().generation();
    ScreenWork::run(
        std::static_pointer_cast<DynamicInfoListView>(shared_from_this()),
        [request] { return readListReply(ServiceReply::call("info.ws", "list", request)); },
        [page, generation](DynamicInfoListView& me, ListPage result) {
            // finish stands on the left so that it also runs for a failed load; with the operands
            // swapped, the paging would never hear that the load had ended.
            if (me.pager_.paging().finish(generation, page, result.arrived, result.count) && result.arrived) {
                // A further page without gallery items only adds rows at the end of the list.
                const bool rowsAdded = page != 1 && (!result.gallery || result.gallery->empty());
                std::vector<ui::IndexPath> added;
                if (rowsAdded) {
                    // The table is asked before totalArray_ grows, and its answer includes the
                    // gallery row. With a gallery row and 20 items it says 21, so 20 new items get
                    // rows 21 to 40.
                    const int firstRow = me.myTableView_->numberOfRowsInSection(0);
                    for (size_t i = 0; i < result.items.size(); ++i)
                        added.push_back(ui::IndexPath::forRow(firstRow + static_cast<int>(i), 0));
                }
                if (page == 1) {
                    // The first page replaces the items, while later pages are appended below.
                    me.totalArray_.assign(std::make_move_iterator(result.items.begin()),
                                          std::make_move_iterator(result.items.end()));
                    me.pager_.footerLoad().unblock();
                } else {
                    for (auto& item : result.items) me.totalArray_.push_back(std::move(item));
                }
                // Page 1 starts the gallery afresh and later pages add to it. New gallery items
                // can make the gallery row appear and shift the rows, which is why that case
                // reloads the whole table.
                if (result.gallery) {
                    if (page == 1) me.galleryDataArray_.clear();
                    for (auto& item : *result.gallery) me.galleryDataArray_.push_back(std::move(item));
                }
                me.pager_.refreshPrompt()->setActive(true);
                // The arrays must be complete by now: on inserting, the table compares its new row
                // count with the old one plus the added rows.
                if (rowsAdded)
                    me.myTableView_->insertRowsAtIndexPaths(added, ui::TableViewRowAnimation::None);
                else
                    me.myTableView_->reloadData();
            }
            // Another load is still running, so the indicator and the end of loading are left to
            // that one.
            if (me.pager_.paging().loading()) return;
            me.dicView_->stopAnimating();
            me.pager_.loadEnded(me.totalArray_.size());
        });
}

bool DynamicInfoListView::hasGalleryRow() const {
    // Without gallery items the list drops the gallery row and shows every item.
    return type_ == kGallery && !galleryDataArray_.empty();
}

// Gives null for the gallery row and for rows outside the list. With a gallery row, row 3 is item
// 2 and row 0 gives -1; without one, row 3 is item 3. The pointer leads into totalArray_, so it
// must not be kept past a load of page 1, which replaces the items.
DynamicInfoCellInfo* DynamicInfoListView::itemOfRow(int row) {
    const int index = hasGalleryRow() ? row - 1 : row;
    if (index < 0 || index >= static_cast<int>(totalArray_.size())) return nullptr;
    return &totalArray_[static_cast<size_t>(index)];
}

int DynamicInfoListView::numberOfRowsInSection(ui::TableView&, int) {
    // The pager is told the number of items, without the gallery row.
    pager_.countRows(totalArray_.size());
    const int n = static_cast<int>(totalArray_.size());
    switch (type_) {
        case kPlain:
        case kCards:
            return n;
        case kGallery:
            return hasGalleryRow() ? n + 1 : n;
        default:
            return 0;
    }
}

std::shared_ptr<ui::TableViewCell> DynamicInfoListView::cellForRowAtIndexPath(ui::TableView& table,
                                                                              const ui::IndexPath& path) {
    const int row = path.row;
    if (type_ == kGallery && row == 0 && hasGalleryRow()) {
        // The cast gives null both when the table has nothing to reuse and when the cell is of
        // another class; in either case a new cell is made.
        auto cell =
            std::dynamic_pointer_cast<GalleryCell>(table.dequeueReusableCellWithIdentifier("Gallery"));
        if (!cell) cell = GalleryCell::create("Gallery");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setPageInfo(tableListInfo_);
        cell->setCellInfoArray(galleryDataArray_);
        cell->setDelegate(std::static_pointer_cast<DynamicInfoListView>(shared_from_this()));
        cell->setFrame({0, 0, bounds().width(), 160});
        cell->fillData();
        // Remembered weakly for the destructor, which has to reach the cell's timer.
        galleryCell_ = cell;
        return cell;
    }
    DynamicInfoCellInfo* item = itemOfRow(row);
    if (type_ == kCards) {
        std::shared_ptr<DynamicInfoCardCell> cell;
        auto reused = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
        // A title position other than 1 (0 and unknown ones) shows the plain card.
        if (tableListInfo_->titlePosition == 1) {
            // Both card classes share one identifier, so a reused cell may be of the wrong class;
            // the cast then gives null and a fitting cell is created.
            cell = std::dynamic_pointer_cast<DynamicInfoTypeTwoCell>(reused);
            if (!cell) cell = DynamicInfoTypeTwoCell::create(kCellIdentifier);
        } else {
            cell = std::dynamic_pointer_cast<DynamicInfoCardTyoOneCell>(reused);
            if (!cell) cell = DynamicInfoCardTyoOneCell::create(kCellIdentifier);
        }
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setPageInfo(tableListInfo_);
        cell->setRow(row);
        cell->setFrame({0, 0, bounds().width(), item ? cardHeight(*tableListInfo_, *item) : 0});
        // fillData comes after the item, the page settings and the frame have been set. For a row
        // without an item it is skipped and the height is 0.
        if (item) {
            cell->setCellInfo(item);
            cell->fillData();
        }
        return cell;
    }
    auto cell =
        std::dynamic_pointer_cast<DynamicInfoCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = DynamicInfoCell::create(kCellIdentifier);
    cell->setFrame({0, 0, bounds().width(), 90});
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setPageInfo(tableListInfo_);
    cell->setRow(row);
    if (item) {
        cell->setCellInfo(item);
        cell->fillData();
    }
    return cell;
}

// Adds up picture, text and spacing. With title position 1 nothing is added below the picture;
// otherwise 64 is. An item without a picture takes 50 or 64 plus the spacing, and picStyle 1 uses
// the configured height for all pictures.
double DynamicInfoListView::cardHeight(const DynamicInfoListInfo& info, const DynamicInfoCellInfo& item) {
    const float line = info.rowLineHeight;
    const bool banner = info.titlePosition == 1;
    const float below = banner ? 0.0f : 64.0f;
    if (!item.hasPicture()) return (banner ? 50.0f : 64.0f) + line;
    if (info.picStyle == 1) return static_cast<float>(info.picHeight) + below + line;
    // An item without a picture size is drawn at the default size; its row counts it.
    const float w = item.width != 0 && item.height != 0 ? item.width : 320.0f;
    const float h = item.width != 0 && item.height != 0 ? item.height : (banner ? 120.0f : 64.0f);
    // Scales the picture to a width of 320. A 640 by 300 picture with title position 0 and a line
    // height of 10 gives 150 + 64 + 10 = 224. Using the item's size only when both sides are set
    // also keeps w from being 0.
    return h / w * 320.0f + below + line;
}

// Adds rowLineHeight to the 160 or 90 that the cell itself is given, so the difference becomes the
// space between rows. The cards get theirs from cardHeight, which already includes it.
double DynamicInfoListView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    const float line = tableListInfo_->rowLineHeight;
    switch (type_) {
        case kPlain:
            return 90 + line;
        case kGallery:
            return path.row == 0 && hasGalleryRow() ? 160 + line : 90 + line;
        case kCards: {
            const DynamicInfoCellInfo* item = itemOfRow(path.row);
            return item ? cardHeight(*tableListInfo_, *item) : 0;
        }
        default:
            return 0;
    }
}

void DynamicInfoListView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    // The gallery row has no item of its own, so selecting it opens nothing; its pictures report
    // through galleryTapDelegate.
    if (const DynamicInfoCellInfo* item = itemOfRow(path.row)) pushMethod(*item);
}

// The controller is held weakly; once it is gone, lock gives null and openFromList returns without
// pushing.
void DynamicInfoListView::pushMethod(const DynamicInfoCellInfo& item) {
    DynamicInfoDetailView::openFromList(mainController_.lock(), item, weak_from_this());
}

void DynamicInfoListView::galleryTapDelegate(int index) {
    // The index comes from the cell, which was filled earlier, so it is checked against the
    // gallery items present now.
    if (index >= 0 && index < static_cast<int>(galleryDataArray_.size()))
        pushMethod(galleryDataArray_[static_cast<size_t>(index)]);
}

// Goes through the pager like other refreshes, so the list is requested anew, not just redrawn.
void DynamicInfoListView::finishLoadImage() {
    refreshData();
}

// The table reports its scrolling to this view, so the three scroll callbacks pass it on; without
// them the pager would not learn of the movement or of its end.
void DynamicInfoListView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    pager_.didScroll(scrollView);
}

void DynamicInfoListView::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    pager_.didEndDragging(scrollView, willDecelerate);
}

void DynamicInfoListView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    pager_.didEndDecelerating(scrollView);
}
