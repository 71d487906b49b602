/*
 * Shows frames handed to it and reports the codes found in them. capturePicture reads a file and
 * passes it to captureFrame, which updates the preview, runs the scanner and sends a non-empty
 * result to the delegate.
 */
#include "Platform/Camera/CodeReader.h"

#include "Platform/Camera/QrPicture.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Screen.h"

namespace camera {

void CodeReader::loadView() {
    auto view = ui::View::create(ui::Screen::main().bounds());
    view->setBackgroundColor(ui::Color::blackColor());
    view->setAutoresizesSubviews(true);
    preview_ = ui::ImageView::create(view->bounds());
    preview_->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->addSubview(preview_);
    // An overlay set before the view loads is attached here, after the preview so that it lies on
    // top; setCameraOverlayView attaches later ones itself.
    if (overlay_) view->addSubview(overlay_);
    setView(view);
}

void CodeReader::setCameraOverlayView(std::shared_ptr<ui::View> overlay) {
    if (overlay_) overlay_->removeFromSuperview();
    overlay_ = std::move(overlay);
    if (isViewLoaded() && overlay_) view()->addSubview(overlay_);
}

bool CodeReader::captureFrame(const render::Bitmap& frame) {
    if (!running_) return false;
    // Forces loadView to run if it hasn't yet, since that is what creates preview_.
    view();
    preview_->setImage(imageOf(frame));
    auto symbols = scanner_.scan(frame);
    if (!symbols.empty()) report(symbols);
    return true;
}

bool CodeReader::capturePicture(const std::filesystem::path& file) {
    if (!running_) return false;
    auto frame = render::Bitmap::readPng(file);
    return frame && captureFrame(*frame);
}

void CodeReader::report(const std::vector<CodeSymbol>& symbols) {
    // The delegate is held weakly, so results are dropped once it is gone.
    if (auto d = delegate_.lock()) d->imagePickerController(*this, symbols);
}

}  // namespace camera
