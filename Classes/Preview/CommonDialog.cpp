/*
 * Puts a caller's view on the application's window inside a dialog that is sized and turned by
 * hand to suit the status bar. showedDialogByView has to come before show, because it creates the
 * dim view that show uses without a check. show then runs three animations, each started by the
 * completion of the one before it, and over fades both views and takes them off the window.
 */
#include "Classes/Preview/CommonDialog.h"

#include <cmath>

#include "Platform/UIKit/Device.h"
#include "Platform/UIKit/Screen.h"
#include "Platform/UIKit/Window.h"

namespace {
bool isLandscape(ui::InterfaceOrientation o) {
    return o == ui::InterfaceOrientation::LandscapeLeft || o == ui::InterfaceOrientation::LandscapeRight;
}
}  // namespace

std::shared_ptr<CommonDialog> CommonDialog::create() {
    return std::make_shared<CommonDialog>();
}

CommonDialog::CommonDialog() = default;

bool CommonDialog::isPad() {
    return ui::Device::current().model() == "iPad";
}

void CommonDialog::showedDialogByView(std::shared_ptr<ui::View> content, ui::Rect frame) {
    webView_ = std::move(content);
    webFrame_ = frame;
    orientation_.reset();
    setBackgroundColor(ui::Color::clear());
    setAutoresizesSubviews(true);
    setContentMode(ui::ContentMode::Redraw);
    addSubview(webView_);
    modalBackgroundView_ = ui::View::create();
    modalBackgroundView_->setBackgroundColor(ui::Color::clear());
}

void CommonDialog::changeModalBackgroundViewColor(const ui::Color& color) {
    if (modalBackgroundView_) modalBackgroundView_->setBackgroundColor(color.withAlpha(0.5));
}

// Left and right landscape differ by half a turn: 90 degrees for right, 270 for left. An unknown
// orientation is treated as upright.
ui::AffineTransform CommonDialog::transformForOrientation() const {
    switch (ui::Application::shared().statusBarOrientation()) {
        case ui::InterfaceOrientation::PortraitUpsideDown:
            return ui::AffineTransform::rotation(-M_PI);
        case ui::InterfaceOrientation::LandscapeRight:
            return ui::AffineTransform::rotation(M_PI / 2);
        case ui::InterfaceOrientation::LandscapeLeft:
            return ui::AffineTransform::rotation(M_PI * 1.5);
        default:
            return ui::AffineTransform::identity();
    }
}

// On an iPad a 768 by 1004 application frame gives 460 by 602 (460.8 and 602.4 rounded down). With
// applyRotation the transform is cleared first, because a view's frame cannot be relied on while
// it is rotated, and the rotation is put back last.
void CommonDialog::sizeToFitOrientation(bool applyRotation) {
    if (applyRotation) setTransform(ui::AffineTransform::identity());
    const ui::Rect frame = ui::Screen::main().applicationFrame();
    const double scale = isPad() ? 0.6 : 1.0;
    double width = std::floor(scale * frame.width());
    double height = std::floor(scale * frame.height());
    const ui::Point centre{std::ceil(frame.x() + frame.width() / 2),
                           std::ceil(frame.y() + frame.height() / 2)};
    // The stand-in device reports the orientation of its status bar.
    orientation_ = ui::Application::shared().statusBarOrientation();
    // The size is that of the unturned dialog: 460 by 320, once turned a quarter, covers 320 by
    // 460.
    if (isLandscape(*orientation_)) std::swap(width, height);
    setFrame({0, 0, width, height});
    setCenter(centre);
    if (applyRotation) setTransform(transformForOrientation());
}

void CommonDialog::show() {
    sizeToFitOrientation(false);
    if (webView_) webView_->setFrame(webFrame_);
    auto& app = ui::Application::shared();
    auto window = app.keyWindow();
    if (!window && !app.windows().empty()) window = app.windows().front();
    if (!window) return;
    // The dim view goes on the window first so that the dialog lies above it.
    modalBackgroundView_->setFrame(window->frame());
    window->addSubview(modalBackgroundView_);
    window->addSubview(shared_from_this());

    // Both bounce steps scale this stored rotation, so a turn of the device during the animation
    // does not change the angle.
    rotation_ = transformForOrientation();
    const ui::AffineTransform rotation = rotation_;
    // The size runs from 0.001 to 1.1, 0.9 and then 1, in 0.2 + 0.15 + 0.15 = 0.5 seconds.
    setTransform(rotation.scaled(0.001, 0.001));
    auto self = std::static_pointer_cast<CommonDialog>(shared_from_this());
    ui::View::animate(
        0.2, [self, rotation] { self->setTransform(rotation.scaled(1.1, 1.1)); },
        [self](bool) { self->bounce1AnimationStopped(); });
}

void CommonDialog::bounce1AnimationStopped() {
    const ui::AffineTransform rotation = rotation_;
    auto self = std::static_pointer_cast<CommonDialog>(shared_from_this());
    ui::View::animate(
        0.15, [self, rotation] { self->setTransform(rotation.scaled(0.9, 0.9)); },
        [self](bool) { self->bounce2AnimationStopped(); });
}

void CommonDialog::bounce2AnimationStopped() {
    const ui::AffineTransform rotation = rotation_;
    auto self = std::static_pointer_cast<CommonDialog>(shared_from_this());
    ui::View::animate(0.15, [self, rotation] { self->setTransform(rotation); });
}

// The closures own the dialog, so it lives until the cleanup even if its owner lets go of it
// during the fade.
void CommonDialog::over() {
    auto self = std::static_pointer_cast<CommonDialog>(shared_from_this());
    ui::View::animate(
        0.3,
        [self] {
            self->setAlpha(0);
            if (self->modalBackgroundView_) self->modalBackgroundView_->setAlpha(0);
        },
        [self](bool) { self->postDismissCleanup(); });
}

void CommonDialog::postDismissCleanup() {
    removeFromSuperview();
    if (modalBackgroundView_) modalBackgroundView_->removeFromSuperview();
}
