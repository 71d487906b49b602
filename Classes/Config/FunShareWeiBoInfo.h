#pragma once

#include "Platform/Foundation/Value.h"

// A share-to-Weibo page file.
// Fields hold the values as read (a number stays a number); a missing key leaves the field missing.
struct FunShareWeiBoInfo {
    ns::Value sTemplateId;
    ns::Value sPageId;
    ns::Value xmlName;
    ns::Value text;
    ns::Value pic;
};
