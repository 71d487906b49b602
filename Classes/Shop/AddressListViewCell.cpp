/*
 * Creates a row's views once in build, fills them from the stored record in fillData and switches
 * between a normal and an edit layout. The first fillData also subscribes the cell to the two edit
 * notifications, so a cell follows the mode only after it has been filled. The list may call
 * startEdit and endEdit directly as well; editLayout_ makes a repeated call harmless.
 */
#include "Classes/Shop/AddressListViewCell.h"

#include <vector>
#include "Classes/ShareFunction/PublicMethod.h"
#include "Classes/Shop/AddressLook.h"
#include "Classes/Shop/AddressRecord.h"

#include "Platform/Foundation/NotificationCenter.h"

using namespace AddressLook;

namespace {
// The telephone label spans 190 to 300 and would lie under the edit mark at 292. Moved left by 13
// it ends at 287 and leaves the mark free.
constexpr double kEditShift = 13;
constexpr double kEditDuration = 0.05;
}  // namespace

std::shared_ptr<AddressListViewCell> AddressListViewCell::create() {
    auto cell = std::make_shared<AddressListViewCell>(kIdentifier);
    cell->setUp();
    cell->setMenuPictures("icon_03", "icon_10");
    cell->build();
    return cell;
}

// The centre knows the cell by its plain address, so the entries must go before that address
// becomes invalid.
AddressListViewCell::~AddressListViewCell() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void AddressListViewCell::build() {
    const auto& content = actualContentView();
    nameLabel_ = label({34, 12, 130, 20}, ui::Font::systemFont(15), color("333333"));
    content->addSubview(nameLabel_);
    phoneImageView_ = picture({170, 14, 16, 16}, "icon_userCenter_phoneNum");
    content->addSubview(phoneImageView_);
    phoneNumLabel_ = label({190, 12, 110, 20}, ui::Font::systemFont(15), color("333333"));
    content->addSubview(phoneNumLabel_);
    editImageView_ = picture({292, 15, 8, 13}, "icon_55");
    content->addSubview(editImageView_);
    isStatuImageView_ = picture({0, 0, 44, 44}, "icon_address_default.png");
    content->addSubview(isStatuImageView_);
    line_ = ui::View::create();
    content->addSubview(line_);
    addressLabel_ = label({15, 44, kAddressWidth, 44}, ui::Font::systemFont(13), color("999999"));
    content->addSubview(addressLabel_);
}

// Uses the same width, font and limit of 44 as fillData, and the two must stay in step. A text of
// 31 points gives 88; one of 60 gives 134, which is 59 above the label, 60 for the text and 15
// below it.
double AddressListViewCell::heightFor(const ns::Value& record) {
    const double h = PublicMethod::getContentSize(kAddressWidth, AddressRecord::addressText(record),
                                                  ui::Font::systemFont(13))
                         .height;
    return h <= 44 ? 88 : h + 74;
}

void AddressListViewCell::fillData() {
    line_->setFrame({15, 44, kAddressWidth, 0.5});
    line_->setBackgroundColor(color("e1e1e1"));
    isStatuImageView_->setFrame({0, 0, 44, 44});
    isStatuImageView_->setHidden(!AddressRecord::isDefault(dataDic_));
    nameLabel_->setText(AddressRecord::text(dataDic_, "name"));
    phoneNumLabel_->setText(AddressRecord::text(dataDic_, "phone"));

    addressLabel_->setLineBreakMode(ui::LineBreakMode::WordWrap);
    addressLabel_->setNumberOfLines(0);
    addressLabel_->setFont(ui::Font::systemFont(13));
    addressLabel_->setText(AddressRecord::addressText(dataDic_));
    const double h = textHeight(addressLabel_->text(), addressLabel_->font(), kAddressWidth);
    // A short address sits in a fixed box of 44 points under the separator. A longer one starts 15
    // points below the separator and takes its measured height.
    addressLabel_->setFrame(h <= 44 ? ui::Rect{15, 44, kAddressWidth, 44}
                                    : ui::Rect{15, 59, kAddressWidth, h});

    // A recycled cell that is in the edit layout must keep its edit mark, so the mark is hidden
    // only outside that layout.
    if (!editLayout_) {
        editImageView_->setHidden(true);
        editImageView_->setAlpha(0);
    }
    // fillData runs again each time the cell is reused, but one subscription per cell is enough.
    if (observing_) return;
    observing_ = true;
    auto& centre = ns::NotificationCenter::defaultCenter();
    // A strong pointer held by the handlers would keep the cell alive in the centre, and the
    // destructor that removes them would never run.
    std::weak_ptr<AddressListViewCell> weak =
        std::static_pointer_cast<AddressListViewCell>(shared_from_this());
    centre.addObserver(this, "StartEdit", nullptr, [weak](const ns::Notification&) {
        if (auto me = weak.lock()) me->startEdit();
    });
    centre.addObserver(this, "EndEdit", nullptr, [weak](const ns::Notification&) {
        if (auto me = weak.lock()) me->endEdit();
    });
}

// Moves by a distance relative to the current frames, so shifts to the left and right must
// alternate. startEdit and endEdit ensure that through editLayout_.
void AddressListViewCell::shiftPhone(double dx, double editAlpha) {
    const std::vector<std::shared_ptr<ui::View>> moving{phoneImageView_, phoneNumLabel_};
    auto edit = editImageView_;
    // A hidden view would not show the fade-in, so the mark is revealed before the animation
    // starts.
    if (editAlpha > 0) edit->setHidden(false);
    ui::View::animate(kEditDuration, [moving, edit, dx, editAlpha] {
        for (const auto& view : moving) {
            ui::Rect frame = view->frame();
            frame.origin.x += dx;
            view->setFrame(frame);
        }
        edit->setAlpha(editAlpha);
    });
    if (editAlpha == 0) edit->setHidden(true);
}

void AddressListViewCell::startEdit() {
    // Both the notification and the list's cellForRowAtIndexPath can arrive here. Without this
    // check a second call would move the telephone picture from 157 on to 144.
    if (editLayout_) return;
    editLayout_ = true;
    shiftPhone(-kEditShift, 1);
}

void AddressListViewCell::endEdit() {
    if (!editLayout_) return;
    editLayout_ = false;
    shiftPhone(kEditShift, 0);
}
