#pragma once

#include "Classes/Forum/InklineImageRun.h"

// The delete picture after the member's own reply: 26 x 26, its lower-left corner 5 points below the
// run's, and the only run that takes touches.
class InklineDeleteRun : public InklineImageRun {
public:
    InklineDeleteRun() {
        type = kDeleteRun;
        fileName = "icon_pb_delete_n";
        isResponseTouch = true;
    }

    bool drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const override;
};
