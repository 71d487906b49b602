/*
 * Checks the modal dialog's whole course: it bounces in, blocks the screen, turns with the status
 * bar and fades out. The clock is manual, so a test advances it by the length of a stage and looks
 * at the state reached. A button filling the window lies under the dialog and counts its taps,
 * which shows when touches are blocked and when they get through again.
 */
#include "Classes/Preview/CommonDialog.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Window.h"
#include "tests/support/TestSupport.h"

namespace {

class CommonDialogTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        // Starts from a fresh shared application, so a status bar orientation set by one test does
        // not reach the next.
        ui::Application::resetShared();
        window = ui::Window::create();
        window->makeKeyAndVisible();
        under = ui::Button::buttonWithType();
        under->setFrame({0, 0, 320, 568});
        under->addTarget([this](ui::Control&) { ++underTaps; }, ui::ControlEventTouchUpInside);
        window->addSubview(under);
    }
    void TearDown() override {
        // The window is released while the application it was shown in still exists.
        window.reset();
        ui::Application::resetShared();
        ManualClockTest::TearDown();
    }

    // A dialog with a 200 x 100 content holding one button, shown.
    std::shared_ptr<CommonDialog> showDialog() {
        auto content = ui::View::create();
        close = ui::Button::buttonWithType();
        close->setFrame({0, 0, 200, 100});
        content->addSubview(close);
        auto dialog = CommonDialog::create();
        dialog->showedDialogByView(content, {60, 200, 200, 100});
        // Weakly: the dialog holds the button through its content.
        close->addTarget(
            [weak = std::weak_ptr<CommonDialog>(dialog)](ui::Control&) {
                if (auto shown = weak.lock()) shown->over();
            },
            ui::ControlEventTouchUpInside);
        dialog->show();
        return dialog;
    }

    // Compares the four parts of the matrix that hold rotation and scale and leaves out the
    // translation. The tolerance absorbs the rounding of sine and cosine.
    static void expectTransform(const ui::AffineTransform& t, double radians) {
        const auto r = ui::AffineTransform::rotation(radians);
        for (auto [a, b] : {std::pair{t.a, r.a}, {t.b, r.b}, {t.c, r.c}, {t.d, r.d}}) EXPECT_NEAR(a, b, 1e-9);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::Button> under;
    std::shared_ptr<ui::Button> close;
    int underTaps = 0;
};

// The scale starts at 1.1, reaches 0.9 after 0.2 seconds and 1 after another 0.15. The views then
// stay in the window through a fade of 0.3 seconds.
TEST_F(CommonDialogTest, BouncesInBlocksTheScreenAndFadesOut) {
    auto dialog = showDialog();
    const auto& subviews = window->subviews();
    ASSERT_EQ(subviews.size(), 3u);
    EXPECT_EQ(subviews[1], dialog->modalBackgroundView());
    EXPECT_EQ(subviews[2], dialog);
    EXPECT_EQ(dialog->modalBackgroundView()->frame(), window->frame());
    EXPECT_TRUE(dialog->modalBackgroundView()->backgroundColor().isClear());
    EXPECT_NEAR(dialog->transform().a, 1.1, 1e-9);
    advance(0.2);
    EXPECT_NEAR(dialog->transform().a, 0.9, 1e-9);
    advance(0.15);
    EXPECT_TRUE(dialog->transform().isIdentity());
    // The dialog covers the 568-point window below a 20-point status bar: 568 - 20 = 548 high,
    // with its centre at 20 + 548 / 2 = 294.
    EXPECT_EQ(dialog->bounds(), ui::Rect(0, 0, 320, 548));
    EXPECT_EQ(dialog->center(), ui::Point(160, 294));
    EXPECT_EQ(dialog->webView()->frame(), ui::Rect(60, 200, 200, 100));

    // Outside the content nothing under the dialog takes a touch.
    ui::EventInjector input(window);
    // Both points miss the content, which is 200 points wide and starts at x = 60, so it ends at
    // 260.
    input.tap({10, 40});
    input.tap({300, 550});
    EXPECT_EQ(underTaps, 0);

    ASSERT_TRUE(input.tapView(close));
    // The alpha already reads as its final value when the fade begins, so removal from the window
    // is checked separately after the time has passed.
    EXPECT_EQ(dialog->alpha(), 0);
    EXPECT_EQ(dialog->modalBackgroundView()->alpha(), 0);
    advance(0.3);
    EXPECT_FALSE(dialog->superview());
    EXPECT_FALSE(dialog->modalBackgroundView()->superview());
    // The same point as before now reaches the button underneath.
    input.tap({10, 40});
    EXPECT_EQ(underTaps, 1);
}

// The colour passed in is opaque; its components are kept and the alpha becomes 0.5.
TEST_F(CommonDialogTest, DimColourIsHalfTransparent) {
    auto dialog = CommonDialog::create();
    dialog->showedDialogByView(ui::View::create(), {0, 0, 10, 10});
    dialog->changeModalBackgroundViewColor(ui::Color::blackColor());
    EXPECT_EQ(dialog->modalBackgroundView()->backgroundColor(), ui::Color::rgba(0, 0, 0, 0.5));
}

// The orientation is taken when the dialog is shown. In landscape the bounds are swapped to 548 x
// 320, because the quarter turn then makes them fit the upright window.
TEST_F(CommonDialogTest, TurnsWithTheStatusBarWhenShownAndKeepsThatRotation) {
    const struct {
        ui::InterfaceOrientation orientation;
        double radians;
        bool swapped;
    } cases[] = {
        {ui::InterfaceOrientation::Portrait, 0, false},
        {ui::InterfaceOrientation::PortraitUpsideDown, -M_PI, false},
        {ui::InterfaceOrientation::LandscapeRight, M_PI / 2, true},
        {ui::InterfaceOrientation::LandscapeLeft, 1.5 * M_PI, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        ui::Application::shared().setStatusBarOrientation(c.orientation);
        auto dialog = showDialog();
        // The device turns while the dialog bounces: the dialog does not follow.
        ui::Application::shared().setStatusBarOrientation(ui::InterfaceOrientation::Portrait);
        // Longer than the bounce of 0.2 + 0.15 = 0.35 seconds, so what remains is the rotation
        // without any scale.
        advance(0.5);
        expectTransform(dialog->transform(), c.radians);
        EXPECT_EQ(dialog->bounds().size, c.swapped ? ui::Size(548, 320) : ui::Size(320, 548));
        EXPECT_EQ(dialog->orientation(), c.orientation);
        // Closes the dialog and lets its fade end before the next case shows another in the same
        // window.
        dialog->over();
        advance(0.3);
    }
}

}  // namespace
