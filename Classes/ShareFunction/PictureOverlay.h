#pragma once

namespace ui {
class View;
}

// How a full-screen picture overlay on the window goes: hidden at once, the status bar back with a
// fade, a 0.5 s fade transition on its layer ("navBarAnimation"), and off the window 0.7 s later.
namespace PictureOverlay {

inline constexpr double kRemoveDelay = 0.7;

void close(ui::View& overlay);

}  // namespace PictureOverlay
