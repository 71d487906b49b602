/*
 * Runs the state of a swipe-out row menu: which cell is open, whether the table scrolls, and the
 * overlay that catches touches meanwhile. The cell's callbacks drive it, and setCustomEditing
 * switches scrolling and overlay together so that they cannot disagree. A touch outside the menu
 * buttons reaches the overlay, which asks the controller to close the menu; the cell then
 * animates, and its did-hide callback ends the state.
 */
#include "Classes/Shop/DASwipeViewController.h"

#include "Classes/Shop/AddressLook.h"

namespace {

// Over the whole screen while a menu is open.
class MenuOverlay : public ui::View {
public:
    explicit MenuOverlay(std::weak_ptr<DASwipeViewController> owner) : owner_(std::move(owner)) {}

    std::shared_ptr<ui::View> hitTest(ui::Point p) override {
        auto owner = owner_.lock();
        if (!owner || isHidden()) return nullptr;
        // The open row's buttons take their touches; anything else closes the menu.
        if (auto cell = owner->cellDisplayingMenuOptions()) {
            // The point goes from overlay to window to cell coordinates, because the cell sits in
            // the scrolled table and shares no origin with the overlay.
            const ui::Point inCell = cell->convertPointFromView(convertPointToView(p, nullptr), nullptr);
            auto hit = cell->pointInside(inCell) ? cell->hitTest(inCell) : nullptr;
            for (const auto& button : {cell->moreOptionsButton(), cell->deleteButton()})
                if (hit && (hit == button || hit->isDescendantOfView(button.get()))) return hit;
        }
        // Returning the overlay itself stops the touch here, so the rows beneath never see it.
        return shared_from_this();
    }
    void touchesBegan(ui::Point) override {}
    void touchesEnded(ui::Point) override {
        if (auto owner = owner_.lock()) owner->hideMenuOptionsAnimated();
    }

private:
    // Weak because the controller owns the overlay; a strong pointer back would keep both alive
    // for good.
    std::weak_ptr<DASwipeViewController> owner_;
};

}  // namespace

void DASwipeViewController::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    customEditing_ = false;
    customEditingAnimationInProgress_ = false;
    const auto& s = sView();
    const double w = s->bounds().width(), h = s->bounds().height();
    tableView_ = ui::TableView::create({0, 44, w, h - 44}, ui::TableViewStyle::Plain);
    tableView_->setBackgroundColor(AddressLook::color("f0efed"));
    tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    s->addSubview(tableView_);
    // shared_from_this needs the controller to be owned by a shared_ptr already, so it cannot be a
    // plain local object.
    auto me = std::static_pointer_cast<DASwipeViewController>(shared_from_this());
    refreshHeader_ = RVRefreshDataPromptView3::create(tableView_, me);
    refreshHeader_->setActive(true);
    refreshHeader_->setIsLoading(false);
    // Added after the table so that it is drawn above it.
    dicView_ = AddressLook::addBusyIndicator(s);
}

void DASwipeViewController::contextMenuDidShow(ui::ContextMenuCell& cell) {
    cellDisplayingMenuOptions_ = std::static_pointer_cast<ui::ContextMenuCell>(cell.shared_from_this());
    setCustomEditing(true);
    customEditingAnimationInProgress_ = false;
}

void DASwipeViewController::contextMenuDidHide(ui::ContextMenuCell&) {
    setCustomEditing(false);
    customEditingAnimationInProgress_ = false;
}

void DASwipeViewController::deleteButtonTapped(ui::ContextMenuCell&) {
    // Ends the menu state at once, without waiting for a hide animation.
    setCustomEditing(false);
}

void DASwipeViewController::hideMenuOptionsAnimated() {
    if (auto cell = cellDisplayingMenuOptions()) {
        // The state stays on during the animation; contextMenuDidHide turns it off when the cell
        // reports the end.
        cell->setMenuOptionsViewHidden(true, true);
    } else {
        // The cell is held weakly and may be gone. No callback would then arrive, so the state is
        // cleared directly; otherwise the overlay would stay and the table would not scroll.
        setCustomEditing(false);
    }
}

void DASwipeViewController::setCustomEditing(bool editing) {
    customEditing_ = editing;
    tableView_->setScrollEnabled(!editing);
    if (editing) {
        if (!overlayView_) {
            overlayView_ = std::make_shared<MenuOverlay>(
                std::static_pointer_cast<DASwipeViewController>(shared_from_this()));
            overlayView_->setBackgroundColor(ui::Color::clear());
        }
        // The overlay is created once and reused, so its frame is refreshed at each opening in
        // case the view has changed size.
        overlayView_->setFrame(view()->bounds());
        view()->addSubview(overlayView_);
    } else {
        cellDisplayingMenuOptions_.reset();
        if (overlayView_) overlayView_->removeFromSuperview();
    }
}
