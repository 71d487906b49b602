#pragma once

#include "tools/pictures/Sketch.h"

// The colours of the client's own pictures: a dark blue theme for the preview screens and a dark
// grey one for the shell around a built app.
namespace pictures::palette {

inline const Rgba kWhite = hex(0xffffff);
inline const Rgba kPale = hex(0xd9f5ff);  // secondary texts on the preview screens
inline const Rgba kAccent = hex(0x38b6f0);
inline const Rgba kEdge = hex(0x7cc7f0, 0.4);  // thin edges of cards and panels
inline const Rgba kButtonTop = hex(0x5cc8ff);
inline const Rgba kButtonBottom = hex(0x1c7fd6);

inline const Rgba kShellTop = hex(0x3b414b);
inline const Rgba kShellBottom = hex(0x23272e);
inline const Rgba kShellText = hex(0xc0c0c0);

}  // namespace pictures::palette
