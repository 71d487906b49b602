#pragma once

#include "Classes/StaticItemView/PicGalleryView.h"

// The gallery with visible neighbours (module type code 4013): the current picture three
// quarters of the item wide, the pages beside it showing in the margins; no long press.
class PicGalleryViewN3 : public PicGalleryView {
public:
    static std::shared_ptr<PicGalleryViewN3> create(ui::Rect frame) {
        return std::make_shared<PicGalleryViewN3>(frame);
    }
    explicit PicGalleryViewN3(ui::Rect frame) : PicGalleryView(frame, Variant::Neighbours) {}
};
