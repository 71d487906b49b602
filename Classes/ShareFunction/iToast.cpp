/*
 * Shows a short message in a dark box on the application's first window, then fades it and takes
 * it off. Text, position and duration must be set before show, which reads them once, builds the
 * views from the geometry that layout returns and starts a one-shot timer. That timer or a tap
 * leads to doHideToast, whose second timer ends in onRemoveToast. The timer callbacks hold the
 * toast strongly while the toast holds its box weakly, so the window keeps the box and the timers
 * keep the toast.
 */
#include "Classes/ShareFunction/iToast.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TextMeasurer.h"
#include "Platform/UIKit/Window.h"

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

std::shared_ptr<iToast> iToast::makeToast(const std::string& text) {
    return create(text);
}

void iToast::showText(const std::string& text, int32_t position, int32_t milliseconds) {
    // The closure copies its arguments because, posted from another thread, it may run after the
    // caller's text is gone.
    auto show = [text, position, milliseconds] {
        auto toast = makeToast(text);
        toast->setToastPosition(position);
        toast->setToastDuration(milliseconds);
        toast->show();
    };
    if (ns::RunLoop::main().isMainThread()) {
        show();
    } else {
        ns::RunLoop::main().post(show);
    }
}

std::shared_ptr<iToast> iToast::create(std::string text) {
    return std::make_shared<iToast>(std::move(text));
}

iToast::Layout iToast::layout(const std::string& text, int32_t position, const ui::Rect& windowBounds,
                              ui::Point windowCenter, ui::InterfaceOrientation orientation) {
    double w = ui::TextMeasurer::current()
                   .measure(text, ui::Font::systemFont(16), {280, 60}, ui::LineBreakMode::WordWrap)
                   .width;
    Layout out;
    out.labelFrame = {0, 0, w + 30, 30};
    out.boxBounds = {0, 0, w + 40, 40};

    // A text 100 wide has a 140 x 40 box. In a 320 x 480 window with centre (160, 240), Top puts
    // the box's centre at y = 40 + 45 = 85 and Bottom at 480 - 45 - 40 = 395.
    double cx = windowCenter.x, cy = windowCenter.y;
    double boxHeight = out.boxBounds.height();
    double y = cy, t = 0;
    if (position == Top) {
        y = boxHeight + 45;
        t = cx - 95;
    } else if (position == Bottom) {
        y = windowBounds.height() - 45 - boxHeight;
        t = 95 - cx;
    }
    out.center = {cx, y};

    ui::AffineTransform turn;
    switch (orientation) {
        case ui::InterfaceOrientation::PortraitUpsideDown:
            turn = ui::AffineTransform::rotation(kPi);
            break;
        case ui::InterfaceOrientation::LandscapeRight:
            // In landscape cy - y cancels the vertical offset already in the centre, and t moves
            // the box sideways instead: with cx = 160, Top has t = 65, which centres the box at x
            // = 225, 95 from the right edge of a 320 wide window.
            turn = ui::AffineTransform::rotation(kHalfPi).concat(ui::AffineTransform::translation(t, cy - y));
            break;
        case ui::InterfaceOrientation::LandscapeLeft:
            turn =
                ui::AffineTransform::rotation(-kHalfPi).concat(ui::AffineTransform::translation(-t, cy - y));
            break;
        default:
            break;
    }
    out.transform = ui::AffineTransform::identity().concat(turn);
    return out;
}

void iToast::show() {
    const auto& windows = ui::Application::shared().windows();
    if (windows.empty()) return;
    const std::shared_ptr<ui::Window>& window = windows.front();
    Layout l = layout(toastText_, toastPosition_, window->bounds(), window->center(),
                      ui::Application::shared().statusBarOrientation());

    auto label = ui::Label::create(l.labelFrame);
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::systemFont(16));
    label->setNumberOfLines(0);
    label->setShadowColor(ui::Color::darkGrayColor());
    label->setShadowOffset({1, 1});
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setText(toastText_);

    auto box = ui::Button::buttonWithType(ui::ButtonType::Custom);
    box->setBounds(l.boxBounds);
    label->setCenter({l.boxBounds.width() / 2, l.boxBounds.height() / 2});
    box->addSubview(label);
    box->setBackgroundColor(ui::Color::blackColor().withAlpha(0.6));
    box->layer().cornerRadius = 5;
    box->setCenter(l.center);
    box->setTransform(l.transform);
    window->addSubview(box);
    view_ = box;

    auto self = shared_from_this();
    // Through the unsigned cast 5000 gives 5 seconds, and -1 gives about 4294967 seconds rather
    // than a negative delay.
    double seconds = static_cast<uint32_t>(toastDuration_) / 1000.0;
    // The toast and its timer hold each other until hideToast or onHideToast drops the timer.
    displayTimer_ =
        ns::RunLoop::main().scheduleTimer(seconds, false, [self](ns::Timer&) { self->onHideToast(); });

    std::weak_ptr<iToast> weak = self;
    box->addTarget(
        [weak](ui::Control&) {
            if (auto toast = weak.lock()) toast->hideToast();
        },
        ui::ControlEventTouchUpInside);
}

void iToast::hideToast() {
    if (displayTimer_) {
        displayTimer_->invalidate();
        displayTimer_.reset();
    }
    doHideToast();
}

void iToast::onHideToast() {
    displayTimer_.reset();
    doHideToast();
}

void iToast::doHideToast() {
    // Once the box is gone the sequence ends here, with no second timer.
    auto box = view_.lock();
    if (!box) return;
    ui::View::beginAnimations();
    box->setAlpha(0);
    ui::View::commitAnimations();
    auto self = shared_from_this();
    ns::RunLoop::main().scheduleTimer(kRemoveDelay, false, [self](ns::Timer&) { self->onRemoveToast(); });
}

void iToast::onRemoveToast() {
    if (auto box = view_.lock()) box->removeFromSuperview();
}
