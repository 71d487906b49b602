/*
 * Shows one panorama picture on a sphere that follows the device's orientation. loadView() builds
 * the container with the panorama view inside it, then viewDidLoad() configures that view and
 * hands it the picture, first sent through fitTexture() to respect the texture limits. A picture
 * that is missing or fails to resize adds no texture.
 */
#include "Classes/StaticItemView/720View/SPageView720.h"

#include "Classes/StaticItemView/ComponentStyle.h"

namespace {
bool tooLarge(const ui::Image& picture) {
    return picture.size().width > pl::PanoramaView::kMaxTextureWidth ||
           picture.size().height > pl::PanoramaView::kMaxTextureHeight;
}
}  // namespace

SPageView720::SPageView720(ui::Rect frame, std::shared_ptr<View720ItemInfo> info)
    : frame_(frame), sPageView720Info_(std::move(info)) {}

void SPageView720::loadView() {
    auto view = ui::View::create({0, 0, frame_.width(), frame_.height()});
    plView_ = pl::PanoramaView::create({0, 0, frame_.width(), frame_.height()});
    view->addSubview(plView_);
    setView(view);
}

void SPageView720::viewDidLoad() {
    // The panorama view keeps the origin 0, 0 because its frame is relative to this view.
    view()->setFrame(frame_);
    plView_->setFrame({0, 0, frame_.width(), frame_.height()});
    plView_->setDeviceOrientationEnabled(true);
    plView_->setAccelerometerEnabled(false);
    plView_->setScrollingEnabled(false);
    plView_->setInertiaEnabled(false);
    plView_->setType(pl::SurfaceType::Sphere);
    if (auto picture = fitTexture(ComponentStyle::resourcePicture(sPageView720Info_->pic)))
        plView_->addTexture(picture);
}

std::shared_ptr<const ui::Image> SPageView720::changeSize(const ui::Image& picture, double width,
                                                          double height) {
    return picture.scaledToSize({width, height});
}

std::shared_ptr<const ui::Image> SPageView720::fitTexture(std::shared_ptr<const ui::Image> picture) {
    if (!picture || !tooLarge(*picture)) return picture;
    // A picture ten times the limit wide becomes 2.5, then 1.25, then 0.625 times the limit.
    picture = changeSize(*picture, picture->size().width / 4, picture->size().height / 4);
    while (picture && tooLarge(*picture))
        picture = changeSize(*picture, picture->size().width / 2, picture->size().height / 2);
    return picture;
}
