#pragma once

#include "Classes/StaticItemView/PicGalleryView.h"

// The captioned gallery (module type code 4012): every page carries its picture's text in a band
// along its bottom; no long press.
class PicGalleryViewN2 : public PicGalleryView {
public:
    static std::shared_ptr<PicGalleryViewN2> create(ui::Rect frame) {
        return std::make_shared<PicGalleryViewN2>(frame);
    }
    explicit PicGalleryViewN2(ui::Rect frame) : PicGalleryView(frame, Variant::Captioned) {}
};
