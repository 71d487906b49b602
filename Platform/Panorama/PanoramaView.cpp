/*
 * Turns a yaw and pitch into flat drawing: pictures are shifted and scaled, without perspective.
 * Device turns and finger drags both end in lookAt, which keeps the angles in range, and draw
 * relies on that range when it picks a cube face or places the wrapped picture.
 */
#include "Platform/Panorama/PanoramaView.h"

#include <algorithm>
#include <cmath>

#include "Platform/UIKit/Canvas.h"

namespace pl {

std::shared_ptr<PanoramaView> PanoramaView::create(ui::Rect frame) {
    return std::make_shared<PanoramaView>(frame);
}

PanoramaView::PanoramaView(ui::Rect frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::blackColor());
}

bool PanoramaView::addTexture(std::shared_ptr<const ui::Image> picture) {
    if (!picture) return false;
    if (picture->size().width > kMaxTextureWidth || picture->size().height > kMaxTextureHeight) return false;
    textures_.push_back(std::move(picture));
    return true;
}

void PanoramaView::lookAt(double yaw, double pitch) {
    yaw_ = std::fmod(yaw, 360.0);
    // fmod keeps the sign of its argument: -30 stays -30 and becomes 330 here.
    if (yaw_ < 0) yaw_ += 360;
    pitch_ = std::clamp(pitch, -90.0, 90.0);
}

void PanoramaView::deviceTurned(double dYaw, double dPitch) {
    if (deviceOrientation_) lookAt(yaw_ + dYaw, pitch_ + dPitch);
}

void PanoramaView::touchesBegan(ui::Point p) {
    last_ = p;
}

void PanoramaView::touchesMoved(ui::Point p) {
    double w = bounds().width();
    if (scrolling_ && w > 0) {
        double degreesPerPoint = kFieldOfView / w;
        // The picture follows the finger: in a view 360 points wide a point is 0.25 degrees, so a
        // drag of 36 to the right lowers yaw by 9.
        lookAt(yaw_ - (p.x - last_.x) * degreesPerPoint, pitch_ + (p.y - last_.y) * degreesPerPoint);
    }
    // Updated with scrolling off too, so that switching it on in mid-drag causes no jump.
    last_ = p;
}

void PanoramaView::draw(ui::Canvas& canvas) {
    ui::Rect b = bounds();
    if (textures_.empty() || b.isEmpty()) return;
    double hfov = kFieldOfView;
    double vfov = hfov * b.height() / b.width();
    canvas.save();
    canvas.clip(b);
    if (type_ == SurfaceType::Cube && textures_.size() >= 4) {
        // The side face the view points at: front 0, right 90, back 180, left 270.
        size_t face = static_cast<size_t>(std::lround(yaw_ / 90)) % 4;
        const ui::Image& picture = *textures_[face];
        double faceYaw = face * 90.0;
        double offset = yaw_ - faceYaw;
        // Yaw 350 rounds to face 4, taken as 0; its offset of 350 becomes -10, which moves the
        // front face right by a ninth of its width.
        if (offset > 180) offset -= 360;
        // A face spans 90 degrees both ways.
        double scaleX = b.width() / hfov * 90, scaleY = b.height() / vfov * 90;
        double x = b.midX() - scaleX / 2 - offset / 90 * scaleX;
        double y = b.midY() - scaleY / 2 + pitch_ / 90 * scaleY;
        canvas.drawImage(picture, {x, y, scaleX, scaleY});
        canvas.restore();
        return;
    }
    // Sphere and cylinder: the picture spans 360 degrees across and (sphere) 180 down.
    const ui::Image& picture = *textures_.front();
    double spanY = type_ == SurfaceType::Sphere ? 180 : vfov;
    double fullW = b.width() / hfov * 360, fullH = b.height() / vfov * spanY;
    // This is where the picture's middle column lands. With a view width of 400, fullW is 1600 and
    // yaw 90 puts it at -200, one view width left of the centre; at yaw 350 the copy with k = 1
    // fills the view.
    double x = b.midX() - (yaw_ / 360 + 0.5) * fullW + fullW / 2;
    double y = b.midY() - fullH / 2 + pitch_ / spanY * fullH;
    // The picture's middle column faces yaw 0; draw it and its neighbours for the wrap.
    for (int k = -1; k <= 1; ++k) canvas.drawImage(picture, {x - fullW / 2 + k * fullW, y, fullW, fullH});
    canvas.restore();
}

}  // namespace pl
