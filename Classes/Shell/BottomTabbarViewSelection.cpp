#include "Classes/Shell/BottomTabbarView.h"

// Selecting a tab goes through the page's tab bar controller and the root controller; until the
// page controller is wired in, a press selects nothing.
void BottomTabbarView::tabbarSelectedIndex(long) {}
