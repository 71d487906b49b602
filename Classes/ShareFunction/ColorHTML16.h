#pragma once

#include <string_view>

#include "Platform/UIKit/Color.h"

// The one colour rule of the system: hex colour texts of the configuration files.
class ColorHTML16 {
public:
    // Six characters "RRGGBB", or eight of which the first two are skipped (they are not an alpha);
    // any other length is black. The length of the text as given decides; the pairs are taken after
    // trimming blanks and line breaks at both ends (a pair beyond the trimmed end reads as 0). Each
    // pair is the run of hex digits at its start (0 when none). alpha is the colour's opacity.
    static ui::Color getColor(std::string_view text, double alpha);
};
