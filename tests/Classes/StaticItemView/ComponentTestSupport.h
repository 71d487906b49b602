#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/StaticItemView/PageLink.h"
#include "Platform/Foundation/Value.h"
#include "tests/support/TestSupport.h"

// A client resource directory of made-up pictures, the deterministic text measurer and a
// recording receiver of the pages that components open.
class ComponentTest : public testing_support::ManualClockTest {
protected:
    struct Opened {
        std::string pageId;
        std::string pageType;
        bool withPage;
    };
    void SetUp() override;
    void TearDown() override;
    // A w x h PNG of one colour in the resource directory.
    void picture(const std::string& name, int w, int h, uint32_t rgb = 0x3366aa);
    static ns::Value json(const std::string& text);

    testing_support::TempDir dir_;
    std::vector<Opened> opened_;
};
