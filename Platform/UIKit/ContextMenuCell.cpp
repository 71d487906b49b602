/*
 * Builds a table row in two layers, a menu with two buttons below and a white content view above,
 * and slides the upper one to uncover the lower. A pan reaches handlePan, which moves the content
 * with the finger and, on release, hands over to setMenuOptionsViewHidden for the animated rest of
 * the way. menuShown_ says what the delegate was last told, and following_ whether the finger
 * holds the content; layout reads both to decide where the content belongs. setUp has to run
 * before anything else, since the other methods use the views it makes.
 */
#include "Platform/UIKit/ContextMenuCell.h"

#include <algorithm>

#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/ImageView.h"

namespace ui {

namespace {
std::shared_ptr<Button> menuButton(std::function<void()> action) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setBackgroundColor(Color::clear());
    auto picture = ImageView::create({15, 25, 30, 30});
    // setMenuPictures finds the picture again by this tag and casts it to ImageView without a
    // check, so the tag must stay on an ImageView.
    picture->setTag(1);
    // The picture lets touches through, so that the button under it gets the tap.
    picture->setUserInteractionEnabled(false);
    button->addSubview(picture);
    button->addTarget([action = std::move(action)](Control&) { action(); }, ControlEventTouchUpInside);
    return button;
}
}  // namespace

ContextMenuCell::ContextMenuCell(std::string reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

std::shared_ptr<ContextMenuCell> ContextMenuCell::create(std::string reuseIdentifier) {
    auto cell = std::make_shared<ContextMenuCell>(std::move(reuseIdentifier));
    // setUp calls shared_from_this, which works only once a shared pointer owns the cell, so this
    // cannot move into the constructor.
    cell->setUp();
    return cell;
}

void ContextMenuCell::setUp() {
    // The cell owns the buttons and the recogniser, and they own these callbacks. A strong pointer
    // in them would form a cycle and the cell would never be freed.
    std::weak_ptr<ContextMenuCell> weak = std::static_pointer_cast<ContextMenuCell>(shared_from_this());
    menuView_ = View::create();
    menuView_->setBackgroundColor(Color::white(0.9));
    moreButton_ = menuButton([weak] {
        auto me = weak.lock();
        if (!me) return;
        if (auto d = me->delegate()) d->moreOptionsButtonTapped(*me);
    });
    deleteButton_ = menuButton([weak] {
        auto me = weak.lock();
        if (!me) return;
        if (auto d = me->delegate()) d->deleteButtonTapped(*me);
    });
    menuView_->addSubview(moreButton_);
    menuView_->addSubview(deleteButton_);
    contentView()->addSubview(menuView_);
    actualContentView_ = View::create();
    actualContentView_->setBackgroundColor(Color::whiteColor());
    // Added after the menu, so it lies in front and covers the buttons while its x is 0.
    contentView()->addSubview(actualContentView_);
    pan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (auto me = weak.lock()) me->handlePan(static_cast<PanGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pan_);
}

void ContextMenuCell::setMenuPictures(const std::string& morePicture, const std::string& deletePicture) {
    std::static_pointer_cast<ImageView>(moreButton_->viewWithTag(1))
        ->setImage(Image::imageNamed(morePicture));
    std::static_pointer_cast<ImageView>(deleteButton_->viewWithTag(1))
        ->setImage(Image::imageNamed(deletePicture));
}

// Lays the menu over the whole row with its buttons at the right end. In a row 320 wide the more
// button starts at 320 - 120 = 200 and the delete button at 320 - 60 = 260.
void ContextMenuCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect b = contentView()->bounds();
    menuView_->setFrame(b);
    moreButton_->setFrame({b.width() - menuWidth(), 0, kButtonWidth, b.height()});
    deleteButton_->setFrame({b.width() - kButtonWidth, 0, kButtonWidth, b.height()});
    // An open menu at rest puts the content at -120. Otherwise the present x is kept, so that a
    // layout pass during a drag does not pull the content from under the finger.
    const double x = menuShown_ && !following_ ? -menuWidth() : actualContentView_->frame().x();
    actualContentView_->setFrame({x, 0, b.width(), b.height()});
}

void ContextMenuCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    menuShown_ = false;
    following_ = false;
    // Layout keeps the x of a row whose menu is not shown, so a reused row must be moved back
    // here. The delegate is not told.
    actualContentView_->setFrame({0, 0, contentView()->bounds().width(), contentView()->bounds().height()});
}

// Moves only the x of the content. The completion runs whether or not the animation reports that
// it finished, and an empty one is allowed.
void ContextMenuCell::slideTo(double x, bool animated, std::function<void()> completion) {
    auto content = actualContentView_;
    Rect frame = content->frame();
    frame.origin.x = x;
    View::animate(
        animated ? kAnimationDuration : 0, [content, frame] { content->setFrame(frame); },
        [completion = std::move(completion)](bool) {
            if (completion) completion();
        });
}

void ContextMenuCell::setMenuOptionsViewHidden(bool hidden, bool animated, std::function<void()> completion) {
    // The strong pointer goes into the completion and keeps the row alive until the slide has
    // ended.
    auto self = std::static_pointer_cast<ContextMenuCell>(shared_from_this());
    if (auto d = delegate()) hidden ? d->contextMenuWillHide(*this) : d->contextMenuWillShow(*this);
    following_ = false;
    slideTo(hidden ? 0 : -menuWidth(), animated, [self, hidden, completion = std::move(completion)] {
        // The flag changes only at the end of the slide, just before the delegate hears that the
        // menu did show or hide.
        self->menuShown_ = !hidden;
        if (auto d = self->delegate()) hidden ? d->contextMenuDidHide(*self) : d->contextMenuDidShow(*self);
        if (completion) completion();
    });
}

// Drives one drag. Until the delegate agrees, each change asks it again; once following_ is set,
// the content moves with the finger until release.
void ContextMenuCell::handlePan(PanGestureRecognizer& pan) {
    const double dx = pan.translationInView(this).x;
    switch (pan.state()) {
        case GestureState::Began:
            // The translation counts from the start of the drag, so the starting place is kept and
            // added to it on each change.
            startX_ = actualContentView_->frame().x();
            following_ = false;
            break;
        case GestureState::Changed: {
            if (!following_) {
                const bool opening = !menuShown_ && dx < 0;
                if (opening) {
                    // Set before the delegate is asked, so that it sees the menu as shown in both
                    // calls; a refusal below takes it back and reports the menu as hidden.
                    menuShown_ = true;
                    if (auto d = delegate()) d->contextMenuDidShow(*this);
                }
                auto d = delegate();
                // Without a delegate the menu may follow.
                following_ = !d || d->shouldShowMenuOptionsView(*this);
                if (!following_ && opening) {
                    menuShown_ = false;
                    if (d) d->contextMenuDidHide(*this);
                }
            }
            if (!following_) break;
            Rect frame = actualContentView_->frame();
            // Keeps the content between fully open and closed. From 0 a drag of -150 stops at
            // -120; from -120 a drag of 50 gives -70.
            frame.origin.x = std::clamp(startX_ + dx, -menuWidth(), 0.0);
            actualContentView_->setFrame(frame);
            break;
        }
        case GestureState::Ended:
        case GestureState::Cancelled:
            if (following_)
                setMenuOptionsViewHidden(actualContentView_->frame().x() > -menuWidth() / 2, true);
            following_ = false;
            break;
        default:
            break;
    }
}

}  // namespace ui
