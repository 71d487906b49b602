/*
 * Runs picking as two screens: a choice screen (a grid of library pictures or a camera preview)
 * and, when editing is allowed, a confirmation screen. Both are built in stage_, which is thrown
 * away and made anew at a change of step. A choice puts the picture in chosen_ and goes to
 * showEditing or straight to finish, which hands the result to the delegate; cancel empties
 * chosen_ and tells the delegate. The picker does not close itself, so that is left to the
 * delegate. The camera picture is shared by all pickers and accessed under its mutex.
 */
#include "Platform/PhotoAlbum/ImagePickerController.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Platform/PhotoAlbum/PhotoAlbum.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Screen.h"

namespace fs = std::filesystem;

namespace ui {

namespace {

std::mutex cameraMutex;
std::shared_ptr<const Image> cameraPicture;

constexpr double kBarHeight = 64, kThumb = 75, kGap = 4;

// A sample picture of the library: a vertical blend between two colours with a disc of a third.
std::shared_ptr<const Image> samplePicture(uint32_t top, uint32_t bottom, uint32_t disc) {
    constexpr int w = 480, h = 360;
    auto channel = [](uint32_t c, int shift) { return static_cast<double>((c >> shift) & 0xFF); };
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const double t = static_cast<double>(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            const bool inDisc = std::hypot(x - w * 0.62, y - h * 0.42) < h * 0.22;
            // Starts opaque; red, green and blue are then blended apart and put in their own
            // bytes, since blending the whole word would carry between channels.
            uint32_t word = 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                const double v = inDisc ? channel(disc, shift)
                                        : channel(top, shift) * (1 - t) + channel(bottom, shift) * t;
                word |= static_cast<uint32_t>(std::lround(v)) << shift;
            }
            pixels[static_cast<size_t>(y) * w + x] = word;
        }
    }
    return Image::imageWithPixels(w, h, std::move(pixels));
}

}  // namespace

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    // The library always counts as available because libraryPictures falls back on samples.
    if (type == ImagePickerSourceType::PhotoLibrary) return true;
    std::lock_guard lock(cameraMutex);
    return cameraPicture != nullptr;
}

void ImagePickerController::setCameraPicture(std::shared_ptr<const Image> picture) {
    std::lock_guard lock(cameraMutex);
    cameraPicture = std::move(picture);
}

std::vector<std::shared_ptr<const Image>> ImagePickerController::libraryPictures() {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path folder = PhotoAlbum::folder();
    if (!folder.empty() && fs::is_directory(folder, ec)) {
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
    }
    // A directory is listed in no set order; sorting by path puts IMG_0001 before IMG_0002 and
    // lets the grid and pickLibraryPicture number the same files alike.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<const Image>> pictures;
    for (const auto& file : files)
        if (auto picture = Image::imageWithContentsOfFile(file)) pictures.push_back(picture);
    // Also the case when the folder has files but none of them decodes.
    if (pictures.empty()) {
        pictures.push_back(samplePicture(0x8FD3F4, 0x2E7D32, 0xFFD54F));
        pictures.push_back(samplePicture(0xF8BBD0, 0x6A1B9A, 0xFFFFFF));
    }
    return pictures;
}

std::shared_ptr<const Image> ImagePickerController::squareCrop(const Image& picture) {
    const int side = std::min(picture.pixelWidth(), picture.pixelHeight());
    if (side <= 0) return nullptr;
    // A 480 by 360 picture gives side 360, x0 60 and y0 0. An odd remainder is rounded down, so
    // the spare column or row is cut from the right or bottom.
    const int x0 = (picture.pixelWidth() - side) / 2, y0 = (picture.pixelHeight() - side) / 2;
    std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        std::copy_n(picture.pixels() + static_cast<size_t>(y0 + y) * picture.pixelWidth() + x0, side,
                    pixels.begin() + static_cast<ptrdiff_t>(y) * side);
    return Image::imageWithPixels(side, side, std::move(pixels), picture.scale());
}

void ImagePickerController::loadView() {
    auto root = View::create(Screen::main().bounds());
    root->setBackgroundColor(Color::blackColor());
    // The view has to be set first: showChoices measures it and adds the stage to it.
    setView(root);
    showChoices();
}

// Adds to the current stage_, so the stage must have been created before; the button leaves the
// screen with it at the next step.
std::shared_ptr<Button> ImagePickerController::addTextButton(Rect frame, const std::string& title,
                                                             std::function<void()> action) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(Color::whiteColor());
    button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEventTouchUpInside);
    stage_->addSubview(button);
    return button;
}

void ImagePickerController::showChoices() {
    if (stage_) stage_->removeFromSuperview();
    const Rect bounds = view()->bounds();
    stage_ = View::create(bounds);
    stage_->setBackgroundColor(Color::clear());
    view()->addSubview(stage_);
    // The picker owns the stage, and through it the buttons and their actions; a strong pointer in
    // an action would close a cycle that keeps the picker alive. shared_from_this requires that a
    // shared_ptr owns the picker.
    std::weak_ptr<ImagePickerController> weak =
        std::static_pointer_cast<ImagePickerController>(shared_from_this());
    auto call = [weak](auto fn) {
        return [weak, fn] {
            if (auto me = weak.lock()) fn(*me);
        };
    };
    if (sourceType_ == ImagePickerSourceType::PhotoLibrary) {
        auto title = Label::create({60, 20, bounds.width() - 120, 44});
        title->setText("照片");
        title->setTextColor(Color::whiteColor());
        title->setTextAlignment(TextAlignment::Center);
        stage_->addSubview(title);
        const auto pictures = libraryPictures();
        // At a width of 320 this is 316 / 79 = 4 columns; index 5 then falls in column 1 of row 1
        // (both from 0), at x 83 and y 147.
        const int perRow = static_cast<int>((bounds.width() - kGap) / (kThumb + kGap));
        for (size_t i = 0; i < pictures.size(); ++i) {
            const double x = kGap + static_cast<double>(i % perRow) * (kThumb + kGap);
            const double y = kBarHeight + kGap + static_cast<double>(i / perRow) * (kThumb + kGap);
            auto thumb = Button::buttonWithType(ButtonType::Custom);
            thumb->setFrame({x, y, kThumb, kThumb});
            thumb->setImage(pictures[i]);
            // A square of the picture's middle, as the library's grid shows it, not the whole
            // picture squeezed.
            thumb->imageView()->setContentMode(ContentMode::ScaleAspectFill);
            thumb->imageView()->setClipsToBounds(true);
            thumb->addTarget(
                [weak, i](Control&) {
                    if (auto me = weak.lock()) me->pickLibraryPicture(i);
                },
                ControlEventTouchUpInside);
            stage_->addSubview(thumb);
        }
        addTextButton({bounds.width() - 70, 20, 60, 44}, "取消", call([](auto& me) { me.cancel(); }));
        return;
    }
    std::shared_ptr<const Image> frame;
    {
        std::lock_guard lock(cameraMutex);
        frame = cameraPicture;
    }
    auto preview = ImageView::create({0, kBarHeight, bounds.width(), bounds.height() - 2 * kBarHeight - 32});
    preview->setContentMode(ContentMode::ScaleAspectFill);
    preview->setClipsToBounds(true);
    preview->setImage(frame);
    stage_->addSubview(preview);
    // Without controls no buttons are added; takePicture and cancel then have to be called from
    // outside.
    if (!showsCameraControls_) return;
    const double bottom = bounds.height() - kBarHeight - 16;
    addTextButton({bounds.width() / 2 - 40, bottom, 80, 44}, "拍照",
                  call([](auto& me) { me.takePicture(); }));
    addTextButton({10, bottom, 60, 44}, "取消", call([](auto& me) { me.cancel(); }));
}

void ImagePickerController::showEditing() {
    if (stage_) stage_->removeFromSuperview();
    const Rect bounds = view()->bounds();
    stage_ = View::create(bounds);
    stage_->setBackgroundColor(Color::clear());
    view()->addSubview(stage_);
    // A square as wide as the view, filled from the picture's middle: the same part that
    // squareCrop cuts out.
    const double side = bounds.width();
    auto crop = ImageView::create({0, (bounds.height() - side) / 2, side, side});
    crop->setContentMode(ContentMode::ScaleAspectFill);
    crop->setClipsToBounds(true);
    crop->setImage(chosen_);
    stage_->addSubview(crop);
    std::weak_ptr<ImagePickerController> weak =
        std::static_pointer_cast<ImagePickerController>(shared_from_this());
    const double bottom = bounds.height() - 60;
    addTextButton({10, bottom, 80, 44}, "取消", [weak] {
        if (auto me = weak.lock()) me->cancel();
    });
    const char* use = sourceType_ == ImagePickerSourceType::Camera ? "使用照片" : "选取";
    addTextButton({bounds.width() - 100, bottom, 90, 44}, use, [weak] {
        if (auto me = weak.lock()) me->usePicture();
    });
}

void ImagePickerController::pickLibraryPicture(size_t index) {
    const auto pictures = libraryPictures();
    // The library is read again on each tap, so an index from the grid can be out of range if
    // files have gone since; it is then ignored.
    if (index >= pictures.size()) return;
    chosen_ = pictures[index];
    if (allowsEditing_) return showEditing();
    finish();
}

void ImagePickerController::takePicture() {
    {
        std::lock_guard lock(cameraMutex);
        chosen_ = cameraPicture;
    }
    if (!chosen_) return;
    if (allowsEditing_) return showEditing();
    finish();
}

void ImagePickerController::usePicture() {
    // chosen_ is empty before a choice and after cancel, and finish dereferences it when editing
    // is allowed.
    if (chosen_) finish();
}

void ImagePickerController::finish() {
    // editedImage stays null when editing is off. With the delegate gone the result is dropped.
    PickedMedia media{chosen_, allowsEditing_ ? squareCrop(*chosen_) : nullptr};
    if (auto delegate = delegate_.lock()) delegate->didFinishPickingMediaWithInfo(*this, media);
}

void ImagePickerController::cancel() {
    // Emptied before the call, so the delegate already sees no chosen picture.
    chosen_.reset();
    if (auto delegate = delegate_.lock()) delegate->imagePickerControllerDidCancel(*this);
}

}  // namespace ui
