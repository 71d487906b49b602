/*
 * Shows a scanned text with a QR picture made from it, and writes that picture to the photo album
 * when the user asks. The text has to be set before the view loads, because viewDidLoad reads it
 * once for both the text view and the picture. A long press captures the picture and opens a
 * sheet; the sheet's answer either drops the capture or starts the write, and the album's answer
 * ends the round with a toast.
 */
#include "Classes/Preview/ScanTextCtr.h"

#include "Classes/Preview/PreviewLook.h"
#include "Classes/ShareFunction/AppState.h"
#include "Platform/Camera/QrPicture.h"
#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/ActionSheet.h"
#include "Platform/UIKit/LongPressGestureRecognizer.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/Window.h"

std::shared_ptr<ScanTextCtr> ScanTextCtr::self() {
    return std::static_pointer_cast<ScanTextCtr>(shared_from_this());
}

void ScanTextCtr::viewDidLoad() {
    IOS7ViewController::viewDidLoad();
    const auto& s = sView();
    const double w = s->bounds().width();
    std::weak_ptr<ScanTextCtr> weak = self();
    PreviewLook::addBackdrop(s);
    PreviewLook::addTopBar(s, "二维码信息", [weak] {
        if (auto me = weak.lock()) me->backBtn();
    });

    textView_ = ui::TextView::create({20, 70, w - 40, 100});
    textView_->setBackgroundColor(ui::Color::clear());
    textView_->setEditable(false);
    textView_->setText(text_);
    textView_->setTextAlignment(ui::TextAlignment::Left);
    textView_->setTextColor(ui::Color::whiteColor());
    textView_->setFont(ui::Font::systemFont(15));
    s->addSubview(textView_);

    codeView_ = ui::ImageView::create({60, 200, kCodeSize, kCodeSize});
    // If no picture can be made of the text, the view stays without an image and longPress returns
    // at once.
    if (auto picture = camera::QrPicture::makeSquare(text_, kCodeSize))
        codeView_->setImage(camera::imageOf(*picture));
    // UIKit image views ignore touches by default, so the recogniser would get no press without
    // this.
    codeView_->setUserInteractionEnabled(true);
    codeView_->addGestureRecognizer(
        std::make_shared<ui::LongPressGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto me = weak.lock()) me->longPress();
        }));
    s->addSubview(codeView_);
}

void ScanTextCtr::backBtn() {
    if (auto nav = navigationController()) nav->popViewController(true);
}

void ScanTextCtr::longPress() {
    // A held press can call the handler more than once; longPress_ stays set until the sheet is
    // dismissed, so one press cannot stack several sheets.
    if (!codeView_->image() || longPress_) return;
    longPress_ = true;
    codeImage_ = codeView_->image();
    auto sheet = ui::ActionSheet::create("", self(), "取消", "", {"保存图片到手机相册"});
    sheet->setTag(kSheetTag);
    if (auto window = AppState::shared().window) sheet->showInView(window);
}

void ScanTextCtr::didDismissWithButtonIndex(ui::ActionSheet& sheet, long index) {
    if (sheet.tag() != kSheetTag) return;
    longPress_ = false;
    sheet.setHidden(true);
    // Index 0 is the save button, the sheet's only button besides cancel; any other index drops
    // the captured picture.
    if (index != 0 || !codeImage_) {
        codeImage_.reset();
        return;
    }
    // The album's callback holds the screen weakly, so a screen closed during the write is not
    // touched and shows no toast.
    std::weak_ptr<ScanTextCtr> weak = self();
    ui::PhotoAlbum::shared().writeImage(codeImage_, [weak](const std::optional<ui::Error>& error) {
        if (auto me = weak.lock()) me->imageDidFinishSaving(error ? error->localizedDescription : "");
    });
}

void ScanTextCtr::imageDidFinishSaving(const std::string& errorDescription) {
    codeImage_.reset();
    PreviewLook::toastCentre(errorDescription.empty() ? "成功保存到相册" : errorDescription);
}
