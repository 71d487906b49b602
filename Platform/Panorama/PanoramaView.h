#pragma once

#include <memory>
#include <vector>

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/View.h"

namespace pl {

enum class SurfaceType { Cylinder = 1, Sphere = 2, Cube = 3 };

// A model of the panorama viewer: pictures wrapped on a sphere or cylinder (one picture) or a
// cube (six faces: front, right, back, left, top, bottom), looked at from the centre in a view
// direction (yaw and pitch in degrees) that the device's turning or the finger changes. The
// drawing shows the part of the picture that the direction and the field of view take in.
class PanoramaView : public ui::View {
public:
    static constexpr double kMaxTextureWidth = 2048;
    static constexpr double kMaxTextureHeight = 1024;
    static constexpr double kFieldOfView = 90;  // degrees across the view's width

    static std::shared_ptr<PanoramaView> create(ui::Rect frame = {});
    explicit PanoramaView(ui::Rect frame = {});

    bool isDeviceOrientationEnabled() const { return deviceOrientation_; }
    void setDeviceOrientationEnabled(bool e) { deviceOrientation_ = e; }
    bool isAccelerometerEnabled() const { return accelerometer_; }
    void setAccelerometerEnabled(bool e) { accelerometer_ = e; }
    bool isScrollingEnabled() const { return scrolling_; }
    void setScrollingEnabled(bool e) { scrolling_ = e; }
    bool isInertiaEnabled() const { return inertia_; }
    void setInertiaEnabled(bool e) { inertia_ = e; }
    SurfaceType type() const { return type_; }
    void setType(SurfaceType t) { type_ = t; }

    // A texture must fit the texture limit; a larger picture is refused (false).
    bool addTexture(std::shared_ptr<const ui::Image> picture);
    const std::vector<std::shared_ptr<const ui::Image>>& textures() const { return textures_; }

    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }
    // Yaw wraps to [0, 360); pitch stays within [-90, 90].
    void lookAt(double yaw, double pitch);
    // The device turned by these angles: followed while turning with the device is on.
    void deviceTurned(double dYaw, double dPitch);

    // A finger drag turns the view while scrolling by touch is on: across the whole width is
    // one field of view.
    void touchesBegan(ui::Point p) override;
    void touchesMoved(ui::Point p) override;
    void draw(ui::Canvas& canvas) override;

private:
    bool deviceOrientation_ = false;
    bool accelerometer_ = false;
    bool scrolling_ = true;
    bool inertia_ = false;
    SurfaceType type_ = SurfaceType::Sphere;
    std::vector<std::shared_ptr<const ui::Image>> textures_;
    double yaw_ = 0;
    double pitch_ = 0;
    ui::Point last_;
};

}  // namespace pl
