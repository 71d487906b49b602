#pragma once

#include <functional>
#include <memory>

#include "Classes/Config/PicGalleryItem.h"
#include "Platform/UIKit/ActivityIndicatorView.h"
#include "Platform/UIKit/ImageView.h"

// The picture view of a gallery page: a picture with a spinner that runs while there is none;
// it tells its page when a picture is set and when a touch ends on it.
class GAPictureView : public ui::ImageView {
public:
    static std::shared_ptr<GAPictureView> create(ui::Rect frame);
    explicit GAPictureView(ui::Rect frame);

    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    // Set: the owner's content mode stands.
    bool isDetail() const { return isDetail_; }
    void setIsDetail(bool d) { isDetail_ = d; }
    // The record shown, kept for the owner.
    const std::shared_ptr<PicGalleryItem>& object() const { return object_; }
    void setObject(std::shared_ptr<PicGalleryItem> o) { object_ = std::move(o); }

    std::function<void()> onSetImage;
    std::function<void()> onTouchesEnded;

    void setImage(std::shared_ptr<const ui::Image> image) override;
    void activityIndicatorStartAnimating();
    void activityIndicatorStopAnimating();
    void touchesEnded(ui::Point p) override;

private:
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    bool isDetail_ = false;
    std::shared_ptr<PicGalleryItem> object_;
};
