/*
 * Builds the bar under a text composer and shares one strip of screen between it, the system
 * keyboard and two swappable panels. Keyboard notifications and button taps slide the whole view,
 * and its top edge decides whether the panel area below the buttons can be seen. isUp_,
 * isKeybordShow_ and closeFlag_ are shared by these paths and settle which of them may move it.
 * The content field is shortened when something rises over it and laid out again in close().
 */
#include "Classes/Forum/TiebaInputBarView.h"

#include <limits>

#include "Classes/Forum/ForumCaret.h"
#include "Classes/Forum/ForumCountBadge.h"
#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumInputPanels.h"
#include "Classes/Forum/ForumLook.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

std::shared_ptr<TiebaButton> barButton(double x, const std::string& normal, const std::string& selected) {
    auto button = TiebaButton::create({x, 0, 30, 30});
    button->setBackgroundColor(ui::Color::clear());
    button->setImage(ui::Image::imageNamed(normal));
    if (!selected.empty()) button->setImage(ui::Image::imageNamed(selected), ui::ControlStateSelected);
    button->setCenter({button->center().x, TiebaInputBarView::kBarHeight / 2});
    return button;
}

}  // namespace

// initBarView calls shared_from_this, so the bar must be owned by a shared_ptr first and cannot be
// built in its constructor.
std::shared_ptr<TiebaInputBarView> TiebaInputBarView::create(
    ui::Rect frame, const std::shared_ptr<ui::ViewController>& parentController) {
    auto bar = std::make_shared<TiebaInputBarView>(frame);
    bar->parentController_ = parentController;
    bar->initBarView();
    std::weak_ptr<TiebaInputBarView> weak = bar;
    auto& centre = ns::NotificationCenter::defaultCenter();
    // The observers are registered under the raw pointer, which the destructor uses to remove
    // them, and capture only a weak one, so the notification centre does not keep the bar alive.
    centre.addObserver(bar.get(), ui::Keyboard::kWillShowNotification, nullptr,
                       [weak](const ns::Notification& n) {
                           if (auto self = weak.lock()) self->keyboardMoved(n.userInfo, true, false);
                       });
    centre.addObserver(bar.get(), ui::Keyboard::kWillHideNotification, nullptr,
                       [weak](const ns::Notification& n) {
                           if (auto self = weak.lock()) self->keyboardMoved(n.userInfo, false, false);
                       });
    centre.addObserver(bar.get(), ui::Keyboard::kWillChangeFrameNotification, nullptr,
                       [weak](const ns::Notification& n) {
                           if (auto self = weak.lock()) self->keyboardMoved(n.userInfo, true, true);
                       });
    return bar;
}

TiebaInputBarView::~TiebaInputBarView() {
    removeKeybordObserver();
}

void TiebaInputBarView::removeKeybordObserver() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TiebaInputBarView::initBarView() {
    auto me = std::static_pointer_cast<TiebaInputBarView>(shared_from_this());
    const double w = frame().width();
    setUserInteractionEnabled(true);
    barView_ = ui::ImageView::create(ui::Rect{0, 0, w, kBarHeight});
    barView_->setUserInteractionEnabled(true);
    if (auto image = ui::Image::imageNamed("bg_im_chat_face_bar.png"))
        barView_->setImage(image->resizableImage({5, 5, 5, 5}));
    addSubview(barView_);
    photoBtn_ = barButton(5, "btn_posts_camera_n.png", "btn_posts_camera_s.png");
    ForumLook::onTap(std::shared_ptr<ui::Button>(photoBtn_),
                     ForumLook::call(me, &TiebaInputBarView::photoBtn));
    photoCountBtn_ = ForumCountBadge::create({18, -4});
    photoBtn_->addSubview(photoCountBtn_);
    emoteBtn_ = barButton(40, "btn_posts_emote_n.png", "btn_posts_emote_s.png");
    ForumLook::onTap(std::shared_ptr<ui::Button>(emoteBtn_),
                     ForumLook::call(me, &TiebaInputBarView::emoteBtn));
    downBtn_ = barButton(w - 40, "tb_btn_inputbar_down.png", "");
    ForumLook::onTap(std::shared_ptr<ui::Button>(downBtn_), ForumLook::call(me, &TiebaInputBarView::downBtn));
    for (const auto& button : {photoBtn_, emoteBtn_, downBtn_}) barView_->addSubview(button);
}

// Both fields are dereferenced here and must not be null. Until this has run, the handlers that
// touch the content field return early or skip it.
void TiebaInputBarView::setFields(std::shared_ptr<ui::TextField> title, std::shared_ptr<ui::TextView> content,
                                  std::shared_ptr<ui::ScrollView> scrollView) {
    auto me = std::static_pointer_cast<TiebaInputBarView>(shared_from_this());
    titleTextView_ = std::move(title);
    contentTextView_ = std::move(content);
    scrollView_ = std::move(scrollView);
    titleTextView_->setDelegate(me);
    contentTextView_->setDelegate(me);
}

double TiebaInputBarView::parentHeight() const {
    auto parent = superview();
    return parent ? parent->bounds().height() : frame().maxY();
}

// done runs whether or not the animation finished, since the bool is ignored; close() relies on
// that to clear its flag.
void TiebaInputBarView::slideTo(double top, double duration, std::function<void()> done) {
    auto me = shared_from_this();
    ui::View::animate(
        duration,
        [me, top] {
            const ui::Rect f = me->frame();
            me->setFrame({f.x(), top, f.width(), f.height()});
        },
        [done = std::move(done)](bool) {
            if (done) done();
        });
}

void TiebaInputBarView::slideAlongside(double top, const ns::Value& userInfo) {
    auto me = shared_from_this();
    ui::Keyboard::animateAlongside(userInfo, 0, [me, top] {
        const ui::Rect f = me->frame();
        me->setFrame({f.x(), top, f.width(), f.height()});
    });
}

// A first show, a later change of keyboard size and a hide all come through here. With a parent
// 568 high and a keyboard of 216, the top goes to 568 - 216 - 44 = 308, so the button row rests on
// the keyboard.
void TiebaInputBarView::keyboardMoved(const ns::Value& userInfo, bool showing, bool change) {
    const double keyboard = ui::Keyboard::frameFromUserInfo(userInfo, ui::Keyboard::kFrameEndKey).height();
    if (!showing) {
        isKeybordShow_ = false;
        // The keyboard also goes down when a panel takes its place. The bar then stops with its
        // full frame on screen, panel area included, unless close() is already sliding it lower.
        if (!closeFlag_) slideAlongside(parentHeight() - frame().height(), userInfo);
        return;
    }
    if (change) {
        // A change counts only while the keyboard is up for a field. When a panel button holds
        // first responder, following it would pull the bar away from the panel's position.
        if (!isKeybordShow_ || closeFlag_ || photoBtn_->isFirstResponder() || emoteBtn_->isFirstResponder())
            return;
    } else {
        if (isKeybordShow_) return;
        isUp_ = true;
        isKeybordShow_ = true;
    }
    if (contentTextView_ && contentTextView_->isFirstResponder()) shortenContent(keyboard);
    slideAlongside(parentHeight() - keyboard - kBarHeight, userInfo);
}

// Cuts the content field to what stays visible above the covered strip. With no scroll offset, a
// scroll view 460 high and 216 covered, the height is 460 - 44 - 216 = 200; it stops at 0 when
// nothing is left.
void TiebaInputBarView::shortenContent(double covered) {
    if (!contentTextView_ || !scrollView_) return;
    const ui::Rect f = contentTextView_->frame();
    const double height = scrollView_->contentOffset().y + scrollView_->frame().height() - 44 - covered;
    contentTextView_->setFrame({f.x(), f.y(), f.width(), std::max(0.0, height)});
}

// Works the height out from the text, as no earlier one is stored. In a scroll view 460 high the
// room is 416: text of 600 gets a field of 600 and a content size of 644, so the outer view
// scrolls, while text of 300 gets a field of 416.
void TiebaInputBarView::restoreContent() {
    if (!contentTextView_ || !scrollView_) return;
    const ui::Rect f = contentTextView_->frame();
    const double room = scrollView_->frame().height() - 44;
    const double textHeight =
        ui::TextMeasurer::current()
            .measure(contentTextView_->text(), contentTextView_->font(),
                     {f.width(), std::numeric_limits<float>::max()}, ui::LineBreakMode::WordWrap)
            .height;
    if (textHeight > room) {
        contentTextView_->setFrame({f.x(), f.y(), f.width(), textHeight});
        scrollView_->setContentSize({scrollView_->frame().width(), textHeight + 44});
    } else {
        contentTextView_->setFrame({f.x(), f.y(), f.width(), room});
        scrollView_->setContentSize(scrollView_->frame().size);
    }
}

void TiebaInputBarView::photoBtn() {
    switchPanel(true);
}

void TiebaInputBarView::emoteBtn() {
    switchPanel(false);
}

// Each button toggles: a first tap shows its panel, and a tap while it is selected brings the
// keyboard back through the content field.
void TiebaInputBarView::switchPanel(bool photos) {
    const auto& button = photos ? photoBtn_ : emoteBtn_;
    const auto& other = photos ? emoteBtn_ : photoBtn_;
    if (button->isSelected()) {
        button->setSelected(false);
        if (contentTextView_) contentTextView_->becomeFirstResponder();
        return;
    }
    auto me = std::static_pointer_cast<TiebaInputBarView>(shared_from_this());
    panels_.show(photos, *this, barView_, {0, kBarHeight, frame().width(), kPanelHeight},
                 parentController_.lock(), me, me);
    shortenContent(kPanelHeight);
    button->setSelected(true);
    other->setSelected(false);
    // Taking first responder from the field sends the keyboard down, and its hide notification
    // does the slide. From the lowered position no such notification comes, so the branch on isUp_
    // slides the bar itself.
    button->becomeFirstResponder();
    if (!isUp_) {
        std::weak_ptr<TiebaInputBarView> weak = me;
        slideTo(parentHeight() - frame().height(), 0.25, [weak] {
            if (auto self = weak.lock()) self->isUp_ = true;
        });
    }
}

void TiebaInputBarView::downBtn() {
    close();
}

void TiebaInputBarView::close() {
    // Set before the down button takes first responder: that hides the keyboard, and keyboardMoved
    // would otherwise slide the bar to the panel position at the same time. It is cleared when
    // this slide ends.
    closeFlag_ = true;
    restoreContent();
    downBtn_->becomeFirstResponder();
    std::weak_ptr<TiebaInputBarView> weak = std::static_pointer_cast<TiebaInputBarView>(shared_from_this());
    slideTo(parentHeight() - kBarHeight, 0.25, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->photoBtn_->setSelected(false);
        self->emoteBtn_->setSelected(false);
        self->closeFlag_ = false;
        self->isUp_ = false;
    });
}

// The panels serve the content field alone, so their buttons are off while the title is edited and
// come back in textViewShouldBeginEditing.
void TiebaInputBarView::textFieldDidBeginEditing(ui::TextField&) {
    photoBtn_->setEnabled(false);
    emoteBtn_->setEnabled(false);
}

bool TiebaInputBarView::textViewShouldBeginEditing(ui::TextView&) {
    for (const auto& button : {photoBtn_, emoteBtn_}) {
        button->setEnabled(true);
        button->setSelected(false);
    }
    return true;
}

bool TiebaInputBarView::shouldChangeTextInRange(ui::TextView&, ui::TextRange range,
                                                const std::string& replacement) {
    // A backspace arrives as a range of length 1 with no replacement. emoteDel does the deletion
    // itself, and false stops the text view from deleting again; removing a selection of length 4
    // takes the normal route.
    if (range.length == 1 && replacement.empty()) {
        emoteDel();
        return false;
    }
    return true;
}

void TiebaInputBarView::textViewDidChangeSelection(ui::TextView& view) {
    ForumCaret::keepVisible(view);
}

void TiebaInputBarView::emoteAdd(const std::string& code) {
    if (!contentTextView_) return;
    ForumEmotes::insertCode(*contentTextView_, code);
    ForumCaret::keepVisible(*contentTextView_);
}

void TiebaInputBarView::emoteDel() {
    if (!contentTextView_) return;
    ForumEmotes::deleteBackward(*contentTextView_, ForumEmotes::faceList());
    ForumCaret::keepVisible(*contentTextView_);
}

void TiebaInputBarView::updatePhotoShowNum(int count) {
    photoCountBtn_->setHidden(count == 0);
    photoCountBtn_->setTitle(std::to_string(count));
}
