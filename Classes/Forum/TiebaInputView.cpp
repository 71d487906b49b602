/*
 * Runs an input bar that slides up over its superview, grows with the text typed in it and posts
 * that text, with photos for the comment type. show() hooks up the keyboard, lays a tap catcher
 * below the bar and gives the text view focus; from then on keyboard notifications, panel taps and
 * text changes move or resize the view. sendBtn has two routes to the server, which meet in
 * sendEnded and finished. close() slides the view out and unhooks it once the slide is over. The
 * view needs a superview before show(), as positions are worked out from its height.
 */
#include "Classes/Forum/TiebaInputView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Classes/Forum/ForumCaret.h"
#include "Classes/Forum/ForumCountBadge.h"
#include "Classes/Forum/ForumEmotes.h"
#include "Classes/Forum/ForumInputPanels.h"
#include "Classes/Forum/ForumLook.h"
#include "Classes/Forum/ForumUpload.h"
#include "Classes/Forum/TiebaService.h"
#include "Classes/ShareFunction/AppState.h"
#include "Classes/ShareFunction/PublicMethod.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"
#include "Platform/UIKit/TapGestureRecognizer.h"
#include "Platform/UIKit/TextMeasurer.h"

namespace {

constexpr const char* kPlaceholder = "我也说一句...";
// The text view's container insets (top and bottom) and line fragment padding (each side).
constexpr double kContainerInset = 8, kLinePadding = 5;

std::shared_ptr<ui::Image> stretched(const std::string& name) {
    auto image = ui::Image::imageNamed(name);
    return image ? image->resizableImage({5, 5, 5, 5}) : nullptr;
}

std::shared_ptr<TiebaButton> panelButton(double x, const std::string& picture) {
    auto button = TiebaButton::create({x, 0, 30, 30});
    button->setBackgroundColor(ui::Color::clear());
    button->setImage(ui::Image::imageNamed(picture + "_n.png"));
    button->setImage(ui::Image::imageNamed(picture + "_s.png"), ui::ControlStateSelected);
    button->setCenter({button->center().x, TiebaInputView::kBarHeight / 2});
    return button;
}

}  // namespace

std::shared_ptr<TiebaInputView> TiebaInputView::create(
    ui::Rect frame, int inputType, const std::shared_ptr<ui::ViewController>& parentController) {
    auto view = std::make_shared<TiebaInputView>(frame);
    // The frame and type have to be in place before the build step: the type decides there whether
    // a camera button exists, and close() later goes back to the stored size. The build step calls
    // shared_from_this, so it cannot run in a constructor.
    view->orgSelfFrame_ = frame;
    view->inputType_ = inputType;
    view->parentController_ = parentController;
    view->initTiebaInputView();
    return view;
}

TiebaInputView::~TiebaInputView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TiebaInputView::initTiebaInputView() {
    auto me = std::static_pointer_cast<TiebaInputView>(shared_from_this());
    const double w = frame().width();
    setUserInteractionEnabled(true);
    barView_ = ui::ImageView::create(ui::Rect{0, 0, w, kBarHeight});
    barView_->setUserInteractionEnabled(true);
    barView_->setImage(stretched("bg_im_chat_face_bar.png"));
    addSubview(barView_);

    double x = 5;
    // For other types photoBtn_ and photoCountBtn_ stay null, which is why later code tests them.
    // At a width of 320 the comment layout has the emote button at 40 and a text area from 75 that
    // is 195 wide; without the camera these become 5, 40 and 230.
    if (inputType_ == kComment) {
        photoBtn_ = panelButton(5, "btn_posts_camera");
        ForumLook::onTap(std::shared_ptr<ui::Button>(photoBtn_),
                         ForumLook::call(me, &TiebaInputView::photoBtn));
        photoCountBtn_ = ForumCountBadge::create({18, -4});
        photoBtn_->addSubview(photoCountBtn_);
        barView_->addSubview(photoBtn_);
        x = photoBtn_->frame().maxX() + 5;
    }
    emoteBtn_ = panelButton(x, "btn_posts_emote");
    ForumLook::onTap(std::shared_ptr<ui::Button>(emoteBtn_), ForumLook::call(me, &TiebaInputView::emoteBtn));
    barView_->addSubview(emoteBtn_);

    const double textX = emoteBtn_->frame().maxX() + 5;
    textBgView_ = ui::ImageView::create(ui::Rect{textX, (kBarHeight - 36) / 2, w - textX - 50, 36});
    textBgView_->setImage(stretched("bottom_bar_input.png"));
    textBgView_->setUserInteractionEnabled(true);
    barView_->addSubview(textBgView_);
    inputTextView_ = ui::TextView::create({0, 0, textBgView_->frame().width(), 36});
    inputTextView_->setBackgroundColor(ui::Color::clear());
    inputTextView_->setFont(ui::Font::systemFont(16));
    inputTextView_->setDelegate(me);
    inputTextView_->setShowsVerticalScrollIndicator(false);
    inputTextView_->setShowsHorizontalScrollIndicator(false);
    textBgView_->addSubview(inputTextView_);
    defLabel_ = ui::Label::create(ui::Rect{9, 8, 100, 36});
    defLabel_->setBackgroundColor(ui::Color::clear());
    defLabel_->setFont(ui::Font::systemFont(16));
    defLabel_->setTextColor(ui::Color::lightGrayColor());
    defLabel_->setText(kPlaceholder);
    defLabel_->sizeToFit();
    defLabel_->setUserInteractionEnabled(false);
    inputTextView_->addSubview(defLabel_);
    preTextViewHeight_ = textContentHeight();

    sendBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    sendBtn_->setFrame({w - 45, (kBarHeight - 31) / 2, 40, 31});
    sendBtn_->setBackgroundImage(stretched("btn_pb_blue_bar_n.png"));
    sendBtn_->setBackgroundImage(stretched("btn_pb_blue_bar_s.png"), ui::ControlStateHighlighted);
    sendBtn_->setTitle("发送");
    sendBtn_->titleLabel()->setFont(ui::Font::boldSystemFont(14));
    ForumLook::onTap(sendBtn_, ForumLook::call(me, &TiebaInputView::sendBtn));
    barView_->addSubview(sendBtn_);

    // Kept for close(), which puts these frames back when the input is empty. They must be read
    // after the layout and before text can grow the bar.
    orgBarFrame_ = barView_->frame();
    orgTextBgFrame_ = textBgView_->frame();
    orgInputTextFrame_ = inputTextView_->frame();
}

std::shared_ptr<ui::View> TiebaInputView::owner() const {
    return superview();
}

void TiebaInputView::show() {
    auto me = std::static_pointer_cast<TiebaInputView>(shared_from_this());
    auto& centre = ns::NotificationCenter::defaultCenter();
    // A second show() before the bar has closed must not register again, or each notification
    // would be handled twice.
    if (!observing_) {
        observing_ = true;
        std::weak_ptr<TiebaInputView> weak = me;
        centre.addObserver(this, ui::Keyboard::kWillShowNotification, nullptr,
                           [weak](const ns::Notification& n) {
                               if (auto self = weak.lock()) self->keyboardMoved(n.userInfo, true);
                           });
        centre.addObserver(this, ui::Keyboard::kWillHideNotification, nullptr,
                           [weak](const ns::Notification& n) {
                               if (auto self = weak.lock()) self->keyboardMoved(n.userInfo, false);
                           });
        centre.addObserver(this, ui::Keyboard::kWillChangeFrameNotification, nullptr,
                           [weak](const ns::Notification& n) {
                               auto self = weak.lock();
                               if (self && self->isKeybordShow_ && !self->closeFlag_ &&
                                   self->inputTextView_->isFirstResponder())
                                   self->keyboardMoved(n.userInfo, true);
                           });
    }
    // Tells the completion block of a close() still sliding that the bar is wanted again, so it
    // leaves the observers in place.
    open_ = true;
    auto parent = owner();
    // Made once, at the size the parent has then, and reused. It is put directly below the bar
    // again on each show(), so taps outside the bar land on it and close the bar.
    if (parent && !keybordTapView_) {
        keybordTapView_ = ui::View::create(parent->bounds());
        keybordTapView_->setBackgroundColor(ui::Color::clear());
        keybordTapView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [weak = std::weak_ptr<TiebaInputView>(me)](ui::GestureRecognizer&) {
                if (auto self = weak.lock()) self->close();
            }));
    }
    if (parent && keybordTapView_) {
        parent->insertSubviewBelowSubview(keybordTapView_, me);
        keybordTapView_->setHidden(false);
    }
    // Text may have been set while the bar was closed; sizing the bar before the keyboard is asked
    // for lets keyboardMoved use the right height.
    textViewDidChange(*inputTextView_);
    inputTextView_->becomeFirstResponder();
}

void TiebaInputView::keyboardMoved(const ns::Value& userInfo, bool showing) {
    auto parent = owner();
    if (!parent) return;
    const double height = parent->bounds().height();
    if (showing) {
        // A show notification that comes while the flag is already up counts as a change, and is
        // ignored when the text view does not have focus.
        const bool change = isKeybordShow_;
        isKeybordShow_ = true;
        if (change && !inputTextView_->isFirstResponder()) return;
        const double keyboard =
            ui::Keyboard::frameFromUserInfo(userInfo, ui::Keyboard::kFrameEndKey).height();
        // The live bar height is used, since the bar may have grown: a parent of 568, a keyboard
        // of 216 and a bar of 60 give a top of 292.
        moveAlongside(height - keyboard - barView_->frame().height(), userInfo);
    } else {
        isKeybordShow_ = false;
        // Reached when a panel replaces the keyboard: the full frame, panel area included, comes
        // to rest on the parent's bottom edge. During close() the flag leaves the movement to that
        // method's own slide.
        if (!closeFlag_) moveAlongside(height - frame().height(), userInfo);
    }
}

void TiebaInputView::moveAlongside(double top, const ns::Value& userInfo) {
    auto me = shared_from_this();
    ui::Keyboard::animateAlongside(userInfo, 0, [me, top] {
        const ui::Rect f = me->frame();
        me->setFrame({f.x(), top, f.width(), f.height()});
    });
}

void TiebaInputView::moveTo(double top, double duration) {
    auto me = shared_from_this();
    ui::View::animate(duration, [me, top] {
        const ui::Rect f = me->frame();
        me->setFrame({f.x(), top, f.width(), f.height()});
    });
}

void TiebaInputView::photoBtn() {
    switchPanel(true);
}

void TiebaInputView::emoteBtn() {
    switchPanel(false);
}

void TiebaInputView::switchPanel(bool photos) {
    const auto& button = photos ? photoBtn_ : emoteBtn_;
    const auto& other = photos ? emoteBtn_ : photoBtn_;
    if (!button) return;
    if (button->isSelected()) {
        button->setSelected(false);
        inputTextView_->becomeFirstResponder();
        return;
    }
    auto me = std::static_pointer_cast<TiebaInputView>(shared_from_this());
    panels_.show(photos, *this, barView_, {0, barView_->frame().height(), frame().width(), kPanelHeight},
                 parentController_.lock(), me, me);
    button->setSelected(true);
    if (other) other->setSelected(false);
    // Read before the button takes focus, since the hide notification this causes clears
    // isKeybordShow_. If the keyboard was up, that notification moves the view.
    const bool keyboardWasUp = isKeybordShow_;
    button->becomeFirstResponder();
    // Without a keyboard to go down, the panel comes up at once.
    if (!keyboardWasUp && owner()) moveTo(owner()->bounds().height() - frame().height(), 0.25);
}

bool TiebaInputView::textViewShouldBeginEditing(ui::TextView&) {
    if (photoBtn_) photoBtn_->setSelected(false);
    emoteBtn_->setSelected(false);
    preTextViewHeight_ = std::min(textContentHeight(), kMaxTextHeight);
    return true;
}

void TiebaInputView::textViewDidChange(ui::TextView&) {
    resizeViewHeight();
}

bool TiebaInputView::shouldChangeTextInRange(ui::TextView&, ui::TextRange range,
                                             const std::string& replacement) {
    // A single deletion goes through emoteDel, which edits the text itself; returning false keeps
    // the text view from deleting a second time.
    if (range.length == 1 && replacement.empty()) {
        emoteDel();
        return false;
    }
    return true;
}

// Text changed from code does not come back through textViewDidChange, so the emote handlers call
// this to resize the bar and follow the caret.
void TiebaInputView::textViewDidChangeSelection(ui::TextView& view) {
    resizeViewHeight();
    ForumCaret::keepVisible(view);
}

void TiebaInputView::emoteAdd(const std::string& code) {
    ForumEmotes::insertCode(*inputTextView_, code);
    textViewDidChangeSelection(*inputTextView_);
}

void TiebaInputView::emoteDel() {
    ForumEmotes::deleteBackward(*inputTextView_, ForumEmotes::faceList());
    textViewDidChangeSelection(*inputTextView_);
}

void TiebaInputView::updatePhotoShowNum(int count) {
    if (!photoCountBtn_) return;
    photoCountBtn_->setHidden(count == 0);
    photoCountBtn_->setTitle(std::to_string(count));
}

double TiebaInputView::textContentHeight() const {
    std::string text = inputTextView_->text();
    // The dash gives an empty last line a character to measure: "a" followed by a newline counts
    // as two lines, and an empty field as one.
    if (text.empty() || text.back() == '\n') text += "-";
    const double width = inputTextView_->frame().width() - 2 * kLinePadding;
    const ui::Size size = ui::TextMeasurer::current().measure(text, inputTextView_->font(),
                                                              {width, std::numeric_limits<float>::max()},
                                                              ui::LineBreakMode::WordWrap);
    return std::ceil(size.height + 2 * kContainerInset);
}

// Applies the difference between the wanted text height and preTextViewHeight_, the height the
// frames already stand for. From 36 to 55 the view's top rises by 19 and its height gains 19, so
// the bottom edge stays put; a negative difference shrinks it the same way.
void TiebaInputView::resizeViewHeight() {
    defLabel_->setText(inputTextView_->text().empty() ? kPlaceholder : "");
    const double h = textContentHeight();
    double d = h - preTextViewHeight_;
    // Growth stops at the limit. If that were 100, going from 90 to 120 adds only 10 and stores
    // 100; a further rise to 140 then gives 0 and returns, and a drop to 80 gives -20.
    if (h > preTextViewHeight_ && h >= kMaxTextHeight) d = kMaxTextHeight - preTextViewHeight_;
    if (d == 0) return;
    const ui::Rect f = frame();
    setFrame({f.x(), f.y() - d, f.width(), f.height() + d});
    auto grow = [d](const std::shared_ptr<ui::View>& view) {
        const ui::Rect r = view->frame();
        view->setFrame({r.x(), r.y(), r.width(), r.height() + d});
    };
    grow(barView_);
    grow(textBgView_);
    grow(inputTextView_);
    // The bar has its new height by now; the panels, which may not exist yet, keep their size and
    // move to its lower edge.
    for (const std::shared_ptr<ui::View>& panel : {std::static_pointer_cast<ui::View>(panels_.emote),
                                                   std::static_pointer_cast<ui::View>(panels_.photo)}) {
        if (!panel) continue;
        const ui::Rect r = panel->frame();
        panel->setFrame({r.x(), barView_->frame().height(), r.width(), r.height()});
    }
    for (const auto& button :
         {std::static_pointer_cast<ui::View>(photoBtn_), std::static_pointer_cast<ui::View>(emoteBtn_),
          std::static_pointer_cast<ui::View>(sendBtn_)}) {
        if (button) button->setCenter({button->center().x, barView_->frame().height() / 2});
    }
    preTextViewHeight_ = std::min(h, kMaxTextHeight);
}

// One post on its way at a time. It goes on when its screen is left meanwhile: its end always takes
// the waiting view off the window and tells the member whether the post went.
void TiebaInputView::sendBtn() {
    if (sending_) return;
    auto parent = parentController_.lock();
    if (!PublicMethod::isNetworkEnabled()) return;
    if (!PublicMethod::checkUserLogin(parent)) return;
    // Taken after the login check, so the post carries the account that is logged in now.
    baseSendInfo.userId = AppState::shared().userId;
    const std::string content = inputTextView_->text();
    // Photos alone are enough for a comment; otherwise the text must not be empty.
    const bool photos = inputType_ == kComment && panels_.photo && !panels_.photo->photoArray().empty();
    if (content.empty() && !photos) {
        ForumLook::toast(false, "内容不能为空");
        return;
    }
    // From here each path has to end in sendEnded, which takes the waiting view down and lets the
    // next post start.
    sending_ = true;
    sendBtn_->setEnabled(false);
    PublicMethod::waitingViewShow();
    std::weak_ptr<TiebaInputView> weak = std::static_pointer_cast<TiebaInputView>(shared_from_this());
    if (inputType_ == kComment) {
        uploadImageRequest_ = ForumUpload::request(
            "servlet/sendComment",
            {{"userId", baseSendInfo.userId},
             {"tiebaId", baseSendInfo.tiebaId},
             {"topicId", baseSendInfo.topicId},
             {"content", content}},
            photos ? panels_.photo->photoArray() : std::vector<PhotoItemInfo>{}, frame().width());
        uploadImageRequest_->startAsynchronous(
            [weak](const net::HttpResponse& response) {
                // A response is not yet a success: its content decides, and outcome.sent may be
                // false here.
                const ForumUpload::Outcome outcome = ForumUpload::read(response);
                sendEnded(weak, outcome.sent, outcome.message);
            },
            [weak](const net::HttpResult&) { sendEnded(weak, false, ForumUpload::kFailureText); });
        return;
    }
    // The detached work gets its own copies, so later changes to baseSendInfo or the field do not
    // reach a post on its way. A missing replyId is sent as "0", a missing commentId as an empty
    // string.
    const TiebaBaseSendInfo send = baseSendInfo;
    ns::RunLoop::main().detach([weak, send, content] {
        const TiebaService::Reply reply =
            TiebaService::sendReply(send.userId, send.tiebaId, send.topicId, send.commentId.value_or(""),
                                    send.replyId.value_or("0"), content);
        const bool sent = TiebaService::succeeded(reply);
        const std::string message =
            TiebaService::message(reply, sent ? "回复成功" : ForumUpload::kFailureText);
        // Back to the main run loop, because sendEnded touches views.
        ns::RunLoop::main().post([weak, sent, message] { sendEnded(weak, sent, message); });
    });
}

void TiebaInputView::sendEnded(const std::weak_ptr<TiebaInputView>& input, bool sent,
                               const std::string& message) {
    // These two calls come before the lock, so they happen even when the view is gone.
    PublicMethod::waitingViewHidden();
    ForumLook::toast(sent, message);
    if (auto self = input.lock()) self->finished(sent);
}

void TiebaInputView::finished(bool sent) {
    sending_ = false;
    uploadImageRequest_.reset();
    sendBtn_->setEnabled(true);
    // A failed post leaves the text, the photos and the open bar as they are, ready for another
    // try.
    if (!sent) return;
    // What was sent goes: the text and the photos.
    inputTextView_->setText("");
    if (panels_.photo) panels_.photo->removeAllPhotos();
    if (addShowTableData) addShowTableData();
    // The text has to be cleared before this, as close() restores the small frames only for an
    // empty input.
    close();
}

void TiebaInputView::close() {
    auto parent = owner();
    // Both flags change before focus is given up: resigning hides the keyboard, and keyboardMoved
    // would otherwise start a slide to the panel position.
    closeFlag_ = true;
    open_ = false;
    for (const std::shared_ptr<ui::View>& responder :
         {std::static_pointer_cast<ui::View>(inputTextView_), std::static_pointer_cast<ui::View>(photoBtn_),
          std::static_pointer_cast<ui::View>(emoteBtn_)})
        if (responder && responder->isFirstResponder()) responder->resignFirstResponder();
    const double bottom = parent ? parent->bounds().height() : frame().y();
    std::weak_ptr<TiebaInputView> weak = std::static_pointer_cast<TiebaInputView>(shared_from_this());
    auto me = shared_from_this();
    ui::View::animate(
        0.25,
        [me, bottom] {
            const ui::Rect f = me->frame();
            me->setFrame({f.x(), bottom, f.width(), f.height()});
        },
        [weak](bool) {
            auto self = weak.lock();
            if (!self || self->open_) return;
            ns::NotificationCenter::defaultCenter().removeObserver(self.get());
            self->observing_ = false;
            self->isKeybordShow_ = false;
            // The button stays off while a post is on its way, even if the bar is closed and
            // opened again meanwhile.
            self->sendBtn_->setEnabled(!self->sending_);
            if (self->photoBtn_) self->photoBtn_->setSelected(false);
            self->emoteBtn_->setSelected(false);
            self->closeFlag_ = false;
            if (self->keybordTapView_) self->keybordTapView_->setHidden(true);
            // A draft stays as typed, with the bar grown for it; an empty input takes its first shape.
            if (!self->inputTextView_->text().empty()) return;
            const ui::Rect f = self->frame();
            self->setFrame({f.x(), f.y(), self->orgSelfFrame_.width(), self->orgSelfFrame_.height()});
            self->barView_->setFrame(self->orgBarFrame_);
            self->textBgView_->setFrame(self->orgTextBgFrame_);
            self->inputTextView_->setFrame(self->orgInputTextFrame_);
            self->defLabel_->setText(kPlaceholder);
            // The baseline must match the restored frames, or the next resize would add its
            // difference to the wrong height.
            self->preTextViewHeight_ = self->textContentHeight();
        });
}
