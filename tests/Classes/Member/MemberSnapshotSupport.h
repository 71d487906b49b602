#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "tests/Classes/Member/MemberTestBase.h"

// Pictures of the member screens as a person sees them (build/default/out/member-*.png), with the
// means to read the pixels each must show.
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
    static render::Bitmap::Pixel at(const render::Bitmap& shot, double x, double y) {
        return shot.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    static bool near(render::Bitmap::Pixel p, int r, int g, int b) {
        return std::abs(p.red - r) < 8 && std::abs(p.green - g) < 8 && std::abs(p.blue - b) < 8;
    }
    // Some pixel of the area is far from the colour (text or a picture is drawn there).
    static bool marked(const render::Bitmap& shot, ui::Rect area, int r, int g, int b) {
        for (double y = area.y(); y < area.maxY(); y += 0.5)
            for (double x = area.x(); x < area.maxX(); x += 0.5)
                if (!near(at(shot, x, y), r, g, b)) return true;
        return false;
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        loop().drain();
        return screen;
    }
};
