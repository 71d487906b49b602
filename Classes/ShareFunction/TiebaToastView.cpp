/*
 * Builds a toast, puts it in the first window and takes it down by two timers on the main run
 * loop. The first starts the fade after the toast's duration, the second removes the view once the
 * fade has had its time. Each timer's block holds the view, so it stays alive until removal even
 * if the caller lets go of it.
 */
#include "Classes/ShareFunction/TiebaToastView.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/Window.h"

std::shared_ptr<TiebaToastView> TiebaToastView::create() {
    return std::make_shared<TiebaToastView>();
}

TiebaToastView::TiebaToastView() = default;

std::shared_ptr<TiebaToastView> TiebaToastView::self() {
    return std::static_pointer_cast<TiebaToastView>(shared_from_this());
}

double TiebaToastView::widthForLabel(double labelWidth) {
    // The two widths meet at a label of 64 points; one of 100 gives 140.
    return labelWidth + 40 >= 104 ? labelWidth + 40 : 104;
}

void TiebaToastView::setup() {
    setFrame({0, 0, 104, 104});
    if (auto bg = ui::Image::imageNamed("bg_inform_208.png"))
        setImage(bg->resizableImage({10, 10, 10, 10}));
    else
        setImage(nullptr);

    auto icon = ui::ImageView::create(ui::Rect{0, 20, 30, 30});
    icon->setImage(
        ui::Image::imageNamed(toastResult_ == 0 ? "icon_toast_success.png" : "icon_toast_failed.png"));
    addSubview(icon);

    auto label = ui::Label::create();
    label->setBackgroundColor(ui::Color::clear());
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::boldSystemFont(16));
    label->setNumberOfLines(0);
    label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    label->setText(toastText_);
    label->sizeToFit();
    addSubview(label);

    // The width can be set only after sizeToFit has measured the text. With the origin at 0,
    // center().x is also the middle inside the view, which centres the icon and label; show moves
    // the view only afterwards.
    setFrame({0, 0, widthForLabel(label->frame().width()), 104});

    icon->setCenter({center().x, icon->center().y});
    label->setCenter({center().x, icon->center().y + 40});
}

void TiebaToastView::show() {
    setup();
    const auto& windows = ui::Application::shared().windows();
    if (windows.empty()) return;
    const std::shared_ptr<ui::Window>& window = windows.front();
    setCenter({window->center().x, window->center().y - window->bounds().height() / 10});
    window->addSubview(shared_from_this());

    auto me = self();
    // 1500 gives 1.5 seconds; through the cast a negative duration becomes a very long one.
    double seconds = static_cast<uint32_t>(toastDuration_) / 1000.0;
    ns::RunLoop::main().scheduleTimer(seconds, false, [me](ns::Timer&) { me->onHideToast(); });
}

void TiebaToastView::onHideToast() {
    doHideToast();
}

void TiebaToastView::doHideToast() {
    ui::View::beginAnimations();
    setAlpha(0);
    ui::View::commitAnimations();
    auto me = self();
    ns::RunLoop::main().scheduleTimer(kRemoveDelay, false, [me](ns::Timer&) { me->onRemoveToast(); });
}

void TiebaToastView::onRemoveToast() {
    removeFromSuperview();
}
