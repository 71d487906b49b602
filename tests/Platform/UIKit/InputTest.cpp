/*
 * Drives views with injected taps, swipes and typed text and checks who receives them and in what
 * order. An event starts at the injector, goes to a view, and from there reaches control targets,
 * gesture recognisers, scroll views or the first responder. Handlers and delegates append short
 * strings to a log, so that a test can compare the whole sequence at once. Animated endings run on
 * the test's clock and finish when a test calls advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/EventInjector.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/PanGestureRecognizer.h"
#include "Platform/UIKit/ScrollView.h"
#include "Platform/UIKit/SwipeGestureRecognizer.h"
#include "Platform/UIKit/TapGestureRecognizer.h"
#include "Platform/UIKit/TextField.h"
#include "Platform/UIKit/TextView.h"
#include "Platform/UIKit/ViewController.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::View;
using Log = std::vector<std::string>;

class InputTest : public uikit_test::WindowTest {
protected:
    // Adds a button to the root view that logs its title with "down" and "up". The handlers hold
    // log by reference, so the log has to outlive the button's use; the title is copied into them.
    std::shared_ptr<ui::Button> addButton(const std::string& title, Rect frame, Log& log) {
        auto b = ui::Button::buttonWithType();
        b->setFrame(frame);
        b->setTitle(title);
        b->addTarget([&log, title](ui::Control&) { log.push_back(title + " up"); },
                     ui::ControlEventTouchUpInside);
        b->addTarget([&log, title](ui::Control&) { log.push_back(title + " down"); },
                     ui::ControlEventTouchDown);
        root->view()->addSubview(b);
        return b;
    }
    ui::EventInjector input;
    Log log;
};

TEST_F(InputTest, TapOnAButtonSendsTouchDownThenTouchUpInside) {
    auto b = addButton("Go", {10, 10, 100, 40}, log);
    // The button spans x 10 to 110 and y 10 to 50, so (50, 30) is well inside it.
    EXPECT_TRUE(input.tap({50, 30}));
    EXPECT_EQ(log, (Log{"Go down", "Go up"}));
    EXPECT_FALSE(b->isHighlighted());
    log.clear();
    b->setEnabled(false);
    // True means that some view took the tap, not that a button fired; the log has to be checked
    // for that.
    EXPECT_TRUE(input.tap({50, 30}));  // the root view takes it; the button stays silent
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(input.tapView(root->view()));
    EXPECT_FALSE(input.tapView(b));      // disabled: the tap would land elsewhere
    EXPECT_FALSE(input.tap({500, 30}));  // outside the window
}

TEST_F(InputTest, TapByTextFindsTheFrontMostVisibleMatch) {
    Log back, front;
    auto under = addButton("OK", {0, 100, 320, 40}, back);
    auto over = addButton("OK", {0, 300, 320, 40}, front);  // added later: in front
    EXPECT_TRUE(input.tapText("OK"));
    EXPECT_EQ(front, (Log{"OK down", "OK up"}));
    EXPECT_TRUE(back.empty());

    front.clear();
    over->setHidden(true);
    // The search passes over the hidden button and takes the next match behind it, so hiding a
    // view uncovers the one with the same text.
    EXPECT_TRUE(input.tapText("OK"));
    EXPECT_EQ(back, (Log{"OK down", "OK up"}));
    EXPECT_TRUE(front.empty());

    // A label's text counts too; off-screen, transparent or absent texts are not found.
    auto label = ui::Label::create({0, 200, 100, 20});
    label->setText("Hello");
    root->view()->addSubview(label);
    EXPECT_EQ(input.findText("Hello"), label);
    label->setAlpha(0);
    EXPECT_EQ(input.findText("Hello"), nullptr);
    // Made opaque again before the move, so that the position alone accounts for the next miss.
    label->setAlpha(1);
    label->setFrame({0, 600, 100, 20});
    EXPECT_EQ(input.findText("Hello"), nullptr);
    EXPECT_FALSE(input.tapText("Nothing says this"));
}

TEST_F(InputTest, TapRecognisersFireAndCancelTheViewsTouchesUnlessToldOtherwise) {
    auto area = View::create({0, 0, 320, 200});
    root->view()->addSubview(area);
    int taps = 0, doubles = 0;
    auto single = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer& r) {
        EXPECT_EQ(r.state(), ui::GestureState::Ended);
        // The area sits at the window's origin, so its coordinates equal those of the tap.
        EXPECT_EQ(r.locationInView(area.get()), (Point{40, 50}));
        ++taps;
    });
    auto twice = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++doubles; });
    twice->setNumberOfTapsRequired(2);
    area->addGestureRecognizer(single);
    area->addGestureRecognizer(twice);
    EXPECT_TRUE(input.tap({40, 50}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(doubles, 0);
    // Two taps reach the recogniser that asks for two. The count of single taps isn't raised by
    // them, which the later check for 1 relies on.
    EXPECT_TRUE(input.tap({40, 50}, 2));
    EXPECT_EQ(doubles, 1);

    // A button inside the area: its own tap wins over the area's recogniser.
    auto b = ui::Button::buttonWithType();
    b->setFrame({200, 10, 100, 40});
    b->addTarget([&](ui::Control&) { log.push_back("button"); }, ui::ControlEventTouchUpInside);
    area->addSubview(b);
    EXPECT_TRUE(input.tap({250, 30}));
    EXPECT_EQ(log, (Log{"button"}));
    // Still 1 since the first tap: neither the double tap nor the tap on the button fired the
    // area's single tap recogniser.
    EXPECT_EQ(taps, 1);

    // A recogniser on the button itself cancels its touches: no touch-up-inside...
    log.clear();
    auto onButton = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++taps; });
    b->addGestureRecognizer(onButton);
    EXPECT_TRUE(input.tap({250, 30}));
    // taps is shared with the area's recogniser, so a rise of exactly one also shows that the
    // outer one stayed silent.
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(log.empty());
    // ...unless it lets them through.
    onButton->setCancelsTouchesInView(false);
    EXPECT_TRUE(input.tap({250, 30}));
    EXPECT_EQ(taps, 3);
    EXPECT_EQ(log, (Log{"button"}));
}

// Answers a recogniser's two questions from fields that a test can flip between gestures. As it
// stands it lets a gesture begin but not run together with another.
class Refusing : public ui::GestureRecognizerDelegate {
public:
    bool begin = true;
    bool together = false;
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override { return begin; }
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                        ui::GestureRecognizer&) override {
        return together;
    }
};

TEST_F(InputTest, SwipesGoToRecognisersOfTheirDirectionWithDelegateConsent) {
    auto area = View::create({0, 0, 320, 400});
    root->view()->addSubview(area);
    Log seen;
    // No direction is set here, and the swipes below show that such a recogniser answers to the
    // right.
    auto right = std::make_shared<ui::SwipeGestureRecognizer>(
        [&](ui::GestureRecognizer&) { seen.push_back("right"); });
    auto left =
        std::make_shared<ui::SwipeGestureRecognizer>([&](ui::GestureRecognizer&) { seen.push_back("left"); });
    left->setDirection(ui::SwipeDirectionLeft);
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& r) {
        // The cast is valid because this handler is given to a pan recogniser and to nothing else.
        auto& p = static_cast<ui::PanGestureRecognizer&>(r);
        // The Began and Ended states are left out, so the log gets a line just for movement.
        if (r.state() == ui::GestureState::Changed)
            seen.push_back("pan " + std::to_string(int(p.translationInView(nullptr).x)));
    });
    auto delegate = std::make_shared<Refusing>();
    area->addGestureRecognizer(right);
    area->addGestureRecognizer(left);
    area->addGestureRecognizer(pan);
    // The pan alone has a delegate, so the answers given there decide whether it joins a swipe.
    pan->setDelegate(delegate);

    EXPECT_TRUE(input.swipe(ui::SwipeDirectionRight, {100, 100}));
    EXPECT_EQ(seen, (Log{"right"}));  // the pan does not run with it
    seen.clear();
    delegate->together = true;
    // From (200, 100) to (120, 110) is 80 to the left and 10 down. The larger part gives the
    // direction, so this counts as a left swipe, and the pan reports -80.
    EXPECT_TRUE(input.swipe({200, 100}, {120, 110}));
    EXPECT_EQ(seen, (Log{"left", "pan -80"}));
    seen.clear();
    // Three reasons keep the log empty: the pan may not begin, the right swipe is disabled, and
    // the left one doesn't match the direction.
    delegate->begin = false;
    right->setEnabled(false);
    EXPECT_TRUE(input.swipe(ui::SwipeDirectionRight, {100, 100}));
    EXPECT_TRUE(seen.empty());
}

// Writes down the scroll callbacks in the order they come. Offsets are cut to whole points and
// just x is logged, so vertical movement shows as a repeated number.
class ScrollLog : public ui::ScrollViewDelegate {
public:
    Log events;
    void scrollViewDidScroll(ui::ScrollView& s) override {
        events.push_back("scroll " + std::to_string(int(s.contentOffset().x)));
    }
    void scrollViewWillBeginDragging(ui::ScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging decelerating" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ui::ScrollView&) override {
        events.push_back("willBeginDecelerating");
    }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { events.push_back("didEndDecelerating"); }
};

TEST_F(InputTest, SwipeOnAPagingScrollViewMovesOnePageAndSettlesOnTheClock) {
    auto scroller = ui::ScrollView::create({0, 0, 320, 200});
    // 960 points in a view 320 wide make three pages, at offsets 0, 320 and 640.
    scroller->setContentSize({960, 200});
    scroller->setPagingEnabled(true);
    auto delegate = std::make_shared<ScrollLog>();
    scroller->setDelegate(delegate);
    root->view()->addSubview(scroller);

    EXPECT_TRUE(input.swipe(ui::SwipeDirectionLeft, {300, 100}, 60));
    // The finger moves 60 points, which is logged as it drags. On release the offset goes straight
    // to the page at 320, while the end of the deceleration waits for the clock.
    EXPECT_EQ(delegate->events, (Log{"willBeginDragging", "scroll 60", "didEndDragging decelerating",
                                     "willBeginDecelerating", "scroll 320"}));
    EXPECT_TRUE(scroller->isDecelerating());
    advance(ui::ScrollView::kDecelerationDuration);
    EXPECT_FALSE(scroller->isDecelerating());
    EXPECT_EQ(delegate->events.back(), "didEndDecelerating");

    // The last page holds at the end of the content.
    input.swipe(ui::SwipeDirectionLeft, {300, 100});
    // Lets the page settle before the next swipe begins.
    advance(1);
    input.swipe(ui::SwipeDirectionLeft, {300, 100});
    advance(1);
    // The second swipe reached 640, which is 960 - 320, and the third had no further page to go
    // to.
    EXPECT_EQ(scroller->contentOffset().x, 640);

    // Without bounces a drag stays within the content; a still drag does not decelerate.
    delegate->events.clear();
    scroller->setBounces(false);
    scroller->setPagingEnabled(false);
    ASSERT_TRUE(scroller->beginDrag());
    // The offset is already at its greatest, 640, and without bounces it can't pass it. Nothing
    // changes, so no scroll event stands between the beginning and the end of the drag.
    scroller->dragBy(-500, 0);
    scroller->endDrag();
    EXPECT_EQ(delegate->events, (Log{"willBeginDragging", "didEndDragging"}));
    scroller->setScrollEnabled(false);
    EXPECT_FALSE(scroller->beginDrag());
}

TEST_F(InputTest, ADragGoesToTheNearestScrollViewThatCanMoveAlongIt) {
    // A form of 900 points in a 400-point scroller; in it a text view whose text fits and a
    // carousel that pages sideways.
    auto form = ui::ScrollView::create({0, 0, 320, 400});
    form->setContentSize({320, 900});
    root->view()->addSubview(form);
    auto text = ui::TextView::create({10, 100, 300, 60});
    form->addSubview(text);
    auto carousel = ui::ScrollView::create({0, 200, 320, 100});
    carousel->setContentSize({960, 100});
    form->addSubview(carousel);

    // The drag starts in the text view, which spans y 100 to 160, and goes up by 80. The text fits
    // and can't move, so the drag passes on to the form.
    EXPECT_TRUE(input.swipe({160, 150}, {160, 70}));
    EXPECT_EQ(form->contentOffset().y, 80) << "up from the text view: the form moves";
    EXPECT_EQ(text->contentOffset().y, 0);
    // Brings the carousel back to y 200 to 300 in the window, where the next two drags expect it.
    form->setContentOffset({0, 0});
    // 100 to the left and 5 down: the larger part makes it a sideways drag, and the 5 points leave
    // the form where it is.
    EXPECT_TRUE(input.swipe({300, 250}, {200, 255}));
    EXPECT_EQ(carousel->contentOffset().x, 100) << "sideways on the carousel: the carousel";
    EXPECT_EQ(form->contentOffset().y, 0);
    EXPECT_TRUE(input.swipe({160, 280}, {160, 180}));
    EXPECT_EQ(form->contentOffset().y, 100) << "up on the carousel: the form";
    // Where nothing can move along the drag, the nearest scroll view bounces and settles.
    EXPECT_TRUE(input.swipe({160, 30}, {260, 30}));
    EXPECT_EQ(form->contentOffset(), (Point{0, 100}));
    EXPECT_EQ(text->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(carousel->contentOffset(), (Point{100, 0}));
}

// Logs the questions and notices a text field sends to its delegate. A change is written as
// location, length and new text, and one whose text equals refused is turned down.
class FieldLog : public ui::TextFieldDelegate {
public:
    Log events;
    std::string refused = "x";
    bool textFieldShouldBeginEditing(ui::TextField&) override {
        events.push_back("shouldBegin");
        return true;
    }
    void textFieldDidBeginEditing(ui::TextField&) override { events.push_back("didBegin"); }
    void textFieldDidEndEditing(ui::TextField&) override { events.push_back("didEnd"); }
    bool shouldChangeCharactersInRange(ui::TextField&, ui::TextRange range, const std::string& s) override {
        events.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) +
                         " " + s);
        return s != refused;
    }
    bool textFieldShouldReturn(ui::TextField& f) override {
        events.push_back("return");
        // Giving up first responder from inside this call ends editing, so "didEnd" is logged
        // after "return".
        f.resignFirstResponder();
        return true;
    }
};

TEST_F(InputTest, TypingGoesThroughTheDelegateOfTheFirstResponder) {
    auto field = ui::TextField::create({10, 10, 200, 30});
    field->setPlaceholder("Name");
    auto delegate = std::make_shared<FieldLog>();
    field->setDelegate(delegate);
    int changes = 0;
    field->addTarget([&](ui::Control&) { ++changes; }, ui::ControlEventEditingChanged);
    root->view()->addSubview(field);

    int notified = 0;
    // The observer is registered for this field alone. Its handler refers to a local variable, so
    // it has to be removed before the test ends.
    ns::NotificationCenter::defaultCenter().addObserver(this, ui::TextField::kTextDidChangeNotification,
                                                        field.get(),
                                                        [&](const ns::Notification&) { ++notified; });
    EXPECT_FALSE(input.typeText("a"));   // nothing is first responder yet
    EXPECT_TRUE(input.tapText("Name"));  // the placeholder shows while empty
    EXPECT_TRUE(field->isFirstResponder());
    // The characters are offered to the delegate one by one. The x is refused, so two changes get
    // through and both counters stand at 2.
    EXPECT_TRUE(input.typeText("a中x"));
    EXPECT_EQ(field->text(), "a中");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(notified, 2);
    // Setting the text in code bypasses the delegate, the control event and the notification,
    // which typing does not.
    field->setText("set directly");  // tells nobody
    EXPECT_EQ(notified, 2);
    field->setText("a中");
    // A deletion is asked for as a change to an empty text: location 1, length 1, logged as
    // "change 1,1 " with a space at its end.
    EXPECT_TRUE(input.deleteBackward());
    EXPECT_EQ(field->text(), "a");
    // In a text field the return key isn't offered as a change; it goes to textFieldShouldReturn.
    EXPECT_TRUE(input.typeText("\n"));
    // Locations count characters and not bytes: 中 takes three bytes in UTF-8, yet the x after it
    // is offered at location 2.
    EXPECT_EQ(delegate->events, (Log{"shouldBegin", "didBegin", "change 0,0 a", "change 1,0 中",
                                     "change 2,0 x", "change 1,1 ", "return", "didEnd"}));
    EXPECT_FALSE(field->isFirstResponder());

    // A text view takes the return key as text; removing the responder's view ends its editing.
    auto textView = ui::TextView::create({0, 300, 320, 100});
    root->view()->addSubview(textView);
    ASSERT_TRUE(textView->becomeFirstResponder());
    input.typeText("1\n2");
    EXPECT_EQ(textView->text(), "1\n2");
    // One view at a time is first responder, so taking the role takes it from the text view.
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(textView->isFirstResponder());
    // The window must not keep a responder that is no longer in it, so removal clears the role and
    // ends editing.
    field->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_FALSE(field->isEditing());
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

}  // namespace
