#include "Platform/UIKit/TextField.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TextEditing.h"
#include "Platform/UIKit/Window.h"

namespace ui {

std::shared_ptr<TextField> TextField::create(Rect frame) {
    return std::make_shared<TextField>(frame);
}

TextField::TextField(Rect frame) : Control(frame) {}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto win = window();
    if (!win || !canBecomeFirstResponder()) return false;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!win->makeFirstResponder(self)) return false;
    editing_ = true;
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    if (auto win = window()) win->clearFirstResponder();
    editing_ = false;
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEventEditingDidEnd);
    return true;
}

void TextField::replaceEnd(TextRange range, const std::string& replacement, size_t eraseBytes) {
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, replacement)) return;
    text_.erase(text_.size() - eraseBytes);
    text_ += replacement;
    sendActionsForControlEvents(ControlEventEditingChanged);
    ns::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
}

void TextField::insertText(const std::string& text) {
    if (text == "\n") {
        auto self = shared_from_this();
        auto d = delegate();
        if (!d || d->textFieldShouldReturn(*this)) {
            bool leaves = hasActions(ControlEventEditingDidEndOnExit);
            sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
            if (leaves) resignFirstResponder();
        }
        return;
    }
    replaceEnd({ns::utf16Length(text_), 0}, text, 0);
}

void TextField::deleteBackward() {
    size_t bytes = lastCharacterBytes(text_);
    if (bytes == 0) return;
    std::string_view last(text_.data() + text_.size() - bytes, bytes);
    size_t units = ns::utf16Length(last);
    replaceEnd({ns::utf16Length(text_) - units, units}, "", bytes);
}

void TextField::touchesEnded(Point p) {
    bool inside = pointInside(p);
    Control::touchesEnded(p);
    if (inside) becomeFirstResponder();
}

void TextField::draw(Canvas& canvas) {
    Rect b = bounds();
    if (borderStyle_ == TextBorderStyle::Line) canvas.strokeRect(b, Color::blackColor(), 1);
    if (borderStyle_ == TextBorderStyle::RoundedRect || borderStyle_ == TextBorderStyle::Bezel) {
        canvas.fillRect(b, Color::whiteColor(), 5);
        canvas.strokeRect(b, Color::white(0.8), 0.5, 5);
    }
    Rect r = b.insetBy(borderStyle_ == TextBorderStyle::None ? 0 : 7, 0);
    double lh = font_.lineHeight();
    Rect line{r.x(), r.y() + (r.height() - lh) / 2, r.width(), lh};
    if (text_.empty()) {
        canvas.drawText(placeholder_, line, font_, Color::white(0.7), alignment_, LineBreakMode::TruncateTail,
                        1);
        return;
    }
    std::string shown = text_;
    if (secure_) {
        shown.clear();
        for (size_t i = 0, n = ns::utf16Length(text_); i < n; ++i) shown += "\u2022";
    }
    canvas.drawText(shown, line, font_, textColor_, alignment_, LineBreakMode::TruncateTail, 1);
}

}  // namespace ui
