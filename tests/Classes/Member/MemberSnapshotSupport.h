#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Member/MemberTestBase.h"

// Pictures of the member screens as a person sees them (build/default/out/member-*.png), with the
// means to write them.
class MemberSnapshotTest : public MemberTestBase {
protected:
    void SetUp() override {
        MemberTestBase::SetUp();
        ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    }
    // Writes the window and returns its picture.
    render::Bitmap shoot(const std::string& name) {
        loop().drain();
        advance(2);  // toasts and animations over
        loop().drain();
        EXPECT_TRUE(
            render::Snapshot::writePng(*window, testing_support::outDir() / ("member-" + name + ".png")));
        return render::Snapshot::render(*window);
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
};
