#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/BlurView.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/Render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using render::Bitmap;
using render::Snapshot;
using ui::Color;
using ui::Rect;
using ui::View;

using Pixel = Bitmap::Pixel;
const Pixel kWhite{255, 255, 255, 255};
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kBlack{0, 0, 0, 255};

std::shared_ptr<View> box(Rect frame, Color color) {
    auto v = View::create(frame);
    v->setBackgroundColor(color);
    return v;
}

// The pixel in the middle of the point (x, y) at scale 2.
Pixel at(const Bitmap& b, double x, double y) {
    return b.pixel(int(x * 2) + 1, int(y * 2) + 1);
}

bool near(const Pixel& p, const Pixel& q, int tolerance = 2) {
    return std::abs(p.red - q.red) <= tolerance && std::abs(p.green - q.green) <= tolerance &&
           std::abs(p.blue - q.blue) <= tolerance && std::abs(p.alpha - q.alpha) <= tolerance;
}

class SnapshotTest : public testing_support::ManualClockTest {
protected:
    void TearDown() override {
        ui::TextMeasurer::install(nullptr);
        ManualClockTest::TearDown();
    }
    void save(const Bitmap& b, const char* name) { b.writePng(testing_support::outDir() / name); }
};

TEST_F(SnapshotTest, HiddenTranslucentAndClippedViews) {
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    auto hidden = box({0, 0, 20, 20}, Color::redColor());
    hidden->setHidden(true);
    auto half = box({30, 0, 20, 20}, Color::blueColor());
    half->setAlpha(0.5);
    // A translucent parent is laid over the background as one picture: where its opaque child
    // covers it, the child shows at half strength over white, not over the parent's green.
    auto group = box({60, 0, 30, 30}, Color::greenColor());
    group->setAlpha(0.5);
    group->addSubview(box({0, 0, 10, 30}, Color::redColor()));
    auto clipping = box({0, 40, 40, 40}, Color::greenColor());
    clipping->setClipsToBounds(true);
    clipping->addSubview(box({20, 20, 40, 40}, Color::redColor()));
    auto spilling = box({50, 40, 20, 20}, Color::greenColor());
    spilling->addSubview(box({10, 10, 30, 30}, Color::blueColor()));
    auto invisible = box({0, 85, 10, 10}, Color::redColor());
    invisible->setAlpha(0);
    for (auto& v : {hidden, half, group, clipping, spilling, invisible}) root->addSubview(v);

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-visibility.png");
    ASSERT_EQ(b.width(), 200);
    ASSERT_EQ(b.height(), 200);
    EXPECT_EQ(at(b, 10, 10), kWhite) << "hidden";
    EXPECT_TRUE(near(at(b, 40, 10), Pixel{128, 128, 255, 255})) << "alpha 0.5 over white";
    EXPECT_TRUE(near(at(b, 65, 10), Pixel{255, 128, 128, 255})) << "child of a translucent parent";
    EXPECT_TRUE(near(at(b, 80, 10), Pixel{128, 255, 128, 255})) << "the translucent parent itself";
    EXPECT_EQ(at(b, 10, 50), kGreen);
    EXPECT_EQ(at(b, 30, 70), kRed) << "child inside the clipping parent";
    EXPECT_EQ(at(b, 45, 70), kWhite) << "child outside the clipping parent";
    EXPECT_EQ(at(b, 55, 45), kGreen);
    EXPECT_EQ(at(b, 75, 65), kBlue) << "a parent that does not clip lets its child spill";
    EXPECT_EQ(at(b, 5, 90), kWhite) << "alpha 0";
}

TEST_F(SnapshotTest, ABlurViewBlursWhatLiesUnderItAndOnlyThere) {
    // White on the left, black on the right; the blur covers the edge's lower half only.
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    root->addSubview(box({50, 0, 50, 100}, Color::blackColor()));
    auto blur = ui::BlurView::create({0, 50, 100, 50});
    blur->setBlurRadius(4);
    root->addSubview(blur);
    blur->addSubview(box({0, 40, 100, 10}, Color::redColor()));

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-blur.png");
    EXPECT_EQ(at(b, 49, 25), kWhite) << "above the blur the edge stays sharp";
    EXPECT_EQ(at(b, 50, 25), kBlack);
    const Pixel left = at(b, 49, 70), right = at(b, 50, 70);
    EXPECT_LT(left.red, 250) << "under the blur the white side darkens toward the edge";
    EXPECT_GT(right.red, 5) << "and the black side lightens";
    EXPECT_GT(left.red, right.red);
    EXPECT_EQ(at(b, 10, 70), kWhite) << "far from the edge nothing changes";
    EXPECT_EQ(at(b, 50, 95), kRed) << "the blur view's own subviews are drawn sharp over it";
}

TEST_F(SnapshotTest, AnAnimationOnTheClockShowsItsHalfWayState) {
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    auto mover = box({0, 0, 20, 20}, Color::redColor());
    auto fader = box({50, 50, 20, 20}, Color::blueColor());
    root->addSubview(mover);
    root->addSubview(fader);
    View::animate(0.4, 0, ui::AnimationOptionCurveLinear, [&] {
        mover->setCenter({70, 10});
        fader->setAlpha(0);
    });
    EXPECT_EQ(mover->center(), (ui::Point{70, 10})) << "the model takes its end state at once";
    Bitmap start = Snapshot::render(*root);
    EXPECT_EQ(at(start, 5, 10), kRed);
    advance(0.2);
    Bitmap half = Snapshot::render(*root);
    save(half, "snapshot-half-way.png");
    EXPECT_EQ(at(half, 5, 10), kWhite);
    EXPECT_EQ(at(half, 35, 10), kRed) << "the box is half-way along";
    EXPECT_TRUE(near(at(half, 60, 60), Pixel{128, 128, 255, 255})) << "half faded";
    advance(0.2);
    Bitmap end = Snapshot::render(*root);
    EXPECT_EQ(at(end, 65, 10), kRed);
    EXPECT_EQ(at(end, 60, 60), kWhite);
}

TEST_F(SnapshotTest, PlacementFollowsCentreBoundsAndTransform) {
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    // Scrolled by 10 points: its children move up by as much.
    auto scrolled = box({0, 0, 50, 50}, Color::clear());
    scrolled->setBounds({0, 10, 50, 50});
    scrolled->addSubview(box({0, 10, 10, 10}, Color::redColor()));
    // 40 x 10 turned a quarter about its centre (75, 25): it stands 10 wide and 40 high.
    auto turned = box({55, 20, 40, 10}, Color::blueColor());
    turned->setTransform(ui::AffineTransform::rotation(M_PI / 2));
    // Scaled to nothing: it shows nothing and does not stop its siblings from drawing.
    auto collapsed = box({0, 60, 20, 20}, Color::redColor());
    collapsed->setTransform(ui::AffineTransform::scale(0, 0));
    auto after = box({0, 80, 20, 20}, Color::greenColor());
    // Shifted by a translation within its transform.
    auto moved = box({30, 60, 10, 10}, Color::blueColor());
    moved->setTransform(ui::AffineTransform::translation(20, 0));
    for (auto& v : {scrolled, turned, collapsed, after, moved}) root->addSubview(v);

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-placement.png");
    EXPECT_EQ(at(b, 5, 5), kRed);
    EXPECT_EQ(at(b, 5, 15), kWhite);
    EXPECT_EQ(at(b, 75, 8), kBlue);
    EXPECT_EQ(at(b, 75, 42), kBlue);
    EXPECT_EQ(at(b, 60, 25), kWhite) << "the unturned extent is empty";
    EXPECT_EQ(at(b, 10, 70), kWhite);
    EXPECT_EQ(at(b, 10, 90), kGreen);
    EXPECT_EQ(at(b, 35, 65), kWhite);
    EXPECT_EQ(at(b, 55, 65), kBlue);

    // A subtree is drawn at its own origin, whatever its place in the parent.
    Bitmap sub = Snapshot::render(*after);
    EXPECT_EQ(sub.width(), 40);
    EXPECT_EQ(at(sub, 1, 1), kGreen);
}

TEST_F(SnapshotTest, CornersBordersAndLayerPictures) {
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    auto card = box({10, 10, 60, 60}, Color::greenColor());
    card->layer().cornerRadius = 15;
    card->layer().borderWidth = 4;
    card->layer().borderColor = Color::blueColor();
    card->setClipsToBounds(true);
    card->addSubview(box({0, 0, 60, 30}, Color::redColor()));  // clipped at the round corners
    auto pictured = View::create({75, 75, 20, 20});
    pictured->layer().contents = ui::Image::imageWithColor(Color::redColor(), {4, 4});
    root->addSubview(card);
    root->addSubview(pictured);

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-layers.png");
    EXPECT_EQ(at(b, 11, 11), kWhite) << "outside the rounded corner";
    EXPECT_EQ(at(b, 40, 20), kRed);
    EXPECT_EQ(at(b, 40, 60), kGreen);
    EXPECT_EQ(at(b, 40, 11), kBlue) << "the border lies over the subview";
    EXPECT_EQ(at(b, 11, 40), kBlue);
    EXPECT_EQ(at(b, 15, 40), kGreen) << "and is 4 points wide, inside the bounds";
    EXPECT_EQ(at(b, 85, 85), kRed) << "the layer's picture stretched over the bounds";
}

TEST_F(SnapshotTest, WindowIsTheFullScreenOverBlack) {
    auto window = ui::Window::create();
    window->addSubview(box({0, 0, 320, 100}, Color::whiteColor()));
    Bitmap b = Snapshot::render(*window);
    EXPECT_EQ(b.width(), 640);
    EXPECT_EQ(b.height(), 1136);
    EXPECT_EQ(at(b, 10, 50), kWhite);
    EXPECT_EQ(at(b, 10, 300), kBlack);

    testing_support::TempDir dir;
    ASSERT_TRUE(Snapshot::writePng(*window, dir.path() / "w.png"));
    auto back = Bitmap::readPng(dir.path() / "w.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->height(), 1136);
    EXPECT_FALSE(Snapshot::writePng(*window, dir.path() / "missing" / "w.png"));
}

TEST_F(SnapshotTest, LabelTextLandsInItsMeasuredBoxOnly) {
    ui::TextMeasurer::install(std::make_shared<render::PangoTextMeasurer>());
    auto root = box({0, 0, 200, 100}, Color::clear());
    auto label = ui::Label::create({20, 30, 160, 40});
    label->setText("中文");
    label->setFont(ui::Font::systemFont(20));
    label->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(label);

    const ui::Size measured = label->sizeThatFits({160, 40});
    const Rect text = label->textRect();
    // Centred in the label: the box of the measured size in the middle of the text rectangle.
    const Rect expected(20 + (160 - measured.width) / 2, 30 + text.y(), measured.width, text.height());

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-label.png");
    auto ink = render_test::inkBounds(b, 2);
    ASSERT_TRUE(ink) << "the text was drawn";
    EXPECT_GE(ink->minX(), expected.minX() - 0.5);
    EXPECT_LE(ink->maxX(), expected.maxX() + 0.5);
    EXPECT_GE(ink->minY(), expected.minY() - 0.5);
    EXPECT_LE(ink->maxY(), expected.maxY() + 0.5);
    EXPECT_GT(ink->width(), measured.width * 0.8);
    EXPECT_GT(ink->height(), 20 * 0.6);
}

// Whether the last line of a drawn text ends in a low, flat glyph (the dots of an ellipsis) rather than
// in a character that spans the line.
bool endsInAnEllipsis(const Bitmap& b, const Rect& ink, double lineHeight, double ellipsisWidth,
                      double fontSize) {
    const int firstRow = int((ink.maxY() - lineHeight * 0.9) * 2), lastRow = int(ink.maxY() * 2);
    auto inked = [&](int x, int y) { return b.pixel(x, y).alpha > 64; };
    int right = -1;
    for (int y = firstRow; y < lastRow; ++y)
        for (int x = 0; x < b.width(); ++x)
            if (inked(x, y)) right = std::max(right, x);
    int top = b.height(), bottom = -1;
    for (int y = firstRow; y < lastRow; ++y)
        for (int x = right - int(ellipsisWidth * 0.6 * 2); x <= right; ++x)
            if (inked(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom >= 0 && (bottom - top + 1) / 2.0 < fontSize * 0.3;
}

TEST_F(SnapshotTest, LabelsStopAtTheirLinesWithAnEllipsis) {
    auto measurer = std::make_shared<render::PangoTextMeasurer>();
    ui::TextMeasurer::install(measurer);
    const ui::Font font = ui::Font::systemFont(16);
    const double lh = measurer->lineHeight(font);
    const std::string text = "品茶课堂第六十五期：红茶的冲泡，水温与时间决定一杯茶的滋味，从茶园到茶杯";
    struct Case {
        int numberOfLines;
        double height;  // of the label's frame
        int lines;      // drawn
        bool ellipsis;
    };
    const Case cases[] = {
        {1, 16, 1, true},                              // a row title in a frame lower than its line
        {1, 3 * lh, 1, true},                          // one line even where more would fit
        {2, 2 * lh, 2, true}, {2, 1.6 * lh, 2, true},  // both lines, though the frame is lower than they are
        {0, 200, 5, false},                            // any number of lines: wraps on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numberOfLines);
        auto root = box({0, 0, 200, 240}, Color::clear());
        auto label = ui::Label::create({10, 10, 150, c.height});
        label->setFont(font);
        label->setNumberOfLines(c.numberOfLines);
        label->setText(text);
        root->addSubview(label);
        Bitmap b = Snapshot::render(*root);
        save(b, ("snapshot-label-lines-" + std::to_string(c.numberOfLines) + ".png").c_str());
        auto ink = render_test::inkBounds(b, 2);
        ASSERT_TRUE(ink);
        EXPECT_GT(ink->height(), (c.lines - 1) * lh + font.pointSize * 0.5);
        EXPECT_LT(ink->height(), c.lines * lh);
        EXPECT_LE(ink->maxX(), 160.5);
        EXPECT_EQ(endsInAnEllipsis(b, *ink, lh, measurer->advance("\u2026", font), font.pointSize),
                  c.ellipsis);
    }
}

TEST_F(SnapshotTest, ImageViewsShowTheirPicturesByContentMode) {
    // Left half red, right half blue, 4 x 2 pixels at scale 2: 2 x 1 points.
    std::vector<uint32_t> pixels = {0xffff0000, 0xffff0000, 0xff0000ff, 0xff0000ff,
                                    0xffff0000, 0xffff0000, 0xff0000ff, 0xff0000ff};
    auto picture = ui::Image::imageWithPixels(4, 2, pixels, 2);
    ASSERT_TRUE(picture);
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    auto fill = ui::ImageView::create({0, 0, 40, 40});
    fill->setImage(picture);
    auto fit = ui::ImageView::create({50, 0, 40, 40});
    fit->setImage(picture);
    fit->setContentMode(ui::ContentMode::ScaleAspectFit);  // 40 x 20 in the middle
    root->addSubview(fill);
    root->addSubview(fit);

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-images.png");
    EXPECT_EQ(at(b, 5, 5), kRed);
    EXPECT_EQ(at(b, 35, 35), kBlue);
    EXPECT_EQ(at(b, 60, 5), kWhite);
    EXPECT_EQ(at(b, 55, 20), kRed);
    EXPECT_EQ(at(b, 85, 20), kBlue);
}

// A button shows its picture at the picture's own size in its middle, and a picture larger than the
// button shrunk to the button: nothing of it lands outside.
TEST_F(SnapshotTest, AButtonShowsItsPictureAtItsOwnSizeLimitedToItsBounds) {
    // Four quadrants, red and blue above, green and black below, side x side pixels at scale 1.
    auto quadrants = [](int side) {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                pixels.push_back(y < side / 2 ? (x < side / 2 ? 0xffff0000 : 0xff0000ff)
                                              : (x < side / 2 ? 0xff00ff00 : 0xff000000));
        return ui::Image::imageWithPixels(side, side, pixels, 1);
    };
    auto root = box({0, 0, 100, 100}, Color::whiteColor());
    auto own = ui::Button::buttonWithType();
    own->setFrame({0, 0, 20, 20});
    own->setImage(quadrants(8));
    auto shrunk = ui::Button::buttonWithType();
    shrunk->setFrame({50, 50, 20, 20});
    shrunk->setImage(quadrants(80));
    root->addSubview(own);
    root->addSubview(shrunk);
    root->layoutIfNeeded();

    Bitmap b = Snapshot::render(*root);
    save(b, "snapshot-button-pictures.png");
    struct Case {
        double x, y;
        Pixel expected;
    };
    const Case cases[] = {
        // The small picture at its own size, 8 points in the middle of the first button.
        {7, 7, kRed},
        {13, 7, kBlue},
        {7, 13, kGreen},
        {13, 13, kBlack},
        {5, 5, kWhite},
        {15, 15, kWhite},
        // The large one over the whole of the second button and no further.
        {52, 52, kRed},
        {68, 52, kBlue},
        {52, 68, kGreen},
        {68, 68, kBlack},
        {48, 48, kWhite},
        {72, 60, kWhite},
        {60, 72, kWhite},
        {30, 30, kWhite},
        {90, 90, kWhite},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(at(b, c.x, c.y), c.expected)) << "at (" << c.x << ", " << c.y << ")";
}

}  // namespace
