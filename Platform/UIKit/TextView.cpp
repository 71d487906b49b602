#include "Platform/UIKit/TextView.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/TextEditing.h"
#include "Platform/UIKit/Window.h"

namespace ui {

namespace {
constexpr double kTextInset = 8;
}

std::shared_ptr<TextView> TextView::create(Rect frame) {
    return std::make_shared<TextView>(frame);
}

TextView::TextView(Rect frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
}

void TextView::setEditable(bool e) {
    editable_ = e;
    if (!e && isFirstResponder()) resignFirstResponder();
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto win = window();
    if (!win || !canBecomeFirstResponder()) return false;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!win->makeFirstResponder(self)) return false;
    editing_ = true;
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    if (auto win = window()) win->clearFirstResponder();
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    return true;
}

void TextView::replaceEnd(TextRange range, const std::string& replacement, size_t eraseBytes) {
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->shouldChangeTextInRange(*this, range, replacement)) return;
    text_.erase(text_.size() - eraseBytes);
    text_ += replacement;
    if (auto d = delegate()) d->textViewDidChange(*this);
    ns::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
}

void TextView::insertText(const std::string& text) {
    replaceEnd({ns::utf16Length(text_), 0}, text, 0);
}

void TextView::deleteBackward() {
    size_t bytes = lastCharacterBytes(text_);
    if (bytes == 0) return;
    size_t units = ns::utf16Length(std::string_view(text_).substr(text_.size() - bytes));
    replaceEnd({ns::utf16Length(text_) - units, units}, "", bytes);
}

void TextView::touchesEnded(Point p) {
    if (pointInside(p)) becomeFirstResponder();
}

void TextView::draw(Canvas& canvas) {
    Rect b = bounds().insetBy(kTextInset, kTextInset);
    if (text_.empty()) {
        canvas.drawText(placeholder_, b, font_, Color::white(0.7), alignment_, LineBreakMode::WordWrap, 0);
        return;
    }
    canvas.drawText(text_, b, font_, textColor_, alignment_, LineBreakMode::WordWrap, 0);
}

}  // namespace ui
