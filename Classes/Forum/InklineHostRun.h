#pragma once

#include "Classes/Forum/InklineImageRun.h"

// The host badge of a reply line: a 26 x 16 picture standing on the run's lower-left corner, wider
// than its square, so the lines leave blanks after it.
class InklineHostRun : public InklineImageRun {
public:
    InklineHostRun() {
        type = kHostRun;
        fileName = "icon_floor_host";
    }

    bool drawRunWithRect(ui::Canvas& canvas, const ui::Rect& box) const override;
};
