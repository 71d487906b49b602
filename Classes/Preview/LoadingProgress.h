#pragma once

#include <memory>
#include <string>

#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/View.h"

// The panel of the loading screens: a picture at its top (the screen's own), the progress track,
// the caption under it and the swipe hint at its foot.
class LoadingProgress {
public:
    static constexpr double kTrackWidth = 213;

    // Adds the clear 240-point high panel across the middle of sView and returns it, for the
    // screen to put its picture at the top; addTrack follows.
    std::shared_ptr<ui::View> addPanel(const std::shared_ptr<ui::View>& sView);
    // Adds the empty track at (54, 90), the centred 12-point caption under it and the hint
    // picture at the panel's foot.
    void addTrack(const std::string& caption, const std::string& hintPicture);
    // Fills the track to `percent` (kept within 0 to 1).
    void setPercent(double percent);

    const std::shared_ptr<ui::ImageView>& offView() const { return offView_; }
    const std::shared_ptr<ui::ImageView>& onView() const { return onView_; }

private:
    std::shared_ptr<ui::View> panel_;
    std::shared_ptr<ui::ImageView> offView_;
    std::shared_ptr<ui::ImageView> onView_;
};
