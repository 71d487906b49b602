#pragma once

#include "Classes/Config/DynamicListInfoBase.h"
#include "Classes/Config/DynamicPicListInfoBase.h"
#include "Platform/Foundation/Value.h"

// The reading that the information, product and RSS list parsers share.
class DynamicListInfoReader {
public:
    struct Variant {
        bool readsRowLineBgAlpha;  // else fixed 100
        bool readsText2Size;       // else fixed 18
        const char* hasMore;
    };

    static void readCore(const ns::Value& object, const Variant& variant, DynamicListInfoBase& info);
    // The gallery, card-title and picture settings of the information and product lists.
    static void readPictureStyle(const ns::Value& object, DynamicPicListInfoBase& info);
};
