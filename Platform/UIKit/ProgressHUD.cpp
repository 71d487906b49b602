/*
 * Builds a busy panel over a view and takes it down again. showIn assembles the cover, box,
 * spinner and label, and adds the finished panel to the view last. hide and text use the spinner
 * and label that showIn sets, so they need a panel made by showIn.
 */
#include "Platform/UIKit/ProgressHUD.h"

#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/Label.h"

namespace ui {

namespace {
constexpr double kBoxWidth = 120, kBoxHeight = 90;
}

ProgressHUD::ProgressHUD(Rect frame) : View(frame) {
    setBackgroundColor(Color::clear());
    setUserInteractionEnabled(true);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showIn(const std::shared_ptr<View>& view, const std::string& text) {
    // Measured once, when shown; in a 320 x 568 view the box lands at (100, 239).
    const Rect bounds = view->bounds();
    auto hud = std::make_shared<ProgressHUD>(Rect{0, 0, bounds.width(), bounds.height()});
    auto box = View::create(
        {(bounds.width() - kBoxWidth) / 2, (bounds.height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight});
    box->setBackgroundColor(Color::white(0, 0.75));
    box->layer().cornerRadius = 8;
    hud->addSubview(box);

    hud->spinner_ = ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge);
    // Centred across the box: (120 - 37) / 2 = 41.5 on either side; it ends at y 51, above the
    // label at 58.
    hud->spinner_->setFrame({(kBoxWidth - 37) / 2, 14, 37, 37});
    hud->spinner_->startAnimating();
    box->addSubview(hud->spinner_);

    hud->label_ = Label::create({0, 58, kBoxWidth, 22});
    hud->label_->setText(text);
    hud->label_->setTextColor(Color::whiteColor());
    hud->label_->setFont(Font::systemFont(14));
    hud->label_->setTextAlignment(TextAlignment::Center);
    box->addSubview(hud->label_);

    view->addSubview(hud);
    return hud;
}

void ProgressHUD::hide() {
    spinner_->stopAnimating();
    removeFromSuperview();
}

std::string ProgressHUD::text() const {
    return label_->text();
}

}  // namespace ui
