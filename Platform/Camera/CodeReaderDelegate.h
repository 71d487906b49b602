#pragma once

#include <vector>

#include "Platform/Camera/CodeSymbol.h"

namespace camera {

class CodeReader;

// What the reader reports: the symbols decoded from one camera frame.
class CodeReaderDelegate {
public:
    virtual ~CodeReaderDelegate() = default;
    virtual void imagePickerController(CodeReader& reader, const std::vector<CodeSymbol>& results) = 0;
};

}  // namespace camera
