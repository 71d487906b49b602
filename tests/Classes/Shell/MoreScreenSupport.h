/*
 * Gives the More screen tests a temporary resource bundle whose pictures can be told apart and a
 * service base URL on the loopback. SetUp writes each picture with its own width and records the
 * width in a map, and nameOf reads an image's width to get its file name back. The main bundle and
 * the service settings are global, so SetUp saves them before changing them and TearDown restores
 * them before the base fixture is torn down.
 */
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "Classes/ShareFunction/ServiceSettings.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/UIKit/Image.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

// The More screen and browser tests: an application package of pictures that tell themselves
// apart by their width, and a service base URL.
class MoreScreenTest : public ShellTest {
protected:
    static constexpr const char* kBase = "http://127.0.0.1:9/lumora/";

    void SetUp() override {
        ShellTest::SetUp();
        savedBundle_ = ns::Bundle::mainBundle().resourcePath();
        savedSettings_ = ServiceSettings::current();
        ServiceSettings settings = savedSettings_;
        settings.serviceBaseUrl = kBase;
        ServiceSettings::set(settings);
        // Sixteen names get the widths 10 to 25, so sys_more_single.png is 10 wide and
        // sys_push_nextno.png is 25.
        int width = 10;
        for (const char* name :
             {"sys_more_single.png", "sys_more_top.png", "sys_more_middle.png", "sys_more_bottom.png",
              "sys_more_singlehigh.png", "sys_more_tophigh.png", "sys_more_middlehigh.png",
              "sys_more_bottomhigh.png", "sys_more_cell1.png", "sys_more_cell2.png", "sys_more_cell3.png",
              "sys_more_cell5.png", "sys_push_pre.png", "sys_push_preno.png", "sys_push_next.png",
              "sys_push_nextno.png"}) {
            widths_[width] = name;
            // The width goes up only here, after the map entry was made with the same value.
            writePicture(bundle_.path(), name, width++, 4, ui::Color::rgba(0.9, 0.9, 0.9));
        }
        ns::Bundle::mainBundle().setResourcePath(bundle_.path());
    }
    void TearDown() override {
        ns::Bundle::mainBundle().setResourcePath(savedBundle_);
        ServiceSettings::set(savedSettings_);
        ShellTest::TearDown();
    }
    // The name of a picture of the package, by its width.
    std::string nameOf(const std::shared_ptr<const ui::Image>& image) const {
        // A missing image and one of an unlisted width get different answers, so a failed check
        // tells which it was.
        if (!image) return "(none)";
        auto it = widths_.find(static_cast<int>(image->size().width));
        return it == widths_.end() ? "(other)" : it->second;
    }

    testing_support::TempDir bundle_;

private:
    std::filesystem::path savedBundle_;
    ServiceSettings savedSettings_;
    std::map<int, std::string> widths_;
};
