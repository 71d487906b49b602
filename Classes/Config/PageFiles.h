#pragma once

#include <memory>
#include <string>

#include "Classes/Config/BottomTabbarInfo.h"
#include "Classes/Config/LumoraPageInfo.h"
#include "Classes/Config/TopNavigationInfo.h"

// The files that draw one page of a built app: its page file and the top bar and tab bar files that
// the page asks for, read the way the page navigator and the template preview open a page.
struct PageFiles {
    enum class State {
        Missing,   // no page file of that name
        Unusable,  // the page file, or a bar file it asks for, is there but cannot draw a page
        Read,
    };
    State state = State::Missing;
    std::shared_ptr<LumoraPageInfo> page;
    std::shared_ptr<TopNavigationInfo> top;    // when tFlag is "1" and tNavID is not empty
    std::shared_ptr<BottomTabbarInfo> bottom;  // when bFlag is "1" and bNavID is not empty

    // A file that is there draws a page when it reads as a JSON object of the page shape
    // (ConfigFile::hasPageShape); a bar file that is not there gives its parser's empty record, and
    // a bar id that makes no plain file name leaves its bar out.
    static PageFiles read(const std::string& fileName, const std::string& dir);
};
