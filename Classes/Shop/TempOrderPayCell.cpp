/*
 * Shows the pay types a seller accepts and the note field, and reports each change to the delegate
 * with the order's index. The owner sets the flags, row and delegate and then calls configUI; its
 * preselection and the member's taps both end in choose, which keeps one button selected and
 * reports it. Note edits and keyboard moves arrive as notifications, registered by create and
 * dropped by the destructor. Table and delegate are held weakly, so the row keeps neither alive.
 */
#include "Classes/Shop/TempOrderPayCell.h"

#include "Classes/Shop/ShopLook.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/TapGestureRecognizer.h"

using namespace ShopLook;

// The observers are registered under this raw pointer, so they must go before the address can be
// used by another object.
TempOrderPayCell::~TempOrderPayCell() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

// The cell has to be in a shared_ptr before it is wired up: the buttons, the text field's delegate
// and observe all need a pointer to it, which a constructor couldn't give.
std::shared_ptr<TempOrderPayCell> TempOrderPayCell::create() {
    auto cell = std::make_shared<TempOrderPayCell>();
    cell->setFrame({0, 0, 320, 88});
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const auto& content = cell->contentView();
    content->setBackgroundColor(ui::Color::whiteColor());
    cell->payLabel = label({15, 0, 80, 44}, ui::Font::systemFont(14), color("333333"));
    cell->payLabel->setText("支付方式");
    cell->tipsLabel = label({15, 44, 80, 44}, ui::Font::systemFont(14), color("333333"));
    cell->tipsLabel->setText("给卖家留言");
    // The cell owns its buttons, so a strong pointer in their tap closures would be a cycle and
    // the destructor would never run.
    std::weak_ptr<TempOrderPayCell> weak = cell;
    auto choiceButton = [&](ui::Rect frame, const std::string& title, void (TempOrderPayCell::*fn)()) {
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setFrame(frame);
        button->setTitle(title);
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTitleColor(ui::Color::rgba(0.529, 0.529, 0.529));
        button->setTitleColor(ui::Color::rgba(0.263, 0.725, 0.965), ui::ControlStateSelected);
        button->setBackgroundImage(ui::Image::imageNamed("icon_62"), ui::ControlStateSelected);
        onTap(button, [weak, fn] {
            if (auto me = weak.lock()) (me.get()->*fn)();
        });
        return button;
    };
    cell->payOnLineBtn = choiceButton({140, 7, 80, 30}, "在线支付", &TempOrderPayCell::payOnLineBtnClicked);
    cell->payOfflineBtn = choiceButton({225, 7, 80, 30}, "货到付款", &TempOrderPayCell::payOffLineBtnClicked);
    cell->noteTF = ui::TextField::create({95, 52, 210, 28});
    cell->noteTF->setFont(ui::Font::systemFont(13));
    cell->noteTF->setPlaceholder("选填：给卖家的说明");
    cell->noteTF->setReturnKeyType(ui::ReturnKeyType::Done);
    cell->noteTF->setDelegate(cell);
    cell->line1 = line({0, 0, 320, 0.5});
    cell->line2 = line({15, 44, 290, 0.5});
    cell->line3 = line({0, 88, 320, 0.5});
    for (const std::shared_ptr<ui::View>& view :
         {std::shared_ptr<ui::View>(cell->payLabel), std::shared_ptr<ui::View>(cell->tipsLabel),
          std::shared_ptr<ui::View>(cell->payOnLineBtn), std::shared_ptr<ui::View>(cell->payOfflineBtn),
          std::shared_ptr<ui::View>(cell->noteTF), cell->line1, cell->line2, cell->line3})
        content->addSubview(view);
    // Comes after noteTF is made, because its address is the filter for the text notification.
    cell->observe();
    return cell;
}

// Starts from a clean state: the online button goes back to its own place, which the online-only
// case changes, and both are deselected so that choose doesn't return early. The preselection is
// therefore reported to the delegate even if the member never taps. With neither pay type
// accepted, both buttons stay visible and unselected.
void TempOrderPayCell::configUI(int chosenType, const std::string& note) {
    payOnLineBtn->setFrame({140, 7, 80, 30});
    payOnLineBtn->setHidden(false);
    payOfflineBtn->setHidden(false);
    payOnLineBtn->setSelected(false);
    payOfflineBtn->setSelected(false);
    noteTF->setText(note);
    if (isOnLine_ && isOffLine_) {
        // Only a stored 0 picks cash on delivery; both -1 and 1 give online.
        choose(chosenType == 0 ? 0 : 1);
    } else if (isOnLine_) {
        // The single button takes the right-hand place, x = 225. The stored type is ignored here:
        // if it was 0, choose(1) replaces it and tells the delegate.
        payOnLineBtn->setFrame(payOfflineBtn->frame());
        payOfflineBtn->setHidden(true);
        choose(1);
    } else if (isOffLine_) {
        payOnLineBtn->setHidden(true);
        choose(0);
    }
}

void TempOrderPayCell::choose(int type) {
    const auto& chosen = type == 1 ? payOnLineBtn : payOfflineBtn;
    const auto& other = type == 1 ? payOfflineBtn : payOnLineBtn;
    // A tap on the selected button changes nothing and isn't reported again.
    if (chosen->isSelected()) return;
    chosen->setSelected(true);
    other->setSelected(false);
    if (auto delegate = delegate_.lock()) delegate->payTypeChange(row_, type);
}

// The flag matters when neither type is accepted, as the button is then still visible and can be
// tapped.
void TempOrderPayCell::payOnLineBtnClicked() {
    if (isOnLine_) choose(1);
}

void TempOrderPayCell::payOffLineBtnClicked() {
    if (isOffLine_) choose(0);
}

bool TempOrderPayCell::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

// The table owns the tap and the cell only watches it, so a live endEditTap_ means one is already
// in place and no second is added.
void TempOrderPayCell::textFieldDidBeginEditing(ui::TextField&) {
    auto table = tableView_.lock();
    if (!table || endEditTap_.lock()) return;
    std::weak_ptr<ui::TextField> weakField = noteTF;
    auto tap = std::make_shared<ui::TapGestureRecognizer>([weakField](ui::GestureRecognizer&) {
        if (auto field = weakField.lock()) field->resignFirstResponder();
    });
    endEditTap_ = tap;
    table->addGestureRecognizer(tap);
}

// Once removed, the tap no longer takes touches on the table, and the next edit can add a new one.
void TempOrderPayCell::textFieldDidEndEditing(ui::TextField&) {
    auto tap = endEditTap_.lock();
    auto table = tableView_.lock();
    if (tap && table) table->removeGestureRecognizer(tap.get());
    endEditTap_.reset();
}

// The note is reported on every edit; the row stays above the keyboard while its note is edited.
void TempOrderPayCell::observe() {
    auto& center = ns::NotificationCenter::defaultCenter();
    std::weak_ptr<TempOrderPayCell> weak = std::static_pointer_cast<TempOrderPayCell>(shared_from_this());
    // Limited to this cell's own field, so typing in another order's note isn't reported here. The
    // row is read when the text changes, not when the observer is added.
    center.addObserver(this, ui::TextField::kTextDidChangeNotification, noteTF.get(),
                       [weak](const ns::Notification&) {
                           auto me = weak.lock();
                           if (!me) return;
                           if (auto delegate = me->delegate_.lock())
                               delegate->tipsStringChange(me->row_, me->noteTF->text());
                       });
    // Each payment row hears about the keyboard, so the row whose note isn't being edited must
    // leave the table alone.
    center.addObserver(
        this, ui::Keyboard::kWillShowNotification, nullptr, [weak](const ns::Notification& note) {
            auto me = weak.lock();
            auto table = me ? me->tableView_.lock() : nullptr;
            if (!table || !me->noteTF->isEditing() || !table->superview()) return;
            const double keyboard =
                ui::Keyboard::frameFromUserInfo(note.userInfo, ui::Keyboard::kFrameEndKey).height();
            // Saved before the early return below, because the hide observer restores this offset
            // whether or not the table was lifted.
            me->contentOffset_ = table->contentOffset();
            // The row's top is measured in the table's superview. With a keyboard of 216, a top of
            // 300 and a table 392 high, the overlap is 216 + 344 - 392 = 168, so an offset of 50
            // becomes 218. Zero or less needs no scrolling.
            const double top = me->convertPointToView({0, 0}, table->superview().get()).y;
            const double overlap = keyboard + (top + 44) - table->bounds().height();
            if (overlap <= 0) return;
            const ui::Point lifted{me->contentOffset_.x, me->contentOffset_.y + overlap};
            ui::Keyboard::animateAlongside(note.userInfo, ui::AnimationOptionBeginFromCurrentState,
                                           [&] { table->setContentOffset(lifted); });
        });
    // Puts the table back where it was when the keyboard came up, dropping any scrolling done in
    // between.
    center.addObserver(
        this, ui::Keyboard::kWillHideNotification, nullptr, [weak](const ns::Notification& note) {
            auto me = weak.lock();
            auto table = me ? me->tableView_.lock() : nullptr;
            if (!table || !me->noteTF->isEditing()) return;
            ui::Keyboard::animateAlongside(note.userInfo, ui::AnimationOptionBeginFromCurrentState,
                                           [&] { table->setContentOffset(me->contentOffset_); });
        });
}
