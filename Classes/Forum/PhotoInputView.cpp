/*
 * Builds a sideways scrolling strip of photo slots and keeps it in step with photoArray_, whose
 * order is the order on screen. A photo from the picker goes through addPhoto, which appends an
 * entry and makes a slot; the tag the two share is how one is found from the other later. Adding,
 * removing and swapping change the array first and then call freshContentFor, which recounts and
 * lays the strip out. The slots report their drags back here, and entries change places while the
 * finger is still moving.
 */
#include "Classes/Forum/PhotoInputView.h"

#include <algorithm>
#include <cmath>

#include "Classes/Forum/ForumLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Window.h"

namespace {

constexpr int kSheetTag = 999;
constexpr double kThumbWidth = 84, kThumbHeight = 124, kSlotHeight = 150;

}  // namespace

// The wiring is done here and not in a constructor, because the scroll view's delegate and the tap
// handler need a shared pointer to the finished view.
std::shared_ptr<PhotoInputView> PhotoInputView::create(
    ui::Rect frame, const std::shared_ptr<ui::ViewController>& parentController) {
    auto view = std::make_shared<PhotoInputView>(frame);
    view->parentController_ = parentController;
    const double w = frame.width(), h = frame.height(), cx = w / 2, cy = h / 2;
    view->setUserInteractionEnabled(true);
    view->setClipsToBounds(true);
    view->setBackgroundColor(ForumLook::colour("f5f5f5"));
    view->baseScrollView_ = ui::ScrollView::create({0, 0, w, h});
    view->baseScrollView_->setTag(200);
    view->baseScrollView_->setBackgroundColor(ui::Color::clear());
    view->baseScrollView_->setShowsHorizontalScrollIndicator(false);
    view->baseScrollView_->setShowsVerticalScrollIndicator(false);
    view->baseScrollView_->setScrollsToTop(false);
    view->baseScrollView_->setDelegate(view);
    view->addSubview(view->baseScrollView_);

    view->selectPicBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    view->selectPicBtn_->setTag(201);
    view->selectPicBtn_->setFrame({0, 0, kThumbWidth, kThumbHeight});
    view->selectPicBtn_->setCenter({cx, cy - 25});
    view->selectPicBtn_->setBackgroundColor(ui::Color::clear());
    view->selectPicBtn_->setImage(ui::Image::imageNamed("btn_add_photo_n.png"));
    view->selectPicBtn_->setImage(ui::Image::imageNamed("btn_add_photo_s.png"), ui::ControlStateHighlighted);
    ForumLook::onTap(view->selectPicBtn_, ForumLook::call(view, &PhotoInputView::selectPicBtn));
    view->baseScrollView_->addSubview(view->selectPicBtn_);

    view->defaultLabel_ = ui::Label::create();
    view->defaultLabel_->setTag(202);
    view->defaultLabel_->setFont(ui::Font::systemFont(12));
    view->defaultLabel_->setTextColor(ui::Color::grayColor());
    view->defaultLabel_->setBackgroundColor(ui::Color::clear());
    view->defaultLabel_->setText("共可选择9张图片");
    // The label sits on the panel and not in the scroll view, so it stays in place while the
    // photos scroll.
    view->addSubview(view->defaultLabel_);
    view->layoutLabel();
    return view;
}

// Must follow each change of the text: the label is first sized to its words, then centred with
// that size.
void PhotoInputView::layoutLabel() {
    defaultLabel_->sizeToFit();
    defaultLabel_->setCenter({frame().width() / 2, frame().height() / 2 + 70});
}

void PhotoInputView::selectPicBtn() {
    // The limit is kept here, before the sheet opens; addPhoto does not check it, so a caller that
    // goes there directly has to.
    if (static_cast<int>(photoArray_.size()) >= kMaxPhotos) {
        iToast::showText("最多添加9张照片", iToast::Center, 1000);
        return;
    }
    auto sheet =
        ui::ActionSheet::create("添加照片", std::static_pointer_cast<PhotoInputView>(shared_from_this()),
                                "取消", "", {"从相册选择", "拍照"});
    sheet->setTag(kSheetTag);
    if (auto window = ui::Application::shared().keyWindow()) sheet->showInView(window);
}

void PhotoInputView::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    if (sheet.tag() != kSheetTag || index == sheet.cancelButtonIndex()) return;
    // The choice is told by its title, so this text must stay the same as the one given to the
    // sheet in selectPicBtn; any other button opens the album. Without a camera nothing opens.
    if (sheet.buttonTitleAtIndex(index) == "拍照") {
        if (ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerSourceType::Camera))
            openPicker(ui::ImagePickerSourceType::Camera);
    } else {
        openPicker(ui::ImagePickerSourceType::PhotoLibrary);
    }
}

void PhotoInputView::openPicker(ui::ImagePickerSourceType source) {
    auto parent = parentController_.lock();
    if (!parent) return;
    auto picker = std::make_shared<ui::ImagePickerController>();
    picker->setSourceType(source);
    picker->setShowsCameraControls(true);
    picker->setDelegate(std::static_pointer_cast<PhotoInputView>(shared_from_this()));
    parent->presentViewController(
        picker, true, [] { ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default); });
}

// Takes back the status bar style that openPicker set for the picker. The bar is shown only when
// the flag is "0".
void PhotoInputView::restoreStatusBar() {
    auto& app = ui::Application::shared();
    app.setStatusBarStyle(ui::StatusBarStyle::LightContent);
    app.setStatusBarHidden(AppState::shared().fullScreenFlag != "0");
}

void PhotoInputView::didFinishPickingMediaWithInfo(ui::ImagePickerController&, const ui::PickedMedia& info) {
    if (info.originalImage) addPhoto(info.originalImage);
}

void PhotoInputView::imagePickerControllerDidCancel(ui::ImagePickerController&) {
    if (auto parent = parentController_.lock()) parent->dismissViewController(true);
    restoreStatusBar();
}

void PhotoInputView::addPhoto(std::shared_ptr<const ui::Image> image) {
    // The picture cache of the forum's pictures stays as it is: a photo needs no room of it.
    const int n = ++photoTag_;
    // The number n only rises and is not reused after a removal, so viewWithTag cannot meet an
    // older slot. After three photos, with the second removed, the next one is still number 4 and
    // has the tags 2004, 6004 and 7004.
    photoArray_.push_back({image, 2000 + n});
    auto slot = DirectionView::create({0, 0, kSlotWidth, kSlotHeight});
    slot->delegate = std::static_pointer_cast<PhotoInputView>(shared_from_this());
    slot->setIndex(n);
    slot->setTag(2000 + n);
    auto thumb = ui::ImageView::create(ui::Rect{0, 0, kThumbWidth, kThumbHeight});
    thumb->setTag(6000 + n);
    thumb->setImage(image);
    thumb->setContentMode(ui::ContentMode::ScaleAspectFill);
    thumb->setClipsToBounds(true);
    thumb->setCenter({kSlotWidth / 2, kSlotHeight / 2});
    slot->addSubview(thumb);
    auto remove = ui::Button::buttonWithType(ui::ButtonType::Custom);
    remove->setTag(7000 + n);
    remove->setFrame({80, 0, 24, 24});
    remove->setBackgroundColor(ui::Color::clear());
    remove->setImage(ui::Image::imageNamed("btn_add_photo_close_n.png"));
    // The slot holds the button and the button holds this handler, so a strong pointer to the slot
    // would keep all three alive for good.
    std::weak_ptr<PhotoInputView> weak = std::static_pointer_cast<PhotoInputView>(shared_from_this());
    std::weak_ptr<DirectionView> weakSlot = slot;
    ForumLook::onTap(remove, [weak, weakSlot] {
        auto self = weak.lock();
        if (auto s = weakSlot.lock(); self && s) self->photoCloseBtn(s);
    });
    slot->addSubview(remove);
    // The centring serves only to find y; the next line replaces x. The photo is already in the
    // array, hence the minus one: the third stands at 2 * 104 = 208.
    slot->setCenter({frame().width() / 2, frame().height() / 2 - 25});
    slot->setFrame({(photoArray_.size() - 1) * kSlotWidth, slot->frame().y(), kSlotWidth, kSlotHeight});
    baseScrollView_->addSubview(slot);
    freshContentFor(kAdded);
    restoreStatusBar();
    // The check lets a photo be added when no picker is on screen.
    if (auto parent = parentController_.lock(); parent && parent->presentedViewController())
        parent->dismissViewController(true);
}

void PhotoInputView::photoCloseBtn(const std::shared_ptr<ui::View>& slot) {
    auto it = std::find_if(photoArray_.begin(), photoArray_.end(),
                           [&](const PhotoItemInfo& p) { return p.tag == slot->tag(); });
    // The entry has to go before freshContentFor counts and moves the slots up: with the second of
    // three removed, the third goes from 208 to 104.
    if (it != photoArray_.end()) photoArray_.erase(it);
    slot->removeFromSuperview();
    freshContentFor(kRemoved);
}

void PhotoInputView::removeAllPhotos() {
    // The slots are found through the tags in the array, so it is cleared only after this loop.
    for (const auto& photo : photoArray_)
        if (auto slot = baseScrollView_->viewWithTag(photo.tag)) slot->removeFromSuperview();
    photoArray_.clear();
    freshContentFor(kRemoved);
}

// kAdded and kRemoved renew the delegate's count, the content width, the text and the add button;
// kAdded also scrolls, while kRemoved and kExchanged put the slots back in array order.
// photoCount_ is set nowhere else, so a change to the size of photoArray_ must be followed by this
// call.
void PhotoInputView::freshContentFor(Reason reason) {
    photoCount_ = static_cast<int>(photoArray_.size());
    const double w = frame().width(), h = frame().height();
    if (reason == kAdded || reason == kRemoved) {
        if (auto d = delegate.lock()) d->updatePhotoShowNum(photoCount_);
        // One slot more than the photos leaves room for the add button, and the strip is never
        // narrower than the panel. In a panel 320 wide, one photo gives 320 and three give 416.
        baseScrollView_->setContentSize({std::max(photoCount_ * kSlotWidth + kSlotWidth, w), h});
        if (photoCount_ > 0) {
            defaultLabel_->setText("已选" + std::to_string(photoCount_) + "张，还可以添加" +
                                   std::to_string(kMaxPhotos - photoCount_) + "张");
            const ui::Rect f = selectPicBtn_->frame();
            // The 10 centres the button, 84 wide, in its slot of 104.
            selectPicBtn_->setFrame({photoCount_ * kSlotWidth + 10, f.y(), f.width(), f.height()});
        } else {
            defaultLabel_->setText("共可选择9张图片");
            selectPicBtn_->setCenter({w / 2, h / 2 - 25});
        }
        layoutLabel();
    }
    if (reason == kAdded) {
        // Scrolls until the add button shows with 20 to spare, but not beyond the content. With
        // three photos in a width of 320 the button ends at 406, so 106 is wanted and 416 - 320 =
        // 96 is used; with one photo the result is 0.
        const double right = selectPicBtn_->frame().maxX() + 20;
        const double offset = std::max(0.0, std::min(right - w, baseScrollView_->contentSize().width - w));
        baseScrollView_->setContentOffset({offset, 0}, true);
    }
    if (reason == kRemoved || reason == kExchanged) {
        for (size_t i = 0; i < photoArray_.size(); ++i) {
            if (auto slot = baseScrollView_->viewWithTag(photoArray_[i].tag)) {
                const ui::Rect f = slot->frame();
                slot->setFrame({i * kSlotWidth, f.y(), f.width(), f.height()});
            }
        }
    }
}

// Positions left of the strip or past the last photo give -1, so the add button's place is no
// target. With two photos, 150 gives 1 and 230 gives -1.
int PhotoInputView::indexOfLocation(double x) const {
    const int index = static_cast<int>(std::floor(x / kSlotWidth));
    return x >= 0 && index <= photoCount_ - 1 ? index : -1;
}

// Gives the place in the present order, which differs from the number in the tag once photos were
// removed or swapped.
int PhotoInputView::positionOfTag(int tag) const {
    for (size_t i = 0; i < photoArray_.size(); ++i)
        if (photoArray_[i].tag == tag) return static_cast<int>(i);
    return -1;
}

void PhotoInputView::toucheMovedWith(DirectionView& view, ui::Point location,
                                     ui::GestureRecognizer& gesture) {
    auto slot = baseScrollView_->viewWithTag(view.tag());
    if (!slot) return;
    baseScrollView_->bringSubviewToFront(slot);
    // Measured in the scroll view's content, so it counts from the first slot however far the
    // strip is scrolled.
    const double x = gesture.locationInView(baseScrollView_.get()).x;
    const ui::Rect f = slot->frame();
    slot->setFrame({x - location.x, f.y(), f.width(), f.height()});
    const int under = indexOfLocation(x);
    const int own = std::max(0, positionOfTag(view.tag()));
    // Once swapped, the dragged photo's own place is the one under the finger, so further moves
    // there do nothing. Dragging the first photo to 130 gives under 1 and own 0; at the next move
    // both are 1.
    if (under >= 0 && under != own) {
        if (auto other = baseScrollView_->viewWithTag(photoArray_[static_cast<size_t>(under)].tag)) {
            baseScrollView_->sendSubviewToBack(other);
            ui::View::animate(0.25, [other, own] {
                const ui::Rect o = other->frame();
                other->setFrame({own * kSlotWidth, o.y(), o.width(), o.height()});
            });
        }
        // Only these two change places: a fast drag from the first slot to the third leaves the
        // second where it is.
        std::swap(photoArray_[static_cast<size_t>(under)], photoArray_[static_cast<size_t>(own)]);
        freshContentFor(kExchanged);
        // freshContentFor has just put every slot on its grid place, the dragged one too, so that
        // one is set under the finger again.
        slot->setFrame({x - location.x, f.y(), f.width(), f.height()});
    }
    if (x >= 0 && x <= baseScrollView_->contentSize().width) {
        // Aims to have the slot's right edge 20 inside the panel, within the scrollable range. In
        // a width of 320 with four photos, a slot at 300 gives 300 + 20 - 320 + 104 = 104. The
        // inner max keeps the upper bound from falling below the lower, which std::clamp does not
        // allow.
        const double offset =
            std::clamp(slot->frame().x() + 20 - frame().width() + slot->frame().width(), 0.0,
                       std::max(0.0, baseScrollView_->contentSize().width - frame().width()));
        if (slot->frame().maxX() > baseScrollView_->contentOffset().x + frame().width() ||
            slot->frame().x() < baseScrollView_->contentOffset().x)
            baseScrollView_->setContentOffset({offset, 0}, true);
    }
}

// The array got its order during the moves, so only the view is left to snap to its slot: let go
// at 130, it slides to 104.
void PhotoInputView::toucheDidEndMoved(DirectionView& view, ui::Point, ui::GestureRecognizer& gesture) {
    auto slot = baseScrollView_->viewWithTag(view.tag());
    if (!slot) return;
    int target = indexOfLocation(gesture.locationInView(baseScrollView_.get()).x);
    // A finger let go outside the photos sends the slot back to the place its entry holds.
    if (target < 0) target = positionOfTag(view.tag());
    const double x = target < 0 || target >= photoCount_ ? 0 : target * kSlotWidth;
    ui::View::animate(0.25, [slot, x] {
        const ui::Rect f = slot->frame();
        slot->setFrame({x, f.y(), f.width(), f.height()});
    });
}
