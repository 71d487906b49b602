/*
 * Runs a bar above the keyboard in which a page number is typed. The caller adds the bar to a view
 * and then calls show(), which starts listening to the keyboard, focuses the field and lays a
 * clear view under the bar to catch taps elsewhere. Keyboard notices move the bar through
 * followKeyboard(). A valid number goes to goPageInputDone and closes the bar, while cancel and a
 * tap outside close it without a result.
 */
#include "Classes/Forum/TiebaGoPageInputView.h"

#include "Classes/Forum/ForumLook.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/Image.h"
#include "Platform/UIKit/Keyboard.h"

namespace {

std::shared_ptr<ui::Button> roundButton(ui::Rect frame, const std::string& picture) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(ui::Color::clear());
    button->setImage(ui::Image::imageNamed(picture));
    return button;
}

}  // namespace

std::shared_ptr<TiebaGoPageInputView> TiebaGoPageInputView::create(ui::Rect frame, int currPage,
                                                                   int totalPage) {
    // The setup is done here and not in a constructor because the field's delegate and the weak
    // pointer below need a shared pointer to the bar.
    auto bar = std::make_shared<TiebaGoPageInputView>(frame);
    bar->totalPage = totalPage;
    bar->setUserInteractionEnabled(true);
    bar->setBackgroundColor(ForumLook::colour("2c3143", 0.95));
    bar->setContentMode(ui::ContentMode::ScaleToFill);
    if (auto image = ui::Image::imageNamed("bg_pb_more.png")) bar->setImage(image);
    const double w = frame.width(), h = frame.height();

    bar->cancel_ = roundButton({20, (h - 34) / 2, 34, 34}, "close_icon_normal.png");
    bar->addSubview(bar->cancel_);
    bar->title_ = ForumLook::makeLabel(18, "ffffff");
    // The spaces leave the gap for the field, which is centred on the same point: in a bar 320
    // wide it covers 135 to 185.
    bar->title_->setText("第            页");
    bar->title_->sizeToFit();
    bar->title_->setCenter({w / 2, h / 2});
    bar->addSubview(bar->title_);
    bar->textFieldView_ = ui::TextField::create({(w - 50) / 2, (h - 20) / 2, 50, 20});
    bar->textFieldView_->setTextAlignment(ui::TextAlignment::Center);
    bar->textFieldView_->setFont(ui::Font::systemFont(18));
    bar->textFieldView_->setTextColor(ui::Color::whiteColor());
    bar->textFieldView_->setBackgroundColor(ui::Color::clear());
    bar->textFieldView_->setKeyboardType(ui::KeyboardType::NumberPad);
    bar->textFieldView_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(bar));
    bar->addSubview(bar->textFieldView_);
    bar->ok_ = roundButton({w - 20 - 34, (h - 34) / 2, 34, 34}, "ok_icon_normal.png");
    bar->addSubview(bar->ok_);
    bar->pageLabel_ = ForumLook::makeLabel(12, "aaaaaa");
    bar->pageLabel_->setTextColor(ui::Color::lightGrayColor());
    bar->pageLabel_->setText("当前" + std::to_string(currPage) + "/" + std::to_string(totalPage) + "页");
    bar->pageLabel_->sizeToFit();
    // The label has to be fitted before this, as its width centres it.
    bar->pageLabel_->setFrame({(w - bar->pageLabel_->frame().width()) / 2, h - 14,
                               bar->pageLabel_->frame().width(), bar->pageLabel_->frame().height()});
    bar->addSubview(bar->pageLabel_);

    // The bar holds its buttons and they hold these handlers, so a strong pointer would keep the
    // bar alive for good.
    std::weak_ptr<TiebaGoPageInputView> weak = bar;
    ForumLook::onTap(bar->cancel_, [weak] {
        if (auto me = weak.lock()) me->close();
    });
    ForumLook::onTap(bar->ok_, [weak] {
        if (auto me = weak.lock()) me->okBtn();
    });
    return bar;
}

// The observers are registered under this address, so they are removed here too for a bar that is
// destroyed without close().
TiebaGoPageInputView::~TiebaGoPageInputView() {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
}

void TiebaGoPageInputView::show() {
    std::weak_ptr<TiebaGoPageInputView> weak = std::static_pointer_cast<TiebaGoPageInputView>(
        std::static_pointer_cast<ui::ImageView>(shared_from_this()));
    auto& centre = ns::NotificationCenter::defaultCenter();
    // Listening starts before the field takes the focus, or the notice of the keyboard that the
    // focus brings up would be missed.
    for (const char* name : {ui::Keyboard::kWillShowNotification, ui::Keyboard::kWillChangeFrameNotification})
        centre.addObserver(this, name, nullptr, [weak](const ns::Notification& n) {
            if (auto me = weak.lock()) me->followKeyboard(n.userInfo);
        });
    textFieldView_->becomeFirstResponder();
    auto owner = superview();
    if (!owner) return;
    if (!keybordTapView_) {
        keybordTapView_ = ui::View::create(owner->bounds());
        keybordTapView_->setBackgroundColor(ui::Color::clear());
        ForumLook::onTap(keybordTapView_, [weak] {
            if (auto me = weak.lock()) me->close();
        });
    }
    // Made once and reused; a later show() only fits it to the owner's present size.
    keybordTapView_->setFrame(owner->bounds());
    // Placed directly below the bar, so the bar's own buttons and field still get their touches.
    owner->insertSubviewBelowSubview(keybordTapView_, shared_from_this());
}

void TiebaGoPageInputView::followKeyboard(const ns::Value& userInfo) {
    auto owner = superview();
    if (!owner) return;
    const ui::Rect keyboard = ui::Keyboard::frameFromUserInfo(userInfo, ui::Keyboard::kFrameEndKey);
    const ui::Rect now = frame();
    // Sets the bar's lower edge on the keyboard's upper one: an owner 568 high, a keyboard of 216
    // and a bar of 44 give y 308.
    const double y = owner->bounds().height() - keyboard.height() - now.height();
    ui::Keyboard::animateAlongside(userInfo, 0, [this, now, y] {
        setFrame({now.x(), y, now.width(), now.height()});
    });
}

void TiebaGoPageInputView::close() {
    textFieldView_->resignFirstResponder();
    auto owner = superview();
    const ui::Rect now = frame();
    // With the top at the owner's lower edge the bar ends up just out of sight; with no owner it
    // stays where it is.
    const double bottom = owner ? owner->bounds().height() : now.y();
    // Removing the bar from its superview may drop the last other reference to it, and the
    // completion still uses its members afterwards, so it holds one itself.
    auto self = shared_from_this();
    ui::View::animate(
        0.25, 0, 0,
        [this, now, bottom] {
            setFrame({now.x(), bottom, now.width(), now.height()});
        },
        [self, this](bool) {
            ns::NotificationCenter::defaultCenter().removeObserver(this);
            removeFromSuperview();
            if (keybordTapView_) keybordTapView_->removeFromSuperview();
        });
}

void TiebaGoPageInputView::okBtn() {
    const int page = ns::Value(textFieldView_->text()).intValue();
    // An empty field reads as 0 and is refused like other numbers out of range. With 12 pages, 12
    // passes and 13 brings the message, and the bar stays open for another try.
    if (page < 1 || page > totalPage) {
        ForumLook::toast(false, "页码错误请重新输入");
        return;
    }
    if (!goPageInputDone) return;
    // The callback gets the number before the bar starts to close.
    goPageInputDone(page);
    close();
}

bool TiebaGoPageInputView::shouldChangeCharactersInRange(ui::TextField&, ui::TextRange range,
                                                         const std::string&) {
    // Looks at where the edit starts, not at its length: digits typed one after another start at
    // 0, 1 and 2, so the third is refused, while deleting the second starts at 1 and passes.
    return range.location <= 1;
}
