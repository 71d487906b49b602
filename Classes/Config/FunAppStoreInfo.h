#pragma once

#include "Platform/Foundation/Value.h"

// An App Store page file ("page_<template id>_<page id>.json"): a link to an app in the App Store.
// Fields hold the values as read (a number stays a number); a missing key leaves the field missing.
struct FunAppStoreInfo {
    ns::Value templateId;
    ns::Value pageId;
    ns::Value xmlName;
    ns::Value pageName;
    ns::Value addressIOS;
    ns::Value addressAndroid;
};
