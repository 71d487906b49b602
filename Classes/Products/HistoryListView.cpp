/*
 * Shows the stored browsing history as a table and lets the user open, delete or clear entries.
 * viewDidLoad builds the views, reads the history into totalArray_ and sets the empty state from
 * it; the table callbacks then work from that array, where row i is entry i. A deletion changes
 * the array, reloads the table and writes the array back. Clearing goes from the button to a
 * question, and from its answer to the storage and off the screen.
 */
#include "Classes/Products/HistoryListView.h"

#include "Classes/Products/DynamicProductDetailView.h"
#include "Classes/Products/DynamicProductListCell.h"
#include "Classes/Products/ProductHistory.h"
#include "Classes/Products/ProductLook.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/AlertView.h"
#include "Platform/UIKit/NavigationController.h"

using namespace ProductLook;

// The object must already be owned by a shared_ptr, so this cannot be used in the constructor.
std::shared_ptr<HistoryListView> HistoryListView::self() {
    return std::static_pointer_cast<HistoryListView>(shared_from_this());
}

void HistoryListView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    s->setBackgroundColor(color("e2e2e2"));
    const double w = s->bounds().width(), h = s->bounds().height();
    // The table takes what the 44 point bar leaves: a view 548 high gives a table 504 high.
    table_ = addTable(s, {0, 44, w, h - 44}, self());
    auto strip = addTopBar(s, "浏览记录");
    addBarButton(strip, kBackButton, "buy_btn_back.png", "", kBarTitleSize,
                 call(self(), &HistoryListView::backBtn));
    clearButton_ = addBarButton(strip, kRightButton, "", "清除", kBarTitleSize,
                                call(self(), &HistoryListView::clearBtn));

    emptyView_ = ui::View::create({0, 0, 165, 231});
    emptyView_->setBackgroundColor(ui::Color::clear());
    // The centre lies 22 points above the table's middle: for a table 504 high, y is 230 and not
    // 252.
    emptyView_->setCenter({table_->bounds().width() / 2, (table_->bounds().height() - 44) / 2});
    auto text = label({0, 0, 200, 44}, ui::Font::boldSystemFont(14), ui::Color::grayColor(),
                      ui::TextAlignment::Center);
    text->setText("您还没有浏览过商品~");
    // The centre is in emptyView_'s own coordinates. The label is wider than its parent and
    // reaches 17.5 points past it on both sides (82.5 - 100).
    text->setCenter({165 / 2.0, 231 / 2.0});
    emptyView_->addSubview(text);
    emptyView_->setHidden(true);
    table_->addSubview(emptyView_);

    totalArray_ = ProductHistory::read();
    if (!totalArray_.empty()) table_->reloadData();
    emptyView_->setHidden(!totalArray_.empty());
    clearButton_->setHidden(totalArray_.empty());
}

std::shared_ptr<ui::TableViewCell> HistoryListView::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    // The cast gives null for a missing cell and for one of another class; both lead to a new
    // cell.
    auto cell = std::dynamic_pointer_cast<DynamicProductListCell>(
        tableView.dequeueReusableCellWithIdentifier("ExampleCell"));
    const double width = tableView.bounds().width();
    if (!cell) {
        cell = DynamicProductListCell::create("ExampleCell");
        cell->contentView()->setBackgroundColor(ui::Color::whiteColor());
        cell->contentView()->addSubview(line({0, 119.5, width, 0.5}, color("e1e1e1")));
        if (indexPath.row == 0) cell->contentView()->addSubview(line({0, 0, width, 0.5}, color("e1e1e1")));
    }
    cell->setFrame({0, 0, width, 120});
    if (indexPath.row < static_cast<int>(totalArray_.size())) {
        cell->setCellInfo(
            DynamicProductCellInfo::fromSearchRow(totalArray_[static_cast<size_t>(indexPath.row)]));
        cell->fillData();
    }
    return cell;
}

void HistoryListView::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= static_cast<int>(totalArray_.size())) return;
    const std::string id = totalArray_[static_cast<size_t>(indexPath.row)]["id"].description();
    if (auto navigation = navigationController())
        navigation->pushViewController(DynamicProductDetailView::create(id, nullptr), true);
}

void HistoryListView::commitEditingStyle(ui::TableView&, ui::TableViewCellEditingStyle style,
                                         const ui::IndexPath& indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete ||
        indexPath.row >= static_cast<int>(totalArray_.size()))
        return;
    // The array shrinks before the reload, because the row count is taken from it.
    totalArray_.erase(totalArray_.begin() + indexPath.row);
    table_->reloadData();
    ProductHistory::write(totalArray_);
}

void HistoryListView::clearBtn() {
    if (totalArray_.empty()) return;
    ui::AlertView::create("", "是否清除浏览记录？", self(), "否", {"是"})->show();
}

// Index 1 is "是", the button after the cancel button. With no stored history the answer ends here
// without a toast.
void HistoryListView::didDismissWithButtonIndex(ui::AlertView&, long index) {
    if (index != 1 || !ProductHistory::exists()) return;
    if (!ProductHistory::clear()) return toastCentre("浏览记录清除失败！");
    toastCentre("浏览记录清除成功！");
    std::weak_ptr<HistoryListView> weak = self();
    // The way back is posted to the main run loop, so it does not run inside the alert's own
    // callback. The weak pointer keeps a waiting task from holding a closed screen alive.
    ns::RunLoop::main().post([weak] {
        if (auto me = weak.lock()) me->backBtn();
    });
}

void HistoryListView::backBtn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
