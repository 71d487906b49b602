/*
 * Shows a copy of the stored history, held in historyArray_, from which row counts, cells, heights
 * and taps are all answered. viewWillAppear refreshes that copy through loadHistoryData, which
 * needs the table made in viewDidLoad. Clearing empties the store, the copy and the table in one
 * go. As rows index the copy directly, each change to it is followed by reloadData.
 */
#include "Classes/Forum/TiebaMyHistoryView.h"

#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumMemberList.h"
#include "Classes/Forum/ForumTopicHistory.h"
#include "Classes/Forum/TiebaMyHistoryCell.h"
#include "Classes/Forum/TiebaReader.h"
#include "Classes/Forum/TiebaTopicView.h"
#include "Classes/ShareFunction/AlertBlock.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/NavigationController.h"

void TiebaMyHistoryView::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    sView()->setBackgroundColor(ui::Color::whiteColor());
    auto me = std::static_pointer_cast<TiebaMyHistoryView>(shared_from_this());
    ForumLook::addTopBar(sView(), tiebaInfo_->tbColor, "浏览历史",
                         ForumLook::call(me, &TiebaMyHistoryView::backBtn));
    const double width = sView()->bounds().width(), height = sView()->bounds().height();
    // 88 is the top bar plus the bottom button, 44 each: in a view 480 high the table runs from 44
    // to 436 and the button from there to 480.
    table_ = memberListTable({0, 44, width, height - 88}, me, me);
    sView()->addSubview(table_);

    clearBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    clearBtn_->setFrame({0, height - 44, width, 44});
    if (auto image = ui::Image::imageNamed("bg_pb_bottom_bar.png")) clearBtn_->setBackgroundImage(image);
    if (auto image = ui::Image::imageNamed("bg_pb_bottom_down_shadow.png"))
        clearBtn_->setBackgroundImage(image, ui::ControlStateHighlighted);
    clearBtn_->setTitle("清空历史");
    clearBtn_->titleLabel()->setFont(ui::Font::systemFont(14));
    clearBtn_->setTitleColor(ForumLook::colour("7a7c80"));
    ForumLook::onTap(clearBtn_, ForumLook::call(me, &TiebaMyHistoryView::clearAllBtn));
    sView()->addSubview(clearBtn_);
    ForumLook::addShadowStrip(sView());
}

// Loading here and not in viewDidLoad also refreshes the rows when the member comes back from a
// topic.
void TiebaMyHistoryView::viewWillAppear(bool) {
    loadHistoryData();
}

void TiebaMyHistoryView::loadHistoryData() {
    historyArray_ = ForumTopicHistory::entries();
    table_->reloadData();
}

void TiebaMyHistoryView::clearAllBtn() {
    std::weak_ptr<TiebaMyHistoryView> weak = std::static_pointer_cast<TiebaMyHistoryView>(shared_from_this());
    // The alert holds the view weakly, so it may outlive it; then, or for any index but 1, the
    // history stays as it is.
    AlertBlock::create("", "提示\n\n确定要清空浏览记录？", "取消", std::string("确定"), [weak](long index) {
        auto self = weak.lock();
        if (!self || index != 1) return;
        ForumTopicHistory::clear();
        // Clearing the store does not touch this copy; without these two lines the old rows would
        // stay until the next appearance.
        self->historyArray_.clear();
        self->table_->reloadData();
    })->show();
}

void TiebaMyHistoryView::backBtn() {
    if (navigationController()) navigationController()->popViewController(true);
}

int TiebaMyHistoryView::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(historyArray_.size());
}

// row is not checked against the array's size, so it has to come from the table after its latest
// reload. Cells for display and the measuring cell both pass through here.
std::shared_ptr<TiebaMyHistoryCell> TiebaMyHistoryView::fill(std::shared_ptr<TiebaMyHistoryCell> cell,
                                                             int row) {
    cell->fill(historyArray_[static_cast<size_t>(row)], sView()->bounds().width());
    return cell;
}

std::shared_ptr<ui::TableViewCell> TiebaMyHistoryView::cellForRowAtIndexPath(ui::TableView& table,
                                                                             const ui::IndexPath& path) {
    // A null result, from an empty reuse pool or a cell of another type, leads to a new cell. The
    // identifier must match the one TiebaMyHistoryCell::create sets, or no cell would be reused.
    auto cell =
        std::dynamic_pointer_cast<TiebaMyHistoryCell>(table.dequeueReusableCellWithIdentifier("HistoryCell"));
    return fill(cell ? cell : TiebaMyHistoryCell::create(), path.row);
}

double TiebaMyHistoryView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) {
    // Made once and never handed to the table, so measuring a row cannot overwrite one on screen.
    if (!sizingCell_) sizingCell_ = TiebaMyHistoryCell::create();
    return fill(sizingCell_, path.row)->frame().height();
}

void TiebaMyHistoryView::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRowAtIndexPath(path, true);
    // Refers into historyArray_ and holds only until that is replaced; both ids are read from it
    // before the push begins.
    const ns::Value& entry = historyArray_[static_cast<size_t>(path.row)];
    if (navigationController())
        navigationController()->pushViewController(
            std::make_shared<TiebaTopicView>(tiebaInfo_, TiebaReader::text(entry, "tiebaId"),
                                             TiebaReader::text(entry, "topicId"), std::nullopt),
            true);
}
