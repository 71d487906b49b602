/*
 * Keeps a block of text, its caret and its scrollable height in step as keys and taps change them.
 * Typing and deleting both go through replace, which asks the delegate, edits, measures again,
 * reports and then scrolls. Layout is rebuilt from the current text, font, width and alignment on
 * every request, so there is no cached layout to go stale. Selections are in UTF-16 units while
 * the layout works in byte offsets, so positions are converted on each crossing.
 */
#include "Platform/UIKit/TextView.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UIKit/Window.h"

namespace ui {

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
    // A strong reference keeps the view alive if a delegate callback drops its last outside owner.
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
    // A refusal leaves both the window's responder and editing_ as they were.
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    if (auto win = window()) win->clearFirstResponder();
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    return true;
}

void TextView::setText(std::string t) {
    text_.setText(std::move(t));
    updateContentSize();
}

void TextView::setFont(const Font& f) {
    font_ = f;
    updateContentSize();
}

CaretLayout TextView::caretLayout() const {
    // The inset comes off both sides: a view 200 wide wraps its text at 184.
    return CaretLayout(text(), font_, bounds().width() - 2 * kTextInset, alignment_);
}

void TextView::updateContentSize() {
    // An empty view has nothing to scroll: a stroke that starts on it moves what holds it.
    const double width = bounds().width();
    if (text().empty()) {
        setContentSize({width, 0});
        return;
    }
    const double lines = static_cast<double>(caretLayout().lineCount());
    // Three lines of height 15 give 3 * 15 + 2 * 8 = 61.
    setContentSize({width, lines * font_.lineHeight() + 2 * kTextInset});
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // A new width can wrap the text differently, so the height is measured again on each layout.
    updateContentSize();
}

Rect TextView::caretRect() const {
    const Rect caret = caretLayout().caretRect(text_.byteOffset(selectedRange().location));
    return {kTextInset + caret.x(), kTextInset + caret.y(), CaretLayout::kCaretWidth, caret.height()};
}

void TextView::scrollCaretToVisible() {
    const Rect caret = caretRect();
    const EdgeInsets inset = contentInset();
    Point offset = contentOffset();
    // With no insets, a visible height of 100 and a caret ending at 130, an offset of 0 becomes
    // 30. The top edge is checked last, so it wins when the caret is taller than the visible part.
    const double visibleHeight = bounds().height() - inset.top - inset.bottom;
    if (caret.maxY() > offset.y + visibleHeight) offset.y = caret.maxY() - visibleHeight;
    if (caret.y() < offset.y) offset.y = caret.y();
    if (offset.y != contentOffset().y) setContentOffset(offset);
}

void TextView::replace(TextRange range, const std::string& replacement) {
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->shouldChangeTextInRange(*this, range, replacement)) return;
    text_.replace(range, replacement);
    updateContentSize();
    // The delegate is locked afresh for each call, since the callback before may have replaced or
    // released it. The content size is already up to date when these run.
    if (auto d = delegate()) d->textViewDidChangeSelection(*this);
    if (auto d = delegate()) d->textViewDidChange(*this);
    ns::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, this);
    scrollCaretToVisible();
}

void TextView::insertText(const std::string& text) {
    replace(selectedRange(), text);
}

void TextView::deleteBackward() {
    // With no range to delete, the delegate is not asked and nothing is posted.
    if (auto range = text_.rangeToDeleteBackward()) replace(*range, "");
}

void TextView::touchesEnded(Point p) {
    // An existing first responder answers true at once, so later taps only move the caret.
    if (!pointInside(p) || !becomeFirstResponder()) return;
    const size_t at = caretLayout().indexAt({p.x - kTextInset, p.y - kTextInset});
    setSelectedRange({text_.unitOffset(at), 0});
    auto self = shared_from_this();
    if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

void TextView::draw(Canvas& canvas) {
    // The text lies in the content, which scrolls under the bounds.
    const CaretLayout layout = caretLayout();
    const Rect box{kTextInset, kTextInset, bounds().width() - 2 * kTextInset,
                   static_cast<double>(layout.lineCount() + 1) * layout.lineHeight()};
    // Drawn before the text, and before the early return below, so an empty view shows its caret
    // along with the placeholder.
    if (isFirstResponder()) {
        const TextRange selection = selectedRange();
        layout.drawSelection(canvas, box.origin, text_.byteOffset(selection.location),
                             text_.byteOffset(selection.location + selection.length));
    }
    if (text().empty()) {
        canvas.drawText(placeholder_, box, font_, Color::white(0.7), alignment_, LineBreakMode::WordWrap, 0);
        return;
    }
    canvas.drawText(text(), box, font_, textColor_, alignment_, LineBreakMode::WordWrap, 0);
}

}  // namespace ui
