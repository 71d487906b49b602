/*
 * Dismisses a picture overlay in two stages, the visible change at once and the removal from its
 * parent through a delayed call on the main run loop.
 */
#include "Classes/ShareFunction/PictureOverlay.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/View.h"

namespace PictureOverlay {

void close(ui::View& overlay) {
    overlay.setHidden(true);
    ui::Application::shared().setStatusBarHidden(false, ui::StatusBarAnimation::Fade);
    ui::LayerAnimation fade;
    fade.kind = ui::LayerAnimation::Kind::Transition;
    fade.type = "fade";
    fade.subtype = "fromBottom";
    fade.duration = 0.5;
    fade.fillMode = "both";
    overlay.layer().addAnimation(fade, "navBarAnimation");
    // The strong reference keeps the overlay alive until the delayed removal, so it must already
    // be owned by a shared_ptr.
    auto self = overlay.shared_from_this();
    ns::RunLoop::main().performAfterDelay(kRemoveDelay, [self] { self->removeFromSuperview(); });
}

}  // namespace PictureOverlay
