#pragma once

#include <memory>

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/PageControl.h"

// A page control whose dots are two pictures: one for the current page, one for the others.
class EkPageControl : public ui::PageControl {
public:
    using ui::PageControl::PageControl;
    static std::shared_ptr<EkPageControl> create(ui::Rect frame = {}) {
        return std::make_shared<EkPageControl>(frame);
    }

    void setCurrentPage(long page);
    void updateCurrentPageDisplay();

    const std::shared_ptr<const ui::Image>& imageNormal() const { return mImageNormal_; }
    void setImageNormal(std::shared_ptr<const ui::Image> image);
    const std::shared_ptr<const ui::Image>& imageCurrent() const { return mImageCurrent_; }
    void setImageCurrent(std::shared_ptr<const ui::Image> image);

    // Each dot 5 x 5 with its picture.
    void updateDots();

    // The gallery whose pages the control shows; kept for its users.
    std::shared_ptr<ui::View> galleryView() const { return galleryView_.lock(); }
    void setGalleryView(std::weak_ptr<ui::View> view) { galleryView_ = std::move(view); }

private:
    std::shared_ptr<const ui::Image> mImageNormal_;
    std::shared_ptr<const ui::Image> mImageCurrent_;
    std::weak_ptr<ui::View> galleryView_;
};
