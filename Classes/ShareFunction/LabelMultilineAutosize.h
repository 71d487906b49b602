#pragma once

#include "Platform/UIKit/Label.h"

// Fitting a label to its text (the label's font and line break mode measure it).

// Shrinks the font until the text fits the label's height at its width (any number of lines).
void adjustFontSizeToFitBounds(ui::Label& label);
// Any number of lines; grows (never shrinks) the height to the text's. Returns the size it fits.
ui::Size adjustBoundsHeightToFit(ui::Label& label);
// One line; the width becomes the text's. An empty text changes nothing and gives (0, 0).
ui::Size adjustBoundsWidthToFit(ui::Label& label);
