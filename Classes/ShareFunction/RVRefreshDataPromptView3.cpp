/*
 * Builds the header with grey texts and a turning logo, and shows each state by its text and the
 * logo's pose. The base class drives the states through showState; the logo is turned over when
 * idle, upright when armed and hidden while loading.
 */
#include "Classes/ShareFunction/RVRefreshDataPromptView3.h"

#include <cmath>

#include "Platform/UIKit/Image.h"

namespace {
const ui::Color kGrey = ui::Color::rgba(0.8235294, 0.8235294, 0.8235294, 1);

std::shared_ptr<ui::Label> promptLabel(ui::Rect frame, const ui::Color& color) {
    auto label = ui::Label::create(frame);
    label->setFont(ui::Font::boldSystemFont(12));
    label->setTextColor(color);
    label->setBackgroundColor(ui::Color::clear());
    return label;
}
}  // namespace

std::shared_ptr<RVRefreshDataPromptView3> RVRefreshDataPromptView3::create(
    const std::shared_ptr<ui::ScrollView>& table, std::weak_ptr<RVRefreshDataPromptView3Delegate> delegate) {
    auto view = std::make_shared<RVRefreshDataPromptView3>();
    view->attach(table, std::move(delegate));
    return view;
}

RVRefreshDataPromptView3::RVRefreshDataPromptView3() {
    auto background = ui::ImageView::create(ui::Rect{40, 0, 11, 27});
    background->setImage(ui::Image::imageNamed("head_bg_small.png"));
    addSubview(background);

    stateLabel_ = promptLabel({133, 45, 200, 30}, kGrey);
    stateLabel_->setText("下拉刷新");
    addSubview(stateLabel_);
    timeLabel_ = promptLabel({133, 65, 200, 30}, kGrey);
    addSubview(timeLabel_);

    arrowImage_ = ui::ImageView::create(ui::Rect{95, 59, 16, 20});
    arrowImage_->setImage(ui::Image::imageNamed("sys_rec_logo3.png"));
    arrowImage_->setContentMode(ui::ContentMode::ScaleAspectFit);
    arrowImage_->setTransform(turn(kTurn, 40, 0, 1));
    addSubview(arrowImage_);
}

// Computes the rotation matrix about the normalized axis and keeps its upper left 2 by 2 part,
// dropping depth. The axis must not be all zeros, or the division by n yields no usable numbers.
// For kTurn about (0, 0, 1), c is about -1 and k about 2, giving roughly {-1, 0, 0, -1}: upside
// down. About (40, 0, 1), x squared is 1600/1601, giving roughly {0.999, 0, 0, -1}: flipped top to
// bottom.
ui::AffineTransform RVRefreshDataPromptView3::turn(double angle, double x, double y, double z) {
    double n = std::sqrt(x * x + y * y + z * z);
    x /= n, y /= n, z /= n;
    double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    return {c + k * x * x, k * x * y + s * z, k * x * y - s * z, c + k * y * y, 0, 0};
}

void RVRefreshDataPromptView3::showState(int state) {
    switch (state) {
        case 0:
            stateLabel_->setText("下拉刷新");
            showTime();
            indicatorStopAnimating();
            ui::View::animate(0.18, [this] {
                arrowImage_->setTransform(turn(kTurn, 0, 0, 1));
                // Loading hides the logo, so the return to idle has to show it again.
                arrowImage_->setHidden(false);
            });
            break;
        case 1:
            stateLabel_->setText("释放立即刷新");
            showTime();
            ui::View::animate(0.18, [this] { arrowImage_->setTransform(ui::AffineTransform::identity()); });
            break;
        case 3:
            stateLabel_->setText("正在刷新");
            showTime();
            indicatorStartAnimating();
            arrowImage_->setHidden(true);
            break;
        // State 2 keeps the armed look: release text and upright logo.
        default:
            break;
    }
}
