#pragma once

#include <utility>
#include <vector>

#include "Platform/Camera/CodeSymbol.h"
#include "Platform/Render/Bitmap.h"

namespace camera {

// zbar's image scanner over a picture: the picture is turned to grey and every symbology that is
// not switched off is looked for.
class CodeScanner {
public:
    CodeScanner();
    // zbar_image_scanner_set_config: symbol type (0: all), setting, value. False when zbar refuses it.
    bool setSymbology(int symbolType, int config, int value);
    std::vector<CodeSymbol> scan(const render::Bitmap& picture) const;

private:
    std::vector<std::pair<std::pair<int, int>, int>> settings_;
};

}  // namespace camera
