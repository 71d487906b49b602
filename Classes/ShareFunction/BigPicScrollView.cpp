/*
 * Puts one picture view inside a zooming scroll view and acts as delegate for the scroll view, the
 * picture and the save sheet. A long press opens the sheet, its dismissal starts the album write,
 * and the album's answer ends in a toast; a tap goes through backBtn to PictureOverlay.
 * longPressed_ is true from the opening of the sheet until its dismissal.
 */
#include "Classes/ShareFunction/BigPicScrollView.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PictureOverlay.h"
#include "Classes/ShareFunction/iToast.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/LongPressGestureRecognizer.h"
#include "Platform/UIKit/Window.h"

// The delegates and the gesture are wired here rather than in the constructor, because they need
// weak pointers to the view, which exist only once a shared_ptr owns it.
std::shared_ptr<BigPicScrollView> BigPicScrollView::create(ui::Rect frame, const std::string& picUrl,
                                                           std::shared_ptr<const ui::Image> image) {
    auto view = std::make_shared<BigPicScrollView>(frame);
    view->picUrl_ = picUrl;
    view->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(view));

    auto imageView = OneWPItemView::create({0, 0, frame.width(), frame.height()});
    imageView->setBackgroundColor(ui::Color::clear());
    imageView->setDelegate(std::weak_ptr<OneWPItemViewDelegate>(view));
    imageView->activityIndicator()->setStyle(ui::ActivityIndicatorViewStyle::White);
    imageView->setIsDetail(true);
    imageView->setUserInteractionEnabled(true);
    imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    imageView->setImage(std::move(image));
    view->contextImageView_ = imageView;
    view->addSubview(imageView);

    std::weak_ptr<BigPicScrollView> weak = view;
    // The view owns the recognizer, so the handler holds it weakly; a strong pointer would form a
    // cycle and keep the view alive.
    view->addGestureRecognizer(
        std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer& r) {
            if (auto self = weak.lock()) self->longPress(r);
        }));
    return view;
}

BigPicScrollView::BigPicScrollView(ui::Rect frame) : CenteringZoomView(frame) {
    setBackgroundColor(ui::Color::blackColor());
}

void BigPicScrollView::longPress(ui::GestureRecognizer&) {
    // Without a picture there is nothing to save, and while a sheet is open further calls must not
    // stack a second one.
    if (!contextImageView_->image() || longPressed_) return;
    longPressed_ = true;
    auto sheet = ui::ActionSheet::create("",
                                         std::weak_ptr<ui::ActionSheetDelegate>(
                                             std::static_pointer_cast<BigPicScrollView>(shared_from_this())),
                                         "取消", "", {"保存图片到手机相册"});
    sheet->setTag(kSaveSheetTag);
    sheet->showInView(AppState::shared().window);
}

void BigPicScrollView::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    // Cleared for every button, cancel included; otherwise no later long press would open the
    // sheet.
    longPressed_ = false;
    sheet.setHidden(true);
    // Index 0 is the save button; any other index ends here without saving.
    if (index != 0) return;
    std::weak_ptr<BigPicScrollView> weak = std::static_pointer_cast<BigPicScrollView>(shared_from_this());
    ui::PhotoAlbum::shared().writeImage(contextImageView_->image(),
                                        [weak](const std::optional<ui::Error>& error) {
                                            // If the view is closed before the album answers, the
                                            // picture is still handed over for saving but no toast
                                            // appears.
                                            if (auto self = weak.lock()) self->didFinishSaving(error);
                                        });
}

void BigPicScrollView::didFinishSaving(const std::optional<ui::Error>& error) {
    auto toast = iToast::makeToast(error ? error->localizedDescription : std::string("成功保存到相册"));
    toast->setToastPosition(iToast::Center);
    toast->setToastDuration(1000);
    toast->show();
}

void BigPicScrollView::oneWPItemViewtouchesEnded(OneWPItemView&) {
    backBtn();
}

void BigPicScrollView::backBtn() {
    PictureOverlay::close(*this);
}
