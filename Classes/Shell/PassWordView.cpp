/*
 * Builds the password cover and checks what is typed on it. The characters go into a text view
 * kept out of sight, whose changes reach textViewDidChange; that shows one dot per character and
 * compares at the fourth. A match posts closeView to the main run loop, while a mismatch empties
 * the text and starts two delayed steps, dotViewHidden for the dots and wrongTimer for the
 * wrong-entry picture. Handlers and delayed steps hold the view weakly, so they neither keep it
 * alive nor run on it once it is gone.
 */
#include "Classes/Shell/PassWordView.h"

#include "Classes/ShareFunction/AppState.h"
#include "Classes/Shell/LumoraAppDelegate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Label.h"
#include "Platform/UIKit/NavigationController.h"
#include "Platform/UIKit/SystemSoundRecord.h"

namespace {
// Centres within the 275-point-wide entry box, symmetric about its middle: 31.5 + 243.5 = 275 and
// 102.5 + 172.5 = 275.
constexpr double kDotCentreX[4] = {31.5, 102.5, 172.5, 243.5};
constexpr double kSlideDuration = 0.4;
}  // namespace

std::shared_ptr<PassWordView> PassWordView::create(ui::Rect frame,
                                                   std::weak_ptr<MainController> mainController,
                                                   bool isMainView) {
    auto view = std::make_shared<PassWordView>(frame);
    view->mainController_ = std::move(mainController);
    view->isMainView_ = isMainView;
    // Runs after make_shared because build uses shared_from_this, which needs an owning shared_ptr
    // and so cannot work in the constructor. isMainView_ has to be set by now, as build decides on
    // the back button from it.
    view->build();
    return view;
}

PassWordView::PassWordView(ui::Rect frame) : ui::View(frame), appDelegate_(LumoraAppDelegate::shared()) {}

void PassWordView::build() {
    double w = bounds().width(), h = bounds().height();
    std::weak_ptr<PassWordView> weak = std::static_pointer_cast<PassWordView>(shared_from_this());
    setBackgroundColor(ui::Color::whiteColor());

    auto background = ui::ImageView::create({0, 0, w, h});
    background->setImage(ui::Image::imageNamed("sys_pass_bg.jpg"));
    addSubview(background);

    auto topBar = ui::ImageView::create({0, 0, w, 44});
    topBar->setBackgroundColor(ui::Color::clear());
    // UIKit image views ignore touches by default, and their subviews then get none either; the
    // back button inside the bar depends on this.
    topBar->setUserInteractionEnabled(true);
    topBar->setImage(ui::Image::imageNamed("sys_more_topbg.png"));
    addSubview(topBar);
    if (!isMainView_) {
        backButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
        backButton_->setFrame({7, 7, 50, 30});
        backButton_->setBackgroundColor(ui::Color::clear());
        backButton_->setImage(ui::Image::imageNamed("sys_more_back.png"));
        backButton_->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = weak.lock()) self->backBtn(sender);
            },
            ui::ControlEventTouchUpInside);
        topBar->addSubview(backButton_);
    }
    auto title = ui::Label::create({60, 7, 200, 30});
    title->setBackgroundColor(ui::Color::clear());
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("访问密码");
    title->setTextColor(ui::Color::whiteColor());
    title->setFont(ui::Font::boldSystemFont(20));
    topBar->addSubview(title);

    auto prompt = ui::Label::create({60, 80, 200, 30});
    prompt->setBackgroundColor(ui::Color::clear());
    prompt->setTextAlignment(ui::TextAlignment::Center);
    prompt->setText("输入密码");
    prompt->setTextColor(ui::Color::lightGrayColor());
    prompt->setFont(ui::Font::boldSystemFont(18));
    addSubview(prompt);

    auto entryBox = ui::ImageView::create({22.5, 125, 275, 53});
    entryBox->setImage(ui::Image::imageNamed("sys_pass_input.png"));
    addSubview(entryBox);
    for (size_t i = 0; i < dotViews_.size(); ++i) {
        auto dot = ui::ImageView::create({0, 0, 18, 18});
        dot->setCenter({kDotCentreX[i], 27});
        dot->setImage(ui::Image::imageNamed("sys_pass_dot.png"));
        dot->setHidden(true);
        entryBox->addSubview(dot);
        dotViews_[i] = dot;
    }

    wrongView_ = ui::ImageView::create({100, 195, 120, 30});
    wrongView_->setImage(ui::Image::imageNamed("sys_pass_wrong.png"));
    // Starts transparent; a wrong entry sets alpha to 1 and wrongTimer fades it back to 0.
    wrongView_->setAlpha(0);
    addSubview(wrongView_);
    auto wrongLabel = ui::Label::create({0, 0, 120, 30});
    wrongLabel->setBackgroundColor(ui::Color::clear());
    wrongLabel->setTextAlignment(ui::TextAlignment::Center);
    wrongLabel->setText("密码输入错误");
    wrongLabel->setTextColor(ui::Color::whiteColor());
    wrongLabel->setFont(ui::Font::systemFont(16));
    wrongView_->addSubview(wrongLabel);

    // A clear button over the full width of the entry box's band, y 125 to 178, takes the tap that
    // brings the number pad back.
    auto entryButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    entryButton->setFrame({0, 125, w, 53});
    entryButton->setBackgroundColor(ui::Color::clear());
    entryButton->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->inputBtn(sender);
        },
        ui::ControlEventTouchUpInside);
    addSubview(entryButton);

    // The text view starts at y = h, just past the bottom edge, and lies below the background, so
    // the typed characters stay out of sight and only the dots stand for them.
    textView_ = ui::TextView::create({0, h, w, 53});
    textView_->setBackgroundColor(ui::Color::clear());
    textView_->setKeyboardType(ui::KeyboardType::NumberPad);
    textView_->setDelegate(std::static_pointer_cast<PassWordView>(shared_from_this()));
    insertSubviewBelowSubview(textView_, background);
    textView_->becomeFirstResponder();
}

void PassWordView::didMoveToWindow() {
    // The number pad comes up as the view reaches the screen, once.
    if (window() && !asked_) {
        asked_ = true;
        textView_->becomeFirstResponder();
    }
}

void PassWordView::textViewDidChange(ui::TextView& textView) {
    // The length is in UTF-16 units, and the comparison is reached only at exactly four, so a
    // password of any other length matches no entry.
    size_t length = ns::utf16Length(textView.text());
    if (length < 4) {
        // Dot i stands for character i + 1: at length 2, dots 0 and 1 show and dots 2 and 3 are
        // hidden. Deleting a character comes through here too and hides its dot.
        for (size_t i = 0; i < dotViews_.size(); ++i) dotViews_[i]->setHidden(i + 1 > length);
        return;
    }
    // Longer text, such as a paste of several characters, is dropped without being compared.
    if (length > 4) {
        textView.setText("");
        return;
    }
    for (const auto& dot : dotViews_) dot->setHidden(false);
    std::weak_ptr<PassWordView> weak = std::static_pointer_cast<PassWordView>(shared_from_this());
    if (textView.text() == passWord_) {
        // Posted rather than called, so that the text view's change callback returns before the
        // keyboard is dismissed.
        ns::RunLoop::main().post([weak] {
            if (auto self = weak.lock()) self->closeView();
        });
        return;
    }
    ui::SystemSoundRecord::shared().playSystemSound(ui::SystemSoundRecord::kVibrate);
    textView.setText("");
    wrongView_->setAlpha(1);
    // The text is already empty, but the four dots stay for 0.2 s so that the fourth one can be
    // seen before the row clears.
    ns::RunLoop::main().performAfterDelay(0.2, [weak] {
        if (auto self = weak.lock()) self->dotViewHidden();
    });
    // A second wrong entry within 1.0 s replaces the running timer; otherwise the first timer
    // would fade the picture too early for the second.
    if (wrongTimer_ && wrongTimer_->isValid()) wrongTimer_->invalidate();
    wrongTimer_ = ns::RunLoop::main().scheduleTimer(1.0, false, [weak](ns::Timer& timer) {
        if (auto self = weak.lock()) self->wrongTimer(timer);
    });
}

void PassWordView::dotViewHidden() {
    for (const auto& dot : dotViews_) dot->setHidden(true);
}

void PassWordView::wrongTimer(ns::Timer& timer) {
    ui::View::beginAnimations();
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDuration(kSlideDuration);
    wrongView_->setAlpha(0);
    ui::View::commitAnimations();
    timer.invalidate();
    wrongTimer_.reset();
}

// Slides the cover down by its centre. With a page height of 460 the centre ends at 1.5 × 460 =
// 690, so a cover 460 high has its top edge at 460, just below the page. The cover is only moved
// and stays in its parent.
void PassWordView::closeView() {
    textView_->resignFirstResponder();
    auto parent = superview();
    double pageHeight = parent ? parent->bounds().height() : bounds().height();
    ui::View::beginAnimations();
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDuration(kSlideDuration);
    setCenter({bounds().width() / 2, 1.5 * pageHeight});
    ui::View::commitAnimations();
}

void PassWordView::inputBtn(ui::Control&) {
    textView_->becomeFirstResponder();
}

// Pops only when both the navigation controller and the list to return to exist.
void PassWordView::swipeGesture(ui::GestureRecognizer&) {
    if (AppState::shared().navigationController && appDelegate_.previewListView)
        AppState::shared().navigationController->popToViewController(appDelegate_.previewListView, true);
}
