#include <gtest/gtest.h>
#include "Platform/UIKit/TableViewCell.h"

#include <cmath>
#include "Platform/UIKit/TableViewCell.h"

#include "Platform/UIKit/Button.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/TableViewCell.h"
#include "Platform/UIKit/View.h"
#include "Platform/UIKit/Window.h"
#include "tests/Platform/UIKit/UIKitTestSupport.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::View;

class ViewTreeTest : public uikit_test::UIKitTest {};

TEST_F(ViewTreeTest, HitTestSkipsHiddenTransparentAndNonInteractiveViewsAndPrefersLaterSubviews) {
    auto root = View::create({0, 0, 320, 480});
    auto back = View::create({0, 0, 200, 200});
    auto front = View::create({50, 50, 100, 100});
    auto outsider = View::create({250, 250, 100, 100});  // partly outside root
    root->addSubview(back);
    root->addSubview(front);
    root->addSubview(outsider);

    EXPECT_EQ(root->hitTest({60, 60}), front);  // later subviews are on top
    EXPECT_EQ(root->hitTest({10, 10}), back);
    EXPECT_EQ(root->hitTest({330, 300}), nullptr);  // outside the root's bounds

    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
    } cases[] = {
        {"hidden", [&] { front->setHidden(true); }, [&] { front->setHidden(false); }},
        {"alpha below 0.01", [&] { front->setAlpha(0.005); }, [&] { front->setAlpha(1); }},
        {"interaction off", [&] { front->setUserInteractionEnabled(false); },
         [&] { front->setUserInteractionEnabled(true); }},
    };
    for (auto& c : cases) {
        c.make();
        EXPECT_EQ(root->hitTest({60, 60}), back) << c.name;
        c.undo();
    }
    EXPECT_EQ(root->hitTest({60, 60}), front);
    front->setAlpha(0.01);  // still takes touches
    EXPECT_EQ(root->hitTest({60, 60}), front);

    // A view with interaction off hides its subtree from touches.
    auto child = View::create({0, 0, 10, 10});
    front->addSubview(child);
    EXPECT_EQ(root->hitTest({55, 55}), child);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({55, 55}), back);
}

TEST_F(ViewTreeTest, HitTestSkipsDisabledControlsAndLetsLabelsPassTouchesToTheirButton) {
    auto root = View::create({0, 0, 320, 480});
    auto behind = View::create({0, 0, 320, 480});
    auto button = ui::Button::buttonWithType();
    button->setFrame({10, 10, 100, 40});
    button->setTitle("OK");
    root->addSubview(behind);
    root->addSubview(button);
    root->layoutIfNeeded();
    EXPECT_EQ(root->hitTest({60, 30}), button);  // the title label takes no touches
    button->setEnabled(false);
    EXPECT_EQ(root->hitTest({60, 30}), behind);
}

TEST_F(ViewTreeTest, HitTestAndConversionFollowTransformsAndBoundsOrigins) {
    auto root = View::create({0, 0, 320, 480});
    auto rotated = View::create({100, 100, 100, 20});  // centre (150, 110)
    rotated->setTransform(ui::AffineTransform::rotation(M_PI / 2));
    root->addSubview(rotated);
    // A quarter turn stands the bar upright: frame 20 wide and 100 high around the centre.
    Rect f = rotated->frame();
    EXPECT_NEAR(f.x(), 140, 1e-9);
    EXPECT_NEAR(f.y(), 60, 1e-9);
    EXPECT_NEAR(f.width(), 20, 1e-9);
    EXPECT_NEAR(f.height(), 100, 1e-9);
    EXPECT_EQ(root->hitTest({150, 65}), rotated);
    EXPECT_EQ(root->hitTest({190, 110}), root);  // inside the unrotated frame only
    Point local = rotated->convertPointFromView({150, 65}, root.get());
    EXPECT_NEAR(local.x, 5, 1e-9);  // near the end that turned to the top
    EXPECT_NEAR(local.y, 10, 1e-9);

    auto scroller = View::create({0, 100, 320, 200});
    scroller->setBounds({0, 50, 320, 200});  // scrolled down by 50
    auto item = View::create({0, 60, 10, 10});
    root->addSubview(scroller);
    scroller->addSubview(item);
    Point inRoot = item->convertPointToView({0, 0}, root.get());
    EXPECT_EQ(inRoot, (Point{0, 110}));
    EXPECT_EQ(item->convertRectToView({0, 0, 10, 10}, nullptr), (Rect{0, 110, 10, 10}));
    EXPECT_EQ(root->hitTest({5, 115}), item);
}

TEST_F(ViewTreeTest, SubviewOrderOperationsAndTagSearch) {
    auto root = View::create();
    auto a = View::create(), b = View::create(), c = View::create(), d = View::create();
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    auto order = [&] {
        std::string s;
        for (auto& v : root->subviews()) s += v == a ? "a" : v == b ? "b" : v == c ? "c" : v == d ? "d" : "?";
        return s;
    };
    EXPECT_EQ(order(), "cab");
    root->insertSubviewAboveSubview(d, c);
    EXPECT_EQ(order(), "cdab");
    root->insertSubviewBelowSubview(b, d);  // moving within the same parent
    EXPECT_EQ(order(), "cbda");
    root->bringSubviewToFront(c);
    EXPECT_EQ(order(), "bdac");
    root->sendSubviewToBack(a);
    EXPECT_EQ(order(), "abdc");
    root->addSubview(a);  // adding again moves to the front
    EXPECT_EQ(order(), "bdca");
    a->removeFromSuperview();
    EXPECT_EQ(order(), "bdc");
    EXPECT_EQ(a->superview(), nullptr);

    // Moving to another parent leaves the old one.
    b->addSubview(d);
    EXPECT_EQ(order(), "bc");
    EXPECT_EQ(d->superview(), b);
    // A view cannot take its own ancestor.
    d->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(d->subviews().empty());

    // Tag search is depth first with the view itself first.
    root->setTag(7);
    d->setTag(7);
    c->setTag(5);
    EXPECT_EQ(root->viewWithTag(7), root);
    EXPECT_EQ(b->viewWithTag(7), d);
    EXPECT_EQ(root->viewWithTag(5), c);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST_F(ViewTreeTest, WindowKeepsRootControllerViewAndKeyWindow) {
    auto window = ui::Window::create();
    EXPECT_EQ(window->frame(), (Rect{0, 0, 320, 568}));
    window->makeKeyAndVisible();
    EXPECT_EQ(ui::Application::shared().keyWindow(), window);
    auto v = View::create({0, 0, 10, 10});
    window->addSubview(v);
    EXPECT_EQ(v->window(), window);
    v->removeFromSuperview();
    EXPECT_EQ(v->window(), nullptr);
}

}  // namespace

// A cell that sets up its selection look in its own constructor, as custom cells do.
class SelfStyledCell : public ui::TableViewCell {
public:
    SelfStyledCell() : TableViewCell(ui::TableViewCellStyle::Default, "Self") {
        setSelectedBackgroundView(ui::View::create());
        badge = ui::View::create({0, 0, 10, 10});
        contentView()->addSubview(badge);
    }
    std::shared_ptr<ui::View> badge;
};

TEST(ViewTreeLinks, ViewsAddedByAConstructorKnowTheirSuperviewOnceItIsMade) {
    auto cell = std::make_shared<SelfStyledCell>();
    EXPECT_EQ(cell->contentView()->superview(), cell);
    EXPECT_EQ(cell->badge->superview(), cell->contentView());
    EXPECT_TRUE(cell->badge->isDescendantOfView(cell.get()));

    // A subview that outlives its superview is left without one.
    auto badge = cell->badge;
    cell.reset();
    EXPECT_EQ(badge->superview(), nullptr);
    EXPECT_EQ(badge->window(), nullptr);
}
