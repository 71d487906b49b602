/*
 * Reacts to each added subview with a quarter turn, set between begin and commit so that it
 * animates over half a second. A nonzero tag opts a subview out.
 */
#include "Classes/ShareFunction/NYTransformUIView.h"

#include "Platform/UIKit/Application.h"

void NYTransformUIView::didAddSubview(ui::View& subview) {
    if (subview.tag() != 0) return;
    ui::View::beginAnimations("changeToLandscapeMode");
    ui::View::setAnimationDuration(0.5);
    subview.setTransform(ui::AffineTransform::rotation(1.5707963267948966));
    ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::LandscapeRight);
    ui::View::commitAnimations();
}
