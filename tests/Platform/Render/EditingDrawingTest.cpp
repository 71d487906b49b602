/*
 * Renders a window with text fields and a text view and checks by pixel that the caret and the
 * clear button show while a view edits and not otherwise. Each test takes one picture before
 * anything is first responder and more after becomeFirstResponder. The place to sample comes from
 * the view's own caretRect or clearButtonRect, which caretPixel turns into a window pixel, so the
 * drawing is held against the geometry the view reports.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Platform/Render/PangoTextMeasurer.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/UIKit/Application.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/Render/WindowDrawingTest.h"

namespace {

using render::Bitmap;

// Accepts colours near (0, 122, 255): red up to 39, green from 83 to 161, blue from 216. The
// margins leave room for blending at the caret's edges.
bool isCaretBlue(const Bitmap::Pixel& p) {
    return p.red < 40 && std::abs(p.green - 122) < 40 && p.blue > 215;
}

class EditingDrawingTest : public render_test::WindowDrawingTest {
protected:
    // The pixel at the middle of a caret given in a view's coordinates.
    Bitmap::Pixel caretPixel(const Bitmap& b, const ui::View& view, const ui::Rect& caret) {
        // Only the middle of the rectangle is used, so a rectangle of zero size samples a single
        // point, as the clear button test does. The null target gives window coordinates in
        // points, which kScale turns into pixels.
        const ui::Point mid = view.convertPointToView({caret.midX(), caret.midY()}, nullptr);
        return b.pixel(static_cast<int>(mid.x * render::Snapshot::kScale),
                       static_cast<int>(mid.y * render::Snapshot::kScale));
    }
};

TEST_F(EditingDrawingTest, TheFirstRespondersCaretIsDrawnAtItsPlace) {
    auto field = ui::TextField::create({20, 40, 200, 30});
    field->setFont(ui::Font::systemFont(16));
    field->setText("ab中文cd");
    root->view()->addSubview(field);
    auto textView = ui::TextView::create({20, 100, 120, 60});
    textView->setFont(ui::Font::systemFont(14));
    textView->setText("one two three four five six seven eight nine ten");
    root->view()->addSubview(textView);

    Bitmap idle = render::Snapshot::render(*window);
    // Set here so that caretRect gives the place where a caret would stand, though the picture was
    // taken without one.
    field->setSelectedRange({3, 0});
    EXPECT_FALSE(isCaretBlue(caretPixel(idle, *field, field->caretRect()))) << "no caret while not editing";

    ASSERT_TRUE(field->becomeFirstResponder());
    // Set again, so the check does not depend on where the caret goes when editing begins. The
    // position does not count bytes: 3 stands after "ab中", which is 5 bytes in UTF-8.
    field->setSelectedRange({3, 0});
    Bitmap editing = render::Snapshot::render(*window);
    editing.writePng(testing_support::outDir() / "caret-field.png");
    const ui::Rect caret = field->caretRect();
    EXPECT_GT(caret.x(), 16 * 2) << "after two Latin letters and one ideograph";
    EXPECT_TRUE(isCaretBlue(caretPixel(editing, *field, caret)));

    // In a text view the caret of a wrapped line stands on that line, as the view has scrolled.
    ASSERT_TRUE(textView->becomeFirstResponder());
    textView->setSelectedRange({4, 0});  // after "one "
    ui::Rect lineOne = textView->caretRect();
    // The text is plain ASCII, so its size is also its number of characters and the caret goes to
    // the very end.
    textView->setSelectedRange({static_cast<size_t>(textView->text().size()), 0});
    textView->scrollCaretToVisible();
    ui::Rect last = textView->caretRect();
    EXPECT_GT(last.y(), lineOne.y() + 3 * 14) << "the text wraps onto several lines";
    EXPECT_GT(textView->contentOffset().y, 0);
    Bitmap scrolled = render::Snapshot::render(*window);
    scrolled.writePng(testing_support::outDir() / "caret-text-view.png");
    EXPECT_TRUE(isCaretBlue(caretPixel(scrolled, *textView, last)));
    EXPECT_FALSE(isCaretBlue(caretPixel(scrolled, *field, caret))) << "the field no longer edits";
}

TEST_F(EditingDrawingTest, TheClearButtonIsAGreyDiscAtTheRightEnd) {
    auto field = ui::TextField::create({20, 40, 200, 30});
    field->setFont(ui::Font::systemFont(16));
    field->setText("abc");
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    root->view()->addSubview(field);
    const ui::Rect disc = field->clearButtonRect();
    const ui::Point ring{disc.midX(), disc.minY() + 2.5};  // inside the disc, off the cross

    Bitmap idle = render::Snapshot::render(*window);
    EXPECT_EQ(caretPixel(idle, *field, {ring.x, ring.y, 0, 0}).red, 255) << "not while the field is idle";
    ASSERT_TRUE(field->becomeFirstResponder());
    Bitmap editing = render::Snapshot::render(*window);
    editing.writePng(testing_support::outDir() / "clear-button.png");
    const Bitmap::Pixel grey = caretPixel(editing, *field, {ring.x, ring.y, 0, 0});
    EXPECT_NEAR(grey.red, 178, 6);
    // Equal red and blue show a neutral grey and not a tinted disc.
    EXPECT_EQ(grey.red, grey.blue);
    EXPECT_EQ(caretPixel(editing, *field, {disc.midX(), disc.midY(), 0, 0}).red, 255) << "the white cross";
}

}  // namespace
