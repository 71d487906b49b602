/*
 * Builds the middle panel of a loading screen and shows progress by widening one picture over
 * another. The calls have an order: addPanel makes the panel that addTrack fills, and addTrack
 * makes the picture that setPercent resizes.
 */
#include "Classes/Preview/LoadingProgress.h"

#include <algorithm>

#include "Classes/Preview/PreviewLook.h"

namespace {
constexpr double kPanelHeight = 240;
}  // namespace

std::shared_ptr<ui::View> LoadingProgress::addPanel(const std::shared_ptr<ui::View>& sView) {
    const ui::Rect b = sView->bounds();
    panel_ = ui::View::create({0, (b.height() - kPanelHeight) / 2, b.width(), kPanelHeight});
    panel_->setBackgroundColor(ui::Color::clear());
    sView->addSubview(panel_);
    return panel_;
}

void LoadingProgress::addTrack(const std::string& caption, const std::string& hintPicture) {
    offView_ = PreviewLook::makePicture({54, 90, kTrackWidth, 17}, "sys_pre_loadoff.png");
    panel_->addSubview(offView_);
    onView_ = PreviewLook::makePicture({54, 90, 1, 17}, "sys_pre_loadon.png");
    // Left alignment with clipping uncovers the picture from its left edge as the frame widens,
    // instead of stretching it.
    onView_->setContentMode(ui::ContentMode::Left);
    onView_->setClipsToBounds(true);
    panel_->addSubview(onView_);
    panel_->addSubview(PreviewLook::makeLabel({0, 110, panel_->bounds().width(), 25}, caption,
                                              ui::Font::systemFont(12), PreviewLook::valueColor(),
                                              ui::TextAlignment::Center));
    panel_->addSubview(PreviewLook::makePicture({78, kPanelHeight - 62, 165, 62}, hintPicture));
}

// 0.5 gives a width of 106.5 points; 1.2 is held at 1 and gives 213.
void LoadingProgress::setPercent(double percent) {
    ui::Rect frame = onView_->frame();
    frame.size.width = std::clamp(percent, 0.0, 1.0) * kTrackWidth;
    onView_->setFrame(frame);
}
