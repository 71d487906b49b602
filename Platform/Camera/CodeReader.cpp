#include "Platform/Camera/CodeReader.h"

#include <cstring>

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Screen.h"

namespace camera {

namespace {

// The frame as a picture for the camera view (premultiplied ARGB words, as Cairo keeps them).
std::shared_ptr<ui::Image> pictureOf(const render::Bitmap& frame) {
    cairo_surface_t* s = frame.surface();
    cairo_surface_flush(s);
    const int w = frame.width(), h = frame.height(), stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * w], data + size_t(y) * stride, size_t(w) * 4);
    return ui::Image::imageWithPixels(w, h, std::move(pixels));
}

}  // namespace

void CodeReader::loadView() {
    auto view = ui::View::create(ui::Screen::main().bounds());
    view->setBackgroundColor(ui::Color::blackColor());
    view->setAutoresizesSubviews(true);
    preview_ = ui::ImageView::create(view->bounds());
    preview_->setContentMode(ui::ContentMode::ScaleAspectFit);
    view->addSubview(preview_);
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
    view();
    preview_->setImage(pictureOf(frame));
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
    if (auto d = delegate_.lock()) d->imagePickerController(*this, symbols);
}

}  // namespace camera
