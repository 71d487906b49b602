#include "Classes/ShareAndFunctions/ShareView.h"

std::shared_ptr<ShareView> ShareView::create(ui::Rect frame) {
    return std::make_shared<ShareView>(frame);
}

ShareView::ShareView(ui::Rect frame) : ui::View(frame) {
    setHidden(true);
}

void ShareView::shareContentViewMoveUp() {
    if (auto blur = blurView()) blur->setHidden(false);
    animate(0.3, [this] { setHidden(false); });
}
