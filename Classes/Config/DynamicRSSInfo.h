/*
 * Extends the shared list fields with one more text setting.
 */
#pragma once

#include <string>

#include "Classes/Config/DynamicListInfoBase.h"

// The RSS list.
struct DynamicRSSInfo : DynamicListInfoBase {
    std::string codeType;
};
