#pragma once

#include <cairo.h>

#include "Platform/UIKit/Geometry.h"

namespace render {

// Blurs, in place, what has been drawn so far under the rectangle r (in the context's user
// space) on the context's current target, with a radius in points. Three box passes each way,
// close to a Gaussian blur.
void blurUnder(cairo_t* cr, const ui::Rect& r, double radius);

}  // namespace render
