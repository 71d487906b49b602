#pragma once

#include <string>
#include <vector>

#include "Platform/UIKit/Color.h"

namespace ui {
class Image;
}

// The main colours of a picture, worked out on a small sample of it.
class GetMostColor {
public:
    struct Result {
        // Most frequent first, each opaque.
        std::vector<ui::Color> colours;
    };
    struct Parameters {
        int sampleSize;   // d: the picture is drawn into d x d pixels
        int flexibility;  // f: each channel also counts f below and above its value
        int range;        // r: a colour within r of one kept earlier is dropped
    };

    // detail 0 coarse, 2 fine, anything else the middle level.
    static Parameters parameters(int detail);
    static Result mainColoursInImage(const ui::Image& image, int detail);
    // The colour keys "R,G,B" that one pixel contributes with flexibility f.
    static std::vector<std::string> pixelKeys(int red, int green, int blue, int flexibility);
};
